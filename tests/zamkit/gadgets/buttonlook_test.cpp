// The button looks, read back pixel by pixel from the test server: the
// relief and the pressed state, the focus and the default-button marks,
// the Windows colours and the content that moves when pressed.
#include "gadgettest.h"
#include "../base/datafiles.h"

#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/looks.h>

// Each test picks a look on a fresh display, builds a button with a known rectangle, paints a 100
// by 60 window yellow, draws the button into it and reads pixels back. The fixture owns the
// display and the window port, and the port works on the display's connection, so it must go
// first. Expected places are worked out from the button's rectangle, while expected colours come
// from the button's palettes or from named colours. The bounding-box helpers let a test compare
// where text or a focus frame lies without depending on the shapes of the letters.
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);

namespace buttonlook_test {

namespace {

using gadgettest::Pixel;

// The smallest rectangle of pixels of the value inside the area.
ZamRect BoundsIn(const ZamPort* port, const ZamRect& area, unsigned long value)
{
    // The rows count from the area's own corner, so its x and y are added back to give window
    // coordinates. No match leaves the default rectangle, which callers test with isEmpty() or
    // compare with ZamRect().
    std::vector<std::string> rows = zamtest::Rows(port, area, value);
    ZamRect bounds;
    bool any = false;
    for (int py = 0; py < static_cast<int>(rows.size()); py++)
        for (int px = 0; px < static_cast<int>(rows[py].size()); px++)
            if (rows[py][px] == '#') {
                const ZamRect one(area.x + px, area.y + py, 1, 1);
                // The first match replaces the default rectangle instead of being added to it, so
                // that rectangle never takes part in the union.
                if (any)
                    bounds.add(one);
                else
                    bounds = one;
                any = true;
            }
    return bounds;
}

ZamRect Shifted(const ZamRect& r, int by)
{
    return ZamRect(r.x + by, r.y + by, r.width, r.height);
}

class ButtonLooks : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in here keeps the test body from running, so the tests use display_ and
        // port_ without checking them.
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 100, 60);
    }

    unsigned long at(int px, int py) const
    {
        return zamtest::PixelAt(display_->getXDisplay(), port_->getDrawable(), px, py);
    }
    // Looked up at each call and not stored, since the tests set the look after SetUp. The cast
    // relies on the lookup being made with the class info of ZamButton.
    const ZamButtonLFHandler* handler() const
    {
        return static_cast<const ZamButtonLFHandler*>(
            display_->getObjectLFHandler(ZamButton::_classinfo));
    }
    ZamWindowsLFHandler* windows() const
    {
        return static_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    }
    void draw(const ZamButton& button, const char* background = "yellow")
    {
        // Repainting the whole window first removes what an earlier draw left, so a second draw in
        // the same test is measured by itself.
        zamtest::Paint(port_.get(), Pixel(display_.get(), background));
        button.draw(port_.get(), nullptr, nullptr);
    }

    // Members are destroyed in reverse order, so the port goes before the display it was made on.
    // Keep this order.
    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(ButtonLooks, MotifRaisedAndSunkenInTheSelectionColour)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamButton button(display_.get(), "", ZamRect(20, 10, 60, 30), 2);
    draw(button);
    const unsigned long light = button._topShadowPalette->getForeground()->getIndex();
    const unsigned long dark = button._bottomShadowPalette->getForeground()->getIndex();
    const unsigned long select = button._selectionPalette->getForeground()->getIndex();
    // The button covers x 20 to 79 and y 10 to 39, so these points lie one pixel in from the top
    // left and the bottom right corner, and (50, 25) is in its middle.
    EXPECT_EQ(at(21, 11), light);
    EXPECT_EQ(at(78, 38), dark);
    EXPECT_EQ(at(50, 25), display_->getDefaultBackground()->getIndex());
    // Pressing swaps the two relief colours and fills the middle with the selection colour instead
    // of the background.
    button.invert(0);
    draw(button);
    EXPECT_EQ(at(21, 11), dark);
    EXPECT_EQ(at(78, 38), light);
    EXPECT_EQ(at(50, 25), select);

    // Too narrow for its relief: nothing inside.
    ZamButton narrow(display_.get(), "WWW", ZamRect(20, 10, 3, 30), 2);
    draw(narrow);
    // The label would show in the default foreground, so the whole window is searched for that
    // colour.
    EXPECT_EQ(BoundsIn(port_.get(), ZamRect(0, 0, 100, 60), display_->getDefaultForeground()->getIndex()),
              ZamRect());
}

