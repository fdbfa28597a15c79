// Relief drawing read back from the X server and as a dump device receives
// it: bevelled rectangles, bands along polygons, diamonds, arrows, shadows,
// markers, and the clips that every operation leaves behind it cleared.
#include "inks.h"

#include <zamkit/render/geometry.h>

#include <string>
#include <vector>

namespace relief_test {

namespace {

using Map = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Gives each test an open display and four palettes, each tied to the letter that stands for it in
// pixel maps and in recorded calls: O, f, L and D. A '.' in a map is bare paper. Tests look at the
// same drawing either as pixels on a sheet or as the calls a dump device gets, which differ in
// form.
class Relief : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure here keeps the test body from running, so the tests can use display_
        // without checking it.
        ASSERT_NE(display_, nullptr);
        inks_ = std::make_unique<zamtest::Inks>(display_.get());
        outline_ = inks_->add('O', "yellow");
        face_ = inks_->add('f', "red");
        light_ = inks_->add('L', "white");
        dark_ = inks_->add('D', "blue");
    }

    // What a dump device receives from the drawing.
    template <typename Draw>
    Calls Dumped(Draw draw)
    {
        // Declared before the port, so the device outlives it. Its table must hold the palettes a
        // drawing uses for their letters to show up in the calls.
        zamtest::InkedDevice device(
            {{outline_, 'O'}, {face_, 'f'}, {light_, 'L'}, {dark_, 'D'}});
        EXPECT_EQ(display_->initDump(&device), 1);
        // The bitmap's size does not cut the recorded coordinates: shapes 30 pixels high are still
        // reported in full.
        ZamBitmap port(display_.get(), 10, 10, 24);
        draw(&port);
        // Copied before endDump(), so the result holds only what was recorded up to the end of the
        // drawing.
        Calls calls = device.calls;
        display_->endDump();
        return calls;
    }

    // Every pixel of the port takes each palette: none is left clipped.
    void ExpectUnclipped(std::initializer_list<const ZamPalette*> palettes)
    {
        // A fresh sheet, so whatever still limits the fill must come from the palette and not from
        // the port drawn on earlier.
        auto port = inks_->sheet(20, 20);
        for (const ZamPalette* palette : palettes) {
            zamtest::Paint(port.get(), zamtest::Inks::paper);
            display_->fillRectangle(port.get(), palette, ZamRect(0, 0, 20, 20));
            Map map = inks_->map(port.get());
            // The whole sheet must match its first pixel, and the next check rules out that this
            // pixel is paper. A clip left in the palette would leave paper around it or
            // everywhere.
            EXPECT_EQ(map, Map(20, std::string(20, map[0][0])));
            EXPECT_NE(map[0][0], '.');
        }
    }

    // Declared before inks_, which is built on this display, and therefore destroyed after it.
    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::Inks> inks_;
    ZamPalette* outline_ = nullptr;
    ZamPalette* face_ = nullptr;
    ZamPalette* light_ = nullptr;
    ZamPalette* dark_ = nullptr;
};

TEST_F(Relief, RectangleBevelsOnTheScreen)
{
    struct Case
    {
        ZamRect rect;
        unsigned short thickness;
        Map map;
    };
    const Map flatFour = {"......", ".ffff.", ".ffff.", ".ffff.", ".ffff.", ".ffff.",
                          ".ffff.", ".ffff.", ".ffff.", ".ffff.", ".ffff.", "......"};
    // A bevel needs twice the thickness to be less than the width. At 5 wide and 2 thick, 5 - 4
    // leaves one column of face; at 4 wide nothing would be left, so the whole rectangle is filled
    // with the face. Thickness 0 also gives a plain face.
    const Case cases[] = {
        // The light edges are drawn last: they win at the top-right and
        // bottom-left corners.
        {ZamRect(1, 1, 5, 10), 2,
         {".......", ".LLLLL.", ".LLLLD.", ".LLfDD.", ".LLfDD.", ".LLfDD.", ".LLfDD.", ".LLfDD.",
          ".LLfDD.", ".LLDDD.", ".LDDDD.", "......."}},
        // Twice the thickness reaches the width: flat.
        {ZamRect(1, 1, 4, 10), 2, flatFour},
        {ZamRect(1, 1, 5, 4), 0,
         {".......", ".fffff.", ".fffff.", ".fffff.", ".fffff.", "......."}},
        {ZamRect(1, 1, 6, 4), 1,
         {"........", ".LLLLLL.", ".LffffD.", ".LffffD.", ".LDDDDD.", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rect) + " thickness " + std::to_string(c.thickness));
        // One pixel of paper on each side shows up any drawing outside the rectangle.
        auto port = inks_->sheet(c.rect.width + 2, c.rect.height + 2);
        display_->drawReliefRectangle(port.get(), outline_, face_, light_, dark_, c.rect,
                                      c.thickness, nullptr);
        EXPECT_EQ(inks_->map(port.get()), c.map);
    }
}

