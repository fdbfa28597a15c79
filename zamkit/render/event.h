// ZamEvent: the toolkit's own input event.  Every X event that reaches a
// view is decoded into one before views, containers, gadgets and the event
// recorder see it: X event types become ZamEventType values, X state masks
// become the modifier bits below, keys become the toolkit's key codes, and
// repeated presses of a button become double and multiple clicks.
//
// Beside the decoder live the process-wide settings it reads and the
// routines that drain queued events of one kind: drags, focus changes and
// exposures.
#ifndef ZAMKIT_RENDER_EVENT_H
#define ZAMKIT_RENDER_EVENT_H

#include <X11/Xlib.h>

#include <cstdint>

class ZamAbstractView;
class ZamDisplay;
class ZamRegion;

enum ZamEventType
{
    ZamEvKeyUp = 1,
    ZamEvKeyDown = 2,
    ZamEvButtonDown = 3,
    ZamEvButtonUp = 4,
    ZamEvEnterWindow = 5,
    ZamEvLeaveWindow = 6,
    ZamEvPointerMoved = 7,
    ZamEvButtonDragged = 8,
    ZamEvExpose = 9,
    ZamEvResize = 10,
    ZamEvVisibility = 11,
    ZamEvMap = 12,
    ZamEvUnmap = 13,
    ZamEvReparent = 14,
    ZamEvFocusIn = 15,
    ZamEvFocusOut = 16,
    ZamEvDestroy = 17,
    ZamEvClientMessage = 18,
    ZamEvDoubleClick = 19,
    // 20 to 22 are never made by the decoder; the grab filter counts them
    // as input.
    ZamEvMultiClick = 23,
    ZamEvSelectionLost = 27,
    ZamEvNone = 100
};

// Modifier and button bits of ZamEvent::modifiers.  Button 5 and Mod5 are
// not mapped.
enum ZamModifier : unsigned short
{
    ZamModButton1 = 0x0001,
    ZamModButton2 = 0x0002,
    ZamModButton3 = 0x0004,
    ZamModButton4 = 0x0008,
    ZamModShift = 0x0100,
    ZamModControl = 0x0200,
    ZamModMod4 = 0x0400,
    ZamModMeta = 0x0800,
    ZamModMod3 = 0x1000,
    ZamModLock = 0x2000,
    ZamModMod2 = 0x4000
};

// Codes of named keys in ZamEventData::code.  A typed character is its own
// code, a control key with a keysym of its own (BackSpace, Return, Escape
// ...) is that keysym; the function keys F0 to F19 are ZamKeyF0 + n.
enum ZamKey : unsigned short
{
    ZamKeyDelete = 127,
    ZamKeyF0 = 512,
    ZamKeyUp = 550,
    ZamKeyLeft = 551,
    ZamKeyDown = 552,
    ZamKeyRight = 553,
    ZamKeyHome = 554,
    ZamKeyEnd = 555,
    ZamKeyPrior = 556,
    ZamKeyNext = 557,
    ZamKeyInsert = 558,
    ZamKeyHelp = 560,
    ZamKeyBackSpace = 65288,
    ZamKeyTab = 65289,
    ZamKeyReturn = 65293,
    ZamKeyEscape = 65307
};

// The event's payload.  The code and the 32-bit value are kept apart, so
// that an event carrying a value (a focus change caused by a press) reads
// as key code or button 0.
struct ZamEventData
{
    // Key code, or button bit (1, 2, 4, 8 for buttons 1 to 4, else 0).
    unsigned short code = 0;
    // Exposures still to come (expose), 1 for a configure event sent by a
    // client (resize), the X visibility state (visibility), the cause of a
    // focus change (1 for a button press).
    uint32_t value = 0;
    // A client message's 20 data bytes up to the first zero, terminated.
    char text[21] = {};
};

struct ZamEvent
{
    int type = ZamEvNone;
    ZamEventData data;
    unsigned short modifiers = 0;
    // Pointer position on the root window; for a resize from the server
    // the window's origin on the root window.
    int gx = 0;
    int gy = 0;
    // Position in the window, or the corner of the exposed or configured
    // rectangle.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // How many clicks a double or multiple click counts; for a key press,
    // 1 when it is the auto-repeat of the key held down; for a resize, the
    // window's border width.
    int count = 0;
    Window window = 0;
    // Server time in milliseconds of key, button, motion and crossing events.
    uint32_t time = 0;
    // The X event decoded, valid only while the event is handled.
    XEvent* xEvent = nullptr;
};

// Decoding.  The type is left as the caller set it for selection events,
// which the decoder serves itself (the clipboard), and for nothing else:
// other X events it does not know become ZamEvNone.
void ZamDisplayDecodeEvent(ZamDisplay* display, XEvent* xEvent, ZamEvent& event);

// Process-wide settings.  A press follows the previous one as a double or
// multiple click when it comes less than the period later (200 ms at
// start).  The delta (15 pixels) is kept for applications; the decoder
// compares no positions.  Drag compression (on at start) lets a view take
// only the newest of the queued drags.
void ZamSetDoubleClickPeriod(unsigned short milliseconds);
unsigned short ZamGetDoubleClickPeriod();
void ZamSetDoubleClickDelta(unsigned short pixels);
unsigned short ZamGetDoubleClickDelta();
void ZamSetCompressDragEvents(int on);
int ZamGetCompressDragEvents();

// Draining the queue.  Each first flushes and syncs, so that every event
// the server has sent is queued.

// With drag compression on, replaces the event by the newest queued drag
// of the view's window; 1 when there was one.
int ZamSkipMotionEvents(ZamAbstractView* view, ZamEvent& event);
// Drops every queued focus-out (focus-in) event of the connection; 1 when
// there was one.
int ZamSkipFocusOutEvents(ZamDisplay* display);
int ZamSkipFocusInEvents(ZamDisplay* display);
// Delivers the view's queued exposures to its callExpose now.
void ZamHandleGraphicExpose(ZamAbstractView* view);
// Adds the rectangles of the view's queued exposures to the region,
// delivering nothing.
void ZamComputeExpose(ZamAbstractView* view, ZamRegion& region);

// The toolkit's modifier bits of an X state mask.
unsigned short ZamModifiersOfState(unsigned int state);

#endif
