// EdtMainAccelerator: an accelerator that posts a popup menu under the
// pointer and then hands the menu the view's events until the menu is
// down again.  A menu posted by a press keeps no grab: the press's drag
// and release stay with the view it began in, and reach the menu through
// this accelerator.  Whether the menu is up is the menu's own state.
//
// EdtStageMenu is what EdtEditor::addMenuAccelerator gives a stage beside
// the menu: the grid the menu's "Grid" item shows and the items' callbacks.
#ifndef EDITOR_SHELL_MAINACCELERATOR_H
#define EDITOR_SHELL_MAINACCELERATOR_H

#include <tav/actor.h>

#include <memory>

class EdtEditor;
class TavMenuItemCallback;
class TavPopupMenu;
class TavStage;
class TavStageGrid;

class EdtMainAccelerator : public TavAccelerator
{
public:
    // The event that posts the menu, as accelerators name it; the menu is
    // not owned.
    EdtMainAccelerator(int type, unsigned long key, unsigned short modifiers, TavPopupMenu* menu)
        : TavAccelerator(type, key, modifiers), menu_(menu) {}

    // Every event while the menu is up, else the accelerator's own.
    int match(const TavEvent& event) const override;
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    void input(const TavEvent& event);
    TavPopupMenu* menu_;
};

struct EdtStageMenu
{
    EdtEditor* editor = nullptr;
    TavStage* stage = nullptr;
    // Drawn and deleted by the stage.
    TavStageGrid* grid = nullptr;
    std::unique_ptr<TavMenuItemCallback> save;
    std::unique_ptr<TavMenuItemCallback> gridSwitch;
};

#endif
