// A camera's perspective window on the near plane and its polar
// placement, checked through the matrices that drawing and picking use.
#include <tav/camera.h>

#include <gtest/gtest.h>

namespace camerawindow_test {

namespace {

// Where the point lands in clip coordinates (-1 to 1 across the view).
Tav3dPoint onView(const TavCamera& camera, const Tav3dPoint& p, int w = 100, int h = 100)
{
    return (camera.projection(w, h) * camera.viewMatrix()).apply(p);
}

void expectNear(const Tav3dPoint& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
    EXPECT_NEAR(p.z, z, 1e-4);
}

void expectWindow(const Tav3dRect& r, float x, float y, float width, float height)
{
    EXPECT_NEAR(r.x, x, 1e-5);
    EXPECT_NEAR(r.y, y, 1e-5);
    EXPECT_NEAR(r.width, width, 1e-5);
    EXPECT_NEAR(r.height, height, 1e-5);
}

} // namespace

TEST(CameraWindow, NearPlaneWindowFramesTheViewWhateverTheDistance)
{
    TavCamera camera;
    camera.setView(Tav3dPoint(0, 0, 5), Tav3dPoint(), Tav3dVector(0, 1, 0));
    Tav3dRect window;
    window.x = -0.5f, window.y = -0.25f, window.width = 1, window.height = 0.5f;
    camera.perspective(window, 1, 10);
    expectWindow(camera.nearWindow(), -0.5f, -0.25f, 1, 0.5f);
    // The window's corners on the near plane are the view's corners (a
    // view twice as wide as high), and so is their image at distance 5.
    Tav3dPoint corner = onView(camera, Tav3dPoint(0.5f, 0.25f, 4), 200, 100);
    EXPECT_NEAR(corner.x, 1, 1e-4);
    EXPECT_NEAR(corner.y, 1, 1e-4);
    EXPECT_NEAR(corner.z, -1, 1e-4);
    corner = onView(camera, Tav3dPoint(-2.5f, -1.25f, 0), 200, 100);
    EXPECT_NEAR(corner.x, -1, 1e-4);
    EXPECT_NEAR(corner.y, -1, 1e-4);
    // Moving the eye keeps the angle: the same window on the near plane.
    camera.setView(Tav3dPoint(0, 0, 9), Tav3dPoint(), Tav3dVector(0, 1, 0));
    EXPECT_NEAR(onView(camera, Tav3dPoint(0.5f, 0.25f, 8), 200, 100).x, 1, 1e-4);
    EXPECT_FALSE(camera.isOrthographic());
}

TEST(CameraWindow, NearWindowOfEveryPerspectiveForm)
{
    TavCamera camera;
    camera.setView(Tav3dPoint(0, 0, 5), Tav3dPoint(), Tav3dVector(0, 1, 0));
    camera.perspective(90.0, 2.0, 1.0, 10.0);
    expectWindow(camera.nearWindow(), -2, -1, 4, 2);
    // A window in the plane looked at, five units away.
    camera.setWindow(-1, -1, 2, 2, 1, 10);
    expectWindow(camera.nearWindow(), -0.2f, -0.2f, 0.4f, 0.4f);
    camera.setScale(2);
    expectWindow(camera.nearWindow(), -0.4f, -0.4f, 0.8f, 0.8f);
}

TEST(CameraWindow, PolarPlacementAboutThePointLookedAt)
{
    struct Case
    {
        float distance, azimuth, incidence, twist;
        Tav3dPoint eye;
        Tav3dVector up;
    } cases[] = {
        {15, 0, 0, 0, Tav3dPoint(1, 2, 18), Tav3dVector(0, 1, 0)},
        {10, 90, 0, 0, Tav3dPoint(11, 2, 3), Tav3dVector(0, 1, 0)},
        {10, 0, 90, 0, Tav3dPoint(1, 12, 3), Tav3dVector(0, 0, -1)},
        {10, 0, 0, 90, Tav3dPoint(1, 2, 13), Tav3dVector(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << " " << c.incidence << " " << c.twist);
        TavCamera camera;
        camera.setView(Tav3dPoint(0, 0, 7), Tav3dPoint(1, 2, 3), Tav3dVector(0, 1, 0));
        camera.polar(c.distance, c.azimuth, c.incidence, c.twist);
        expectNear(camera.eye(), c.eye.x, c.eye.y, c.eye.z);
        expectNear(camera.at(), 1, 2, 3);
        expectNear(camera.up(), c.up.x, c.up.y, c.up.z);
    }
}

}  // namespace camerawindow_test
