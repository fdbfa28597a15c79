// Drag and drop between windows of one director, with real pointer input:
// a press on an actor of one window, motion across the screen, and the
// release over another window, over the same window or over nothing.
#include "stagetest.h"

#include <tav/all3d.h>
#include <tav/dragdroprole.h>
#include <tav/topscene.h>

#include <gtest/gtest.h>

namespace dragdrop_test {

namespace {

using stagetest::Panel;

// Records each drop, and the pointer's places the drag showed it.
struct Recording2d : Tav2dDragDropRole
{
    void doIt(TavStage* stage, TavActor* actor, const Tav2dPoint& point) override
    {
        drops++;
        target = stage;
        dropped = actor;
        at = point;
    }
    int checkPosition(Tav2dPoint& point) override
    {
        checked++;
        return point.x < refuseFrom;
    }
    int drops = 0, checked = 0;
    float refuseFrom = 1e9f;
    TavStage* target = nullptr;
    TavActor* dropped = nullptr;
    Tav2dPoint at;
};

// A source panel at the screen's top left and a second stage of the same
// director beside it, both above any other program's windows.
class TwoStages : public Panel
{
public:
    TwoStages() : other(new TavStage(director, Tav2dRect(300, 40, 200, 150), "Target", 0, 0))
    {
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), other->xWindow(), CompositeRedirectManual);
        other->show();
        waiting::Until([&] {
            pump();
            return other->isShown();
        });
    }
    ~TwoStages() { delete other; }

    bool exclusive()
    {
        if (!Panel::exclusive())
            return false;
        XRaiseWindow(x(), other->xWindow());
        pump();
        return true;
    }

    // A relief rectangle at (20, 20) on the source stage, dragged with the
    // role.
    TavReliefRectangle* draggable(Tav2dDragDropRole& role)
    {
        auto* rect = new TavReliefRectangle(director, Tav2dRect(20, 20, 40, 30), 2);
        rect->setRole(&role);
        stage->append(rect, 0);
        pump();
        return rect;
    }

    // Presses at a point of the source stage, moves in steps to a point of
    // the window given (the source when 0), and releases there.
    void dragTo(int fx, int fy, int tx, int ty, ::Window in)
    {
        ::Window child;
        int sx, sy, ex, ey;
        XTranslateCoordinates(x(), stage->xWindow(), DefaultRootWindow(x()), fx, fy, &sx, &sy,
                              &child);
        XTranslateCoordinates(x(), in, DefaultRootWindow(x()), tx, ty, &ex, &ey, &child);
        XTestFakeMotionEvent(x(), -1, sx, sy, CurrentTime);
        pump();
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        pump();
        for (int i = 1; i <= 8; i++) {
            XTestFakeMotionEvent(x(), -1, sx + (ex - sx) * i / 8, sy + (ey - sy) * i / 8,
                                 CurrentTime);
            pump();
        }
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        pump();
    }

    TavStage* other;
};

TEST(DragDrop, ReleaseOverAStageDropsAtTheScreenPoint)
{
    ZAM_REQUIRE_DISPLAY();
    TwoStages w;
    ASSERT_TRUE(w.exclusive());
    Recording2d role;
    auto* rect = w.draggable(role);

    w.dragTo(30, 30, 50, 60, w.other->xWindow());
    ASSERT_EQ(role.drops, 1);
    EXPECT_EQ(role.target, w.other);
    EXPECT_EQ(role.dropped, rect);
    Tav2dRect screen = w.other->globalBBox();
    // The inside of the window, past its border.
    EXPECT_NEAR(screen.x, 300, 2);
    EXPECT_NEAR(screen.y, 40, 2);
    EXPECT_EQ(role.at, Tav2dPoint(screen.x + 50, screen.y + 60));
    EXPECT_GE(role.checked, 8) << "each motion and the release are shown to checkPosition";
    EXPECT_EQ(rect->bbox2d().x, 20) << "the dragged actor stays where it was";
    EXPECT_EQ(rect->bbox2d().y, 20);

    // Back onto the stage it came from: that stage is a target too.
    w.dragTo(30, 30, 150, 120, w.stage->xWindow());
    ASSERT_EQ(role.drops, 2);
    EXPECT_EQ(role.target, w.stage);
    Tav2dRect home = w.stage->globalBBox();
    EXPECT_EQ(role.at, Tav2dPoint(home.x + 150, home.y + 120));
}

