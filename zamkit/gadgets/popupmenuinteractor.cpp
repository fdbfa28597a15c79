// The popup-menu hooks.  The view interactor owns a holder-side object
// that turns a menu's call (which knows only its holder) into the view
// interactor's call with the container, so that a derived view interactor
// sees every hook of the menus it serves.
#include <zamkit/gadgets/popupmenuinteractor.h>

#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/container.h>

// Carries a menu's selection requests out to an interactor and, by default, back into the menu.
// The holder-side adapter finds the container from the menu and calls the owner's virtual hook,
// whose base version runs the menu's own operation. Two interactors are made on demand, one for
// the "Popup" registration and one for pop views, and nothing here deletes them. The hook menu is
// static, so one value serves them both.
ZamPopupMenu* ZamViewPopupMenuInteractor::_hookMenu = nullptr;

namespace {

class ZamVHPopupMenuInteractor : public ZamHPopupMenuInteractor
{
public:
    explicit ZamVHPopupMenuInteractor(ZamViewPopupMenuInteractor* owner) : owner_(owner) {}

    void select(ZamPopupMenu* menu, unsigned short index) override
    {
        owner_->select(ZamContainer::getContainer(menu), menu, index);
    }
    void unSelect(ZamPopupMenu* menu, unsigned short index) override
    {
        owner_->unSelect(ZamContainer::getContainer(menu), menu, index);
    }
    void doIt(ZamPopupMenu* menu) override { owner_->doIt(ZamContainer::getContainer(menu), menu); }
    // The menu argument is dropped here, so the owner knows the asking menu only if setHookMenu
    // was called beforehand.
    int isSelectable(ZamPopupMenu*, ZamMenuItem* item) override
    {
        return owner_->isSelectable(item);
    }
    short selectNext(ZamPopupMenu* menu) override { return owner_->selectNext(menu); }
    short selectPrevious(ZamPopupMenu* menu) override { return owner_->selectPrevious(menu); }

private:
    ZamViewPopupMenuInteractor* owner_;
};

} // namespace

// The owner is still under construction when its address is passed, so the adapter's constructor
// may store the pointer but must not call through it.
ZamViewPopupMenuInteractor::ZamViewPopupMenuInteractor()
    : ZamViewGadgetInteractor(new ZamVHPopupMenuInteractor(this))
{
}

void ZamViewPopupMenuInteractor::select(ZamContainer*, ZamPopupMenu* menu, unsigned short index)
{
    menu->select(index);
}

void ZamViewPopupMenuInteractor::unSelect(ZamContainer*, ZamPopupMenu* menu,
                                          unsigned short index)
{
    menu->unSelect(index);
}

void ZamViewPopupMenuInteractor::doIt(ZamContainer*, ZamPopupMenu* menu)
{
    menu->doIt();
}

int ZamViewPopupMenuInteractor::isSelectable(ZamMenuItem* item)
{
    return _hookMenu ? _hookMenu->isSelectable(item) : item->isSelectable();
}

short ZamViewPopupMenuInteractor::selectNext(ZamPopupMenu* menu)
{
    return menu->selectNext();
}

short ZamViewPopupMenuInteractor::selectPrevious(ZamPopupMenu* menu)
{
    return menu->selectPrevious();
}

ZamViewObjectInteractor* CreateViewPopupMenuInteractor()
{
    static ZamViewPopupMenuInteractor* interactor = new ZamViewPopupMenuInteractor;
    return interactor;
}

ZamViewPopupMenuInteractor* ZamPopViewInteractor()
{
    // A separate object from the registered one, so state set on either does not reach the other.
    static ZamViewPopupMenuInteractor* interactor = new ZamViewPopupMenuInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221vpopint)
{
    z221menu();
    // Only the factory is registered; the interactor itself is made when the factory is first
    // called.
    ZamRegisterViewInteractor("Popup", CreateViewPopupMenuInteractor);
}
