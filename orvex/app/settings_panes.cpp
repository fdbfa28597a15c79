/*
 * Builds the format lists, size fields and mode toggles of the main window, and reads the chosen
 * format back. The choice is not stored here: the toggles themselves hold it, and each query finds
 * them by path from search_start, which must be set by then. A click on a format runs a callback
 * that updates the extension field of the same side, and for a camera its size fields as well.
 */
#include <orvex/app/settings_panes.h>

#include <orvex/app/message_log.h>
#include <orvex/app/widget_kit.h>
#include <orvex/app/widget_values.h>

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <cstring>
#include <string>

namespace orvex {

namespace {

// Differs from the -1 of a missing toggle because current_type turns only this one into format 0.
constexpr format_code no_format_set = -2;

// The first set format of a list, no_format_set when none is, -1 when a
// toggle is missing.
format_code chosen_format(const char* list_path)
{
    for (format_code code = first_listed_format; code <= last_listed_format; ++code) {
        // The toggle's widget name is the format's name, giving paths such as "*from_format*Raw
        // RGB". A "." or "*" in a format name would be read as a path separator and the lookup
        // would miss.
        std::string path = std::string(list_path) + "*" + format_entry_of(code)->name;
        Widget toggle = search_start ? XtNameToWidget(search_start, path.c_str()) : nullptr;
        if (toggle == nullptr) {
            wprint("Could not find widget '%s'\n", path.c_str());
            return -1;
        }
        if (XmToggleButtonGetState(toggle))
            return code;
    }
    return no_format_set;
}

// Compares with the names in the format table, so a camera renamed there no longer gets its preset
// size.
bool is_camera(const char* name)
{
    return std::strcmp(name, "Pulnix Camera") == 0 || std::strcmp(name, "Kodak Camera") == 0;
}

void cb_format_update(Widget toggle, XtPointer, XtPointer call_data)
{
    auto* change = static_cast<XmToggleButtonCallbackStruct*>(call_data);
    // Two levels up from a toggle, past "choices", is the frame that carries the pane's name.
    // Another container in between would break this, and any name but "from_format" counts as the
    // destination.
    const std::string side = std::strcmp(XtName(XtParent(XtParent(toggle))), "from_format") == 0 ? "from" : "to";
    // The callback also runs for the toggle being switched off; without the test of set, leaving a
    // camera would overwrite the sizes again. The sizes held before the camera was chosen are not
    // restored.
    if (is_camera(XtName(toggle)) && change->set) {
        set_value(search_start, ("*" + side + "_size*depth").c_str(), "1");
        set_value(search_start, ("*" + side + "_size*width").c_str(), "1024");
        set_value(search_start, ("*" + side + "_size*height").c_str(), "1024");
    }
    // While the radio row moves from one toggle to the next, for a moment
    // none is set: the field then keeps its text.
    if (const char* extension = current_extension(("*" + side + "_format").c_str()))
        set_value(search_start, ("*" + side + "_file*extension").c_str(), extension);
}

}  // namespace

Widget format_list_pane(const char* name, Widget parent)
{
    Widget frame = w_frame(name, parent);
    Widget choices = XtVaCreateManagedWidget("choices", xmRowColumnWidgetClass, frame,
                                             XmNradioBehavior, True,
                                             XmNnumColumns, 3,
                                             XmNpacking, XmPACK_COLUMN,
                                             XmNorientation, XmVERTICAL,
                                             XmNadjustLast, False,
                                             nullptr);
    for (format_code code = first_listed_format; code <= last_listed_format; ++code) {
        const char* format = format_entry_of(code)->name;
        // The label is converted from a plain string to Motif's compound string, and the length
        // given for it includes the terminator.
        Widget toggle = XtVaCreateManagedWidget(format, xmToggleButtonGadgetClass, choices,
                                                XtVaTypedArg, XmNlabelString, XmRString, format,
                                                static_cast<int>(std::strlen(format) + 1),
                                                nullptr);
        XtAddCallback(toggle, XmNvalueChangedCallback, cb_format_update, nullptr);
    }
    return frame;
}

Widget size_pane(const char* name, Widget parent)
{
    Widget frame = w_frame(name, parent);
    Widget row = w_row("rowcol", frame, false, false, true);
    w_integer("width", row, "Width", 720);
    w_integer("height", row, "  Height", 486);
    w_integer("depth", row, " Channels", 3);
    return frame;
}

Widget modes_pane(const char* name, Widget parent)
{
    Widget frame = w_frame(name, parent);
    // The labels follow the toggle numbers in setting_keys.h, counted from 0: "Show progress" is
    // 2, the verbose mode, and "Resize" is 12. Inserting or moving a label means renumbering
    // there.
    w_toggle(name, frame, false, false,
             {"Wait for files", "Delete after transfer", "Show progress", "Make icons",
              "Rotate images 180\xb0", "Use rcp", "625 mode", "1035 mode", "1080 mode",
              "From fields", "To fields", "Scale", "Resize"});
    return frame;
}

// With no toggle set the answer is 0, as if Raw RGB were chosen, but -1 for a missing toggle is
// passed on, so callers must expect a negative code.
format_code current_type(const char* list_path)
{
    format_code code = chosen_format(list_path);
    return code == no_format_set ? 0 : code;
}

// Null stands both for no format set and for a missing toggle; the latter has also been logged by
// then.
const char* current_extension(const char* list_path)
{
    format_code code = chosen_format(list_path);
    return code >= first_listed_format ? format_entry_of(code)->extension : nullptr;
}

}  // namespace orvex
