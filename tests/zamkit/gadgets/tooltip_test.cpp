// Tool tips: their panel form, where the window goes on the screen, the
// rest before it shows and what ends it, driven by real pointer motion
// (XTEST) over a panel that tracks the pointer as the toolkit's panels do,
// and what happens when the tip or the panel goes while a tip waits.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/palette.h>
#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/rectangle.h>

#include <chrono>

// The waiting and the shown tip are reached through static functions of ZamToolTip: Init starts a
// wait, Reinit starts it over, and Abort ends it or takes the window away. The tests therefore
// look at IsPending() and GetShownView() and not at a tip object. The plain fixture only opens a
// display, for the file form and the palettes. TipInput adds a panel that turns pointer events
// into those calls, a rectangle carrying a tip, and a real pointer. The switch set by Enable()
// outlasts a test, so the fixtures turn it on again.
ZAM_USE_MODULE(z221tooltip);
ZAM_USE_MODULE(z221rectobj);

namespace tooltip_test {

namespace {

using zamtest::DispatchPending;

// The tests compare the returned pointers, relying on the display to give the same colour object
// for the same values.
ZamColor* Rgb(ZamDisplay* display, unsigned short r, unsigned short g, unsigned short b)
{
    return display->getColor(r, g, b);
}

// A tip of a fixed size.
class FixedTip : public ZamToolTip
{
public:
    FixedTip(unsigned int w, unsigned int h) : ZamToolTip("tip", nullptr, 4, 2), w_(w), h_(h) {}
    // A copy has to be a FixedTip as well, or it would lose the fixed box.
    ZamNamedProperty* copy() const override { return new FixedTip(*this); }
    // The size does not depend on fonts or on the display, so a test can work out the window's
    // place to the pixel.
    void boundingBox(ZamRect& rect, ZamDisplay*) const override { rect = ZamRect(0, 0, w_, h_); }

private:
    unsigned int w_, h_;
};

// Tracks the pointer over its graphics as the toolkit's panels do: Init
// on entering one, Reinit on moving over it, Abort on leaving it or when
// it takes the focus, each only while tips are enabled.
class TipPanel : public ZamContainer
{
public:
    TipPanel(ZamDisplay* display, const ZamRect& r)
        : ZamContainer(display, "tips", "Tips", r, 0, 1)
    {
    }
    // Compares the graphic now under the pointer with the one remembered from the last event. The
    // same graphic means a move within it, another one means that the old was left and the new
    // entered.
    void handleInput(ZamEvent& event) override
    {
        const ZamPoint p(event.x, event.y);
        switch (event.type) {
        case ZamEvEnterWindow:
        case ZamEvPointerMoved: {
            ZamGraphic* graphic = contains(p);
            if (!ZamToolTip::IsEnabled()) {
                // Still remembered while tips are off, so the pointer's graphic is known when they
                // are turned on again.
                under_ = graphic;
                break;
            }
            if (graphic != under_) {
                // The old graphic's tip is ended before the new one's wait begins.
                if (under_)
                    ZamToolTip::Abort(this, under_);
                under_ = graphic;
                // A graphic that has the focus gets no tip.
                if (graphic && graphic != focus_)
                    ZamToolTip::Init(this, graphic, p);
            } else if (graphic && graphic != focus_)
                ZamToolTip::Reinit(this, graphic, p);
            break;
        }
        case ZamEvLeaveWindow:
            if (under_ && ZamToolTip::IsEnabled())
                ZamToolTip::Abort(this, under_);
            under_ = nullptr;
            break;
        default:
            break;
        }
        // The container sees every event after the tracking, including those the switch passes
        // over.
        ZamContainer::handleInput(event);
    }
    ZamGraphic* getFocus() const override { return focus_; }
    // Records the focus without calling the base class. A null graphic clears it and ends no tip.
    void setFocus(ZamGraphic* graphic, int) override
    {
        focus_ = graphic;
        if (graphic && ZamToolTip::IsEnabled())
            ZamToolTip::Abort(this, graphic);
    }

private:
    ZamGraphic* under_ = nullptr;
    ZamGraphic* focus_ = nullptr;
};

class ToolTips : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        // The switch is static, so an earlier test may have left it off.
        ZamToolTip::Enable(1);
    }
    std::unique_ptr<ZamDisplay> display_;
};

