// Drawing primitives read back from the X server: every shape on windows
// and bitmaps of both servers, through palettes and their clips, the
// narrowing of coordinates to X's 16 bits, the clipping of thin lines, the
// trace and the dump device.
#include "drawtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/render/drawing.h>

#include <functional>
#include <string>
#include <vector>

namespace primitives_test {

namespace {

using zamtest::Bounds;
using zamtest::Rows;

using Draw = std::function<void(const ZamDisplay*, ZamPort*, const ZamPalette*)>;

// One row of the table that Shapes builds. The display, port and palette are passed in when the
// shape is drawn, so the same row serves windows and bitmaps, at 24 bits and at 8. An empty
// ZamRect as bounds means that the call must draw nothing.
struct Shape
{
    const char* name;
    Draw draw;
    // The smallest rectangle holding what is drawn, and how many pixels.
    ZamRect bounds;
    int pixels;
};

// Reads the whole port, not just the expected bounds, and counts the '#' that Rows writes for a
// pixel of the given ink. Together with Bounds this catches a shape with the right outer box but
// gaps or extra pixels inside it.
int Count(const ZamPort* port, unsigned long ink)
{
    int count = 0;
    for (const std::string& row : Rows(port, ZamRect(0, 0, port->getWidth(), port->getHeight()),
                                       ink))
        for (char c : row)
            count += c == '#';
    return count;
}

// Every primitive on a 100 by 50 port; a count of -1 is not checked.
std::vector<Shape> Shapes()
{
    // The point lists are static because the lambdas below name them without capturing them and
    // run after Shapes has returned. Here 65536 + 7 has 7 as its low 16 bits, so the third dot
    // lands on (7, 3) and the three dots span columns 1 to 7 and rows 1 to 3.
    static const ZamPoint dots[] = {ZamPoint(1, 1), ZamPoint(5, 2), ZamPoint(65536 + 7, 3)};
    // Segment i runs from ends1[i] to ends2[i], both ends drawn: (0, 0) to (4, 0) and (0, 2) to
    // (0, 6) give 5 pixels each, 10 in all, within 5 columns and 7 rows.
    static const ZamPoint ends1[] = {ZamPoint(0, 0), ZamPoint(0, 2)};
    static const ZamPoint ends2[] = {ZamPoint(4, 0), ZamPoint(0, 6)};
    // With the doubled ends dropped, one diagonal from (0, 0) to (5, 5) is left, which is 6
    // pixels.
    static const ZamPoint repeated[] = {ZamPoint(0, 0), ZamPoint(0, 0), ZamPoint(5, 5),
                                        ZamPoint(5, 5)};
    // Clamped, the first two points both become 32767, and the line back to 0 crosses the 100
    // columns of the port. Had 40000 and 50000 wrapped to negative numbers instead, the line would
    // come in from the left and touch just column 0.
    static const ZamPoint beyond[] = {ZamPoint(40000, 0), ZamPoint(50000, 0), ZamPoint(0, 0)};
    // The count passed with steps includes the starting point, so a count of 3 goes with two
    // steps. The first step stays on (3, 4) and the second goes to (5, 4), which leaves 3 pixels.
    static const ZamDeltaPoint steps[] = {ZamDeltaPoint(), ZamDeltaPoint{2, 0}};
    // A filled polygon leaves out its right and lower boundary in X, so corners at 10 and 30 give
    // columns and rows 10 to 29, a box of 20 by 20.
    static const ZamPoint triangle[] = {ZamPoint(10, 10), ZamPoint(30, 10), ZamPoint(10, 30)};
    static const ZamDeltaPoint sides[] = {ZamDeltaPoint{20, 0}, ZamDeltaPoint{0, 20}};
    // Both squares run in the same direction, so the hole appears only under the even-odd rule
    // that the palettes of these tests ask for. A winding rule would fill the inner square too,
    // and the count would be 400 instead of 400 - 100 = 300.
    static const ZamPoint outer[] = {ZamPoint(0, 0), ZamPoint(20, 0), ZamPoint(20, 20),
                                     ZamPoint(0, 20)};
    static const ZamPoint inner[] = {ZamPoint(5, 5), ZamPoint(15, 5), ZamPoint(15, 15),
                                     ZamPoint(5, 15)};
    static const ZamPointArray paths[] = {{4, outer}, {4, inner}};
    // The expected numbers assume a port of exactly 100 by 50, as the clamped line is cut at its
    // width. Lines include both ends, so 2 to 8 is 7 pixels. The outline of 20 by 5 counts two
    // full rows and the two end pixels of the 3 rows between, 46 in all.
    return {
        {"drawPoint", [](auto d, auto p, auto c) { d->drawPoint(p, c, ZamPoint(3, 4)); },
         ZamRect(3, 4, 1, 1), 1},
        {"drawPoints keep the low 16 bits",
         [](auto d, auto p, auto c) { d->drawPoints(p, c, 3, dots); }, ZamRect(1, 1, 7, 3), 3},
        {"drawSegments",
         [](auto d, auto p, auto c) { d->drawSegments(p, c, 2, ends1, ends2); },
         ZamRect(0, 0, 5, 7), 10},
        {"drawLine", [](auto d, auto p, auto c) { d->drawLine(p, c, ZamPoint(2, 3), ZamPoint(8, 3)); },
         ZamRect(2, 3, 7, 1), 7},
        {"drawRectangle outlines exactly its size",
         [](auto d, auto p, auto c) { d->drawRectangle(p, c, ZamRect(10, 10, 20, 5)); },
         ZamRect(10, 10, 20, 5), 2 * 20 + 2 * 3},
        // Below 2 pixels X is given the least size it outlines, 2 by 2.
        {"drawRectangle of one pixel",
         [](auto d, auto p, auto c) { d->drawRectangle(p, c, ZamRect(10, 10, 1, 1)); },
         ZamRect(10, 10, 2, 2), 4},
        {"fillRectangle",
         [](auto d, auto p, auto c) { d->fillRectangle(p, c, ZamRect(10, 10, 20, 5)); },
         ZamRect(10, 10, 20, 5), 100},
        {"drawRoundRectangle",
         [](auto d, auto p, auto c) { d->drawRoundRectangle(p, c, ZamRect(0, 0, 100, 50), 10); },
         ZamRect(0, 0, 100, 50), -1},
        {"drawRoundRectangle without room for corners",
         [](auto d, auto p, auto c) { d->drawRoundRectangle(p, c, ZamRect(5, 5, 3, 3), 1); },
         ZamRect(5, 5, 3, 3), 8},
        {"fillRoundRectangle",
         [](auto d, auto p, auto c) { d->fillRoundRectangle(p, c, ZamRect(0, 0, 100, 50), 10); },
         ZamRect(0, 0, 100, 50), -1},
        {"drawArc", [](auto d, auto p, auto c) { d->drawArc(p, c, ZamRect(0, 0, 30, 20), 0, 360); },
         ZamRect(0, 0, 30, 20), -1},
        // X fills the inside of the outline that drawArc draws.
        {"fillArc", [](auto d, auto p, auto c) { d->fillArc(p, c, ZamRect(0, 0, 30, 20), 0, 360); },
         ZamRect(1, 1, 28, 18), -1},
        {"drawArc of a box too wide for X",
         [](auto d, auto p, auto c) { d->drawArc(p, c, ZamRect(0, 0, 70000, 20), 0, 360); },
         ZamRect(), 0},
        {"drawPolyLine drops equal neighbours",
         [](auto d, auto p, auto c) { d->drawPolyLine(p, c, 4, repeated); }, ZamRect(0, 0, 6, 6),
         6},
        {"drawPolyLine clamps to the 16-bit range",
         [](auto d, auto p, auto c) { d->drawPolyLine(p, c, 3, beyond); }, ZamRect(0, 0, 100, 1),
         100},
        {"drawPolyLine of one point",
         [](auto d, auto p, auto c) { d->drawPolyLine(p, c, 1, triangle); }, ZamRect(), 0},
        {"drawPolyLine by steps",
         [](auto d, auto p, auto c) { d->drawPolyLine(p, c, ZamPoint(3, 4), 3, steps); },
         ZamRect(3, 4, 3, 1), 3},
        {"fillPolyLine", [](auto d, auto p, auto c) { d->fillPolyLine(p, c, 3, triangle); },
         ZamRect(10, 10, 20, 20), -1},
        {"fillPolyLine by steps",
         [](auto d, auto p, auto c) { d->fillPolyLine(p, c, ZamPoint(10, 10), 3, sides); },
         ZamRect(10, 10, 20, 20), -1},
        {"fillPaths with a hole", [](auto d, auto p, auto c) { d->fillPaths(p, c, 2, paths); },
         ZamRect(0, 0, 20, 20), 20 * 20 - 10 * 10},
    };
}

// Opens a display of its own for each test and makes the palette most of them draw with.
// CheckShapes is the shared loop over the table. The tests of the 8-bit server, of ZamClipLine and
// of the device's path joining do not need this display and stand outside the fixture.
class Primitives : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        // The first colour is the background and the second the foreground, so shapes come out
        // white, 0xFFFFFF on a 24-bit port. The even-odd rule at the end is what the table's path
        // with a hole depends on.
        white_ = display_->getPalette(display_->getColor("black", 0),
                                      display_->getColor("white", 0), nullptr, nullptr, nullptr,
                                      nullptr, 0, ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    }
    // The trace switch belongs to the process and not to a display, so TraceLines would otherwise
    // leave it on for later tests. Resetting it here also covers a test that an assertion ends
    // early.
    void TearDown() override { ZamSetX11Debug(0); }

