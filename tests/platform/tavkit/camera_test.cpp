// Moving a camera's view: zoom, a move along the camera's own axes, a
// look from one side of the world, and the reset that gives back the view
// the program last set, each drawing the scene again.
#include "tavtest.h"

#include <cmath>

namespace camera_test {

using tavtest::Stage;

namespace {

// Up vectors go through here as well as points, so one tolerance covers all three coordinates at
// once.
double distance(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

} // namespace

TEST(CameraMoves, ZoomNarrowsOrWidensBothKindsOfView)
{
    TavCamera perspective;
    perspective.perspective(45.0, 1, 1, 10);
    perspective.zoom(0.5f);
    // Zoom scales the tangent of the half angle, not the angle itself: tan 22.5° is 0.414, halved
    // 0.207, which makes a full angle of about 23.4 degrees rather than 22.5. Dividing by 360
    // instead of 180 turns the full angle in degrees into half of it in radians.
    EXPECT_NEAR(std::tan(perspective.perspectiveAngle() * M_PI / 360), 0.5 * std::tan(M_PI / 8),
                1e-6);
    // The inverse factor leads back to the first angle, which holds only because the tangent is
    // what gets scaled.
    perspective.zoom(2.0f);
    EXPECT_NEAR(perspective.perspectiveAngle(), 45, 1e-4);

    TavCamera window;
    window.setOrthographic(-1, -2, 2, 4, 0.1f, 10);
    // The size grows from 2 by 4 to 3 by 6 and the corner moves from (-1, -2) to (-1.5, -3), so
    // the middle stays at the origin.
    window.zoom(1.5f);
    EXPECT_FLOAT_EQ(window.width(), 3);
    EXPECT_FLOAT_EQ(window.height(), 6);
    EXPECT_FLOAT_EQ(window.x() + window.width() / 2, 0) << "about the window's middle";
    EXPECT_FLOAT_EQ(window.y() + window.height() / 2, 0);
    // A factor of zero would leave a window without any width, so the call must be ignored.
    window.zoom(0);
    EXPECT_FLOAT_EQ(window.width(), 3) << "no factor, no change";
}

TEST(CameraMoves, TranslateMovesEyeAndTargetAlongTheCamerasAxes)
{
    TavCamera camera;
    // Looking down -x from +x, up along z: the camera's side is +y and
    // backwards is +x.
    camera.setView(Tav3dPoint(5, 0, 0), Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, 1));
    // The arguments run along side, up and backwards: 0.25 goes to y, 0.5 to z and 2 to x. Eye and
    // target shift alike, from x 5 to 7 and from 0 to 2, so they stay 5 apart.
    camera.translate(0.25f, 0.5f, 2);
    EXPECT_NEAR(camera.eye().x, 7, 1e-6);
    EXPECT_NEAR(camera.eye().y, 0.25, 1e-6);
    EXPECT_NEAR(camera.eye().z, 0.5, 1e-6);
    EXPECT_NEAR(camera.at().x, 2, 1e-6);
    EXPECT_NEAR(camera.at().y, 0.25, 1e-6);
    EXPECT_NEAR(camera.at().z, 0.5, 1e-6);
}

TEST(CameraMoves, LookAtPlacesTheEyeOnTheSideNamed)
{
    struct Case
    {
        unsigned long side;
        Tav3dPoint eye;
        // Seen from above or below, the line of sight runs along y, so y can't serve as up and the
        // view takes -z or +z instead.
        Tav3dVector up;
    } const cases[] = {
        {1, {-2, 1, 0}, {0, 1, 0}},  {2, {2, 1, 0}, {0, 1, 0}},  {4, {0, 3, 0}, {0, 0, -1}},
        {8, {0, -1, 0}, {0, 0, 1}},  {128, {0, 1, 2}, {0, 1, 0}}, {256, {0, 1, -2}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        TavCamera camera;
        camera.setView(Tav3dPoint(1, 1, 1), Tav3dPoint(0, 1, 0), Tav3dVector(0, 1, 0));
        // The second argument scales the present distance from eye to target. That is √2 here, so
        // 2/√2 puts each expected eye 2 away from (0, 1, 0).
        camera.lookAt(c.side, float(2 / std::sqrt(2.0)));
        EXPECT_NEAR(distance(camera.eye(), c.eye), 0, 1e-5);
        EXPECT_NEAR(distance(camera.at(), Tav3dPoint(0, 1, 0)), 0, 1e-6);
        EXPECT_NEAR(distance(camera.up(), c.up), 0, 1e-6);
    }
    TavCamera camera;
    camera.setView(Tav3dPoint(1, 1, 1), Tav3dPoint(0, 1, 0), Tav3dVector(0, 1, 0));
    camera.lookAt(16, 1);
    EXPECT_NEAR(distance(camera.eye(), Tav3dPoint(1, 1, 1)), 0, 1e-6) << "no such side";
}

TEST(CameraMoves, ResetGivesBackTheViewLastSetAndEveryMoveRedraws)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavCamera* camera = stage.scene->currentCamera();
    camera->setView(Tav3dPoint(0, 0, 2.5f), Tav3dPoint(), Tav3dVector(0, 1, 0));
    camera->perspective(45.0, 1, 1, 10);
    // Taken after the view and angle are set, so that only the moves below are counted.
    unsigned long draws = stage.scene->drawCount();
    camera->zoom(0.9f);
    camera->translate(0.25f, 0, 0);
    camera->orbit(Tav3dVector(0, 1, 0), 30);
    camera->lookAt(4, 1);
    // Four moves but three draws: the orbit adds none.
    EXPECT_EQ(stage.scene->drawCount(), draws + 3) << "zoom, translate and look-at draw";
    // One call, and one draw, undoes both the moved view and the angle that zoom changed.
    camera->reset();
    EXPECT_EQ(stage.scene->drawCount(), draws + 4);
    EXPECT_NEAR(distance(camera->eye(), Tav3dPoint(0, 0, 2.5f)), 0, 1e-6);
    EXPECT_NEAR(distance(camera->at(), Tav3dPoint()), 0, 1e-6);
    EXPECT_NEAR(distance(camera->up(), Tav3dPoint(0, 1, 0)), 0, 1e-6);
    EXPECT_NEAR(camera->perspectiveAngle(), 45, 1e-9);
}

TEST(CameraMoves, AKeptRatioWidensTheWindowAndAStretchedOneFillsThePort)
{
    struct Case
    {
        int keep;
        int wide, high;
        float xScale, yScale;
    };
    // A window 2 by 2 in ports of three shapes: kept, the longer side of
    // the port sees more; stretched, the window fills the port whatever
    // its shape.
    const Case cases[] = {
        {1, 200, 100, 0.5f, 1}, {1, 100, 200, 1, 0.5f}, {1, 100, 100, 1, 1},
        {0, 200, 100, 1, 1},    {0, 100, 200, 1, 1},    {0, 100, 100, 1, 1},
    };
    for (const Case& c : cases) {
        TavCamera camera;
        camera.setOrthographic(-1, -1, 2, 2, 0.1f, 10);
        camera.keepRatio(c.keep);
        EXPECT_EQ(camera.keepsRatio(), c.keep);
        // The scale is 2 over the width or height seen. In a 200 by 100 port with the ratio kept,
        // the window still sees 2 in height but 4 in width, hence 0.5 and 1.
        Tav3dMatrix p = camera.projection(c.wide, c.high);
        EXPECT_NEAR(p.m[0][0], c.xScale, 1e-6) << c.keep << " " << c.wide << "x" << c.high;
        EXPECT_NEAR(p.m[1][1], c.yScale, 1e-6) << c.keep << " " << c.wide << "x" << c.high;
    }
}

TEST(CameraMoves, ChangingTheRatioFlagRedrawsTheScene)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavCamera* camera = stage.scene->currentCamera();
    EXPECT_EQ(camera->keepsRatio(), 1) << "kept by default";
    // Setting the flag must redraw by itself, exactly once, as no other call follows to do it.
    unsigned long draws = stage.scene->drawCount();
    camera->keepRatio(0);
    EXPECT_EQ(stage.scene->drawCount(), draws + 1);
    EXPECT_EQ(camera->keepsRatio(), 0);
}

}  // namespace camera_test
