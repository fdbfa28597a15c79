// A scene's environment: its ambient light, scaled by the intensity, is
// all that lights a face when the scene has no lights; fog turns distant
// faces into the background colour.
#include "tavtest.h"

namespace environment_test {

using tavtest::Stage;

TEST(Environment, AmbientLightAndFogColourAFaceLitByNothingElse)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    stage.scene->allowLighting(1);
    // A light is needed for lighting at all; the material takes none of it.
    stage.scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(0, 0, -1)));
    stage.scene->setBackground(stage.director->color(1, 0, 0));
    auto* cube = new TavCube(Tav3dPoint(-1, -1, -1), Tav3dVector(2, 2, 2));
    cube->make();
    auto* shape = new Tav3dShape(stage.director, nullptr, cube);
    // Only the ambient part: half of the ambient light comes back, grey.
    shape->setForeground(stage.director->material(TavRGB(0.5f, 0.5f, 0.5f), TavRGB(), TavRGB(),
                                                  TavRGB(), 0, 1));
    stage.theater->append(shape, 0);
    TavDirector* d = stage.director;
    TavRGB grey(0.6f, 0.6f, 0.6f);
    struct Case
    {
        const char* what;
        const TavEnvironment* environment;
        tavtest::RGB expected;
    } cases[] = {
        {"the default 0.2", nullptr, {26, 26, 26}},
        {"0.6", d->environment(grey, 1, 1, 0, 0, 0, 0), {77, 77, 77}},
        {"0.6 at half intensity", d->environment(grey, 0.5f, 0, 0, 0, 0, 0), {38, 38, 38}},
        // The cube's front lies 4 from the eye.
        {"linear fog ending nearer", d->environment(grey, 1, 1, 1, 0, 1, 2), {255, 0, 0}},
        {"linear fog starting farther", d->environment(grey, 1, 1, 1, 0, 10, 20), {77, 77, 77}},
        {"thick exponential fog", d->environment(grey, 1, 1, 2, 5, 0, 0), {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.scene->setEnvironment(c.environment);
        stage.scene->render();
        tavtest::RGB centre = stage.pixel(stage.scene->width() / 2, stage.scene->height() / 2);
        EXPECT_NEAR(centre.r, c.expected.r, 3) << centre;
        EXPECT_NEAR(centre.g, c.expected.g, 3) << centre;
        EXPECT_NEAR(centre.b, c.expected.b, 3) << centre;
    }
}

}  // namespace environment_test
