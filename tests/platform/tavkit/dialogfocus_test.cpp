// The keys while a modal dialog waits, and after: typed over another window
// of the program they are the dialog's own focus's, never those of a gadget
// that lies, in the dialog, where the pointer lies in that other window;
// and where the window manager puts the keyboard meanwhile, it stays.
#include "dialogtest.h"

namespace dialogfocus_test {

using dialogtest::Answerer;
using dialogtest::clickOn;
using dialogtest::DeadlineGuard;
using dialogtest::viewable;
using stagetest::OtherWindow;
using stagetest::Panel;
using stagetest::Trace;

// As under a window manager whose focus follows the pointer: the pointer
// rests on the main window at the place the dialog's "apply" holds in the
// dialog, and spaces, which press a button that holds the keys, are typed
// there.  (Return is the dialog's own key for "apply", wherever it is
// typed.)
TEST(DialogFocus, KeysTypedOverAnotherWindowPressNoButtonOfTheDialog)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w(300, 200);
    ASSERT_TRUE(w.exclusive());
    TavQuestionDialog question(w.director, "Go on ?");
    DeadlineGuard guard(question);
    bool typed = false;
    Answerer typist([&] {
        if (!viewable(w.x(), question.stage()->xWindow()))
            return false;
        if (!typed) {
            auto* button = dynamic_cast<Tav2dActor*>(question.stage()->object("apply"));
            Tav2dRect apply = button->bbox2d();
            screen::PointerTo(w.x(), w.stage->xWindow(), apply.x + apply.width / 2,
                              apply.y + apply.height / 2);
            w.type("   ", false);
            typed = true;
            return false;
        }
        // Once the keys are handled, the user cancels.
        return clickOn(w, question, "cancel")();
    });
    EXPECT_EQ(question.get(0, 1), 0);
    EXPECT_TRUE(typed);
    EXPECT_EQ(trace.count("dialog answered 1"), 0);
}

// A click on the prompt's empty place, as a user brings a window to the
// front, leaves the keys to its field.
TEST(DialogFocus, AClickOnADialogsEmptyPlaceLeavesTheKeysInItsField)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    ASSERT_TRUE(w.exclusive());
    TavPromptString prompt(w.director, "Layer ?", nullptr, nullptr);
    DeadlineGuard guard(prompt);
    int steps = 0;
    Answerer typist([&] {
        if (!viewable(w.x(), prompt.stage()->xWindow()))
            return false;
        if (steps++ == 0) {
            w.click(prompt.stage()->bbox().width - 5, 5, prompt.stage()->xWindow(), false);
            w.type("7\r", false);
            return false;
        }
        // Time enough for the keys; the answer would be in by now.
        return steps > 10 && clickOn(w, prompt, "cancel")();
    });
    const char* answer = prompt.get(0, 1);
    EXPECT_STREQ(answer ? answer : "(cancelled)", "7");
}

// As under a window manager whose focus follows the clicks: the user works
// in the main window, and while a prompt waits puts the keyboard in
// another window of the program (a click there, or Alt+Tab), where the
// prompt's answer is typed.  Closed, the prompt leaves the keys there: what
// is typed next reaches that window's field, where the server sends it.
TEST(DialogFocus, AFocusChangeMadeWhileADialogWaitsIsKept)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    OtherWindow other(w);
    TavTextField* field = other.field;
    ASSERT_TRUE(w.exclusive({other.stage.xWindow()}));
    Tav2dRect box = field->bbox2d();
    w.click(box.x + box.width / 2, box.y + box.height / 2, other.stage.xWindow());
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    w.click(150, 150);

    TavPromptString prompt(w.director, "Layer ?", nullptr, nullptr);
    DeadlineGuard guard(prompt);
    Answerer typist([&] {
        if (!viewable(w.x(), prompt.stage()->xWindow()))
            return false;
        XSetInputFocus(w.x(), other.stage.xWindow(), RevertToParent, CurrentTime);
        w.type("1\r", false);
        return true;
    });
    const char* answer = prompt.get(0, 1);
    EXPECT_STREQ(answer ? answer : "(cancelled)", "1");

    w.pointerTo(150, 150);
    w.type("ab");
    EXPECT_STREQ(field->getText(), "ab");
    XSetInputFocus(w.x(), PointerRoot, RevertToPointerRoot, CurrentTime);
}

} // namespace dialogfocus_test
