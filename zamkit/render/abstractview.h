// ZamAbstractView: the base of every window object of the toolkit.  It is
// a port, so every view is a drawable that the drawing calls accept.  It
// creates no X window itself: the subclasses create or adopt one, fill the
// port's drawable and size, and register the window in the display's
// views table, from which they also take it out.
#ifndef ZAMKIT_RENDER_ABSTRACTVIEW_H
#define ZAMKIT_RENDER_ABSTRACTVIEW_H

#include <zamkit/base/port.h>

class ZamAbstractView : public ZamPort
{
public:
    ZamAbstractView(ZamDisplay* display, ZamAbstractView* parent);
    // Leaves the display's grab list.
    ~ZamAbstractView() override;

    ZamAbstractView* getParent() const { return parent_; }
    // 1 for top-level views.
    int isTopWindow() const { return topWindow_; }

    // Grabs: the display filters input by its grab list.
    void addGrab();
    void removeGrab();

    // The selection: a view that asks for it first takes it from the
    // current owner.
    void selectionRequest();
    void loseSelection();
    int isSelectionOwner() const { return selectionOwner_; }

    // Hook for top-level views, which translate their title again.
    virtual void updateTitle() {}

protected:
    ZamAbstractView* parent_;
    int topWindow_ = 0;
    int selectionOwner_ = 0;
};

#endif
