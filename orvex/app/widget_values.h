// Reading and setting the values of orvex's widgets by name path.  Paths are
// resolved with XtNameToWidget from the widget given; a path that names no
// widget is reported on standard error ("Could not find widget named '%s'")
// and the call answers an empty text or 0.
#ifndef ORVEX_APP_WIDGET_VALUES_H
#define ORVEX_APP_WIDGET_VALUES_H

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

namespace orvex {

// The top-level shell from which the program resolves every name path.
extern Widget search_start;

// The text of a text field.
std::string get_value(Widget from, const char* path);
int set_value(Widget from, const char* path, const char* text);

// How get_toggle_value answers for a set toggle named "none".
enum { none_as_zero = 0, none_as_empty = 1 };

// The value of the first set toggle among "*" + name for each name in order:
// the name itself, the text of the field "*otherchoice" for "other", and for
// "none" "0" or "" by kind.  Empty, with a message, when none is set.
std::string get_toggle_value(Widget group, int kind, const std::vector<const char*>& names);

// 1 when the toggle at path is set, else 0.
int get_toggle_state(Widget from, const char* path);

// Sets a toggle's state with notification, so its callbacks run and a radio
// group clears its other members, as a click would.  Answers 1 or 0.
int set_toggle_value(Widget from, const char* path, bool state);

// A numeric field whose text is no whole number an int holds
// (setting_number.h), for a message that names it.
struct refused_field {
    std::string name;  // the field's name: "start", "width" ... or "pad"
    std::string text;
};

// The number in the numeric field at path: 0 when the field is empty.
// False, with *refused filled in, when its text is no int.
bool get_number(Widget from, const char* path, int* value, refused_field* refused);

// The values of a file-sequence pane (see w_filesequence); false when one of
// its numbers is refused.
bool get_current_settings(Widget pane, std::string* base, int* pad, int* start, int* end, int* increment,
                          std::string* extension, refused_field* refused);

}  // namespace orvex

#endif
