// The modal dialogs, answered with real input from a timer that runs in
// their wait, as any timer of a program does.
#include "dialogtest.h"

#include <zamkit/render/lookfeelhandler.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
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
    dialog_test::DeadlineGuard guard(question, "a click on its apply, then one on its cancel");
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
    dialog_test::DeadlineGuard guard(question, "the window manager's close");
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
    dialog_test::DeadlineGuard guard(prompt,
                                     "a name typed, a pick, a pick then a name, and a cancel");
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

    // What is typed after a pick replaces the text the pick put there.
    dialog_test::Answerer retyper(dialogtest::inTurn(
        {[&] {
             if (!dialog_test::viewable(w.x(), prompt.stage()->xWindow()))
                 return false;
             auto* list = dynamic_cast<TavStringList*>(prompt.stage()->object("strlist"));
             Tav2dRect second = list->itemBox(1);
             w.click(second.x + 20, second.y + second.height / 2, prompt.stage()->xWindow(),
                     false);
             return true;
         },
         [&] {
             if (prompt.field()->getText() != std::string("None"))
                 return false;
             w.type("Other\r", false);
             return true;
         }}));
    typed = prompt.get(0, 1);
    ASSERT_TRUE(typed);
    EXPECT_STREQ(typed, "Other");

    dialog_test::Answerer canceller(dialog_test::clickOn(w, prompt, "cancel"));
    EXPECT_EQ(prompt.get(0, 1), nullptr);
    EXPECT_EQ(trace.count("dialog answered \"TavMoveRole\""), 1);
    EXPECT_EQ(trace.count("dialog answered \"Other\""), 1);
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
    dialog_test::DeadlineGuard guard(selector,
                                     "a pick and apply, then a visit of a folder and cancel");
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

namespace dialog_test {

// The columns from the first to the last pixel that differs from the
// background in the rectangle of the row-major pixels, width w; {-1, -1}
// when there is none.
std::pair<int, int> inkSpan(const std::vector<tavtest::RGB>& pixels, int w, const Tav2dRect& r,
                            const tavtest::RGB& background)
{
    std::pair<int, int> span{-1, -1};
    for (int y = r.y; y < r.y + r.height; y++)
        for (int x = r.x; x < r.x + r.width; x++)
            if (!(pixels[std::size_t(y * w + x)] == background)) {
                span.first = span.first < 0 ? x : std::min(span.first, x);
                span.second = std::max(span.second, x);
            }
    return span;
}

// The dialog's labels of its text, top to bottom.
std::vector<Tav2dActor*> textLines(TavDialog& dialog)
{
    std::vector<Tav2dActor*> lines;
    unsigned count = 0;
    TavActor** all = dialog.stage()->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (std::string(all[i]->getName()) == "text")
            lines.push_back(dynamic_cast<Tav2dActor*>(all[i]));
    delete[] all;
    std::sort(lines.begin(), lines.end(),
              [](Tav2dActor* a, Tav2dActor* b) { return a->bbox2d().y < b->bbox2d().y; });
    return lines;
}

} // namespace dialog_test

