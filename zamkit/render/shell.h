// Shells: a shell is a top-level window that the window manager manages,
// with every view inside it.  Keyboard input is routed by shells: each
// remembers the view that had the focus last, and mnemonics and
// accelerators are looked for in the shell's window tree.  Without a
// window manager the shell of a window is its ancestor just below the root.
#ifndef ZAMKIT_RENDER_SHELL_H
#define ZAMKIT_RENDER_SHELL_H

#include <X11/Xlib.h>

class ZamAbstractView;
class ZamDisplay;
struct ZamEvent;

// The shell window of an X window: the first of the window and its
// ancestors that carries WM_STATE, else the one just below the root; 0
// when the tree cannot be queried.
Window _ZamGetShellWindow(Display* display, Window window);
// The view reached by following parent links to the end.
ZamAbstractView* _ZamOutermostView(ZamAbstractView* view);
// 1 when both views are in one shell; 0 when either is null.
int _ZamInSameShell(ZamAbstractView* a, ZamAbstractView* b);
// The display's focus view gets a focus-out and the display is left
// without one; nothing when it has none.
void _ZamDropFocus(ZamDisplay* display);
// The view of the shell that last held the focus; the view itself, marked
// as holding it for the shell only, when no view of its shell ever did.
ZamAbstractView* _ZamGetLastFocusOfShell(ZamAbstractView* view);
// 1 when the server's keyboard focus is inside the view's shell.
int ZamIsActiveView(ZamAbstractView* view);
// The view of the display that holds the server's keyboard focus, as the
// window manager or another client set it: the view of the focus window or
// of its nearest ancestor that has one; null when the keys go to the
// window under the pointer or to no window of the display.
ZamAbstractView* _ZamServerFocusView(ZamDisplay* display);
// The first view of the shell, depth first in stacking order (lowest
// first), that answers the mnemonic (the character's low 8 bits) or the
// accelerator; null when none does.
ZamAbstractView* _ZamViewForMnemonic(ZamAbstractView* view, char mnemonic);
ZamAbstractView* _ZamViewForAccelerator(ZamAbstractView* view, ZamEvent& event);

#endif
