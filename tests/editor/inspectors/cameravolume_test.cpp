// The camera volume's arithmetic: windows from angles and back, the eye
// frame, the corners, and the camera each handle's drag asks for.
#include <editor/inspectors/cameravolume.h>

#include <gtest/gtest.h>

#include <cmath>

namespace cameravolume_test {

namespace {

// Built field by field: x and y are the low corner, so rect(-1, -1, 2, 2) spans -1 to 1 both ways.
Tav3dRect rect(float x, float y, float width, float height)
{
    Tav3dRect r;
    r.x = x, r.y = y, r.width = width, r.height = height;
    return r;
}

// The tolerance is absolute, 1e-5, which suits the small float values used here. The checks are
// EXPECTs, so one failure reports the other wrong fields too.
void expectRect(const Tav3dRect& got, float x, float y, float width, float height)
{
    EXPECT_NEAR(got.x, x, 1e-5);
    EXPECT_NEAR(got.y, y, 1e-5);
    EXPECT_NEAR(got.width, width, 1e-5);
    EXPECT_NEAR(got.height, height, 1e-5);
}

// Serves for directions as well: the eye frame test passes it the vectors that eyeToWorld() turns.
void expectPoint(const Tav3dPoint& got, float x, float y, float z)
{
    EXPECT_NEAR(got.x, x, 1e-5);
    EXPECT_NEAR(got.y, y, 1e-5);
    EXPECT_NEAR(got.z, z, 1e-5);
}

// The inspector's default camera: eye (0, 0, 2) looking at the origin.
EdtCameraVolume defaultVolume(int perspective)
{
    // With the eye at z = 2, distances 1 and 3 put the near plane at world z = 1 and the far plane
    // at z = -1. The expected numbers in the corner, handle and drag tests rest on these values.
    // The checks are EXPECTs because a gtest ASSERT returns without a value and won't compile in a
    // function that returns one.
    EdtCameraVolume v;
    EXPECT_TRUE(v.lookAt(Tav3dPoint(0, 0, 2), Tav3dPoint(), Tav3dVector(0, 1, 0)));
    EXPECT_TRUE(v.setProjection(perspective, rect(-1, -1, 2, 2), 1, 3));
    return v;
}

TEST(CameraVolume, AngleGivesTheWindowOnTheNearPlaneAndBack)
{
    // Half the angle gives half the height: tan(22.5 degrees) = 0.41421 at distance 1, so the
    // window runs from -0.41421 to 0.41421 and is 0.82843 high.
    Tav3dRect window = EdtCameraVolume::angleWindow(45.0, 1.0f, 1.0f);
    expectRect(window, -0.41421f, -0.41421f, 0.82843f, 0.82843f);

    EdtCameraVolume v;
    ASSERT_TRUE(v.setProjection(1, window, 1, 10));
    // The angle is worked back from the stored float window and the near distance, so it gets a
    // wider tolerance than the aspect.
    EXPECT_NEAR(v.fovy(), 45.0, 5e-4);
    EXPECT_NEAR(v.aspect(), 1.0, 1e-6);
    ASSERT_TRUE(v.setProjection(1, rect(-1, -1, 2, 2), 1, 10));
    // The top edge at 1 over a near distance of 1 is 45 degrees above the line of sight, doubled
    // to 90.
    EXPECT_NEAR(v.fovy(), 90.0, 5e-4);
    // Only the top edge counts: a window from 0 to 1 opens 90 degrees too.
    ASSERT_TRUE(v.setProjection(1, rect(-1, 0, 4, 1), 1, 10));
    EXPECT_NEAR(v.fovy(), 90.0, 5e-4);
    // The aspect is the window's full width over its full height, 4 / 1, even though the angle
    // ignores the bottom edge.
    EXPECT_NEAR(v.aspect(), 4.0, 1e-6);
}

TEST(CameraVolume, RefusesVolumesNoCameraCanShowAndKeepsItsOwn)
{
    // A perspective volume needs 0 < near < far, while an orthographic one may start behind the
    // eye, as near -1 does. Equal distances and a window without width are refused in both modes.
    struct Case
    {
        int perspective;
        Tav3dRect window;
        float nearDistance, farDistance;
        int showable;
    } cases[] = {
        {1, rect(-1, -1, 2, 2), 1, 10, 1},
        {1, rect(-1, -1, 2, 2), 0, 10, 0},
        {1, rect(-1, -1, 2, 2), -1, 10, 0},
        {1, rect(-1, -1, 2, 2), 2, 2, 0},
        {1, rect(-1, -1, 2, 2), 3, 2, 0},
        {1, rect(-1, -1, 0, 2), 1, 10, 0},
        {1, rect(-1, -1, 2, 0), 1, 10, 0},
        {1, EdtCameraVolume::angleWindow(45.0, 0.0f, 1.0f), 1, 10, 0},
        {0, rect(-1, -1, 2, 2), -1, 3, 1},
        {0, rect(-1, -1, 2, 2), 3, 3, 0},
        {0, rect(-1, -1, 0, 2), 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perspective << " near " << c.nearDistance << " far "
                                        << c.farDistance << " w " << c.window.width << " h "
                                        << c.window.height);
        // A fresh volume for each case, so that an accepted case can't change what the next
        // refused one is compared with.
        EdtCameraVolume v = defaultVolume(1);
        EXPECT_EQ(v.setProjection(c.perspective, c.window, c.nearDistance, c.farDistance),
                  c.showable);
        // A refusal must leave mode, window and distances untouched together. The orthographic
        // cases show it for the mode: the volume they are refused by stays perspective.
        if (!c.showable) {
            EXPECT_TRUE(v.isPerspective());
            expectRect(v.window(), -1, -1, 2, 2);
            EXPECT_EQ(v.nearDistance(), 1);
            EXPECT_EQ(v.farDistance(), 3);
        }
    }
}

TEST(CameraVolume, EyeFrameTurnsTheLineOfSightToTheCentre)
{
    // In eye coordinates the sight runs along -z and x points right. From (10, 10, 0) to the
    // origin the sight is (-1, -1, 0) / sqrt(2), and its cross product with the up vector (0, 1,
    // 0) points along -z, which is where x must go.
    EdtCameraVolume v;
    ASSERT_TRUE(v.lookAt(Tav3dPoint(10, 10, 0), Tav3dPoint(), Tav3dVector(0, 1, 0)));
    float s = float(1 / std::sqrt(2.0));
    Tav3dVector sight = v.eyeToWorld().apply(Tav3dVector(0, 0, -1));
    expectPoint(sight, -s, -s, 0);
    expectPoint(v.eyeToWorld().apply(Tav3dVector(1, 0, 0)), 0, 0, -1);
    // Vectors are only turned, so the results above carry no trace of the eye's position. Points
    // are moved as well: worldToEye() takes the eye itself to the origin.
    expectPoint(v.apex(), 10, 10, 0);
    expectPoint(v.worldToEye().apply(Tav3dPoint(10, 10, 0)), 0, 0, 0);

    // Straight above: no turn about the vertical, the sight straight down.
    ASSERT_TRUE(v.lookAt(Tav3dPoint(0, 5, 0), Tav3dPoint(), Tav3dVector(0, 0, -1)));
    expectPoint(v.eyeToWorld().apply(Tav3dVector(0, 0, -1)), 0, -1, 0);
    expectPoint(v.eyeToWorld().apply(Tav3dVector(1, 0, 0)), 1, 0, 0);

    // On the centre: refused, the frame kept.
    EXPECT_FALSE(v.lookAt(Tav3dPoint(1, 1, 1), Tav3dPoint(1, 1, 1), Tav3dVector(0, 1, 0)));
    // With eye and centre on one point there is no direction to look in. The eye is still the (0,
    // 5, 0) of the last accepted call.
    expectPoint(v.eye(), 0, 5, 0);
}

TEST(CameraVolume, CornersOfBothModes)
{
    Tav3dPoint c[8];
    EdtCameraVolume ortho = defaultVolume(0);
    // The first argument picks the coordinates: 0 gives the corners as the eye sees them, 1 in the
    // world. The far plane is at -3 before the eye and at 2 - 3 = -1 in the world.
    ASSERT_TRUE(ortho.computePyramid(0, c));
    expectPoint(c[EdtCameraVolume::FarTopLeft], -1, 1, -3);
    expectPoint(c[EdtCameraVolume::NearBottomRight], 1, -1, -1);
    ASSERT_TRUE(ortho.computePyramid(1, c));
    expectPoint(c[EdtCameraVolume::FarTopLeft], -1, 1, -1);

    EdtCameraVolume persp = defaultVolume(1);
    ASSERT_TRUE(persp.computePyramid(0, c));
    // In perspective the far rectangle is the near one scaled by far / near, here 3 / 1, so the
    // corner (1, 1) becomes (3, 3). The orthographic one above keeps its size.
    expectPoint(c[EdtCameraVolume::FarTopRight], 3, 3, -3);
    expectPoint(c[EdtCameraVolume::NearTopRight], 1, 1, -1);

}

TEST(CameraVolume, HandlesAndTheirPartners)
{
    EdtCameraVolume v = defaultVolume(0);
    Tav3dPoint h[EdtCameraVolume::HandleCount];
    // Handles come in world coordinates: the near ones at z = 2 - 1 = 1, the far centre at z = 2 -
    // 3 = -1.
    ASSERT_TRUE(v.handles(h));
    expectPoint(h[EdtCameraVolume::EyeHandle], 0, 0, 2);
    expectPoint(h[EdtCameraVolume::CenterHandle], 0, 0, 0);
    expectPoint(h[EdtCameraVolume::NearTopLeftHandle], -1, 1, 1);
    expectPoint(h[EdtCameraVolume::NearTopHandle], 0, 1, 1);
    expectPoint(h[EdtCameraVolume::NearRightHandle], 1, 0, 1);
    expectPoint(h[EdtCameraVolume::NearCenterHandle], 0, 0, 1);
    expectPoint(h[EdtCameraVolume::FarCenterHandle], 0, 0, -1);
    // Partners must be mutual, whichever of the two is dragged. The loop starts after the eye and
    // the centre because the eye has no partner and gives -1.
    for (int i = EdtCameraVolume::NearTopLeftHandle; i < EdtCameraVolume::HandleCount; i++)
        EXPECT_EQ(EdtCameraVolume::partner(EdtCameraVolume::partner(i)), i);
    EXPECT_EQ(EdtCameraVolume::partner(EdtCameraVolume::NearTopLeftHandle),
              EdtCameraVolume::NearBottomRightHandle);
    EXPECT_EQ(EdtCameraVolume::partner(EdtCameraVolume::EyeHandle), -1);
}

TEST(CameraVolume, DragsOfTheWindowHandles)
{
    using V = EdtCameraVolume;
    // The eye sits at z = 2: eye coordinates (x, y) are world (x, y, z).
    struct Case
    {
        int perspective;
        long handle;
        float x, y;
        Tav3dRect window;
    } cases[] = {
        {0, V::NearTopLeftHandle, -2, 3, rect(-2, -1, 3, 4)},
        {0, V::NearTopLeftHandle, 2, -3, rect(1, -3, 1, 2)},
        {0, V::NearRightHandle, 0.5f, 7, rect(-1, -1, 1.5f, 2)},
        {0, V::NearBottomHandle, 9, -2, rect(-1, -2, 2, 3)},
        {1, V::NearTopLeftHandle, -2, 3, rect(-2, -3, 4, 6)},
        {1, V::NearRightHandle, 0.5f, 0, rect(-0.5f, -1, 1, 2)},
        {1, V::NearBottomRightHandle, 3, -2, rect(-3, -2, 6, 4)},
        {1, V::NearTopHandle, 5, 0.25f, rect(-1, -0.25f, 2, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.perspective << " handle " << c.handle);
        // In orthographic mode the partner stays put: dragging the top left to (-2, 3) against the
        // fixed (1, -1) gives x from -2 to 1 and y from -1 to 3. Dragged past it, to (2, -3), the
        // edges swap and the size stays positive. An edge's handle ignores the coordinate along
        // its edge.
        V v = defaultVolume(c.perspective);
        V::Camera camera;
        ASSERT_TRUE(v.resolveDrag(c.handle, Tav3dPoint(c.x, c.y, 1), camera));
        EXPECT_FALSE(camera.lookAt);
        // In perspective the window stays centred on the line of sight, so the dragged coordinate
        // is mirrored: x = -2 gives a width of 4, y = 3 a height of 6.
        expectRect(camera.window, c.window.x, c.window.y, c.window.width, c.window.height);
        EXPECT_EQ(camera.nearDistance, 1);
        EXPECT_EQ(camera.farDistance, 3);
    }
}

TEST(CameraVolume, DragsOfTheEyeCentreAndDistances)
{
    using V = EdtCameraVolume;
    // resolveDrag() only fills in the camera asked for. The volume keeps its own, which is why the
    // centre's drag below still reports the eye at (0, 0, 2) after the eye's drag.
    V v = defaultVolume(1);
    V::Camera camera;
    ASSERT_TRUE(v.resolveDrag(V::EyeHandle, Tav3dPoint(1, 2, 3), camera));
    EXPECT_TRUE(camera.lookAt);
    expectPoint(camera.eye, 1, 2, 3);
    ASSERT_TRUE(v.resolveDrag(V::CenterHandle, Tav3dPoint(0, 1, 0), camera));
    expectPoint(camera.center, 0, 1, 0);
    expectPoint(camera.eye, 0, 0, 2);

    // A distance is measured from the eye along the sight: 2 - (-5) = 7 for the far plane, 2 - 1.5
    // = 0.5 for the near one.
    ASSERT_TRUE(v.resolveDrag(V::FarCenterHandle, Tav3dPoint(0, 0, -5), camera));
    EXPECT_FALSE(camera.lookAt);
    EXPECT_FLOAT_EQ(camera.farDistance, 7);
    ASSERT_TRUE(v.resolveDrag(V::NearCenterHandle, Tav3dPoint(0, 0, 1.5f), camera));
    EXPECT_FLOAT_EQ(camera.nearDistance, 0.5f);
    // Behind the eye the distance turns negative, which a perspective
    // volume then refuses.
    ASSERT_TRUE(v.resolveDrag(V::NearCenterHandle, Tav3dPoint(0, 0, 3), camera));
    EXPECT_FLOAT_EQ(camera.nearDistance, -1);
    // resolveDrag() succeeds even for a camera that can't be shown, so its result has to pass
    // isShowable() or setProjection() before use.
    EXPECT_FALSE(V::isShowable(1, camera.window, camera.nearDistance, camera.farDistance));

    for (long handle : {-1L, 12L, 100L})
        EXPECT_FALSE(v.resolveDrag(handle, Tav3dPoint(), camera)) << handle;
}

} // namespace

}  // namespace cameravolume_test
