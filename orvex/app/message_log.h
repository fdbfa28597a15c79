// orvex's one message log.  Every message of the tool goes through wprint,
// which appends it to the scrolled message pane of the main window, or writes
// it to standard error when there is no window.  Messages carry their own line
// ends, so a message without one is continued by the next.
#ifndef ORVEX_APP_MESSAGE_LOG_H
#define ORVEX_APP_MESSAGE_LOG_H

#include <X11/Intrinsic.h>

namespace orvex {

// Longest message in bytes, its terminator included.  A longer message is
// refused by the pane and written whole to standard error instead.
constexpr int message_limit = 1024;

// 1 while messages go to the message pane.
extern int using_x;

void wprint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "a b" as one line.
void DisplayMessage(const char* a, const char* b);

// A scrolled, read-only, word-wrapped text of rows by columns named name that
// becomes the message pane; answers its scrolled window.  Messages go to
// standard error again once the pane is destroyed.
Widget w_messages(const char* name, Widget parent, int rows, int columns);

}  // namespace orvex

#endif
