// The editor's help: the "Info" and "Hello world !" boxes, the accelerator
// help with its red balls and its longest lines, and the getting-started
// window, each checked on the screen.
#include "tests/editor/editortest.h"

namespace help_test {

using editortest::InProcess;
using editortest::RGB;

namespace {

bool reddish(const RGB& c)
{
    return c.r > 150 && c.g < 90 && c.b < 90;
}

// The rows of the column whose pixel is red, from the top.
std::vector<int> redRows(InProcess& e, ::Window w, int x, int from, int to)
{
    std::vector<int> rows;
    for (int y = from; y < to; y++)
        if (reddish(e.screen().pixel(w, x, y)))
            rows.push_back(y);
    return rows;
}

void wheel(InProcess& e, ::Window w, int x, int y, unsigned button, int times)
{
    for (int i = 0; i < times; i++) {
        e.screen().click(w, x, y, button);
        e.pump();
    }
}

} // namespace

TEST(EditorHelp, InfoGivesTheVersionDateAndAuthors)
{
    stagetest::Trace trace;
    InProcess e;
    bool titled = false;
    auto answer = std::make_unique<editortest::Answerer>([&] {
        ::Window w = e.screen().find("Info");
        if (!w)
            return false;
        titled = true;
        e.screen().close(w);
        return true;
    });
    e.click(e.editor->stage, "info");
    EXPECT_TRUE(titled);
    std::string text = trace.text();
    std::size_t shown = text.find("dialog shown \"");
    ASSERT_NE(shown, std::string::npos);
    std::string box = text.substr(shown, text.find("dialog answered", shown) - shown);
    for (const char* part : {"1.0", "10/21/96", "\nAuthors :\n"})
        EXPECT_NE(box.find(part), std::string::npos) << part << " in " << box;
}

TEST(EditorHelp, HelloWorldShowsTheAuthorsPictureCentredWithOneButton)
{
    stagetest::Trace trace;
    InProcess e;
    XRectangle box{};
    bool apply = true;
    auto answer = std::make_unique<editortest::Answerer>([&] {
        ::Window w = e.screen().find("Hello world !");
        if (!w)
            return false;
        box = e.screen().box(w);
        // Where "apply" was, "A plus !" answers.
        apply = !(e.screen().pixel(w, box.width - 57, box.height - 24) ==
                  e.screen().pixel(w, box.width - 4, box.height - 4));
        e.screen().click(w, 57, box.height - 24);
        return true;
    });
    e.editor->authors();
    EXPECT_EQ(trace.count("text \"cancel\" \"\x17" "A plus !\""), 1);
    EXPECT_EQ(trace.count("dialog answered 0"), 1);
    EXPECT_NE(trace.text().find("bitmap \"picture\" \"author.bmp\""), std::string::npos);
    // The question box is 360 wide: 40 less, about the screen's centre.
    EXPECT_EQ(box.width, 320);
    EXPECT_EQ(box.x, 512 - 180);
    EXPECT_EQ(box.y, 384 - box.height / 2);
    EXPECT_FALSE(apply);
}

TEST(EditorHelp, AcceleratorsListsTheKeysWithRedBallsOnTheHeadings)
{
    stagetest::Trace trace;
    InProcess e;
    bool checked = false;
    auto answer = std::make_unique<editortest::Answerer>([&] {
        ::Window w = e.screen().find("Accelerators :");
        if (!w)
            return false;
        XRectangle box = e.screen().box(w);
        EXPECT_EQ(box.width, 350);
        // The list lies under the one line of text and the field; its
        // pictures' column starts 5 pixels in.
        const int left = 12, top = 68, bottom = top + 96, ball = left + 5 + 8;
        std::vector<int> first = redRows(e, w, ball, top, bottom);
        EXPECT_FALSE(first.empty());
        EXPECT_LT(first.empty() ? 0 : first.back(), top + 25);
        // Three notches scroll nine lines: heading 10 is the second row.
        wheel(e, w, left + 100, top + 40, 5, 3);
        std::vector<int> second = redRows(e, w, ball, top, bottom);
        EXPECT_FALSE(second.empty());
        if (!first.empty() && !second.empty()) {
            EXPECT_GT(second.front(), first.back());
        }
        // Five more: heading 24 is the first row again.
        wheel(e, w, left + 100, top + 40, 5, 5);
        EXPECT_EQ(redRows(e, w, ball, top, bottom), first);
        checked = true;
        e.screen().close(w);
        return true;
    });
    e.editor->accelerators();
    EXPECT_TRUE(checked);
    EXPECT_EQ(trace.count("window titled \"Accelerators :\""), 1);
}

// The longest lines of the accelerator help ("Duplicate selected
// objects(s)") are wider than the list beside its scroll bar, which hid
// their last ")": a bar along the bottom now scrolls them, and scrolled to
// their end they stop short of the bar.  The vertical bar's thumb stands
// at its top, the dark block furthest right in the list's first rows.
TEST(EditorHelp, TheAcceleratorsLongestLinesScrollToTheirEndBesideTheBar)
{
    InProcess e;
    bool checked = false;
    auto answer = std::make_unique<editortest::Answerer>([&] {
        ::Window w = e.screen().find("Accelerators :");
        if (!w)
            return false;
        const XRectangle box = e.screen().box(w);
        const int top = 68, bottom = top + 96, rows = bottom - top;
        auto dark = [&](const std::vector<RGB>& all, int x, int y) {
            const RGB& c = all[std::size_t((y - top) * box.width + x)];
            return c.r + c.g + c.b < 100;
        };
        auto columnDark = [&](const std::vector<RGB>& all, int x, int from, int to) {
            for (int y = from; y < to; y++)
                if (dark(all, x, y))
                    return true;
            return false;
        };
        std::vector<RGB> shown = e.screen().pixels(w, 0, top, box.width, rows);
        int thumb = box.width - 1;
        while (thumb > 0 && !columnDark(shown, thumb, top + 2, top + 12))
            thumb--;
        while (thumb > 0 && columnDark(shown, thumb - 1, top + 2, top + 12))
            thumb--;
        // The text's right end, in the rows above a bottom bar.
        auto textEnd = [&](const std::vector<RGB>& all) {
            int end = -1;
            for (int x = 0; x < thumb - 1; x++)
                if (columnDark(all, x, top, bottom - 18))
                    end = x;
            return end;
        };
        const int before = textEnd(shown);
        // The right half of the bottom bar.
        e.screen().click(w, thumb - 30, bottom - 7);
        int after = before;
        EXPECT_TRUE(e.waitFor([&] {
            after = textEnd(e.screen().pixels(w, 0, top, box.width, rows));
            return after < before;
        })) << "the lines did not scroll";
        EXPECT_LE(after, thumb - 4) << "the lines' end is still under the bar";
        checked = true;
        e.screen().close(w);
        return true;
    });
    e.editor->accelerators();
    EXPECT_TRUE(checked);
}

TEST(EditorHelp, GettingStartedWindowHidesOnCloseAndComesBack)
{
    stagetest::Trace trace;
    InProcess e;
    const std::string title = "Editor Quick Getting Started";
    e.editor->stage->callback("cbquickgs")->activate(nullptr);
    ::Window w = 0;
    ASSERT_TRUE(e.waitFor([&] { return (w = e.screen().find(title)) != 0; }));
    XRectangle box = e.screen().box(w);
    EXPECT_EQ(box.width, 350);
    EXPECT_EQ(box.height, 320);
    EXPECT_TRUE(e.waitFor([&] { return e.screen().pixel(w, 4, 316) == RGB{211, 211, 211}; }));

    // Its "close" button, under the help's lines.
    e.screen().click(w, 175, 293);
    EXPECT_TRUE(e.waitFor([&] { return !e.screen().find(title); }));
    e.editor->showGS(1);
    ASSERT_TRUE(e.waitFor([&] { return (w = e.screen().find(title)) != 0; }));
    e.screen().close(w);
    EXPECT_TRUE(e.waitFor([&] { return !e.screen().find(title); }));
    EXPECT_EQ(trace.count("window shown \"" + title + "\""), 2);
    // The editor lives on.
    EXPECT_NE(e.screen().find("Brondel"), 0u);
}

}  // namespace help_test
