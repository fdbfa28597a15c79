/*
 * Routes each message to the window's scrolled text pane, or to standard error while there is no
 * pane or using_x is 0. w_messages builds the pane and keeps it in a file-wide pointer, wprint
 * formats a message and appends it there, and the pane's destroy callback clears the pointer.
 * Messages logged before w_messages runs therefore go to standard error too.
 */
#include <orvex/app/message_log.h>

#include <Xm/Text.h>

#include <cstdarg>
#include <cstdio>

namespace orvex {

int using_x = 1;

namespace {

Widget message_pane = nullptr;
// Where the next message goes: the end of the text logged so far. It is kept apart from the
// widget's own cursor, which a click in the pane can move.
XmTextPosition insert_position = 0;

void forget_pane(Widget, XtPointer, XtPointer)
{
    message_pane = nullptr;
}

void append_to_pane(const char* text, int length)
{
    XmTextInsert(message_pane, insert_position, const_cast<char*>(text));
    insert_position += length;
    XmTextSetInsertionPosition(message_pane, insert_position);
    XmTextShowPosition(message_pane, insert_position);
}

}  // namespace

void wprint(const char* format, ...)
{
    char text[message_limit];
    va_list values;
    va_start(values, format);
    // vsnprintf returns the length of the full message even when it had to cut it, so 1023 bytes
    // still fit with the terminator and 1024 do not.
    int length = std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    if (length < 0)
        return;

    if (length >= message_limit) {
        // Never cut a message: the whole of it goes to the error stream and
        // the pane says where it went.
        va_start(values, format);
        // The first formatting used up the argument list, which is why it is started again for
        // this second pass.
        std::vfprintf(stderr, format, values);
        va_end(values);
        if (using_x && message_pane != nullptr) {
            int note = std::snprintf(text, sizeof text,
                                     "Message of %d characters too long for this pane; written to standard error.\n",
                                     length);
            append_to_pane(text, note);
        }
        return;
    }

    if (using_x && message_pane != nullptr)
        append_to_pane(text, length);
    else
        std::fputs(text, stderr);
}

void DisplayMessage(const char* a, const char* b)
{
    wprint("%s %s\n", a, b);
}

Widget w_messages(const char* name, Widget parent, int rows, int columns)
{
    // The nine settings below fill this array exactly; a tenth needs a larger one.
    Arg args[9];
    Cardinal n = 0;
    XtSetArg(args[n], XmNrows, rows); ++n;
    XtSetArg(args[n], XmNcolumns, columns); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNwordWrap, True); ++n;
    XtSetArg(args[n], XmNscrollHorizontal, False); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    XtSetArg(args[n], XmNblinkRate, 0); ++n;
    XtSetArg(args[n], XmNautoShowCursorPosition, True); ++n;
    Widget text = XmCreateScrolledText(parent, const_cast<char*>(name), args, n);
    XtManageChild(text);
    XtAddCallback(text, XmNdestroyCallback, forget_pane, nullptr);
    message_pane = text;
    insert_position = 0;
    return XtParent(text);
}

}  // namespace orvex