TEST_F(Relief, RectangleBevelsAsADeviceReceivesThem)
{
    // Two polygons meeting on the diagonals; a colour display draws no
    // outline.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  // The inner corners lie at x = 2 and 5 - 2 = 3, y = 2 and 10 - 2 = 8, which
                  // leaves a face of 1 by 6. Both polygons run through the bottom-left and
                  // top-right corners, where light and dark meet.
                  display_->drawReliefRectangle(port, outline_, face_, light_, dark_,
                                                ZamRect(0, 0, 5, 10), 2, nullptr);
              }),
              (Calls{"fillPolyLine 6 0 0, 5 0, 3 2, 2 2, 2 8, 0 10 : L",
                     "fillPolyLine 6 3 2, 5 0, 5 10, 0 10, 2 8, 3 8 : D",
                     "fillRectangle 2 2 1 6 : f"}));
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefRectangle(port, outline_, face_, light_, dark_,
                                                ZamRect(0, 0, 4, 10), 2, nullptr);
              }),
              (Calls{"fillRectangle 0 0 4 10 : f"}));
}

TEST_F(Relief, ClipsAreSetForTheCallAndClearedAfterIt)
{
    // The clip keeps the left six of twelve columns, so the dark right edge at column 11 is
    // missing while the bottom one is cut short.
    auto port = inks_->sheet(12, 6);
    ZamRegion clip(ZamRect(0, 0, 6, 6));
    display_->drawReliefRectangle(port.get(), outline_, face_, light_, dark_,
                                  ZamRect(0, 0, 12, 6), 1, &clip);
    EXPECT_EQ(inks_->map(port.get()), (Map{"LLLLLL......", "Lfffff......", "Lfffff......",
                                           "Lfffff......", "Lfffff......", "LDDDDD......"}));
    ExpectUnclipped({outline_, face_, light_, dark_});

    // Also when the clip leaves nothing to draw.
    ZamRegion away(ZamRect(100, 100, 5, 5));
    // The clip at 100, 100 is away from all the shapes below. An operation that stops early on an
    // empty result must still take its clip off the palettes.
    ZamPoint points[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10)};
    display_->drawReliefArrow(port.get(), ZamRect(0, 0, 10, 10), 2, ZamPosTop, face_, light_,
                              dark_, &away);
    display_->drawReliefPolyline(port.get(), light_, dark_, 2, points, 2, 1, &away);
    display_->drawShadowRectangle(port.get(), dark_, face_, ZamRect(0, 0, 9, 6), 2,
                                  ZamPosRight, &away);
    display_->drawReliefDiamond(port.get(), outline_, face_, light_, dark_, ZamRect(0, 0, 9, 9),
                                2, &away);
    display_->drawOutlineRectangle(port.get(), outline_, face_, ZamRect(0, 0, 9, 9), &away);
    display_->drawReliefPolygon(port.get(), face_, light_, dark_, 3, points, 2, &away);
    ExpectUnclipped({outline_, face_, light_, dark_});
}

