/*
 * Reads and sets the window's fields and toggles through name paths. Each access goes through
 * find, which reports a missing widget on stderr; the caller then gets an empty text, 0 or false
 * state instead of a failure. Numbers take a second step through number_of, where a text that is
 * no valid number is handed back in a refused_field. get_current_settings combines these to read
 * one file-sequence pane.
 */
#include <orvex/app/widget_values.h>

#include <orvex/app/setting_number.h>

#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstring>

namespace orvex {

Widget search_start = nullptr;

namespace {

// A null start counts as not found, so lookups made while search_start is still null only log a
// message.
Widget find(Widget from, const char* path)
{
    Widget w = from ? XtNameToWidget(from, path) : nullptr;
    if (w == nullptr)
        std::fprintf(stderr, "Could not find widget named '%s'\n", path);
    return w;
}

// The text of a text field or a text widget.
std::string text_of(Widget w)
{
    // Both calls answer an allocated copy that must be released with XtFree, which accepts null.
    char* text = XmIsTextField(w) ? XmTextFieldGetString(w) : XmTextGetString(w);
    std::string copy = text ? text : "";
    XtFree(text);
    return copy;
}

// A field left empty reads as 0, as the window has always taken it.
bool number_of(const char* name, const std::string& text, int* value, refused_field* refused)
{
    *value = 0;
    // The value is already 0 here, which is what an empty text leaves.
    if (text.empty() || setting_number(text, value))
        return true;
    *refused = {name, text};
    return false;
}

}  // namespace

std::string get_value(Widget from, const char* path)
{
    Widget w = find(from, path);
    if (w == nullptr)
        return {};
    return text_of(w);
}

int set_value(Widget from, const char* path, const char* text)
{
    Widget w = find(from, path);
    if (w == nullptr)
        return 0;
    if (XmIsTextField(w))
        XmTextFieldSetString(w, const_cast<char*>(text));
    else
        XmTextSetString(w, const_cast<char*>(text));
    return 1;
}

std::string get_toggle_value(Widget group, int kind, const std::vector<const char*>& names)
{
    for (const char* name : names) {
        std::string path = std::string("*") + name;
        Widget toggle = find(group, path.c_str());
        // A missing toggle ends the search at once, even if a later name is the one set.
        if (toggle == nullptr)
            return {};
        if (!XmToggleButtonGetState(toggle))
            continue;
        if (std::strcmp(name, "other") == 0) {
            // The search starts at group, so group must hold the text field as well as the
            // toggles.
            Widget field = XtNameToWidget(group, "*otherchoice");
            if (field == nullptr) {
                std::fputs("Couldn't find text widget with \"other\" value.\n", stderr);
                return {};
            }
            return text_of(field);
        }
        if (std::strcmp(name, "none") == 0) {
            if (kind == none_as_zero)
                return "0";
            if (kind == none_as_empty)
                return {};
            std::fprintf(stderr, "Unknown type for toggle_value: %d\n", kind);
            continue;
        }
        return name;
    }
    std::fputs("Error: no toggle button selected.\n", stderr);
    return {};
}

int get_toggle_state(Widget from, const char* path)
{
    Widget toggle = find(from, path);
    return toggle != nullptr && XmToggleButtonGetState(toggle) ? 1 : 0;
}

int set_toggle_value(Widget from, const char* path, bool state)
{
    Widget toggle = find(from, path);
    if (toggle == nullptr)
        return 0;
    // The last True asks for notification: value-changed callbacks run if the state changes, and
    // setting a toggle in a radio row unsets the others.
    XmToggleButtonSetState(toggle, state ? True : False, True);
    return 1;
}

bool get_number(Widget from, const char* path, int* value, refused_field* refused)
{
    Widget w = find(from, path);
    if (w == nullptr) {
        *value = 0;
        return true;
    }
    return number_of(XtName(w), text_of(w), value, refused);
}

bool get_current_settings(Widget pane, std::string* base, int* pad, int* start, int* end, int* increment,
                          std::string* extension, refused_field* refused)
{
    *base = get_value(pane, "*base");
    *extension = get_value(pane, "*extension");
    Widget padding = find(pane, "*padding");
    const std::string pad_text =
        padding ? get_toggle_value(padding, none_as_zero, {"none", "2", "3", "4", "other"}) : std::string();
    // The first refused field stops the chain, so the numbers after it are not written: a bad
    // "end" leaves *increment and *pad untouched. Padding "none" arrives as "0" and gives 0.
    return get_number(pane, "*start", start, refused) && get_number(pane, "*end", end, refused) &&
           get_number(pane, "*increment", increment, refused) && number_of("pad", pad_text, pad, refused);
}

}  // namespace orvex
