// Scroll bars driven with real input (XTEST) on the test server: arrow and
// page presses with their repeat timing, the slider drag, the middle
// button, the keys, the focus, the "ScrollBar" interactor, and a bar
// deleted while it repeats.
#include "../gadgets/gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/symbol.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarinteractor.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/timer.h>

#include <chrono>

ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221vsbinter);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);

namespace scrollbarinput_test {

namespace {

using Clock = std::chrono::steady_clock;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// Every report: the value and when it came.
struct Report
{
    long value;
    Clock::time_point at;
};
std::vector<Report> reports;

void changed(ZamGraphic* graphic, void*)
{
    reports.push_back({static_cast<ZamScrollBar*>(graphic)->getValue(), Clock::now()});
}

void deleteBar(ZamGraphic* graphic, void*)
{
    reports.push_back({0, Clock::now()});
    ZamContainer::getContainer(graphic)->removeObject(graphic, 0);
    delete graphic;
}

class ScrollBarInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        display_->setCurrentLook(ZamLookMotif);
        input_ = zamtest::FakeInput(x_);
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 300, 200), 1);
        panel_->registerCallback("changed", changed);
        panel_->registerCallback("delete", deleteBar);
        // 100 x 17 at (20, 20): arrows at 22..35 and 105..118, track from
        // 35, 70 long.
        bar_ = new ZamScrollBar(display_.get(), ZamRect(20, 20, 100, 17), ZamHorizontal);
        bar_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("changed", 1));
        panel_->addObject(bar_, 0);
        vertical_ = new ZamScrollBar(display_.get(), ZamRect(200, 20, 17, 150), ZamVertical);
        vertical_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("changed", 1));
        panel_->addObject(vertical_, 0);
        reports.clear();
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        Window top = panel_->getDrawable();
        lock_ = zamtest::ExclusiveInput(x_, top);
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        input_.moveTo(top, 280, 190);
        DispatchPending(display_.get());
    }
    void TearDown() override
    {
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    void button(unsigned int which, bool down) { XTestFakeButtonEvent(x_, which, down, 0); }
    void key(KeySym keysym)
    {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), True, 0);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), False, 0);
        settle();
    }
    void settle() { DispatchPending(display_.get()); }
    template <typename Condition>
    bool runUntil(Condition done)
    {
        return zamtest::RunUntil(display_.get(), done);
    }
    void runFor(int milliseconds) { zamtest::RunFor(display_.get(), milliseconds); }
    std::vector<long> values() const
    {
        std::vector<long> found;
        for (const Report& r : reports)
            found.push_back(r.value);
        return found;
    }
    void focusOn(ZamScrollBar* bar)
    {
        panel_->setFocus(bar, 0);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    gadgettest::Panel* panel_ = nullptr;
    ZamScrollBar* bar_ = nullptr;
    ZamScrollBar* vertical_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

TEST_F(ScrollBarInput, AClickOnTheIncrementArrowStepsOnceAndAHeldOneRepeats)
{
    moveTo(110, 28);
    button(1, true);
    settle();
    EXPECT_EQ(values(), std::vector<long>{51});
    EXPECT_EQ(bar_->getPressedPart(), ZamScrollBar::IncrementArrow);
    button(1, false);
    settle();
    EXPECT_EQ(bar_->getPressedPart(), 0);
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
    runFor(300);
    EXPECT_EQ(values(), std::vector<long>{51}) << "the release ended the repetition";

    // Held: the second step 250 ms after the press, then one every 50 ms
    // until the end of the range, where the repetition stops.
    reports.clear();
    button(1, true);
    ASSERT_TRUE(runUntil([this] { return bar_->getValue() == 90; }));
    runFor(150);
    ASSERT_EQ(reports.size(), 39u);
    for (size_t i = 0; i < reports.size(); i++)
        EXPECT_EQ(reports[i].value, 52 + static_cast<long>(i));
    EXPECT_GE(reports[1].at - reports[0].at, std::chrono::milliseconds(240));
    for (size_t i = 2; i < reports.size(); i++)
        EXPECT_GE(reports[i].at - reports[i - 1].at, std::chrono::milliseconds(45)) << i;
    const auto total = reports.back().at - reports[0].at;
    EXPECT_GE(total, std::chrono::milliseconds(250 + 37 * 50 - 50));
    ASSERT_NE(ZamScrollBar::getRepeatTimer(), nullptr);
    EXPECT_FALSE(ZamScrollBar::getRepeatTimer()->isRunning()) << "stopped at the end";
    button(1, false);
    settle();
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
}

TEST_F(ScrollBarInput, TheDecrementArrowAtTheMinimumDoesNothing)
{
    bar_->setValue(0, 1);
    moveTo(25, 28);
    button(1, true);
    settle();
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
    EXPECT_EQ(bar_->getPressedPart(), ZamScrollBar::DecrementArrow);
    runFor(300);
    button(1, false);
    settle();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(bar_->getValue(), 0);
    EXPECT_EQ(bar_->getPressedPart(), 0);
}

TEST_F(ScrollBarInput, MotifPagePressesRunOnToTheEndOfTheRange)
{
    // In the track after the slider (which is at 70..76): pages forward,
    // on past the pointer to 90.
    moveTo(90, 28);
    button(1, true);
    settle();
    EXPECT_EQ(values(), std::vector<long>{60});
    EXPECT_EQ(bar_->getPressedPart(), ZamScrollBar::PageForward);
    ASSERT_TRUE(runUntil([this] { return bar_->getValue() == 90; }));
    button(1, false);
    settle();
    EXPECT_EQ(values(), (std::vector<long>{60, 70, 80, 90}));

    // Before the slider: backward to the minimum.
    reports.clear();
    moveTo(40, 28);
    button(1, true);
    ASSERT_TRUE(runUntil([this] { return bar_->getValue() == 0; }));
    button(1, false);
    settle();
    EXPECT_EQ(values().front(), 80);
    EXPECT_EQ(values().back(), 0);
    EXPECT_EQ(bar_->getPressedPart(), 0);
}

TEST_F(ScrollBarInput, DraggingTheSliderReportsEachStep)
{
    // The slider of value 50 starts at 35 + 35 = 70; grabbed 2 pixels in.
    moveTo(72, 28);
    button(1, true);
    settle();
    EXPECT_EQ(bar_->getPressedPart(), ZamScrollBar::Slider);
    EXPECT_TRUE(reports.empty());
    // The slider start follows the pointer: 35 + 10 is value 10 * 90 / 64.
    moveTo(47, 28);
    settle();
    EXPECT_EQ(bar_->getValue(), 10 * 90 / 64);
    EXPECT_EQ(values(), std::vector<long>{10 * 90 / 64});
    // Motif follows the pointer anywhere.  Past the top end every motion
    // reports, the value staying at its limit; at the bottom end the
    // value asked for is the minimum, and only a change reports.
    moveTo(150, 150);
    settle();
    moveTo(151, 150);
    settle();
    moveTo(2, 150);
    settle();
    moveTo(3, 150);
    settle();
    EXPECT_EQ(values(), (std::vector<long>{10 * 90 / 64, 90, 90, 0}));
    button(1, false);
    settle();
    EXPECT_EQ(bar_->getPressedPart(), 0);
}

TEST_F(ScrollBarInput, TheMiddleButtonCentresTheSliderOnThePointer)
{
    // On an arrow the press is not taken.
    moveTo(25, 28);
    input_.click(2);
    settle();
    EXPECT_TRUE(reports.empty());
    // In the track, once a second press no longer makes a double click:
    // the slider (6 long) is centred on the pointer, and a drag follows.
    runFor(300);
    moveTo(53, 28);
    button(2, true);
    settle();
    EXPECT_EQ(bar_->getValue(), (53 - 3 - 35) * 90 / 64);
    EXPECT_EQ(bar_->getPressedPart(), ZamScrollBar::Slider);
    moveTo(63, 28);
    settle();
    EXPECT_EQ(bar_->getValue(), (63 - 3 - 35) * 90 / 64);
    button(2, false);
    settle();
    EXPECT_EQ(values().size(), 2u);
}

TEST_F(ScrollBarInput, KeysStepAlongTheBarsDirection)
{
    moveTo(60, 28);
    focusOn(bar_);
    EXPECT_TRUE(bar_->hasFocus());
    struct Step
    {
        KeySym key;
        long value;
    } steps[] = {{XK_Home, 0},  {XK_End, 90},   {XK_Left, 89}, {XK_Right, 90},
                 {XK_Prior, 80}, {XK_Next, 90}, {XK_Up, 90},   {XK_Down, 90}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(bar_->getValue(), s.value) << XKeysymToString(s.key);
        EXPECT_EQ(bar_->getPressedPart(), 0) << "the release ends the page mark";
    }
    EXPECT_EQ(values(), (std::vector<long>{0, 90, 89, 90, 80, 90}));

    // The vertical bar takes Up and Down but not Left.
    focusOn(vertical_);
    ZamEvent left;
    left.type = ZamEvKeyDown;
    left.data.code = ZamKeyLeft;
    EXPECT_EQ(vertical_->handleEvent(left), 0);
    ZamEvent down = left;
    down.data.code = ZamKeyDown;
    EXPECT_EQ(vertical_->handleEvent(down), 1);
    EXPECT_EQ(vertical_->getValue(), 51);
    ZamEvent next = left;
    next.data.code = ZamKeyNext;
    EXPECT_EQ(vertical_->handleEvent(next), 1);
    EXPECT_EQ(vertical_->getPressedPart(), ZamScrollBar::PageForward);
    ZamEvent tab = left;
    tab.type = ZamEvKeyUp;
    tab.data.code = ZamKeyTab;
    EXPECT_EQ(vertical_->handleEvent(tab), 0);
    ZamEvent release = tab;
    release.data.code = ZamKeyNext;
    EXPECT_EQ(vertical_->handleEvent(release), 1);
    EXPECT_EQ(vertical_->getPressedPart(), 0);
    // Keys are ignored while the first button is down.
    next.modifiers = ZamModButton1;
    EXPECT_EQ(vertical_->handleEvent(next), 0);
    EXPECT_EQ(vertical_->getValue(), 61);
}

TEST_F(ScrollBarInput, LosingTheFocusEndsAPress)
{
    focusOn(bar_);
    moveTo(110, 28);
    button(1, true);
    settle();
    ASSERT_NE(ZamScrollBar::getRepeatTimer(), nullptr);
    focusOn(vertical_);
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
    EXPECT_EQ(bar_->getPressedPart(), 0);
    EXPECT_FALSE(bar_->hasFocus());
    runFor(300);
    button(1, false);
    settle();
    EXPECT_EQ(values(), std::vector<long>{51});
}

// A container's "ScrollBar" interactor takes the reports.
class CountingInteractor : public ZamViewSBInteractor
{
public:
    void valueChanged(ZamContainer* container, ZamScrollBar* bar) override
    {
        containers.push_back(container);
        values.push_back(bar->getValue());
    }
    std::vector<ZamContainer*> containers;
    std::vector<long> values;
};

TEST_F(ScrollBarInput, TheScrollBarInteractorTakesTheReports)
{
    EXPECT_EQ(ZamGetViewInteractor("ScrollBar"), CreateViewSBInteractor());
    CountingInteractor interactor;
    panel_->setObjectInteractor(bar_, &interactor);
    moveTo(110, 28);
    input_.click(1);
    settle();
    // Drags report through drag, which by default is a value change.  The
    // slider of value 51 starts at 71.
    moveTo(73, 28);
    button(1, true);
    settle();
    moveTo(47, 28);
    settle();
    button(1, false);
    settle();
    EXPECT_EQ(interactor.values, (std::vector<long>{51, 10 * 90 / 64}));
    EXPECT_EQ(interactor.containers, (std::vector<ZamContainer*>{panel_, panel_}));
    EXPECT_TRUE(reports.empty()) << "the bar's own callbacks were not called";
    panel_->setObjectInteractor(bar_, nullptr);
}

// A bar deleted by its callback while its arrow repeats takes its repeat
// timer with it, and nothing touches it afterwards.
TEST_F(ScrollBarInput, ABarDeletedWhileRepeatingStopsItsTimer)
{
    auto* doomed = new ZamScrollBar(display_.get(), ZamRect(20, 100, 100, 17), ZamHorizontal);
    doomed->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("delete", 1));
    panel_->addObject(doomed, 0);
    moveTo(110, 108);
    button(1, true);
    settle();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
    runFor(400);
    button(1, false);
    settle();
    EXPECT_EQ(reports.size(), 1u);

    // Deleted from outside while the timer waits.
    moveTo(110, 28);
    button(1, true);
    settle();
    ASSERT_NE(ZamScrollBar::getRepeatTimer(), nullptr);
    panel_->removeObject(bar_, 0);
    delete bar_;
    EXPECT_EQ(ZamScrollBar::getRepeatTimer(), nullptr);
    runFor(400);
    button(1, false);
    settle();
}

} // namespace

}  // namespace scrollbarinput_test
