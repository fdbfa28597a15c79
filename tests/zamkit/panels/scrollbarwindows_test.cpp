// Scroll bars in the Windows and Windows 95 looks: their parts, their
// pixels (glyph arrows, vector arrows, the paged part, the track), and with
// real input (XTEST) the blinking thumb of the focused bar, the drag that
// snaps back, the page press that stops at the pointer, and the arrows and
// keys in all three looks.
#include "../gadgets/gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/timer.h>

#include <chrono>

// Checks the geometry, drawing and behaviour of scroll bars that depend on the display's current
// look. A base fixture opens the display; one derived fixture draws bars into a port and reads the
// pixels back, another puts a bar in a mapped panel and sends it real pointer and key events. The
// tests switch the look on the shared display, so rectangles, palettes and handlers have to be
// fetched again after a switch. Faked input takes effect once events are dispatched, so a press or
// motion is followed by a settling or waiting call before its result is checked.
ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);

namespace scrollbarwindows_test {

namespace {

using Clock = std::chrono::steady_clock;
using gadgettest::Pixel;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// The four rectangles that computeBBox fills in. It stays a plain aggregate so that the tables
// below can list the parts in this order, with {} for a part that does not exist.
struct Parts
{
    ZamRect decrement, track, increment, slider;
};

// Relative to the bar's corner; an empty part stays all zero.
Parts partsOf(const ZamScrollBar& bar)
{
    // The bar hands out rectangles in the coordinates of its own rectangle; taking off its corner
    // lets one table serve a bar placed anywhere.
    Parts p;
    bar.computeBBox(p.decrement, p.track, p.increment, p.slider, nullptr);
    const ZamRect& r = bar.getRect();
    // The whole rectangle is compared, not just its width: a missing thumb reported as {17, 0, 0,
    // 17} still has a position and must be shifted, while an all-zero part would otherwise turn
    // into a negative offset and no longer match {}.
    for (ZamRect* part : {&p.decrement, &p.track, &p.increment, &p.slider})
        if (!(*part == ZamRect())) {
            part->x -= r.x;
            part->y -= r.y;
        }
    return p;
}

// Swaps position and size together, so that {44, 0, 17, 17} becomes {0, 44, 17, 17}. This holds
// for rectangles relative to the bar's corner; with the corner (40, 30) still in them, a vertical
// bar's parts would not match.
ZamRect transposed(const ZamRect& r)
{
    return ZamRect(r.y, r.x, r.height, r.width);
}

// Base of the fixtures here. It chooses no look: a test or a derived fixture sets one before it
// asks for palettes or parts.
class WindowsScrollBars : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }
    const ZamWindowsLFHandler* look() const
    {
        // The cast is unchecked, so this may be called only while one of the two Windows looks is
        // current. The result belongs to that look; ask again after setCurrentLook.
        return static_cast<const ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    }
    unsigned long colour(const ZamPalette* palette) const
    {
        // The pixel value of the palette's foreground, the form in which the row helpers compare
        // what was drawn.
        return palette->getForeground()->getIndex();
    }

    // Declared in the base so that it outlives the members of derived fixtures, which C++ destroys
    // first.
    std::unique_ptr<ZamDisplay> display_;
};

