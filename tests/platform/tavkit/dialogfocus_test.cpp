// The keys while a modal dialog waits, and after: typed over another window
// of the program they are the dialog's own focus's, never those of a gadget
// that lies, in the dialog, where the pointer lies in that other window.
#include "dialogtest.h"

namespace dialogfocus_test {

using dialogtest::Answerer;
using dialogtest::clickOn;
using dialogtest::DeadlineGuard;
using dialogtest::viewable;
using stagetest::Panel;
using stagetest::Trace;

// As under a window manager whose focus follows the pointer: the pointer
// rests on the main window at the place the dialog's "apply" holds in the
// dialog, and Return and space are typed there.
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
            w.type("\r \r", false);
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

} // namespace dialogfocus_test
