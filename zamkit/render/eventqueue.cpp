// Routines that drain queued events of one kind ahead of the loop: the
// drags a view has fallen behind on, focus changes made stale by a newer
// one, and exposures to redraw at once or to gather into one region.
#include <zamkit/render/event.h>

#include <zamkit/base/display.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/region.h>

namespace {

// Brings every event the server has sent into the queue.
Display* synced(ZamDisplay* display)
{
    Display* x = display->getXDisplay();
    XSync(x, False);
    return x;
}

// Calls the function with each queued exposure of the view, decoded,
// until the view is deleted by what the function calls.
template <typename Take>
void eachExposure(ZamAbstractView* view, Take take)
{
    ZamDisplay* display = view->getDisplay();
    Display* x = synced(display);
    Window window = view->getDrawable();
    ZamViewGuard guard(view);
    XEvent xEvent;
    while (guard.isAlive() && XCheckWindowEvent(x, window, ExposureMask, &xEvent)) {
        if (xEvent.type == NoExpose)
            continue;
        ZamEvent event;
        ZamDisplayDecodeEvent(display, &xEvent, event);
        take(event);
    }
}

int dropQueued(ZamDisplay* display, int type)
{
    Display* x = synced(display);
    XEvent xEvent;
    int found = 0;
    while (XCheckTypedEvent(x, type, &xEvent))
        found = 1;
    return found;
}

} // namespace

// The newest drag replaces the caller's X event too, so that the event's
// X event stays the one it was decoded from.
int ZamSkipMotionEvents(ZamAbstractView* view, ZamEvent& event)
{
    if (!ZamGetCompressDragEvents())
        return 0;
    Display* x = synced(view->getDisplay());
    XEvent* original = event.xEvent;
    XEvent newer;
    int found = 0;
    while (XCheckWindowEvent(x, view->getDrawable(), ButtonMotionMask, &newer)) {
        ZamDisplayDecodeEvent(view->getDisplay(), &newer, event);
        found = 1;
    }
    if (found && original) {
        *original = newer;
        event.xEvent = original;
    } else if (found) {
        event.xEvent = nullptr;
    }
    return found;
}

int ZamSkipFocusOutEvents(ZamDisplay* display)
{
    return dropQueued(display, FocusOut);
}

int ZamSkipFocusInEvents(ZamDisplay* display)
{
    return dropQueued(display, FocusIn);
}

void ZamHandleGraphicExpose(ZamAbstractView* view)
{
    eachExposure(view, [view](ZamEvent& event) { view->callExpose(event); });
}

void ZamComputeExpose(ZamAbstractView* view, ZamRegion& region)
{
    eachExposure(view, [&region](ZamEvent& event) {
        region.add(ZamRect(event.x, event.y, static_cast<unsigned int>(event.w),
                           static_cast<unsigned int>(event.h)));
    });
}
