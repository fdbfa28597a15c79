// The option-menu hook: the holder-side object turns the option menu's
// call into the view interactor's, with the container of the menu's
// holder.
#include <zamkit/gadgets/optionmenuinteractor.h>

#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/graphics/container.h>

namespace {

class ZamVHOptionMenuInteractor : public ZamHOptionMenuInteractor
{
public:
    explicit ZamVHOptionMenuInteractor(ZamViewOptionMenuInteractor* owner) : owner_(owner) {}

    void doIt(ZamOptionMenu* menu) override
    {
        owner_->doIt(ZamContainer::getContainer(menu), menu);
    }

private:
    ZamViewOptionMenuInteractor* owner_;
};

} // namespace

ZamViewOptionMenuInteractor::ZamViewOptionMenuInteractor()
    : ZamViewGadgetInteractor(new ZamVHOptionMenuInteractor(this))
{
}

void ZamViewOptionMenuInteractor::doIt(ZamContainer*, ZamOptionMenu* menu)
{
    menu->doIt();
}

ZamViewObjectInteractor* CreateViewOptionMenuInteractor()
{
    static ZamViewOptionMenuInteractor* interactor = new ZamViewOptionMenuInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221voptmint)
{
    z221optmenu();
    ZamRegisterViewInteractor("OptionMenu", CreateViewOptionMenuInteractor);
}
