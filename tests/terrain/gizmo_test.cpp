// The altitude read-out, the axes gizmo and the lamp, driven through the
// theater with real pointer input.
#include "terraintest.h"

#include <terrain/axishook.h>
#include <terrain/feedbackaccelerator.h>
#include <terrain/legend.h>
#include <terrain/movelightrole.h>

#include <tav/all3d.h>

namespace gizmo_test {

using tavtest::RGB;
using terraintest::Stage;

namespace {

// Gives the accelerator its terrain and keeps the last text it was handed. The starting "unset"
// tells a display that was never called from one that was called with an empty text.
struct Readout : AltitudeDisplay
{
    VarnokTerrain* terrain = nullptr;
    std::string text = "unset";
    VarnokTerrain* currentTerrain() const override { return terrain; }
    void showAltitude(const char* t) override { text = t; }
};

// Picks the polylines out of the theater's actors, in the order objects() lists them. Only the
// array is released here; the actors it points to stay alive for the caller to inspect.
std::vector<Tav3dPolyline*> strokes(TavTheater* theater)
{
    std::vector<Tav3dPolyline*> found;
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* p = dynamic_cast<Tav3dPolyline*>(all[i]))
            found.push_back(p);
    delete[] all;
    return found;
}

} // namespace

TEST(AltitudeReadout, ReadsTheReliefUnderThePointerAndNothingElse)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    Readout readout;
    readout.terrain = stage.relief("two_level.dat");
    readout.terrain->setCull(0);
    stage.theater->append(readout.terrain, 0);
    auto* legend = new Legend(stage.director, nullptr);
    legend->init(readout.terrain->colorMap());
    stage.theater->append(legend, 0);
    FeedbackAccelerator feedback(&readout);
    stage.theater->add(&feedback);
    stage.theater->installAccelerators(0);
    stage.scene->render();

    struct Case
    {
        const char* what;
        Tav2dPoint at;
        // An altitude of zero reads "0", while a pointer off the relief gives an empty text, so
        // the two cannot be confused.
        const char* text;
    } cases[] = {
        {"low half", stage.project(Tav3dPoint(0.1f, 0, -0.5f)), "0"},
        {"high half", stage.project(Tav3dPoint(0.1f, 0.5f, 0.5f)), "250"},
        {"background", Tav2dPoint(2, 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, a text left by the case before could pass for an answer to this
        // pointer move.
        readout.text = "unset";
        stage.pointerTo(c.at.x, c.at.y);
        EXPECT_EQ(readout.text, c.text);
    }
    // The legend keeps its place in the window, so its point goes through the invariant matrix and
    // not through project(), which follows the camera.
    const Tav3dPoint strip = stage.scene->invariantMatrix()->apply(Tav3dPoint(-0.875f, 0, 1));
    readout.text = "unset";
    stage.pointerTo(strip.x, strip.y);
    EXPECT_EQ(readout.text, "") << "the legend lies above the relief";
    // The accelerator lives on this function's stack and goes before the stage does, so the
    // theater must let go of it first.
    stage.theater->remove(&feedback);

    // The results fit 500 units of altitude to one of height, with the sign dropped and the
    // fraction cut: -0.0031 gives 1.55 and reads 1, and 0.0019 gives 0.95 and reads 0.
    EXPECT_EQ(FeedbackAccelerator::altitudeOf(0.5f), 250);
    EXPECT_EQ(FeedbackAccelerator::altitudeOf(-0.0031f), 1);
    EXPECT_EQ(FeedbackAccelerator::altitudeOf(0.0019f), 0);
}

TEST(AxesGizmo, StrokesTurnWithTheCameraFromAFixedCorner)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    auto* hook = new AxisHook(stage.theater);
    stage.theater->install(hook);
    std::vector<Tav3dPolyline*> axes = strokes(stage.theater);
    ASSERT_EQ(axes.size(), 3u);
    // The default camera looks down -z with y up: x runs right, y up and z
    // towards the viewer.
    stage.scene->render();
    // Each stroke runs 0.1 from the corner (0.7, -0.6, 0), along x, y and z in turn. The loop
    // relies on strokes() returning them in that order.
    const Tav3dPoint ends[] = {{0.8f, -0.6f, 0}, {0.7f, -0.5f, 0}, {0.7f, -0.6f, 0.1f}};
    for (unsigned i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(axes[i]->point(0).x, 0.7f);
        EXPECT_FLOAT_EQ(axes[i]->point(0).y, -0.6f);
        EXPECT_NEAR(axes[i]->point(1).x, ends[i].x, 1e-5);
        EXPECT_NEAR(axes[i]->point(1).y, ends[i].y, 1e-5);
        EXPECT_NEAR(axes[i]->point(1).z, ends[i].z, 1e-5);
    }
    // The x stroke shows in white on the screen.
    const Tav3dMatrix* frame = stage.scene->invariantMatrix();
    Tav3dPoint mid = frame->apply(Tav3dPoint(0.75f, -0.6f, 0));
    RGB seen{0, 0, 0};
    // The stroke may land a pixel above or below the computed row, so the brightest of three rows
    // counts.
    for (int dy = -1; dy <= 1; dy++) {
        RGB p = stage.pixel(int(mid.x), int(mid.y) + dy);
        if (p.sum() > seen.sum())
            seen = p;
    }
    EXPECT_GT(seen.sum(), 3 * 200);

    // A quarter turn about y: x now points away from the viewer and z to
    // the right; the corner stays.
    stage.scene->getCamera(0)->orbit(Tav3dVector(0, 1, 0), 90);
    stage.scene->render();
    EXPECT_NEAR(axes[0]->point(1).x, 0.7f, 1e-4);
    // Taking the absolute value accepts the z stroke on either side of the corner; what counts is
    // that its full length of 0.1 now lies across the view.
    EXPECT_NEAR(std::fabs(axes[2]->point(1).x - 0.7f), 0.1f, 1e-4);
    for (Tav3dPolyline* axis : axes) {
        EXPECT_FLOAT_EQ(axis->point(0).x, 0.7f);
        EXPECT_FLOAT_EQ(axis->point(0).y, -0.6f);
    }
}

