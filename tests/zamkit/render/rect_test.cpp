/*
 * Checks ZamRect's arithmetic against tables of worked cases: each loop copies the first
 * rectangle, calls the method on the copy and compares the returned value.
 */
#include <zamkit/render/rect.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

namespace rect_test {

namespace {

struct RectCase
{
    ZamRect a;
    ZamRect b;
    ZamRect result;
};

TEST(Rect, Intersection)
{
    // Rectangles that are apart or only touch give zero width and height, placed at the larger x
    // and y: 0..10 against 10..15 gives {10, 0, 0, 0}.
    for (const RectCase& c : {RectCase{{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
                              RectCase{{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
                              RectCase{{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}},
                              RectCase{{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
                              RectCase{{-5, -5, 10, 10}, {0, 0, 20, 20}, {0, 0, 5, 5}}}) {
        ZamRect r = c.a;
        EXPECT_EQ(r.intersection(c.b), c.result);
    }
}

TEST(Rect, AddRectangle)
{
    // An operand of zero width is ignored, and an empty receiver takes the operand as it is.
    for (const RectCase& c : {RectCase{{0, 0, 10, 10}, {20, 5, 0, 3}, {0, 0, 10, 10}},
                              RectCase{{}, {3, 4, 5, 6}, {3, 4, 5, 6}},
                              RectCase{{0, 0, 10, 10}, {20, 5, 5, 10}, {0, 0, 25, 15}},
                              RectCase{{0, 0, 10, 10}, {-5, 2, 3, 3}, {-5, 0, 15, 10}}}) {
        ZamRect r = c.a;
        EXPECT_EQ(r.add(c.b), c.result);
    }
}

TEST(Rect, AddPoint)
{
    struct Case
    {
        ZamRect r;
        ZamPoint p;
        ZamRect result;
    };
    // The point's own pixel counts: x = 20 on a left edge of 10 makes the width 20 - 10 + 1 = 11.
    for (const Case& c : {Case{{10, 10, 5, 5}, {8, 12}, {8, 10, 8, 5}},
                          Case{{10, 10, 5, 5}, {20, 12}, {10, 10, 11, 5}},
                          Case{{10, 10, 5, 5}, {12, 12}, {10, 10, 5, 5}},
                          Case{{10, 10, 5, 5}, {12, 2}, {10, 2, 5, 14}},
                          Case{{}, {5, 5}, {0, 0, 6, 6}}}) {
        ZamRect r = c.r;
        EXPECT_EQ(r.add(c.p), c.result);
    }
}

} // namespace

}  // namespace rect_test
