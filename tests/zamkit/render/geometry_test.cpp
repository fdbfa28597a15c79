// Plane geometry: hit tests, line intersection, arrow heads, rectangle
// mapping and names of copies.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <zamkit/render/geometry.h>

#include <climits>
#include <string>
#include <vector>

namespace geometry_test {

namespace {

// Restores the process-wide settings a test changes.
class Geometry : public testing::Test
{
protected:
    // Runs after each test, even when an ASSERT has left it early, so the next one starts from a
    // line delta of 8 and arrow deltas of 8 and 4. The first arrow cases below set no deltas
    // themselves and rely on this.
    void TearDown() override
    {
        ZamSetDeltaLine(8.0f);
        ZamSetArrowDelta(8, 4);
    }
};

TEST_F(Geometry, PointsOnSegmentsWithinTheDelta)
{
    struct Case
    {
        float delta;
        ZamPoint p;
        bool on;
    };
    const ZamPoint a(0, 0);
    const ZamPoint b(10, 0);
    // With a delta of 8 the segment reaches 8 past either end, so (18, 0) hits and (19, 0) misses,
    // but less than 3 sideways at its middle: (5, 2) hits and (5, 3) misses. The last two cases
    // show that a fraction in the delta does not reach the next whole pixel: 8.9 still misses (-9,
    // 0).
    const Case cases[] = {
        {8.0f, {5, 2}, true},   {8.0f, {5, 3}, false}, {8.0f, {-8, 0}, true},
        {8.0f, {-9, 0}, false}, {8.0f, {18, 0}, true}, {8.0f, {19, 0}, false},
        {0.0f, {5, 0}, true},   {0.0f, {11, 0}, false}, {0.0f, {5, 1}, false},
        {8.9f, {-8, 0}, true},  {8.9f, {-9, 0}, false},
    };
    for (const Case& c : cases) {
        ZamSetDeltaLine(c.delta);
        EXPECT_EQ(ZamPointInLine(c.p, a, b), c.on)
            << "(" << c.p.x << ", " << c.p.y << ") delta " << c.delta;
    }
    // A segment of one point: the widened box alone decides.
    ZamSetDeltaLine(8.0f);
    // (8, 8) is more than 11 away from the point in a straight line and still hits, so the box is
    // square and its border belongs to it.
    EXPECT_TRUE(ZamPointInLine({8, 8}, {0, 0}, {0, 0}));
    EXPECT_FALSE(ZamPointInLine({9, 0}, {0, 0}, {0, 0}));
    EXPECT_FLOAT_EQ(ZamGetDeltaLine(), 8.0f);
}

TEST_F(Geometry, FarFromTheOriginNothingOverflows)
{
    ZamSetDeltaLine(0.0f);
    // The ends lie 4000000000 apart on each axis, more than a 32-bit int holds. A product such as
    // 4000000000 * 3000000000 exceeds even a signed 64-bit integer.
    const ZamPoint a(-2000000000, -2000000000);
    const ZamPoint b(2000000000, 2000000000);
    EXPECT_TRUE(ZamPointInLine({0, 0}, a, b));
    EXPECT_TRUE(ZamPointInLine({1000000000, 1000000000}, a, b));
    EXPECT_FALSE(ZamPointInLine({1000000000, -1000000000}, a, b));
}

TEST_F(Geometry, Polylines)
{
    // The path stays open: (5, 5) lies on the line that would join the last point to the first,
    // and must miss.
    ZamPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_TRUE(ZamPointInPolyline({10, 5}, 3, points));
    EXPECT_TRUE(ZamPointInPolyline({5, 1}, 3, points));
    EXPECT_FALSE(ZamPointInPolyline({5, 5}, 3, points));
    // A single point makes no segment, so even that point itself misses. With a count of 0 the
    // array may be null.
    EXPECT_FALSE(ZamPointInPolyline({0, 0}, 1, points));
    EXPECT_FALSE(ZamPointInPolyline({0, 0}, 0, nullptr));
}

TEST_F(Geometry, PolygonsIncludeTheirBorder)
{
    ZamPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        ZamPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{5, 5}, true},   {{10, 5}, true},  {{11, 5}, false}, {{0, 0}, true},
        {{10, 10}, true}, {{5, 10}, true},  {{5, 11}, false}, {{-1, 5}, false},
    };
    // The line delta must not widen a polygon: (11, 5) stays outside although it is only 1 from
    // the border. An unusual value also shows, after the loop, that the hit test leaves the
    // setting as it found it.
    ZamSetDeltaLine(3.5f);
    for (const Case& c : cases)
        EXPECT_EQ(ZamPointInPolygon(c.p, 4, square), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_FLOAT_EQ(ZamGetDeltaLine(), 3.5f);

    // Even-odd: the middle of a self-crossing star is outside.
    ZamPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    // Going right from (50, 50), the outline is crossed near x = 66 and x = 76, an even count.
    // From (50, 20), in the upper tip, it is crossed once, near x = 56.
    EXPECT_FALSE(ZamPointInPolygon({50, 50}, 5, star));
    EXPECT_TRUE(ZamPointInPolygon({50, 20}, 5, star));
    EXPECT_FALSE(ZamPointInPolygon({0, 0}, 0, star));
}

TEST_F(Geometry, HorizontalCrossingsCountTheLowerEnd)
{
    struct Case
    {
        ZamPoint p;
        ZamPoint a;
        ZamPoint b;
        int crosses;
    };
    // The ray runs from p towards greater x. An edge owns its end with the smaller y and not the
    // other, so a ray through a corner where one edge carries on from another counts it once: at y
    // = 10, (10, 0)-(10, 10) gives 0 and an edge from there down to (10, 20) would give 1. A
    // horizontal edge counts nothing.
    const Case cases[] = {
        {{0, 5}, {10, 0}, {10, 10}, 1},  {{0, 5}, {10, 10}, {10, 0}, 1},
        {{0, 10}, {10, 0}, {10, 10}, 0}, {{0, 10}, {10, 10}, {10, 0}, 0},
        {{0, 0}, {10, 0}, {10, 10}, 1},  {{0, 0}, {10, 10}, {10, 0}, 1},
        {{20, 5}, {10, 0}, {10, 10}, 0}, {{0, 5}, {0, 5}, {10, 5}, 0},
        // On the edge: counted going up, not going down.
        {{10, 5}, {10, 0}, {10, 10}, 1}, {{10, 5}, {10, 10}, {10, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZamIntersectHorizontal(c.p, c.a, c.b), c.crosses)
            << c.p.x << "," << c.p.y << " edge " << c.a.x << "," << c.a.y << " " << c.b.x << ","
            << c.b.y;
}

TEST_F(Geometry, LineIntersectionsRoundHalfAwayFromZero)
{
    struct Case
    {
        ZamPoint p1, p2, p3, p4;
        int result;
        ZamPoint at;
    };
    // The second line of the third case meets y = 0 at x = 1.33, which gives 1. The next two meet
    // it at 1.5 and -1.5, giving 2 and -2; rounding halves upwards would give -1 for the latter.
    // Parallel lines, or a first line of one point, give 0.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, {}},
        {{0, 0}, {3, 0}, {1, -1}, {2, 2}, 1, {1, 0}},
        {{0, 0}, {3, 0}, {1, 1}, {2, -1}, 1, {2, 0}},
        {{0, 0}, {-3, 0}, {-1, 1}, {-2, -1}, 1, {-2, 0}},
        {{0, 0}, {0, 0}, {1, 1}, {2, 2}, 0, {}},
        // Outside both segments.
        {{0, 0}, {1, 1}, {10, 0}, {9, 1}, 1, {5, 5}},
        // Far out, where 32-bit products overflow.
        {{0, 0}, {100000, 100000}, {0, 100000}, {100000, 0}, 1, {50000, 50000}},
    };
    for (const Case& c : cases) {
        // A marker no case expects, to show that a result of 0 leaves the output point unwritten.
        ZamPoint at(-99, -99);
        EXPECT_EQ(ZamLinesIntersect(c.p1, c.p2, c.p3, c.p4, &at), c.result);
        if (c.result)
            EXPECT_EQ(at, c.at);
        else
            EXPECT_EQ(at, ZamPoint(-99, -99));
    }
    // The output point may be null when only the answer is wanted.
    EXPECT_EQ(ZamLinesIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}, nullptr), 1);
}