    // Draws every shape on a cleared port and checks what came out.
    void CheckShapes(ZamPort* port, const ZamPalette* palette, unsigned long ink)
    {
        // The port is painted 0 before each shape, since both checks read pixels of the whole port
        // and would otherwise count what the shape before it left behind.
        for (const Shape& shape : Shapes()) {
            SCOPED_TRACE(shape.name);
            zamtest::Paint(port, 0);
            shape.draw(display_.get(), port, palette);
            EXPECT_EQ(Bounds(port, ink), shape.bounds);
            if (shape.pixels >= 0) {
                EXPECT_EQ(Count(port, ink), shape.pixels);
            }
        }
    }

    // Lives as long as the fixture, so bitmaps, window ports and palettes that are locals of a
    // test body are destroyed before the display they were made on.
    std::unique_ptr<ZamDisplay> display_;
    ZamPalette* white_ = nullptr;
};

// The window and the bitmap have the same size and ink, so one table of expected results holds for
// both.
TEST_F(Primitives, EveryShapeOnWindowsAndBitmaps)
{
    zamtest::WindowPort window(display_.get(), 100, 50);
    CheckShapes(&window, white_, 0xFFFFFF);
    ZamBitmap bitmap(display_.get(), 100, 50, 24);
    CheckShapes(&bitmap, white_, 0xFFFFFF);
}

// The same table on a server whose pixels are 8 bits deep. Here the bounds are compared and the
// pixel counts are not.
TEST(EightBitPrimitives, EveryShapeOnBitmaps)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    ZamColor* red = display->getColor("red", 0);
    ZamPalette* palette = display->getPalette(display->getColor("black", 0), red, nullptr,
                                              nullptr, nullptr, nullptr, 0, ZamFillPattern,
                                              ZamArcPie, ZamEvenOddRule);
    ZamBitmap bitmap(display.get(), 100, 50, 8);
    // The ink looked for below is a colour index, which has a meaning only on a port of this
    // depth, so the test stops if the bitmap came out deeper.
    ASSERT_EQ(bitmap.depth(), 8);
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        zamtest::Paint(&bitmap, 0);
        shape.draw(display.get(), &bitmap, palette);
        // A pixel here holds the index of a colour and not its red, green and blue, so the ink is
        // the index the display gave to red. It has to differ from the 0 painted before, or the
        // cleared port itself would count as drawn.
        EXPECT_EQ(Bounds(&bitmap, red->getIndex()), shape.bounds);
    }
}

