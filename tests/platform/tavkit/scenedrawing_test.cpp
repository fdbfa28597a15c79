// What a scene draws beyond plain faces, read back in pixels: the four
// transparency types, half-tone stipples and dashed lines, an actor
// flattened onto a plane (a shadow), two-sided lighting from the
// environment, the detail level, and the performance meter's trace.
#include "stagetest.h"

#include <memory>

namespace scenedrawing_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// A cube of the size about the point, unlit, in a material of the colour
// and opacity.
Tav3dShape* box(Stage& stage, Tav3dPoint centre, float size, TavRGB color, float opacity = 1)
{
    // The corner is half a size below the centre on each axis, so a cube of 0.6 about (0, 0.5, 0)
    // reaches from y = 0.2 to y = 0.8.
    auto* cube = new TavCube(Tav3dPoint(centre.x - size / 2, centre.y - size / 2,
                                        centre.z - size / 2),
                             Tav3dVector(size, size, size));
    cube->make();
    auto* shape = new Tav3dShape(stage.director, nullptr, cube);
    // With lighting off the pixels show the material's colour itself, which lets the tests compare
    // them with plain numbers.
    shape->lightOn(0);
    shape->setForeground(stage.director->material(color, color, TavRGB(), TavRGB(), 0, opacity));
    return shape;
}

RGB centre(Stage& stage)
{
    return stage.pixel(stage.scene->width() / 2, stage.scene->height() / 2);
}

// A difference of 3 in 255 is allowed per channel, since a half-opaque blend may round to 127 or
// 128.
bool near(const RGB& a, const RGB& b)
{
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Draws what the test asks for under the actors, as the editor's walls do.
struct Under : TavTheaterHook
{
    // The floor goes first and the shadow on top of it; in the other order the floor would paint
    // over the shadow. A null floor or actor skips its step.
    void beforeDraw(const TavScene* scene, const Tav2dRegion*) override
    {
        if (floor)
            floor->render3d(scene);
        if (shadowed)
            scene->drawFlattened(shadow, shadowed, plane, along);
    }
    // The hook lives on the test's stack, so the theater is told not to delete it.
    int deletedByTheater() const override { return 0; }
    TavActor* floor = nullptr;
    const TavActor* shadowed = nullptr;
    TavMakeUp* shadow = nullptr;
    TavPlane plane;
    Tav3dVector along;
};

} // namespace