TEST_F(ButtonLooks, MotifDefaultButtonFocusAndRing)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamButton button(display_.get(), "", ZamRect(30, 20, 40, 20), 2);
    button.setDefault(1);
    button.setFocus(1);
    const unsigned long red = Pixel(display_.get(), "red");
    ZamPalette* palette = display_->getPalette(nullptr, display_->getColor("red", 0), nullptr,
                                               nullptr, nullptr, nullptr, 0, ZamFillPattern,
                                               ZamArcPie, ZamEvenOddRule);
    // The palette stays locked for as long as the handler draws with it, and is not used after the
    // unlock.
    palette->lock();
    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    handler()->drawFocus(&button, port_.get(), palette, nullptr, nullptr);
    palette->unLock();
    // The focus mark reaches 8 pixels beyond the button on each side: 30 - 8 = 22, 20 - 8 = 12, 40
    // + 16 = 56 and 20 + 16 = 36. The next two checks show its left band to be two pixels wide,
    // columns 22 and 23.
    EXPECT_EQ(zamtest::Bounds(port_.get(), red), ZamRect(22, 12, 56, 36));
    EXPECT_EQ(at(23, 30), red);
    EXPECT_NE(at(24, 30), red);

    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    handler()->drawButtonAsDefault(&button, port_.get(), nullptr, nullptr);
    // The ring is drawn partly in the light and partly in the dark shadow colour, so its extent is
    // the union of both. It lies 4 pixels outside the button: 30 - 4 = 26 and 40 + 8 = 48.
    const ZamRect light =
        zamtest::Bounds(port_.get(), button._topShadowPalette->getForeground()->getIndex());
    ZamRect ring = zamtest::Bounds(port_.get(), button._bottomShadowPalette->getForeground()->getIndex());
    ring.add(light);
    EXPECT_EQ(ring, ZamRect(26, 16, 48, 28));

    // The focus bands and the ring bands do not overlap.
    ZamRegion focus(8), marks(8);
    handler()->computeFocusRegion(&button, focus, nullptr);
    handler()->computeDefaultButtonRegion(&button, marks, nullptr);
    for (unsigned short i = 0; i < marks.count(); i++)
        EXPECT_FALSE(focus.intersects(marks.rects()[i]));
    // Two empty regions would pass the loop above as well, so one pixel known to be in each band
    // is checked too.
    EXPECT_TRUE(focus.intersects(ZamRect(22, 30, 1, 1)));
    EXPECT_TRUE(marks.intersects(ZamRect(26, 30, 1, 1)));
}

