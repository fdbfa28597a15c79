// The select producer in a scene and on a stage, driven with real input.
#include "stagetest.h"

#include <tav/inspector.h>
#include <tav/selectproducer.h>

namespace selectproducer_test {

using tavtest::Stage;

namespace {

// The grid asks for a colour per point; the two indices are ignored, as one colour is enough here.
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
    // The grid reaches 1 to either side of its middle, so the tile reaches 0.2. Scaling comes
    // before the move, so that the move is not shrunk with it.
    shape->scale(0.2f, 0.2f, 0.2f, 0);
    shape->translate(x, 0, z, 1);
    return shape;
}

// Counts the contents changes of a stage.
struct ContentsCounter : TavStageHook
{
    void contents() override { count++; }
    // The counters are locals of the tests, so the stage must not delete them; the tests remove
    // them before they go out of scope.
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
    // With opaque set the actor itself follows the pointer during the drag, instead of jumping
    // when the button is released.
    producer.getMoveProducer()->opaque = 1;
    stage.theater->setProducer(&producer);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &producer);
    stage.scene->render();

    // Both places are taken before anything moves. Later steps aim at them, and the right tile
    // stays where it was until the end.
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
    // This corner has no actor under it, so the plain click clears the selection.
    stage.pointerTo(20, 20);
    stage.button(1, true);
    stage.button(1, false);
    EXPECT_EQ(stage.theater->selection(0), nullptr);

    // The picked point follows the pointer.
    Tav2dPoint to(l.x, l.y + 30);
    // Nothing is selected at this point: the press both selects the left tile and starts moving
    // it, 30 pixels down the window.
    stage.drag(1, l, to);
    EXPECT_TRUE(left->isSelected());
    // The last column of the world matrix is the tile's position. Projected back to the window it
    // must lie under the pointer, within the rounding of a pixel or so.
    Tav2dPoint moved = stage.project(Tav3dPoint(left->to3dWorld()->m[0][3], 0,
                                                left->to3dWorld()->m[2][3]));
    EXPECT_NEAR(moved.x, to.x, 1.5f);
    EXPECT_NEAR(moved.y, to.y, 1.5f);
    EXPECT_FALSE(right->isSelected());

    // A rectangle from empty space takes what it holds.
    stage.drag(1, Tav2dPoint(r.x - 25, r.y - 25), Tav2dPoint(r.x + 25, r.y + 25));
    EXPECT_TRUE(right->isSelected());
    EXPECT_FALSE(left->isSelected());
    // The producer is destroyed before the stage, so it is taken out while both still exist.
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
    // The place after the first drag is kept, so that the second can be measured from it.
    float x = shape->to3dWorld()->m[0][3];
    EXPECT_GT(x, 0.05f);
    stage.theater->remove(&producer);
    // The drag starts 20 pixels to the right, where the shape now is. With the producer gone its
    // role takes the input again.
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
    // The third rectangle, fixed, is left without this flag on purpose.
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

    // The pointer moves by (30, 40), which takes the corner from (10, 10) to (40, 50). The hooks
    // hear of one change, although an opaque drag moves the actor on the way.
    w.drag(20, 20, 50, 60);
    EXPECT_TRUE(a->hasFlag(TavSelected));
    EXPECT_EQ(a->bbox2d().x, 40);
    EXPECT_EQ(a->bbox2d().y, 50);
    EXPECT_EQ(hook.count, 1);

    // The rectangle holds b whole, which spans 100 to 140 by 10 to 40, but just cuts a, now at 40
    // to 80 by 50 to 80. Touching is not enough to be selected.
    w.drag(70, 5, 150, 95);
    EXPECT_FALSE(a->hasFlag(TavSelected));
    EXPECT_TRUE(b->hasFlag(TavSelected));
    // The press still selects the actor; it is the move that the missing flag prevents.
    w.drag(20, 110, 60, 130);
    EXPECT_EQ(fixed->bbox2d().x, 10) << "not moveable";
    EXPECT_TRUE(fixed->hasFlag(TavSelected));
    w.stage->remove(&producer);
    w.stage->remove(&hook);
}

