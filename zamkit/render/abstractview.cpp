/*
 * Keeps the toolkit's record of a window and passes changes on to the X server. Geometry setters
 * store the new values first and send a request only when there is a drawable, so a view without a
 * window still answers geometry queries. Parent and child views are linked through the parent's
 * children list, which doubles as the list of what the parent deletes. Focus, grabs and selection
 * are split between the shared display object, which knows the current holder, and flags in each
 * view. Guards form a chain hanging off the view, which its destructor walks to mark them dead.
 */
#include <zamkit/render/abstractview.h>

#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/render/event.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/shell.h>
#include <zamkit/render/viewgrab.h>

#include <utility>

ZAM_DEFINE_CLASS_INFO(ZamAbstractView, ZamPropClassInfo);

ZamAbstractView::ZamAbstractView(ZamDisplay* display, ZamAbstractView* parent)
    : ZamPort(display), parent_(parent), background_(display->getDefaultBackground()),
      children_(new ZamList)
{
    if (background_)
        background_->lock();
    // The parent's list is null while the parent is being destroyed, so a view created then is not
    // added to it.
    if (parent_ && parent_->children_)
        parent_->children_->append(this);
}

// The children list is detached first: a child leaving its parent then
// finds no list, and the hooks it calls on the parent are this class's.
ZamAbstractView::~ZamAbstractView()
{
    ZamList* children = std::exchange(children_, nullptr);
    // Each child destroys its own window here, while this view's window still exists. The X server
    // destroys subwindows along with their parent, so in the opposite order the children would
    // name windows that are already gone.
    for (ZamLink* cell = children->first(); cell; cell = cell->next)
        delete static_cast<ZamAbstractView*>(cell->value);
    delete children;
    display_->removeGrab(this);
    if (background_)
        background_->unLock();
    if (cursor_)
        cursor_->unLock();
    if (systemView_)
        XDestroyWindow(display_->getXDisplay(), systemView_);
    systemView_ = 0;
    if (display_->getFocusView() == this)
        display_->setFocusView(nullptr);
    removeFromParent();
    // Guards can outlive the view; a null view_ is what isAlive reports and what stops a guard's
    // destructor from walking this chain.
    for (ZamViewGuard* guard = guards_; guard; guard = guard->outer_)
        guard->view_ = nullptr;
}

void ZamAbstractView::move(const ZamPoint& p)
{
    if (p == position_)
        return;
    position_ = p;
    if (drawable_)
        XMoveWindow(display_->getXDisplay(), drawable_, p.x, p.y);
}

void ZamAbstractView::resize(unsigned int w, unsigned int h)
{
    if (w == width_ && h == height_)
        return;
    // The X protocol rejects a window of zero width or height, hence the minimum of 1.
    width_ = w < 2 ? 1 : w;
    height_ = h < 2 ? 1 : h;
    if (drawable_)
        XResizeWindow(display_->getXDisplay(), drawable_, width_, height_);
}

void ZamAbstractView::moveResize(const ZamRect& r)
{
    if (r.x == position_.x && r.y == position_.y && r.width == width_ && r.height == height_)
        return;
    position_ = ZamPoint(r.x, r.y);
    width_ = r.width < 2 ? 1 : r.width;
    height_ = r.height < 2 ? 1 : r.height;
    if (drawable_)
        XMoveResizeWindow(display_->getXDisplay(), drawable_, r.x, r.y, width_, height_);
}

void ZamAbstractView::position(ZamPoint& p) const
{
    p = position_;
}

void ZamAbstractView::boundingBox(ZamRect& r) const
{
    r = ZamRect(position_.x, position_.y, width_, height_);
}

void ZamAbstractView::sizeVisible(ZamRect& r) const
{
    // The parent's area is shifted into this view's coordinates and intersected with the view's
    // own. A 100 by 50 view at (-10, 5) in a 60 by 40 parent sees the parent as (10, -5, 60, 40),
    // which leaves (10, 0, 60, 35).
    r = ZamRect(0, 0, width_, height_);
    if (parent_)
        r.intersection(
            ZamRect(-position_.x, -position_.y, parent_->getWidth(), parent_->getHeight()));
}