// Works out the parts without drawing. In the Windows look the thumb is 17 pixels long whatever
// the slider: value 50 of at most 100 - 10 = 90 puts it at 17 + 50 * (66 - 17) / 90 = 44. In
// Windows 95 its length follows the slider, 66 * 10 / 100 = 6, and it starts at 17 + 50 * (66 - 6)
// / 90 = 50.
TEST_F(WindowsScrollBars, PartsOfBothLooks)
{
    // One bar length with its slider and value, and the parts expected of a horizontal bar. When
    // two full arrows do not fit, as at 30 or 31, they share the length and the track is empty; a
    // track too short for the thumb gives a thumb of width 0.
    struct Case
    {
        ZamLookStyle look;
        const char* what;
        // The length along the bar: the width of the horizontal bar and the height of the vertical
        // one.
        unsigned int width;
        long slider, value;
        Parts parts;
    } cases[] = {
        {ZamLookWindows, "100 wide", 100, 10, 50,
         {{0, 0, 17, 17}, {17, 0, 66, 17}, {83, 0, 17, 17}, {44, 0, 17, 17}}},
        {ZamLookWindows, "at the end", 100, 10, 90,
         {{0, 0, 17, 17}, {17, 0, 66, 17}, {83, 0, 17, 17}, {66, 0, 17, 17}}},
        {ZamLookWindows, "40 wide: no thumb", 40, 10, 50,
         {{0, 0, 17, 17}, {17, 0, 6, 17}, {23, 0, 17, 17}, {17, 0, 0, 17}}},
        {ZamLookWindows, "30 wide: half arrows", 30, 10, 50,
         {{0, 0, 15, 17}, {}, {15, 0, 15, 17}, {0, 0, 30, 17}}},
        {ZamLookWindows, "31 wide: the odd pixel between", 31, 10, 50,
         {{0, 0, 15, 17}, {}, {16, 0, 15, 17}, {0, 0, 31, 17}}},
        {ZamLookWindows95, "100 wide", 100, 10, 50,
         {{0, 0, 17, 17}, {17, 0, 66, 17}, {83, 0, 17, 17}, {50, 0, 6, 17}}},
        {ZamLookWindows95, "a slider of 1", 100, 1, 50,
         {{0, 0, 17, 17}, {17, 0, 66, 17}, {83, 0, 17, 17}, {49, 0, 5, 17}}},
        {ZamLookWindows95, "the whole range", 100, 100, 0,
         {{0, 0, 17, 17}, {17, 0, 66, 17}, {83, 0, 17, 17}, {17, 0, 66, 17}}},
        {ZamLookWindows95, "38 wide: no thumb", 38, 10, 50,
         {{0, 0, 17, 17}, {17, 0, 4, 17}, {21, 0, 17, 17}, {17, 0, 0, 17}}},
        // The 5-pixel track makes the lengthened thumb the whole range: it
        // stays inside the track.
        {ZamLookWindows95, "a 5-pixel track", 39, 1, 50,
         {{0, 0, 17, 17}, {17, 0, 5, 17}, {22, 0, 17, 17}, {17, 0, 5, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.look << " " << c.what);
        // The look has to be set before the parts are asked for, since the same bar gives a thumb
        // of 17 pixels in one look and 6 in the other.
        display_->setCurrentLook(c.look);
        ZamScrollBar bar(display_.get(), ZamRect(40, 30, c.width, 17), ZamHorizontal);
        bar.setValues(0, 100, c.value, c.slider);
        const Parts p = partsOf(bar);
        EXPECT_EQ(p.decrement, c.parts.decrement);
        EXPECT_EQ(p.track, c.parts.track);
        EXPECT_EQ(p.increment, c.parts.increment);
        EXPECT_EQ(p.slider, c.parts.slider);

        // The same case turned on its side: width and height change places, and so do the expected
        // rectangles.
        ZamScrollBar up(display_.get(), ZamRect(40, 30, 17, c.width), ZamVertical);
        up.setValues(0, 100, c.value, c.slider);
        const Parts q = partsOf(up);
        EXPECT_EQ(q.decrement, transposed(c.parts.decrement));
        EXPECT_EQ(q.track, transposed(c.parts.track));
        EXPECT_EQ(q.slider, transposed(c.parts.slider));
    }

    // The default size is the look's, whatever the bar's own.
    display_->setCurrentLook(ZamLookWindows);
    ZamScrollBar wide(display_.get(), ZamRect(0, 0, 100, 30), ZamHorizontal);
    // Switching to the default size cuts the height from 30 to 17 and keeps the 30 as the saved
    // cross size, from which switching back restores it.
    wide.useDefaultSize(1);
    EXPECT_EQ(wide.getRect().height, 17u);
    EXPECT_EQ(wide.getSavedCrossSize(), 30u);
    wide.useDefaultSize(0);
    EXPECT_EQ(wide.getRect().height, 30u);
}

// Adds a port of 160 x 60 to draw into, large enough for the 100-pixel bars at (10, 10) that the
// tests use.
class WindowsScrollBarPixels : public WindowsScrollBars
{
protected:
    void SetUp() override
    {
        WindowsScrollBars::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone, so this
        // one goes on and must stop itself before using a null display.
        if (!display_)
            return;
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 160, 60);
        // A background colour that stands for "not drawn", so that a pixel the bar leaves alone is
        // not mistaken for part of it.
        zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    }
    std::vector<std::string> rows(const ZamRect& r, unsigned long value) const
    {
        // One string per pixel row of r, with '#' where the pixel has the given value and '.'
        // elsewhere.
        return zamtest::Rows(port_.get(), r, value);
    }

    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(WindowsScrollBarPixels, WindowsGlyphArrowsAndTheDarkenedPagedPart)
{
    display_->setCurrentLook(ZamLookWindows);
    ZamScrollBar bar(display_.get(), ZamRect(10, 10, 100, 17), ZamHorizontal);
    // Brings the bar to the look's own height, at which the arrow glyph is drawn unscaled and can
    // be compared pixel by pixel.
    bar.useDefaultSize(1);
    bar.draw(port_.get(), nullptr, nullptr);
    // The small left glyph at (5, 5) of the decrement arrow.
    const std::vector<std::string> left = {
        "...#...", "..##...", ".######", "#######", ".######", "..##...", "...#...",
    };
    EXPECT_EQ(rows(ZamRect(15, 15, 7, 7), colour(look()->getButtonTextPalette())), left);
    // The track in the scroll-bar colour inside the frame; the paged part
    // darkened while a page press is held, after the thumb (at 44).
    const unsigned long track = colour(look()->getScrollBarPalette());
    EXPECT_EQ(rows(ZamRect(10 + 17, 18, 10, 1), track)[0], std::string(10, '#'));
    EXPECT_EQ(rows(ZamRect(10 + 30, 10, 1, 17), colour(look()->getFramePalette()))[0], "#");
    // Setting the pressed part by hand stands in for a held press, with no input or repeat timer
    // involved.
    bar.setPressedPart(ZamScrollBar::PageForward);
    bar.draw(port_.get(), nullptr, nullptr);
    const unsigned long dark = colour(bar._bottomShadowPalette);
    // The thumb covers 44 to 61 and the increment arrow starts at 83, so the paged part is 83 - 61
    // = 22 pixels long. The next check, at 20 to 30, lies before the thumb and must keep the plain
    // track colour.
    EXPECT_EQ(rows(ZamRect(10 + 61, 18, 22, 1), dark)[0], std::string(22, '#'));
    EXPECT_EQ(rows(ZamRect(10 + 20, 18, 10, 1), dark)[0], std::string(10, '.'));
    EXPECT_EQ(rows(ZamRect(10 + 61, 11, 1, 15), dark),
              std::vector<std::string>(15, "#")) << "one pixel in from the frame";

    // A bar of its own height stretches its arrows and frames them.
    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    // Without useDefaultSize the height stays 34, which makes each arrow 17 wide and 34 high. The
    // port was painted over first because this bar covers the place of the previous one.
    ZamScrollBar tall(display_.get(), ZamRect(10, 10, 100, 34), ZamHorizontal);
    tall.draw(port_.get(), nullptr, nullptr);
    const unsigned long frame = colour(look()->getFramePalette());
    EXPECT_EQ(rows(ZamRect(10, 10, 17, 1), frame)[0], std::string(17, '#'));
    EXPECT_EQ(rows(ZamRect(10 + 16, 10, 1, 34), frame), std::vector<std::string>(34, "#"));
    // The stretched glyph is checked by its amount of ink and not by an exact pattern. The
    // unscaled one has 25 pixels.
    const std::vector<std::string> glyph = rows(ZamRect(10, 10, 17, 34), colour(look()->getButtonTextPalette()));
    int ink = 0;
    for (const std::string& row : glyph)
        ink += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_GT(ink, 20) << "the glyph, twice as high";
}

TEST_F(WindowsScrollBarPixels, Windows95VectorArrowsAndTheButtonShadowPagedPart)
{
    display_->setCurrentLook(ZamLookWindows95);
    ZamScrollBar bar(display_.get(), ZamRect(10, 10, 100, 17), ZamHorizontal);
    const unsigned long text = colour(look()->getButtonTextPalette());
    // Inside the decrement arrow's frame, the button text colour is the
    // arrow's alone: within the box shrunk by 2, one pixel further while
    // pressed.
    auto ink = [&] {
        // Repaints before drawing, so that the arrow of an earlier call cannot add to the ink
        // measured now.
        zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
        bar.draw(port_.get(), nullptr, nullptr);
        // The 17 x 17 arrow without its outermost pixel on each side. Frame pixels may share the
        // text colour and would otherwise widen the bounds.
        const std::vector<std::string> inside = rows(ZamRect(11, 11, 15, 15), text);
        ZamRect bounds;
        bool any = false;
        for (int py = 0; py < 15; py++)
            for (int px = 0; px < 15; px++)
                if (inside[static_cast<size_t>(py)][static_cast<size_t>(px)] == '#') {
                    const ZamRect pixel(11 + px, 11 + py, 1, 1);
                    // The first pixel replaces the empty rectangle instead of being joined to it,
                    // since the starting value is no part of the arrow.
                    bounds = any ? bounds.add(pixel) : pixel;
                    any = true;
                }
        return bounds;
    };
    const ZamRect plain = ink();
    EXPECT_GE(plain.x, 10 + 2);
    EXPECT_GE(plain.y, 10 + 2);
    // The box shrunk by 2 on each side is 17 - 4 = 13 pixels wide and starts at 12, so the ink may
    // end at 25 at most.
    EXPECT_LE(plain.x + static_cast<int>(plain.width), 10 + 2 + 13);
    EXPECT_LE(plain.y + static_cast<int>(plain.height), 10 + 2 + 13);
    EXPECT_GT(plain.width, 2u);
    bar.setPressedPart(ZamScrollBar::DecrementArrow);
    const ZamRect pressed = ink();
    // Pressing moves the arrow by one pixel both ways without resizing it; comparing with the
    // measured unpressed bounds avoids fixing its exact shape here.
    EXPECT_EQ(pressed.x, plain.x + 1);
    EXPECT_EQ(pressed.y, plain.y + 1);
    EXPECT_EQ(pressed.width, plain.width);

    // The paged part in the look's button shadow; the track unframed.
    bar.setPressedPart(ZamScrollBar::PageBackward);
    bar.draw(port_.get(), nullptr, nullptr);
    const unsigned long shadow = colour(look()->getButtonShadowPalette());
    // The thumb starts at 50 and the track at 17, so the part paged backward is 50 - 17 = 33
    // pixels long.
    EXPECT_EQ(rows(ZamRect(10 + 17, 18, 33, 1), shadow)[0], std::string(33, '#'));
    // The bar's top row, at y = 10, keeps the scroll-bar colour even over the paged part: there is
    // no frame line, and the shadow does not reach the edge.
    EXPECT_EQ(rows(ZamRect(10 + 17, 10, 33, 1), colour(look()->getScrollBarPalette()))[0],
              std::string(33, '#'));
}

// Real input in the Windows looks, and the arrows and keys in all three.
class WindowsScrollBarInput : public WindowsScrollBars
{
protected:
    void SetUp() override
    {
        WindowsScrollBars::SetUp();
        if (!display_)
            return;
        x_ = display_->getXDisplay();
        // Checked before the panel is made, so that a server without the extension skips the test
        // with nothing on the screen.
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        display_->setCurrentLook(ZamLookWindows);
        input_ = zamtest::FakeInput(x_);
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 300, 200), 1);
        // 100 x 17 at (20, 20): track 37..103, the thumb of 50 at 64.
        bar_ = new ZamScrollBar(display_.get(), ZamRect(20, 20, 100, 17), ZamHorizontal);
        bar_->useDefaultSize(1);
        panel_->addObject(bar_, 0);
        // X refuses the input focus to a window that is not viewable, so the panel must be mapped
        // before the focus request below.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        Window top = panel_->getDrawable();
        lock_ = zamtest::ExclusiveInput(x_, top);
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        // Parks the pointer in the far corner of the panel, off the bar, so that each test starts
        // from a known position.
        input_.moveTo(top, 280, 190);
        DispatchPending(display_.get());
    }
    void TearDown() override
    {
        // Runs after a skipped or failed SetUp too, when these pointers may still be null, which
        // reset and delete accept. The panel goes before the display it was created on.
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    // Coordinates are relative to the panel's window, the same ones that computeBBox gives for the
    // bar, so a part's rectangle can be used directly as a target.
    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    // Sends the first button's press or release and returns at once; the bar sees it when settle,
    // runUntil or runFor dispatches events.
    void button(bool down) { XTestFakeButtonEvent(x_, 1, down, 0); }
    void settle() { DispatchPending(display_.get()); }
    template <typename Condition>
    bool runUntil(Condition done)
    {
        return zamtest::RunUntil(display_.get(), done);
    }
    void runFor(int milliseconds) { zamtest::RunFor(display_.get(), milliseconds); }
    ZamScrollBarWLFHandler* handler() const
    {
        // Each look has its own handler with its own blink timer, and this finds the one of the
        // current look. The cast is unchecked, so do not call it in the Motif look.
        return static_cast<ZamScrollBarWLFHandler*>(
            display_->getObjectLFHandler(ZamScrollBar::_classinfo));
    }
    // Pixels of the thumb's middle in the bar's dark colour: the blink.
    int grayed() const
    {
        ZamRect decrement, track, increment, slider;
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        // The inset of 4 pixels on each side keeps the thumb's shaded edges out of the count. It
        // needs a thumb more than 8 pixels long; a 17 x 17 thumb leaves 9 x 9 pixels to look at.
        const std::vector<std::string> rows =
            zamtest::Rows(panel_, ZamRect(slider.x + 4, slider.y + 4, slider.width - 8, slider.height - 8),
                          colour(bar_->_bottomShadowPalette));
        int count = 0;
        for (const std::string& row : rows)
            count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return count;
    }

    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    gadgettest::Panel* panel_ = nullptr;
    ZamScrollBar* bar_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

// Follows one bar through focus, three flips, a press, a release and the loss of focus. With a
// slider of 40 the Windows 95 thumb is 66 * 40 / 100 = 26 pixels long, against 6 for a slider of
// 10.
TEST_F(WindowsScrollBarInput, TheFocusedThumbBlinksEveryHalfSecondButNotWhilePressed)
{
    for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(style);
        display_->setCurrentLook(style);
        // A Windows 95 thumb wide enough to show the blink.
        bar_->setValues(0, 100, 50, 40);
        panel_->draw(nullptr);
        // Taken before the focus is set, so the time to the first flip includes the whole first
        // period and a slow server can only lengthen it.
        const auto focused = Clock::now();
        panel_->setFocus(bar_, 0);
        ASSERT_NE(handler()->getBlinkTimer(), nullptr);
        EXPECT_EQ(grayed(), 0);
        int phase = handler()->getBlinkTimer()->getPhase();
        // The pixels are compared once per flip, when the phase differs from the last one seen.
        // Three flips from the plain state run 1, 0, 1, which is why the checkerboard is showing
        // afterwards.
        const auto flips = zamtest::RunUntilChanged(display_.get(), [&] {
            const int now = handler()->getBlinkTimer()->getPhase();
            if (now != phase) {
                EXPECT_EQ(grayed() > 0, now == 1);
            }
            return phase = now;
        }, 3);
        ASSERT_EQ(flips.size(), 3u);
        EXPECT_GE(flips[0].after - focused, std::chrono::milliseconds(500));
        zamtest::ExpectPeriod(flips, 500);
        EXPECT_GT(grayed(), 0) << "phase 1 shows the checkerboard";

        // A press on the thumb stops the blink and shows it plain; the
        // release starts it again.
        ZamRect decrement, track, increment, slider;
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        moveTo(slider.x + 8, 28);
        button(true);
        settle();
        EXPECT_EQ(handler()->getBlinkTimer(), nullptr);
        EXPECT_EQ(grayed(), 0);
        // Longer than the half-second period, so a blink that was still running would have flipped
        // by now.
        runFor(600);
        EXPECT_EQ(grayed(), 0);
        button(false);
        settle();
        ASSERT_NE(handler()->getBlinkTimer(), nullptr);
        EXPECT_TRUE(handler()->getBlinkTimer()->isRunning());

        // Losing the focus ends it.
        panel_->setFocus(nullptr, 0);
        EXPECT_EQ(handler()->getBlinkTimer(), nullptr);
    }
}

// After a change of look the focused bar blinks in the new look only; the
// old look's timer, which the focus-out no longer reaches, is gone.
TEST_F(WindowsScrollBarInput, TheBlinkFollowsTheFocusedBarIntoANewLook)
{
    panel_->draw(nullptr);
    panel_->setFocus(bar_, 0);
    // Kept because handler() follows the current look: after the switch it returns the Windows 95
    // handler, and the old timer can be checked only through this pointer.
    ZamScrollBarWLFHandler* windows = handler();
    ASSERT_NE(windows->getBlinkTimer(), nullptr);
    display_->setCurrentLook(ZamLookWindows95);
    panel_->draw(nullptr);
    EXPECT_EQ(windows->getBlinkTimer(), nullptr);
    ASSERT_NE(handler()->getBlinkTimer(), nullptr);
    EXPECT_TRUE(handler()->getBlinkTimer()->isRunning());
    panel_->setFocus(nullptr, 0);
    EXPECT_EQ(handler()->getBlinkTimer(), nullptr);
    // In Motif there is no handler that handler() could cast to, so the last check goes through
    // the saved pointer.
    display_->setCurrentLook(ZamLookMotif);
    panel_->draw(nullptr);
    EXPECT_EQ(windows->getBlinkTimer(), nullptr);
}

TEST_F(WindowsScrollBarInput, ADragFarFromTheTrackSnapsTheThumbBack)
{
    for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(style);
        display_->setCurrentLook(style);
        bar_->setValue(50, 0);
        ZamRect decrement, track, increment, slider;
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        // Grabbed 2 pixels inside the thumb. That distance is kept during the drag, so a pointer
        // at track.x + 2 + 10 puts the thumb 10 pixels into the track.
        moveTo(slider.x + 2, 28);
        button(true);
        settle();
        ASSERT_EQ(bar_->getPressedPart(), ZamScrollBar::Slider);
        moveTo(track.x + 2 + 10, 28);
        settle();
        // Roughly 10 * 90 / 49 = 18 in the Windows look and 10 * 90 / 60 = 15 in Windows 95, as
        // the thumbs differ in length. The value is remembered, not fixed, so one test serves
        // both.
        const long followed = bar_->getValue();
        EXPECT_LT(followed, 50);
        // 21 pixels above the track: back to the value at the press.
        moveTo(track.x + 2 + 10, track.y - 21);
        settle();
        EXPECT_EQ(bar_->getValue(), 50);
        // 20 pixels away is still near: the thumb follows again.
        moveTo(track.x + 2 + 10, track.y - 20);
        settle();
        EXPECT_EQ(bar_->getValue(), followed);
        // The same distance on the other side: 21 pixels beyond the lower edge of the 17-pixel
        // bar.
        moveTo(track.x + 2 + 10, track.y + 17 + 21);
        settle();
        EXPECT_EQ(bar_->getValue(), 50);
        button(false);
        settle();
    }
}

