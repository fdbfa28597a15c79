// Cameras, scene switches and face styles, read back from the pixels of a
// scene's window; the theater's selection and ray queries; the pointer.
#include "tavtest.h"

#include <cmath>

namespace scene3d_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// Counts the pixels brighter than a near-black background. The bound is strict, so a pixel whose
// sum is exactly 60 counts as dark, while pure red, with 255, counts as lit. The tests compare
// these counts with one another more than with fixed numbers.
int lit(const std::vector<RGB>& pixels)
{
    int n = 0;
    for (const RGB& p : pixels)
        n += p.sum() > 60;
    return n;
}

// A cube of side 1 centred on the origin, so its faces lie at plus and minus 0.5, which the depths
// and hit points expected below rest on. The shape is in no theater yet; the caller appends it.
Tav3dShape* cube(Stage& stage, const char* colour)
{
    auto* geometry = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
    geometry->make();
    auto* shape = new Tav3dShape(stage.director, nullptr, geometry);
    shape->setForeground(stage.director->color(colour, 0));
    shape->lightOn(0);
    return shape;
}

// Puts the eye 5 in front of the origin with y up, so window positions can be worked out by hand.
// It sets camera 0 only, and a test that switches cameras must come back to that one for this
// view.
void lookAlongZ(TavScene* scene)
{
    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    camera->perspective(30, 1, 1, 20);
}

} // namespace

TEST(Camera, PerspectiveAngleSpawnedRaysAndTransformation)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(200, 200);
    lookAlongZ(stage.scene);
    TavCamera* camera = stage.scene->currentCamera();
    // 30 degrees: the plane through the point looked at, 5 away, shows
    // 5 tan 15 above and below the centre.
    float half = 5 * std::tan(15 * float(M_PI) / 180);
    // With half about 1.34 this point lies on the upper edge of the view. Window y grows downwards
    // from there, hence the 0 expected.
    Tav2dPoint top = stage.project(Tav3dPoint(0, half, 0));
    EXPECT_NEAR(top.y, 0, 0.5f);
    // Moving the eye keeps the angle.
    camera->setView(Tav3dPoint(0, 0, 10), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    // Twice the distance shows twice the height, about 2.68 above the centre, and that point must
    // land on the same top row.
    EXPECT_NEAR(stage.project(Tav3dPoint(0, 10 * std::tan(15 * float(M_PI) / 180), 0)).y, 0, 0.5f);

    // The ray through a pixel passes through the world point drawn there.
    Tav3dPoint target(0.3f, -0.2f, 0.5f);
    Tav3dPoint pixel = stage.inWindow(target);
    Tav3dPoint origin;
    Tav3dVector direction;
    ASSERT_TRUE(camera->spawnRay(pixel.x, pixel.y, origin, direction, 0));
    EXPECT_NEAR(std::sqrt(direction.x * direction.x + direction.y * direction.y +
                          direction.z * direction.z),
                1, 1e-5f);
    // Follows the ray to the depth of the target and compares x and y there, so the check holds
    // wherever along the ray its origin lies. The view runs along z, so direction.z is not zero.
    double t = (target.z - origin.z) / direction.z;
    EXPECT_NEAR(origin.x + direction.x * t, target.x, 1e-3);
    EXPECT_NEAR(origin.y + direction.y * t, target.y, 1e-3);
    TavCamera loose;
    EXPECT_FALSE(loose.spawnRay(1, 1, origin, direction, 0)) << "a camera of no scene";

    // Taking back its own transformation changes nothing; a turned one
    // moves the eye.
    Tav3dMatrix m = camera->transformation();
    camera->setTransformation(m);
    EXPECT_NEAR(camera->eye().z, 10, 1e-4f);
    EXPECT_NEAR(camera->at().z, 0, 1e-4f);
    Tav3dMatrix turn;
    turn.rotateY(90, 0);
    // The turn is about the origin, which is also the point looked at: the eye swings from (0, 0,
    // 10) to (-10, 0, 0), still 10 away, while the point looked at stays.
    camera->setTransformation(m * turn);
    EXPECT_NEAR(camera->eye().x, -10, 1e-4f) << "the world turned left puts the eye on -x";
    EXPECT_NEAR(camera->eye().z, 0, 1e-4f);
    EXPECT_NEAR(camera->at().x, 0, 1e-4f);
}