TEST(SceneDrawing, HalfTransparentOverRedBlendsInEveryTypeButOff)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        TavTransparencyType type;
        bool redFirst;
        // At opacity 0.5, white over red gives 255 in red and 0.5 * 255 = 128 in green and blue;
        // over the black background it gives 128 in all three.
        RGB expected;
    } const cases[] = {
        {TavTransparencyOff, false, {255, 255, 255}},
        {TavTransparencyBlended, true, {255, 128, 128}},
        // Drawn first and blended at once, it hides the red behind it.
        {TavTransparencyBlended, false, {128, 128, 128}},
        {TavTransparencyDelayed, false, {255, 128, 128}},
        {TavTransparencySorted, false, {255, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // A new stage for each case keeps the actors and the transparency type of one from
        // reaching the next.
        Stage stage;
        tavtest::lookDown(stage.scene);
        // Seen from above, the glass (y from 0.2 to 0.8) lies in front of the red cube (y from
        // -0.8 to -0.2), and both cover the scene's centre.
        Tav3dShape* red = box(stage, Tav3dPoint(0, -0.5f, 0), 0.6f, TavRGB(1, 0, 0));
        Tav3dShape* glass = box(stage, Tav3dPoint(0, 0.5f, 0), 0.6f, TavRGB(1, 1, 1), 0.5f);
        // Both actors share layer 0, so the order of appending is what puts red or glass first in
        // the drawing.
        stage.theater->append(c.redFirst ? red : glass, 0);
        stage.theater->append(c.redFirst ? glass : red, 0);
        stage.scene->setTransparencyType(c.type);
        EXPECT_EQ(stage.scene->getTransparencyType(), c.type);
        stage.scene->render();
        EXPECT_TRUE(near(centre(stage), c.expected)) << centre(stage);
    }
}

TEST(SceneDrawing, HalfTonesStippleFacesAndDashesBreakLines)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    ASSERT_NE(stage.director->pattern("3d_grey1"), nullptr);
    EXPECT_EQ(stage.director->pattern("3d_nothing"), nullptr);
    Tav3dShape* face = box(stage, Tav3dPoint(-0.5f, 0, 0), 0.6f, TavRGB(1, 1, 1));
    stage.theater->append(face, 0);
    auto* line = new Tav3dLine(stage.director, Tav3dPoint(0.2f, 0, 0.5f),
                               Tav3dPoint(0.9f, 0, 0.5f), nullptr);
    line->setForeground(stage.director->color("white", 0));
    stage.theater->append(line, 0);
    Tav2dPoint inFace = stage.project(Tav3dPoint(-0.5f, 0, 0));
    // The samples run from x = 0.3 to 0.8, inside the line's ends at 0.2 and 0.9, so rounding at
    // an end can't leave a column unlit.
    Tav2dPoint from = stage.project(Tav3dPoint(0.3f, 0, 0.5f));
    Tav2dPoint to = stage.project(Tav3dPoint(0.8f, 0, 0.5f));
    // Counts the bright pixels in a block with its top left at the point. White sums to 765 and
    // black to 0, so 300 parts them clearly.
    auto lit = [&](Tav2dPoint at, int w, int h) {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                n += stage.pixel(int(at.x) + x, int(at.y) + y).sum() > 300;
        return n;
    };
    // Counts the columns in which the line is lit. The rows just above and below are looked at
    // too, as the projected y may be a pixel off, and a column counts once however many of its
    // pixels are lit.
    auto lineLit = [&]() {
        int n = 0;
        for (int x = int(from.x); x < int(to.x); x++) {
            bool any = false;
            for (int dy = -1; dy <= 1; dy++)
                any = any || stage.pixel(x, int(from.y) + dy).sum() > 300;
            n += any;
        }
        return n;
    };
    stage.scene->render();
    EXPECT_EQ(lit(inFace, 8, 8), 64);
    int solid = lineLit();
    EXPECT_EQ(solid, int(to.x) - int(from.x));

    face->setPattern(stage.director->pattern("3d_grey1"));
    line->setLineStyle(stage.director->lineStyle("dash"));
    stage.scene->render();
    EXPECT_EQ(lit(inFace, 8, 8), 32) << "every other pixel";
    int dashed = lineLit();
    // Where the dashes start and how long they are is left open: between a quarter and three
    // quarters of the solid line must remain.
    EXPECT_GT(dashed, solid / 4);
    EXPECT_LT(dashed, solid * 3 / 4);
}

TEST(SceneDrawing, AnActorFlattenedOntoAPlaneFallsAlongTheDirection)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    // The floor isn't appended to the theater: the hook draws it, and the test keeps ownership.
    // Its centre at y = -1 and size of 1.8 put its top at -0.1.
    std::unique_ptr<Tav3dShape> floor(box(stage, Tav3dPoint(0, -1, 0), 1.8f, TavRGB(1, 1, 1)));
    // The shadow falls exactly in the plane of the floor's top, so depths left by the floor would
    // compete with it.
    floor->setZBuffer(0);
    Tav3dShape* cube = box(stage, Tav3dPoint(-0.4f, 0, 0), 0.3f, TavRGB(0, 0, 1));
    stage.theater->append(cube, 0);
    TavDirector* d = stage.director;
    Under under;
    under.floor = floor.get();
    under.shadowed = cube;
    under.shadow = d->makeUp(d->defaultMakeUp(),
                             d->material(TavRGB(), TavRGB(), TavRGB(), TavRGB(), 0, 1));
    // This reference is held while the hook uses the make-up, and is given back at the end of the
    // test.
    under.shadow->ref();
    // The floor's top at y = -0.1; light falling down and to +x.
    under.plane = TavPlane(0, 1, 0, 0.1f);
    // A point at height h above the plane lands h further along x. The cube's top, at y = 0.15, is
    // 0.25 above it, so its x range of -0.55 to -0.25 falls on -0.3 to 0.
    under.along = Tav3dVector(1, -1, 0);
    stage.theater->install(&under);
    stage.scene->render();
    EXPECT_TRUE(near(stage.pixel(int(stage.project(Tav3dPoint(-0.4f, 0, 0)).x),
                                 int(stage.project(Tav3dPoint(-0.4f, 0, 0)).y)),
                     RGB{0, 0, 255}))
        << "the cube itself";
    // x = -0.1 is inside the top's shadow but past the cube's own side at -0.25, so the cube
    // doesn't hide it from above.
    Tav2dPoint shadow = stage.project(Tav3dPoint(-0.1f, -0.1f, 0));
    EXPECT_TRUE(near(stage.pixel(int(shadow.x), int(shadow.y)), RGB{0, 0, 0}))
        << "its shadow, moved by its height along the direction";
    // x = 0.5 is beyond the shadow's end at 0 and still on the floor, which reaches 0.9.
    Tav2dPoint floorOnly = stage.project(Tav3dPoint(0.5f, -0.1f, 0.5f));
    EXPECT_TRUE(near(stage.pixel(int(floorOnly.x), int(floorOnly.y)), RGB{255, 255, 255}));
    // The hook is taken out before it goes out of scope, as it is destroyed before the stage.
    stage.theater->remove(&under);
    under.shadow->unref();
}