// The properties are embedded in a complete file with one palette and one rectangle, since a tip
// is read as a named property of a graphic.
TEST_F(ToolTips, FileFormRoundTrips)
{
    const std::string header = "// Zam Version: 2.21\n// File generated: Mon Dec 14 10:00:00 2026\n"
                               "// Creator class: ZamOutput\nPalettes 1\n"
                               "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
                               "ZamObjects 1\n";
    auto read = [&](const std::string& text, int& failed) {
        std::istringstream in(text);
        ZamInputFile reader(in);
        unsigned long count = 0;
        ZamGraphic* const* objects = reader.readObjects(display_.get(), count);
        failed = reader.failed();
        // Takes over the one object read. Any other count gives null, which is what the failing
        // read at the end expects; `failed` tells the two apart.
        return std::unique_ptr<ZamGraphic>(count == 1 ? objects[0] : nullptr);
    };
    auto write = [](ZamGraphic* graphic) {
        std::ostringstream out;
        ZamOutputFile writer(out);
        unsigned long written = 0;
        writer.saveObjects(1, &graphic, written);
        return out.str();
    };
    struct Case
    {
        // The number in front tells what follows: 2 a label, 3 a palette and then a label, 0
        // neither. The two margins come last in each case. An empty label is read as none.
        const char* property;
        const char* label;
        int hasPalette;
        unsigned short h, v;
    } cases[] = {
        {"2 \"Hello\" 4 2", "Hello", 0, 4, 2},
        {"3 \"yellow\" \"black\" \"fixed\" 0 solid solid 0 0 0\n\"Hi\" 1 0", "Hi", 1, 1, 0},
        {"2 \"\" 3 4", nullptr, 0, 3, 4},
        {"0 5 6", nullptr, 0, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        int failed = 0;
        auto graphic = read(header + "{ 0 P1\nZamToolTip \"__zamToolTip\" " + c.property +
                                "\n0 ZamRectangle 1 2 3 4 }\n",
                            failed);
        ASSERT_FALSE(failed);
        ASSERT_NE(graphic, nullptr);
        ZamToolTip* tip = ZamToolTip::GetToolTip(graphic.get());
        ASSERT_NE(tip, nullptr);
        // Compares symbols: the name in the file has become the one symbol that gadgets use for
        // their tips.
        EXPECT_EQ(tip->getName(), ZamGadget::_toolTipSymbol);
        if (c.label)
            EXPECT_STREQ(tip->getLabel(), c.label);
        else
            EXPECT_EQ(tip->getLabel(), nullptr);
        EXPECT_EQ(tip->getPalette() != nullptr, c.hasPalette != 0);
        EXPECT_EQ(tip->getHMargin(), c.h);
        EXPECT_EQ(tip->getVMargin(), c.v);

        const std::string once = write(graphic.get());
        auto back = read(once, failed);
        ASSERT_FALSE(failed) << once;
        ZamToolTip* again = ZamToolTip::GetToolTip(back.get());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getPalette(), tip->getPalette());
        // The first output is the yardstick, not the input: reading it and writing it again must
        // give the same text.
        EXPECT_EQ(write(back.get()), once);
    }
    ZamToolTip tip("Hello", nullptr, 4, 2);
    std::ostringstream out;
    ZamOutputFile writer(out);
    // Written on its own, the tip gives only its body, without the class and property names that
    // stand before it in a file.
    tip.write(writer);
    EXPECT_EQ(out.str(), "2 \"Hello\" 4 2");

    // Another property name is warned about and read as the tip.
    zamtest::Messages messages;
    int failed = 0;
    auto graphic = read(header + "{ 0 P1\nZamToolTip \"other\" 2 \"x\" 1 1\n"
                                 "0 ZamRectangle 1 2 3 4 }\n",
                        failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(ZamToolTip::GetToolTip(graphic.get()), nullptr);
    EXPECT_EQ(messages.warnings,
              std::vector<std::string>{"ZamToolTip::read: symbol is not ToolTip's default"});
    // Margins that are no 16-bit numbers fail the read.
    EXPECT_EQ(read(header + "{ 0 P1\nZamToolTip \"__zamToolTip\" 2 \"x\" -2 1\n"
                            "0 ZamRectangle 1 2 3 4 }\n",
                   failed),
              nullptr);
    EXPECT_TRUE(failed);
}

TEST_F(ToolTips, PaletteAndColours)
{
    ZamToolTip plain("x", nullptr, 0, 0);
    // A tip without a palette gets a pale yellow background and black text from here, while its
    // own getPalette() stays null.
    ZamPalette* palette = ZamToolTip::GetPalette(&plain, display_.get());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->getBackground(), Rgb(display_.get(), 65535, 65535, 56000));
    EXPECT_EQ(palette->getForeground(), Rgb(display_.get(), 0, 0, 0));
    // Colours change only a palette of the tip's own.
    plain.setBackground(display_->getColor("red"));
    EXPECT_EQ(plain.getPalette(), nullptr);
    ZamToolTip own("x", display_->getDefaultPalette(), 0, 0);
    own.setBackground(display_->getColor("red"));
    ASSERT_NE(own.getPalette(), nullptr);
    EXPECT_EQ(own.getPalette()->getBackground(), display_->getColor("red"));
    // Only the background was set, so the foreground must still be that of the palette the tip was
    // made with.
    EXPECT_EQ(own.getPalette()->getForeground(),
              display_->getDefaultPalette()->getForeground());
    // An empty tip has an empty box.
    ZamToolTip empty(nullptr, nullptr, 4, 2);
    // Starts with other values, so that a box left untouched would be noticed. The margins 4 and 2
    // do not count when there is no label.
    ZamRect box(1, 2, 3, 4);
    empty.boundingBox(box, display_.get());
    EXPECT_EQ(box, ZamRect(0, 0, 0, 0));
}

