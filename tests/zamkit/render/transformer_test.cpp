/*
 * Checks how an affine transform maps points and rectangles, with cases small enough to work out
 * by hand. Integer results are rounded, so the rounding rule is tested first and the mapping cases
 * rest on it. Later tests cover the flags, the order in which changes combine, and the way back
 * through an inverse. Mapping overwrites the argument, so the tests compare that argument after
 * the call.
 */
#include <zamkit/render/transformer.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace transformer_test {

namespace {

// Takes the point by value, so that apply overwrites a copy and the table's own point stays as it
// was.
ZamPoint applied(const ZamTransformer& t, ZamPoint p)
{
    t.apply(p);
    return p;
}

// The negative halves tell this rule from floor(v + 0.5), which would give -2 for -2.5 and 0 for
// -0.5.
TEST(Transformer, RoundsHalfAwayFromZero)
{
    struct Case
    {
        double v;
        int rounded;
    };
    for (Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.25, 2}, Case{-2.25, -2}, Case{0.49, 0},
                   Case{-0.5, -1}})
        EXPECT_EQ(ZamRound(c.v), c.rounded) << c.v;
}

TEST(Transformer, MapsPoints)
{
    ZamPoint origin(0, 0);
    ZamPoint pivot(10, 0);
    ZamPoint fixed(10, 10);
    struct Case
    {
        const char* what;
        ZamTransformer t;
        ZamPoint from;
        ZamPoint to;
    };
    // For example, 2.5 * 1 is 2.5 and becomes 3; 10 * cos 45 is 7.07 and becomes 7; scaling by 2
    // about (10, 10) gives 2 * 10 - 10 = 10, so that point stays put.
    Case cases[] = {
        {"identity", ZamTransformer(), {3, 4}, {3, 4}},
        {"x11 2.5", ZamTransformer(2.5f, 0, 0, 1, 0, 0), {1, 0}, {3, 0}},
        {"x11 2.5 negative", ZamTransformer(2.5f, 0, 0, 1, 0, 0), {-1, 0}, {-3, 0}},
        {"x11 2.25", ZamTransformer(2.25f, 0, 0, 1, 0, 0), {1, 0}, {2, 0}},
        {"90 degrees about (10, 0)", ZamTransformer(pivot, 90), {20, 0}, {10, 10}},
        {"45 degrees about the origin", ZamTransformer(origin, 45), {10, 0}, {7, 7}},
        {"scaling about (10, 10)", ZamTransformer(2, 2, &fixed), {10, 10}, {10, 10}},
        {"scaling about the origin", ZamTransformer(2, 3, nullptr), {5, 5}, {10, 15}},
        {"translation", ZamTransformer(ZamPoint(5, -2)), {1, 1}, {6, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applied(c.t, c.from), c.to) << c.what;
}

TEST(Transformer, FlagsFollowTheCoefficients)
{
    ZamTransformer identity;
    EXPECT_TRUE(identity.isIdentity());
    EXPECT_EQ(identity.translationOnly(), 1);
    // Half a unit of offset ends the identity, but the matrix part is still that of a pure
    // translation.
    identity.translate(0.5f, 0);
    EXPECT_FALSE(identity.isIdentity());
    EXPECT_EQ(identity.translationOnly(), 1);

    ZamTransformer rotation(ZamPoint(10, 0), 90);
    EXPECT_EQ(rotation.noRotation(), 0);
    EXPECT_EQ(rotation.translationOnly(), 0);

    // Within 1e-4 of one, a diagonal term still counts as one.
    ZamTransformer almost(1.00005f, 0, 0, 1, 0, 0);
    EXPECT_EQ(almost.translationOnly(), 1);
    ZamPoint delta(3, 4);
    almost.deltaApply(delta);
    EXPECT_EQ(delta, ZamPoint(3, 4));

    ZamTransformer scaling(2, 0, 0, 3, 0, 0);
    EXPECT_EQ(scaling.noRotation(), 1);
    EXPECT_EQ(scaling.translationOnly(), 0);
    EXPECT_DOUBLE_EQ(scaling.determinant(), 6);
}

TEST(Transformer, ChangesCompose)
{
    ZamTransformer t;
    // Keeping (10, 10) fixed takes an offset of 10 - 2 * 10 = -10 on both axes.
    t.scale(10, 10, 2, 2);
    float x11, x12, x21, x22, x0, y0;
    t.getValues(x11, x12, x21, x22, x0, y0);
    EXPECT_FLOAT_EQ(x11, 2);
    EXPECT_FLOAT_EQ(x22, 2);
    EXPECT_FLOAT_EQ(x0, -10);
    EXPECT_FLOAT_EQ(y0, -10);
    EXPECT_EQ(applied(t, {10, 10}), ZamPoint(10, 10));

    ZamTransformer translation(ZamPoint(5, 0));
    // The composed transform acts second: (0, 0) moves to (5, 0), then doubles to (10, 0). The
    // other order would end at (5, 0).
    translation.compose(ZamTransformer(2, 2, nullptr));
    EXPECT_EQ(applied(translation, {0, 0}), ZamPoint(10, 0));

    ZamTransformer turned;
    turned.translate(10, 0);
    // The turn acts on the moved point: (10, 0) goes to (20, 0), then about (10, 0) to (10, 10).
    turned.rotate(10, 0, 90);
    EXPECT_EQ(applied(turned, {10, 0}), ZamPoint(10, 10));

    ZamPoint delta(3, 4);
    // A delta is a distance, so the offsets of 100 must not show in the result.
    ZamTransformer(2, 0, 0, 3, 100, 100).deltaApply(delta);
    EXPECT_EQ(delta, ZamPoint(6, 12));
}

TEST(Transformer, RectanglesSpanTheirTwoCorners)
{
    ZamRect r(0, 0, 10, 10);
    // The corners (0, 0) and (10, 10) land on (0, 0) and (-10, 10); the rectangle is rebuilt from
    // their smaller coordinates, so its size stays positive.
    ZamTransformer(ZamPoint(0, 0), 90).apply(r);
    EXPECT_EQ(r.x, -10);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 10u);
    EXPECT_EQ(r.height, 10u);

    ZamTransformer t(2, 0, 0, 2, 5, 5);
    ZamRect s(1, 1, 4, 4);
    t.apply(s);
    EXPECT_EQ(s, ZamRect(7, 7, 8, 8));
    EXPECT_EQ(t.inverse(s), 1);
    EXPECT_EQ(s, ZamRect(1, 1, 4, 4));
}

TEST(Transformer, InversesUndoTheMapping)
{
    ZamTransformer t(ZamPoint(10, 0), 90);
    ZamPoint p(20, 0);
    t.apply(p);
    EXPECT_EQ(t.inverse(p), 1);
    EXPECT_EQ(p, ZamPoint(20, 0));

    ZamFloatPoint f(1.5f, -2.5f);
    t.apply(f);
    EXPECT_EQ(t.inverse(f), 1);
    EXPECT_NEAR(f.x, 1.5f, 1e-4);
    EXPECT_NEAR(f.y, -2.5f, 1e-4);

    ZamTransformer inverse;
    ASSERT_EQ(t.computeInverse(inverse), 1);
    ZamPoint q(20, 0);
    t.apply(q);
    inverse.apply(q);
    EXPECT_EQ(q, ZamPoint(20, 0));
}

TEST(Transformer, SingularTransformerWarnsAndKeepsTheArgument)
{
    zamtest::Messages messages;
    ZamTransformer flat(0, 0, nullptr);
    EXPECT_TRUE(flat.isBad());
    char address[32];
    // The expected warnings end in the transformer's own address in hexadecimal.
    std::snprintf(address, sizeof address, "%lx",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&flat)));

    ZamPoint p(3, 4);
    EXPECT_EQ(flat.inverse(p), 0);
    EXPECT_EQ(p, ZamPoint(3, 4));
    ZamFloatPoint f(1, 2);
    EXPECT_EQ(flat.inverse(f), 0);
    EXPECT_EQ(f.x, 1);
    ZamRect r(1, 2, 3, 4);
    EXPECT_EQ(flat.inverse(r), 0);
    EXPECT_EQ(r, ZamRect(1, 2, 3, 4));
    ASSERT_EQ(messages.warnings.size(), 3u);
    EXPECT_EQ(messages.warnings[0], std::string("ZamTransformer::inverse(ZamPoint&): bad transformer ") + address);
    EXPECT_EQ(messages.warnings[1], std::string("ZamTransformer::inverse(ZamFloatPoint&): bad transformer ") + address);
    EXPECT_EQ(messages.warnings[2], std::string("ZamTransformer::inverse(ZamRect&): bad transformer ") + address);

    ZamTransformer untouched(1, 0, 0, 1, 7, 7);
    EXPECT_EQ(flat.computeInverse(untouched), 0);
    EXPECT_EQ(applied(untouched, {0, 0}), ZamPoint(7, 7));
    // Still three: computeInverse reports failure through its return value, without a warning.
    EXPECT_EQ(messages.warnings.size(), 3u);
}

} // namespace

}  // namespace transformer_test
