// The toggle looks, read back pixel by pixel from the test server: the
// Windows rings from the built-in bitmaps or from arcs, the Windows 95
// ring from segments and its tick, and the Motif relief of an on toggle.
#include "gadgettest.h"

#include <algorithm>

#include <zamkit/base/palette.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/looks.h>

ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221wlftoggle);
ZAM_USE_MODULE(z221w95lftoggle);

namespace togglelook_test {

namespace {

using gadgettest::Pixel;

class ToggleLooks : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 100, 60);
    }

    unsigned long at(int px, int py) const
    {
        return zamtest::PixelAt(display_->getXDisplay(), port_->getDrawable(), px, py);
    }
    ZamWindowsLFHandler* windows() const
    {
        return static_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    }
    // Draws an on toggle without label with its check mark of the size at
    // (10, 10) (the toggle is as high as a line of text, the mark centred).
    void drawOn(unsigned int size, int radio)
    {
        ZamToggle toggle(display_.get(), "", ZamRect(10, 10, size, size));
        toggle.setRadio(radio);
        toggle.setCheckSize(size);
        const int y = 10 - static_cast<int>(toggle.getRect().height / 2 - size / 2);
        toggle.translate(0, y - 10);
        toggle.setState(1);
        zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
        toggle.draw(port_.get(), nullptr, nullptr);
    }
    std::vector<std::string> radio(unsigned int size, unsigned long value)
    {
        drawOn(size, 1);
        return zamtest::Rows(port_.get(), ZamRect(10, 10, size, size), value);
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(ToggleLooks, WindowsRingsFromTheBuiltInBitmapsOrArcs)
{
    display_->setCurrentLook(ZamLookWindows);
    const unsigned long frame = windows()->getFramePalette()->getForeground()->getIndex();
    // The thin rings with the dot in the middle, both in the frame colour.
    const std::vector<std::string> thirteen = {
        ".....###.....", "...##...##...", "..#.......#..", ".#...###...#.",
        ".#..#####..#.", "#..#######..#", "#..#######..#", "#..#######..#",
        ".#..#####..#.", ".#...###...#.", "..#.......#..", "...##...##...",
        ".....###.....",
    };
    EXPECT_EQ(radio(13, frame), thirteen);
    const std::vector<std::string> sixteen = radio(16, frame);
    EXPECT_EQ(sixteen[0], "......####......");
    EXPECT_EQ(sixteen[7], "#...########...#");
    // Size 12 is drawn with arcs: no pixel of the bitmaps' shape is forced.
    const std::vector<std::string> twelve = radio(12, frame);
    int lit = 0;
    for (const std::string& row : twelve)
        lit += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_GT(lit, 20);
    EXPECT_EQ(twelve[0][0], '.');
    EXPECT_EQ(twelve[6][6], '#') << "the filled dot";
}

TEST_F(ToggleLooks, Windows95RingFromSegmentsAndItsTicks)
{
    display_->setCurrentLook(ZamLookWindows95);
    auto* look = windows();
    const unsigned long shadow = look->getButtonShadowPalette()->getForeground()->getIndex();
    const unsigned long light = look->getButtonHighlightPalette()->getForeground()->getIndex();
    const unsigned long text = look->getTextPalette()->getForeground()->getIndex();
    radio(13, text);
    EXPECT_EQ(at(10 + 4, 10), shadow);
    EXPECT_EQ(at(10 + 0, 10 + 5), shadow);
    EXPECT_EQ(at(10 + 11, 10 + 5), light);
    EXPECT_EQ(at(10 + 5, 10 + 11), light);
    EXPECT_EQ(at(10 + 5, 10 + 5), text) << "the dot";

    struct Case
    {
        unsigned int size;
        std::vector<ZamPoint> tick;
    } cases[] = {
        {13, {ZamPoint(5, 9), ZamPoint(9, 5), ZamPoint(9, 3), ZamPoint(5, 7), ZamPoint(3, 5),
              ZamPoint(3, 7)}},
        // Even sizes draw the tick of the odd size below.
        {16, {ZamPoint(6, 11), ZamPoint(11, 6), ZamPoint(11, 3), ZamPoint(6, 8), ZamPoint(3, 5),
              ZamPoint(3, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        drawOn(c.size, 0);
        for (const ZamPoint& p : c.tick)
            EXPECT_EQ(at(10 + p.x, 10 + p.y), text) << p.x << ", " << p.y;
        // Nothing of the tick right of its rightmost points.
        const int right = c.size == 13 ? 9 : 11;
        EXPECT_NE(at(10 + right + 1, 10 + 3), text);
    }
}

TEST_F(ToggleLooks, MotifSinksAnOnToggle)
{
    display_->setCurrentLook(ZamLookMotif);
    ZamToggle box(display_.get(), "", ZamRect(10, 10, 16, 16));
    box.setRadio(0);
    zamtest::Paint(port_.get(), Pixel(display_.get(), "yellow"));
    box.draw(port_.get(), nullptr, nullptr);
    const unsigned long light = box._topShadowPalette->getForeground()->getIndex();
    const unsigned long dark = box._bottomShadowPalette->getForeground()->getIndex();
    EXPECT_EQ(at(11, 11), light);
    EXPECT_EQ(at(24, 24), dark);
    box.setState(1);
    box.draw(port_.get(), nullptr, nullptr);
    EXPECT_EQ(at(11, 11), dark);
    EXPECT_EQ(at(24, 24), light);
}

} // namespace

}  // namespace togglelook_test
