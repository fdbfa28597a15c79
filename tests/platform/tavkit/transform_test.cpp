// The 3D actor's transforms: flag 0 replaces the matrix, 1 composes the new
// transform after it; build3dMatrix works about its point.
#include <tav/all3d.h>

#include <gtest/gtest.h>

namespace transform_test {

namespace {

void expectPoint(const Tav3dPoint& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

} // namespace

TEST(Transform, ReplaceOrComposeAfter)
{
    Tav3dActor a(nullptr, nullptr);
    a.translate(1, 2, 3, 0);
    a.scale(2, 2, 2, 1);
    // Scaled after the move: the point (1, 0, 0) goes to ((1 + 1) * 2, 4, 6).
    expectPoint(a.to3dWorld()->apply(Tav3dPoint(1, 0, 0)), 4, 4, 6);
    a.scale(0.5f, 0.5f, 0.5f, 0);
    a.translate(1, 0, 0, 1);
    expectPoint(a.to3dWorld()->apply(Tav3dPoint(2, 2, 2)), 2, 1, 1);
    a.rotateY(90.0, 0);
    expectPoint(a.to3dWorld()->apply(Tav3dPoint(1, 0, 0)), 0, 0, -1);
}

TEST(Transform, Build3dMatrixKeepsItsPointAndMovesItByTheOffset)
{
    struct Case
    {
        Tav3dPoint point;
        Tav3dVector offset;
        double a, b, c;
        Tav3dVector scale;
    } cases[] = {
        {Tav3dPoint(-0.9f, -0.63f, 1), Tav3dVector(), 0, 0, 0, Tav3dVector(0.6f, 0.6f, 0.6f)},
        {Tav3dPoint(-0.64f, 0, -1.1f), Tav3dVector(-0.023f, 0, -0.2f), 0, -90, -90,
         Tav3dVector(0.5f, 0.5f, 0.5f)},
        {Tav3dPoint(3, 4, 5), Tav3dVector(1, 1, 1), 30, 45, 60, Tav3dVector(2, 3, 4)},
    };
    for (const Case& c : cases) {
        Tav3dActor a(nullptr, nullptr);
        a.build3dMatrix(c.point, c.offset, c.a, c.b, c.c, c.scale);
        expectPoint(a.to3dWorld()->apply(c.point), c.point.x + c.offset.x, c.point.y + c.offset.y,
                    c.point.z + c.offset.z);
    }
    // Text one unit to the right of the point ends scale units away.
    Tav3dActor a(nullptr, nullptr);
    a.build3dMatrix(Tav3dPoint(1, 1, 1), Tav3dVector(), 0, 0, 0, Tav3dVector(0.5f, 0.5f, 0.5f));
    expectPoint(a.to3dWorld()->apply(Tav3dPoint(2, 1, 1)), 1.5f, 1, 1);
}

}  // namespace transform_test
