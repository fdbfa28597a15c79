// Lines, arrow lines and relief lines: boxes, hit tolerance, symmetry,
// the arrow position written in the classic locale whatever the stream's,
// the relief's two rows read back from the server, and its palettes.
#include "../base/resourcetest.h"
#include "../render/inks.h"
#include "paneltext.h"

#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/arrowline.h>
#include <zamkit/graphics/line.h>
#include <zamkit/graphics/reliefline.h>
#include <zamkit/render/transformer.h>

#include <locale>
#include <sstream>

// Draws, writes, reads back and hit-tests straight line graphics on a display that the fixture
// opens for each test. Geometry is checked through boundingBox, contains and symmetry on objects
// built directly. Text goes through ReadPanel, which adds the header and one palette, and Fields,
// which returns what an object writes of itself. The relief line is also drawn into an off-screen
// port and its pixels compared as letters, so the letters have to be named from the line's
// palettes before the port is mapped.
ZAM_USE_MODULE(z221lineobj);
ZAM_USE_MODULE(z221relfline);

namespace lines_test {

namespace {

class Lines : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use display_
        // without checking it.
        ASSERT_NE(display_, nullptr);
    }

    // The graphics are locals of the test bodies and are destroyed before the fixture, so the
    // display outlives them.
    std::unique_ptr<ZamDisplay> display_;
};

// A decimal comma, as a user's locale might give the stream.
struct Comma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST_F(Lines, BoxesAndSymmetry)
{
    ZamLine vertical(display_.get(), ZamPoint(10, 10), ZamPoint(10, 50), nullptr);
    ZamRect box;
    vertical.boundingBox(box, nullptr);
    // The ends share x = 10, which gives a width of 0; the box widens it to 1 so that it is not
    // empty. The height is 50 - 10 = 40.
    EXPECT_EQ(box, ZamRect(10, 10, 1, 40));
    const ZamTransformer twice(2, 0, 0, 2, 0, 0);
    vertical.boundingBox(box, &twice);
    // The ends are mapped before the width is raised to 1: doubling gives 20, 20 and a height of
    // 80, but the width stays 1 and does not become 2.
    EXPECT_EQ(box, ZamRect(20, 20, 1, 80));

    struct Case
    {
        ZamPosition direction;
        ZamPoint from, to;
    };
    // The line fills a 10 by 5 box. ZamVertical mirrors x, so (0,0)-(10,5) becomes (10,0)-(0,5);
    // ZamHorizontal mirrors y; ZamPosCenter does both, which exchanges the ends; ZamPosLeft
    // changes nothing.
    const Case cases[] = {
        {ZamVertical, ZamPoint(10, 0), ZamPoint(0, 5)},
        {ZamHorizontal, ZamPoint(0, 5), ZamPoint(10, 0)},
        {ZamPosCenter, ZamPoint(10, 5), ZamPoint(0, 0)},
        {ZamPosLeft, ZamPoint(0, 0), ZamPoint(10, 5)},
    };
    for (const Case& c : cases) {
        ZamLine line(display_.get(), ZamPoint(0, 0), ZamPoint(10, 5), nullptr);
        line.symmetry(c.direction);
        EXPECT_EQ(line.getFrom(), c.from) << c.direction;
        EXPECT_EQ(line.getTo(), c.to) << c.direction;
    }

    std::ostringstream printed;
    ZamLine(display_.get(), ZamPoint(1, 2), ZamPoint(4, 2), nullptr).print(printed, 0);
    // The two ends are followed by the bounding box: x 1, y 2, width 4 - 1 = 3, and the zero
    // height raised to 1.
    EXPECT_EQ(printed.str(), "(ZamLine: 1 2 4 2 1 2 3 1)\n");
}

TEST_F(Lines, HitWithinTheLineToleranceOnly)
{
    ZamLine line(display_.get(), ZamPoint(0, 50), ZamPoint(200, 50), nullptr);
    // The line lies at y = 50, so these points are two and three pixels off it, one on each side
    // of the limit.
    const ZamPoint two(100, 52), three(100, 53);
    EXPECT_TRUE(line.contains(two, two, nullptr));
    EXPECT_FALSE(line.contains(three, three, nullptr));
    // Through a transformer the view point is tested against the mapped line.
    const ZamTransformer down(1, 0, 0, 1, 0, 10);
    // The transformer moves the line from y = 50 to y = 60, and 62 is again two pixels away. The
    // object point is left at its default, so the hit can come only from the view point.
    const ZamPoint mapped(100, 62);
    EXPECT_TRUE(line.contains(ZamPoint(), mapped, &down));

    // The arrow head is in the box but not in the hit test.
    ZamArrowLine arrow(display_.get(), ZamPoint(0, 50), ZamPoint(100, 50), 1, nullptr);
    ZamRect box;
    arrow.boundingBox(box, nullptr);
    // The head reaches four pixels to either side of the shaft, from y = 46 to 54, where a plain
    // line would have height 1.
    EXPECT_EQ(box, ZamRect(0, 46, 100, 8));
    const ZamPoint onHead(96, 46);
    EXPECT_FALSE(arrow.contains(onHead, onHead, nullptr));
    // Turning about the centre exchanges the ends and so moves the head to the left, yet the box
    // stays the same.
    arrow.symmetry(ZamPosCenter);
    arrow.boundingBox(box, nullptr);
    EXPECT_EQ(box, ZamRect(0, 46, 100, 8));
    EXPECT_EQ(arrow.getTo(), ZamPoint(0, 50));
}

