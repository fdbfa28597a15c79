// The keys of a program's windows under a window manager, which gives each
// new top-level window the keyboard.  Until a click gives them to a view,
// they reach the stage under the pointer, as they do without a window
// manager: a stage inside the main window, as the editor shows its
// buffers, takes its own shortcuts there, also once a menu posted over
// the window has closed.  The program runs on a private server of its own
// with openbox.
#include "stagetest.h"

#include <tav/menu.h>

// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "window_manager.h"

#include <X11/keysym.h>

namespace windowmanager_test {

namespace {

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
        main->add(&mainDuplicate);
        buffer->add(&bufferDuplicate);
        buffer->add(&bufferDelete);
        buffer->show();
        main->show();
    }
    ~Program()
    {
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
    void key(KeySym key, bool control)
    {
        const KeyCode held = control ? XKeysymToKeycode(x(), XK_Control_L) : 0;
        screen::Key(x(), XKeysymToKeycode(x(), key), held);
    }

    TavDirector* director;
    TavStage* main;
    TavStage* buffer;
    KeyCount mainDuplicate{4};
    KeyCount bufferDuplicate{4};
    KeyCount bufferDelete{127};
};

} // namespace

TEST(WindowManagerKeys, ReachTheStageUnderThePointerUntilAClickGivesThemToOne)
{
    PrivateServer server;
    ZAM_REQUIRE_SERVER(server.x());
    WindowManager manager(server.x(), server.name());
    ZAM_REQUIRE_WINDOW_MANAGER(manager);
    Program p(server.name());
    ::Window main = manager.waitForFocused("Main", [&] { p.pump(); });
    ASSERT_EQ(main, p.main->xWindow());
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

} // namespace windowmanager_test
