// The text clipboard of a display, held as the PRIMARY selection by one of
// the display's windows.  Requests from other clients, and the replies to
// our own, are served by the event decoder's selection handling, which the
// dispatch reaches.
#include <zamkit/base/display.h>

#include <zamkit/base/clipboard.h>
#include <zamkit/base/error.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/render/mainloop.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>

std::string _zamkit_clipboard;
int _zamkit_clipboard_length = 0;
int _zamkit_clipboard_notified = 0;

namespace {

// How long getClipboard waits for the selection owner to answer.
constexpr std::chrono::seconds selectionWait(5);

// The window of the first entry of the first non-empty bucket of the
// views table, or 0.
Window anyViewWindow(const ZamHashTable* views)
{
    if (!views)
        return 0;
    for (unsigned long i = 0; i < views->bucketCount(); i++)
        if (ZamEntry* entry = views->chain(i))
            return static_cast<Window>(reinterpret_cast<uintptr_t>(entry->key));
    return 0;
}

} // namespace

void ZamDisplay::putClipboard(const char* text, int length) const
{
    Window window = anyViewWindow(views_);
    if (!window) {
        ZamFatalError("&ZamDPCNoWindow");
        return;
    }
    std::size_t kept = text && length > 0 ? strnlen(text, static_cast<std::size_t>(length)) : 0;
    _zamkit_clipboard.assign(text ? text : "", kept);
    _zamkit_clipboard_length = static_cast<int>(kept);
    XSetSelectionOwner(xdisplay_, XA_PRIMARY, window, CurrentTime);
}

// The display's events are dispatched while waiting, the reply among
// them; an owner that never answers is given up after a while.
const char* ZamDisplay::getClipboard(int& length) const
{
    Atom property = XInternAtom(xdisplay_, "CUT_BUFFER0", False);
    Window window = anyViewWindow(views_);
    if (!window) {
        ZamFatalError("&ZamDGCNoWindow");
        length = 0;
        return "";
    }
    XConvertSelection(xdisplay_, XA_PRIMARY, XA_STRING, property, window, CurrentTime);
    _zamkit_clipboard_notified = 0;
    auto deadline = std::chrono::steady_clock::now() + selectionWait;
    while (!_zamkit_clipboard_notified) {
        if (XPending(xdisplay_) > 0) {
            XEvent event;
            XNextEvent(xdisplay_, &event);
            ZamDispatchEvent(&event);
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            _zamkit_clipboard.clear();
            _zamkit_clipboard_length = 0;
            break;
        }
        pollfd connection{ConnectionNumber(xdisplay_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
    length = _zamkit_clipboard_length;
    return _zamkit_clipboard.c_str();
}
