// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/message_log.h>

#include "x_session.h"

#include <Xm/Text.h>

#include <string>

namespace message_log_test {

namespace {

using namespace orvex;
using orvex_test::x_session;

std::string pane_text(Widget pane)
{
    // XmTextGetString hands back an allocated string that the caller must release with XtFree, so
    // it is copied first.
    char* text = XmTextGetString(pane);
    std::string copy = text;
    XtFree(text);
    return copy;
}

class MessageLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_X();
        shell = x_session::get().new_shell();
        scrolled = w_messages("messages", shell, 4, 40);
        // The loose binding "*" finds the text at any depth below the shell; here it sits inside
        // the scrolled window.
        pane = XtNameToWidget(shell, "*messages");
        x_session::get().show(shell);
    }
    void TearDown() override
    {
        // using_x outlives a test, so a test that cleared it must not affect the next one.
        using_x = 1;
        if (shell != nullptr)
            XtDestroyWidget(shell);
    }
    Widget shell = nullptr;
    Widget scrolled = nullptr;
    Widget pane = nullptr;
};

TEST_F(MessageLog, PaneIsAScrolledReadOnlyWrappingText)
{
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(XtParent(pane), scrolled);
    // Each start value differs from the expected one, so a resource that was never written fails
    // the test. The types must match the resources' sizes, because XtVaGetValues writes through
    // these pointers.
    Boolean editable = True, wrap = False;
    short rows = 0, columns = 0;
    XtVaGetValues(pane, XmNeditable, &editable, XmNwordWrap, &wrap, XmNrows, &rows, XmNcolumns, &columns, nullptr);
    EXPECT_FALSE(editable);
    EXPECT_TRUE(wrap);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 40);
}

TEST_F(MessageLog, MessagesAppendAndContinueUntilTheirLineEnd)
{
    testing::internal::CaptureStderr();
    wprint("Copying %s", "image.0001");
    // The first call ended without a newline, so this text continues the same line.
    wprint(" ... %d%%\n", 50);
    wprint("Done.\n");
    DisplayMessage("Setup", "restored");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pane_text(pane), "Copying image.0001 ... 50%\nDone.\nSetup restored\n");
    EXPECT_EQ(XmTextGetInsertionPosition(pane), XmTextGetLastPosition(pane));
}

TEST_F(MessageLog, ThePaneScrollsToTheNewestMessage)
{
    for (int i = 0; i < 30; ++i)
        wprint("line %d\n", i);
    x_session::get().process_pending();
    Position x, y;
    EXPECT_GT(XmTextGetTopCharacter(pane), 0);
    EXPECT_TRUE(XmTextPosToXY(pane, XmTextGetLastPosition(pane) - 1, &x, &y));  // the last line is in view
    EXPECT_FALSE(XmTextPosToXY(pane, 0, &x, &y));
}

TEST_F(MessageLog, TooLongMessageGoesWholeToTheErrorStream)
{
    // With message_limit at 1024, 1022 characters plus newline and terminating null just fit. The
    // second message has 11 + 1024 + 1 = 1036 characters, so the pane gets only a notice.
    const std::string name(message_limit, 'n');
    testing::internal::CaptureStderr();
    wprint("%.1022s\n", name.c_str());  // exactly fills the buffer
    wprint("Can't open %s\n", name.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open " + name + "\n");
    EXPECT_EQ(pane_text(pane), name.substr(0, 1022) + "\n" +
                                   "Message of 1036 characters too long for this pane; written to standard error.\n");
}

TEST_F(MessageLog, WithoutTheWindowMessagesGoToTheErrorStream)
{
    using_x = 0;
    testing::internal::CaptureStderr();
    wprint("No setup file found with filename %s\n", "/x/.orvex_setup");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No setup file found with filename /x/.orvex_setup\n");

    // With using_x set again, only the destroyed pane can send the message to standard error.
    using_x = 1;
    XtDestroyWidget(shell);
    // Keeps TearDown from destroying the shell a second time.
    shell = nullptr;
    testing::internal::CaptureStderr();
    wprint("after the window\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the window\n");
}

}  // namespace

}  // namespace message_log_test
