// The "Popup" interactor and the selection hooks of popup menus.  A posted
// menu asks its interactor, through its holder, to select and unselect
// items, to choose, to judge whether an item may be highlighted and to
// step to the next or previous item; by default each hook ends in the
// menu's own operation, and an application replaces them for the menus of
// one container by giving them a derived interactor.
// Every pop view shares one interactor of its own; the registered "Popup"
// one serves menus placed in ordinary containers.
#ifndef ZAMKIT_GADGETS_POPUPMENUINTERACTOR_H
#define ZAMKIT_GADGETS_POPUPMENUINTERACTOR_H

#include <zamkit/graphics/gadgetholder.h>

class ZamContainer;
class ZamPopupMenu;
class ZamMenuItem;

// The holder's side of the hooks, as a menu reaches them.
class ZamHPopupMenuInteractor : public ZamHGadgetInteractor
{
public:
    virtual void select(ZamPopupMenu* menu, unsigned short index) = 0;
    virtual void unSelect(ZamPopupMenu* menu, unsigned short index) = 0;
    virtual void doIt(ZamPopupMenu* menu) = 0;
    virtual int isSelectable(ZamPopupMenu* menu, ZamMenuItem* item) = 0;
    virtual short selectNext(ZamPopupMenu* menu) = 0;
    virtual short selectPrevious(ZamPopupMenu* menu) = 0;
};

class ZamViewPopupMenuInteractor : public ZamViewGadgetInteractor
{
public:
    // Makes its holder-side hooks, which lead back here.
    ZamViewPopupMenuInteractor();

    const char* className() const override { return "Popup"; }
    const char* objectClassName() const override { return "ZamPopupMenu"; }

    // The hooks; each calls the menu's operation of the same name.
    virtual void select(ZamContainer* container, ZamPopupMenu* menu, unsigned short index);
    virtual void unSelect(ZamContainer* container, ZamPopupMenu* menu, unsigned short index);
    virtual void doIt(ZamContainer* container, ZamPopupMenu* menu);
    // Asked of the menu that last asked (the hook menu), else of the item.
    virtual int isSelectable(ZamMenuItem* item);
    virtual short selectNext(ZamPopupMenu* menu);
    virtual short selectPrevious(ZamPopupMenu* menu);

    // The menu asking isSelectable; a destroyed menu is forgotten.
    static void setHookMenu(ZamPopupMenu* menu) { _hookMenu = menu; }
    static void forgetHookMenu(const ZamPopupMenu* menu)
    {
        if (_hookMenu == menu)
            _hookMenu = nullptr;
    }

private:
    static ZamPopupMenu* _hookMenu;
};

// The single "Popup" interactor, made on first call.
ZamViewObjectInteractor* CreateViewPopupMenuInteractor();
// The interactor every pop view shares.
ZamViewPopupMenuInteractor* ZamPopViewInteractor();

// Registers "Popup".
int z221vpopint();

#endif
