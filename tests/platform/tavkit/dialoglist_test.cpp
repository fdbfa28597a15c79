// The lists of the modal dialogs: drawn whole whatever part of them the
// window asks for, with a scroll bar whenever their items do not fit, and
// moved through by the pointer and the keys while the dialog waits.
#include "dialogtest.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace dialoglist_test {

using dialogtest::Answerer;
using dialogtest::DeadlineGuard;
using dialogtest::Exposer;
using dialogtest::inTurn;
using dialogtest::outline;
using dialogtest::viewable;
using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

// tavvrml's Load shows its file dialog over the view's window, which hides
// part of where the dialog goes: the dialog's window is exposed in two
// rectangles, and the list draws in each only what lies in it.
TEST(DialogList, AListExposedInPartsDrawsItsWholeFrame)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("room.wrl"), "#VRML V1.0 ascii\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavFileSelector selector(w.director, dir.path().c_str(), "*.wrl");
    DeadlineGuard guard(selector);
    const ::Window window = selector.stage()->xWindow();
    const Tav2dRect list = selector.list()->bbox2d();
    // The left half of the list, with a margin.
    const Tav2dRect left(list.x - 4, list.y - 4, list.width / 2, list.height + 8);
    Exposer exposer(w.x(), window);
    std::vector<RGB> drawn, afterPart;
    Answerer exposing(dialogtest::whenDrawn(w.x(), selector, [&] {
        if (drawn.empty()) {
            drawn = outline(w, window, list);
            exposer.expose(left);
            return false;
        }
        if (!exposer.redrawn(left))
            return false;
        afterPart = outline(w, window, list);
        selector.answer(0);
        return true;
    }));
    EXPECT_EQ(selector.get(0, 1), nullptr);
    EXPECT_FALSE(guard.fired());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(dialogtest::Differing(afterPart, drawn), 0u)
        << "of the frame's " << drawn.size() << " pixels";
}

namespace {

// The choices "line 0", "line 1" ... as a prompt takes them.
class Lines
{
public:
    explicit Lines(int count)
    {
        for (int i = 0; i < count; i++)
            texts_.push_back("line " + std::to_string(i));
        for (const std::string& t : texts_)
            pointers_.push_back(t.c_str());
        pointers_.push_back(nullptr);
    }
    const char* const* choices() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

// The strip inside the list's frame along its right side, where its
// vertical bar shows.
Tav2dRect barStrip(TavStringList* list)
{
    Tav2dRect r = list->bbox2d();
    return Tav2dRect(r.x + r.width - 16, r.y + 4, 12, r.height - 8);
}

// Whether the strip shows anything but the list's background: items as
// short as the tests' leave it empty unless the bar is there.
bool showsBar(Panel& w, TavDialog& dialog)
{
    Tav2dRect r = barStrip(dialog.list());
    std::vector<RGB> strip = w.pixels(r.x, r.y, r.width, r.height, dialog.stage()->xWindow());
    return std::any_of(strip.begin(), strip.end(), [&](const RGB& p) { return !(p == strip[0]); });
}

void press(Display* x, KeySym key)
{
    screen::Key(x, XKeysymToKeycode(x, key));
    XFlush(x);
}

} // namespace

// A prompt's choices, as the editor's 34 lines of accelerators, and the
// files of a folder show a scroll bar when more of them are there than
// the list shows, and none when all show; the file dialog's list follows
// the folder it shows.
TEST(DialogList, ADialogsListShowsItsScrollBarWhenItsItemsDoNotAllShow)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    for (int count : {34, 3}) {
        SCOPED_TRACE(count);
        Lines lines(count);
        TavPromptString prompt(w.director, "Accelerators :", lines.choices(), nullptr);
        DeadlineGuard guard(prompt);
        bool bar = false;
        Answerer reader(dialogtest::whenDrawn(w.x(), prompt, [&] {
            bar = showsBar(w, prompt);
            prompt.answer(0);
            return true;
        }));
        prompt.get(0, 1);
        EXPECT_FALSE(guard.fired());
        EXPECT_EQ(bar, count == 34);
    }

    TempDir dir;
    for (int i = 0; i < 20; i++)
        stagetest::writeAll(dir.file(("scene" + std::to_string(10 + i) + ".tav").c_str()), "\n");
    mkdir(dir.file("sub").c_str(), 0700);
    stagetest::writeAll(dir.file("sub/one.tav"), "\n");
    TavFileSelector selector(w.director, dir.path().c_str(), "*.tav");
    DeadlineGuard guard(selector);
    const Tav2dRect list = selector.list()->bbox2d();
    Exposer exposer(w.x(), selector.stage()->xWindow());
    bool inFolder = false, inSub = true;
    Answerer reader(dialogtest::whenDrawn(
        w.x(), selector,
        inTurn({[&] {
                    inFolder = showsBar(w, selector);
                    Tav2dRect sub = selector.list()->itemBox(1);
                    w.click(sub.x + 10, sub.y + sub.height / 2, selector.stage()->xWindow(),
                            false);
                    return true;
                },
                [&] {
                    if (selector.getDirectory() != dir.file("sub"))
                        return false;
                    exposer.expose(list);
                    return true;
                },
                [&] {
                    if (!exposer.redrawn(list))
                        return false;
                    inSub = showsBar(w, selector);
                    selector.answer(0);
                    return true;
                }})));
    EXPECT_EQ(selector.get(0, 1), nullptr);
    EXPECT_FALSE(guard.fired());
    EXPECT_TRUE(inFolder);
    EXPECT_FALSE(inSub);
}