TEST_F(Primitives, RectanglesAreExact)
{
    ZamBitmap bitmap(display_.get(), 40, 20, 24);
    zamtest::Paint(&bitmap, 0);
    display_->drawRectangle(&bitmap, white_, ZamRect(10, 10, 20, 5));
    // The area read has a margin of one pixel on each side of the 20 by 5 rectangle. X outlines
    // one pixel more than the width and height it is given, so passing them on unchanged would
    // light the right and lower margin.
    EXPECT_EQ(Rows(&bitmap, ZamRect(9, 9, 22, 7), 0xFFFFFF), (std::vector<std::string>{"......................",
                                              ".####################.",
                                              ".#..................#.",
                                              ".#..................#.",
                                              ".#..................#.",
                                              ".####################.",
                                              "......................"}));
}

TEST_F(Primitives, RoundRectanglesArePiecesOfLinesAndArcs)
{
    ZamBitmap bitmap(display_.get(), 100, 50, 24);
    auto corners = [&] {
        // Gives two characters, the top left and the bottom right pixel of the bitmap. Rounded
        // corners leave both blank, so the result is "..".
        return Rows(&bitmap, ZamRect(0, 0, 1, 1), 0xFFFFFF)[0] +
               Rows(&bitmap, ZamRect(99, 49, 1, 1), 0xFFFFFF)[0];
    };
    zamtest::Paint(&bitmap, 0);
    display_->drawRoundRectangle(&bitmap, white_, ZamRect(0, 0, 100, 50), 10);
    EXPECT_EQ(corners(), "..");
    // The strip is one pixel wide and its first row is taken, so this is the pixel (50, 0), on the
    // straight part of the upper edge.
    EXPECT_EQ(Rows(&bitmap, ZamRect(50, 0, 1, 50), 0xFFFFFF)[0], "#");
    // Row 25 lies between the rounded corners, where an outline has just its left and right edge:
    // 1 + 98 + 1 characters.
    EXPECT_EQ(Rows(&bitmap, ZamRect(0, 25, 100, 1), 0xFFFFFF)[0],
              "#" + std::string(98, '.') + "#");
    zamtest::Paint(&bitmap, 0);
    display_->fillRoundRectangle(&bitmap, white_, ZamRect(0, 0, 100, 50), 10);
    EXPECT_EQ(corners(), "..");
    EXPECT_EQ(Rows(&bitmap, ZamRect(0, 25, 100, 1), 0xFFFFFF)[0], std::string(100, '#'));

    // The pieces, as a dump device receives them.
    struct Case
    {
        ZamRect rect;
        // The radius asked for, which is not always the one used. A radius of 0, and the 3 by 3
        // rectangle with radius 1, end in a single plain rectangle call.
        unsigned short radius;
        bool fill;
        // The calls in the order the device gets them. For the outline of 100 by 50 with radius
        // 10, the upper line runs from 10 to 100 - 10 - 1 = 89, and the right arcs have a box 20
        // wide starting at 79, because an outlined arc reaches its box's far edge: 79 + 20 = 99,
        // the last column.
        std::vector<std::string> calls;
    } cases[] = {
        {ZamRect(0, 0, 100, 50), 10, false,
         {"drawLine 10 0 89 0", "drawLine 99 10 99 39", "drawLine 10 49 89 49",
          "drawLine 0 10 0 39", "drawArc 0 0 20 20 90 90", "drawArc 79 0 20 20 0 90",
          "drawArc 79 29 20 20 270 90", "drawArc 0 29 20 20 180 90"}},
        // 30 fits the width but not the height: 50 / 3.
        {ZamRect(0, 0, 100, 50), 30, false,
         {"drawLine 16 0 83 0", "drawLine 99 16 99 33", "drawLine 16 49 83 49",
          "drawLine 0 16 0 33", "drawArc 0 0 32 32 90 90", "drawArc 67 0 32 32 0 90",
          "drawArc 67 17 32 32 270 90", "drawArc 0 17 32 32 180 90"}},
        {ZamRect(5, 5, 3, 3), 1, false, {"drawRectangle 5 5 3 3"}},
        {ZamRect(5, 5, 30, 30), 0, false, {"drawRectangle 5 5 30 30"}},
        {ZamRect(0, 0, 100, 50), 10, true,
         {"fillRectangle 10 0 80 50", "fillRectangle 0 10 10 29", "fillRectangle 90 10 10 29",
          "fillArc 0 0 20 20 90 90", "fillArc 80 0 20 20 90 -90", "fillArc 80 29 20 20 270 90",
          "fillArc 0 29 20 20 270 -90"}},
        {ZamRect(5, 5, 30, 30), 0, true, {"fillRectangle 5 5 30 30"}},
    };
    // Each case has a fresh device, and the dump is opened and closed around its one call, so the
    // lists do not run together.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rect) + " radius " + std::to_string(c.radius));
        zamtest::RecordingDevice device;
        ASSERT_EQ(display_->initDump(&device), 1);
        if (c.fill)
            display_->fillRoundRectangle(&bitmap, white_, c.rect, c.radius);
        else
            display_->drawRoundRectangle(&bitmap, white_, c.rect, c.radius);
        // Copied before endDump, which adds an "end" entry to the device's list that the expected
        // calls do not contain.
        std::vector<std::string> calls = device.calls;
        display_->endDump();
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(Primitives, ThinLinesAreClippedBeforeXNarrowsThem)
{
    ZamBitmap bitmap(display_.get(), 100, 50, 24);
    zamtest::Paint(&bitmap, 0);
    // Narrowed to 16 bits, the far end would fall back on the near one.
    display_->drawLine(&bitmap, white_, ZamPoint(50, 25), ZamPoint(65536 + 50, 25));
    // The line is cut at the port's right edge and covers columns 50 to 99, 50 pixels. With the
    // far end narrowed to 50 it would be a single pixel.
    EXPECT_EQ(Bounds(&bitmap, 0xFFFFFF), ZamRect(50, 25, 50, 1));

    zamtest::Paint(&bitmap, 0);
    // Both ends lie above and to the left of the port, so the line is dropped whole and the bitmap
    // stays blank.
    display_->drawLine(&bitmap, white_, ZamPoint(-10, -10), ZamPoint(-5, -20));
    EXPECT_EQ(Bounds(&bitmap, 0xFFFFFF), ZamRect());

    // Wide and dashed lines keep their ends.
    ZamPalette wide(white_);
    wide.setLineStyle(display_->getSolidLineStyle(), 2);
    zamtest::Paint(&bitmap, 0);
    display_->drawLine(&bitmap, &wide, ZamPoint(10, 25), ZamPoint(65536 + 20, 25));
    // The far end goes to X as it is and narrows to 20, so the line runs from 10 to 20. A wide
    // line with flat ends covers the distance between its ends, 10 pixels, where a thin one would
    // draw 11.
    EXPECT_EQ(Bounds(&bitmap, 0xFFFFFF).width, 10u);
    ZamPalette dashed(white_);
    dashed.setLineStyle(display_->getStockLineStyle(1), 1);
    zamtest::Paint(&bitmap, 0);
    display_->drawLine(&bitmap, &dashed, ZamPoint(10, 25), ZamPoint(65536 + 20, 25));
    // An upper limit and not an exact width: columns 10 to 20 are 11 pixels, but a gap of the dash
    // pattern may fall on the last of them.
    EXPECT_LE(Bounds(&bitmap, 0xFFFFFF).width, 11u);
}

// Calls the clipping function directly, with no display, so the cut points can be compared as
// numbers and not through pixels.
TEST(ClipLine, Table)
{
    // A port of 100 by 50 widened by one pixel: the limits are -1 and 100 across, -1 and 50 down.
    // Cut ends therefore fall just outside the visible pixels, as in the first case, where a line
    // from -1000 to 1000 is cut to -1 and 100.
    const ZamRect port(-1, -1, 101, 51);
    struct Case
    {
        ZamPoint p1, p2;
        // 1 when a part of the line is left, 0 when nothing is.
        int result;
        // The ends after clipping, in the order of p1 and p2. For the line from (-50, 0) to (50,
        // 100), y is x + 50, so it enters at (-1, 49) and leaves at (0, 50).
        ZamPoint q1, q2;
    } cases[] = {
        {{-1000, 25}, {1000, 25}, 1, {-1, 25}, {100, 25}},
        {{50, -100}, {50, 200}, 1, {50, -1}, {50, 50}},
        {{10, 10}, {20, 30}, 1, {10, 10}, {20, 30}},
        {{-10, -10}, {-5, -20}, 0, {}, {}},
        // On the line of an edge: outside.
        {{0, -1}, {50, -1}, 0, {}, {}},
        {{-50, 0}, {50, 100}, 1, {-1, 49}, {0, 50}},
        // Far beyond the 16-bit range, nothing overflows.
        {{-2000000000, 10}, {2000000000, 30}, 1, {-1, 21}, {100, 21}},
    };
    for (const Case& c : cases) {
        ZamPoint q1, q2;
        SCOPED_TRACE(testing::PrintToString(c.p1) + " " + testing::PrintToString(c.p2));
        EXPECT_EQ(ZamClipLine(c.p1, c.p2, port, q1, q2), c.result);
        // For a line wholly outside, the output points are not compared, as the table has no
        // values for them.
        if (c.result) {
            EXPECT_EQ(q1, c.q1);
            EXPECT_EQ(q2, c.q2);
        }
    }
}

// Takes one palette through a rectangle clip, a region clip and no clip. The window is painted 0
// before each drawing, so each result shows the clip in force at that moment.
TEST_F(Primitives, PaletteClipsApply)
{
    zamtest::WindowPort window(display_.get(), 100, 50);
    zamtest::Paint(&window, 0);
    ZamPalette clipped(white_);
    ZamRect corner(10, 10, 5, 5);
    clipped.setClip(&corner);
    display_->fillRectangle(&window, &clipped, ZamRect(0, 0, 100, 50));
    // The fill covers the whole window, so what is left of it is the clip rectangle itself.
    EXPECT_EQ(Bounds(&window, 0xFFFFFF), corner);

    ZamRegion region;
    region.add(ZamRect(0, 0, 2, 2));
    region.add(ZamRect(50, 40, 3, 3));
    clipped.setClip(&region);
    zamtest::Paint(&window, 0);
    display_->drawLine(&window, &clipped, ZamPoint(0, 0), ZamPoint(99, 49));
    display_->fillArc(&window, &clipped, ZamRect(40, 30, 30, 30), 0, 360);
    // The line passes through (0, 0) and (1, 0) in the first square and is near row 25 when it
    // reaches columns 50 to 52, so it adds 2 pixels. The disc is centred on (55, 45) with radius
    // 15 and covers the second square whole, which adds 3 times 3.
    EXPECT_EQ(Count(&window, 0xFFFFFF), 2 + 9);

    // A null region takes the clip away. The cast chooses the region form of setClip, as a bare
    // nullptr would fit the rectangle form as well.
    clipped.setClip(static_cast<const ZamRegion*>(nullptr));
    zamtest::Paint(&window, 0);
    display_->fillRectangle(&window, &clipped, ZamRect(0, 0, 100, 50));
    EXPECT_EQ(Count(&window, 0xFFFFFF), 5000);
}

// A primitive called on its own opens and closes a drawing sequence for itself. Called inside one
// that the caller opened, even for another port, it must leave the caller's port in place.
TEST_F(Primitives, ASequenceOpenedByTheCallerStaysOpen)
{
    ZamBitmap first(display_.get(), 10, 10, 24);
    ZamBitmap second(display_.get(), 10, 10, 24);
    display_->openDrawing(&first, nullptr);
    display_->fillRectangle(&second, white_, ZamRect(0, 0, 4, 4));
    // A polyline of no points returns early, and that path too must not disturb the open sequence.
    // The null array goes with the count of 0.
    display_->drawPolyLine(&second, white_, 0, nullptr);
    EXPECT_EQ(display_->getDrawingPort(), &first);
    display_->closeDrawing();
    // With the caller's sequence closed, this call has to open its own and close it again, so no
    // drawing port is left afterwards.
    display_->fillRectangle(&second, white_, ZamRect(0, 0, 4, 4));
    EXPECT_EQ(display_->getDrawingPort(), nullptr);
    EXPECT_EQ(Count(&second, 0xFFFFFF), 16);
}

TEST_F(Primitives, CopiesThroughMasks)
{
    ZamBitmap target(display_.get(), 8, 2, 24);
    // Blue is the background and yellow the foreground. Neither equals the colours painted on the
    // target, so a pixel drawn in the background shows up as '?' below instead of passing for an
    // untouched one.
    ZamPalette* yellow = display_->getPalette(display_->getColor("blue", 0),
                                              display_->getColor("yellow", 0), nullptr, nullptr,
                                              nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                              ZamEvenOddRule);
    // A depth-1 source is its own mask: set bits in the foreground, the
    // rest untouched.
    unsigned char bits[] = {0x05, 0x00};
    // Rows are one byte each and the lowest bit is the leftmost pixel: 0x05 sets pixels 0 and 2 of
    // the first row, hence "Y.Y....." in the result.
    ZamBitmap stencil(display_.get(), 8, 2, 1, bits, 1, 8);
    zamtest::Paint(&target, 0x101010);
    display_->copyTransparentArea(&target, yellow, &stencil, ZamRect(0, 0, 8, 2), ZamPoint(0, 0));
    auto glyph = [](unsigned long pixel) {
        return pixel == 0xFFFF00 ? 'Y' : pixel == 0x101010 ? '.' : '?';
    };
    EXPECT_EQ(Rows(&target, ZamRect(0, 0, 8, 2), glyph),
              (std::vector<std::string>{"Y.Y.....", "........"}));

    // A deeper source draws its own pixels where its mask is set.
    ZamBitmap picture(display_.get(), 8, 2, 24);
    zamtest::Paint(&picture, 0xFF0000);
    unsigned char maskBits[] = {0x0F, 0x01};
    // 0x0F lets through the first four pixels of the upper row and 0x01 the first of the lower.
    // The mask is the test's own: it is detached from the picture at the end and then deleted, so
    // the picture is never left with a pointer to a deleted bitmap.
    auto* mask = new ZamBitmap(display_.get(), 8, 2, 1, maskBits, 1, 8);
    picture.setMask(mask);
    zamtest::Paint(&target, 0x101010);
    display_->copyTransparentArea(&target, yellow, &picture, ZamRect(0, 0, 8, 2), ZamPoint(0, 0));
    auto glyph2 = [](unsigned long pixel) {
        return pixel == 0xFF0000 ? 'R' : pixel == 0x101010 ? '.' : '?';
    };
    EXPECT_EQ(Rows(&target, ZamRect(0, 0, 8, 2), glyph2),
              (std::vector<std::string>{"RRRR....", "R......."}));
    // The palette's context is left as it was.
    XGCValues values;
    // Copying through a mask may need other settings in the graphics context. These three are read
    // back because later drawing with the same palette relies on them.
    XGetGCValues(display_->getXDisplay(), yellow->getGC(),
                 GCFunction | GCForeground | GCBackground, &values);
    EXPECT_EQ(values.function, GXcopy);
    EXPECT_EQ(values.foreground, 0xFFFF00u);
    EXPECT_EQ(values.background, 0x0000FFu);

    // Without a mask a deeper source draws nothing.
    ZamBitmap plain(display_.get(), 8, 2, 24);
    zamtest::Paint(&target, 0x101010);
    display_->copyTransparentArea(&target, yellow, &plain, ZamRect(0, 0, 8, 2), ZamPoint(0, 0));
    EXPECT_EQ(Bounds(&target, 0x101010), ZamRect(0, 0, 8, 2));

    // In xor mode the stencil is xor-drawn, and drawing twice restores.
    yellow->setMode(ZamModeXor);
    zamtest::Paint(&target, 0x101010);
    display_->copyTransparentArea(&target, yellow, &stencil, ZamRect(0, 0, 8, 2), ZamPoint(0, 0));
    // Pixel 0 is set in the stencil and has to change, while pixel 1 is clear and must not. The
    // second copy applies the same xor to pixel 0 again, which cancels the first.
    EXPECT_NE(zamtest::PixelAt(display_->getXDisplay(), target.getDrawable(), 0, 0), 0x101010u);
    EXPECT_EQ(zamtest::PixelAt(display_->getXDisplay(), target.getDrawable(), 1, 0), 0x101010u);
    display_->copyTransparentArea(&target, yellow, &stencil, ZamRect(0, 0, 8, 2), ZamPoint(0, 0));
    EXPECT_EQ(zamtest::PixelAt(display_->getXDisplay(), target.getDrawable(), 0, 0), 0x101010u);
    yellow->setMode(ZamModeCopy);
    picture.setMask(nullptr);
    delete mask;
}

TEST_F(Primitives, TraceLines)
{
    ZamBitmap bitmap(display_.get(), 20, 20, 24);
    ZamBitmap source(display_.get(), 10, 10, 24);
    // The trace names drawables by their X identifiers in decimal. The server side hands these
    // out, so the expected text is put together at run time.
    const std::string id = std::to_string(bitmap.getDrawable());
    const std::string from = std::to_string(source.getDrawable());
    static const ZamPoint points[] = {ZamPoint(0, 0), ZamPoint(5, 5), ZamPoint(9, 0)};
    static const ZamDeltaPoint deltas[] = {ZamDeltaPoint{1, 1}};
    static const ZamPointArray paths[] = {{3, points}};
    // Switched on after the bitmaps are made and before the capture starts. TearDown switches it
    // off again.
    ZamSetX11Debug(1);
    EXPECT_EQ(ZamGetX11Debug(), 1);
    testing::internal::CaptureStdout();
    // The point and the line leave nothing in the trace, which starts with the rectangle after
    // them.
    display_->drawPoint(&bitmap, white_, ZamPoint(1, 1));
    display_->drawLine(&bitmap, white_, ZamPoint(1, 1), ZamPoint(2, 2));
    display_->drawRectangle(&bitmap, white_, ZamRect(10, 10, 20, 5));
    display_->fillRectangle(&bitmap, white_, ZamRect(-5, 10, 20, 5));
    display_->drawArc(&bitmap, white_, ZamRect(0, 0, 30, 20), 45.5f, -90);
    // Traced with the numbers the caller gave, so the width of 70000 appears although it does not
    // fit the 16 bits of X.
    display_->fillArc(&bitmap, white_, ZamRect(0, 0, 70000, 20), 0, 360);
    display_->drawPolyLine(&bitmap, white_, 3, points);
    display_->drawPolyLine(&bitmap, white_, ZamPoint(0, 0), 2, deltas);
    display_->fillPolyLine(&bitmap, white_, 3, points);
    display_->fillPolyLine(&bitmap, white_, ZamPoint(0, 0), 2, deltas);
    display_->fillPaths(&bitmap, white_, 1, paths);
    // The source rectangle is cut to the 10 by 10 source before it is traced: -5 -5 20 20 is
    // printed as 0 0 10 10, while the target point is still printed as 5 5.
    display_->copyArea(&bitmap, white_, &source, ZamRect(-5, -5, 20, 20), ZamPoint(5, 5));
    // Lies wholly outside the source, so there is nothing to copy and no line in the trace.
    display_->copyArea(&bitmap, white_, &source, ZamRect(20, 20, 5, 5), ZamPoint(5, 5));
    display_->copyTransparentArea(&bitmap, white_, &source, ZamRect(0, 0, 4, 4), ZamPoint(1, 2));
    display_->clearArea(&bitmap, ZamRect(-10, -10, 5, 5), 0);
    std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace, "drawRectangle " + id + " 10 10 20 5\n"
                     "fillRectangle " + id + " -5 10 20 5\n"
                     "drawArc " + id + " 0 0 30 20 45.5 -90\n"
                     "fillArc " + id + " 0 0 70000 20 0 360\n"
                     "drawPolyLine(points) " + id + " 3\n"
                     "drawPolyLine(deltapoints) " + id + " 2\n"
                     "fillPolyLine(points) " + id + " 3\n"
                     "fillPolyLine(deltapoints) " + id + " 2\n"
                     "fillPaths(paths) " + id + " 1\n"
                     "copyArea from " + id + " to " + from + " 0 0 10 10 5 5\n"
                     "copyTransparentArea from " + id + " to " + from + " 0 0 4 4 1 2\n"
                     "clearArea " + id + " -10 -10 5 5\n");

    // Traced before the choice between the device and X.
    zamtest::RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    // The earlier capture ended when its text was fetched, so a new one is needed. It starts after
    // initDump and holds the output of the one fill.
    testing::internal::CaptureStdout();
    display_->fillRectangle(&bitmap, white_, ZamRect(1, 2, 3, 4));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fillRectangle " + id + " 1 2 3 4\n");
    display_->endDump();
}

