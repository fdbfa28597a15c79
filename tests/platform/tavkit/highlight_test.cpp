// Highlighting and balloons under the pointer, driven by pointer-move
// events through the theater: only actors that allow it glow, the actor's
// own make-up (none included) comes back when the pointer leaves, and the
// balloon's window comes and goes with the actor under the pointer.
#include "tavtest.h"

#include <tav/balloon.h>
#include <tav/highlight.h>

namespace highlight_test {

namespace {

// A cube filling the middle of a scene seen from above, and the two helps
// installed on the theater.
struct Pointed
{
    Pointed()
    {
        tavtest::lookDown(stage.scene);
        auto* series = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
        series->make();
        cube = new Tav3dShape(stage.director, nullptr, series);
        cube->setName("cube");
        stage.theater->append(cube, 0);
        stage.theater->installAccelerators(0);
        stage.theater->add(&highlight);
        stage.theater->add(&balloons);
    }
    ~Pointed()
    {
        stage.theater->remove(&highlight);
        stage.theater->remove(&balloons);
    }
    void moveTo(float x, float y)
    {
        TavEvent event;
        event.type = TavEvPointerMoved;
        event.x = x, event.y = y;
        stage.theater->input(stage.scene, event);
    }

    tavtest::Stage stage;
    Tav3dShape* cube;
    TavHighlightHelp highlight;
    TavBalloonHelp balloons;
};

} // namespace

TEST(Highlight, OnlyAllowedActorsGlowAndGetTheirOwnMakeUpBack)
{
    ZAM_REQUIRE_DISPLAY();
    Pointed p;
    p.moveTo(100, 80);
    EXPECT_EQ(p.highlight.highlighted(), nullptr);

    TavHighlightHelp::allow(p.cube, 1);
    ASSERT_TRUE(TavHighlightHelp::isAllowed(p.cube));
    // Without a make-up of its own, the cube glows in the default material.
    ASSERT_EQ(p.cube->makeUp(), nullptr);
    p.moveTo(100, 80);
    ASSERT_EQ(p.highlight.highlighted(), p.cube);
    ASSERT_TRUE(p.cube->makeUp());
    const TavMaterial* lit = p.cube->makeUp()->material;
    const TavMaterial* plain = p.stage.director->defaultMaterial();
    EXPECT_EQ(lit->diffuse.red, plain->diffuse.red);
    EXPECT_GT(lit->emissive.red, plain->emissive.red + 0.3f);
    // Moving within the cube changes nothing; off it, the glow ends.
    p.moveTo(102, 80);
    EXPECT_EQ(p.highlight.highlighted(), p.cube);
    p.moveTo(2, 2);
    EXPECT_EQ(p.highlight.highlighted(), nullptr);
    EXPECT_EQ(p.cube->makeUp(), nullptr);

    // With one, that very make-up comes back, also when the pointer leaves
    // the window.
    p.cube->setForeground(p.stage.director->material("spring22"));
    TavMakeUp* own = p.cube->makeUp();
    p.moveTo(100, 80);
    EXPECT_NE(p.cube->makeUp(), own);
    TavEvent leave;
    leave.type = TavEvLeaveWindow;
    p.stage.theater->input(p.stage.scene, leave);
    EXPECT_EQ(p.cube->makeUp(), own);

    TavHighlightHelp::allow(p.cube, 0);
    p.moveTo(100, 80);
    EXPECT_EQ(p.highlight.highlighted(), nullptr);
}

TEST(Balloon, ShownOverItsActorOnlyAndGoneWhenThePointerLeavesIt)
{
    ZAM_REQUIRE_DISPLAY();
    Pointed p;
    TavBalloon balloon("First line\nsecond line", nullptr, 2, 2);
    p.moveTo(100, 80);
    EXPECT_EQ(p.balloons.shown(), nullptr);
    TavBalloon::attach(p.cube, &balloon);
    EXPECT_EQ(TavBalloon::of(p.cube), &balloon);
    p.moveTo(100, 80);
    ASSERT_EQ(p.balloons.shown(), &balloon);
    ASSERT_NE(p.balloons.xWindow(), 0u);
    XWindowAttributes a;
    XGetWindowAttributes(p.stage.x(), p.balloons.xWindow(), &a);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_TRUE(a.override_redirect);
    p.moveTo(2, 2);
    EXPECT_EQ(p.balloons.shown(), nullptr);
    EXPECT_EQ(p.balloons.xWindow(), 0u);
    TavBalloon::attach(p.cube, nullptr);
    p.moveTo(100, 80);
    EXPECT_EQ(p.balloons.shown(), nullptr);
}

// The actor's own balloon shows without an attached TavBalloon; an actor
// that answers no from beforeMappingBalloon keeps it from showing.
TEST(Balloon, AnActorsOwnBalloonShowsUnlessTheActorRefusesIt)
{
    ZAM_REQUIRE_DISPLAY();
    struct Refusing : Tav3dShape
    {
        using Tav3dShape::Tav3dShape;
        int beforeMappingBalloon(const Tav2dPoint& p) override { return p.x < 100; }
    };
    Pointed p;
    auto* series = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
    series->make();
    auto* refusing = new Refusing(p.stage.director, nullptr, series);
    p.stage.theater->remove(p.cube, 1);
    p.stage.theater->append(refusing, 0);
    refusing->setBalloonData("Own", nullptr, TavRight, 2);
    p.moveTo(99, 80);
    EXPECT_EQ(p.balloons.shownActor(), refusing);
    EXPECT_EQ(p.balloons.shown(), nullptr);
    p.moveTo(2, 2);
    p.moveTo(101, 80);
    EXPECT_EQ(p.balloons.shownActor(), nullptr);
    // An attached balloon becomes the actor's own, and leaves it emptied.
    TavBalloon balloon("Attached", nullptr, TavLeft, 5);
    TavBalloon::attach(refusing, &balloon);
    EXPECT_STREQ(refusing->getBalloonLabel(), "Attached");
    EXPECT_EQ(refusing->getBalloonLabelBitmapPosition(), TavLeft);
    EXPECT_EQ(refusing->getBalloonLabelBitmapSpace(), 5);
    TavBalloon::attach(refusing, nullptr);
    EXPECT_EQ(refusing->getBalloonLabel(), nullptr);
}

}  // namespace highlight_test
