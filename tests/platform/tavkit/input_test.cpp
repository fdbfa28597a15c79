// Input with real X events (XTEST): accelerators, the track ball and its
// spinning, and the move role.
#include "tavtest.h"

#include <cmath>

namespace input_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// Sends pointer and button events to a stage and checks what accelerators, track balls and roles
// make of them. Each test attaches one handler to the theater or to an actor, moves or drags the
// pointer, then reads back the recorded event, the camera's eye, the actor's matrix or the lit
// pixels. Accelerators and producers are local objects, so the tests take them out of the theater
// before they go out of scope.
TavRGB grey(unsigned, unsigned)
{
    return TavRGB(0.8f, 0.8f, 0.8f);
}

struct MotionCounter : TavAccelerator
{
    MotionCounter() : TavAccelerator(7, 0, 0) {}
    void input3d(TavTheater*, TavScene* scene, const TavEvent& event) override
    {
        count++;
        last = event.point();
        // The screen position is kept beside the window position so that the test can compare it
        // with the X server's own translation.
        lastGlobal = event.globalPoint();
        lastScene = scene;
    }
    int count = 0;
    Tav2dPoint last, lastGlobal;
    TavScene* lastScene = nullptr;
};

// Counts how often the view's eye moved.
bool sameEye(const Tav3dPoint& a, const Tav3dPoint& b)
{
    // Adds up the differences along the three axes; a total below 0.0001 counts as the same place,
    // which absorbs rounding.
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-4f;
}

// Puts the eye above the scene and well off the vertical axis, so that a turn about that axis
// visibly moves it.
void perspective(TavScene* scene)
{
    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(-4, 4.5f, -5), Tav3dPoint(0, 0.2f, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-1.28f, -1.28f, 2.56f, 2.56f, 0, 20);
    camera->setScale(1.3f);
}

// Counts the pixels that are not black, a measure of how much of the window is drawn on.
int litPixels(const std::vector<RGB>& all)
{
    int n = 0;
    for (const RGB& p : all)
        n += p.sum() > 0;
    return n;
}

} // namespace

TEST(Input, AcceleratorGetsEveryPointerMotion)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    MotionCounter counter;
    stage.theater->add(&counter);
    stage.theater->installAccelerators(0);
    stage.pointerTo(20, 30);
    stage.pointerTo(40, 35);
    // One call for each of the two moves, with the second move's data left in the counter.
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.last.x, 40);
    EXPECT_EQ(counter.last.y, 35);
    EXPECT_EQ(counter.lastScene, stage.scene);
    // The same place on the screen.
    int rx = 0, ry = 0;
    ::Window child;
    // The server works out where window position (40, 35) lies on the root window, so the expected
    // value holds wherever the window stands.
    XTranslateCoordinates(stage.director->xDisplay(), stage.scene->window(),
                          DefaultRootWindow(stage.director->xDisplay()), 40, 35, &rx, &ry, &child);
    EXPECT_EQ(counter.lastGlobal.x, rx);
    EXPECT_EQ(counter.lastGlobal.y, ry);
    stage.theater->remove(&counter);
    stage.pointerTo(50, 50);
    EXPECT_EQ(counter.count, 2);
}