TEST(DragDrop, NoDropOutsideTheStagesOrWhereRefused)
{
    ZAM_REQUIRE_DISPLAY();
    TwoStages w;
    ASSERT_TRUE(w.exclusive());
    Recording2d role;
    auto* rect = w.draggable(role);

    // Between the two windows, on the bare screen.
    w.dragTo(30, 30, 270, 100, w.stage->xWindow());
    EXPECT_EQ(role.drops, 0);
    EXPECT_GT(role.checked, 0);

    // Over the target, but checkPosition refuses that part of the screen.
    role.refuseFrom = float(w.other->globalBBox().x + 100);
    w.dragTo(30, 30, 150, 60, w.other->xWindow());
    EXPECT_EQ(role.drops, 0);
    w.dragTo(30, 30, 20, 60, w.other->xWindow());
    EXPECT_EQ(role.drops, 1);

    // A press beside the actor starts nothing, nor does a press on an
    // insensitive actor.
    w.dragTo(150, 150, 50, 60, w.other->xWindow());
    rect->setFlag(TavSensitive, 0);
    w.dragTo(30, 30, 50, 60, w.other->xWindow());
    EXPECT_EQ(role.drops, 1);
}

// A press and release with the pointer still, or moved less than a drag
// needs, is a click: no drop, on the actor's stage or elsewhere, and no
// place shown to checkPosition.
TEST(DragDrop, AClickOrAShortMoveDropsNothing)
{
    ZAM_REQUIRE_DISPLAY();
    TwoStages w;
    ASSERT_TRUE(w.exclusive());
    Recording2d role;
    w.draggable(role);

    w.click(30, 30);
    w.dragTo(30, 30, 33, 27, w.stage->xWindow());
    EXPECT_EQ(role.drops, 0);
    EXPECT_EQ(role.checked, 0);
    w.dragTo(30, 30, 34, 30, w.stage->xWindow());
    EXPECT_EQ(role.drops, 1) << "four pixels make a drag";
}

// A view port is dragged by its world's window: what the port's theater
// leaves of the press, the motion and the release reaches the port's role
// on the stage; a world that takes the input keeps it.
TEST(DragDrop, AViewPortIsDraggedFromItsWorldsWindow)
{
    ZAM_REQUIRE_DISPLAY();
    TwoStages w;
    ASSERT_TRUE(w.exclusive());
    Recording2d role;
    auto* port = new TavSceneActor(w.director, Tav2dRect(20, 20, 120, 100));
    port->setRole(&role);
    w.stage->append(port, 0);
    TavTheater world(w.director);
    world.connect(port->scene());
    w.pump();

    w.dragTo(60, 50, 50, 60, w.other->xWindow());
    ASSERT_EQ(role.drops, 1);
    EXPECT_EQ(role.target, w.other);
    EXPECT_EQ(role.dropped, port);
    Tav2dRect screen = w.other->globalBBox();
    EXPECT_EQ(role.at, Tav2dPoint(screen.x + 50, screen.y + 60));

    struct Everything : TavAccelerator
    {
        Everything() : TavAccelerator(0, 0, 0) {}
        int match(const TavEvent&) const override { return 1; }
        void input3d(TavTheater*, TavScene*, const TavEvent&) override { taken++; }
        int taken = 0;
    } taking;
    world.add(&taking);
    w.dragTo(60, 50, 50, 60, w.other->xWindow());
    EXPECT_GT(taking.taken, 2);
    EXPECT_EQ(role.drops, 1);
    world.remove(&taking);
    world.disconnect(port->scene());
}

struct Recording3d : Tav3dDragDropRole
{
    void doIt(TavTheater* theater, const TavScene* scene, TavActor* actor,
              const Tav2dPoint& point) override
    {
        drops++;
        target = theater;
        in = scene;
        dropped = actor;
        at = point;
    }
    int drops = 0;
    TavTheater* target = nullptr;
    const TavScene* in = nullptr;
    TavActor* dropped = nullptr;
    Tav2dPoint at;
};

