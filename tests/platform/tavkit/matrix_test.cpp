// Matrix operations composed after the present transform, transposition,
// and the box-to-box matrix.
#include "tavtest.h"

#include <cmath>

namespace {

::testing::AssertionResult near(const Tav3dPoint& got, const Tav3dPoint& want)
{
    if (std::fabs(got.x - want.x) < 1e-5f && std::fabs(got.y - want.y) < 1e-5f &&
        std::fabs(got.z - want.z) < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ")";
}

Tav3dBox box(float x, float y, float z, float w, float h, float d)
{
    Tav3dBox b;
    b.x = x, b.y = y, b.z = z, b.width = w, b.height = h, b.depth = d, b.empty = 0;
    return b;
}

} // namespace

TEST(Matrix, OperationsApplyAfterThePresentTransformOrReplaceIt)
{
    Tav3dMatrix m;
    m.translate(1, 0, 0, 1);
    m.scale(2, 2, 2, 1);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(1, 0, 0)), Tav3dPoint(4, 0, 0)));
    m.rotate(Tav3dPoint(1, 0, 0), Tav3dVector(0, 0, 1), 90, 0);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 0, 0)), Tav3dPoint(1, 1, 0)));
    m.rotate(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 1), 90, 1);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 0, 0)), Tav3dPoint(-1, 1, 0)));

    const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    Tav3dMatrix t(rows);
    EXPECT_EQ(t.m[3][1], 5.0f);
    t.transpose();
    EXPECT_TRUE(near(t.apply(Tav3dPoint(1, 1, 1)), Tav3dPoint(5, 6, 7)));
    EXPECT_TRUE(near((Tav3dMatrix::scaling(2, 2, 2) * t).apply(Tav3dPoint(0, 0, 0)),
                     Tav3dPoint(8, 10, 12)));
}

TEST(Matrix, Compute3dMatrixMapsOneBoxOntoAnother)
{
    Tav3dMatrix m = TavCompute3dMatrix(box(1, 2, 3, 2, 4, 8), box(-1, -1, -1, 2, 2, 2), 0, 0, 0);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(1, 2, 3)), Tav3dPoint(-1, -1, -1)));
    EXPECT_TRUE(near(m.apply(Tav3dPoint(3, 6, 11)), Tav3dPoint(1, 1, 1)));
    // Turned about the target's centre.
    m = TavCompute3dMatrix(box(0, 0, 0, 2, 2, 2), box(0, 0, 0, 2, 2, 2), 0, 0, 90);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 1, 1)), Tav3dPoint(1, 2, 1)));
    // A flat source keeps its scale on that axis and lands on the centre.
    m = TavCompute3dMatrix(box(0, 5, 0, 2, 0, 2), box(-1, -1, -1, 2, 2, 2), 0, 0, 0);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(0, 5, 0)), Tav3dPoint(-1, 0, -1)));
}
