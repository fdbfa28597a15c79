// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/dialogs.h>
#include <orvex/app/widget_kit.h>

#include "x_session.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/MessageB.h>
#include <Xm/PushB.h>

#include <functional>
#include <string>
#include <unistd.h>

namespace dialogs_test {

namespace {

using namespace orvex;
using orvex_test::x_session;

// Unparses the compound string as plain text without its tags. XmStringUnparse allocates the
// result, so it is copied and then released with XtFree; a null result becomes an empty string.
// The XmString itself stays with the caller, who must free it.
std::string xm_text(XmString s)
{
    char* text = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string copy = text ? text : "";
    XtFree(text);
    return copy;
}

// Motif hands out a copy of a label string resource, which is why the string got here is freed
// once its text is taken.
std::string label_of(Widget w)
{
    XmString label = nullptr;
    XtVaGetValues(w, XmNlabelString, &label, nullptr);
    std::string text = xm_text(label);
    XmStringFree(label);
    return text;
}

// Runs steps from inside the event loop of a running question, once the
// question dialog is on screen, one per tick until a step answers true.  The
// ticks are further apart than a double click, which dialog buttons ignore.
struct answerer {
    Widget shell;
    std::function<bool(Widget dialog)> step;
    Widget dialog = nullptr;

    // The timer keeps a bare pointer to this object, so the answerer must stay alive until its
    // last tick. The short default delay, in milliseconds, polls for the dialog; tick passes 600
    // between steps.
    void arm(unsigned long delay = 20) { XtAppAddTimeOut(x_session::get().context(), delay, tick, this); }
    static void tick(XtPointer self, XtIntervalId*)
    {
        auto* a = static_cast<answerer*>(self);
        // The leading asterisk finds the dialog at any depth below the shell. Finding it is not
        // enough, because a dialog left from an earlier question exists before it is shown again,
        // so its being on screen is checked as well.
        Widget dialog = XtNameToWidget(a->shell, "*dialog");
        if (dialog == nullptr || !x_session::get().on_screen(dialog)) {
            a->arm();
            return;
        }
        // Stored before the step runs, so that a test can compare the widget afterwards. It is not
        // cleared when a step destroys the dialog.
        a->dialog = dialog;
        if (!a->step(dialog))
            a->arm(600);
    }
};

void count_press(Widget, XtPointer client_data, XtPointer)
{
    ++*static_cast<int*>(client_data);
}

// Gives each test a window with one button and counts its presses, so that a test can tell whether
// the window behind a question reacts.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_X();
        shell = x_session::get().new_shell();
        // Large enough for the question, centred on it, to leave the button free.
        Widget form = XtVaCreateManagedWidget("main", xmFormWidgetClass, shell, XmNwidth, 800, XmNheight, 600,
                                              nullptr);
        button = w_button("Start", form, "Start", count_press);
        // count_press takes its client data for a pointer to int. The callback that w_button was
        // given is therefore replaced by one carrying the address of presses before any click can
        // arrive.
        XtRemoveAllCallbacks(button, XmNactivateCallback);
        XtAddCallback(button, XmNactivateCallback, count_press, &presses);
        x_session::get().show(shell);
    }
    void TearDown() override
    {
        // A test that destroys the window itself sets shell to null, so that it is not destroyed a
        // second time here.
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }
    Widget shell = nullptr;
    Widget button = nullptr;
    int presses = 0;
};

// yes_or_no_popup returns only after an answer, so the clicks come from timer ticks inside it. The
// first tick with the dialog on screen clicks Start and answers false; 600 ms later the next one
// clicks OK, and the popup returns 1 with presses still 0.
TEST_F(Dialogs, QuestionIsModalAndAnsweredByItsButtons)
{
    x_session& x = x_session::get();
    orvex_test::exclusive_input lock(shell);
    int steps = 0;
    answerer yes{shell, [&](Widget dialog) {
                     // The window behind the question does not react...
                     if (steps++ == 0) {
                         x.send_click(button);
                         return false;
                     }
                     x.send_click(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
                     return true;
                 }};
    yes.arm();
    EXPECT_EQ(yes_or_no_popup(shell, "Perform Operation", "Abort", true,
                              "ORVEX will convert from images from %s format to %s format.", "Raw", "YUV"),
              1);
    EXPECT_EQ(presses, 0);  // ...while the question is up.

    Widget dialog = yes.dialog;
    ASSERT_NE(dialog, nullptr);
    // The message box sits in a dialog shell of its own, and that shell is the child of the window
    // asked about, hence two steps up.
    EXPECT_EQ(XtParent(XtParent(dialog)), shell);
    XmString message = nullptr;
    // Motif stores both resources as unsigned char and writes them through these addresses, so the
    // variables must have exactly that type.
    unsigned char style = 0, default_button = 0;
    XtVaGetValues(dialog, XmNmessageString, &message, XmNdialogStyle, &style, XmNdefaultButtonType, &default_button,
                  nullptr);
    EXPECT_EQ(xm_text(message), "ORVEX will convert from images from Raw format to YUV format.");
    XmStringFree(message);
    EXPECT_EQ(style, XmDIALOG_FULL_APPLICATION_MODAL);
    EXPECT_EQ(default_button, XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(XtIsSensitive(XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON)));
    EXPECT_EQ(label_of(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON)), "Perform Operation");

    // The window works again once the question is answered.
    x.process_pending();
    // As long as the gap between two steps of the answerer, so that this click is not taken
    // together with the one on OK.
    usleep(600000);
    x.click(button);
    EXPECT_TRUE(x.process_until([&] { return presses == 1; }));
}