TEST_F(Lines, ArrowPositionIsWrittenAndReadWithAPoint)
{
    ZamArrowLine arrow(display_.get(), ZamPoint(1, 2), ZamPoint(30, 40), 0.5f, nullptr);
    std::ostringstream out;
    // The locale takes ownership of the facet, so Comma is not deleted here. A number put straight
    // into this stream would read 0,5.
    out.imbue(std::locale(std::locale::classic(), new Comma));
    ZamOutputFile writer(out);
    arrow.write(writer);
    EXPECT_EQ(out.str(), "1 2 30 40 0.5");

    // The second object has a word where the position belongs. The read fails there, but the first
    // object is kept.
    auto read = zamtest::ReadPanel(display_.get(),
                                   "ZamObjects 2\n{ 0 0 ZamArrowLine 1 2 30 40 0.25 }\n"
                                   "{ 1 0 ZamArrowLine 1 2 30 40 x }\n");
    EXPECT_TRUE(read.failed);
    ASSERT_EQ(read.objects.size(), 1u);
    auto* back = dynamic_cast<ZamArrowLine*>(read.objects[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getPosition(), 0.25f);
    EXPECT_EQ(back->getTo(), ZamPoint(30, 40));
}

TEST_F(Lines, ReliefLineIsDarkAboveAndLightBelow)
{
    zamtest::Inks inks(display_.get());
    // The relief colours come from the background.
    ZamPalette* palette = display_->getPalette(display_->getColor("gray", 0), nullptr, nullptr,
                                               nullptr, nullptr, nullptr, 0, ZamFillPattern,
                                               ZamArcPie, ZamEvenOddRule);
    auto read = zamtest::ReadPanel(display_.get(), "ZamObjects 1\n{ 0 0 ZamReliefLine 0 352 286 "
                                                   "352 1 }\n");
    ASSERT_FALSE(read.failed);
    ASSERT_EQ(read.objects.size(), 1u);
    ZamRect box;
    read.objects[0]->boundingBox(box, nullptr);
    // With thickness 1 the band has one row above y = 352 and one at it: top 351, height 2.
    EXPECT_EQ(box, ZamRect(0, 351, 286, 2));
    EXPECT_EQ(zamtest::Fields(*read.objects[0]), "0 352 286 352 1");

    ZamReliefLine line(display_.get(), ZamPoint(2, 5), ZamPoint(12, 5), 1, palette);
    inks.name('L', line.getLightPalette()->getForeground());
    inks.name('D', line.getDarkPalette()->getForeground());
    auto port = inks.sheet(16, 8);
    line.draw(port.get(), nullptr, nullptr);
    // The line from x = 2 to 12 at y = 5 covers columns 2 to 11, the end column being left out, in
    // row 4 dark and row 5 light.
    const std::vector<std::string> engraved = {"................", "................",
                                               "................", "................",
                                               "..DDDDDDDDDD....", "..LLLLLLLLLL....",
                                               "................", "................"};
    EXPECT_EQ(inks.map(port.get(), ZamRect(0, 0, 16, 8)), engraved);

    // Inverted it looks raised, until the relief is remade.
    line.invert(0);
    zamtest::Paint(port.get(), zamtest::Inks::paper);
    line.draw(port.get(), nullptr, nullptr);
    EXPECT_EQ(inks.map(port.get(), ZamRect(2, 4, 1, 2)),
              (std::vector<std::string>{"L", "D"}));
    line.setBackground(display_->getColor("blue", 0));
    EXPECT_EQ(line.getLightPalette()->getBackground(), display_->getColor("blue", 0));
    // The new background gives new relief colours, so the letters are bound again before the port
    // is read.
    inks.name('L', line.getLightPalette()->getForeground());
    inks.name('D', line.getDarkPalette()->getForeground());
    zamtest::Paint(port.get(), zamtest::Inks::paper);
    line.draw(port.get(), nullptr, nullptr);
    EXPECT_EQ(inks.map(port.get(), ZamRect(2, 4, 1, 2)),
              (std::vector<std::string>{"D", "L"}));
}

TEST_F(Lines, ReliefThicknessBandAndPalettes)
{
    ZamReliefLine made(display_.get(), ZamPoint(0, 0), ZamPoint(0, 20), 0, nullptr);
    // The constructor raises a thickness of 0 to 1, while the file reader below keeps the 0 it
    // finds.
    EXPECT_EQ(made.getThickness(), 1);
    // The band is hit across its whole width, and no farther.
    const ZamPoint inside(1, 10), outside(3, 10);
    EXPECT_TRUE(made.contains(inside, inside, nullptr));
    EXPECT_FALSE(made.contains(outside, outside, nullptr));

    auto read = zamtest::ReadPanel(display_.get(), "ZamObjects 1\n{ 0 0 ZamReliefLine 0 5 "
                                                   "10 5 0 }\n");
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(static_cast<ZamReliefLine*>(read.objects[0].get())->getThickness(), 0);

    // A copy holds palettes of its own locks; a deleted line lets them go.
    ZamPalette* light = made.getLightPalette();
    // Only the change in the count is compared, because other holders may lock the same palette.
    const int before = light->getCount();
    {
        std::unique_ptr<ZamGraphic> copy(made.copy());
        EXPECT_EQ(light->getCount(), before + 1);
    }
    EXPECT_EQ(light->getCount(), before);
}

} // namespace

}  // namespace lines_test
