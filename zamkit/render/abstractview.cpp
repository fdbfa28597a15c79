#include <zamkit/render/abstractview.h>

#include <zamkit/base/display.h>

ZamAbstractView::ZamAbstractView(ZamDisplay* display, ZamAbstractView* parent)
    : ZamPort(display), parent_(parent)
{
}

ZamAbstractView::~ZamAbstractView()
{
    display_->removeGrab(this);
}

void ZamAbstractView::addGrab()
{
    display_->addGrab(this);
}

void ZamAbstractView::removeGrab()
{
    display_->removeGrab(this);
}

void ZamAbstractView::selectionRequest()
{
    if (ZamAbstractView* owner = display_->getSelectionOwner())
        owner->loseSelection();
    selectionOwner_ = 1;
}

void ZamAbstractView::loseSelection()
{
    selectionOwner_ = 0;
}
