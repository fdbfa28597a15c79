/*
 * Builds the Motif window and turns its buttons into commands. create_main_window makes the source
 * panes on the left, the destination panes on the right and the modes, buttons and messages below,
 * then stores the top widget in search_start. Widgets are later found by name from that point, so
 * the names given at creation must agree with the paths used in the lookups. Start and Save Setup
 * both go through collect_arguments_for_tovel_commands, which collects the fields once and then
 * runs the command or writes the setup file. Quit, the title bar's close and a window destroyed
 * from outside share cb_quit.
 */
#include <orvex/app/main_window.h>

#include <orvex/app/command_engine.h>
#include <orvex/app/command_settings.h>
#include <orvex/app/destroyed_elsewhere.h>
#include <orvex/app/dialogs.h>
#include <orvex/app/format_table.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/app/settings_panes.h>
#include <orvex/app/setup_file.h>
#include <orvex/app/widget_kit.h>
#include <orvex/app/widget_values.h>
#include <orvex/app/window_pictures.h>
#include <orvex/devices/accom_gio.h>
#include <orvex/devices/sv_fatal.h>

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Protocols.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <strings.h>

namespace orvex {

// Xt wants a null-terminated array of non-const strings, hence the casts, and uses it only when it
// finds no application defaults file. Entries match by widget name, so orvex_title and
// orvex_trademark must stay the names that title_parts and help_dialog give their labels.
String main_window_fallback_resources[] = {
    const_cast<char*>("*fontList: -adobe-helvetica-bold-r-normal--14-100-100-100-p-82-iso8859-1"),
    const_cast<char*>("*orvex_title*fontList: -b&h-lucidatypewriter-bold-r-normal-sans-34-240-100-100-m-200-iso8859-1"),
    const_cast<char*>("*orvex_trademark*fontList:  -adobe-symbol-medium-r-normal--18-180-75-75-p-107-adobe-fontspecific"),
    const_cast<char*>("*background: gray"),
    const_cast<char*>("*XmTextField*background: gray70"),
    const_cast<char*>("*XmPushButton*background: gray70"),
    const_cast<char*>("*XmPushButton*traversalOn: False"),
    nullptr,
};

namespace {

// Each paragraph is one long line, since the text widget in help_dialog wraps words itself.
const char help_text[] =
    "ORVEX is used to move, rename, renumber, repad, and reformat image sequences; to read and write digital "
    "video tapes; and toread and write images from digital disk recorders.\n\n"
    "The left side of the ORVEX menu controls the source images. Pick the format of the images, the frame number "
    "range, and the naming scheme of the images. Some of the menu items may be grey. That means that these menu "
    "items are not available in the current context. After you have finished setting the arguments defining the "
    "source images, move to the right side of the ORVEX menu. Then, choose the output arguments. After setting "
    "the output side of the menu, make sure the button next to \"Show progress\" is depressed. This allows you to "
    "monitor the progress of the operation. When you are satisfied with all of the arguments, mouse on \"Start\" "
    "to perform the operation you selected.\n\n"
    "One of the most common uses of ORVEX is to read and write digital video. For example, to use an Accom DDR, "
    "just mouse on \"Accom\" on one side of the ORVEX menu, then choose a file format on the other side of the "
    "menu. Be sure to set the naming and numbering scheme of the images you are reading or writing. If ORVEX "
    "doesn't support a file type that you would like to use, please call and let us know. We frequently add new "
    "image types to ORVEX.\n\n";

// The formats whose toggles are shown but cannot be chosen.
const char* const unavailable_formats[] = {"MountainGate VDR", "JPEG"};

void cb_start(Widget, XtPointer, XtPointer)
{
    collect_arguments_for_tovel_commands(0);
}

void cb_save_setup(Widget, XtPointer, XtPointer)
{
    collect_arguments_for_tovel_commands(1);
}

void cb_restore_setup(Widget, XtPointer, XtPointer)
{
    read_setup_file();
}

void cb_quit(Widget, XtPointer, XtPointer)
{
    // The cleanup comes first because ExitApplication does not return. The arguments go unused, so
    // this may be called with nulls.
    cleanup_accom_gio();
    cleanup_buffers();
    ExitApplication();
}

void cb_help(Widget widget, XtPointer, XtPointer)
{
    help_dialog(widget, 25, 80);
}

void cb_quit_help(Widget widget, XtPointer, XtPointer)
{
    XtDestroyWidget(get_top_shell(widget));
}

// The title, its description lines and the logo at the form's top right;
// used by the window and by the help window, which gives other description
// lines and its own top for the logo.
void title_parts(Widget form, const char* desc1, const char* desc2, attachment logo_top, Widget* title,
                 Widget* description)
{
    *title = w_label("orvex_title", form, "O R V E X");
    *description = w_column("description", form, false);
    w_label("desc1", *description, desc1);
    w_label("desc2", *description, desc2);
    Widget logo = w_pixmap("logo_pixmap", form, logo_width, logo_height, logo_bits());
    // The four attachments are left, top, right and bottom. The title itself is left for the
    // caller to place, as the two windows put it at different heights.
    add_to_form(*description, to_position(36), to_form(), unattached(), unattached());
    add_to_form(logo, unattached(), logo_top, to_form(), unattached());
}

Widget title_pane(const char* name, Widget parent)
{
    Widget frame = w_frame(name, parent);
    Widget form = w_form("form", frame, 100);
    Widget title, description;
    title_parts(form, "              ", " ", to_position(15), &title, &description);
    add_to_form(title, to_form(), to_position(15), unattached(), unattached());
    initialize_form(form);
    return frame;
}

Widget arrow_pane(const char* name, Widget parent)
{
    Widget form = w_form(name, parent, 100);
    Widget arrow = w_pixmap("arrow_pixmap", form, arrow_width, arrow_height, arrow_bits());
    add_to_form(arrow, to_form(), to_position(40), to_form(), to_form());
    return form;
}

}  // namespace

Widget create_main_window(Widget top_level)
{
    Widget main = w_form("main", top_level, 100);
    Widget title = title_pane("title", main);
    Widget from_format = format_list_pane("from_format", main);
    Widget from_size = size_pane("from_size", main);
    Widget from_file = w_filesequence("from_file", main);
    Widget arrow = arrow_pane("arrow", main);
    Widget to_format = format_list_pane("to_format", main);
    Widget to_size = size_pane("to_size", main);
    Widget to_file = w_filesequence("to_file", main);
    Widget modes = modes_pane("modes", main);
    Widget commands = w_button_set("commands", main,
                                   {{"Start", cb_start},
                                    {"Save Setup", cb_save_setup},
                                    {"Restore Setup", cb_restore_setup},
                                    {"Quit", cb_quit},
                                    {"Help", cb_help}});
    Widget messages = w_messages("messages", main, 4, 40);

    // All panes are made before the first is attached, because attachments name siblings: the
    // format lists, for one, hang below the title and stop at the arrow. The arrow divides the
    // columns, the from panes ending at it and the to panes beginning there.
    add_to_form(title, to_form(), to_form(), to_form(), unattached());
    add_to_form(arrow, to_position(45), to_widget(title), unattached(), unattached());
    add_to_form(from_format, to_form(), to_widget(title), to_widget(arrow), unattached());
    add_to_form(to_format, to_widget(arrow), to_widget(title), to_form(), unattached());
    add_to_form(from_size, to_form(), to_widget(from_format), to_widget(arrow), unattached());
    add_to_form(to_size, to_widget(arrow), to_widget(to_format), to_form(), unattached());
    add_to_form(from_file, to_form(), to_widget(from_size), to_widget(arrow), unattached());
    add_to_form(to_file, to_widget(arrow), to_widget(to_size), to_form(), unattached());
    // What lies below hangs from from_file alone, so the left column sets where it starts. This
    // fits as long as both columns are built of the same panes.
    add_to_form(modes, to_form(), to_widget(from_file), to_form(), unattached());
    add_to_form(commands, to_position(50), to_widget(modes), unattached(), unattached());
    // The negative offset draws the left edge of the row back from position 50. It is a fixed
    // distance, so another button or a longer label changes how the row sits about the middle.
    XtVaSetValues(commands, XmNleftOffset, -370, nullptr);
    // Tied at the top to the buttons and at the bottom to the form, the messages take up the extra
    // height when the window is made taller.
    add_to_form(messages, to_form(), to_widget(commands), to_form(), to_form());
    initialize_form(main);

    // Closed from its title bar or destroyed by another program, the window
    // ends the program as Quit does.
    XtVaSetValues(top_level, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    // With the shell's own response set to nothing, closing is left to this callback; by default
    // Motif would destroy the shell itself.
    XmAddWMProtocolCallback(top_level, XInternAtom(XtDisplay(top_level), "WM_DELETE_WINDOW", False), cb_quit,
                            nullptr);
    end_when_destroyed_elsewhere(top_level, [] { cb_quit(nullptr, nullptr, nullptr); });

    // Has to come before initialize_formats, which looks its toggles up from here.
    search_start = top_level;
    initialize_formats();
    // Gives paths such as *from_format*JPEG; a side without that toggle yields null and is passed
    // over.
    for (const char* side : {"*from_format*", "*to_format*"})
        for (const char* format : unavailable_formats)
            if (Widget toggle = XtNameToWidget(top_level, (std::string(side) + format).c_str()))
                set_sensitivity(toggle, false);
    return main;
}

void collect_arguments_for_tovel_commands(int mode)
{
    // A field refused keeps the setup file as it was, and runs no command
    // with a number the user never gave.
    const std::optional<command_settings> collected = collect_command_settings();
    // Saving ends here whether or not the fields were accepted, so it never goes on to run a
    // command.
    if (mode == 1) {
        if (collected)
            write_setup_file(*collected);
        else
            wprint("Error writing setup file\n");
        return;
    }
    if (mode != 0)
        return;
    if (!collected) {
        wprint("ORVEX command stopped due to error.\n");
        return;
    }
    const command_settings& settings = *collected;

    bool run = true;
    const char* confirm = std::getenv("ORVEX_CONFIRM_OPERATIONS");
    // Only yes, in any mix of case, asks first; with the variable unset or holding something else
    // the command runs at once.
    if (confirm != nullptr && strcasecmp(confirm, "yes") == 0) {
        Widget anchor = XtNameToWidget(search_start, "*modes*4");
        run = yes_or_no_popup(get_top_shell(anchor != nullptr ? anchor : search_start), "Perform Operation", "Abort",
                              true,
                              "ORVEX will convert from images from %s format to %s format. Please confirm or abort "
                              "this operation.",
                              file_format_in_english(settings.from.format),
                              file_format_in_english(settings.to.format)) != 0;
    }
    if (!run) {
        wprint("ORVEX command aborted by the user.\n");
        std::fputs("To do the aborted command in a script, type:\n", stderr);
        print_args_for_script(settings);
        return;
    }
    // A device lost during the command ends the command, not the window.
    sv_failures_end_calls device_failures_end_the_command;
    // Runs inside the button's callback, so the application's main loop waits until it returns.
    // The guard above stays in force to the end of this function.
    const int result = tovel_command(settings, search_start);
    drop_input_received(search_start);
    if (result != 0)
        wprint("ORVEX command stopped due to error.\n");
    else
        wprint("ORVEX command successfully completed.\n");
}

void initialize_formats()
{
    set_toggle_value(search_start, "*from_format*Raw RGB", true);
    set_toggle_value(search_start, "*to_format*Raw RGB", true);
}

void set_sensitivity(Widget widget, bool sensitive)
{
    // XtIsSensitive also counts the ancestors, so a widget inside a greyed pane reads as
    // insensitive. Comparing first avoids setting a state that already holds.
    if ((XtIsSensitive(widget) != False) != sensitive)
        XtSetSensitive(widget, sensitive ? True : False);
}

void cb_extension_update(Widget widget, const char* list_path, const char* field_path)
{
    // With no extension to give, the field keeps what it has.
    if (const char* extension = current_extension(list_path))
        set_value(widget, field_path, extension);
}

void help_dialog(Widget widget, int rows, int columns)
{
    // XmDESTROY makes the title bar's close do what the exit button does. Either way the shell is
    // gone, and the next call builds another.
    Widget shell = XtVaCreatePopupShell("ORVEX Help Display", xmDialogShellWidgetClass, get_top_shell(widget),
                                        XmNtitle, "ORVEX Help Display",
                                        XmNdeleteResponse, XmDESTROY,
                                        nullptr);
    forget_when_destroyed_elsewhere(shell);
    Widget form = w_form("form", shell, 100);
    Widget title, description;
    // The help text fills the form below the title lines: a logo as far down
    // the form as in the title pane would lie under it, so it keeps to the top.
    title_parts(form, "   DDR I/O Tool", "   ", to_form(), &title, &description);
    add_to_form(title, to_form(), to_form(), unattached(), unattached());
    // This byte shows as a trademark sign only in the symbol font that the fallback resources give
    // to the name orvex_trademark; in the Latin-1 font of the other labels it would be an accented
    // letter.
    Widget trademark = w_label("orvex_trademark", form, "\xe4");
    add_to_form(trademark, to_widget(title), to_opposite(title), unattached(), unattached());

    // Word wrap takes effect only in multi-line mode, so the two settings go together. The
    // caller's rows and columns set the visible size.
    Widget text = XtVaCreateWidget("help_text", xmTextWidgetClass, form,
                                   XmNeditMode, XmMULTI_LINE_EDIT,
                                   XmNeditable, False,
                                   XmNwordWrap, True,
                                   XmNrows, rows,
                                   XmNcolumns, columns,
                                   XmNmarginWidth, 12,
                                   XmNmarginHeight, 12,
                                   XmNcursorPositionVisible, False,
                                   XmNvalue, help_text,
                                   nullptr);
    add_to_form(text, to_form(), to_widget(description), unattached(), unattached());
    Widget commands = w_button_set("commands", form, {{"Exit help display", cb_quit_help}});
    add_to_form(commands, to_position(39), to_widget(text), unattached(), unattached());
    initialize_form(form);
    // Without a grab the main window keeps taking input, so help can stay open while the user
    // works, and pressing Help again opens a second window.
    XtPopup(shell, XtGrabNone);
}

// Cleans up no device and no buffer: a caller does that first, as cb_quit does. std::exit runs the
// static destructors and does not return.
void ExitApplication(int status)
{
    wprint("Exiting now.\n");
    std::fputs("Thank you for using ORVEX.\n", stdout);
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace orvex