TEST_F(WindowsScrollBarInput, AHeldPageBackwardPressStopsAtThePressedPoint)
{
    for (ZamLookStyle style : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(style);
        display_->setCurrentLook(style);
        bar_->setValue(90, 0);
        const int pressedX = 45;
        // Asked for before the press, as the value belonging to the pressed point; the paging is
        // measured against it below.
        const long position = bar_->positionToValue(ZamPoint(pressedX, 28), nullptr);
        moveTo(pressedX, 28);
        button(true);
        ASSERT_TRUE(runUntil(
            [] {
                // A timer that exists but is not running means the repetition ended by itself with
                // the button still down. A null timer would mean that no press is repeating.
                ZamSBTimer* timer = ZamScrollBar::getRepeatTimer();
                return timer && !timer->isRunning();
            }));
        EXPECT_LE(bar_->getValue(), position);
        // Together with the check above this says that paging stopped at the first value not above
        // the pressed one: less than a full page further, so no extra page was taken.
        EXPECT_GT(bar_->getValue(), position - bar_->getPageIncrement());
        ZamRect decrement, track, increment, slider;
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        EXPECT_LE(slider.x, pressedX);
        EXPECT_GE(slider.x + static_cast<int>(slider.width), pressedX) << "the thumb reached it";
        button(false);
        settle();

        // Forward, it stops once the thumb covers the point.
        bar_->setValue(0, 0);
        moveTo(95, 28);
        button(true);
        ASSERT_TRUE(runUntil(
            [] {
                ZamSBTimer* timer = ZamScrollBar::getRepeatTimer();
                return timer && !timer->isRunning();
            }));
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        // A press that ran on to the end of the range would give 90, the maximum for a slider of
        // 10 in 0 to 100.
        EXPECT_LT(bar_->getValue(), 90);
        EXPECT_LE(slider.x, 95);
        EXPECT_GE(slider.x + static_cast<int>(slider.width), 95);
        button(false);
        settle();
    }
}