// A question shows each line of its text as wide as the same line drawn
// alone, within the screen: tavray's About, whose lines are wider than the
// box was, a line that needs most of the screen, and one wider than the
// screen, which the box keeps on it.
TEST(Dialog, AQuestionIsAsWideAsItsLongestLineAndStaysOnTheScreen)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(1200, 40);
    ASSERT_TRUE(w.exclusive());
    const int screenWidth = DisplayWidth(w.x(), DefaultScreen(w.x()));
    // The width of a text drawn alone on a label fitted to it.
    auto fitted = [&](const std::string& text) {
        TavReliefLabel label(w.director, Tav2dRect(0, 0, 0, 0), text.c_str(), 0);
        return label.bbox2d().width;
    };
    std::string most = "Most";
    while (fitted(most + " of the screen") < screenWidth - 200)
        most += " of the screen";
    std::string past = most;
    while (fitted(past) < screenWidth + 100)
        past += " and past it";
    const struct
    {
        const char* name;
        std::string text;
        bool whole;
    } cases[] = {
        {"tavray's About",
         "Tavkit provides functions to facilitate picking.\n"
         "In this demo., you can pick an object with a click on\n"
         "the left mouse button. If an object is picked, a red\n"
         "dot circle is displayed. Information are also reported\n"
         "at the bottom of the main window. With the right mouse\n"
         "button you can rotate the 3D scene and visualize the ray\n"
         "that has been used to compute the point of intersection.",
         true},
        {"most of the screen", most, true},
        {"past the screen", past, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavQuestionDialog question(w.director, c.text.c_str());
        dialog_test::DeadlineGuard guard(question);
        ::Window window = question.stage()->xWindow();
        XWindowAttributes shown{};
        int left = 0, top = 0;
        std::vector<tavtest::RGB> pixels;
        dialog_test::Answerer reader([&] {
            if (!dialog_test::viewable(w.x(), window))
                return false;
            XGetWindowAttributes(w.x(), window, &shown);
            ::Window child;
            XTranslateCoordinates(w.x(), window, DefaultRootWindow(w.x()), 0, 0, &left, &top,
                                  &child);
            pixels = w.pixels(0, 0, shown.width, shown.height, window);
            question.answer(1);
            return true;
        });
        ASSERT_EQ(question.get(0, 1), 1);
        ASSERT_EQ(pixels.size(), std::size_t(shown.width * shown.height));
        EXPECT_GE(left - shown.border_width, 0);
        EXPECT_LE(left + shown.width + shown.border_width, screenWidth);
        if (!c.whole)
            continue;
        std::vector<std::string> lines;
        std::istringstream text(c.text);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        std::vector<Tav2dActor*> labels = dialog_test::textLines(question);
        ASSERT_EQ(labels.size(), lines.size());
        const tavtest::RGB background = pixels[std::size_t(shown.width - 2)];
        for (std::size_t i = 0; i < lines.size(); i++) {
            SCOPED_TRACE(lines[i]);
            Tav2dRect row = labels[i]->bbox2d();
            row.width = shown.width - row.x;
            std::pair<int, int> inDialog =
                dialog_test::inkSpan(pixels, shown.width, row, background);
            // The same line alone on the panel.
            auto* alone =
                new TavReliefLabel(w.director, Tav2dRect(0, 0, 0, 0), lines[i].c_str(), 0);
            w.stage->append(alone, 0);
            w.stage->drawAll(nullptr, 1);
            w.pump();
            Tav2dRect box = alone->bbox2d();
            std::vector<tavtest::RGB> reference = w.pixels(0, 0, box.width, box.height);
            std::pair<int, int> drawn = dialog_test::inkSpan(
                reference, box.width, Tav2dRect(0, 0, box.width, box.height), reference[0]);
            w.stage->remove(alone, 1);
            ASSERT_GE(drawn.first, 0);
            EXPECT_EQ(inDialog.second - inDialog.first, drawn.second - drawn.first);
        }
    }
}

// The editor's Help > "Authors ..." shows a 48-pixel picture and no text,
// tavvrml's notice a smaller picture beside three lines: the picture shows
// inside the box above the buttons, which show as in the same question
// without a picture.
TEST(Dialog, AQuestionMakesRoomForItsPictureAboveItsButtons)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    // The pixels of the question's "apply" button, once it is drawn.
    auto applyButton = [&](TavQuestionDialog& question) {
        dialog_test::DeadlineGuard guard(question);
        std::vector<tavtest::RGB> pixels;
        dialog_test::Answerer reader(dialogtest::whenDrawn(w.x(), question, [&] {
            Tav2dRect r = dynamic_cast<Tav2dActor*>(question.stage()->object("apply"))->bbox2d();
            pixels = w.pixels(r.x, r.y, r.width, r.height, question.stage()->xWindow());
            question.answer(0);
            return true;
        }));
        question.get(0, 1);
        return pixels;
    };
    const struct
    {
        const char* name;
        const char* text;
        const char* bitmap;
    } cases[] = {
        {"the editor's Authors", "", "author.bmp"},
        {"tavvrml's notice",
         "Under construction !\nA complete VRML implementation will be \n"
         "available in a couple of weeks.",
         "todo.xpm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavQuestionDialog plain(w.director, c.text);
        std::vector<tavtest::RGB> reference = applyButton(plain);
        TavQuestionDialog question(w.director, c.text);
        TavBitmap* bitmap = w.director->bitmap(c.bitmap, question.stage());
        ASSERT_TRUE(bitmap);
        question.setBitmap(bitmap);
        Tav2dRect picture =
            dynamic_cast<Tav2dActor*>(question.stage()->object("picture"))->bbox2d();
        Tav2dRect apply = dynamic_cast<Tav2dActor*>(question.stage()->object("apply"))->bbox2d();
        EXPECT_LE(picture.y + picture.height, apply.y);
        for (Tav2dActor* line : dialog_test::textLines(question))
            EXPECT_LE(picture.x + picture.width, line->bbox2d().x);
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(dialogtest::Differing(applyButton(question), reference), 0u);
    }
}

