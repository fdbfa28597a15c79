// Windows that another program may destroy.  Any client of the server can
// destroy a window of orvex (tools that close windows do so), and the X
// Toolkit, which destroys windows only with their widgets, would go on
// drawing in the windows that are gone: the first X error ends the program.
// A dialog watched here goes as a widget too once its window is gone, its
// destroy callbacks running as when the program closes it, so the program
// makes it again the next time it is asked for.  The main window, which the
// program cannot go on without, ends it the way its own Quit does.
#ifndef ORVEX_APP_DESTROYED_ELSEWHERE_H
#define ORVEX_APP_DESTROYED_ELSEWHERE_H

#include <X11/Intrinsic.h>

namespace orvex {

// Watches the shell for as long as it lives.  From the destroy of its window
// on, the errors of what was sent to its windows (the drawing under way when
// the news came, the destroy of the widgets) are dropped; every other X error
// goes to the handler that was set before.
void forget_when_destroyed_elsewhere(Widget shell);

// Watches the shell the same way, and calls end, which ends the program,
// when its window is gone.
void end_when_destroyed_elsewhere(Widget shell, void (*end)());

}  // namespace orvex

#endif
