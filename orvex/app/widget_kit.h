// The builders over Motif that orvex's window is made of.  Every widget gets a
// name, and the program finds widgets again by name paths from the top-level
// shell ("*from_file*base"), so the names each builder gives are part of its
// interface and are listed with it.
#ifndef ORVEX_APP_WIDGET_KIT_H
#define ORVEX_APP_WIDGET_KIT_H

#include <X11/Intrinsic.h>

#include <vector>

namespace orvex {

// Start-up ---------------------------------------------------------------

// Starts the X Toolkit with the application class "menu"; answers the
// top-level shell.  argc and argv lose the options the toolkit used.
Widget w_init(XtAppContext* context, int* argc, char** argv, String* fallback_resources);

// The widget itself when it is a window-manager shell, else its nearest such
// ancestor; null when there is none.
Widget get_top_shell(Widget widget);

// Layout -----------------------------------------------------------------

// An XmFrame named name.
Widget w_frame(const char* name, Widget parent);

// A vertical (w_column) or horizontal (w_row) row-column named name; when
// framed it sits in a frame name + "_frame" and the frame is answered.
// A row packs tight when tight is true, else in columns.
Widget w_column(const char* name, Widget parent, bool framed);
Widget w_row(const char* name, Widget parent, bool framed, bool radio, bool tight);

// An unmanaged XmForm named name; initialize_form manages it once its
// children are attached.
Widget w_form(const char* name, Widget parent, int fraction_base);
void initialize_form(Widget form);

// How one side of a form's child is attached.
struct attachment {
    enum kind_type { none = 0, form = 1, widget = 2, opposite = 3, position = 4 };
    kind_type kind = none;
    Widget target = nullptr;  // for widget and opposite
    int value = 0;            // for position, in fraction-base units
};
inline attachment unattached() { return {}; }
inline attachment to_form() { return {attachment::form, nullptr, 0}; }
inline attachment to_widget(Widget w) { return {attachment::widget, w, 0}; }
inline attachment to_opposite(Widget w) { return {attachment::opposite, w, 0}; }
inline attachment to_position(int p) { return {attachment::position, nullptr, p}; }

// Attaches the sides of a form's child and manages it.
void add_to_form(Widget child, attachment left, attachment top, attachment right, attachment bottom);

// Labels -----------------------------------------------------------------

// An XmLabel named name.
Widget w_label(const char* name, Widget parent, const char* text);

// A label gadget named name showing a 1-bit image (rows padded to whole
// bytes, least significant bit first) in the parent's colours.  The bits
// are kept by Motif and must outlive the program's use of the name.
Widget w_pixmap(const char* name, Widget parent, int width, int height, const unsigned char* bits);

// Input ------------------------------------------------------------------

// A digits-only text field named name, beside a label name + "_label", both
// in a form name + "_form"; answers the field.
Widget w_integer(const char* name, Widget parent, const char* label, int value);

// A text field named name; with a label it sits in a tight row name + "_row"
// beside the label name + "_label"; when framed all is in a frame
// name + "_frame".  Answers the frame, else the row, else the field.
Widget w_string(const char* name, Widget parent, const char* label, const char* text, int columns, bool framed);

// A push button named name.
Widget w_button(const char* name, Widget parent, const char* label, XtCallbackProc callback);

struct button_entry {
    const char* label;  // also the button's name
    XtCallbackProc callback;
};

// A row named name of push buttons in a frame name + "_frame"; answers the frame.
Widget w_button_set(const char* name, Widget parent, const std::vector<button_entry>& buttons);

// A row-column named name of toggle buttons named "0", "1", ... with the
// given labels, in six columns.
Widget w_toggle(const char* name, Widget parent, bool horizontal, bool radio, const std::vector<const char*>& labels);

// A row named name holding the label name + "_label", a radio row
// name + "_choices" (a toggle for each choice, carrying the choice as its
// name, then a toggle "other"), and a row "dummy" with the text field
// "otherchoice" for the free value.  The toggle at initial starts set.
Widget w_extended_choice(const char* name, Widget parent, const char* label, int initial,
                         const std::vector<const char*>& choices);

// The pane that names a numbered file sequence: a column name in a frame
// name + "_frame" holding the fields "base", "start", "end", "increment",
// "extension" and the choice "padding" ("none", "2", "3", "4", "other").
// Answers the frame.
Widget w_filesequence(const char* name, Widget parent);

}  // namespace orvex

#endif