TEST(SelectProducer, TiesThePressedSideOfAnActorToTheWindowWhileAttachmentsAreOn)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w(240, 200);
    ASSERT_TRUE(w.exclusive());
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(40, 50, 60, 40), 2);
    a->setFlag(TavMoveable, 1);
    w.stage->append(a, 0);
    ContentsCounter hook;
    w.stage->install(&hook);
    TavSelectProducer producer(w.stage, nullptr);
    producer.getMoveProducer()->opaque = 1;
    TavAttachmentProducer* attachments = producer.getAttachmentProducer();
    w.stage->setProducer(&producer);
    w.pump();
    // The positions are single bits: 1 left, 2 right, 4 top and 8 bottom, as the distances in the
    // cases below bear out.
    const int positions[] = {1, 2, 4, 8};

    // Off, a press inside the right side drags as elsewhere.
    EXPECT_FALSE(attachments->isOn());
    // The press is 2 pixels inside the right side at x = 100, where it would tie that side if
    // attachments were on.
    w.drag(98, 70, 108, 70);
    EXPECT_EQ(a->bbox2d().x, 50);
    for (int position : positions)
        EXPECT_EQ(a->getAttachment(position), 0) << position;
    // The actor is put back at x = 40, as the distances below count on it.
    w.drag(58, 70, 48, 70);
    ASSERT_EQ(a->bbox2d().x, 40);

    // On, each side is tied at its distance from the window's same side,
    // and freed by a second press; the actor stays where it is.
    attachments->on(1);
    struct Case
    {
        int x, y, position, distance;
    } const cases[] = {
        {41, 70, 1, 40}, {98, 70, 2, 140}, {70, 51, 4, 50}, {70, 88, 8, 110}, {99, 89, 2, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        int changes = hook.count;
        w.click(c.x, c.y);
        EXPECT_EQ(a->getAttachment(c.position), 1);
        EXPECT_EQ(a->getAttachmentDistance(c.position), c.distance);
        // The sides tied in earlier cases have been freed again, so just the pressed one may be
        // set.
        for (int position : positions)
            EXPECT_EQ(a->getAttachment(position), position == c.position) << position;
        EXPECT_TRUE(a->hasFlag(TavSelected));
        EXPECT_EQ(hook.count, changes + 1) << "the stage's hooks hear of it";
        // The second press frees the side and the pointer then moves 20 pixels each way, which
        // must not carry the actor along.
        w.drag(c.x, c.y, c.x + 20, c.y + 20);
        EXPECT_EQ(a->getAttachment(c.position), 0);
        EXPECT_EQ(a->bbox2d().x, 40) << "a side is never dragged";
        EXPECT_EQ(a->bbox2d().y, 50);
    }

    // Away from the sides the actor still drags.
    w.drag(60, 60, 70, 65);
    EXPECT_EQ(a->bbox2d().x, 50);
    EXPECT_EQ(a->bbox2d().y, 55);
    w.drag(70, 65, 60, 60);

    // Tied right and bottom, the actor keeps its distances to them as the
    // window grows; switched off, a side press ties nothing.
    w.click(98, 70);
    w.click(70, 88);
    // The window grows by 100 and 60. Keeping 140 to the right and 110 to the bottom puts the
    // corner at 340 - 140 - 60 = 140 and 260 - 110 - 40 = 110.
    w.stage->moveResize(Tav2dRect(0, 0, 340, 260));
    // The new size takes effect through events, so they are pumped until the actor has arrived.
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return a->bbox2d().x == 140 && a->bbox2d().y == 110;
    })) << a->bbox2d().x << ", " << a->bbox2d().y;
    // The left side is not tied, so the actor moves with the right one and is not stretched.
    EXPECT_EQ(a->bbox2d().width, 60);
    attachments->on(0);
    // One pixel inside the left side, now at x = 140.
    w.click(141, 130);
    EXPECT_EQ(a->getAttachment(1), 0);
    w.stage->remove(&producer);
    w.stage->remove(&hook);
}

TEST(Inspector, ShowsItsTheaterInItsScene)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("inspector", nullptr, 0, nullptr);
    Tav3dInspector inspector(&director, Tav2dRect(10, 10, 120, 100), "ATC - 3d View", 0, 1);
    // The scene and theater don't exist until init is called, so a caller must not use them before
    // it.
    EXPECT_EQ(inspector.scene(), nullptr);
    inspector.init(1, 10);
    ASSERT_TRUE(inspector.scene());
    ASSERT_TRUE(inspector.theater());
    EXPECT_EQ(inspector.scene()->theater(), inspector.theater());
    // The width of 120 less the 10 passed to init on either side leaves 100.
    EXPECT_EQ(inspector.scene()->width(), 100);
    inspector.scene()->setBackground(director.color(0, 0, 0));
    tavtest::lookDown(inspector.scene());
    inspector.theater()->append(tile(&director, 0, 0), 0);
    inspector.show();
    Display* x = director.xDisplay();
    // The first drawing has to come from the window's own events after show, with no call to
    // render, so they are dispatched until the scene has counted one.
    EXPECT_TRUE(waiting::Until([&] {
        XSync(x, False);
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            TavDispatchEvent(&e);
        }
        return inspector.scene()->drawCount() > 0;
    }));
    inspector.scene()->render();
    EXPECT_GT(inspector.scene()->drawCount(), 0u);
}

}  // namespace selectproducer_test
