// The destroy of a watched shell's window comes as a DestroyNotify on the
// shell, which the X Toolkit otherwise ignores; the shell is then destroyed
// as a widget.  Requests that the program sent to the windows before that
// news was handled fail, and fail late: an error is reported when it is
// read, while the destroy may wait in the queue behind events that draw.  So
// the X error handler drops the errors that name a window which can only be
// gone: one of a watched shell's tree (the toolkit still holds it, so no
// one but another client destroyed it), or one of a tree already destroyed
// that way (the toolkit no longer knows it, but the requests of its destroy
// may still fail).
#include <orvex/app/destroyed_elsewhere.h>

#include <X11/StringDefs.h>
#include <X11/Xlib.h>

#include <map>
#include <set>
#include <utility>

namespace orvex {

namespace {

// The watched shells, with what ends the program instead of the shell's
// destroy, or null.
std::map<Widget, void (*)()> watched;
std::set<std::pair<Display*, XID>> lost_windows;
XErrorHandler earlier_handler = nullptr;

bool in_watched_tree(Display* display, XID window)
{
    Widget widget = XtWindowToWidget(display, window);
    while (widget != nullptr && watched.count(widget) == 0)
        widget = XtParent(widget);
    return widget != nullptr;
}

// Only these two errors say that a window is not there.
int drop_errors_of_lost_windows(Display* display, XErrorEvent* error)
{
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        (lost_windows.count({display, error->resourceid}) != 0 || in_watched_tree(display, error->resourceid)))
        return 0;
    return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

void note_lost_windows(Widget widget)
{
    if (XtIsWidget(widget) && XtIsRealized(widget))
        lost_windows.insert({XtDisplay(widget), XtWindow(widget)});
    if (!XtIsComposite(widget))
        return;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(widget, XtNchildren, &children, XtNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        note_lost_windows(children[i]);
}

void on_structure(Widget shell, XtPointer, XEvent* event, Boolean*)
{
    if (event->type != DestroyNotify || event->xdestroywindow.window != XtWindow(shell))
        return;
    note_lost_windows(shell);
    auto end = watched.find(shell);
    if (end != watched.end() && end->second != nullptr)
        end->second();
    XtDestroyWidget(shell);
}

void unwatch(Widget shell, XtPointer, XtPointer)
{
    watched.erase(shell);
}

void watch(Widget shell, void (*end)())
{
    static bool handler_set = false;
    if (!handler_set) {
        earlier_handler = XSetErrorHandler(drop_errors_of_lost_windows);
        handler_set = true;
    }
    watched[shell] = end;
    XtAddEventHandler(shell, StructureNotifyMask, False, on_structure, nullptr);
    XtAddCallback(shell, XtNdestroyCallback, unwatch, nullptr);
}

}  // namespace

void forget_when_destroyed_elsewhere(Widget shell)
{
    watch(shell, nullptr);
}

void end_when_destroyed_elsewhere(Widget shell, void (*end)())
{
    watch(shell, end);
}

}  // namespace orvex