// A square given clockwise on the screen: the band lies inside, light along
// the edges heading right and up.
TEST_F(Relief, PolylineBandsJoinAtTheCorners)
{
    // The band of the closing edge, from the last point back to the first, comes first in the
    // output. Each band lists its outer start, inner start, inner end and outer end. The inner
    // points are where the offset lines of neighbouring edges cross, such as 2 2 for the left and
    // top edges, so adjoining bands share a slanted cut.
    ZamPoint square[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10), ZamPoint(0, 10)};
    const Calls bands = {"fillPolyLine 4 0 10, 2 8, 2 2, 0 0 : L",
                         "fillPolyLine 4 0 0, 2 2, 8 2, 10 0 : L",
                         "fillPolyLine 4 10 0, 8 2, 8 8, 10 10 : D",
                         "fillPolyLine 4 10 10, 8 8, 2 8, 0 10 : D"};
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefPolyline(port, light_, dark_, 4, square, 2, 0, nullptr);
              }),
              bands);

    // The same square closed, or with its last point repeated, has the same
    // band: a repeated last point leaves no edge without its band.
    ZamPoint closed[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10), ZamPoint(0, 10),
                         ZamPoint(0, 0)};
    // The argument after the thickness is 1 here, with a list that ends on its first point, and 0
    // above, where the closing edge is implied.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefPolyline(port, light_, dark_, 5, closed, 2, 1, nullptr);
              }),
              bands);
    ZamPoint repeated[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10), ZamPoint(0, 10),
                           ZamPoint(0, 10)};
    Calls withRepeat = Dumped([&](ZamPort* port) {
        display_->drawReliefPolyline(port, light_, dark_, 5, repeated, 2, 0, nullptr);
    });
    // The repeated point makes an edge of no length, which must add no band of its own. The loop
    // looks for each expected band wherever it stands, since the order is not part of this check.
    EXPECT_EQ(withRepeat.size(), 4u);
    for (const std::string& band : bands)
        EXPECT_NE(std::find(withRepeat.begin(), withRepeat.end(), band), withRepeat.end()) << band;

    // Two points enclose nothing, and no call at all is made.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefPolyline(port, light_, dark_, 2, square, 2, 0, nullptr);
              }),
              Calls{});

    // Two edges in line have parallel offset lines: they are cut across at
    // the point between them, the outer corner moved on by the thickness.
    ZamPoint inLine[] = {ZamPoint(0, 0), ZamPoint(5, 0), ZamPoint(10, 0), ZamPoint(10, 10),
                         ZamPoint(0, 10)};
    // The point at 5 0 splits the top band in two. Both halves use the cut from 5 2 to 7 0, where
    // 7 is 5 plus the thickness, so they meet without a gap.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefPolyline(port, light_, dark_, 5, inLine, 2, 0, nullptr);
              }),
              (Calls{"fillPolyLine 4 0 10, 2 8, 2 2, 0 0 : L",
                     "fillPolyLine 4 0 0, 2 2, 5 2, 7 0 : L",
                     "fillPolyLine 4 7 0, 5 2, 8 2, 10 0 : L",
                     "fillPolyLine 4 10 0, 8 2, 8 8, 10 10 : D",
                     "fillPolyLine 4 10 10, 8 8, 2 8, 0 10 : D"}));
}

// Tells the side of the band from its position and the tone from the heading: edges going right or
// up are light, those going left or down are dark, whichever way round the points are given.
TEST_F(Relief, PolylineBandsLieOnTheRightOfTheDirectionOfTravel)
{
    ZamPoint clockwise[] = {ZamPoint(5, 5), ZamPoint(25, 5), ZamPoint(25, 15), ZamPoint(5, 15)};
    ZamPoint counterClockwise[] = {ZamPoint(5, 5), ZamPoint(5, 15), ZamPoint(25, 15),
                                   ZamPoint(25, 5)};
    auto port = inks_->sheet(30, 20);
    display_->drawReliefPolyline(port.get(), light_, dark_, 4, clockwise, 3, 0, nullptr);
    Map inside = inks_->map(port.get());
    // Columns 6 to 23 leave out the two ends of the edge, where the bands are cut on a slant.
    EXPECT_EQ(inside[5].substr(6, 18), std::string(18, 'L'));
    // Across the middle, 20 pixels divide into 3 light, 14 untouched and 3 dark.
    EXPECT_EQ(inside[9].substr(5, 20), "LLL" + std::string(14, '.') + "DDD");
    EXPECT_EQ(inside[14].substr(6, 18), std::string(18, 'D'));
    // Rows 4 and 15 lie just outside the rectangle, so a band on the wrong side would show here.
    EXPECT_EQ(inside[4], std::string(30, '.'));
    EXPECT_EQ(inside[15], std::string(30, '.'));

    // Counter-clockwise, the band goes round the outside; its top edge
    // heads left, and so is dark.
    port = inks_->sheet(30, 20);
    display_->drawReliefPolyline(port.get(), light_, dark_, 4, counterClockwise, 3, 0, nullptr);
    Map outside = inks_->map(port.get());
    EXPECT_EQ(outside[7].substr(5, 20), std::string(20, '.'));
    // Row 3 is above the top edge at 5, within the band's rows 2 to 4; row 16 below is likewise in
    // the band under the bottom edge.
    EXPECT_EQ(outside[3].substr(6, 18), std::string(18, 'D'));
    EXPECT_EQ(outside[16].substr(6, 18), std::string(18, 'L'));
    // The left edge heads down and the right one up, so their tones are swapped against the
    // clockwise case.
    EXPECT_EQ(outside[10].substr(2, 3), "DDD");
    EXPECT_EQ(outside[10].substr(25, 3), "LLL");
}