TEST(Camera, ScenesSwitchCamerasAndBuffersWithTheSamePixels)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(160, 160);
    lookAlongZ(stage.scene);
    stage.theater->append(cube(stage, "red"), 0);
    TavCamera* away = stage.scene->defaultCamera();
    away->setView(Tav3dPoint(0, 0, 50), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    away->perspective(30, 1, 1, 100);
    stage.scene->add(away);
    // Adding the same camera again must not count twice: camera 0 and this one make 2, and index 1
    // below means this one.
    stage.scene->add(away);
    EXPECT_EQ(stage.scene->camerasCardinal(), 2u);
    stage.theater->drawAll(nullptr, nullptr, 1);
    int near = lit(stage.snapshot());
    EXPECT_GT(near, 500);

    unsigned long draws = stage.scene->drawCount();
    stage.scene->useCamera(1);
    // Switching cameras draws the scene once by itself, so no drawAll is needed before the
    // snapshot.
    EXPECT_EQ(stage.scene->drawCount(), draws + 1);
    int far = lit(stage.snapshot());
    EXPECT_GT(far, 0);
    // At ten times the distance and the same angle the cube is about a tenth as wide and covers
    // about a hundredth of the pixels; a quarter leaves ample room.
    EXPECT_LT(far, near / 4);
    stage.scene->useCamera(7);
    EXPECT_EQ(stage.scene->currentCamera(), away) << "a camera past the last is ignored";
    stage.scene->useCamera(0);

    std::vector<RGB> twice = stage.snapshot();
    stage.scene->useDoubleBuffer(0);
    EXPECT_FALSE(stage.scene->hasDoubleBuffer());
    EXPECT_EQ(stage.snapshot(), twice);
    stage.scene->useDoubleBuffer(1);
    EXPECT_EQ(stage.snapshot(), twice);
}

TEST(Camera, WithoutTheDepthBufferTheLastDrawnLiesOnTop)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(160, 160);
    lookAlongZ(stage.scene);
    Tav3dShape* front = cube(stage, "red");
    Tav3dShape* back = cube(stage, "blue");
    // The nearest face of the blue cube is now at z -1.5, behind the red one at 0.5. Both cover
    // the centre pixel, and blue is appended last, so only the depth test keeps red in front.
    back->translate(0, 0, -2, 0);
    stage.theater->append(front, 0);
    stage.theater->append(back, 0);
    stage.theater->drawAll(nullptr, nullptr, 1);
    EXPECT_EQ(stage.pixel(80, 80), (RGB{255, 0, 0}));
    stage.scene->useZBuffer(0);
    EXPECT_EQ(stage.pixel(80, 80), (RGB{0, 0, 255}));
    stage.scene->useZBuffer(1);
    EXPECT_EQ(stage.pixel(80, 80), (RGB{255, 0, 0}));
}

TEST(FaceStyles, FilledEdgesOrCornersAndFaceNormals)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(160, 160);
    lookAlongZ(stage.scene);
    Tav3dShape* shape = cube(stage, "white");
    shape->rotateY(20, 0);
    shape->rotateX(20, 1);
    stage.theater->append(shape, 0);
    stage.theater->drawAll(nullptr, nullptr, 1);
    int filled = lit(stage.snapshot());
    Tav2dPoint centre = stage.project(Tav3dPoint(0, 0, 0));
    EXPECT_GT(stage.pixel(int(centre.x), int(centre.y)).sum(), 600);

    shape->setFrontStyle(TavStyleLines);
    int lines = lit(stage.snapshot());
    EXPECT_LT(lines, filled / 2);
    EXPECT_GT(lines, 100);
    Tav3dPoint corner = shape->to3dWorld()->apply(Tav3dPoint(0.5f, 0.5f, 0.5f));
    Tav3dPoint c = stage.inWindow(corner);
    // The corner may fall on either side of a pixel boundary, so the rounded and the truncated
    // positions are both read: 100.7 gives 101 and 100. One white pixel, 765, is enough to pass.
    EXPECT_GT(stage.pixel(int(std::lround(c.x)), int(std::lround(c.y))).sum() +
                  stage.pixel(int(c.x), int(c.y)).sum(),
              300);

    shape->setFrontStyle(TavStylePoints);
    int points = lit(stage.snapshot());
    EXPECT_GT(points, 0);
    EXPECT_LT(points, lines / 4);
    EXPECT_EQ(shape->frontStyle(), TavStylePoints);
    shape->setFrontStyle(9);
    EXPECT_EQ(shape->frontStyle(), TavStyleFilled) << "an unknown style fills";

    // Face normals: lines out of each face, more pixels; taken away, the
    // same pixels as before.
    shape->setFrontStyle(TavStyleLines);
    std::vector<RGB> without = stage.snapshot();
    TavKey key = TavGetKey("_TavShowFaceNormal_", 1);
    // The presence of the key is what counts, not its value: null still shows the normals, and
    // only removing the property hides them.
    shape->setUserProperty(key, nullptr);
    stage.theater->drawAll(stage.scene, nullptr, 1);
    EXPECT_GT(lit(stage.snapshot()), lit(without));
    shape->removeUserProperty(key);
    stage.theater->drawAll(stage.scene, nullptr, 1);
    EXPECT_EQ(stage.snapshot(), without);
}

