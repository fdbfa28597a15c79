// Decoding of X events into ZamEvents, one case per X event type, and the
// settings the decoder reads.  A button press is timed against the
// display's previous press to make double and multiple clicks; selection
// events are served on the spot (the clipboard) and keep the caller's type.
#include <zamkit/render/event.h>

#include <zamkit/base/display.h>
#include <zamkit/render/keycodes.h>
#include <zamkit/render/selection.h>

#include <cstring>

namespace {

unsigned short doubleClickPeriod = 200;
unsigned short doubleClickDelta = 15;
int compressDragEvents = 1;

unsigned short buttonBit(unsigned int button)
{
    return button >= 1 && button <= 4 ? static_cast<unsigned short>(1u << (button - 1)) : 0;
}

template <typename PointerEvent>
void takePointer(ZamEvent& event, const PointerEvent& x)
{
    event.x = x.x;
    event.y = x.y;
    event.gx = x.x_root;
    event.gy = x.y_root;
    event.time = static_cast<uint32_t>(x.time);
    event.modifiers = ZamModifiersOfState(x.state);
}

// A window's exposure and a copy's both carry the area and how many
// exposures follow.
template <typename ExposeEvent>
void takeExposure(ZamEvent& event, const ExposeEvent& x)
{
    event.type = ZamEvExpose;
    event.x = x.x;
    event.y = x.y;
    event.w = x.width;
    event.h = x.height;
    event.data.value = static_cast<uint32_t>(x.count);
}

// The press becomes a double click after a single press, or the next
// multiple click after a double or multiple one, when it repeats the same
// button in the same window with the same modifiers within the period.
void countClicks(ZamEvent& event, ZamEvent& last)
{
    bool repeats = last.data.code == event.data.code && last.window == event.window &&
                   last.modifiers == event.modifiers &&
                   event.time - last.time < doubleClickPeriod;
    if (repeats && last.type == ZamEvButtonDown) {
        event.type = ZamEvDoubleClick;
        event.count = 2;
    } else if (repeats && (last.type == ZamEvDoubleClick || last.type == ZamEvMultiClick)) {
        event.type = ZamEvMultiClick;
        event.count = last.count + 1;
    }
    last = event;
    last.xEvent = nullptr;
}

void decodeButton(ZamDisplay* display, const XButtonEvent& button, ZamEvent& event)
{
    takePointer(event, button);
    event.data.code = buttonBit(button.button);
    if (button.type == ButtonPress) {
        event.type = ZamEvButtonDown;
        countClicks(event, display->getLastEvent());
    } else {
        event.type = ZamEvButtonUp;
        event.modifiers &= static_cast<unsigned short>(~event.data.code);
    }
}

void decodeMotion(const XMotionEvent& motion, ZamEvent& event)
{
    takePointer(event, motion);
    unsigned short buttons = event.modifiers & (ZamModButton1 | ZamModButton2 | ZamModButton3 |
                                                ZamModButton4);
    event.type = buttons ? ZamEvButtonDragged : ZamEvPointerMoved;
    if (buttons & ZamModButton3)
        event.data.code = 4;
    else if (buttons & ZamModButton2)
        event.data.code = 2;
    else if (buttons & ZamModButton1)
        event.data.code = 1;
}

// A press of the key last pressed, none let go since, is its auto-repeat:
// the display has the server repeat a held key's press alone.  Keys held
// before the focus came back are not known.
void followHeldKey(ZamDisplay* display, const XKeyEvent& key, ZamEvent& event)
{
    if (key.type == KeyRelease) {
        display->setHeldKey(0);
        return;
    }
    event.count = display->getHeldKey() == key.keycode ? 1 : 0;
    display->setHeldKey(key.keycode);
}

void decodeConfigure(ZamDisplay* display, const XConfigureEvent& configure, ZamEvent& event)
{
    event.type = ZamEvResize;
    event.x = configure.x;
    event.y = configure.y;
    event.w = configure.width;
    event.h = configure.height;
    event.count = configure.border_width;
    event.data.value = configure.send_event ? 1 : 0;
    if (!configure.send_event) {
        Window child;
        XTranslateCoordinates(display->getXDisplay(), configure.window, display->getRootWindow(),
                              0, 0, &event.gx, &event.gy, &child);
    }
}

void decodeClientMessage(ZamDisplay* display, const XClientMessageEvent& message,
                         ZamEvent& event)
{
    Atom deleteWindow = XInternAtom(display->getXDisplay(), "WM_DELETE_WINDOW", False);
    if (static_cast<Atom>(message.data.l[0]) == deleteWindow) {
        event.type = ZamEvDestroy;
        return;
    }
    event.type = ZamEvClientMessage;
    // The message's 20 bytes need not hold a zero: the text is cut there
    // and always terminated.
    constexpr std::size_t size = sizeof message.data.b;
    static_assert(size < sizeof event.data.text, "room for the terminator");
    std::size_t length = strnlen(message.data.b, size);
    std::memcpy(event.data.text, message.data.b, length);
    event.data.text[length] = '\0';
}

} // namespace