TEST_F(Relief, PolygonsAreFilledUnderTheirBand)
{
    ZamPoint triangle[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(0, 10)};
    // The face goes first because the bands are laid over its border. Moved in by 3, the diagonal
    // x + y = 10 becomes x + y = 7. It crosses the top offset line y = 2 at 5 2 and the left one x
    // = 2 at 2 5, the two inner corners of the dark band.
    Calls calls = Dumped([&](ZamPort* port) {
        display_->drawReliefPolygon(port, face_, light_, dark_, 3, triangle, 2, nullptr);
    });
    // The bands of the left, top and diagonal edges, in the order of the
    // walk.  The diagonal's offset line is 3 pixels away along each axis
    // (2 times the hypotenuse of legs 1 and 1, rounded), and the diagonal
    // heads down and left: dark.
    EXPECT_EQ(calls, (Calls{"fillPolyLine 3 0 0, 10 0, 0 10 : f",
                            "fillPolyLine 4 0 10, 2 5, 2 2, 0 0 : L",
                            "fillPolyLine 4 0 0, 2 2, 5 2, 10 0 : L",
                            "fillPolyLine 4 10 0, 5 2, 2 5, 0 10 : D"}));
}

TEST_F(Relief, DiamondsOutlinesAndShadows)
{
    // Each tip of the inner diamond is moved in by the thickness along its own axis: 0 4 to 2 4, 5
    // 0 to 5 2, 10 4 to 8 4 and 5 8 to 5 6. The upper half is light, the lower dark, and the face
    // fills what remains.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawReliefDiamond(port, outline_, face_, light_, dark_,
                                              ZamRect(0, 0, 10, 8), 2, nullptr);
              }),
              (Calls{"fillPolyLine 6 0 4, 5 0, 10 4, 8 4, 5 2, 2 4 : L",
                     "fillPolyLine 6 0 4, 2 4, 5 6, 8 4, 10 4, 5 8 : D",
                     "fillPolyLine 4 2 4, 5 2, 8 4, 5 6 : f"}));

    auto port = inks_->sheet(6, 5);
    // The outline falls within the given 4 by 3 rectangle, leaving a face of 2 by 1.
    display_->drawOutlineRectangle(port.get(), outline_, face_, ZamRect(1, 1, 4, 3), nullptr);
    EXPECT_EQ(inks_->map(port.get()), (Map{"......", ".OOOO.", ".OffO.", ".OOOO.", "......"}));

    // The shadow is at most a third of each side: 2 of the 6 pixels high.
    port = inks_->sheet(10, 7);
    // The smaller limit counts for both directions: 9 / 3 is 3 but 6 / 3 is 2. The box shrinks to
    // 7 by 4, and the shadow starts 2 pixels further right and down.
    display_->drawShadowRectangle(port.get(), dark_, face_, ZamRect(0, 0, 9, 6), 10,
                                  static_cast<ZamPosition>(ZamPosRight | ZamPosBottom), nullptr);
    EXPECT_EQ(inks_->map(port.get()), (Map{"DDDDDDD...", "DfffffD...", "DfffffDDD.", "DDDDDDDDD.",
                                           "..DDDDDDD.", "..DDDDDDD.", ".........."}));

    struct Case
    {
        ZamRect rect;
        unsigned short thickness;
        // An int because sides are combined as bits; it is cast to ZamPosition at the call.
        int side;
        Calls calls;
    } cases[] = {
        {ZamRect(0, 0, 12, 30), 10, ZamPosRight | ZamPosBottom,
         {"fillRectangle 0 0 8 26 : f", "drawRectangle 0 0 8 26 : D",
          "fillRectangle 8 4 4 26 : D", "fillRectangle 4 26 4 4 : D"}},
        {ZamRect(0, 0, 12, 30), 10, ZamPosLeft | ZamPosTop,
         {"fillRectangle 4 4 8 26 : f", "drawRectangle 4 4 8 26 : D",
          "fillRectangle 0 0 4 26 : D", "fillRectangle 4 0 4 4 : D"}},
        {ZamRect(0, 0, 12, 30), 3, ZamPosBottom,
         {"fillRectangle 0 0 12 27 : f", "drawRectangle 0 0 12 27 : D",
          "fillRectangle 0 27 12 3 : D"}},
        {ZamRect(0, 0, 12, 30), 3, 0,
         {"fillRectangle 0 0 12 30 : f", "drawRectangle 0 0 12 30 : D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(Dumped([&](ZamPort* p) {
                      display_->drawShadowRectangle(p, dark_, face_, c.rect, c.thickness,
                                                    static_cast<ZamPosition>(c.side), nullptr);
                  }),
                  c.calls);
    }
}

