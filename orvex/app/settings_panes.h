// The panes of the main window that hold a command's values besides the
// file-sequence panes: the format lists, the size panes and the mode toggles.
// Each is a frame named by the caller; the window attaches them to its form.
// Paths used by the callbacks are resolved from search_start.
#ifndef ORVEX_APP_SETTINGS_PANES_H
#define ORVEX_APP_SETTINGS_PANES_H

#include <orvex/app/format_table.h>

#include <X11/Intrinsic.h>

namespace orvex {

// A frame name holding the radio row-column "choices" with one toggle per
// listed format, named and labelled by the format's name.  A frame named
// "from_format" keeps the "from" side's fields in step, any other the "to"
// side's: the extension field follows the chosen format, and the cameras
// set the size to 1024 x 1024 of depth 1.
Widget format_list_pane(const char* name, Widget parent);

// A frame name holding the tight row "rowcol" with the numeric fields
// "width" (720), "height" (486) and "depth" (3).
Widget size_pane(const char* name, Widget parent);

// A frame name holding the toggle group name of the 13 mode toggles "0" to "12".
Widget modes_pane(const char* name, Widget parent);

// The code of the first set toggle of the format list at path ("*from_format"
// or "*to_format"); 0 when none is set, -1 when the list is incomplete.
format_code current_type(const char* list_path);

// The default extension of that format; null when no toggle is set.
const char* current_extension(const char* list_path);

}  // namespace orvex

#endif