TEST_F(Dialogs, LaterQuestionsReuseTheFirstDialogUnchanged)
{
    x_session& x = x_session::get();
    orvex_test::exclusive_input lock(shell);
    answerer first{shell, [&](Widget dialog) {
                       x.send_click(XmMessageBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
                       return true;
                   }};
    first.arm();
    EXPECT_EQ(yes_or_no_popup(shell, "Perform Operation", "Abort", true, "First?"), 0);

    answerer second{shell, [&](Widget dialog) {
                        x.send_click(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
                        return true;
                    }};
    second.arm();
    // Other labels and another flag are passed on purpose: the checks below expect the widget of
    // the first question with its first labels, while the answer is still that of the new
    // question.
    EXPECT_EQ(yes_or_no_popup(shell, "Yes", "No", false, "Second %d?", 2), 1);
    EXPECT_EQ(second.dialog, first.dialog);
    EXPECT_EQ(label_of(XmMessageBoxGetChild(second.dialog, XmDIALOG_OK_BUTTON)), "Perform Operation");
    EXPECT_EQ(label_of(XmMessageBoxGetChild(second.dialog, XmDIALOG_CANCEL_BUTTON)), "Abort");
}

TEST_F(Dialogs, AQuestionWhoseWindowGoesAwayCountsAsDeclined)
{
    answerer closer{shell, [&](Widget) {
                        XtDestroyWidget(shell);
                        return true;
                    }};
    closer.arm();
    EXPECT_EQ(yes_or_no_popup(shell, "Perform Operation", "Abort", true, "Gone?"), 0);
    // The step destroyed the window from inside the popup, so TearDown must not touch it again.
    shell = nullptr;
}

void count_expose(Widget, XtPointer client_data, XtPointer)
{
    ++*static_cast<int*>(client_data);
}

TEST_F(Dialogs, RedisplayHandlesExposuresAndLeavesOtherEventsQueued)
{
    x_session& x = x_session::get();
    Widget canvas_shell = x.new_shell("canvas");
    Widget canvas = XtVaCreateManagedWidget("canvas", xmDrawingAreaWidgetClass, canvas_shell, XmNwidth, 50,
                                            XmNheight, 50, nullptr);
    int exposures = 0;
    XtAddCallback(canvas, XmNexposeCallback, count_expose, &exposures);
    x.show(canvas_shell);
    orvex_test::exclusive_input lock(canvas_shell);
    x.process_until([&] { return exposures > 0; });
    // The first showing of the window causes exposures of its own. They are waited for and
    // dropped, so that the count below comes from XClearArea alone.
    exposures = 0;

    Display* display = XtDisplay(canvas);
    XEvent note{};
    note.xclient.type = ClientMessage;
    note.xclient.window = XtWindow(canvas);
    note.xclient.message_type = XInternAtom(display, "ORVEX_TEST_NOTE", False);
    note.xclient.format = 32;
    // With an empty event mask the server sends the message to the client that created the window,
    // which is this program. It goes out ahead of the exposure, so redisplay_if_necessary has to
    // reach past it.
    XSendEvent(display, XtWindow(canvas), False, NoEventMask, &note);
    // Zero width and height mean up to the window's edges, and True asks for an Expose event.
    // XSync then waits until the server has handled both requests, so their events have arrived
    // before the call.
    XClearArea(display, XtWindow(canvas), 0, 0, 0, 0, True);
    XSync(display, False);

    redisplay_if_necessary(canvas);
    EXPECT_EQ(exposures, 1);
    XEvent left;
    // Finds the message only if redisplay_if_necessary neither dispatched nor dropped it.
    EXPECT_TRUE(XCheckTypedWindowEvent(display, XtWindow(canvas), ClientMessage, &left));
    XtDestroyWidget(canvas_shell);
}

}  // namespace

}  // namespace dialogs_test
