// Sliders, scroll bars and thumb wheels: their four values set together,
// their orientation and increments, a scroll bar's page steps, a wheel's
// arrows and its continuous or final callback, and their panel records.
#include "stagetest.h"

namespace values_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::TempDir;

TEST(Values, TheFourValuesAreKeptInOrderAndWithinTheSliderSize)
{
    // Made without a display, as setting values needs no window.
    TavDirector director(nullptr, "values");
    TavSlider slider(&director, Tav2dRect(0, 0, 100, 16), 0, 100, 0);
    // The bounds are put in order first, then the size is cut to the range and the value held
    // between the minimum and maximum - size. So 95 with size 10 becomes 100 - 10 = 90, and a size
    // of 20 in 0 to 10 becomes 10, leaving 0 as the only value. The last row spans 2147483648, one
    // more than a 32-bit int holds, and must come through unchanged.
    struct Case
    {
        int minimum, maximum, value, size;
        int wantMinimum, wantMaximum, wantValue, wantSize;
    } cases[] = {
        {0, 100, 50, 10, 0, 100, 50, 10},
        // The value stops a slider size short of the maximum.
        {0, 100, 95, 10, 0, 100, 90, 10},
        {100, 0, -5, 0, 0, 100, 0, 0},
        // A size beyond the range is the range.
        {0, 10, 5, 20, 0, 10, 0, 10},
        {-1073741824, 1073741824, 270, 0, -1073741824, 1073741824, 270, 0},
    };
    for (const Case& c : cases) {
        slider.setValues(c.minimum, c.maximum, c.value, c.size);
        int minimum, maximum, value, size;
        slider.getValues(minimum, maximum, value, size);
        EXPECT_EQ(minimum, c.wantMinimum);
        EXPECT_EQ(maximum, c.wantMaximum);
        EXPECT_EQ(value, c.wantValue) << c.value;
        EXPECT_EQ(size, c.wantSize);
    }
    slider.setPosition(TavVertical);
    EXPECT_TRUE(slider.isVertical());
    // TavLeft is no orientation for a slider, so the call changes nothing.
    slider.setPosition(TavLeft);
    EXPECT_EQ(slider.getPosition(), TavVertical);
}

TEST(Values, AScrollBarStepsByPagesBesideItsThumbAndAWheelByItsArrows)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    // The thumb's size is 20, so the value can reach 100 - 20 = 80.
    auto* bar = new TavScrollBar(w.director, Tav2dRect(200, 10, 16, 150), 0, 100, 20, 0);
    bar->setPageIncrement(15);
    auto* wheel = new TavThumbWheel(w.director, Tav2dRect(10, 60, 180, 18), 0);
    wheel->arrows(1);
    wheel->setIncrement(10);
    w.stage->append(bar, 0);
    w.stage->append(wheel, 0);
    Counter changed;
    bar->setCallback(&changed);
    ASSERT_TRUE(w.exclusive());
    w.pump();
    // Below the thumb, near the bar's lower end, so each click moves one page of 15 down.
    w.click(208, 150);
    EXPECT_EQ(bar->getValue(), 15);
    w.click(208, 150);
    w.click(208, 150);
    w.click(208, 150);
    w.click(208, 150);
    w.click(208, 150);
    // Six clicks give 15, 30, 45, 60, 75 and then 80, the last step cut short at the limit.
    EXPECT_EQ(bar->getValue(), 80);
    w.click(208, 12);
    EXPECT_EQ(bar->getValue(), 65);
    // Six clicks down and one up, each of which changed the value and called back once.
    EXPECT_EQ(changed.count, 7);

    // The arrows at the wheel's ends; a drag between them turns it.
    w.click(180, 69);
    EXPECT_EQ(wheel->angle(), 10);
    w.click(15, 69);
    w.click(15, 69);
    // From 10, two steps of 10 back give 0 and then -10, which wraps round to 350.
    EXPECT_EQ(wheel->angle(), 350);
    wheel->arrows(0);
    // The same place that turned the wheel before; without arrows a click there does nothing.
    w.click(180, 69);
    EXPECT_EQ(wheel->angle(), 350);
}

