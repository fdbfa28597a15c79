// The tool windows: opened at the pointer and closed again by their door
// commands, closed by the window manager with their toggle turned back,
// counted open while iconified, and their draggable actors sharing the
// editor's two roles.
#include "tests/editor/editortest.h"

#include "editor/shell/dragdrop.h"
#include "editor/shell/toolwindows.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

#include <X11/Xatom.h>

#include <set>
#include <string>
#include <tuple>

namespace toolwindows_test {

using editortest::InProcess;

namespace {

TavToggle* toggle(InProcess& editor, const char* name)
{
    return dynamic_cast<TavToggle*>(editor.editor->stage->object(name));
}

// What a window manager does to iconify a window: unmaps it and says so
// in its WM_STATE.
void iconify(Display* x, ::Window w)
{
    Atom state = XInternAtom(x, "WM_STATE", False);
    long value[2] = {IconicState, None};
    XUnmapWindow(x, w);
    XChangeProperty(x, w, state, state, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(value), 2);
    XSync(x, False);
}

// Whether the 3d tool's window shows the lit red cube at the top of its
// column of actors.
bool showsTheRedCube(const editortest::Screen& screen, ::Window tool)
{
    for (int y = 10; y < 135; y += 2) {
        editortest::RGB cube = screen.pixel(tool, 85, y);
        if (cube.r > 100 && cube.r > 2 * cube.b)
            return true;
    }
    return false;
}

// The tool opens over the toggle that opened it: the door closes it.
TEST(ToolWindows, TheDoorOpensTheToolAtThePointerAndClosesItAgain)
{
    InProcess editor;
    editortest::Screen screen = editor.screen();
    struct Case
    {
        const char* toggle;
        const char* title;
        int width, height;
        void (EdtEditor::*door)();
    } cases[] = {{"3dscene", "3d Tool", 170, 270, &EdtEditor::threeDeeDoor},
                 {"2dstage", "2d Tool", 285, 370, &EdtEditor::twoDeeDoor}};
    for (const Case& c : cases) {
        editor.click(editor.editor->stage, c.toggle);
        ::Window tool = 0;
        ASSERT_TRUE(editor.waitFor([&] { return (tool = screen.find(c.title)) != 0; }))
            << c.title;
        XRectangle box = screen.box(tool);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        int px = 0, py = 0;
        unsigned buttons = 0;
        editor.director->queryPointer(px, py, buttons);
        int x = std::max(0, std::min(px - c.width / 2, 1024 - c.width));
        int y = std::max(0, std::min(py - c.height / 2, 768 - c.height));
        EXPECT_EQ(box.x, x) << c.title;
        EXPECT_EQ(box.y, y) << c.title;
        EXPECT_TRUE(toggle(editor, c.toggle)->isInverted());
        (editor.editor->*c.door)();
        EXPECT_TRUE(editor.waitFor([&] { return !screen.find(c.title); })) << c.title;
    }
}

TEST(ToolWindows, The3dToolShowsItsActorsOnMidnightBlue)
{
    InProcess editor;
    editor.editor->threeDeeDoor();
    ::Window tool = 0;
    editortest::Screen screen = editor.screen();
    ASSERT_TRUE(editor.waitFor([&] { return (tool = screen.find("3d Tool")) != 0; }));
    EXPECT_TRUE(editor.waitFor(
        [&] { return screen.pixel(tool, 14, 14) == editortest::RGB{25, 25, 112}; }));
    EXPECT_EQ(editor.editor->tool3d->theater->count(), 5u);
    EXPECT_TRUE(editor.waitFor([&] { return showsTheRedCube(screen, tool); }));
}

TEST(ToolWindows, TheWindowManagersCloseHidesTheToolAndTurnsItsToggleBack)
{
    InProcess editor;
    editortest::Screen screen = editor.screen();
    editor.click(editor.editor->stage, "3dscene");
    ::Window tool = 0;
    ASSERT_TRUE(editor.waitFor([&] { return (tool = screen.find("3d Tool")) != 0; }));
    ASSERT_TRUE(toggle(editor, "3dscene")->isInverted());
    screen.close(tool);
    EXPECT_TRUE(editor.waitFor([&] { return !screen.find("3d Tool"); }));
    EXPECT_FALSE(toggle(editor, "3dscene")->isInverted());
    // The door opens it again at the pointer.
    editor.editor->threeDeeDoor();
    EXPECT_TRUE(editor.waitFor([&] { return screen.find("3d Tool") != 0; }));
}

// A tool window destroyed by another program, as "xdotool windowclose"
// does, while shown (its toggle turns back, as when the window manager
// closes it) or while hidden: its toggle opens it again, drawn, the 3D
// tool with its scene; no X error comes of it.
TEST(ToolWindows, AToolDestroyedByAnotherProgramOpensAgainAtItsToggle)
{
    struct Case
    {
        const char* toggle;
        const char* title;
        void (EdtEditor::*door)();
        bool shown;
    } cases[] = {{"3dscene", "3d Tool", &EdtEditor::threeDeeDoor, true},
                 {"3dscene", "3d Tool", &EdtEditor::threeDeeDoor, false},
                 {"2dstage", "2d Tool", &EdtEditor::twoDeeDoor, true},
                 {"2dstage", "2d Tool", &EdtEditor::twoDeeDoor, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.shown ? ", destroyed shown" : ", destroyed hidden"));
        InProcess editor;
        editortest::XErrorCount errors;
        editortest::Screen screen = editor.screen();
        // Clicks on the toggle apart by more than a double click.
        auto clickToggle = [&] {
            editor.click(editor.editor->stage, c.toggle);
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
        };
        clickToggle();
        ::Window tool = 0;
        ASSERT_TRUE(editor.waitFor([&] { return (tool = screen.find(c.title)) != 0; }));
        if (!c.shown) {
            (editor.editor->*c.door)();
            ASSERT_TRUE(editor.waitFor([&] { return !screen.find(c.title); }));
        }
        Display* other = XOpenDisplay(DisplayString(editor.x()));
        XDestroyWindow(other, tool);
        XCloseDisplay(other);
        ASSERT_TRUE(editor.waitFor([&] { return !toggle(editor, c.toggle)->isInverted(); }));
        EXPECT_FALSE(screen.find(c.title)) << "shown again by itself";

        clickToggle();
        ::Window again = 0;
        ASSERT_TRUE(editor.waitFor([&] { return (again = screen.find(c.title)) != 0; }));
        EXPECT_NE(again, tool);
        EXPECT_TRUE(toggle(editor, c.toggle)->isInverted());
        XRectangle box = screen.box(again);
        EXPECT_TRUE(editor.waitFor([&] {
            std::set<std::tuple<int, int, int>> colours;
            for (const auto& p : screen.pixels(again, 0, 0, box.width, box.height))
                colours.insert({p.r, p.g, p.b});
            return colours.size() >= 4;
        })) << "drawn";
        if (std::string(c.title) == "3d Tool") {
            EXPECT_TRUE(editor.waitFor([&] { return showsTheRedCube(screen, again); }))
                << "the scene's red cube";
        }
        XSync(editor.x(), False);
        EXPECT_EQ(errors.errors(), 0);
    }
}

TEST(ToolWindows, AnIconifiedToolCountsAsOpen)
{
    InProcess editor;
    editortest::Screen screen = editor.screen();
    editor.editor->threeDeeDoor();
    ::Window tool = 0;
    ASSERT_TRUE(editor.waitFor([&] { return (tool = screen.find("3d Tool")) != 0; }));
    iconify(editor.x(), tool);
    editor.pump();
    ASSERT_TRUE(editor.editor->tool3d->stage->isIconified());
    // Hidden rather than shown again: the window stays off the screen.
    editor.editor->threeDeeDoor();
    editor.pump();
    EXPECT_FALSE(editor.editor->tool3d->stage->isShown());
    XWindowAttributes attributes;
    XGetWindowAttributes(editor.x(), tool, &attributes);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
}

// Only the exact role names are taken over, each kind by one role.
TEST(ToolWindows, DraggableActorsShareTheEditorsRoles)
{
    InProcess editor({"-nologo"}, [](const std::string& folder) {
        editortest::writeAll(folder + "/tav2dtool.tav",
                             editortest::readAll(ZAM_FIXTURES "/roles_tav2dtool.tav"));
    });
    EdtEditor* e = editor.editor;
    TavStage* tool2d = e->tool2d->stage;
    for (const char* name : {"label", "field", "slider", "TavScene"})
        EXPECT_EQ(tool2d->object(name)->getRole(), e->dragDropRole2d) << name;
    EXPECT_NE(tool2d->object("button")->getRole(), e->dragDropRole2d);
    EXPECT_NE(tool2d->object("toggle")->getRole(), e->dragDropRole2d);
    EXPECT_EQ(tool2d->object("title")->getRole(), nullptr);
    unsigned count = 0;
    TavActor** all = e->tool3d->theater->objects(count);
    ASSERT_EQ(count, 5u);
    for (unsigned i = 0; i < count; i++)
        EXPECT_EQ(all[i]->getRole(), e->dragDropRole3d) << all[i]->getName();
    delete[] all;
}

TEST(ToolWindows, A2dPanelWithoutAViewPortGivesAToolWithoutTheater)
{
    InProcess editor({"-nologo"}, [](const std::string& folder) {
        editortest::writeAll(folder + "/tav2dtool.tav",
                             editortest::readAll(ZAM_FIXTURES "/notavscene_tav2dtool.tav"));
    });
    EXPECT_EQ(editor.editor->tool2d->theater, nullptr);
    EXPECT_NE(editor.editor->tool2d->stage->object("button"), nullptr);
}

} // namespace

}  // namespace toolwindows_test