TEST_F(ButtonLooks, WindowsColoursAndThePressedContent)
{
    datafiles::ScopedVariable text("WindowsBtnText", "blue");
    // The display is opened anew with the text colour variable in place. The old port has to go
    // before its display is replaced.
    port_.reset();
    display_ = zamtest::OpenDisplay();
    port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 100, 60);
    display_->setCurrentLook(ZamLookWindows);
    const unsigned long blue = Pixel(display_.get(), "blue");
    const unsigned long black = Pixel(display_.get(), "black");
    const ZamRect box(10, 10, 80, 40);
    // Three pixels are left off each side (10 + 3 = 13, 80 - 6 = 74, 40 - 6 = 34) to keep the
    // black outline out of the search for the black focus frame.
    const ZamRect inside(13, 13, 74, 34);
    ZamButton button(display_.get(), "Wi", box, 2);
    draw(button);
    EXPECT_EQ(at(15, 15), Pixel(display_.get(), "gray"));
    const ZamRect raised = BoundsIn(port_.get(), inside, blue);
    ASSERT_FALSE(raised.isEmpty());
    // The blue of the text does not come from the button's palette, which keeps the display's
    // default foreground.
    EXPECT_EQ(button.getPalette()->getForeground(), display_->getDefaultForeground());

    button.setFocus(1);
    draw(button);
    const ZamRect focus = BoundsIn(port_.get(), inside, black);
    ASSERT_FALSE(focus.isEmpty());
    button.invert(0);
    draw(button);
    // Text and focus frame have different colours, so each is found separately; both must move one
    // pixel right and down.
    EXPECT_EQ(BoundsIn(port_.get(), inside, blue), Shifted(raised, 1));
    EXPECT_EQ(BoundsIn(port_.get(), inside, black), Shifted(focus, 1));

    // Narrower than 4 pixels: the rounded outline alone.
    ZamButton narrow(display_.get(), "Wi", ZamRect(10, 10, 3, 40), 2);
    draw(narrow);
    // Black becomes 'k', the yellow window '.', and anything else '?', so a trace of the button's
    // face or its blue text fails the row.
    for (const std::string& row :
         zamtest::Rows(port_.get(), ZamRect(10, 10, 3, 40),
                       [&](unsigned long pixel) { return pixel == black ? 'k' : pixel == Pixel(display_.get(), "yellow") ? '.' : '?'; }))
        EXPECT_EQ(row.find('?'), std::string::npos) << row;
}

TEST_F(ButtonLooks, Windows95EngravesInsensitiveText)
{
    display_->setCurrentLook(ZamLookWindows95);
    ZamButton button(display_.get(), "WW", ZamRect(10, 10, 80, 40), 2);
    button.setSensitive(0);
    draw(button);
    const ZamRect inside(13, 13, 74, 34);
    // The insensitive label appears twice, in grey and in white, with the white copy one pixel
    // further right and down. Comparing bounding boxes is enough, whichever copy covers the other.
    const ZamRect shadow = BoundsIn(port_.get(), inside, Pixel(display_.get(), "grey51"));
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_EQ(BoundsIn(port_.get(), inside, Pixel(display_.get(), "white")), Shifted(shadow, 1));
}

TEST_F(ButtonLooks, Windows95DrawsNoFocusFrameOnALowButton)
{
    display_->setCurrentLook(ZamLookWindows95);
    ZamButton button(display_.get(), "", ZamRect(10, 10, 60, 7), 2);
    draw(button);
    // The picture without focus is the reference: giving this 7 pixel high button the focus must
    // change nothing in it.
    const auto without = zamtest::Rows(port_.get(), ZamRect(0, 0, 100, 60), 0);
    button.setFocus(1);
    draw(button);
    EXPECT_EQ(zamtest::Rows(port_.get(), ZamRect(0, 0, 100, 60), 0), without);
    // A higher one has it.
    ZamButton high(display_.get(), "", ZamRect(10, 10, 60, 30), 2);
    draw(high);
    const unsigned long black = Pixel(display_.get(), "black");
    high.setFocus(1);
    draw(high);
    // The label is empty, so black in here can only be the focus frame. It fills the search area
    // exactly, 3 pixels in from the button: 60 - 6 = 54 and 30 - 6 = 24.
    EXPECT_EQ(BoundsIn(port_.get(), ZamRect(13, 13, 54, 24), black), ZamRect(13, 13, 54, 24));
}

TEST_F(ButtonLooks, ALookChangeTakesEffectAtTheNextDraw)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamButton button(display_.get(), "", ZamRect(10, 10, 60, 30), 2);
    draw(button);
    const unsigned long black = Pixel(display_.get(), "black");
    // Row 39 is the button's last one (10 + 30 - 1). The same button object is drawn under both
    // looks, with nothing but the display's look changed in between.
    EXPECT_NE(at(40, 39), black);
    display_->setCurrentLook(ZamLookWindows95);
    draw(button);
    EXPECT_EQ(at(40, 39), black);
}

} // namespace

}  // namespace buttonlook_test