class TipInput : public ToolTips
{
protected:
    void SetUp() override
    {
        ToolTips::SetUp();
        // An assertion or a skip in the base SetUp only returns from that function, so it has to
        // be asked about here before the display is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        // The lock is taken on the root window, as these tests move the pointer over the whole
        // screen and not just over the panel.
        lock_ = zamtest::ExclusiveInput(x_, DefaultRootWindow(x_));
        ASSERT_NE(lock_, nullptr);
        input_ = std::make_unique<zamtest::FakeInput>(x_);
        panel_ = new TipPanel(display_.get(), ZamRect(200, 200, 300, 200));
        // Covers x 20 to 119 and y 20 to 79 of the panel, so (50, 40) is on it and (250, 150) is
        // beside it.
        target_ = new ZamFilledRectangle(display_.get(), ZamRect(20, 20, 100, 60), nullptr);
        target_->setNamedProperty(new ZamToolTip("Hello", nullptr, 4, 2));
        panel_->addObject(target_, 0);
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(),
                                           [this] { return panel_->isMapped() != 0; }));
        XRaiseWindow(x_, panel_->getDrawable());
        // Leaves the pointer in the panel but off the rectangle, so a test begins with no tip
        // waiting.
        moveTo(250, 150);
    }
    void TearDown() override
    {
        // A test that has deleted the panel itself sets the pointer to null, which makes this
        // delete do nothing.
        delete panel_;
        ZamToolTip::Enable(1);
        lock_.reset();
        display_.reset();
    }
    // The pointer to a point of the panel, where a tip's rest starts.
    void moveTo(int px, int py)
    {
        // Taken before the pointer moves. The tip's wait can only start later, so the time
        // measured may come out too long but never too short.
        moved_ = std::chrono::steady_clock::now();
        input_->moveTo(panel_->getDrawable(), px, py);
        XSync(x_, False);
        DispatchPending(display_.get());
    }
    void runFor(int milliseconds) { zamtest::RunFor(display_.get(), milliseconds); }
    // Milliseconds from the last move until a tip shows, never less than
    // the rest it waited however busy the machine is; -1 when none shows
    // by the suite's deadline.
    long waitForTip()
    {
        if (!zamtest::RunUntil(display_.get(), [] { return ZamToolTip::GetShownView() != nullptr; }))
            return -1;
        // Lets the new window's first events be handled before a caller looks at its place or its
        // pixels.
        XSync(x_, False);
        DispatchPending(display_.get());
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - moved_)
            .count();
    }
    // May be called only while a tip is shown, as GetShownView() is null otherwise. The box is in
    // screen coordinates.
    ZamRect tipBox()
    {
        ZamRect r;
        ZamToolTip::GetShownView()->globalBBox(r);
        return r;
    }

    Display* x_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    std::unique_ptr<zamtest::FakeInput> input_;
    TipPanel* panel_ = nullptr;
    ZamGraphic* target_ = nullptr;
    std::chrono::steady_clock::time_point moved_;
};