TEST(DragDrop, ReleaseOverASceneDropsInItsTheater)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::Stage source;
    auto* scene = new TavTopScene(source.director, Tav2dRect(300, 40, 200, 150), "Target", 0);
    auto* theater = new TavTheater(source.director);
    theater->connect(scene);
    source.offScreen(scene->view()->xWindow());
    scene->show();
    waiting::Until([&] {
        source.pump();
        return scene->view()->isShown();
    });
    ASSERT_TRUE(source.exclusive());
    XRaiseWindow(source.x(), scene->view()->xWindow());
    source.pump();

    tavtest::lookDown(source.scene);
    auto* ball = new Tav3dShape(source.director, nullptr, nullptr);
    auto* sphere = new TavSphere(0.3f, Tav3dPoint(0, 0, 0), 10);
    sphere->make();
    ball->setSeries(sphere);
    Recording3d role;
    ball->setRole(&role);
    source.theater->append(ball, 0);
    source.scene->render();
    Tav2dPoint from = source.project(Tav3dPoint(0, 0.3f, 0));

    // Into the other window's scene, at its point (40, 30).
    int tx, ty, fx, fy;
    ::Window child;
    XTranslateCoordinates(source.x(), scene->window(), DefaultRootWindow(source.x()), 40, 30,
                          &tx, &ty, &child);
    XTranslateCoordinates(source.x(), source.scene->window(), DefaultRootWindow(source.x()), 0,
                          0, &fx, &fy, &child);
    source.drag(1, from, Tav2dPoint(tx - fx, ty - fy));
    ASSERT_EQ(role.drops, 1);
    EXPECT_EQ(role.target, theater);
    EXPECT_EQ(role.in, scene);
    EXPECT_EQ(role.dropped, ball);
    EXPECT_EQ(role.at, Tav2dPoint(tx, ty));
    EXPECT_FLOAT_EQ(ball->to3dWorld()->m[0][3], 0) << "the dragged actor stays where it was";

    // A click on the ball drops nothing.
    source.pointerTo(from.x, from.y);
    source.button(1, true);
    source.button(1, false);
    EXPECT_EQ(role.drops, 1);

    // Back into its own scene, then onto the bare screen between the two.
    source.drag(1, from, Tav2dPoint(from.x + 20, from.y + 10));
    ASSERT_EQ(role.drops, 2);
    EXPECT_EQ(role.target, source.theater);
    EXPECT_EQ(role.in, source.scene);
    source.drag(1, from, Tav2dPoint(260 - fx, from.y));
    EXPECT_EQ(role.drops, 2);

    delete theater;
    delete scene;
}

TEST(DragDrop, RolesAreRegisteredAndNamedByActors)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    EXPECT_NE(TavFindType("Tav2dDragDropRole"), nullptr);
    EXPECT_NE(TavFindType("Tav3dDragDropRole"), nullptr);
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(0, 0, 10, 10), 2);
    auto* b = new TavReliefRectangle(w.director, Tav2dRect(0, 0, 10, 10), 2);
    w.stage->append(a, 0);
    w.stage->append(b, 0);
    for (const char* name : {"DragDrop2d", "DragDrop3d", "TavMoveRole"}) {
        a->setRole(name);
        b->setRole(name);
        ASSERT_NE(a->getRole(), nullptr) << name;
        EXPECT_STREQ(a->getRole()->className(), name);
        EXPECT_EQ(a->getRole(), b->getRole()) << "one role object serves every actor";
    }
    a->setRole("NoSuchRole");
    EXPECT_EQ(a->getRole(), nullptr);

    // A panel file keeps the role by its name.
    stagetest::TempDir dir;
    a->setName("dragged");
    a->setRole("DragDrop2d");
    ASSERT_TRUE(w.stage->save(dir.file("roles.tav").c_str()));
    w.stage->empty(1);
    ASSERT_TRUE(w.stage->read(dir.file("roles.tav").c_str(), -1));
    TavActor* back = w.stage->object("dragged");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->getRole(), nullptr);
    EXPECT_STREQ(back->getRole()->className(), "DragDrop2d");
}

} // namespace

}  // namespace dragdrop_test
