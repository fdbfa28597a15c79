// The modal dialogs, answered with real input from a timer that runs in
// their wait, as any timer of a program does.
#include "dialogtest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace dialog_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::TempDir;
using stagetest::Trace;

namespace dialog_test {

using dialogtest::Answerer;
using dialogtest::clickOn;
using dialogtest::DeadlineGuard;
using dialogtest::viewable;

// A button's callback that asks for a name, as a program's "New" does.
class NameAsker : public TavCallback
{
public:
    // The step runs in the prompt's wait until it answers true.
    NameAsker(TavDirector* director, std::function<bool(TavPromptString&)> whileAsked)
        : director_(director), whileAsked_(std::move(whileAsked))
    {
    }
    void activate(TavActor*) override
    {
        asked++;
        TavPromptString prompt(director_, "Name :", nullptr, nullptr);
        DeadlineGuard guard(prompt);
        std::unique_ptr<Answerer> step;
        if (whileAsked_)
            step = std::make_unique<Answerer>([this, &prompt] { return whileAsked_(prompt); });
        const char* typed = prompt.get(0, 1);
        answers.push_back(typed ? typed : "(cancelled)");
    }

    int asked = 0;
    std::vector<std::string> answers;

private:
    TavDirector* director_;
    std::function<bool(TavPromptString&)> whileAsked_;
};

} // namespace dialog_test

TEST(Dialog, QuestionBlocksUntilAnsweredAndTracesItsText)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    Counter pressed;
    auto* button = new TavButton(w.director, Tav2dRect(10, 10, 80, 26), "other");
    button->setCallback(&pressed);
    w.stage->append(button, 0);
    w.pump();

    TavQuestionDialog question(w.director, "Under construction !\nSecond line.");
    int steps = 0;
    // While the question waits, a click on the other window is held back.
    dialog_test::Answerer answerer([&] {
        if (!dialog_test::viewable(w.x(), question.stage()->xWindow()))
            return false;
        if (steps++ == 0) {
            w.click(50, 23, 0, false);
            return false;
        }
        return dialog_test::clickOn(w, question, "apply")();
    });
    EXPECT_EQ(question.get(0, 1), 1);
    EXPECT_EQ(pressed.count, 0);
    EXPECT_FALSE(dialog_test::viewable(w.x(), question.stage()->xWindow()));

    dialog_test::Answerer canceller(dialog_test::clickOn(w, question, "cancel"));
    EXPECT_EQ(question.get(0, 1), 0);
    std::string text = trace.text();
    std::size_t shown = text.find("dialog shown \"Under construction !\nSecond line.\"\n");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(text.find("dialog answered 1\n", shown), std::string::npos);
    EXPECT_EQ(trace.count("dialog answered 0"), 1);
}

TEST(Dialog, ClosingTheQuestionCancels)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavQuestionDialog question(w.director, "Close me");
    dialog_test::Answerer closer([&] {
        if (!dialog_test::viewable(w.x(), question.stage()->xWindow()))
            return false;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = question.stage()->xWindow();
        e.xclient.message_type = XInternAtom(w.x(), "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(w.x(), "WM_DELETE_WINDOW", False));
        XSendEvent(w.x(), e.xclient.window, False, NoEventMask, &e);
        return true;
    });
    EXPECT_EQ(question.get(0, 1), 0);
}

TEST(Dialog, PromptAnswersTheTypedTextOrNull)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const char* choices[] = {"Default", "None", nullptr};
    TavPromptString prompt(w.director, "Role ?", choices, nullptr);
    dialog_test::Answerer typist([&] {
        if (!dialog_test::clickOn(w, prompt, "field")())
            return false;
        w.type("TavMoveRole\r", false);
        return true;
    });
    const char* typed = prompt.get(0, 1);
    ASSERT_TRUE(typed);
    EXPECT_STREQ(typed, "TavMoveRole");

    // A pick in the choices fills the field.
    dialog_test::Answerer picker([&] {
        if (!dialog_test::viewable(w.x(), prompt.stage()->xWindow()))
            return false;
        Tav2dRect list = dynamic_cast<Tav2dActor*>(prompt.stage()->object("strlist"))->bbox2d();
        w.click(list.x + 20, list.y + 8, prompt.stage()->xWindow(), false);
        return dialog_test::clickOn(w, prompt, "apply")();
    });
    typed = prompt.get(0, 1);
    ASSERT_TRUE(typed);
    EXPECT_STREQ(typed, "Default");

    dialog_test::Answerer canceller(dialog_test::clickOn(w, prompt, "cancel"));
    EXPECT_EQ(prompt.get(0, 1), nullptr);
    EXPECT_EQ(trace.count("dialog answered \"TavMoveRole\""), 1);
    EXPECT_EQ(trace.count("dialog answered null"), 1);
}