TEST_F(TipInput, TheWindowIsCentredUnderThePointerAndKeptOnTheScreen)
{
    const int w = display_->getScreenWidth(), h = display_->getScreenHeight();
    // The expected places at the right edge are worked out for this width.
    ASSERT_EQ(w, 1280);
    // setNamedProperty hands back the tip it replaces, and the caller deletes it.
    delete target_->setNamedProperty(new FixedTip(60, 16));
    struct Case
    {
        // The tip is 60 by 16, centred on the pointer and 20 below it: (100, 200) gives 100 - 30 =
        // 70 and 220. At x 1270 it would start at 1240 and is pulled back to 1280 - 60 = 1220.
        // Near the bottom it ends at the screen's edge, and at x 5 the -25 becomes 0.
        int x, y;
        ZamPoint at;
    } cases[] = {
        {100, 200, ZamPoint(70, 220)},
        {w - 10, 200, ZamPoint(1220, 220)},
        {100, h - 5, ZamPoint(70, h - 16)},
        {5, 5, ZamPoint(0, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        input_->moveTo(DefaultRootWindow(x_), c.x, c.y);
        XSync(x_, False);
        // The point passed is (0, 0), yet the window follows the pointer's real place, so XSync
        // has to make sure the move has happened first.
        ZamToolTip::Init(panel_, target_, ZamPoint(0, 0));
        // This move did not go through the fixture's moveTo, so the time is counted from an older
        // one; only the tip's appearing is checked.
        ASSERT_GE(waitForTip(), 0);
        EXPECT_EQ(tipBox(), ZamRect(c.at.x, c.at.y, 60, 16));
        ZamToolTip::Abort(panel_, target_);
        EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    }
}

TEST_F(TipInput, ATipShowsOnceThePointerRestsAndMovingHidesIt)
{
    moveTo(50, 40);
    EXPECT_TRUE(ZamToolTip::IsPending());
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    // Moving keeps restarting the wait.
    for (int step = 0; step < 4; step++) {
        // The rests add up to 800 ms, but each is cut short by a move. Were the wait not
        // restarted, a tip would show within the loop.
        runFor(200);
        moveTo(52 + step * 3, 42);
        EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    }
    const long waited = waitForTip();
    ASSERT_GE(waited, 0);
    EXPECT_GE(waited, ZamToolTip::_timerPeriod);
    ZamRect panel;
    panel_->globalBBox(panel);
    ZamRect box = tipBox();
    // The last move of the loop went to x 52 + 3 * 3 = 61 and y 42, which is where the pointer
    // rests now.
    EXPECT_EQ(box.y, panel.y + 42 + 20);
    EXPECT_EQ(box.x + int(box.width) / 2, panel.x + 61);

    // Its pixels: the outline in black, the inside pale yellow.
    Window tip = ZamToolTip::GetShownView()->getDrawable();
    // Read from the tip's own window, so the coordinates start at its corner. The outline is one
    // pixel wide, which puts (1, 1) inside it.
    XImage* image = XGetImage(x_, tip, 0, 0, box.width, box.height, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 0, 0), Rgb(display_.get(), 0, 0, 0)->getIndex());
    EXPECT_EQ(XGetPixel(image, int(box.width) - 1, int(box.height) - 1),
              Rgb(display_.get(), 0, 0, 0)->getIndex());
    EXPECT_EQ(XGetPixel(image, 1, 1), Rgb(display_.get(), 65535, 65535, 56000)->getIndex());
    XDestroyImage(image);

    // Moving while shown hides it and shows it again at the new place.
    moveTo(80, 50);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    EXPECT_TRUE(ZamToolTip::IsPending());
    ASSERT_GE(waitForTip(), ZamToolTip::_timerPeriod);
    EXPECT_EQ(tipBox().y, panel.y + 50 + 20);

    // Leaving the graphic takes it away.
    moveTo(250, 150);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    EXPECT_FALSE(ZamToolTip::IsPending());
}

TEST_F(TipInput, FocusAndDisablingEndTips)
{
    moveTo(50, 40);
    ASSERT_GE(waitForTip(), 0);
    panel_->setFocus(target_, 0);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    moveTo(250, 150);
    // The pointer goes off the rectangle and back because a new entry is what would start a wait;
    // the focus prevents it.
    moveTo(50, 40);
    EXPECT_FALSE(ZamToolTip::IsPending());
    panel_->setFocus(nullptr, 0);

    moveTo(250, 150);
    moveTo(50, 40);
    EXPECT_TRUE(ZamToolTip::IsPending());
    panel_->setFocus(target_, 0);
    // Here the focus arrives during the wait, before any window has been shown.
    EXPECT_FALSE(ZamToolTip::IsPending());
    panel_->setFocus(nullptr, 0);

    ZamToolTip::Enable(0);
    EXPECT_EQ(ZamToolTip::IsEnabled(), 0);
    moveTo(250, 150);
    moveTo(50, 40);
    EXPECT_FALSE(ZamToolTip::IsPending());
    // Runs the loop for a while, so that a wait started in spite of the switch would have time to
    // show its tip.
    runFor(600);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
}

TEST_F(TipInput, DeletingTheGraphicOrThePanelEndsTheTip)
{
    moveTo(50, 40);
    ASSERT_TRUE(ZamToolTip::IsPending());
    // Taken out of the panel first, so the panel does not keep a deleted graphic. The tip goes
    // with the graphic and has to end its own wait.
    panel_->removeObject(target_, 0);
    delete target_;
    EXPECT_FALSE(ZamToolTip::IsPending());
    runFor(600);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);

    target_ = new ZamFilledRectangle(display_.get(), ZamRect(20, 20, 100, 60), nullptr);
    target_->setNamedProperty(new ZamToolTip("Hello", nullptr, 4, 2));
    panel_->addObject(target_, 0);
    moveTo(250, 150);
    moveTo(50, 40);
    ASSERT_GE(waitForTip(), 0);
    // Replacing the tip deletes the old one, shown.
    delete target_->setNamedProperty(new ZamToolTip("Other", nullptr, 4, 2));
    // The tip was on the screen when it was deleted, so its window has to go with it.
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);

    moveTo(250, 150);
    moveTo(60, 40);
    ASSERT_TRUE(ZamToolTip::IsPending());
    delete panel_;
    // Keeps TearDown from deleting the panel a second time.
    panel_ = nullptr;
    EXPECT_FALSE(ZamToolTip::IsPending());
    // A timer left running would go off in this time and reach for the deleted panel.
    runFor(600);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
}

} // namespace

}  // namespace tooltip_test