TEST_F(Geometry, ArrowHeads)
{
    struct Case
    {
        ZamPoint from;
        ZamPoint to;
        float position;
        ZamPoint tip, back1, back2;
    };
    // At position 1 the back corners lie 8 behind the tip and 4 to each side. At 0.5 they lie only
    // 4 behind, at x = 46 for a tip at 50, with the same width. On the diagonal, 91.5 and 97.2
    // become 91 and 97. A line of one point gets a head pointing right.
    const Case cases[] = {
        {{0, 0}, {100, 0}, 1.0f, {100, 0}, {92, -4}, {92, 4}},
        {{0, 0}, {100, 0}, 0.5f, {50, 0}, {46, -4}, {46, 4}},
        {{0, 0}, {-100, 0}, 1.0f, {-100, 0}, {-92, -4}, {-92, 4}},
        {{0, 0}, {0, 100}, 1.0f, {0, 100}, {4, 92}, {-4, 92}},
        {{0, 0}, {0, -100}, 1.0f, {0, -100}, {4, -92}, {-4, -92}},
        {{0, 0}, {100, 100}, 1.0f, {100, 100}, {91, 97}, {97, 91}},
        {{0, 0}, {100, 100}, 0.5f, {50, 50}, {44, 50}, {50, 44}},
        {{10, 20}, {110, 20}, 1.0f, {110, 20}, {102, 16}, {102, 24}},
        {{5, 5}, {5, 5}, 1.0f, {5, 5}, {-3, 1}, {-3, 9}},
    };
    for (const Case& c : cases) {
        ZamPoint points[3];
        ZamComputeArrow(c.from, c.to, c.position, points);
        std::string context = std::to_string(c.to.x) + "," + std::to_string(c.to.y) + " at " +
                              std::to_string(c.position);
        EXPECT_EQ(points[0], c.tip) << context;
        EXPECT_EQ(points[1], c.back1) << context;
        EXPECT_EQ(points[2], c.back2) << context;
    }
    ZamSetArrowDelta(20, 10);
    ZamPoint points[3];
    ZamComputeArrow({0, 0}, {100, 0}, 1.0f, points);
    EXPECT_EQ(points[1], ZamPoint(80, -10));
    EXPECT_EQ(points[2], ZamPoint(80, 10));
}

