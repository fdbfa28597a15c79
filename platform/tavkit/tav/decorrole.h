// TavDecorRole: the role of a decor that carries a window menu.  A click on
// the decor's border or title bar posts the menu at the pointer; clicks on
// the scroll bars and on the icon are left to the decor itself, and so is
// the release of the click that opened the icon, though it ends over the
// opened window's border.  The
// role does not own its menu: whoever made the menu keeps it for as long
// as the role may post it.
#ifndef TAV_DECORROLE_H
#define TAV_DECORROLE_H

#include <tav/actor.h>

class TavPopupMenu;

class TavDecorRole : public TavRole
{
public:
    explicit TavDecorRole(TavPopupMenu* menu) : menu_(menu) {}
    TavPopupMenu* getMenu() const { return menu_; }

    int input2d(TavActor* actor, const TavEvent& event, TavStage* stage) override;
    const char* className() const override { return "TavDecorRole"; }

private:
    TavPopupMenu* menu_;
    // Set while a click that began on the decoration is held.
    bool pressed_ = false;
};

#endif