TEST_F(Relief, MarkersDrawTheirShapesInOneOrder)
{
    // The size is the reach from the centre: 10 - 3 = 7, and the square is 2 * 3 = 6 wide.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawMarker(port, face_, ZamPoint(10, 10), 0x21, 3);
              }),
              (Calls{"fillRectangle 7 7 6 6 : f", "drawRectangle 7 7 6 6 : f"}));
    // Ten bits set give twelve calls, as the two crosses take two lines each. The filled square
    // comes first and the square's outline last, so that the fills do not cover it.
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawMarker(port, face_, ZamPoint(10, 10), 0x3FF, 2);
              }),
              (Calls{"fillRectangle 8 8 4 4 : f",
                     "fillPolyLine 5 8 10, 10 8, 12 10, 10 12, 8 10 : f",
                     "fillPolyLine 3 8 12, 10 8, 12 12 : f",
                     "drawPolyLine 4 8 12, 10 8, 12 12, 8 12 : f",
                     "drawPolyLine 5 8 10, 10 8, 12 10, 10 12, 8 10 : f",
                     "drawArc 8 8 4 4 0 360",
                     "fillArc 8 8 4 4 0 360",
                     "drawLine 8 8 12 12 : f",
                     "drawLine 8 12 12 8 : f",
                     "drawLine 8 10 12 10 : f",
                     "drawLine 10 8 10 12 : f",
                     "drawRectangle 8 8 4 4 : f"}));

    auto port = inks_->sheet(7, 7);
    // A straight and a diagonal cross lie over each other, reaching from 3 - 2 = 1 to 3 + 2 = 5.
    display_->drawMarker(port.get(), face_, ZamPoint(3, 3), 0x18, 2);
    EXPECT_EQ(inks_->map(port.get()), (Map{".......", ".f.f.f.", "..fff..", ".fffff.", "..fff..",
                                           ".f.f.f.", "......."}));
}

TEST_F(Relief, ArrowsHeadsAndPaths)
{
    ZamPoint head[3];
    // The expected triangle comes from the same geometry function, so this checks that drawArrow()
    // fills exactly that head with no shaft, and not the shape of the head.
    ZamComputeArrow(ZamPoint(0, 0), ZamPoint(40, 0), 1, head);
    std::ostringstream expected;
    expected << "fillPolyLine 3 " << head[0] << ", " << head[1] << ", " << head[2] << " : f";
    EXPECT_EQ(Dumped([&](ZamPort* port) {
                  display_->drawArrow(port, face_, ZamPoint(0, 0), ZamPoint(40, 0), 1);
              }),
              Calls{expected.str()});

    const ZamPoint first[] = {ZamPoint(0, 0), ZamPoint(5, 0)};
    const ZamPoint second[] = {ZamPoint(1, 1), ZamPoint(1, 4), ZamPoint(3, 4)};
    // The entries only point at the two arrays above, which have to live until the drawing is
    // done. Paths of different lengths are drawn as separate polylines in the order given.
    const ZamPointArray paths[] = {{2, first}, {3, second}};
    EXPECT_EQ(Dumped([&](ZamPort* port) { display_->drawPaths(port, face_, 2, paths); }),
              (Calls{"drawPolyLine 2 0 0, 5 0 : f", "drawPolyLine 3 1 1, 1 4, 3 4 : f"}));
}

