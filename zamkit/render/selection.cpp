/*
 * Moves text between the program's own clipboard buffer and the X server's selections. A selection
 * event goes by its type to a helper or is handled in place; these paths share the clipboard text
 * and its length, which change together. A length of 0 means there is nothing to offer, and
 * requests are then refused.
 */
#include <zamkit/render/selection.h>

#include <zamkit/base/clipboard.h>
#include <zamkit/base/display.h>
#include <zamkit/render/abstractview.h>

#include <X11/Xatom.h>

namespace {

void takeReply(Display* x, const XSelectionEvent& reply)
{
    _zamkit_clipboard_notified = 1;
    _zamkit_clipboard.clear();
    _zamkit_clipboard_length = 0;
    // The flag is already set here, so a refused request counts as answered too, with an empty
    // text.
    if (reply.property == None)
        return;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    // The limit counts 32-bit units, so up to 4,000,000 bytes are read.
    if (XGetWindowProperty(x, reply.requestor, reply.property, 0, 1000000, False, reply.target,
                           &type, &format, &items, &after, &data) == Success && data) {
        _zamkit_clipboard.assign(reinterpret_cast<const char*>(data), items);
        _zamkit_clipboard_length = static_cast<int>(items);
    }
    if (data)
        XFree(data);
}

void answerRequest(Display* x, const XSelectionRequestEvent& request)
{
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.display = x;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.time = request.time;
    // Old clients may send no property; the target atom then names it, as the ICCCM asks.
    Atom property = request.property != None ? request.property : request.target;
    if (_zamkit_clipboard_length != 0 && request.target == XA_STRING) {
        XChangeProperty(x, request.requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(_zamkit_clipboard.data()),
                        _zamkit_clipboard_length);
        answer.xselection.property = property;
    } else {
        // None tells the requestor that the conversion was refused.
        answer.xselection.property = None;
    }
    XSendEvent(x, request.requestor, False, 0, &answer);
}

} // namespace

int ZamDecodeSelectionEvent(const ZamDisplay* display, XEvent* event)
{
    switch (event->type) {
    case SelectionNotify:
        takeReply(display->getXDisplay(), event->xselection);
        return 1;
    case SelectionRequest:
        answerRequest(display->getXDisplay(), event->xselectionrequest);
        return 1;
    case SelectionClear: {
        ZamAbstractView* owner = display->getSelectionOwner();
        // The text goes first, so the owner is told when the clipboard is already empty.
        _zamkit_clipboard.clear();
        _zamkit_clipboard_length = 0;
        if (owner)
            owner->loseSelection();
        return 1;
    }
    default:
        return 0;
    }
}
