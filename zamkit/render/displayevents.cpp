// What a display knows of events and views: the view of a window, the
// views under a point or the pointer, the pointer itself, dispatching
// what is queued, the keyboard focus and the previous button press.
#include <zamkit/base/display.h>

#include <zamkit/base/hashtable.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/mainloop.h>

#include <cstdint>
#include <utility>

namespace {

// The window id itself becomes the key, cast to a pointer that is never followed.
const void* keyOf(Window window)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(window));
}

} // namespace

// Answers null as well while there is no views table.
ZamAbstractView* ZamDisplay::getView(Window window) const
{
    return views_ ? static_cast<ZamAbstractView*>(views_->find(keyOf(window))) : nullptr;
}

// Answers the number of queued events, not just 0 or 1.
int ZamDisplay::hasEvents() const
{
    return XPending(xdisplay_);
}

// Descends from the root, one server round trip per level, to the innermost window at the point.
// When that window has no view the answer is null, even if a window around it has one.
ZamAbstractView* ZamDisplay::findView(const ZamPoint& point) const
{
    Window window = rootWindow_;
    for (;;) {
        int x, y;
        Window child = None;
        if (!XTranslateCoordinates(xdisplay_, rootWindow_, window, point.x, point.y, &x, &y,
                                   &child) ||
            child == None)
            break;
        window = child;
    }
    return getView(window);
}

ZamAbstractView* ZamDisplay::findPointerView() const
{
    Window window = rootWindow_;
    for (;;) {
        Window root, child = None;
        int rootX, rootY, x, y;
        unsigned int mask;
        // Also fails when the pointer is on another screen, which ends the descent at the window
        // reached so far.
        if (!XQueryPointer(xdisplay_, window, &root, &child, &rootX, &rootY, &x, &y, &mask) ||
            child == None)
            break;
        window = child;
    }
    return getView(window);
}

void ZamDisplay::movePointer(const ZamDeltaPoint& delta) const
{
    // Without a destination window the server moves the pointer relative to where it is.
    XWarpPointer(xdisplay_, None, None, 0, 0, 0, 0, delta.dx, delta.dy);
}

void ZamDisplay::movePointer(const ZamPoint& point) const
{
    XWarpPointer(xdisplay_, None, rootWindow_, 0, 0, 0, 0, point.x, point.y);
}

void ZamDisplay::queryPointer(long& x, long& y, unsigned short& modifiers) const
{
    Window root, child;
    int rootX = 0, rootY = 0, windowX, windowY;
    unsigned int mask = 0;
    XQueryPointer(xdisplay_, rootWindow_, &root, &child, &rootX, &rootY, &windowX, &windowY,
                  &mask);
    x = rootX;
    y = rootY;
    modifiers = ZamModifiersOfState(mask);
}

void ZamDisplay::readAndDispatchEvents() const
{
    // Asked again after each event, so that events arriving during a dispatch are served too.
    while (XPending(xdisplay_) > 0) {
        XEvent event;
        // ZamNextEvent is not told which display to read, so the event goes to the display it
        // answers, and null dispatches nothing.
        if (ZamDisplay* display = ZamNextEvent(&event))
            _ZamDispatchTakenEvent(display, &event);
    }
}

void ZamDisplay::waitAndDispatchEvents() const
{
    XEvent event;
    if (ZamDisplay* display = ZamNextEvent(&event))
        _ZamDispatchTakenEvent(display, &event);
}

// Made on first use and kept by the display; the reference dies with destroyEventState.
ZamEvent& ZamDisplay::getLastEvent()
{
    if (!lastEvent_)
        lastEvent_ = new ZamEvent;
    return *lastEvent_;
}

void ZamDisplay::destroyEventState()
{
    // Cleared as it is deleted, so a second call is harmless and getLastEvent can make a new one.
    delete std::exchange(lastEvent_, nullptr);
    focusView_ = nullptr;
}
