// What the tests that drive windows share: finding a program's window by
// its title, waiting for a window to show, real input through XTEST, the
// window manager's close, and the server grab that keeps other clients'
// pointers away while a test injects input.  Every wait runs against the
// suite's one deadline (waiting.h).
#ifndef TESTS_SCREEN_H
#define TESTS_SCREEN_H

#include "waiting.h"

// Before Xlib, whose None macro would hide the test library's own None.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <string>
#include <vector>

namespace screen {

// While one lives, an error about a window or drawable that no longer
// exists is dropped instead of ending the test.  Top-level windows belong
// to other clients too (a program under test, a menu it posts), and any of
// them may go between listing the tree and asking about it.  Other errors
// reach the handler that was in place.  Guards nest.
class ForeignWindows
{
public:
    explicit ForeignWindows(Display* x)
        : x_(x)
    {
        // Errors of requests sent before the guard are not its business.
        XSync(x_, False);
        previous_ = XSetErrorHandler(dropGone);
        if (previous_ != dropGone)
            outer() = previous_;
    }
    ~ForeignWindows()
    {
        XSync(x_, False);
        XSetErrorHandler(previous_);
    }
    ForeignWindows(const ForeignWindows&) = delete;
    ForeignWindows& operator=(const ForeignWindows&) = delete;

private:
    static XErrorHandler& outer()
    {
        static XErrorHandler handler = nullptr;
        return handler;
    }
    static int dropGone(Display* x, XErrorEvent* e)
    {
        if (e->error_code == BadWindow || e->error_code == BadDrawable)
            return 0;
        return outer() ? outer()(x, e) : 0;
    }

    Display* x_;
    XErrorHandler previous_ = nullptr;
};

inline bool Viewable(Display* x, Window w)
{
    ForeignWindows guard(x);
    XWindowAttributes a;
    return XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable;
}

// The window's title, or "" when it has none or has gone.
inline std::string Name(Display* x, Window w)
{
    ForeignWindows guard(x);
    char* name = nullptr;
    std::string text;
    if (XFetchName(x, w, &name) && name)
        text = name;
    if (name)
        XFree(name);
    return text;
}

// The client's own window that a window of the root stands for: under a
// window manager, the one inside the manager's frame that carries
// WM_STATE; else the window itself.
inline Window ClientOf(Display* x, Window top)
{
    const Atom state = XInternAtom(x, "WM_STATE", True);
    if (state == None)
        return top;
    std::vector<Window> walk{top};
    for (std::size_t i = 0; i < walk.size(); i++) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, walk[i], state, 0, 0, False, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data)
            XFree(data);
        if (type != None)
            return walk[i];
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x, walk[i], &root, &parent, &children, &count))
            walk.insert(walk.end(), children, children + count);
        if (children)
            XFree(children);
    }
    return top;
}

// The viewable top-level windows of every client, bottom to top; under a
// window manager, the clients' windows inside its frames.
inline std::vector<Window> Shown(Display* x)
{
    ForeignWindows guard(x);
    std::vector<Window> shown;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; i++)
        if (Viewable(x, children[i]))
            shown.push_back(ClientOf(x, children[i]));
    if (children)
        XFree(children);
    return shown;
}

// The viewable top-level window of that title nearest the top, or 0.
inline Window Titled(Display* x, const char* title)
{
    ForeignWindows guard(x);
    std::vector<Window> shown = Shown(x);
    for (auto w = shown.rbegin(); w != shown.rend(); ++w)
        if (Name(x, *w) == title)
            return *w;
    return 0;
}

// Titled(), once it shows; 0 when it never does.
inline Window WaitForTitled(Display* x, const char* title)
{
    Window found = 0;
    waiting::Until([&] { return (found = Titled(x, title)) != 0; });
    return found;
}

// Until the window is viewable; pump() handles what the server sent
// meanwhile, for a test that runs the toolkit's loop itself.
template <typename Pump>
bool WaitForViewable(Display* x, Window w, Pump pump)
{
    return waiting::Until([&] {
        pump();
        return Viewable(x, w);
    });
}

inline void PointerTo(Display* x, Window w, int px, int py)
{
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), px, py, &rx, &ry, &child);
    XTestFakeMotionEvent(x, -1, rx, ry, CurrentTime);
}

// A press and release of the button at that pixel of the window, sent to
// the server at once.
inline void Click(Display* x, Window w, int px, int py, unsigned button = 1)
{
    PointerTo(x, w, px, py);
    XTestFakeButtonEvent(x, button, True, CurrentTime);
    XTestFakeButtonEvent(x, button, False, CurrentTime);
    XFlush(x);
}

// A press and release of the key, with the modifier key given held around
// it (0 for none), sent to the server at once.
inline void Key(Display* x, KeyCode key, KeyCode held = 0)
{
    if (held)
        XTestFakeKeyEvent(x, held, True, CurrentTime);
    XTestFakeKeyEvent(x, key, True, CurrentTime);
    XTestFakeKeyEvent(x, key, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(x, held, False, CurrentTime);
    XFlush(x);
}

// An exposure of that area of the window, sent as another client would, so
// that it arrives after what was sent before it and whether or not another
// window covers the area.
inline void SendExpose(Display* x, Window w, int ex, int ey, int width, int height)
{
    XEvent e{};
    e.xexpose.type = Expose;
    e.xexpose.window = w;
    e.xexpose.x = ex;
    e.xexpose.y = ey;
    e.xexpose.width = width;
    e.xexpose.height = height;
    XSendEvent(x, w, False, ExposureMask, &e);
    XFlush(x);
}

// What a window manager sends when the user closes the window.
inline void Close(Display* x, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, w, False, NoEventMask, &e);
    XFlush(x);
}

// Under a server grab, claims the input for the test when no other client
// holds the pointer or the keyboard and no key or button is down (another
// client's press whose release waits behind the grab would otherwise reach
// the test as a modifier or a drag): the keys then go where the pointer
// is, whichever window another client focused before.  False when the
// input is not free.
inline bool ClaimInput(Display* x, Window window)
{
    bool free = XGrabPointer(x, window, False, 0, GrabModeAsync, GrabModeAsync, 0, 0,
                             CurrentTime) == GrabSuccess &&
                XGrabKeyboard(x, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                    GrabSuccess;
    XUngrabPointer(x, CurrentTime);
    XUngrabKeyboard(x, CurrentTime);
    char keys[32];
    XQueryKeymap(x, keys);
    for (char key : keys)
        free = free && !key;
    Window root, child;
    int rx, ry, wx, wy;
    unsigned int mask;
    XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rx, &ry, &wx, &wy, &mask);
    free = free && !(mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask));
    if (free)
        XSetInputFocus(x, PointerRoot, RevertToPointerRoot, CurrentTime);
    return free;
}

// Raises the window and grabs the server once the input can be claimed,
// so that nothing else moves the pointer while the test injects input.
// The caller ungrabs; false when the input was never free.
inline bool GrabWhenFree(Display* x, Window top)
{
    return waiting::Until([&] {
        XGrabServer(x);
        XRaiseWindow(x, top);
        bool free = ClaimInput(x, top);
        if (!free)
            XUngrabServer(x);
        XSync(x, False);
        return free;
    }, std::chrono::milliseconds(100));
}

} // namespace screen

#endif
