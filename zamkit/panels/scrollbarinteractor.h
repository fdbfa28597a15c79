// The "ScrollBar" view interactor, through which a program redirects what a
// scroll bar reports in one panel: derive from ZamViewSBInteractor, override
// drag and valueChanged to act in the container, and register the class by
// name.  The bar reaches the view interactor through its holder-side half,
// ZamVHScrollBarInteractor; without an interactor it reports to itself.
#ifndef ZAMKIT_PANELS_SCROLLBARINTERACTOR_H
#define ZAMKIT_PANELS_SCROLLBARINTERACTOR_H

#include <zamkit/graphics/gadgetholder.h>

class ZamScrollBar;
class ZamViewSBInteractor;

class ZamVHScrollBarInteractor : public ZamHGadgetInteractor
{
public:
    explicit ZamVHScrollBarInteractor(ZamViewSBInteractor* view) : _view(view) {}

    // To the view interactor with the bar's container; nothing without a
    // holder.
    virtual void drag(ZamScrollBar* bar);
    virtual void valueChanged(ZamScrollBar* bar);

private:
    ZamViewSBInteractor* _view;
};

class ZamViewSBInteractor : public ZamViewGadgetInteractor
{
public:
    ZamViewSBInteractor();

    const char* className() const override { return "ScrollBar"; }
    const char* objectClassName() const override { return "ZamScrollBar"; }
    // The bar's own drag and valueChanged.
    virtual void drag(ZamContainer* container, ZamScrollBar* bar);
    virtual void valueChanged(ZamContainer* container, ZamScrollBar* bar);
};

// The one interactor, made on the first call.
ZamViewObjectInteractor* CreateViewSBInteractor();

// Registers "ScrollBar".
int z221vsbinter();

#endif