TEST_F(WindowsScrollBarInput, ArrowsAndKeysInTheThreeLooks)
{
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(style);
        display_->setCurrentLook(style);
        panel_->draw(nullptr);
        bar_->setValue(50, 0);
        ZamRect decrement, track, increment, slider;
        bar_->computeBBox(decrement, track, increment, slider, nullptr);
        // The arrows are located through the parts just computed, because their size and place
        // differ between Motif and the Windows looks.
        moveTo(increment.x + 5, increment.y + 5);
        input_.click(1);
        settle();
        EXPECT_EQ(bar_->getValue(), 51);
        moveTo(decrement.x + 5, decrement.y + 5);
        // Keeps the two clicks apart in time, so that the second counts as a new single click and
        // not as a double click.
        runFor(250);
        input_.click(1);
        settle();
        EXPECT_EQ(bar_->getValue(), 50);
        panel_->setFocus(bar_, 0);
        ASSERT_TRUE(input_.keys({XK_End}));
        settle();
        // End goes to 100 - 10 = 90, since the slider's length is taken off the top of the range.
        EXPECT_EQ(bar_->getValue(), 90);
        ASSERT_TRUE(input_.keys({XK_Home}));
        settle();
        EXPECT_EQ(bar_->getValue(), 0);
        panel_->setFocus(nullptr, 0);
        // Lets the same interval pass before the next look's first click.
        runFor(250);
    }
}

} // namespace

}  // namespace scrollbarwindows_test