TEST(SceneDrawing, TheEnvironmentsTwoSidedSwitchLightsTheBackOfFaces)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    stage.scene->allowLighting(1);
    stage.scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(0, -1, 0)));
    auto white = [](unsigned, unsigned) { return TavRGB(1, 1, 1); };
    auto* face = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(2, 2, white, true));
    // Culling is off so that the face is still drawn when its back is towards the eye.
    face->setCull(0);
    face->setForeground(stage.director->material(TavRGB(), TavRGB(1, 1, 1), TavRGB(), TavRGB(),
                                                 0, 1));
    // Turned over: its front looks down, away from the light and the eye.
    face->rotateX(180, 0);
    stage.theater->append(face, 0);
    TavDirector* d = stage.director;
    // The two environments differ in the last argument alone, so the change in brightness comes
    // from the two-sided switch.
    stage.scene->setEnvironment(d->environment(TavRGB(0.2f, 0.2f, 0.2f), 1, 0, 0, 0, 0, 0, 0));
    int oneSided = centre(stage).sum();
    stage.scene->setEnvironment(d->environment(TavRGB(0.2f, 0.2f, 0.2f), 1, 0, 0, 0, 0, 0, 1));
    int twoSided = centre(stage).sum();
    // The sums are out of 765: one-sided, the back must stay below about a quarter of white;
    // two-sided, it must come near full white.
    EXPECT_LT(oneSided, 200);
    EXPECT_GT(twoSided, 600);
}

TEST(SceneDrawing, ActorsBelowTheDetailLevelAreLeftOut)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    stage.theater->append(box(stage, Tav3dPoint(), 0.2f, TavRGB(1, 1, 1)), 0);
    stage.scene->setDetailLevel(0.1f);
    stage.scene->render();
    EXPECT_EQ(centre(stage), (RGB{255, 255, 255}));
    // A level as large as the scene's width is more than a cube of 0.2 can cover, so the cube is
    // dropped and the black background shows.
    stage.scene->setDetailLevel(float(stage.scene->width()));
    stage.scene->render();
    EXPECT_EQ(centre(stage), (RGB{0, 0, 0}));
}

TEST(SceneDrawing, ThePerformanceMeterCountsTheFramesItSaw)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Trace trace;
    Stage stage;
    stage.scene->startPerformanceMeter();
    EXPECT_EQ(stage.scene->isPerformanceMeterOn(), 1);
    stage.scene->render();
    stage.scene->render();
    stage.scene->stopPerformanceMeter();
    // The second stop finds the meter off and must trace nothing more: the count of stop lines
    // below stays at one.
    stage.scene->stopPerformanceMeter();
    EXPECT_EQ(trace.count("performance meter started"), 1);
    EXPECT_EQ(trace.count("performance meter stopped 2 frames"), 1);
    // The rate can still be read after the meter has stopped.
    EXPECT_GT(stage.scene->framesPerSecond(), 0);
}

}  // namespace scenedrawing_test