TEST(Input, TrackBallTurnsTheViewOnButtonThreeAndSpins)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    perspective(stage.scene);
    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(4, 4, grey, false));
    // Unlit and unculled, the grid can be seen from whichever side the turning eye reaches.
    shape->lightOn(0);
    shape->setCull(0);
    stage.theater->append(shape, 0);
    TavTrackBallProducer producer(stage.scene, nullptr);
    producer.keepUp = 1;
    stage.theater->setProducer(&producer);
    stage.scene->render();
    std::vector<RGB> before = stage.snapshot();
    Tav3dPoint eye = stage.scene->currentCamera()->eye();

    // Button 1 is not the track ball's.
    stage.drag(1, Tav2dPoint(100, 80), Tav2dPoint(150, 80));
    EXPECT_TRUE(sameEye(stage.scene->currentCamera()->eye(), eye));

    // The same 50-pixel drag as with button 1, so the button alone explains the different outcome.
    stage.drag(3, Tav2dPoint(100, 80), Tav2dPoint(150, 80));
    Tav3dPoint turned = stage.scene->currentCamera()->eye();
    EXPECT_FALSE(sameEye(turned, eye));
    // Turning about the vertical axis changes the eye's x and z but not its y.
    EXPECT_NEAR(turned.y, eye.y, 1e-3f) << "a turntable keeps the height";
    EXPECT_FALSE(stage.snapshot() == before);

    // Spinning goes on through the director's deferred work.
    EXPECT_FALSE(producer.isSpinning());
    producer.spin(1, stage.director);
    EXPECT_TRUE(producer.isSpinning());
    unsigned long draws = stage.scene->drawCount();
    // Each dispatch carries out one step of the spin and answers 1; once the spin is stopped it
    // answers 0.
    EXPECT_EQ(TavDispatchToDirector(), 1);
    EXPECT_EQ(TavDispatchToDirector(), 1);
    EXPECT_EQ(stage.scene->drawCount(), draws + 2);
    EXPECT_FALSE(sameEye(stage.scene->currentCamera()->eye(), turned));
    producer.spin(0, stage.director);
    // Read before the next dispatch, so that a step still waiting would show up as a moved eye.
    Tav3dPoint stopped = stage.scene->currentCamera()->eye();
    EXPECT_EQ(TavDispatchToDirector(), 0);
    EXPECT_TRUE(sameEye(stage.scene->currentCamera()->eye(), stopped));
    stage.theater->remove(&producer);
}

TEST(Input, OpaqueTrackBallDrawsBoxesWhileTurning)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    perspective(stage.scene);
    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(4, 4, grey, false));
    shape->lightOn(0);
    shape->setCull(0);
    stage.theater->append(shape, 0);
    TavTrackBallProducer producer(stage.scene, nullptr);
    producer.opaque = 1;
    stage.theater->setProducer(&producer);
    stage.scene->render();
    int full = litPixels(stage.snapshot());

    // The drag is spelled out step by step so that a picture can be taken while the button is
    // still down.
    stage.pointerTo(100, 80);
    stage.button(3, true);
    stage.pointerTo(110, 80);
    stage.pointerTo(120, 80);
    int turning = litPixels(stage.snapshot());
    // If 9000 pixels are lit in full, fewer than 3000 may be lit while turning, and more than 3000
    // must be after the release.
    EXPECT_LT(turning * 3, full) << "only the box's edges are drawn";
    // An empty window would also pass the check above, so something has to be drawn.
    EXPECT_GT(turning, 0);
    stage.button(3, false);
    EXPECT_GT(litPixels(stage.snapshot()) * 3, full) << "released, the shape is drawn in full";
    stage.theater->remove(&producer);
}

TEST(Input, MoveRoleDragsItsActorWithButtonOne)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    auto* lamp = new Tav3dShape(stage.director, nullptr, nullptr);
    auto* sphere = new TavSphere(0.2f, Tav3dPoint(-0.5f, 0, 0), 10);
    sphere->make();
    lamp->setSeries(sphere);
    lamp->lightOn(0);
    TavMoveRole role;
    lamp->setRole(&role);
    stage.theater->append(lamp, 0);
    stage.scene->render();

    // The sphere's centre is (-0.5, 0, 0) and its radius 0.2, so from above the pointer takes hold
    // of its top at y = 0.2. Both ends of the drag keep that height: x goes from -0.5 to 0.3 and z
    // from 0 to 0.4, which gives the move of (0.8, 0, 0.4) expected in the matrix.
    Tav2dPoint from = stage.project(Tav3dPoint(-0.5f, 0.2f, 0));
    Tav2dPoint to = stage.project(Tav3dPoint(0.3f, 0.2f, 0.4f));
    stage.drag(1, from, to);
    const Tav3dMatrix* m = lamp->to3dWorld();
    // The size of one pixel in world units, for a view two units high. Two pixels are allowed
    // because pointer positions are whole pixels at both ends.
    float pixel = 2.0f / stage.scene->height();
    EXPECT_NEAR(m->m[0][3], 0.8f, 2 * pixel);
    EXPECT_NEAR(m->m[1][3], 0.0f, 2 * pixel);
    EXPECT_NEAR(m->m[2][3], 0.4f, 2 * pixel);
    Tav2dPoint moved = stage.project(Tav3dPoint(0.3f, 0.2f, 0.4f));
    // Picking has to follow the matrix too: the lamp is found where it was dropped.
    EXPECT_EQ(stage.theater->contains(moved, stage.scene, 0, nullptr, 0), lamp);
}

}  // namespace input_test
