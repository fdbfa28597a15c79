/*
 * Runs the real main window under test: SetUp moves HOME and the working directory into a
 * temporary folder and shows the window, and TearDown takes this down again. In between, helpers
 * find widgets by name path, click them and read text back. An answerer polls on a timer, because
 * the question it answers is waited for inside the click on Start.
 */
#include "main_window_session.h"

#include <orvex/app/frame_buffers.h>
#include <orvex/app/main_window.h>
#include <orvex/app/widget_values.h>

#include "error_capture.h"
#include "x_session.h"

#include <Xm/MessageB.h>
#include <Xm/Text.h>

#include <cstdlib>
#include <unistd.h>

namespace orvex_test {

void main_window_session::SetUp()
{
    REQUIRE_X();
    const char* home = std::getenv("HOME");
    // An unset HOME and an empty one are told apart, so that TearDown can restore either.
    had_home_ = home != nullptr;
    old_home_ = home ? home : "";
    setenv("HOME", dir.path().c_str(), 1);
    unsetenv("ORVEX_CONFIRM_OPERATIONS");
    in_dir_.emplace(dir.path());
    ASSERT_TRUE(in_dir_->entered());
    if (orvex::inbuf == nullptr) {
        ASSERT_EQ(orvex::allocate_buffers(), 0);
    }
    shell = x_session::get().new_shell("orvex_window_test");
    orvex::create_main_window(shell);
    x_session::get().show(shell);
}

void main_window_session::TearDown()
{
    // GoogleTest runs TearDown even after SetUp stopped early, when shell is still null.
    if (shell != nullptr)
        XtDestroyWidget(shell);
    orvex::search_start = nullptr;
    orvex::cleanup_buffers();
    unsetenv("ORVEX_CONFIRM_OPERATIONS");
    in_dir_.reset();
    if (had_home_)
        setenv("HOME", old_home_.c_str(), 1);
    else
        unsetenv("HOME");
}

Widget main_window_session::find(const char* path) const
{
    Widget w = XtNameToWidget(shell, path);
    EXPECT_NE(w, nullptr) << path;
    return w;
}

std::string main_window_session::pane() const
{
    // Motif returns a copy, which the caller has to release with XtFree.
    char* text = XmTextGetString(find("*messages"));
    std::string copy = text;
    XtFree(text);
    return copy;
}

void main_window_session::click(const char* path)
{
    exclusive_input lock(shell);
    x_session::get().click(find(path));
}

void main_window_session::fill_raw_to_y(const char* to)
{
    orvex::set_value(shell, "*from_file*base", "./img");
    orvex::set_value(shell, "*from_size*width", "4");
    orvex::set_value(shell, "*from_size*height", "2");
    // Choosing a format updates the size fields of its side, so the depth is set after this click.
    click("*to_format*Y");
    orvex::set_value(shell, "*to_file*base", to);
    orvex::set_value(shell, "*to_size*depth", "1");
}

std::string main_window_session::start()
{
    error_capture errors;
    click("*commands*Start");
    return errors.text();
}

namespace {

void answer_when_shown(XtPointer self, XtIntervalId*)
{
    auto* a = static_cast<answerer*>(self);
    Widget dialog = XtNameToWidget(a->shell, "*dialog");
    // A timeout fires once, so it is armed again until the dialog is on screen.
    if (dialog == nullptr || !x_session::get().on_screen(dialog)) {
        a->arm();
        return;
    }
    XmString message = nullptr;
    XtVaGetValues(dialog, XmNmessageString, &message, nullptr);
    char* text = static_cast<char*>(
        XmStringUnparse(message, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    a->question = text ? text : "";
    XtFree(text);
    XmStringFree(message);
    x_session::get().send_click(XmMessageBoxGetChild(dialog, a->button));
}

}  // namespace

void answerer::arm()
{
    // The timer holds a bare pointer, so the answerer must stay alive and in place until it has
    // answered.
    XtAppAddTimeOut(x_session::get().context(), 20, answer_when_shown, this);
}

}  // namespace orvex_test