// While a dump is open, the calls go to the recording device with the caller's own coordinates.
// The limits of X that other tests check, such as clipping, narrowing and the least rectangle
// size, do not apply to them.
TEST_F(Primitives, WhileDumpingTheDeviceDrawsInstead)
{
    ZamBitmap bitmap(display_.get(), 20, 20, 24);
    zamtest::WindowPort window(display_.get(), 20, 20);
    // Painted 0 so that a white pixel at the end could only come from a call that reached X in
    // spite of the dump.
    zamtest::Paint(&bitmap, 0);
    static const ZamPoint points[] = {ZamPoint(0, 0), ZamPoint(5, 5)};
    static const ZamPoint far[] = {ZamPoint(9, 9), ZamPoint(40000, 5)};
    static const ZamDeltaPoint deltas[] = {ZamDeltaPoint{1, 1}};
    static const ZamPointArray paths[] = {{2, points}};
    zamtest::RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    display_->drawPoint(&bitmap, white_, ZamPoint(1, 1));
    display_->drawPoints(&bitmap, white_, 2, points);
    // Recorded from -1000 to 1000, uncut, although the bitmap is 20 pixels wide.
    display_->drawLine(&bitmap, white_, ZamPoint(-1000, 1), ZamPoint(1000, 2));
    display_->drawSegments(&bitmap, white_, 2, points, far);
    // Stays 1 by 1 here, where the same call on X draws 2 by 2 pixels.
    display_->drawRectangle(&bitmap, white_, ZamRect(1, 1, 1, 1));
    display_->fillRectangle(&bitmap, white_, ZamRect(1, 1, 5, 5));
    display_->drawRoundRectangle(&bitmap, white_, ZamRect(0, 0, 3, 3), 1);
    // An arc box of this width draws nothing through X, but the device still receives it, with the
    // fractions of its angles.
    display_->drawArc(&bitmap, white_, ZamRect(0, 0, 70000, 2), 45.5f, -90.9f);
    display_->fillArc(&bitmap, white_, ZamRect(0, 0, 4, 4), 0, 90);
    display_->drawPolyLine(&bitmap, white_, 2, far);
    display_->drawPolyLine(&bitmap, white_, ZamPoint(3, 4), 2, deltas);
    display_->fillPolyLine(&bitmap, white_, 2, points);
    display_->fillPolyLine(&bitmap, white_, ZamPoint(3, 4), 2, deltas);
    // This recorder shows no call of its own for paths: they arrive as a fillPolyLine of the
    // joined points, as DeviceFillPaths checks in detail.
    display_->fillPaths(&bitmap, white_, 1, paths);
    // Copies reach the device only from a bitmap to a window.
    ZamBitmap source(display_.get(), 4, 4, 24);
    // Of these three copies, bitmap to window, bitmap to bitmap and window to bitmap, the first
    // alone appears in the device's list. The two transparent copies below show the same split.
    display_->copyArea(&window, white_, &source, ZamRect(0, 0, 4, 4), ZamPoint(1, 1));
    display_->copyArea(&bitmap, white_, &source, ZamRect(0, 0, 4, 4), ZamPoint(1, 1));
    display_->copyArea(&bitmap, white_, &window, ZamRect(0, 0, 4, 4), ZamPoint(1, 1));
    unsigned char bits[] = {0xFF};
    ZamBitmap stencil(display_.get(), 4, 1, 1, bits, 1, 8);
    display_->copyTransparentArea(&window, white_, &stencil, ZamRect(0, 0, 4, 1), ZamPoint(2, 2));
    display_->copyTransparentArea(&bitmap, white_, &stencil, ZamRect(0, 0, 4, 1), ZamPoint(2, 2));
    display_->endDump();
    // Read after endDump, so the list closes with the "end" entry.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{
                  "drawPoint 1 1",
                  "drawPoints 2 0 0, 5 5",
                  "drawLine -1000 1 1000 2",
                  "drawSegments 2 0 0, 5 5 9 9, 40000 5",
                  "drawRectangle 1 1 1 1",
                  "fillRectangle 1 1 5 5",
                  "drawRectangle 0 0 3 3",
                  "drawArc 0 0 70000 2 45.5 -90.9",
                  "fillArc 0 0 4 4 0 90",
                  "drawPolyLine 2 9 9, 40000 5",
                  "drawPolyLine deltas 3 4 2",
                  "fillPolyLine 2 0 0, 5 5",
                  "fillPolyLine deltas 3 4 2",
                  "fillPolyLine 2 0 0, 5 5",
                  "copyArea 0 0 4 4 1 1",
                  "copyTransparentArea 0 0 4 1 2 2",
                  "end",
              }));
    EXPECT_EQ(Bounds(&bitmap, 0xFFFFFF), ZamRect()) << "nothing reached X";
}

