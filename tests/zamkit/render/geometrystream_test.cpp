// Text forms of rectangles and transformers.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <zamkit/render/geometrystream.h>

#include <sstream>

namespace geometrystream_test {

namespace {

TEST(GeometryStream, RectanglesRoundTrip)
{
    std::ostringstream out;
    out << ZamRect(-5, 10, 100, 20);
    EXPECT_EQ(out.str(), "-5 10 100 20");
    std::istringstream in(out.str());
    ZamRect r;
    // Stops here on a failed read, as the comparison would then say nothing about the values.
    ASSERT_TRUE(in >> r);
    EXPECT_EQ(r, ZamRect(-5, 10, 100, 20));

    std::ostringstream floats;
    // These fractions are exact in binary, so they print in short form and read back unchanged.
    floats << ZamFloatRect(0.5f, -1.25f, 2, 3);
    EXPECT_EQ(floats.str(), "0.5 -1.25 2 3");
    std::istringstream back(floats.str());
    ZamFloatRect f;
    ASSERT_TRUE(back >> f);
    EXPECT_FLOAT_EQ(f.x, 0.5f);
    EXPECT_FLOAT_EQ(f.y, -1.25f);
    EXPECT_FLOAT_EQ(f.width, 2.0f);
    EXPECT_FLOAT_EQ(f.height, 3.0f);
}

TEST(GeometryStream, TransformersRoundTrip)
{
    ZamTransformer t(2, 0.5f, -0.25f, 3, 10, -20);
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "2 0.5 -0.25 3 10 -20");
    std::istringstream in(out.str());
    ZamTransformer back;
    ASSERT_TRUE(in >> back);
    // The two transformers are compared by what they do to the same point.
    ZamPoint p(7, 9);
    ZamPoint q(7, 9);
    t.apply(p);
    back.apply(q);
    EXPECT_EQ(p, q);
}

TEST(GeometryStream, AFailedReadLeavesTheValue)
{
    // Three of four numbers are there. The rectangle must not end up as 1 2 3 9, so nothing may be
    // stored until the whole read has succeeded.
    std::istringstream in("1 2 3");
    ZamRect r(9, 9, 9, 9);
    in >> r;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(r, ZamRect(9, 9, 9, 9));

    // The fifth value fails after four good ones. Had those been stored, the scale would be 1 and
    // (1, 1) would stay put instead of moving to (2, 2).
    std::istringstream partial("1 0 0 1 x");
    ZamTransformer t(2, 0, 0, 2, 0, 0);
    partial >> t;
    EXPECT_TRUE(partial.fail());
    ZamPoint p(1, 1);
    t.apply(p);
    EXPECT_EQ(p, ZamPoint(2, 2));
}

} // namespace

}  // namespace geometrystream_test
