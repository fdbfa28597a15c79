// The select producer in a scene and on a stage, driven with real input.
#include "stagetest.h"

#include <tav/inspector.h>
#include <tav/selectproducer.h>

using tavtest::Stage;

namespace {

TavRGB grey(unsigned, unsigned)
{
    return TavRGB(0.8f, 0.8f, 0.8f);
}

// A small square of the grid, lying flat at x, z.
Tav3dShape* tile(TavDirector* director, float x, float z)
{
    auto* shape = new Tav3dShape(director, nullptr, tavtest::flatGrid(2, 2, grey, false));
    shape->lightOn(0);
    shape->setCull(0);
    shape->scale(0.2f, 0.2f, 0.2f, 0);
    shape->translate(x, 0, z, 1);
    return shape;
}

// Counts the contents changes of a stage.
struct ContentsCounter : TavStageHook
{
    void contents() override { count++; }
    int deletedByStage() const override { return 0; }
    int count = 0;
};

} // namespace

TEST(SelectProducer, PicksSelectsMovesAndFramesInAScene)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    Tav3dShape* left = tile(stage.director, -0.5f, 0);
    Tav3dShape* right = tile(stage.director, 0.5f, 0);
    stage.theater->append(left, 0);
    stage.theater->append(right, 0);
    TavSelectProducer producer(stage.scene, nullptr);
    producer.getMoveProducer()->opaque = 1;
    stage.theater->setProducer(&producer);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &producer);
    stage.scene->render();

    Tav2dPoint l = stage.project(Tav3dPoint(-0.5f, 0, 0));
    Tav2dPoint r = stage.project(Tav3dPoint(0.5f, 0, 0));
    stage.pointerTo(l.x, l.y);
    stage.button(1, true);
    stage.button(1, false);
    EXPECT_TRUE(left->isSelected());
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(stage.theater->selection(0), left);

    // Shift adds; a plain click elsewhere replaces.
    XTestFakeKeyEvent(stage.x(), XKeysymToKeycode(stage.x(), XK_Shift_L), True, CurrentTime);
    stage.pointerTo(r.x, r.y);
    stage.button(1, true);
    stage.button(1, false);
    XTestFakeKeyEvent(stage.x(), XKeysymToKeycode(stage.x(), XK_Shift_L), False, CurrentTime);
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    stage.pointerTo(20, 20);
    stage.button(1, true);
    stage.button(1, false);
    EXPECT_EQ(stage.theater->selection(0), nullptr);

    // The picked point follows the pointer.
    Tav2dPoint to(l.x, l.y + 30);
    stage.drag(1, l, to);
    EXPECT_TRUE(left->isSelected());
    Tav2dPoint moved = stage.project(Tav3dPoint(left->to3dWorld()->m[0][3], 0,
                                                left->to3dWorld()->m[2][3]));
    EXPECT_NEAR(moved.x, to.x, 1.5f);
    EXPECT_NEAR(moved.y, to.y, 1.5f);
    EXPECT_FALSE(right->isSelected());

    // A rectangle from empty space takes what it holds.
    stage.drag(1, Tav2dPoint(r.x - 25, r.y - 25), Tav2dPoint(r.x + 25, r.y + 25));
    EXPECT_TRUE(right->isSelected());
    EXPECT_FALSE(left->isSelected());
    stage.theater->remove(&producer);
}

TEST(SelectProducer, RolesRestWhileAProducerWorks)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    Tav3dShape* shape = tile(stage.director, 0, 0);
    TavMoveRole role;
    shape->setRole(&role);
    stage.theater->append(shape, 0);
    TavSelectProducer producer(stage.scene, nullptr);
    stage.theater->setProducer(&producer);
    stage.scene->render();
    Tav2dPoint at = stage.project(Tav3dPoint(0, 0, 0));
    // Not opaque: the selection jumps on release, and the role stays out.
    stage.drag(1, at, Tav2dPoint(at.x + 20, at.y));
    float x = shape->to3dWorld()->m[0][3];
    EXPECT_GT(x, 0.05f);
    stage.theater->remove(&producer);
    stage.drag(1, Tav2dPoint(at.x + 20, at.y), Tav2dPoint(at.x + 40, at.y));
    EXPECT_GT(shape->to3dWorld()->m[0][3], x + 0.05f) << "the role moves it once more";
}

TEST(SelectProducer, SelectsAndDragsMoveableActorsOnAStageTellingTheHooksOnce)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(10, 10, 40, 30), 2);
    auto* b = new TavReliefRectangle(w.director, Tav2dRect(100, 10, 40, 30), 2);
    auto* fixed = new TavReliefRectangle(w.director, Tav2dRect(10, 100, 40, 30), 2);
    a->setFlag(TavMoveable, 1);
    b->setFlag(TavMoveable, 1);
    w.stage->append(a, 0);
    w.stage->append(b, 0);
    w.stage->append(fixed, 0);
    ContentsCounter hook;
    w.stage->install(&hook);
    TavSelectProducer producer(w.stage, nullptr);
    producer.getMoveProducer()->opaque = 1;
    w.stage->setProducer(&producer);
    w.pump();

    w.drag(20, 20, 50, 60);
    EXPECT_TRUE(a->hasFlag(TavSelected));
    EXPECT_EQ(a->bbox2d().x, 40);
    EXPECT_EQ(a->bbox2d().y, 50);
    EXPECT_EQ(hook.count, 1);

    w.drag(70, 5, 150, 95);
    EXPECT_FALSE(a->hasFlag(TavSelected));
    EXPECT_TRUE(b->hasFlag(TavSelected));
    w.drag(20, 110, 60, 130);
    EXPECT_EQ(fixed->bbox2d().x, 10) << "not moveable";
    EXPECT_TRUE(fixed->hasFlag(TavSelected));
    w.stage->remove(&producer);
    w.stage->remove(&hook);
}

TEST(Inspector, ShowsItsTheaterInItsScene)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("inspector", nullptr, 0, nullptr);
    Tav3dInspector inspector(&director, Tav2dRect(10, 10, 120, 100), "ATC - 3d View", 0, 1);
    EXPECT_EQ(inspector.scene(), nullptr);
    inspector.init(1, 10);
    ASSERT_TRUE(inspector.scene());
    ASSERT_TRUE(inspector.theater());
    EXPECT_EQ(inspector.scene()->theater(), inspector.theater());
    EXPECT_EQ(inspector.scene()->width(), 100);
    inspector.scene()->setBackground(director.color(0, 0, 0));
    tavtest::lookDown(inspector.scene());
    inspector.theater()->append(tile(&director, 0, 0), 0);
    inspector.show();
    Display* x = director.xDisplay();
    for (int i = 0; i < 100 && !inspector.scene()->drawCount(); i++) {
        XSync(x, False);
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            TavDispatchEvent(&e);
        }
        usleep(5000);
    }
    inspector.scene()->render();
    EXPECT_GT(inspector.scene()->drawCount(), 0u);
}