// Up, Down, Page Up and Page Down move the list of the editor's
// accelerators by a row or by what it shows, while what is typed goes on
// reaching the field: the rows show the lines that the moves bring.
TEST(DialogList, UpDownAndThePageKeysMoveThroughADialogsList)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    Lines lines(34);
    TavPromptString prompt(w.director, "Accelerators :", lines.choices(), nullptr);
    DeadlineGuard guard(prompt);
    TavStringList* list = prompt.list();
    const ::Window window = prompt.stage()->xWindow();
    // The rows of the first two lines, once the bar narrows them.
    Tav2dRect first, second;
    const long page = list->rows();
    std::vector<RGB> secondBefore, firstAfter;
    std::vector<long> tops;
    // Sends the key, then waits for the list to show the line at the top.
    auto move = [&](KeySym key, long top) -> std::vector<std::function<bool()>> {
        return {[&, key] {
                    press(w.x(), key);
                    return true;
                },
                [&, top] {
                    if (list->getTop() != top)
                        return false;
                    tops.push_back(top);
                    return true;
                }};
    };
    std::vector<std::function<bool()>> steps = {[&] {
        first = list->itemBox(0);
        second = list->itemBox(1);
        secondBefore = w.pixels(second.x, second.y, second.width, second.height, window);
        dialogtest::pointerOver(w.x(), prompt);
        w.type("ab", false);
        return true;
    }};
    // The last Down leaves the second line in the first row.
    for (auto part : {move(XK_Down, 1), move(XK_Next, 1 + page), move(XK_Prior, 1),
                      move(XK_Up, 0), move(XK_Down, 1)})
        steps.insert(steps.end(), part.begin(), part.end());
    Exposer exposer(w.x(), window);
    steps.push_back([&] {
        exposer.expose(first);
        return true;
    });
    steps.push_back([&] {
        if (!exposer.redrawn(first))
            return false;
        firstAfter = w.pixels(first.x, first.y, first.width, first.height, window);
        prompt.answer(1);
        return true;
    });
    Answerer keys(dialogtest::whenDrawn(w.x(), prompt, inTurn(std::move(steps))));
    const char* typed = prompt.get(0, 1);
    EXPECT_FALSE(guard.fired());
    EXPECT_EQ(tops, (std::vector<long>{1, 1 + page, 1, 0, 1}));
    EXPECT_STREQ(typed ? typed : "(cancelled)", "ab");
    ASSERT_FALSE(secondBefore.empty());
    EXPECT_EQ(dialogtest::Differing(firstAfter, secondBefore), 0u);
}

// The thumb of the vertical bar follows the pointer that drags it, to the
// end of the list and back, and a click under it shows the next page.
TEST(DialogList, ADialogsListScrollsWithTheThumbOfItsBar)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    Lines lines(34);
    TavPromptString prompt(w.director, "Accelerators :", lines.choices(), nullptr);
    DeadlineGuard guard(prompt);
    TavStringList* list = prompt.list();
    const ::Window window = prompt.stage()->xWindow();
    const Tav2dRect strip = barStrip(list);
    const int x = strip.x + strip.width / 2;
    const long last = 34 - list->rows();
    std::vector<long> tops;
    // Presses at from, moves the pointer to to in steps, and releases.
    auto drag = [&](int from, int to) {
        screen::PointerTo(w.x(), window, x, from);
        XTestFakeButtonEvent(w.x(), 1, True, CurrentTime);
        for (int i = 1; i <= 4; i++)
            screen::PointerTo(w.x(), window, x, from + (to - from) * i / 4);
        XTestFakeButtonEvent(w.x(), 1, False, CurrentTime);
        XFlush(w.x());
    };
    auto reaches = [&](long top) {
        return [&, top] {
            if (list->getTop() != top)
                return false;
            tops.push_back(top);
            return true;
        };
    };
    Answerer dragger(dialogtest::whenDrawn(
        w.x(), prompt,
        inTurn({[&] {
                    drag(strip.y + 2, strip.y + strip.height + 40);
                    return true;
                },
                reaches(last),
                [&] {
                    drag(strip.y + strip.height - 2, strip.y - 40);
                    return true;
                },
                reaches(0),
                [&] {
                    screen::Click(w.x(), window, x, strip.y + strip.height - 2);
                    return true;
                },
                reaches(list->rows()), [&] {
                    prompt.answer(0);
                    return true;
                }})));
    prompt.get(0, 1);
    EXPECT_FALSE(guard.fired());
    EXPECT_EQ(tops, (std::vector<long>{last, 0, list->rows()}));
}

} // namespace dialoglist_test