// Each side is drawn as segments stepping inwards; odd sizes draw their
// apex alone first and take a first step of one pixel across.
TEST_F(Relief, ReliefArrowSidesStepInwards)
{
    struct Case
    {
        ZamRect rect;
        unsigned int thickness;
        ZamPosition direction;
        // In a drawSegments entry the number is followed by all start points, then all end points.
        // Thus "2 0 8, 1 8 3 1, 4 1" is a line from 0 8 to 3 1 and one from 1 8 to 4 1.
        Calls calls;
    } cases[] = {
        {ZamRect(0, 0, 9, 9), 2, ZamPosTop,
         {"fillPolyLine 3 4 0, 0 9, 9 9 : f", "drawPoint 4 0 : L",
          "drawSegments 2 0 8, 1 8 3 1, 4 1 : L", "drawSegments 2 0 8, 2 7 8 8, 7 7 : D",
          "drawSegments 2 8 8, 7 8 5 1, 5 3 : D"}},
        {ZamRect(0, 0, 7, 7), 1, ZamPosBottom,
         {"fillPolyLine 3 3 7, 0 0, 7 0 : f", "drawPoint 3 6 : D", "drawSegments 1 6 0 4 5 : D",
          "drawSegments 1 0 0 6 0 : L", "drawSegments 1 0 0 2 5 : L"}},
        {ZamRect(0, 0, 5, 5), 2, ZamPosRight,
         {"fillPolyLine 3 5 2, 0 0, 0 5 : f", "drawPoint 4 2 : D",
          "drawSegments 2 0 4, 0 3 3 3, 3 2 : D", "drawSegments 2 0 4, 1 3 0 0, 1 1 : L",
          "drawSegments 2 0 0, 0 1 3 1, 1 1 : L"}},
        {ZamRect(0, 0, 8, 8), 3, ZamPosLeft,
         {"fillPolyLine 3 0 4, 7 0, 7 7 : f", "drawSegments 3 0 3, 2 3, 4 3 7 0, 7 1, 7 2 : L",
          "drawSegments 3 7 0, 6 2, 5 3 7 7, 6 6, 5 5 : D",
          "drawSegments 3 0 4, 2 4, 4 4 7 7, 7 6, 7 5 : D"}},
        {ZamRect(0, 0, 1, 20), 1, ZamPosTop, {}},
        {ZamRect(0, 0, 9, 9), 2, ZamPosCenter, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rect) + " direction " +
                     std::to_string(c.direction));
        Calls calls = Dumped([&](ZamPort* port) {
            display_->drawReliefArrow(port, c.rect, c.thickness, c.direction, face_, light_,
                                      dark_, nullptr);
        });
        EXPECT_EQ(calls, c.calls);
    }

    // Only the width counts, and the thickness is at most half of it.
    Calls calls = Dumped([&](ZamPort* port) {
        // 9 / 2 = 4 replaces the thickness of 10, and the height of 20 is treated as 9.
        display_->drawReliefArrow(port, ZamRect(0, 0, 9, 20), 10, ZamPosTop, face_, light_, dark_,
                                  nullptr);
    });
    // Must be fatal, since the checks below index into the calls: the face, the apex point and
    // then three sides.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "fillPolyLine 3 4 0, 0 9, 9 9 : f");
    // Finding the text at position 0 means the call begins with it, so each side has exactly four
    // segments.
    for (int side = 2; side < 5; side++)
        EXPECT_EQ(calls[side].rfind("drawSegments 4 ", 0), 0u) << calls[side];

    // On the screen: the apex light, the base dark, the inside the face.
    auto port = inks_->sheet(9, 9);
    display_->drawReliefArrow(port.get(), ZamRect(0, 0, 9, 9), 2, ZamPosTop, face_, light_, dark_,
                              nullptr);
    Map map = inks_->map(port.get());
    EXPECT_EQ(map[0][4], 'L');
    // Columns 2 to 7 of the base row, leaving out its corners, where the sides meet.
    EXPECT_EQ(map[8].substr(2, 6), "DDDDDD");
    EXPECT_EQ(map[6][4], 'f');
}

} // namespace

}  // namespace relief_test
