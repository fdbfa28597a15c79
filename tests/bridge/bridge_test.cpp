// The bridge: finding a director by display, the window-manager hints of a
// fixed-size transient panel, and the joint loop serving both toolkits, its
// 3D timers and idle work included when no event arrives.
#include <bridge/bridge.h>

#include <platform/tavkit/tavtest.h>

#include <zamkit/render/timer.h>

#include <X11/Xatom.h>

#include <string>

namespace bridge_test {

namespace {

TEST(Bridge, DirectorFromDisplayFindsTheFirstOnTheSameConnection)
{
    ZAM_REQUIRE_DISPLAY();
    ZamDisplay gui("bridgetest", nullptr, 0, nullptr);
    ZamDisplay other("bridgetest", nullptr, 0, nullptr);
    EXPECT_EQ(TavDirectorFromDisplay(&gui), nullptr);

    auto* first = new TavDirector(gui.getXDisplay(), "first");
    auto* second = new TavDirector(gui.getXDisplay(), "second");
    EXPECT_EQ(TavDirectorFromDisplay(&gui), first);
    EXPECT_EQ(TavDirectorFromDisplay(&other), nullptr);
    EXPECT_EQ(TavDirectorFromDisplay(nullptr), nullptr);
    EXPECT_EQ(TavDisplayFromDirector(first), nullptr);
    delete first;
    EXPECT_EQ(TavDirectorFromDisplay(&gui), second);
    delete second;
}

TEST(Bridge, FixedSizeAndTransientSetsBothSizesAndTheOwner)
{
    ZAM_REQUIRE_DISPLAY();
    ZamDisplay gui("bridgetest", nullptr, 0, nullptr);
    ZamView owner(&gui, "Mainpanel", "Mainpanel", ZamRect(0, 0, 680, 633), 0);
    ZamView about(&gui, "About", "About", ZamRect(0, 0, 300, 152), 0);
    Display* x = gui.getXDisplay();
    Window window = about.getSystemView();

    // Hints set before are kept.
    XSizeHints before{};
    before.flags = PResizeInc;
    before.width_inc = before.height_inc = 4;
    XSetWMNormalHints(x, window, &before);

    FixedSizeAndTransient(&about, 300, 152, &owner);

    XSizeHints hints{};
    long supplied;
    ASSERT_TRUE(XGetWMNormalHints(x, window, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize | PResizeInc), PMinSize | PMaxSize | PResizeInc);
    EXPECT_EQ(hints.min_width, 300);
    EXPECT_EQ(hints.max_width, 300);
    EXPECT_EQ(hints.min_height, 152);
    EXPECT_EQ(hints.max_height, 152);
    EXPECT_EQ(hints.width_inc, 4);

    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(x, window, &transientFor));
    EXPECT_EQ(transientFor, owner.getSystemView());
}

// A 3D timer that counts its runs and ends the process on its third.
class CountingTimer : public TavTimer
{
public:
    void activate() override
    {
        if (++runs == 3)
            TavExit(7);
        run(0, 20);
    }
    int runs = 0;
};

// Idle work that ends the process after some rounds.
class Rounds : public TavWorkProcedure
{
public:
    int doWork(TavDirector*) override
    {
        if (++rounds == 5)
            TavExit(8);
        return 1;
    }
    int rounds = 0;
};

// The joint loop wakes for a 3D timer though the server sends nothing.
TEST(BridgeLoop, RunsThe3DTimersWithoutEvents)
{
    ZAM_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZamDisplay gui("bridgetest", nullptr, 0, nullptr);
            new TavDirector(gui.getXDisplay(), "loop");
            XSync(gui.getXDisplay(), False);
            auto* timer = new CountingTimer;
            timer->run(0, 20);
            TavZamPlay();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(BridgeLoop, RunsIdleWorkWithoutEvents)
{
    ZAM_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZamDisplay gui("bridgetest", nullptr, 0, nullptr);
            auto* director = new TavDirector(gui.getXDisplay(), "loop");
            XSync(gui.getXDisplay(), False);
            director->add(new Rounds);
            TavZamPlay();
        },
        ::testing::ExitedWithCode(8), "");
}

// An event of the 3D toolkit's window reaches it through the loop: the
// scene follows the resize of the GUI toolkit's window that holds it, and
// a GUI timer's callback ends the process with the scene's width.
TEST(BridgeLoop, HandsEachEventToBothToolkits)
{
    ZAM_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            tavtest::Stage stage(200, 160);
            XResizeWindow(stage.x(), stage.view->getSystemView(), 240, 180);
            XSync(stage.x(), False);
            static TavScene* scene = stage.scene;
            ZamTimer check(stage.gui.get(), 0, 300,
                           [](ZamTimer*, void*) { TavExit(scene->width() == 240 ? 0 : 3); },
                           nullptr);
            check.run();
            TavZamPlay();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

}  // namespace bridge_test
