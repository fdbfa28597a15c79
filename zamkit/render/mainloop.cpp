// The loops over the application context's wait, and the few
// process-wide settings beside them.
#include <zamkit/render/mainloop.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/render/appcontext.h>

#include <clocale>
#include <cstdlib>

namespace {

int mainLoopTimeout = 1000;

ZamForeignDispatch foreignDispatch = nullptr;

// Whether a view of a display on the connection keeps input to itself.
bool inputKept(Display* x)
{
    for (ZamAListItem* entry = ZamGetAllDisplays()->first(); entry; entry = entry->next)
        if (entry->key == x && static_cast<ZamDisplay*>(entry->value)->getFirstGrabbingView())
            return true;
    return false;
}

int handOn(XEvent* event)
{
    if (!foreignDispatch || (ZamIsInputEvent(event->type) && inputKept(event->xany.display)))
        return 0;
    return foreignDispatch(event);
}

// The display that has an event queued, filling the event; else null.
ZamDisplay* takeEvent(ZamDisplay* display, XEvent* event)
{
    if (!display || XPending(display->getXDisplay()) <= 0)
        return nullptr;
    XNextEvent(display->getXDisplay(), event);
    return display;
}

} // namespace

ZamDisplay* ZamNextEvent(XEvent* event)
{
    ZamApplicationContext* context = ZamGetApplicationContext();
    while (context->hasSomethingToWaitFor()) {
        if (ZamDisplay* display = takeEvent(context->waitForSomething(), event))
            return display;
    }
    return nullptr;
}

ZamDisplay* ZamGetEvent(XEvent* event)
{
    return takeEvent(ZamGetApplicationContext()->waitForSomething(), event);
}

int _ZamProcessInput()
{
    XEvent event;
    ZamDisplay* display = ZamGetEvent(&event);
    return display ? _ZamDispatchTakenEvent(display, &event) : 0;
}

// Two displays may share one connection (the 3D toolkit keeps one on the
// GUI's), and the wait takes an event through either: it goes to the one
// whose window it is, or a dialog waiting for its map would never see it.
int _ZamDispatchTakenEvent(ZamDisplay* display, XEvent* event)
{
    if (!display->getView(event->xany.window))
        for (ZamAListItem* entry = ZamGetAllDisplays()->first(); entry; entry = entry->next) {
            auto* other = static_cast<ZamDisplay*>(entry->value);
            if (entry->key == display->getXDisplay() && other->getView(event->xany.window)) {
                display = other;
                break;
            }
        }
    return ZamDisplayDispatchEvent(display, event) || handOn(event);
}

int ZamIsInputEvent(int type)
{
    switch (type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case FocusIn:
    case FocusOut:
        return 1;
    default:
        return 0;
    }
}

ZamForeignDispatch ZamSetForeignDispatch(ZamForeignDispatch dispatch)
{
    ZamForeignDispatch before = foreignDispatch;
    foreignDispatch = dispatch;
    return before;
}

void ZamMainLoop()
{
    for (;;) {
        XEvent event;
        ZamDisplay* display = ZamNextEvent(&event);
        if (!display) {
            ZamWarning("ZamMainLoop: nothing left to wait for");
            ZamExit(1);
        }
        _ZamDispatchTakenEvent(display, &event);
    }
}

void ZamExitMainLoop()
{
}

void ZamExit(int status)
{
    std::exit(status);
}

int ZamGetMainLoopTimeout()
{
    return mainLoopTimeout;
}

void ZamSetMainLoopTimeout(int milliseconds)
{
    mainLoopTimeout = milliseconds;
}

const char* ZamGetSystem()
{
    return "xlib.sgi_5.3_4";
}

int ZamIsUsingMotif()
{
    return 0;
}

int ZamSetLanguage()
{
    int ok = 1;
    if (!std::setlocale(LC_ALL, "")) {
        ZamWarning("ZamSetLanguage: cannot open locale.");
        ok = 0;
    }
    if (!XSupportsLocale()) {
        ZamWarning("ZamSetLanguage: locale not supported by Xlib.");
        ok = 0;
        std::setlocale(LC_ALL, "C");
    }
    if (!XSetLocaleModifiers("")) {
        ZamWarning("ZamSetLanguage: locale modifiers not supported by Xlib");
        ok = 0;
    }
    std::setlocale(LC_ALL, nullptr);
    return ok;
}
