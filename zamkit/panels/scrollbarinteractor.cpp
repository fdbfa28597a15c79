// The "ScrollBar" view interactor and its holder-side half.  One view
// interactor serves every bar of every container, so it keeps nothing of a
// bar: the holder-side half finds the container through the bar's holder.
#include <zamkit/panels/scrollbarinteractor.h>

#include <zamkit/graphics/container.h>
#include <zamkit/panels/scrollbar.h>

void ZamVHScrollBarInteractor::drag(ZamScrollBar* bar)
{
    if (auto* holder = dynamic_cast<ZamContainerGadgetHolder*>(bar->getHolder()))
        _view->drag(holder->getContainer(), bar);
}

void ZamVHScrollBarInteractor::valueChanged(ZamScrollBar* bar)
{
    if (auto* holder = dynamic_cast<ZamContainerGadgetHolder*>(bar->getHolder()))
        _view->valueChanged(holder->getContainer(), bar);
}

ZamViewSBInteractor::ZamViewSBInteractor()
    : ZamViewGadgetInteractor(new ZamVHScrollBarInteractor(this))
{
}

void ZamViewSBInteractor::drag(ZamContainer*, ZamScrollBar* bar)
{
    bar->drag();
}

void ZamViewSBInteractor::valueChanged(ZamContainer*, ZamScrollBar* bar)
{
    bar->valueChanged();
}

ZamViewObjectInteractor* CreateViewSBInteractor()
{
    static ZamViewSBInteractor* interactor = new ZamViewSBInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221vsbinter)
{
    z221scrollb();
    ZamRegisterViewInteractor("ScrollBar", CreateViewSBInteractor);
}