// Several paths become one polygon: each is closed by repeating its first point and the next is
// appended. Two paths of 3 points make 4 + 4 = 8. The step from the first path to the second and
// the polygon's own closing edge run over the same line in opposite directions, so they enclose
// nothing.
TEST(DeviceFillPaths, JoinsPathsIntoOnePolygon)
{
    const ZamPoint square[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10)};
    const ZamPoint hole[] = {ZamPoint(2, 2), ZamPoint(4, 2), ZamPoint(4, 4)};
    // Ends on its first point. Alone it needs no closing, and the repeated point is dropped, so 4
    // points are recorded as 3.
    const ZamPoint closed[] = {ZamPoint(0, 0), ZamPoint(10, 0), ZamPoint(10, 10), ZamPoint(0, 0)};
    struct Case
    {
        const char* name;
        // Counts with pointers into the arrays above, which must outlive the table. An empty path
        // is a count of 0 with a null pointer and is skipped wherever it stands; when no points
        // remain, there is no call.
        std::vector<ZamPointArray> paths;
        std::vector<std::string> calls;
    } cases[] = {
        {"one path", {{3, square}}, {"fillPolyLine 3 0 0, 10 0, 10 10"}},
        {"one closed path", {{4, closed}}, {"fillPolyLine 3 0 0, 10 0, 10 10"}},
        {"two paths",
         {{3, square}, {3, hole}},
         {"fillPolyLine 8 0 0, 10 0, 10 10, 0 0, 2 2, 4 2, 4 4, 2 2"}},
        {"an empty path in the middle",
         {{3, square}, {0, nullptr}, {3, hole}},
         {"fillPolyLine 8 0 0, 10 0, 10 10, 0 0, 2 2, 4 2, 4 4, 2 2"}},
        {"an empty first path", {{0, nullptr}, {3, square}}, {"fillPolyLine 3 0 0, 10 0, 10 10"}},
        {"only empty paths", {{0, nullptr}, {0, nullptr}}, {}},
        {"no path", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zamtest::RecordingDevice device;
        // Called on the device directly and with a null first argument, so the test needs neither
        // a display nor a palette.
        device.fillPaths(nullptr, c.paths.size(), c.paths.data());
        EXPECT_EQ(device.calls, c.calls);
    }
}

TEST_F(Primitives, PathsBeyondTheSixteenBitRangeStayInTheirBuffer)
{
    // A first point beyond 16 bits never equals its written form, so it is
    // written twice; the join must still fit the buffer it reserved.
    ZamBitmap bitmap(display_.get(), 20, 20, 24);
    const ZamPoint far[] = {ZamPoint(70000, 0), ZamPoint(10, 0), ZamPoint(10, 10)};
    const ZamPoint near[] = {ZamPoint(2, 2), ZamPoint(4, 2), ZamPoint(4, 4)};
    const ZamPointArray paths[] = {{3, far}, {3, near}};
    // No pixels are compared: the point is that joining the paths runs to its end without writing
    // past the buffer.
    display_->fillPaths(&bitmap, white_, 2, paths);
    // Sends the buffered request and waits until the server has dealt with it, so an X error it
    // causes turns up within this test.
    XSync(display_->getXDisplay(), False);
}

} // namespace

}  // namespace primitives_test