TEST(Lamp, ButtonOneDragsTheLampAndTheLightFollowsAtTheDrop)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    // The light and the sphere that stands for it begin at one point; from there on the role alone
    // ties them together.
    const Tav3dPoint start(-0.5f, 0.3f, -0.5f);
    auto* light = new TavPointLight(TavLight(TavRGB(1, 1, 1), 1.0f), start);
    stage.scene->add(light);
    stage.scene->allowLighting(1);
    auto* sphere = new TavSphere(0.05f, start, 10);
    sphere->make();
    auto* lamp = new Tav3dShape(stage.director, nullptr, sphere);
    MoveLightRole role(light);
    lamp->setRole(&role);
    lamp->setName("light");
    stage.theater->append(lamp, 0);
    // A flat lit ground: brightest under the light.
    auto* ground = new Tav3dShape(
        stage.director, nullptr,
        tavtest::flatGrid(4, 4, [](unsigned, unsigned) { return TavRGB(1, 1, 1); }, true));
    ground->setForeground(stage.director->material(TavRGB(), TavRGB(1, 1, 1), TavRGB(), TavRGB(),
                                                   0, 1));
    ground->setSmooth(1);
    stage.theater->append(ground, 0);
    stage.scene->render();
    // Adds the three channels of the pixel over a ground point, from 0 to 765, as the last render
    // left it.
    auto brightness = [&](float x, float z) {
        Tav2dPoint p = stage.project(Tav3dPoint(x, 0, z));
        return stage.pixel(int(p.x), int(p.y)).sum();
    };
    // The first point lies 0.15 beside the lamp, whose radius is 0.05, so the sphere does not hide
    // the ground. It is about 0.34 from the light, the other point about 1.35.
    EXPECT_GT(brightness(-0.35f, -0.5f), brightness(0.35f, 0.5f) + 100);

    Tav2dPoint from = stage.project(start);
    Tav2dPoint to = stage.project(Tav3dPoint(0.5f, 0.3f, 0.5f));
    // The wrong button goes first: as it must leave the lamp where it was, the drag with button 1
    // can start from the same pixel.
    stage.drag(3, from, to);
    EXPECT_FLOAT_EQ(light->position().x, start.x) << "button 3 is not the lamp's";
    stage.drag(1, from, to);
    EXPECT_NEAR(light->position().x, 0.5f, 0.06f);
    EXPECT_NEAR(light->position().z, 0.5f, 0.06f);
    // The box is given by a corner and its sizes, so half a size is added to reach the centre.
    // This shows that the sphere itself moved, not just the light.
    Tav3dBox box = lamp->bbox3d(1);
    EXPECT_NEAR(box.x + box.width / 2, light->position().x, 0.06f);
    EXPECT_NEAR(box.z + box.depth / 2, light->position().z, 0.06f);
    stage.pump();
    stage.scene->render();
    EXPECT_GT(brightness(0.35f, 0.5f), brightness(-0.35f, -0.5f) + 100) << "the shading follows";
    // The role is a local that is destroyed before the stage, so the lamp must not keep a pointer
    // to it.
    lamp->setRole(nullptr);
}

}  // namespace gizmo_test
