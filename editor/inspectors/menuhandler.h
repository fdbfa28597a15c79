// EdtMenuHandler: the item editor of the inspector's popup menu page.  It
// shows a working copy of the inspected menu on the page, whose items can
// all be picked (EdtPopupMenuRole), and edits the picked item: insert a
// text or bitmap item or a separator at its place, remove it, set its
// callback and its checked, read-only and sensitive flags.  Each change
// goes to the inspected menu and, where the copy shows it, to the copy.
#ifndef EDITOR_INSPECTORS_MENUHANDLER_H
#define EDITOR_INSPECTORS_MENUHANDLER_H

#include <tav/menu.h>

#include <memory>
#include <string>
#include <vector>

class EdtCallback;
class TavReliefLabel;
class TavStage;
class TavTextField;
class TavToggle;

// Lets every item of the working copy be picked, separators and items
// the inspected menu makes insensitive or read-only included.
class EdtPopupMenuRole : public TavPopupMenuRole
{
public:
    int isSelectable(TavMenuItem*) const override { return 1; }
};

class EdtMenuHandler
{
public:
    // The insert, separator and remove buttons; the label, bitmap, mask
    // and callback fields; the checked, read-only and sensitive toggles;
    // the fit button.  The bitmap, mask and callback fields and the fit
    // button may be null.  Each present gadget is bound.
    EdtMenuHandler(TavReliefLabel* insert, TavReliefLabel* separator, TavReliefLabel* remove,
                   TavTextField* label, TavTextField* bitmap, TavTextField* mask,
                   TavTextField* callback, TavToggle* checked, TavToggle* readOnly,
                   TavToggle* sensitive, TavReliefLabel* fit);
    // Takes the working copy off its stage.
    virtual ~EdtMenuHandler();
    EdtMenuHandler(const EdtMenuHandler&) = delete;
    EdtMenuHandler& operator=(const EdtMenuHandler&) = delete;

    // Shows a copy of the menu in the window's layer, its corner at
    // (40, 10), and edits the menu from then on.  Null takes the copy
    // away and keeps the menu edited.
    void setMenu(TavStage* window, TavPopupMenu* menu, int layer);
    TavPopupMenu* editedMenu() const { return menu_; }
    TavPopupMenu* workingCopy() const { return copy_; }

    virtual void insert();
    virtual void remove();
    virtual void separator();
    // Return in the label field inserts.
    virtual void tfdLabel() { insert(); }
    virtual void tfdBitmap() {}
    virtual void tfdMask() {}
    // An empty name takes the picked item's callback away.
    virtual void callback(const char* name);
    virtual void fitToContents();
    virtual void checked(unsigned long on);
    virtual void readOnly(unsigned long on);
    virtual void sensitive(unsigned long on);
    // The picked item into the fields.
    virtual void cloneSelection();

private:
    // The working copy's picked index, -1 for none.
    long picked() const;
    // Adds copies of the item to both menus at the index.
    void addToBoth(const TavMenuItem& item, long index);
    // The picked index when a flag may change its item, else -1 (the
    // toggle then goes back off when it was switched on).
    long flagTarget(unsigned long on, TavToggle* toggle) const;
    void emptyFields();

    TavPopupMenu* menu_ = nullptr;
    TavPopupMenu* copy_ = nullptr;
    TavTextField* label_;
    TavTextField* bitmap_;
    TavTextField* mask_;
    TavTextField* callback_;
    TavToggle* checked_;
    TavToggle* readOnly_;
    TavToggle* sensitive_;
    std::unique_ptr<EdtPopupMenuRole> role_;
    // The callback of the working copy, freed with it.
    std::unique_ptr<EdtCallback> copyCallback_;
    std::vector<std::unique_ptr<EdtCallback>> callbacks_;
};

#endif
