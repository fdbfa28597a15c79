// The main window's menus and buttons after a choice made with the
// pointer: keys typed later, over the main window or over the dialog the
// item opened, are theirs and never choose an item of the closed menu, or
// work the button, again.  A file selector that the keys never close is
// cancelled at the suite's deadline, and the test fails there.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/menu.h>
#include <tav/menubar.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <sys/stat.h>

namespace closedmenus_test {

using editortest::InProcess;

namespace {

enum Title { File = 0, Edit = 1 };
enum FileItem { Save = 1, SaveAs = 2 };
enum EditItem { Cut = 0 };

TavMenuBar* menuBar(InProcess& e)
{
    return dynamic_cast<TavMenuBar*>(e.editor->stage->object("menubar"));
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

// The index of the main window's title that reads the text.
unsigned titleNamed(InProcess& e, const std::string& text)
{
    TavMenuBar* bar = menuBar(e);
    for (unsigned i = 0; i < bar->count(); i++) {
        std::string label = bar->getLabel(i);
        label.erase(std::remove(label.begin(), label.end(), '\x17'), label.end());
        if (label == text)
            return i;
    }
    ADD_FAILURE() << "no title " << text;
    return 0;
}

} // namespace

// The user works in a field of the main window, or in a 2D buffer's stage,
// opens a menu of the main window and closes it, by Escape or after the
// dialog its item opened was cancelled: the keys typed next go where they
// went before the menu, the field's text, the stage's Ctrl+D.
TEST(EditorClosedMenus, KeysGoBackWhereTheUserHadThemOnceAMenuClosed)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* buffer = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return buffer->isShown() != 0; }));
    auto* box = new TavReliefRectangle(e.director, Tav2dRect(30, 30, 40, 30), 2);
    buffer->append(box, 0);
    auto* name = dynamic_cast<TavTextField*>(e.editor->stage->object("name"));
    ASSERT_NE(name, nullptr);
    const unsigned help = titleNamed(e, "Help");
    enum { VersionItem = 0 };

    for (bool inBuffer : {false, true})
        for (bool escape : {true, false}) {
            SCOPED_TRACE(std::string(inBuffer ? "the buffer's stage" : "the Name field") +
                         (escape ? ", Escape" : ", Version cancelled"));
            // Clicked, the box is selected and the buffer has the keys.
            ::Window window = inBuffer ? buffer->xWindow() : e.editor->stage->xWindow();
            Tav2dRect place = inBuffer ? box->bbox2d() : name->bbox2d();
            const int px = place.x + place.width - 5, py = place.y + place.height / 2;
            e.screen().click(window, px, py);
            if (inBuffer) {
                ASSERT_TRUE(e.waitFor([&] { return box->isSelected() != 0; }));
            }
            for (int i = 0; i < 3; i++)
                e.pump();
            name->setText("");
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

            if (escape) {
                TavPopupMenu* menu = e.open(help);
                e.screen().key(XK_Escape);
                ASSERT_TRUE(e.waitFor([&] { return menu->isShown() == 0; }));
            } else {
                auto closer = e.reply("Info", false);
                e.choose(help, VersionItem);
            }
            for (int i = 0; i < 3; i++)
                e.pump();

            const unsigned count = buffer->cardinal();
            e.screen().pointerTo(window, px, py);
            if (inBuffer)
                e.screen().key(XK_d, true);
            else
                e.screen().type("ab");
            for (int i = 0; i < 5; i++)
                e.pump();
            if (inBuffer)
                EXPECT_EQ(buffer->cardinal(), count + 1);
            else
                EXPECT_STREQ(name->getText(), "ab");
            buffer->deSelect();
            unsigned all = 0;
            TavActor** actors = buffer->objects(all);
            for (unsigned i = 0; i < all; i++)
                if (actors[i] != box)
                    buffer->remove(actors[i], 1);
            delete[] actors;
        }
}

