// The keys of a program's windows under a window manager, which gives each
// new top-level window the keyboard.  Until a click gives them to a view,
// they reach the stage under the pointer, as they do without a window
// manager: a stage inside the main window, as the editor shows its
// buffers, takes its own shortcuts there, also once a menu posted over
// the window has closed, and another of the program's windows takes them
// over it too; with the pointer over none, the window that has the
// keyboard takes them.  A tool window that takes no keys never keeps them.
// The program runs on a private server of its own with openbox.
#include "stagetest.h"

#include <tav/menu.h>

// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "window_manager.h"

#include <X11/keysym.h>

#include <memory>

namespace windowmanager_test {

// Counts the presses of one key, with or without Control, that reach the
// stage it is added to.
struct KeyCount : TavAccelerator
{
    explicit KeyCount(unsigned long code) : TavAccelerator(TavEvKeyDown, code, 0) {}
    void input2d(TavStage*, const TavEvent&) override { count++; }
    int count = 0;
};

class Program
{
public:
    explicit Program(const std::string& display)
    {
        tavtest::useDataFolder();
        director = new TavDirector("wmtest", display.c_str(), 0, nullptr);
        main = new TavStage(director, Tav2dRect(40, 40, 320, 240), "Main", 0, 0);
        buffer = new TavStage(main, Tav2dRect(20, 60, 200, 150));
        tool = new TavStage(director, Tav2dRect(500, 40, 200, 200), "Tool", 0, 0);
        main->add(&mainDuplicate);
        buffer->add(&bufferDuplicate);
        buffer->add(&bufferDelete);
        tool->add(&toolDuplicate);
        buffer->show();
        main->show();
    }
    ~Program()
    {
        delete tool;
        delete buffer;
        delete main;
        delete director;
    }

    Display* x() const { return director->xDisplay(); }
    void pump() { tavtest::PumpTavkit(x()); }
    // Until the count reaches the number, the program's loop running.
    bool counted(const int& count, int number)
    {
        return waiting::Until([&] {
            pump();
            return count >= number;
        });
    }
    // Moves the pointer to the pixel of the window, and waits until the
    // server has it there: after a click the window manager holds the
    // pointer's motion back a while.
    void pointTo(::Window w, int px, int py)
    {
        screen::PointerTo(x(), w, px, py);
        waiting::Until([&] {
            pump();
            ::Window root, child;
            int rx, ry, wx = -1, wy = -1;
            unsigned mask;
            XQueryPointer(x(), w, &root, &child, &rx, &ry, &wx, &wy, &mask);
            return wx == px && wy == py;
        });
    }
    void key(KeySym key, bool control)
    {
        const KeyCode held = control ? XKeysymToKeycode(x(), XK_Control_L) : 0;
        screen::Key(x(), XKeysymToKeycode(x(), key), held);
    }

    TavDirector* director;
    TavStage* main;
    TavStage* buffer;
    // Another top-level window, shown by the tests that need it.
    TavStage* tool;
    KeyCount mainDuplicate{4};
    KeyCount bufferDuplicate{4};
    KeyCount bufferDelete{127};
    KeyCount toolDuplicate{4};
};

// The program on its server under openbox, once the main window has the
// keyboard.
class WindowManagerKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_SERVER(server.x());
        ZAM_REQUIRE_WINDOW_MANAGER(manager);
        program = std::make_unique<Program>(server.name());
        ASSERT_EQ(manager.waitForFocused("Main", [&] { program->pump(); }),
                  program->main->xWindow());
    }

    PrivateServer server;
    WindowManager manager{server.x(), server.name()};
    std::unique_ptr<Program> program;
};

TEST_F(WindowManagerKeys, ReachTheStageUnderThePointerUntilAClickGivesThemToOne)
{
    Program& p = *program;
    ::Window main = p.main->xWindow();
    ::Window buffer = p.buffer->xWindow();

    screen::PointerTo(p.x(), buffer, 100, 75);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.bufferDuplicate.count, 1));
    p.key(XK_Delete, false);
    EXPECT_TRUE(p.counted(p.bufferDelete.count, 1));
    screen::PointerTo(p.x(), main, 300, 20);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.mainDuplicate.count, 1));

    // A menu posted with a grab takes the keys for a while and gives them
    // back as they were: to the stage under the pointer.
    const char* labels[] = {"Open", "Save"};
    auto* menu = new TavPopupMenu(p.director, 2, labels, 2, nullptr);
    p.main->append(menu, 0);
    menu->show(Tav2dPoint(250, 250), 1);
    ASSERT_TRUE(waiting::Until([&] {
        p.pump();
        return menu->isShown() && screen::Viewable(p.x(), menu->xWindow());
    }));
    p.key(XK_Escape, false);
    ASSERT_TRUE(waiting::Until([&] {
        p.pump();
        return !menu->isShown();
    }));
    screen::PointerTo(p.x(), buffer, 100, 75);
    p.key(XK_Delete, false);
    EXPECT_TRUE(p.counted(p.bufferDelete.count, 2));

    // A click on the main window's empty place gives it the keys, wherever
    // the pointer goes then.
    screen::Click(p.x(), main, 300, 20);
    screen::PointerTo(p.x(), buffer, 100, 75);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.mainDuplicate.count, 2));
    EXPECT_EQ(p.bufferDuplicate.count, 1);
}

// The window manager gives the tool, shown last, the keyboard: a key
// typed with the pointer over the main window reaches the stage under the
// pointer there, and with the pointer over none of the program's windows
// the tool's.
TEST_F(WindowManagerKeys, ReachTheWindowUnderThePointerWhereverTheKeyboardIs)
{
    Program& p = *program;
    p.tool->show();
    ASSERT_EQ(manager.waitForFocused("Tool", [&] { p.pump(); }), p.tool->xWindow());

    screen::PointerTo(p.x(), p.buffer->xWindow(), 100, 75);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.bufferDuplicate.count, 1));
    screen::PointerTo(p.x(), p.main->xWindow(), 300, 20);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.mainDuplicate.count, 1));
    screen::PointerTo(p.x(), DefaultRootWindow(p.x()), 1000, 740);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.toolDuplicate.count, 1));
    EXPECT_EQ(p.bufferDuplicate.count, 1);
    EXPECT_EQ(p.mainDuplicate.count, 1);
}

// A click in a tool window that takes no keys gives it neither the
// keyboard, which the window manager keeps where it was, nor the keys of
// the program: they stay with the stage under the pointer.
TEST_F(WindowManagerKeys, AToolThatTakesNoKeysLeavesThemWhereTheyWere)
{
    Program& p = *program;
    p.tool->setTakesKeyboard(0);
    p.tool->show();
    ASSERT_TRUE(screen::WaitForViewable(p.x(), p.tool->xWindow(), [&] { p.pump(); }));

    screen::Click(p.x(), p.tool->xWindow(), 100, 100);
    p.pointTo(p.buffer->xWindow(), 100, 75);
    p.key(XK_d, true);
    EXPECT_TRUE(p.counted(p.bufferDuplicate.count, 1));
    EXPECT_EQ(p.toolDuplicate.count, 0);
    EXPECT_EQ(manager.waitForFocused("Main", [&] { p.pump(); }), p.main->xWindow());
}

} // namespace windowmanager_test
