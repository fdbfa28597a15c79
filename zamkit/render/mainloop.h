// The event loop: X events are taken from the display connections (timers
// and other inputs are served while waiting), the view of each event's
// window is found in its display's views table, and the decoded event is
// delivered to the view.  Programs that run another toolkit beside this
// one build their own loop from ZamNextEvent and ZamDispatchEvent.
//
// ZamViewManageEvent delivers by a fixed table, in this order:
//   1. decode; drop what decodes to ZamEvNone;
//   2. expose, destroy (or window-manager delete) and resize go to
//      callExpose, callDestroy and callResize; map and unmap set the
//      mapped flag of a ZamView; these reach every view, sensitive or not;
//   3. every other event of an insensitive view is dropped;
//   4. a drag is replaced by the newest queued one (drag compression);
//   5. the event recorder, when one records, takes the event;
//   6. while a view is in the display's grab list without holding an X
//      grab, input for views outside its shell is dropped;
//   7. a button press gives the view the keyboard focus, unless the view
//      says the press takes none (pressTakesFocus);
//   8. a focus-in into another shell hands the focus to that shell's last
//      focus holder; into the shell that has it, it is dropped;
//   9. a focus-out goes to the focus view, which then loses the focus;
//  10. a key with Meta goes to the view that answers it as a mnemonic;
//  11. other keys go to the focus view, unless there is none or it holds
//      the focus only for its shell (the window manager gave the shell the
//      keyboard before any of its views took the keys): they then go
//      where they would without a window manager, to the view under the
//      pointer; a key that reached a top-level window with the pointer in
//      none of the program's windows goes to that window's main view;
//  12. everything else goes to the event's view (callInput).
#ifndef ZAMKIT_RENDER_MAINLOOP_H
#define ZAMKIT_RENDER_MAINLOOP_H

#include <X11/Xlib.h>

class ZamAbstractView;
class ZamDisplay;

// Waiting.

// Waits as long as needed and fills the event; answers its display, or
// null when there is no display, input or timer left to wait for.
ZamDisplay* ZamNextEvent(XEvent* event);
// Waits once: the display whose event was taken, or null when only timers
// or inputs were served.
ZamDisplay* ZamGetEvent(XEvent* event);
// Waits once and dispatches the event taken, answering the dispatch's
// result; 0 when there was none.
int _ZamProcessInput();
// Dispatches an event that a wait took through the display to the display
// of the same connection that owns the event's window, else to that one;
// the nested loops of grabs and modal waits dispatch so too.  An event of
// a window that no display owns goes to the foreign dispatch, if any.
int _ZamDispatchTakenEvent(ZamDisplay* display, XEvent* event);

// Another toolkit that shares the connections and has windows of its own
// (the 3D toolkit's scenes): what the nested loops take for a window that
// no display here owns goes to its dispatch, so that its windows are drawn
// again while a dialog waits or a menu is open.  Input goes on only while
// no view keeps input to itself, as a modal dialog does.  Null, the
// default, drops those events; answers the dispatch it replaces.
using ZamForeignDispatch = int (*)(XEvent* event);
ZamForeignDispatch ZamSetForeignDispatch(ZamForeignDispatch dispatch);
// Whether X events of the type are input: keys, buttons, motion, crossing
// and focus, what a modal wait keeps from the other windows.
int ZamIsInputEvent(int type);

// Dispatching.

// 1 when one of the display's views took the event; 0 when the event's
// window is not one of them.
int ZamDisplayDispatchEvent(ZamDisplay* display, XEvent* event);
// Dispatches to the display of the event's connection; 1 when the
// connection has no display.
int ZamDispatchEvent(XEvent* event);
// The delivery table above.
void ZamViewManageEvent(ZamAbstractView* view, XEvent* event);

// Running.

// Forever: the next event, dispatched.  With nothing left to wait for the
// process ends with status 1.
[[noreturn]] void ZamMainLoop();
// Has no effect: a program that must leave its loop builds its own.
void ZamExitMainLoop();
[[noreturn]] void ZamExit(int status);
// Kept for programs (1000 at start); the wait does not use it.
int ZamGetMainLoopTimeout();
void ZamSetMainLoopTimeout(int milliseconds);

// The platform.

// "xlib.sgi_5.3_4": the window-system binding of the build.
const char* ZamGetSystem();
int ZamIsUsingMotif();
// Takes the user's locale for all categories and checks that Xlib
// supports it; 1 when every step succeeded, else warnings and 0.
int ZamSetLanguage();

#endif