namespace dialog_test {

// Clicks the middle of the list's item, twice for a double click; the
// clicks go in one batch, within the double click's period.
void clickItem(Panel& w, TavFileSelector& selector, unsigned item, int clicks)
{
    Tav2dRect r = selector.list()->itemBox(item);
    for (int i = 0; i < clicks; i++)
        w.click(r.x + 10, r.y + r.height / 2, selector.stage()->xWindow(), false);
}

// The answer of the file dialog's wait in which the step runs once the
// dialog shows, "(cancelled)" for none.
std::string answerOf(Panel& w, TavFileSelector& selector, int saving, std::function<void()> step)
{
    DeadlineGuard guard(selector);
    Answerer answerer([&] {
        if (!viewable(w.x(), selector.stage()->xWindow()))
            return false;
        step();
        return true;
    });
    const char* chosen = selector.get(saving, 1);
    return chosen ? chosen : "(cancelled)";
}

// The colour most of the pixels have, and the one next most have.
std::pair<tavtest::RGB, tavtest::RGB> twoColours(const std::vector<tavtest::RGB>& pixels)
{
    std::map<std::tuple<int, int, int>, int> counts;
    for (const tavtest::RGB& p : pixels)
        counts[{p.r, p.g, p.b}]++;
    std::vector<std::pair<int, tavtest::RGB>> ranked;
    for (const auto& [c, n] : counts)
        ranked.push_back({n, {std::get<0>(c), std::get<1>(c), std::get<2>(c)}});
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    tavtest::RGB none{-1, -1, -1};
    return {ranked.empty() ? none : ranked[0].second,
            ranked.size() < 2 ? none : ranked[1].second};
}

} // namespace dialog_test

// The file dialog answers as the GUI toolkit's file selector does: a
// double click on a file chooses it, and so does Return after a click on
// it in the list, which puts its name in the field.
TEST(Dialog, FileSelectorChoosesAFileOnADoubleClickOrOnReturnAfterAClick)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("a.tav"), "a\n");
    stagetest::writeAll(dir.file("b.tav"), "b\n");
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavFileSelector selector(w.director, dir.path().c_str(), "*.tav");
    ASSERT_STREQ(selector.list()->getLabel(2), "b.tav");
    for (bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "saving" : "opening");
        auto answer = [&](std::function<void()> step) {
            return dialog_test::answerOf(w, selector, saving, step);
        };
        EXPECT_EQ(answer([&] { dialog_test::clickItem(w, selector, 2, 2); }), dir.file("b.tav"));
        EXPECT_EQ(answer([&] {
                      dialog_test::clickItem(w, selector, 1, 1);
                      w.type("\r", false);
                  }),
                  dir.file("a.tav"));
    }
}

// Return answers a dialog as its "apply" does and Escape as its "cancel"
// does, as on the GUI toolkit's dialogs, in a question, which has no
// field, a prompt and the file dialog; Control-Return leaves it waiting.
TEST(Dialog, ReturnAppliesAndEscapeCancelsEveryDialog)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("a.tav"), "a\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavQuestionDialog question(w.director, "Go on ?");
    const char* choices[] = {"one", "two", nullptr};
    TavPromptString prompt(w.director, "Name :", choices, nullptr);
    TavFileSelector selector(w.director, dir.path().c_str(), "*.tav");
    struct Case
    {
        const char* name;
        TavDialog& dialog;
        std::function<bool()> applied;
    } cases[] = {
        {"question", question, [&] { return question.get(0, 1) == 1; }},
        {"prompt", prompt, [&] { return prompt.get(0, 1) != nullptr; }},
        {"file dialog", selector,
         [&] {
             selector.setResult(dir.file("a.tav").c_str());
             return selector.get(0, 1) != nullptr;
         }},
    };
    struct Keys
    {
        const char* name;
        bool controlReturnFirst;
        const char* key;
        bool applies;
    } keys[] = {{"Return", false, "\r", true},
                {"Escape", false, "\x1b", false},
                {"Control-Return, then Escape", true, "\x1b", false}};
    const KeyCode control = XKeysymToKeycode(w.x(), XK_Control_L);
    const KeyCode enter = XKeysymToKeycode(w.x(), XK_Return);
    for (Case& c : cases)
        for (const Keys& k : keys) {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            dialog_test::DeadlineGuard guard(c.dialog);
            dialog_test::Answerer typist([&] {
                if (!dialog_test::viewable(w.x(), c.dialog.stage()->xWindow()))
                    return false;
                dialogtest::pointerOver(w.x(), c.dialog);
                if (k.controlReturnFirst) {
                    XTestFakeKeyEvent(w.x(), control, True, CurrentTime);
                    XTestFakeKeyEvent(w.x(), enter, True, CurrentTime);
                    XTestFakeKeyEvent(w.x(), enter, False, CurrentTime);
                    XTestFakeKeyEvent(w.x(), control, False, CurrentTime);
                }
                w.type(k.key, false);
                return true;
            });
            EXPECT_EQ(c.applied(), k.applies);
        }
}

