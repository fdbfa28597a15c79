// The main window's menus after a choice made with the pointer: keys typed
// later, over the main window or over the dialog the item opened, are
// theirs and never choose an item of the closed menu again.  A file
// selector that the keys never close is cancelled at the suite's deadline,
// and the test fails there.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/menu.h>
#include <tav/menubar.h>

#include <sys/stat.h>

namespace closedmenus_test {

using editortest::InProcess;

namespace {

enum Title { File = 0, Edit = 1 };
enum FileItem { SaveAs = 2 };
enum EditItem { Cut = 0 };

void choose(InProcess& e, Title title, unsigned item)
{
    e.choose(title, item);
}

std::string message(InProcess& e)
{
    return dynamic_cast<TavTextField*>(e.editor->stage->object("message"))->getText();
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

TEST(EditorClosedMenus, SaveAsWithANameAndReturnWritesTheFileOnceAndLeavesNoDialog)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    const std::string path = e.paths.dir.file("saved.tav");
    stagetest::Trace trace;
    dialogtest::DeadlineGuard guard(*e.editor->fileSelector);
    auto typist = e.answer("File", path.c_str(), InProcess::fileField);
    // A file selector that came back would wait for an answer: it is
    // closed, as a user would close it.
    editortest::Answerer closer([&] {
        ::Window again = e.screen().find("File");
        if (!again || trace.count("dialog shown \"\"") < 2)
            return false;
        e.screen().close(again);
        return true;
    });
    choose(e, File, SaveAs);
    ASSERT_FALSE(guard.fired()) << "the file selector never closed";
    ASSERT_TRUE(e.waitFor([&] { return exists(path); }));
    // What the typing left queued, the release of Return, runs.
    for (int i = 0; i < 10; i++)
        e.pump();
    EXPECT_EQ(trace.count("dialog shown \"\""), 1) << trace.text();
    EXPECT_EQ(e.screen().find("File"), 0u);
    EXPECT_NE(message(e), "Save as ... : Aborted.");
}

TEST(EditorClosedMenus, AQTypedOverTheSaveAsDialogGoesIntoItsField)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    bool typed = false;
    std::string inField;
    dialogtest::DeadlineGuard guard(*e.editor->fileSelector);
    // Before any click in the dialog, the pointer over it; then closed.
    editortest::Answerer typist([&] {
        ::Window w = e.screen().find("File");
        if (!w)
            return false;
        TavTextField* field = e.editor->fileSelector->field();
        if (!typed) {
            XRectangle box = e.screen().box(w);
            e.screen().pointerTo(w, box.width / 2, 20);
            e.screen().type("q");
            typed = true;
            return false;
        }
        if (!field || std::string(field->getText()) != "q")
            return false;
        inField = field->getText();
        e.screen().close(w);
        return true;
    });
    choose(e, File, SaveAs);
    ASSERT_FALSE(guard.fired()) << "the file selector never closed";
    EXPECT_EQ(inField, "q");
    EXPECT_EQ(message(e), "Save as ... : Aborted.");
    EXPECT_NE(e.editor->current, nullptr);
}

TEST(EditorClosedMenus, AReturnAfterCutDeletesNothingMore)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* panel = e.editor->current->stage();
    auto* a = new TavButton(e.director, Tav2dRect(10, 10, 80, 26), "a");
    auto* b = new TavButton(e.director, Tav2dRect(10, 50, 80, 26), "b");
    panel->append(a, 0);
    panel->append(b, 0);
    a->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == a; }));
    choose(e, Edit, Cut);
    ASSERT_EQ(panel->cardinal(), 1u);

    b->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == b; }));
    Tav2dRect box = e.editor->stage->bbox();
    e.screen().pointerTo(e.editor->stage->xWindow(), box.width - 5, box.height - 5);
    e.screen().type("\r");
    for (int i = 0; i < 10; i++)
        e.pump();
    EXPECT_EQ(panel->cardinal(), 1u);
    EXPECT_EQ(e.editor->selection, b);
}

} // namespace closedmenus_test