void ZamAbstractView::globalBBox(ZamRect& r) const
{
    // These starting values are the answer when there is no window: the stored position, which is
    // relative to the parent and not to the root.
    int x = position_.x;
    int y = position_.y;
    Window child;
    if (drawable_)
        XTranslateCoordinates(display_->getXDisplay(), drawable_, display_->getRootWindow(), 0,
                              0, &x, &y, &child);
    r = ZamRect(x, y, width_, height_);
}

int ZamAbstractView::ensureVisible(const ZamPoint&)
{
    return isScrolled();
}

int ZamAbstractView::ensureVisible(const ZamRect&)
{
    return isScrolled();
}

void ZamAbstractView::borderWidth(unsigned int width)
{
    if (!drawable_)
        return;
    // The other fields can stay unset, since the server is told through CWBorderWidth to take this
    // one alone.
    XWindowChanges changes;
    changes.border_width = static_cast<int>(width);
    XConfigureWindow(display_->getXDisplay(), drawable_, CWBorderWidth, &changes);
}

void ZamAbstractView::erase(const ZamRect& r, int exposures)
{
    // Xlib takes a width or height of 0 as reaching to the window's right or bottom edge, so an
    // empty rectangle still clears something. The overload below relies on this to clear the whole
    // window.
    if (drawable_)
        XClearArea(display_->getXDisplay(), drawable_, r.x, r.y, r.width, r.height,
                   exposures ? True : False);
}

void ZamAbstractView::erase(int exposures)
{
    if (drawable_)
        XClearArea(display_->getXDisplay(), drawable_, 0, 0, 0, 0, exposures ? True : False);
}

void ZamAbstractView::setBackground(ZamColor* color)
{
    if (color == background_)
        return;
    if (drawable_)
        XSetWindowBackground(display_->getXDisplay(), drawable_, color->getIndex());
    // The early return guarantees two different colours here, so unlocking the old one first
    // cannot release the new one.
    if (background_)
        background_->unLock();
    color->lock();
    background_ = color;
}

void ZamAbstractView::setCursor(ZamCursor* cursor)
{
    if (!drawable_ || cursor == cursor_)
        return;
    if (cursor)
        XDefineCursor(display_->getXDisplay(), drawable_, cursor->getXCursor());
    else
        XUndefineCursor(display_->getXDisplay(), drawable_);
    if (cursor_)
        cursor_->unLock();
    if (cursor)
        cursor->lock();
    cursor_ = cursor;
}

void ZamAbstractView::raise()
{
    if (drawable_)
        XRaiseWindow(display_->getXDisplay(), drawable_);
}

void ZamAbstractView::lower()
{
    if (drawable_)
        XLowerWindow(display_->getXDisplay(), drawable_);
}

void ZamAbstractView::show()
{
    if (drawable_)
        XMapWindow(display_->getXDisplay(), drawable_);
}

void ZamAbstractView::hide()
{
    if (drawable_)
        XUnmapWindow(display_->getXDisplay(), drawable_);
}

int ZamAbstractView::isViewable() const
{
    if (!drawable_)
        return 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_->getXDisplay(), drawable_, &attributes))
        return 0;
    // IsViewable needs every ancestor to be mapped too; a mapped window inside an unmapped one
    // gives 0.
    return attributes.map_state == IsViewable;
}

void ZamAbstractView::windowDestroyed()
{
    for (ZamLink* cell = children_->first(); cell; cell = cell->next)
        static_cast<ZamAbstractView*>(cell->value)->windowDestroyed();
    // With the ids cleared, later requests are skipped, and the destructor does not destroy a
    // window that no longer exists.
    drawable_ = systemView_ = shellSystemView_ = 0;
    grabbing_ = 0;
    display_->removeGrab(this);
    // No focus-out: what it would draw has nowhere to go.
    if (display_->getFocusView() == this)
        display_->setFocusView(nullptr);
}

void ZamAbstractView::removeFromParent() const
{
    if (parent_ && parent_->children_)
        parent_->children_->remove(this);
}

int ZamAbstractView::setFocus(ZamEvent* cause)
{
    return moveFocus(cause, 1);
}