TEST_F(Geometry, TransformerMappingOneRectangleOntoAnother)
{
    ZamTransformer t;
    // The scales are 20 / 10 = 2 and 20 / 20 = 1.
    ZamComputeTransformer(ZamRect(0, 0, 10, 20), ZamRect(100, 100, 20, 20), t);
    float x11, x12, x21, x22, x0, y0;
    t.getValues(x11, x12, x21, x22, x0, y0);
    EXPECT_FLOAT_EQ(x11, 2.0f);
    EXPECT_FLOAT_EQ(x12, 0.0f);
    EXPECT_FLOAT_EQ(x21, 0.0f);
    EXPECT_FLOAT_EQ(x22, 1.0f);
    EXPECT_FLOAT_EQ(x0, 100.0f);
    EXPECT_FLOAT_EQ(y0, 100.0f);

    // A source away from the origin needs its scaled corner taken off: scales 0.5 and 2 with
    // offsets -2.5 and -10 bring (5, 5) to (0, 0).
    ZamRect r(5, 5, 10, 20);
    ZamComputeTransformer(r, ZamRect(0, 0, 5, 40), t);
    t.apply(r);
    EXPECT_EQ(r, ZamRect(0, 0, 5, 40));

    // An empty source leaves the transformer as it was.
    ZamTransformer untouched(3, 0, 0, 3, 1, 1);
    ZamComputeTransformer(ZamRect(0, 0, 0, 10), ZamRect(0, 0, 5, 5), untouched);
    untouched.getValues(x11, x12, x21, x22, x0, y0);
    EXPECT_FLOAT_EQ(x11, 3.0f);
    EXPECT_FLOAT_EQ(x0, 1.0f);
}

TEST_F(Geometry, NewNamesCountTheTrailingNumberUp)
{
    struct Case
    {
        const char* name;
        const char* next;
    };
    // Only the digits after the last other character count, so "v1.9" becomes "v1.10", and leading
    // zeros are dropped. The last number is too long for a 64-bit integer.
    const Case cases[] = {
        {"button12", "button13"},
        {"label", "label1"},
        {"a9", "a10"},
        {"x007", "x8"},
        {"007", "8"},
        {"0", "1"},
        {"v1.9", "v1.10"},
        {"n99999999999999999999999", "n100000000000000000000000"},
    };
    for (const Case& c : cases) {
        const char* next = ZamCreateNewName(c.name);
        ASSERT_NE(next, nullptr) << c.name;
        EXPECT_STREQ(next, c.next);
    }
    // Without a name to start from the result is null, so callers must check it.
    EXPECT_EQ(ZamCreateNewName(""), nullptr);
    EXPECT_EQ(ZamCreateNewName(nullptr), nullptr);

    // Each name may come from the one before, in the same buffer.
    const char* name = "copy";
    // The first pass adds the 1, the other 199 count it up, growing the name at 9 and at 99.
    for (int i = 0; i < 200; i++)
        name = ZamCreateNewName(name);
    EXPECT_STREQ(name, "copy200");
}

} // namespace

}  // namespace geometry_test