TEST(FaceStyles, TextFieldsTakeTheLightsInTheBoldFont)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(160, 160);
    lookAlongZ(stage.scene);
    stage.scene->add(new TavPointLight(TavRGB(1, 1, 1), 1, Tav3dPoint(0, 0, 5)));
    stage.scene->allowLighting(1);
    TavMaterial* green = stage.director->material(TavRGB(0, 0.2f, 0), TavRGB(0, 0.8f, 0),
                                                  TavRGB(), TavRGB(), 0.2f, 1);
    auto* text = new Tav3dTextField(stage.director, Tav3dPoint(-0.4f, 0, 0), "Zerk", nullptr);
    text->scale(4, 4, 1, 0);
    text->setForeground(green);
    // The new make-up is derived from the current one with another font, so the foreground has to
    // be set first; the assertion below checks that the material was carried over.
    text->setMakeUp(stage.director->makeUp(text->makeUp(), stage.director->font("HelvBold.bez")));
    stage.theater->append(text, 0);
    ASSERT_EQ(text->makeUp()->material, green);
    EXPECT_TRUE(text->isLightOn());
    stage.theater->drawAll(nullptr, nullptr, 1);
    std::vector<RGB> pixels = stage.snapshot();
    int greenPixels = 0;
    RGB brightest{0, 0, 0};
    for (const RGB& p : pixels) {
        // Weak red and blue are required too, so white or grey pixels do not pass as green.
        greenPixels += p.g > 100 && p.r < 40 && p.b < 40;
        if (p.sum() > brightest.sum())
            brightest = p;
    }
    EXPECT_GT(greenPixels, 50) << "lit green strokes; " << lit(pixels) << " lit pixels, brightest " << brightest;
    EXPECT_STREQ(text->classInfo()->getName(), "Tav3dTextField");
    ASSERT_NE(stage.director->font("HelvBold.bez"), nullptr);
    EXPECT_GT(stage.director->font("HelvBold.bez")->width("Zerk"),
              stage.director->font("HelvRegu.bez")->width("Zerk"));
}

TEST(TheaterQueries, SelectionApplyCardinalAndRays)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Tav3dShape* a = cube(stage, "red");
    Tav3dShape* b = cube(stage, "blue");
    b->translate(3, 0, 0, 0);
    stage.theater->append(a, 0);
    stage.theater->append(b, 1);
    EXPECT_EQ(stage.theater->cardinal(), 2u);
    EXPECT_EQ(stage.theater->selection(0), nullptr);
    b->setSelected(1);
    // Selected in the reverse of the theater's order, so that an answer in order of selection
    // would fail.
    a->setSelected(1);
    EXPECT_EQ(stage.theater->selection(0), a) << "in the theater's order";
    EXPECT_EQ(stage.theater->selection(1), b);
    EXPECT_EQ(stage.theater->selection(2), nullptr);
    stage.theater->deSelect();
    EXPECT_EQ(stage.theater->selection(0), nullptr);

    // apply may delete the actor it is given.
    int seen = 0;
    struct Data
    {
        int* seen;
        TavTheater* theater;
    } data{&seen, stage.theater};
    // The function captures nothing, so its state travels through the void pointer. Seeing 2 shows
    // that removing the current actor makes the walk skip none. Neither a nor b may be used
    // afterwards.
    stage.theater->apply(
        [](TavActor* actor, void* p) {
            auto* d = static_cast<Data*>(p);
            ++*d->seen;
            d->theater->remove(actor, 1);
        },
        &data);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(stage.theater->cardinal(), 0u);

    Tav3dShape* c = cube(stage, "red");
    c->translate(0, 0, -4, 0);
    stage.theater->append(c, 0);
    TavHit hit;
    EXPECT_EQ(stage.theater->contains3d(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, -10), 0.01f, hit), c);
    // The cube's centre is at z -4, so the ray coming from z 5 meets its front face at -3.5. The
    // next ray, at x 2, passes well outside the half width of 0.5.
    EXPECT_NEAR(hit.point.z, -3.5f, 1e-4f);
    EXPECT_EQ(hit.kind, TavPickFace);
    EXPECT_EQ(stage.theater->contains3d(Tav3dPoint(2, 0, 5), Tav3dPoint(2, 0, -10), 0.01f, hit),
              nullptr);
    c->setSelectable(0);
    EXPECT_EQ(stage.theater->contains3d(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, -10), 0.01f, hit),
              nullptr);
}

TEST(Pointer, TheDirectorReportsWhereThePointerIsAndItsButtons)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(stage.x(), -1, 37, 41, CurrentTime);
    stage.button(1, true);
    int x, y;
    unsigned buttons;
    ASSERT_TRUE(stage.director->queryPointer(x, y, buttons));
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 41);
    // The first button is bit 0 here, not X's Button1Mask, which is 256.
    EXPECT_EQ(buttons, 1u);
    // The release also keeps the button from staying pressed on the display after the test.
    stage.button(1, false);
    ASSERT_TRUE(stage.director->queryPointer(x, y, buttons));
    EXPECT_EQ(buttons, 0u);
}

}  // namespace scene3d_test