// A button of the main window shows no sign of holding the keys: once its
// dialog is closed, a Return or space typed with the pointer still on it
// opens the dialog no more.
TEST(EditorClosedMenus, AReturnOrSpaceAfterAButtonOfTheMainWindowRunsItNoMore)
{
    stagetest::Trace trace;
    InProcess e;
    const struct
    {
        const char* button;
        const char* dialog;
    } buttons[] = {{"info", "Info"}, {"new2d", "Buffer name"}};
    for (const auto& b : buttons)
        for (const char* key : {"\r", " "}) {
            SCOPED_TRACE(std::string(b.button) + (*key == ' ' ? ", space" : ", Return"));
            trace.clear();
            auto shown = [&] {
                int count = 0;
                for (const std::string& line : editortest::lines(trace.text()))
                    count += line.rfind("dialog shown", 0) == 0;
                return count;
            };
            // Each dialog the button opens is closed, as a user cancels it.
            int closed = 0;
            editortest::Answerer closer([&] {
                ::Window w = e.screen().find(b.dialog);
                if (w && closed < shown()) {
                    e.screen().close(w);
                    closed++;
                }
                return false;
            });
            e.click(e.editor->stage, b.button);
            ASSERT_TRUE(e.waitFor([&] { return closed == 1 && !e.screen().find(b.dialog); }));
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

            auto* actor = dynamic_cast<Tav2dActor*>(e.editor->stage->object(b.button));
            Tav2dRect r = actor->bbox2d();
            e.screen().pointerTo(e.editor->stage->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
            e.screen().type(key);
            for (int i = 0; i < 10; i++)
                e.pump();
            EXPECT_EQ(shown(), 1);
        }
    EXPECT_EQ(e.editor->buffers.size(), 0u);
}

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
    e.choose(File, SaveAs);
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
    e.choose(File, SaveAs);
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
    e.choose(Edit, Cut);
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

// Another program destroys the File menu's window while it is open, as
// "xdotool windowclose" does, on a bare server and under a window manager:
// the menu closes and leaves the pointer and keyboard free, and File opens
// it again, drawn as before, its Save writing the buffer's file.
TEST(EditorClosedMenus, TheFileMenuDestroyedByAnotherProgramOpensAgainAndSaves)
{
    for (Desktop desktop : {bareServer, underWindowManager}) {
        SCOPED_TRACE(desktop == bareServer ? "bare server" : "under a window manager");
        InProcess e({"-nologo"}, {}, desktop);
        if (desktop == underWindowManager) {
            ZAM_REQUIRE_WINDOW_MANAGER(*e.windowManager());
        }
        editortest::XErrorCount errors;
        e.editor->create2dBuffer("panel");
        const std::string path = e.paths.dir.file("saved.tav");
        e.editor->current->setFileName(path.c_str());
        auto shown = [&](::Window w) {
            XRectangle box = e.screen().box(w);
            return e.screen().pixels(w, 0, 0, box.width, box.height);
        };
        auto colours = [](const std::vector<editortest::RGB>& pixels) {
            std::set<std::tuple<int, int, int>> distinct;
            for (const auto& c : pixels)
                distinct.insert({c.r, c.g, c.b});
            return distinct.size();
        };
        TavPopupMenu* menu = e.open(File);
        ASSERT_NE(menu, nullptr);
        const ::Window gone = menu->xWindow();
        std::vector<editortest::RGB> before;
        ASSERT_TRUE(e.waitFor([&] { return colours(before = shown(gone)) > 2; }));

        Display* other = XOpenDisplay(DisplayString(e.x()));
        ASSERT_NE(other, nullptr);
        XDestroyWindow(other, gone);
        XSync(other, False);
        ASSERT_TRUE(e.waitFor([&] { return menu->isShown() == 0; }));
        const ::Window root = DefaultRootWindow(other);
        EXPECT_TRUE(e.waitFor([&] {
            const bool free = XGrabPointer(other, root, False, 0, GrabModeAsync, GrabModeAsync,
                                           None, None, CurrentTime) == GrabSuccess &&
                              XGrabKeyboard(other, root, False, GrabModeAsync, GrabModeAsync,
                                            CurrentTime) == GrabSuccess;
            XUngrabPointer(other, CurrentTime);
            XUngrabKeyboard(other, CurrentTime);
            XSync(other, False);
            return free;
        })) << "the pointer or the keyboard stayed grabbed";
        XCloseDisplay(other);

        ASSERT_EQ(e.open(File), menu);
        const ::Window again = menu->xWindow();
        EXPECT_TRUE(e.waitFor([&] { return shown(again) == before; })) << "not drawn as it was";
        Tav2dRect item = menu->itemBox(Save);
        e.screen().click(again, item.x + item.width / 2, item.y + item.height / 2);
        ASSERT_TRUE(e.waitFor([&] { return menu->isShown() == 0; }));
        EXPECT_TRUE(e.waitFor([&] { return exists(path); }));
        XSync(e.x(), False);
        EXPECT_EQ(errors.errors(), 0);
    }
}

} // namespace closedmenus_test