int ZamAbstractView::restoreFocus()
{
    return moveFocus(nullptr, 0);
}

// Does the work of both setFocus and restoreFocus. A view that already has the display's focus
// gets no events, and only the shell marks are brought up to date.
int ZamAbstractView::moveFocus(ZamEvent* cause, int take)
{
    if (!_ZamOutermostView(this)->takesKeyboard())
        return 1;
    if (display_->getFocusView() != this) {
        ZamEvent event;
        event.type = ZamEvFocusOut;
        event.x = cause ? cause->x : 0;
        event.y = cause ? cause->y : 0;
        if (cause && cause->type == ZamEvButtonDown)
            event.data.value = 1;
        else if (cause && cause->type == ZamEvFocusIn)
            event.data.value = cause->data.value & 0xFFFF;
        // The old view is told while the display still names it as the focus view; the same event
        // is then reused as the focus-in, with its position and value.
        if (ZamAbstractView* old = display_->getFocusView())
            old->callInput(event);
        display_->setFocusView(this);
        event.type = ZamEvFocusIn;
        // Cleared just before the focus-in, so that a set flag afterwards means the handler
        // accepted the focus during this call. The shell marks are then left as they are.
        display_->setFocusAccepted(0);
        callInput(event);
        if (display_->getFocusAccepted())
            return 1;
    }
    // When this view is already the holder it is skipped, because setShellFocus would also clear
    // forShell_, which a restored view has to keep.
    if (ZamAbstractView* last = _ZamGetLastFocusOfShell(this); last != this)
        last->setShellFocus(0);
    shellFocus_ = 1;
    // A restored view keeps the mark unless its focus-in handler took the
    // keys meanwhile, as a panel does that gives them to its field.
    if (take)
        forShell_ = 0;
    return 1;
}

void ZamAbstractView::addGrab()
{
    display_->addGrab(this);
}

void ZamAbstractView::removeGrab()
{
    display_->removeGrab(this);
}

int ZamAbstractView::grab(ZamCursor* cursor)
{
    if (grabbing_) {
        ZamWarning("ZamAbstractView::grab: already grabbing");
        return 0;
    }
    // A refused X grab leaves both the grab list and the flag untouched, so the caller can simply
    // try again.
    if (!ZamGrabView(this, cursor))
        return 0;
    addGrab();
    grabbing_ = 1;
    return 1;
}

void ZamAbstractView::unGrab()
{
    grabbing_ = 0;
    XUngrabPointer(display_->getXDisplay(), CurrentTime);
    XUngrabKeyboard(display_->getXDisplay(), CurrentTime);
    removeGrab();
    // This view has already left the list, so the search finds another one. Views that joined
    // through addGrab alone have grabbing_ at 0 and are passed over, as they never held an X grab.
    for (ZamLink* cell = display_->getGrabList().first(); cell; cell = cell->next) {
        auto* view = static_cast<ZamAbstractView*>(cell->value);
        if (view->grabbing_) {
            ZamGrabView(view, nullptr);
            break;
        }
    }
}

void ZamAbstractView::selectionRequest()
{
    if (ZamAbstractView* owner = display_->getSelectionOwner())
        owner->loseSelection();
    // Set last, because the previous owner may be this very view, and loseSelection clears the
    // flag.
    selectionOwner_ = 1;
}

void ZamAbstractView::loseSelection()
{
    ZamEvent event;
    event.type = ZamEvSelectionLost;
    callInput(event);
    selectionOwner_ = 0;
}

ZamViewGuard::ZamViewGuard(ZamAbstractView* view) : view_(view), outer_(view->guards_)
{
    view->guards_ = this;
}

ZamViewGuard::~ZamViewGuard()
{
    if (!view_)
        return;
    // Walking the links rather than the guards lets the head and the middle of the chain be
    // unhooked alike. With guards C, B, A from newest to oldest, ending B makes C's outer_ point
    // to A.
    for (ZamViewGuard** link = &view_->guards_; *link; link = &(*link)->outer_)
        if (*link == this) {
            *link = outer_;
            return;
        }
}