TEST(Values, AWheelThatIsNotContinuousFiresOnceAtTheEndOfADrag)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* wheel = new TavThumbWheel(w.director, Tav2dRect(10, 60, 180, 18), 0);
    w.stage->append(wheel, 0);
    Counter turned;
    wheel->setCallback(&turned);
    ASSERT_TRUE(w.exclusive());
    w.pump();
    // A continuous wheel, the state it starts in, calls back while it is being dragged, hence more
    // than once.
    w.drag(20, 69, 110, 69);
    EXPECT_GT(turned.count, 1);
    int continuous = turned.count;
    wheel->continuous(0);
    // The same 90 pixels back, so the angle returns to 0 while the callback comes once.
    w.drag(110, 69, 20, 69);
    EXPECT_EQ(turned.count, continuous + 1);
    EXPECT_EQ(wheel->angle(), 0);
    // A press and release without turning fires nothing.
    w.click(100, 69);
    EXPECT_EQ(turned.count, continuous + 1);
}

TEST(Values, PanelsKeepTheValuesAndTheFirstVersionsScrollBarsReadAsBefore)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string old = dir.file("old.tav");
    // In this version the slider's maximum of 75 is the greatest value and leaves out the thumb's
    // 25, so the bar reads back with a maximum of 75 + 25 = 100.
    stagetest::writeAll(old, "TAV 1\nstage 0 0 0 0\nmakeups 0\nactors 2\n"
                             "actor \"TavScrollBar\"\n"
                             "TavActor \"bar\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                             "Tav2dActor 0 0 16 100 21 \"\" \"\"\n"
                             "TavSlider 0 75 10\nTavScrollBar 25\nend\n"
                             "actor \"TavThumbWheel\"\n"
                             "TavActor \"wheel\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                             "Tav2dActor 0 0 80 18 21 \"\" \"\"\n"
                             "TavSlider -1073741824 1073741824 -30\nTavThumbWheel\nend\n");
    Panel w;
    ASSERT_TRUE(w.stage->read(old.c_str(), -1));
    auto* bar = dynamic_cast<TavScrollBar*>(w.stage->object("bar"));
    auto* wheel = dynamic_cast<TavThumbWheel*>(w.stage->object("wheel"));
    ASSERT_TRUE(bar && wheel);
    int minimum, maximum, value, size;
    bar->getValues(minimum, maximum, value, size);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(size, 25);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(bar->isVertical());
    // The record holds -30, which as an angle is 360 - 30 = 330.
    EXPECT_EQ(wheel->angle(), 330);
    EXPECT_TRUE(wheel->isContinuous());

    // The position and the continuous flag are changed from what was just read, so a save that
    // dropped them would show in the second panel.
    bar->setPosition(TavHorizontal);
    bar->setIncrement(3);
    bar->setPageIncrement(30);
    wheel->arrows(1);
    wheel->continuous(0);
    std::string file = dir.file("values.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    Panel again;
    ASSERT_TRUE(again.stage->read(file.c_str(), -1));
    // From here both pointers mean the second panel's actors, read from the saved file.
    bar = dynamic_cast<TavScrollBar*>(again.stage->object("bar"));
    wheel = dynamic_cast<TavThumbWheel*>(again.stage->object("wheel"));
    ASSERT_TRUE(bar && wheel);
    EXPECT_EQ(bar->getPosition(), TavHorizontal);
    EXPECT_EQ(bar->getIncrement(), 3);
    EXPECT_EQ(bar->getPageIncrement(), 30);
    EXPECT_TRUE(wheel->hasArrows());
    EXPECT_FALSE(wheel->isContinuous());
}

}  // namespace values_test
