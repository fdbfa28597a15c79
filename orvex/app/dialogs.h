// The places where orvex handles X events inside a callback: a modal yes/no
// question, the pump that keeps the window drawn while a long command runs,
// and the end of that command, where what was pressed meanwhile is dropped.
#ifndef ORVEX_APP_DIALOGS_H
#define ORVEX_APP_DIALOGS_H

#include <X11/Intrinsic.h>

namespace orvex {

// Asks the formatted question in a full-application modal dialog "dialog"
// and waits for the answer: 1 for yes, 0 for no.  Closing the dialog from its
// title bar answers no, and so does its destroy, by another program too.  The
// dialog is made on the first call, as a child of parent and with these
// button labels, and reused unchanged by later calls until it is destroyed.
int yes_or_no_popup(Widget parent, const char* yes_label, const char* no_label, bool default_is_yes,
                    const char* format, ...) __attribute__((format(printf, 5, 6)));

// Handles every expose event pending on the widget's display and returns;
// other events stay queued.
void redisplay_if_necessary(Widget widget);

// Drops the button presses and keys that reached the widget's display while
// a command ran, so that nothing pressed during it acts once it returns: a
// second Start would run the command again, over sources it deleted.  What
// else came meanwhile (a close from the window manager among it) stays
// queued.
void drop_input_received(Widget widget);

}  // namespace orvex

#endif
