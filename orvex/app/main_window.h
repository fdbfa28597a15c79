// orvex's main window, a single Motif form: the source settings at the
// left and the destination settings at the right with an arrow between
// them, then the mode toggles, the command buttons (Start, Save Setup,
// Restore Setup, Quit, Help) and the message pane.  Start runs a command with the values of the form.
#ifndef ORVEX_APP_MAIN_WINDOW_H
#define ORVEX_APP_MAIN_WINDOW_H

#include <X11/Intrinsic.h>

namespace orvex {

// The window's fonts and colours, for w_init; ends with a null entry.
extern String main_window_fallback_resources[];

// Builds the form "main" in the top-level shell and makes the shell
// search_start; both sides start on "Raw RGB", and the formats that cannot
// be chosen are greyed out.  Answers the form.
Widget create_main_window(Widget top_level);

// Reads the 32 values of a command from the window.  Mode 0 runs the
// command, asking first when ORVEX_CONFIRM_OPERATIONS is "yes" (any case),
// and logs its outcome; mode 1 writes the setup file.  A numeric field that
// holds no int stops both, with a message naming it.
void collect_arguments_for_tovel_commands(int mode);

// Sets "Raw RGB" in both format lists, as a click would.
void initialize_formats();

// Changes a widget's sensitivity when it differs.
void set_sensitivity(Widget widget, bool sensitive);

// Puts the default extension of the format chosen in the list at list_path
// into the field at field_path.
void cb_extension_update(Widget widget, const char* list_path, const char* field_path);

// A new help window of rows by columns of text beside the window of widget.
void help_dialog(Widget widget, int rows, int columns);

// Says goodbye and ends the process with status.
[[noreturn]] void ExitApplication(int status = 0);

}  // namespace orvex

#endif
