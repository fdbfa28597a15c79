// Walked files shown in a scene, checked from its pixels: the fitted
// camera frames the unit cube, lights come from the file or are the three
// defaults, and picking goes through the parts a cone or cylinder hides.
#include "vrmltest.h"

#include <vrml/vrmlstaging.h>

namespace scene_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// A square scene showing the file as the viewer stages it.
struct Viewer
{
    explicit Viewer(const char* fixture) : stage(200, 200)
    {
        theater = new TavVrmlTheater(stage.director);
        theater->connect(stage.scene);
        ok = theater->input(fixture);
        VrmlFitCamera(stage.scene, theater);
        VrmlLightScene(stage.scene, theater);
        stage.scene->allowLighting(1);
    }
    RGB at(int x, int y) { return stage.pixel(x, y); }
    TavActor* pick(int x, int y)
    {
        return theater->contains(Tav2dPoint(x, y), stage.scene, 0, nullptr, 0);
    }

    Stage stage;
    // The director deletes it.
    TavVrmlTheater* theater;
    int ok;
};

bool grey(const RGB& c)
{
    return c.r == c.g && c.g == c.b && c.r > 20 && c.r < 80;
}

} // namespace

TEST(Scene, TheUnitCubeIsAGreySquareInTheMiddleOfTheScene)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer(ZAM_FIXTURES "/unitcube.wrl");
    ASSERT_TRUE(viewer.ok);
    ASSERT_TRUE(viewer.stage.exclusive());
    const TavCamera* camera = viewer.stage.scene->currentCamera();
    EXPECT_TRUE(vrmltest::near(camera->eye(), Tav3dPoint(0, 0, 2.5980762f)));
    EXPECT_NEAR(camera->width(), 1.7320508, 1e-5);
    EXPECT_NEAR(camera->farPlane(), 6.9282032, 1e-4);
    ASSERT_EQ(viewer.stage.scene->lightCount(), 3u);
    EXPECT_TRUE(viewer.stage.scene->light(2)->isFixed());
    viewer.stage.scene->render();

    // The front face spans 1 / 2.098 of the eye's distance against the
    // window's 1.732 / 2.598: 0.715 of the scene's width.
    float half = 100 * 0.715f;
    RGB centre = viewer.at(100, 100);
    EXPECT_TRUE(grey(centre)) << centre;
    for (float d : {-half + 3, half - 3})
        for (float e : {-half + 3, 0.0f, half - 3})
            EXPECT_EQ(viewer.at(100 + d, 100 + e), centre) << d << " " << e;
    for (float d : {-half - 3, half + 3}) {
        EXPECT_EQ(viewer.at(100 + d, 100), (RGB{0, 0, 0})) << d;
        EXPECT_EQ(viewer.at(100, 100 + d), (RGB{0, 0, 0})) << d;
    }
}

TEST(Scene, AFilesPointLightIsItsOnlyLight)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer(ZAM_FIXTURES "/pointlight.wrl");
    ASSERT_TRUE(viewer.ok);
    ASSERT_TRUE(viewer.stage.exclusive());
    ASSERT_EQ(viewer.stage.scene->lightCount(), 1u);
    EXPECT_TRUE(viewer.theater->lights().empty());
    viewer.stage.scene->render();
    // A white cube lit by a red light alone.
    RGB c = viewer.at(100, 100);
    EXPECT_GT(c.r, 100) << c;
    EXPECT_LE(c.g, 2) << c;
    EXPECT_LE(c.b, 2) << c;
}

TEST(Scene, AFileThatFailsLeavesTheStartCameraAndTheDefaultLights)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::CapturedStderr quiet;
    Viewer viewer(ZAM_FIXTURES "/missing.wrl");
    EXPECT_FALSE(viewer.ok);
    EXPECT_TRUE(vrmltest::near(viewer.stage.scene->currentCamera()->eye(), Tav3dPoint(0, 0, 2)));
    EXPECT_EQ(viewer.stage.scene->lightCount(), 3u);
    // A single point has no size: the start camera again.
    ASSERT_TRUE(vrmltest::read(*viewer.theater, "Translation { translation 5 5 5 } Sphere { radius 0 }"));
    VrmlFitCamera(viewer.stage.scene, viewer.theater);
    EXPECT_TRUE(vrmltest::near(viewer.stage.scene->currentCamera()->eye(), Tav3dPoint(0, 0, 2)));
    viewer.stage.scene->removeLights(1);
    EXPECT_EQ(viewer.stage.scene->lightCount(), 0u);
}

TEST(Scene, PickingGoesThroughHiddenParts)
{
    ZAM_REQUIRE_DISPLAY();
    // The cone's base faces the eye; without it, a click in the middle of
    // the base meets the inside of the side, behind the base's plane.
    Viewer viewer(ZAM_FIXTURES "/opencone.wrl");
    ASSERT_TRUE(viewer.ok);
    viewer.stage.scene->render();
    auto* cone = dynamic_cast<Tav3dVrmlCone*>(viewer.pick(110, 100));
    ASSERT_NE(cone, nullptr);
    EXPECT_LT(viewer.stage.scene->pickedPoint().z, 0.9f);
    EXPECT_LT(viewer.stage.scene->pickedFace(), cone->sides());
    // With its side hidden as well, the cone is never picked.
    cone->showConical(0);
    EXPECT_EQ(viewer.pick(110, 100), nullptr);

    // A tube seen along its axis: clicks inside the ring pass through both
    // hidden caps, though they fall inside its box.
    ASSERT_TRUE(vrmltest::read(*viewer.theater, "Translation { translation 5 0 0 }"
                                                "Rotation { rotation 1 0 0 1.5707963 }"
                                                "Cylinder { parts SIDES height 0.2 }"));
    viewer.theater->remove(cone, 1);
    TavActor* tube = vrmltest::actor(*viewer.theater, 0);
    TavCamera* camera = viewer.stage.scene->currentCamera();
    camera->setView(Tav3dPoint(5, 0, 4), Tav3dPoint(5, 0, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-1.5f, -1.5f, 3, 3, 0, 10);
    viewer.stage.scene->render();
    Tav2dPoint centre = viewer.stage.project(Tav3dPoint(5, 0, 0.1f));
    Tav2dPoint wall = viewer.stage.project(Tav3dPoint(5.99f, 0, 0.1f));
    EXPECT_EQ(viewer.pick(centre.x, centre.y), nullptr);
    EXPECT_EQ(viewer.pick(wall.x - 1, wall.y), tube);
    dynamic_cast<Tav3dVrmlCylinder*>(tube)->showTopBottom(1);
    EXPECT_EQ(viewer.pick(centre.x, centre.y), tube);
}

}  // namespace scene_test
