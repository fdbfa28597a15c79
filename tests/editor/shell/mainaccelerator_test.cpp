// The stage menu: Shift with the right button posts it at the pointer of a
// buffer's window, the same press's drag and release choose an item there,
// "Grid" shows the grid on the stage and "Save" writes the stage to a file
// chosen in the file selector, or rings the bell when none is chosen, and
// with the editor's message when the file cannot be written.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/menu.h>
#include <tav/stage.h>

#include <X11/keysym.h>

namespace mainaccelerator_test {

using editortest::InProcess;

namespace {

class StageMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto answering = editor.answer("Buffer name", "target");
        editor.editor->create2dBuffer(nullptr);
        editor.pump();
        ASSERT_NE(editor.editor->current, nullptr);
        stage = editor.editor->current->stage();
        ASSERT_NE(stage, nullptr);
        editor.editor->addMenuAccelerator(stage);
        menu = editor.editor->popupMenus.back();
        ASSERT_EQ(menu->count(), 6u);
    }

    // Posts the menu with Shift and the right button at the pixel of the
    // stage's window, then drags to the item and lets go there; the
    // release comes back once the menu's choice has run.
    void choose(int px, int py, unsigned item)
    {
        Display* x = editor.x();
        KeyCode shift = XKeysymToKeycode(x, XK_Shift_L);
        editor.screen().pointerTo(stage->xWindow(), px, py);
        editor.pump();
        XTestFakeKeyEvent(x, shift, True, CurrentTime);
        XTestFakeButtonEvent(x, 3, True, CurrentTime);
        XTestFakeKeyEvent(x, shift, False, CurrentTime);
        ASSERT_TRUE(editor.waitFor([&] { return menu->isShown() && menu->postedBox().width; }));
        Tav2dRect posted = menu->postedBox();
        int ox = 0, oy = 0;
        ::Window child;
        XTranslateCoordinates(x, stage->xWindow(), DefaultRootWindow(x), px, py, &ox, &oy,
                              &child);
        EXPECT_EQ(posted.x, ox);
        EXPECT_EQ(posted.y, oy);
        Tav2dRect target = menu->itemBox(item);
        int tx = posted.x + target.x + target.width / 2;
        int ty = posted.y + target.y + target.height / 2;
        for (int i = 1; i <= 6; i++) {
            XTestFakeMotionEvent(x, -1, ox + (tx - ox) * i / 6, oy + (ty - oy) * i / 6,
                                 CurrentTime);
            editor.pump();
        }
        XTestFakeButtonEvent(x, 3, False, CurrentTime);
        ASSERT_TRUE(editor.waitFor([&] { return !menu->isShown(); }));
        EXPECT_EQ(menu->getChosen(), long(item));
    }

    InProcess editor;
    TavStage* stage = nullptr;
    TavPopupMenu* menu = nullptr;
};

TEST_F(StageMenu, GridItemShowsAndHidesTheGrid)
{
    editortest::Screen screen = editor.screen();
    // A point of the grid, clear of where the menu is posted.
    const int gx = 20, gy = 20;
    const editortest::RGB bare = screen.pixel(stage->xWindow(), gx, gy);
    choose(60, 60, 5);
    EXPECT_TRUE(menu->getItem(5)->isChecked());
    ASSERT_TRUE(editor.waitFor([&] { return !(screen.pixel(stage->xWindow(), gx, gy) == bare); }));
    choose(60, 60, 5);
    EXPECT_FALSE(menu->getItem(5)->isChecked());
    EXPECT_TRUE(editor.waitFor([&] { return screen.pixel(stage->xWindow(), gx, gy) == bare; }));
}

// A file that cannot be written is told in the editor's message field, as
// the editor's own Save tells it, not only on the standard error.
TEST_F(StageMenu, SaveWritesTheStageToANewFileOrRingsWithoutOneOrWhenItCannot)
{
    stage->append(new Tav2dActor(editor.director, Tav2dRect(100, 100, 30, 20)), 0);
    editortest::TempDir folder;
    const std::string file = folder.file("menu.tav"), nowhere = folder.file("missing/menu.tav");
    auto* field = dynamic_cast<TavTextField*>(editor.editor->stage->object("message"));
    ASSERT_NE(field, nullptr);
    const char* failed = "Save ... : Something wrong has occurred.";
    struct Case
    {
        const char* answer;
        bool written;
        const char* message;
    } cases[] = {{nullptr, false, ""}, {nowhere.c_str(), false, failed}, {file.c_str(), true, ""}};
    for (const Case& c : cases) {
        stagetest::Trace trace;
        field->setText("");
        auto typist = editor.answer("File", c.answer, InProcess::fileField);
        choose(60, 60, 3);
        EXPECT_EQ(trace.count("bell 0"), c.written ? 0 : 1) << trace.text();
        EXPECT_EQ(editortest::readAll(file).rfind("TAV", 0) == 0, c.written);
        EXPECT_STREQ(field->getText(), c.message) << (c.answer ? c.answer : "cancelled");
    }
    TavStage reread(editor.director, Tav2dRect(0, 0, 100, 100), "reread", 0, 0);
    ASSERT_TRUE(reread.read(file.c_str(), -1));
    EXPECT_EQ(reread.cardinal(), 1u);
}

} // namespace

}  // namespace mainaccelerator_test