// A name typed at once after the click that opens a prompt, while the
// pointer still lies over the button, and one typed over the prompt away
// from its field: both fill the field, and Return answers the prompt
// instead of pressing the button again.  A file selector's field takes
// what is typed the same way.
TEST(Dialog, KeysTypedWhileADialogWaitsAreItsOwnAndReachItsField)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* button = new TavButton(w.director, Tav2dRect(10, 10, 80, 26), "New");
    w.stage->append(button, 0);
    w.pump();

    for (bool overPrompt : {false, true}) {
        SCOPED_TRACE(overPrompt ? "over the prompt" : "over the button");
        trace.clear();
        dialog_test::NameAsker asker(w.director, [&](TavPromptString& prompt) {
            if (!overPrompt)
                return true;
            if (!dialog_test::viewable(w.x(), prompt.stage()->xWindow()))
                return false;
            Tav2dRect cancel = dynamic_cast<Tav2dActor*>(prompt.stage()->object("cancel"))->bbox2d();
            w.pointerTo(cancel.x - 20, cancel.y + 5, prompt.stage()->xWindow());
            w.type("Scene\r", false);
            return true;
        });
        button->setCallback(&asker);
        w.click(50, 23, 0, false);
        if (!overPrompt)
            w.type("Scene\r", false);
        w.pump();
        // Whatever follows the answer (the release of Return) is handled.
        w.pump();
        EXPECT_EQ(asker.asked, 1);
        EXPECT_EQ(asker.answers, std::vector<std::string>{"Scene"});
        EXPECT_EQ(trace.count("dialog shown \"Name :\""), 1);
        button->setCallback(nullptr);
    }

    // A file selector's keys go to its name field, also when it waits
    // again after a click in its list.
    TempDir dir;
    TavFileSelector selector(w.director, dir.path().c_str(), nullptr);
    dialog_test::DeadlineGuard guard(selector);
    dialog_test::Answerer clicker([&] {
        if (!dialog_test::viewable(w.x(), selector.stage()->xWindow()))
            return false;
        Tav2dRect list = selector.list()->bbox2d();
        w.click(list.x + 20, list.y + list.height - 10, selector.stage()->xWindow(), false);
        return dialog_test::clickOn(w, selector, "cancel")();
    });
    EXPECT_EQ(selector.get(1, 1), nullptr);
    dialog_test::Answerer typist([&] {
        if (!dialog_test::viewable(w.x(), selector.stage()->xWindow()))
            return false;
        w.type((dir.file("typed.tav") + "\r").c_str(), false);
        return true;
    });
    const char* chosen = selector.get(1, 1);
    EXPECT_EQ(std::string(chosen ? chosen : "(cancelled)"), dir.file("typed.tav"));
}

TEST(Dialog, FileSelectorShowsFoldersAndFilteredFilesAndAnswersAPath)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("a.wrl"), "#VRML V1.0 ascii\n");
    stagetest::writeAll(dir.file("b.txt"), "b\n");
    stagetest::writeAll(dir.file("c.wrl"), "#VRML V1.0 ascii\n");
    mkdir(dir.file("sub").c_str(), 0700);
    stagetest::writeAll(dir.file("sub/d.wrl"), "#VRML V1.0 ascii\n");
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavFileSelector selector(w.director, nullptr, nullptr);
    ASSERT_TRUE(selector.setDirectory(dir.path().c_str(), 0));
    EXPECT_FALSE(selector.setDirectory(dir.file("a.wrl").c_str(), 0));
    EXPECT_EQ(selector.getDirectory(), dir.path());
    selector.setFilter("*.wrl", 1);
    TavStringList* list = selector.list();
    ASSERT_EQ(list->count(), 4u);
    EXPECT_STREQ(list->getLabel(0), "../");
    EXPECT_STREQ(list->getLabel(1), "sub/");
    EXPECT_STREQ(list->getLabel(2), "a.wrl");
    EXPECT_STREQ(list->getLabel(3), "c.wrl");

    // A pick of "a.wrl", then "apply".
    dialog_test::Answerer chooser([&] {
        if (!dialog_test::viewable(w.x(), selector.stage()->xWindow()))
            return false;
        Tav2dRect r = list->itemBox(2);
        w.click(r.x + 10, r.y + r.height / 2, selector.stage()->xWindow(), false);
        return dialog_test::clickOn(w, selector, "apply")();
    });
    const char* chosen = selector.get(0, 1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::string(chosen), dir.file("a.wrl"));

    // Into the folder by a click on its line.
    dialog_test::Answerer visitor([&] {
        if (!dialog_test::viewable(w.x(), selector.stage()->xWindow()))
            return false;
        Tav2dRect r = list->itemBox(1);
        w.click(r.x + 10, r.y + r.height / 2, selector.stage()->xWindow(), false);
        return dialog_test::clickOn(w, selector, "cancel")();
    });
    EXPECT_EQ(selector.get(0, 1), nullptr);
    EXPECT_EQ(selector.getDirectory(), dir.file("sub"));
    EXPECT_NE(trace.text().find("dialog answered \"" + dir.file("a.wrl") + "\""),
              std::string::npos);
    EXPECT_EQ(trace.count("dialog answered null"), 1);
}

}  // namespace dialog_test
