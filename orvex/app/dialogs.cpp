/*
 * Asks yes/no questions through one reused dialog, and empties the X queue of exposes or of input
 * for a command that runs inside a callback. The button, title bar and destroy callbacks do not
 * return an answer themselves: they set the shared answer variable, and the event loop in
 * yes_or_no_popup runs until it is set. The variable therefore has to be reset before each
 * question is shown.
 */
#include <orvex/app/dialogs.h>

#include <orvex/app/destroyed_elsewhere.h>

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/Xm.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace orvex {

namespace {

enum answer_state { unanswered = 0, answered_yes = 1, answered_no = 2 };

// Null before the first question and again once the dialog is destroyed; yes_or_no_popup makes a
// new dialog when it finds null here.
Widget question_dialog = nullptr;
int answer = unanswered;

void response(Widget, XtPointer client_data, XtPointer call_data)
{
    auto* cell = static_cast<int*>(client_data);
    auto* reason = static_cast<XmAnyCallbackStruct*>(call_data);
    if (reason->reason == XmCR_OK)
        *cell = answered_yes;
    else if (reason->reason == XmCR_CANCEL)
        *cell = answered_no;
}

// Closed from its title bar, the question is declined as by its no button;
// only hidden, it would be answered by the next question's button.
void decline(Widget, XtPointer, XtPointer)
{
    // An answer already given by a button stands, as the loop in yes_or_no_popup may still be
    // emptying the queue when the close is handled.
    if (answer == unanswered)
        answer = answered_no;
    XtUnmanageChild(question_dialog);
}

// The dialog dies with its parent or with its window: a question still open
// counts as declined, and the next question makes a new dialog.
void forget_dialog(Widget, XtPointer, XtPointer)
{
    question_dialog = nullptr;
    if (answer == unanswered)
        answer = answered_no;
}

Widget make_question_dialog(Widget parent, const char* yes_label, const char* no_label, bool default_is_yes)
{
    XmString yes = XmStringCreateLocalized(const_cast<char*>(yes_label));
    XmString no = XmStringCreateLocalized(const_cast<char*>(no_label));
    Arg args[4];
    Cardinal n = 0;
    XtSetArg(args[n], XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL); ++n;
    XtSetArg(args[n], XmNokLabelString, yes); ++n;
    XtSetArg(args[n], XmNcancelLabelString, no); ++n;
    XtSetArg(args[n], XmNdefaultButtonType, default_is_yes ? XmDIALOG_OK_BUTTON : XmDIALOG_CANCEL_BUTTON); ++n;
    Widget dialog = XmCreateQuestionDialog(parent, const_cast<char*>("dialog"), args, n);
    XmStringFree(yes);
    XmStringFree(no);
    XtSetSensitive(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON), False);
    XtAddCallback(dialog, XmNokCallback, response, &answer);
    XtAddCallback(dialog, XmNcancelCallback, response, &answer);
    XtAddCallback(dialog, XmNdestroyCallback, forget_dialog, nullptr);
    Widget shell = XtParent(dialog);
    // Motif would otherwise act on a title bar close by itself; with XmDO_NOTHING the decline
    // callback alone decides what the close does.
    XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    XmAddWMProtocolCallback(shell, XInternAtom(XtDisplay(shell), "WM_DELETE_WINDOW", False), decline, nullptr);
    forget_when_destroyed_elsewhere(shell);
    return dialog;
}

}  // namespace

int yes_or_no_popup(Widget parent, const char* yes_label, const char* no_label, bool default_is_yes,
                    const char* format, ...)
{
    if (question_dialog == nullptr)
        question_dialog = make_question_dialog(parent, yes_label, no_label, default_is_yes);

    va_list values;
    va_start(values, format);
    // The arguments are walked twice, once to measure the text and once to print it, and a va_list
    // that vsnprintf has used cannot be used again.
    va_list again;
    va_copy(again, values);
    int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);
    // A negative length, from a failed format, gives an empty question. The size passed to the
    // second call counts the terminating null that the string keeps behind its last character: 12
    // characters are printed with a limit of 13.
    std::string question(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(&question[0], question.size() + 1, format, again);
    va_end(again);

    XmString message = XmStringCreateLocalized(&question[0]);
    XtVaSetValues(question_dialog, XmNmessageString, message, nullptr);
    XmStringFree(message);

    // The answer to the previous question would otherwise still be here and end the wait at once.
    answer = unanswered;
    XtManageChild(question_dialog);
    XtPopup(XtParent(question_dialog), XtGrabNone);
    // Fetched before the loop because the dialog may be destroyed while its events are processed.
    XtAppContext context = XtWidgetToApplicationContext(question_dialog);
    // Once the answer is in, the loop still handles whatever is pending, so the caller goes on
    // with an empty queue.
    while (answer == unanswered || XtAppPending(context))
        XtAppProcessEvent(context, XtIMAll);
    return answer == answered_yes;
}

void redisplay_if_necessary(Widget widget)
{
    Display* display = XtDisplay(widget);
    XEvent event;
    while (XCheckMaskEvent(display, ExposureMask, &event))
        XtDispatchEvent(&event);
}

void drop_input_received(Widget widget)
{
    Display* display = XtDisplay(widget);
    // The round trip brings in every event the server made before it.
    XSync(display, False);
    XEvent event;
    // The events are taken off the queue and not dispatched, which is what drops them. Releases
    // are in the mask too, so a click that is wholly queued goes as a pair.
    while (XCheckMaskEvent(display, ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask, &event)) {
    }
}

}  // namespace orvex
