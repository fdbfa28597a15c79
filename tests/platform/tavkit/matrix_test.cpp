// Matrix operations composed after the present transform, transposition,
// and the box-to-box matrix.
#include "tavtest.h"

#include <cmath>

namespace matrix_test {

namespace {

::testing::AssertionResult near(const Tav3dPoint& got, const Tav3dPoint& want)
{
    // The tolerance is absolute and checked per axis. A NaN fails the comparison, so it is
    // reported as a difference.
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
    // A last argument of 1 composes the step after what the matrix holds: (1, 0, 0) moves to (2,
    // 0, 0), then doubles to (4, 0, 0). The other order would give 3.
    m.translate(1, 0, 0, 1);
    m.scale(2, 2, 2, 1);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(1, 0, 0)), Tav3dPoint(4, 0, 0)));
    // A last argument of 0 replaces the move and the scale. (2, 0, 0) lies 1 to the right of the
    // centre (1, 0, 0) and turns to 1 above it.
    m.rotate(Tav3dPoint(1, 0, 0), Tav3dVector(0, 0, 1), 90, 0);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 0, 0)), Tav3dPoint(1, 1, 0)));
    m.rotate(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 1), 90, 1);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 0, 0)), Tav3dPoint(-1, 1, 0)));

    const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    Tav3dMatrix t(rows);
    // The floats fill m row by row, which puts the move in the fourth row. apply reads it from the
    // fourth column, hence the transpose before the next check.
    EXPECT_EQ(t.m[3][1], 5.0f);
    t.transpose();
    EXPECT_TRUE(near(t.apply(Tav3dPoint(1, 1, 1)), Tav3dPoint(5, 6, 7)));
    // The right factor acts first: the origin moves to (4, 5, 6), then doubles.
    EXPECT_TRUE(near((Tav3dMatrix::scaling(2, 2, 2) * t).apply(Tav3dPoint(0, 0, 0)),
                     Tav3dPoint(8, 10, 12)));
}

TEST(Matrix, Compute3dMatrixMapsOneBoxOntoAnother)
{
    Tav3dMatrix m = TavCompute3dMatrix(box(1, 2, 3, 2, 4, 8), box(-1, -1, -1, 2, 2, 2), 0, 0, 0);
    // The scales are 2/2, 2/4 and 2/8. Both opposite corners are checked, since one alone would
    // not show a wrong scale.
    EXPECT_TRUE(near(m.apply(Tav3dPoint(1, 2, 3)), Tav3dPoint(-1, -1, -1)));
    EXPECT_TRUE(near(m.apply(Tav3dPoint(3, 6, 11)), Tav3dPoint(1, 1, 1)));
    // Turned about the target's centre.
    m = TavCompute3dMatrix(box(0, 0, 0, 2, 2, 2), box(0, 0, 0, 2, 2, 2), 0, 0, 90);
    // The offset from the centre (1, 1, 1) turns from (1, 0, 0) to (0, 1, 0).
    EXPECT_TRUE(near(m.apply(Tav3dPoint(2, 1, 1)), Tav3dPoint(1, 2, 1)));
    // A flat source keeps its scale on that axis and lands on the centre.
    m = TavCompute3dMatrix(box(0, 5, 0, 2, 0, 2), box(-1, -1, -1, 2, 2, 2), 0, 0, 0);
    EXPECT_TRUE(near(m.apply(Tav3dPoint(0, 5, 0)), Tav3dPoint(-1, 0, -1)));
}

TEST(Matrix, DecomposeGivesBackWhatBuildMade)
{
    struct Case
    {
        Tav3dVector scale;
        double x, y, z;
        Tav3dVector move;
    };
    // Three angles can describe one turn in more than one way, so the cases use angles that
    // decompose itself gives back.
    const Case cases[] = {
        {Tav3dVector(1, 1, 1), 0, 0, 0, Tav3dVector(0, 0, 0)},
        {Tav3dVector(2, 0.5f, 0.999f), -90, 20, -0.5, Tav3dVector(1, 2, 3)},
        {Tav3dVector(1, 3, 1), 45, -60, 170, Tav3dVector(-4, 0, 2)},
        // Mirrored on every axis: the scale comes back negative.
        {Tav3dVector(-1, -2, -1), 10, 0, 0, Tav3dVector(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Tav3dMatrix m;
        m.build(Tav3dPoint(0, 0, 0), c.move, c.x, c.y, c.z, c.scale);
        Tav3dVector scale, shear;
        Tav3dPoint move;
        Tav4dPoint perspective;
        double x, y, z;
        // The angles have no initial value, so a refusal must end the test before they are read.
        ASSERT_TRUE(m.decompose(scale, shear, x, y, z, move, perspective));
        EXPECT_TRUE(near(scale, c.scale)) << c.x;
        EXPECT_TRUE(near(shear, Tav3dPoint(0, 0, 0))) << c.x;
        EXPECT_NEAR(x, c.x, 1e-3);
        EXPECT_NEAR(y, c.y, 1e-3);
        EXPECT_NEAR(z, c.z, 1e-3);
        EXPECT_TRUE(near(move, c.move));
        EXPECT_EQ(perspective.w, 1.0f);
        EXPECT_EQ(perspective.x, 0.0f);
    }
}

TEST(Matrix, DecomposeKeepsTheTurnsOfAFlatMatrixAndRefusesNoW)
{
    // A zero scale on y: the turn about z still shows.
    Tav3dMatrix m;
    m.build(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 0), 0, 0, 30, Tav3dVector(1, 0, 1));
    Tav3dVector scale, shear;
    Tav3dPoint move;
    Tav4dPoint perspective;
    // Starting at 5 shows that the zero expected for x was really written.
    double x = 5, y = 5, z = 5;
    ASSERT_TRUE(m.decompose(scale, shear, x, y, z, move, perspective));
    EXPECT_TRUE(near(scale, Tav3dPoint(1, 0, 1)));
    EXPECT_NEAR(z, 30, 1e-3);
    EXPECT_NEAR(x, 0, 1e-3);
    // A shear of x over y shows in the shear, not in the scale.
    Tav3dMatrix sheared;
    // This adds half of y to x and leaves the lengths of the axes alone.
    sheared.m[0][1] = 0.5f;
    ASSERT_TRUE(sheared.decompose(scale, shear, x, y, z, move, perspective));
    EXPECT_TRUE(near(scale, Tav3dPoint(1, 1, 1)));
    EXPECT_TRUE(near(shear, Tav3dPoint(0.5f, 0, 0)));
    Tav3dMatrix flat;
    flat.m[3][3] = 0;
    // The sevens show that a refused matrix leaves the caller's scale untouched.
    scale = Tav3dVector(7, 7, 7);
    EXPECT_FALSE(flat.decompose(scale, shear, x, y, z, move, perspective));
    EXPECT_EQ(scale.x, 7.0f);
}

}  // namespace matrix_test
