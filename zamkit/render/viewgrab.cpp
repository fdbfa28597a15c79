/*
 * Takes the pointer and the keyboard together for one view's window. It runs the event loop until
 * the window is viewable, because the X server refuses a grab on a window that is not, and only
 * then asks for both grabs.
 */
#include <zamkit/render/viewgrab.h>

#include <zamkit/base/cursor.h>
#include <zamkit/base/display.h>
#include <zamkit/render/abstractview.h>

#include <strings.h>

namespace {

// -1 until read, then 1 when grabs are disabled.
int grabsDisabled = -1;

constexpr unsigned int pointerEvents =
    ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;

} // namespace

int ZamGrabView(ZamAbstractView* view, ZamCursor* cursor)
{
    ZamDisplay* display = view->getDisplay();
    if (grabsDisabled < 0) {
        const char* value = display->getResource("disableGrab", nullptr);
        grabsDisabled = value && strncasecmp(value, "true", 4) == 0 ? 1 : 0;
    }
    if (!view->getDrawable())
        return 0;
    if (!cursor)
        cursor = view->getCursor() ? view->getCursor() : display->getStockCursor(0);
    display->sync();
    ZamViewGuard guard(view);
    // The window may go meanwhile: another client destroyed it before the
    // program had read so.
    while (!view->isViewable()) {
        display->waitAndDispatchEvents();
        // A dispatched callback may have deleted the view, so the guard is asked before the view
        // is touched again.
        if (!guard.isAlive() || !view->getDrawable())
            return 0;
    }
    if (grabsDisabled)
        return 1;

    Display* x = display->getXDisplay();
    Window window = view->getDrawable();
    Cursor shape = cursor ? cursor->getXCursor() : None;
    if (XGrabPointer(x, window, False, pointerEvents, GrabModeAsync, GrabModeAsync, None, shape,
                     CurrentTime) == GrabSuccess &&
        XGrabKeyboard(x, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess)
        return 1;
    // Also reached when only the keyboard grab failed, and the pointer must then be let go;
    // without a grab the call does nothing.
    XUngrabPointer(x, CurrentTime);
    return 0;
}