unsigned short ZamModifiersOfState(unsigned int state)
{
    static const struct
    {
        unsigned int mask;
        unsigned short bit;
    } map[] = {
        {Button1Mask, ZamModButton1}, {Button2Mask, ZamModButton2}, {Button3Mask, ZamModButton3},
        {Button4Mask, ZamModButton4}, {ShiftMask, ZamModShift},     {ControlMask, ZamModControl},
        {Mod4Mask, ZamModMod4},       {Mod1Mask, ZamModMeta},       {Mod3Mask, ZamModMod3},
        {LockMask, ZamModLock},       {Mod2Mask, ZamModMod2},
    };
    unsigned short modifiers = 0;
    for (const auto& m : map)
        if (state & m.mask)
            modifiers |= m.bit;
    return modifiers;
}

void ZamDisplayDecodeEvent(ZamDisplay* display, XEvent* xEvent, ZamEvent& event)
{
    event.gx = event.gy = event.x = event.y = 0;
    event.w = event.h = event.count = 0;
    event.modifiers = 0;
    event.data.code = 0;
    event.data.value = 0;
    event.time = 0;
    event.window = xEvent->xany.window;
    event.xEvent = xEvent;

    switch (xEvent->type) {
    case KeyPress:
    case KeyRelease: {
        XKeyEvent& key = xEvent->xkey;
        event.type = key.type == KeyPress ? ZamEvKeyDown : ZamEvKeyUp;
        takePointer(event, key);
        event.data.code = ZamKeyCode(&key, event.modifiers);
        followHeldKey(display, key, event);
        break;
    }
    case ButtonPress:
    case ButtonRelease:
        decodeButton(display, xEvent->xbutton, event);
        break;
    case EnterNotify:
    case LeaveNotify:
        event.type = xEvent->type == EnterNotify ? ZamEvEnterWindow : ZamEvLeaveWindow;
        takePointer(event, xEvent->xcrossing);
        break;
    case MotionNotify:
        decodeMotion(xEvent->xmotion, event);
        break;
    case Expose:
        takeExposure(event, xEvent->xexpose);
        break;
    case GraphicsExpose:
        takeExposure(event, xEvent->xgraphicsexpose);
        break;
    case ConfigureNotify:
        decodeConfigure(display, xEvent->xconfigure, event);
        break;
    case VisibilityNotify:
        event.type = ZamEvVisibility;
        event.data.value = static_cast<uint32_t>(xEvent->xvisibility.state);
        break;
    case MapNotify:
        event.type = ZamEvMap;
        break;
    case UnmapNotify:
        event.type = ZamEvUnmap;
        break;
    case ReparentNotify:
        event.type = ZamEvReparent;
        event.x = xEvent->xreparent.x;
        event.y = xEvent->xreparent.y;
        break;
    case FocusIn:
        event.type = ZamEvFocusIn;
        display->setHeldKey(0);
        break;
    case FocusOut:
        event.type = ZamEvFocusOut;
        break;
    case DestroyNotify:
        event.type = ZamEvDestroy;
        break;
    case ClientMessage:
        decodeClientMessage(display, xEvent->xclient, event);
        break;
    case SelectionNotify:
    case SelectionRequest:
    case SelectionClear:
        ZamDecodeSelectionEvent(display, xEvent);
        break;
    default:
        event.type = ZamEvNone;
        break;
    }
}

void ZamSetDoubleClickPeriod(unsigned short milliseconds)
{
    doubleClickPeriod = milliseconds;
}

unsigned short ZamGetDoubleClickPeriod()
{
    return doubleClickPeriod;
}

void ZamSetDoubleClickDelta(unsigned short pixels)
{
    doubleClickDelta = pixels;
}

unsigned short ZamGetDoubleClickDelta()
{
    return doubleClickDelta;
}

void ZamSetCompressDragEvents(int on)
{
    compressDragEvents = on;
}

int ZamGetCompressDragEvents()
{
    return compressDragEvents;
}
