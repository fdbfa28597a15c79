// Rectangles and labels on a display of the test server: palette sharing
// and exchange, hit tests, the label's anchor and box from the metrics of
// a real X font, what they draw (read back), and printing.
#include "../base/resourcetest.h"
#include "../render/inks.h"

#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/label.h>
#include <zamkit/graphics/rectangle.h>

#include <sstream>

// Checks rectangles and labels on a live X display, through their palettes and boxes or by drawing
// into ports and reading the pixels back. Inks ties a letter to a colour, so a drawing compares as
// rows of text in which a dot is a pixel without ink. Palettes are shared between graphics, and
// the zoom switch is shared by all of them, so a test that changes a draw mode or that switch sets
// it back. Expected label boxes are computed from the metrics of the font in use, since these
// depend on the server.
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221label);

namespace shapes_test {

namespace {

class Shapes : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        fixed_ = display_->getFont("fixed");
        ASSERT_NE(fixed_, nullptr);
        // Built last because it needs both the open display and the font.
        fixedPalette_ = palette("black", "white", fixed_);
    }

    // Everything but the colours and the font is fixed, so two calls with equal arguments ask for
    // identical attributes and can be answered with one palette.
    ZamPalette* palette(const char* background, const char* foreground, ZamFont* font = nullptr)
    {
        return display_->getPalette(display_->getColor(background, 0),
                                    display_->getColor(foreground, 0), nullptr, nullptr, font,
                                    nullptr, 0, ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    }

    // The only thing the fixture owns; the font and the palette are borrowed pointers obtained
    // from it.
    std::unique_ptr<ZamDisplay> display_;
    ZamFont* fixed_ = nullptr;
    ZamPalette* fixedPalette_ = nullptr;
};

TEST_F(Shapes, SameAttributesShareOnePalette)
{
    ZamPalette* red = palette("black", "red");
    ZamRectangle a(display_.get(), ZamRect(0, 0, 5, 5), red);
    ZamRectangle b(display_.get(), ZamRect(0, 0, 5, 5), palette("black", "red"));
    EXPECT_EQ(a.getPalette(), b.getPalette());
    // One count for each rectangle; the test's own pointer is not counted.
    EXPECT_EQ(red->getCount(), 2);

    // An unchanged colour keeps palette and counts.
    a.setBackground(display_->getColor("black", 0));
    EXPECT_EQ(a.getPalette(), red);
    EXPECT_EQ(red->getCount(), 2);

    // Changing an attribute moves a to another palette and gives up its hold on red, whose count
    // drops from 2 to 1, that of b.
    a.setFont(fixed_);
    EXPECT_NE(a.getPalette(), red);
    EXPECT_EQ(a.getPalette()->getFont(), fixed_);
    EXPECT_EQ(b.getPalette(), red);
    EXPECT_EQ(red->getCount(), 1);

    // The draw mode is the shared palette's own.
    b.setMode(ZamModeXor);
    ZamRectangle c(display_.get(), ZamRect(0, 0, 5, 5), red);
    EXPECT_EQ(c.getPalette()->getMode(), ZamModeXor);
    b.setMode(ZamModeCopy);

    // A lasting inversion is another palette; a temporary one inverts the
    // shared palette itself.
    c.invert(0);
    // The old foreground is now the background of c, while b, still on the shared palette, keeps
    // black.
    EXPECT_EQ(c.getPalette()->getBackground(), display_->getColor("red", 0));
    EXPECT_EQ(b.getPalette()->getBackground(), display_->getColor("black", 0));
    // Two temporary inversions cancel out: after the first the shared background is red, after the
    // second red is the foreground again.
    b.invert(1);
    EXPECT_EQ(red->getBackground(), display_->getColor("red", 0));
    b.invert(1);
    EXPECT_EQ(red->getForeground(), display_->getColor("red", 0));
}

TEST_F(Shapes, AGraphicWithoutPaletteTakesTheDefault)
{
    ZamPalette* defaults = display_->getDefaultPalette();
    // Others may already hold the default palette, so the counts are compared with this starting
    // value instead of fixed numbers.
    const int count = defaults->getCount();
    {
        ZamFilledRectangle rect(display_.get(), ZamRect(0, 0, 0, 0), nullptr);
        EXPECT_EQ(rect.getPalette(), defaults);
        EXPECT_EQ(defaults->getCount(), count + 1);
        // The copy takes a hold of its own, hence count + 2. Leaving the block destroys both
        // graphics and must give both holds back.
        std::unique_ptr<ZamGraphic> copy(rect.copy());
        EXPECT_EQ(defaults->getCount(), count + 2);
    }
    EXPECT_EQ(defaults->getCount(), count);
}

TEST_F(Shapes, OutlineIsHitNearItsEdgesOnly)
{
    ZamRectangle outline(display_.get(), ZamRect(0, 0, 100, 100), nullptr);
    ZamFilledRectangle filled(display_.get(), ZamRect(0, 0, 100, 100), nullptr);
    struct Case
    {
        // The outline is hit within 2 pixels of an edge: x = 2 counts and x = 3 does not, while y
        // = 98 is 2 away from 100. The far edge belongs to the shape, so (100, 100) hits both and
        // 101 hits neither.
        ZamPoint p;
        int outline;
        int filled;
    } cases[] = {
        {{50, 50}, 0, 1}, {{2, 50}, 1, 1},   {{3, 50}, 0, 1},  {{50, 98}, 1, 1},
        {{100, 100}, 1, 1}, {{101, 50}, 0, 0}, {{-1, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline.contains(c.p, c.p, nullptr), c.outline) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(filled.contains(c.p, c.p, nullptr), c.filled) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(Shapes, ARectangleNeverCollapses)
{
    ZamRectangle rect(display_.get(), ZamRect(10, 10, 20, 30), nullptr);
    // Keeps x and maps every y to 0 * y + 5, which would leave a height of 0. The rectangle holds
    // it at 1, giving 10 5 20 1.
    const ZamTransformer flatten(1, 0, 0, 0, 0, 5);
    rect.applyTransform(&flatten);
    EXPECT_EQ(rect.getRect(), ZamRect(10, 5, 20, 1));
    std::ostringstream out;
    rect.print(out, 0);
    EXPECT_EQ(out.str(), "(ZamRectangle: 10 5 20 1)");
}

TEST_F(Shapes, FilledRectangleDrawsItsPixels)
{
    zamtest::Inks inks(display_.get());
    ZamPalette* red = inks.add('r', "red");
    ZamFilledRectangle rect(display_.get(), ZamRect(1, 1, 3, 2), red);
    ZamRectangle outline(display_.get(), ZamRect(0, 0, 6, 4), inks.add('b', "blue"));
    // Moves the fill one pixel right when drawing: x 1 to 3 lands on columns 2 to 4, so column 1
    // inside the outline stays empty.
    const ZamTransformer shift(1, 0, 0, 1, 1, 0);
    auto map = inks.drawn(8, 5, [&](ZamPort* port) {
        outline.draw(port, nullptr, nullptr);
        rect.draw(port, &shift, nullptr);
    });
    EXPECT_EQ(map, std::vector<std::string>({
                       "bbbbbb..",
                       "b.rrrb..",
                       "b.rrrb..",
                       "bbbbbb..",
                       "........",
                   }));
}

TEST_F(Shapes, BufferedDrawCopiesOnlyWhatIsOnThePort)
{
    zamtest::Inks inks(display_.get());
    // Starts 2 pixels left of the port with a width of 4, so only columns 0 and 1 can show, on
    // rows 1 and 2.
    ZamFilledRectangle rect(display_.get(), ZamRect(-2, 1, 4, 2), inks.add('r', "red"));
    auto port = inks.sheet(6, 4);
    auto also = inks.sheet(6, 4);
    rect.bufferedDraw(port.get(), nullptr, nullptr, also.get());
    const std::vector<std::string> expected = {"......", "rr....", "rr....", "......"};
    EXPECT_EQ(inks.map(port.get(), ZamRect(0, 0, 6, 4)), expected);
    EXPECT_EQ(inks.map(also.get(), ZamRect(0, 0, 6, 4)), expected);

    ZamFilledRectangle outside(display_.get(), ZamRect(10, 10, 4, 4), inks.add('b', "blue"));
    // Wholly off the 6 x 4 port, and with no second port given: the earlier pixels must stay as
    // they were.
    outside.bufferedDraw(port.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(inks.map(port.get(), ZamRect(0, 0, 6, 4)), expected);
}

// The box formulas on the metrics of the X font "fixed".
TEST_F(Shapes, LabelAnchorBoxAndCorner)
{
    const int a = fixed_->getAscent();
    const int d = fixed_->getDescent();
    const char* text = "abc";
    const int w = fixed_->stringWidth(text, -1);
    ZamLabel label(display_.get(), 10, 30, text, fixedPalette_);
    // The point given to the constructor becomes a centre: half the width to the right and half
    // the height up.
    EXPECT_EQ(label.getAnchor(), ZamPoint(10 + w / 2, 30 - (a + d) / 2));
    ZamRect box;
    label.boundingBox(box, nullptr);
    // Each half is cut to an integer on its own and the two must not be merged: with a height of
    // 13, 30 - 6 - 6 is 18, but 30 - 13 would be 17.
    EXPECT_EQ(box, ZamRect(10 + w / 2 - w / 2, 30 - (a + d) / 2 - (a + d) / 2,
                           static_cast<unsigned int>(w), static_cast<unsigned int>(a + d)));
    // With the usual 6x13 "fixed" (ascent 10, descent 3) these are the
    // numbers of a 20-wide text less the odd pixels: anchor 24, box top 18.
    if (a == 10 && d == 3) {
        EXPECT_EQ(label.getAnchor().y, 24);
        EXPECT_EQ(box.y, 18);
        EXPECT_EQ(box.height, 13u);
    }
    std::ostringstream printed;
    label.print(printed, 0);
    std::ostringstream expected;
    expected << "(ZamLabel: abc : " << box.x << " " << box.y << " " << box.width << " "
             << box.height << ")\n";
    EXPECT_EQ(printed.str(), expected.str());

    // A longer text keeps the centre.
    label.setLabel("abcdefg");
    EXPECT_EQ(label.getAnchor(), ZamPoint(10 + w / 2, 30 - (a + d) / 2));
    label.setLabel("a");
    EXPECT_STREQ(label.getLabel(), "a");
}

TEST_F(Shapes, LabelWithoutText)
{
    ZamLabel label(display_.get(), 10, 30, nullptr, fixedPalette_);
    ZamRect box;
    label.boundingBox(box, nullptr);
    // Without text there is nothing to centre, so the box is one pixel at the very point given to
    // the constructor.
    EXPECT_EQ(box, ZamRect(10, 30, 1, 1));
    std::ostringstream printed;
    label.print(printed, 0);
    EXPECT_EQ(printed.str(), "(ZamLabel: (no label) : 10 30 1 1)\n");
    zamtest::Inks inks(display_.get());
    auto map = inks.drawn(4, 4, [&](ZamPort* port) { label.draw(port, nullptr, nullptr); });
    EXPECT_EQ(map, std::vector<std::string>(4, "...."));
}

TEST_F(Shapes, LabelKeepsItsSizeUnderZoom)
{
    ZamLabel label(display_.get(), 10, 30, "abc", fixedPalette_);
    const ZamTransformer half(0.5f, 0, 0, 0.5f, 0, 0);
    const ZamTransformer twice(2, 0, 0, 2, 0, 0);
    ZamRect plain, doubled;
    label.boundingBox(plain, nullptr);
    label.boundingBox(doubled, &twice);
    EXPECT_EQ(doubled.width, plain.width);
    // Only the anchor is transformed; the box keeps its width and is laid around twice the
    // anchor's x.
    EXPECT_EQ(doubled.x + static_cast<int>(doubled.width / 2), 2 * label.getAnchor().x);
    EXPECT_FALSE(label.zoomable());

    // Halving the anchor by hand gives the place where the label sits under the half-size
    // transformer.
    const ZamPoint centre(label.getAnchor().x / 2, label.getAnchor().y / 2);
    EXPECT_TRUE(label.contains(centre, centre, &half));
    // With the switch off, a label under a scaling transformer is neither hit nor drawn. The
    // switch is static, so it must be 1 again before other tests run.
    ZamGraphic::_allowZoom = 0;
    EXPECT_FALSE(label.contains(centre, centre, &half));
    zamtest::Inks inks(display_.get());
    // Gives white a letter, so any text drawn by mistake would show up in the map.
    inks.name('#', display_->getColor("white", 0));
    auto map = inks.drawn(40, 40, [&](ZamPort* port) { label.draw(port, &half, nullptr); });
    ZamGraphic::_allowZoom = 1;
    EXPECT_EQ(map, std::vector<std::string>(40, std::string(40, '.')));
}

TEST_F(Shapes, FilledLabelInXorShowsItsBoxOnTheBaseline)
{
    zamtest::Inks inks(display_.get());
    ZamPalette* ink = inks.add('#', "white");
    ZamFilledLabel label(display_.get(), 2, 20, "ab", ink);
    // Set on the palette the label already uses, so the label draws in xor without being told.
    ink->setMode(ZamModeXor);
    auto port = inks.sheet(30, 30);
    zamtest::Paint(port.get(), 0);
    label.draw(port.get(), nullptr, nullptr);
    ink->setMode(ZamModeCopy);
    ZamRect box;
    label.boundingBox(box, nullptr);
    const ZamFont* font = ink->getFont();
    // The box drawn in xor ends at the baseline, not at the lower edge of the bounding box. With
    // ascent 10 and descent 3 the anchor is 20 - 6 = 14 and the baseline 14 - 3 + 6 = 17, so the
    // drawn box starts at 17 - 13 = 4, while boundingBox starts at 14 - 6 = 8.
    const int baseline = label.getAnchor().y - font->getDescent() +
                         (font->getAscent() + font->getDescent()) / 2;
    // The xor of black and white over black.
    const ZamRect drawn = zamtest::Bounds(port.get(), display_->getColor("white", 0)->getIndex() ^
                                                          display_->getColor("black", 0)->getIndex());
    EXPECT_EQ(drawn, ZamRect(box.x, baseline - static_cast<int>(box.height), box.width,
                             box.height));
    EXPECT_EQ(zamtest::Rows(port.get(), ZamRect(box.x + 2, baseline - 3, 1, 1), 0)[0], "#");
}

} // namespace

}  // namespace shapes_test