// A name that the file dialog puts in its field is selected, so that what
// is typed replaces it: the one a click in the list puts there (the
// editor's Save as after a click on "panel.tav"), the one chosen last,
// offered again when the dialog opens (Open 2d, also when a whole path is
// typed), and the one the caller offers.
TEST(Dialog, WhatIsTypedReplacesTheNameTheFileDialogOffers)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("other.tav"), "o\n");
    stagetest::writeAll(dir.file("panel.tav"), "p\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavFileSelector selector(w.director, dir.path().c_str(), "*.tav");
    ASSERT_STREQ(selector.list()->getLabel(2), "panel.tav");
    // After the click the field shows the name selected: its end, past
    // the name, turns from the field's face to the selection's colour.
    const Tav2dRect field = selector.field()->bbox2d();
    const int endX = field.x + field.width - 8, endY = field.y + field.height / 2;
    const ::Window window = selector.stage()->xWindow();
    tavtest::RGB face{-1, -1, -1};
    {
        dialog_test::DeadlineGuard guard(selector);
        dialog_test::Answerer clicker(dialogtest::whenDrawn(
            w.x(), selector,
            dialogtest::inTurn({[&] {
                                    face = w.pixel(endX, endY, window);
                                    dialog_test::clickItem(w, selector, 2, 1);
                                    return true;
                                },
                                [&] {
                                    if (w.pixel(endX, endY, window) == face)
                                        return false;
                                    w.type("fresh.tav\r", false);
                                    return true;
                                }})));
        const char* chosen = selector.get(1, 1);
        EXPECT_EQ(std::string(chosen ? chosen : "(cancelled)"), dir.file("fresh.tav"));
    }
    auto typing = [&](const std::string& text) {
        return [&w, &selector, text] {
            dialogtest::pointerOver(w.x(), selector);
            w.type(text.c_str(), false);
        };
    };
    EXPECT_EQ(dialog_test::answerOf(w, selector, 1, typing("again.tav\r")), dir.file("again.tav"));
    EXPECT_EQ(dialog_test::answerOf(w, selector, 0, typing(dir.file("other.tav") + "\r")),
              dir.file("other.tav"));
    selector.setResult(dir.file("panel.tav").c_str());
    EXPECT_EQ(dialog_test::answerOf(w, selector, 1, typing("fresh.tav\r")), dir.file("fresh.tav"));
}

// The file chosen in the list reads as a chosen line of the GUI toolkit's
// lists: in the Motif look on the list's text colour in its background
// colour, in the Windows looks white on the highlight's navy.
TEST(Dialog, TheFileChosenInTheListShowsInTheLooksSelectionColours)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("chosen.tav"), "a\n");
    stagetest::writeAll(dir.file("other.tav"), "b\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    ZamDisplay* display = w.director->display();
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display->setCurrentLook(look);
        TavFileSelector selector(w.director, dir.path().c_str(), "*.tav");
        dialog_test::DeadlineGuard guard(selector);
        TavStringList* list = selector.list();
        ASSERT_STREQ(list->getLabel(1), "chosen.tav");
        Tav2dRect chosenRow = list->itemBox(1), otherRow = list->itemBox(2);
        std::vector<tavtest::RGB> chosen, other;
        bool clicked = false;
        dialog_test::Answerer reader([&] {
            if (!dialog_test::viewable(w.x(), selector.stage()->xWindow()))
                return false;
            if (!clicked) {
                dialog_test::clickItem(w, selector, 1, 1);
                clicked = true;
                return false;
            }
            if (!list->isItemSelected(1))
                return false;
            ::Window window = selector.stage()->xWindow();
            chosen = w.pixels(chosenRow.x, chosenRow.y, chosenRow.width, chosenRow.height, window);
            other = w.pixels(otherRow.x, otherRow.y, otherRow.width, otherRow.height, window);
            selector.answer(0);
            return true;
        });
        EXPECT_EQ(selector.get(0, 1), nullptr);
        auto [chosenFill, chosenText] = dialog_test::twoColours(chosen);
        auto [otherFill, otherText] = dialog_test::twoColours(other);
        if (look == ZamLookMotif) {
            EXPECT_EQ(chosenFill, otherText);
            EXPECT_EQ(chosenText, otherFill);
        } else {
            EXPECT_EQ(chosenFill, (tavtest::RGB{0, 0, 128}));
            EXPECT_EQ(chosenText, (tavtest::RGB{255, 255, 255}));
        }
    }
    display->setCurrentLook(ZamLookMotif);
}

}  // namespace dialog_test
