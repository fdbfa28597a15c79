// Handles dragged with real X events: the markers an actor's handles show
// and the hit boxes they answer in, the free and line draggers, the roles
// that receive them (set on the actor, or found by its default role name
// when a producer hands the actors its input), and the "Button" role with
// the theater's focus.
#include "tavtest.h"

#include <tav/dragger.h>

#include <cmath>

namespace handles_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// Two handles at fixed world points, the second dragged along the x axis.
class Handled : public Tav3dActor
{
public:
    explicit Handled(TavDirector* d) : Tav3dActor(d, nullptr)
    {
        setForeground(d->color("red", 0));
    }
    const Tav3dPoint* userDraggerVertex3d(unsigned& count, unsigned long) const override
    {
        count = 2;
        return points;
    }
    Tav3dDragger* userDragger3d(const Tav2dPoint& pointer, const Tav3dMatrix* toWindow,
                                const Tav3dMatrix* other) override
    {
        Tav3dDragger* dragger = Tav3dActor::userDragger3d(pointer, toWindow, other);
        if (dragger && dragger->index() == 1) {
            Tav3dDragger* line = get3dLineDragger();
            line->start(toWindow, other, Tav3dDragger::LineKind, 1, points[1], dragger->depth());
            Tav3dBox span;
            span.add(points[1]);
            span.add(Tav3dPoint(1, 0, 0));
            line->setLine(points[1], Tav3dPoint(1, 0, 0), toWindow->apply(points[1]),
                          toWindow->apply(Tav3dPoint(1, 0, 0)), span);
            return line;
        }
        return dragger;
    }
    void draw3d(const TavScene* scene) const override { userDraggerDraw3d(scene); }
    Tav3dPoint points[2] = {Tav3dPoint(-0.5f, 0.5f, 0), Tav3dPoint(0, 0, 0)};
};

struct Recorder : Tav3dDraggerRole
{
    const char* className() const override { return "HandlesTestRole"; }
    void activate3d(const Tav3dPoint& point, const long& index, TavActor*) const override
    {
        drops.push_back({index, point});
    }
    struct Drop
    {
        long index;
        Tav3dPoint point;
    };
    mutable std::vector<Drop> drops;
};

// A producer that passes every event to the actors.
struct Handing : TavProducer
{
    int input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override
    {
        return theater->dispatchToActors(scene, event);
    }
};

struct Clicks : TavCallback
{
    void activate(TavActor* actor) override { clicked.push_back(actor); }
    std::vector<TavActor*> clicked;
};

void frontView(TavScene* scene)
{
    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(), Tav3dVector(0, 1, 0));
    camera->setOrthographic(-1, -1, 2, 2, 0.1f, 20);
}

} // namespace

TEST(Handles, MarkersShowWhereTheHitBoxesAre)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    frontView(stage.scene);
    auto* actor = new Handled(stage.director);
    stage.theater->append(actor);
    stage.theater->drawAll(nullptr, nullptr, 1);
    Tav2dPoint at = stage.project(actor->points[0]);
    // 5 by 5 pixels from the point's pixel less 2 (make-up point size 1).
    int x0 = int(at.x) - 2, y0 = int(at.y) - 2;
    const RGB red{255, 0, 0};
    EXPECT_EQ(stage.pixel(x0, y0), red);
    EXPECT_EQ(stage.pixel(x0 + 4, y0 + 4), red);
    EXPECT_FALSE(stage.pixel(x0 - 1, y0) == red);
    EXPECT_FALSE(stage.pixel(x0 + 5, y0 + 5) == red);

    // The hit box holds the marker less its last row and column.
    const Tav3dMatrix* toWindow = stage.scene->currentMatrix();
    struct
    {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {3, 3, true}, {4, 0, false}, {0, 4, false}, {-1, 0, false}};
    for (const auto& c : cases) {
        Tav3dDragger* d = actor->userDragger3d(Tav2dPoint(x0 + c.dx, y0 + c.dy),
                                               toWindow, nullptr);
        EXPECT_EQ(d != nullptr, c.hit) << c.dx << "," << c.dy;
        if (d) {
            EXPECT_EQ(d->index(), 0);
        }
    }
}

// A handle projected far outside the window, or to infinity, lands at the
// far bound of a window's pixels on its side: a pointer there finds it,
// none in the window does, and nothing overflows an int on the way.
TEST(Handles, AHandleProjectedFarAwayIsFoundOnlyFarAway)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    auto* actor = new Handled(stage.director);
    stage.theater->append(actor);
    const std::int32_t far = 1 << 24;
    for (float away : {1e30f, INFINITY}) {
        Tav3dMatrix toWindow = Tav3dMatrix::translation(away, -away, 0);
        EXPECT_NE(actor->userDragger3d(Tav2dPoint(far, -far), &toWindow, nullptr), nullptr)
            << away;
        EXPECT_EQ(actor->userDragger3d(Tav2dPoint(100, 100), &toWindow, nullptr), nullptr)
            << away;
    }
}

TEST(Handles, DraggersFollowThePointerFreelyOrAlongTheirLine)
{
    Tav3dMatrix toWindow = Tav3dMatrix::scaling(100, -100, 1);
    toWindow.translate(100, 100, 0, 1);
    Tav3dDragger free;
    free.start(&toWindow, nullptr, Tav3dDragger::PointKind, 3, Tav3dPoint(0, 0, 0.25f), 0.25f);
    Tav3dPoint p = free.dragTo(Tav2dPoint(150, 50));
    EXPECT_NEAR(p.x, 0.5f, 1e-5);
    EXPECT_NEAR(p.y, 0.5f, 1e-5);
    EXPECT_NEAR(p.z, 0.25f, 1e-5);

    Tav3dDragger line;
    line.start(&toWindow, nullptr, Tav3dDragger::LineKind, 4, Tav3dPoint(), 0);
    line.setLine(Tav3dPoint(), Tav3dPoint(1, 1, 0), Tav3dPoint(100, 100, 0),
                 Tav3dPoint(200, 0, 0), Tav3dBox());
    // The pointer off the diagonal: its nearest point on the line.
    p = line.dragTo(Tav2dPoint(200, 100));
    EXPECT_NEAR(p.x, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, 0.5f, 1e-4);
    EXPECT_EQ(line.index(), 4);
    // Without a matrix the drag stays where it started.
    Tav3dDragger stuck;
    stuck.start(nullptr, nullptr, Tav3dDragger::PointKind, 0, Tav3dPoint(1, 2, 3), 0);
    p = stuck.dragTo(Tav2dPoint(10, 10));
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
}

TEST(Handles, RoleGetsTheDroppedPointOfTheHandleDragged)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    frontView(stage.scene);
    auto* actor = new Handled(stage.director);
    Recorder role;
    actor->setRole(&role);
    stage.theater->append(actor);
    stage.theater->drawAll(nullptr, nullptr, 1);

    // Handle 0 moves freely; handle 1 keeps to the x axis.
    stage.drag(1, stage.project(actor->points[0]), stage.project(Tav3dPoint(0.5f, -0.5f, 0)));
    stage.drag(1, stage.project(actor->points[1]), stage.project(Tav3dPoint(0.5f, 0.5f, 0)));
    // A press away from every handle drags nothing.
    stage.drag(1, stage.project(Tav3dPoint(0.8f, 0.8f, 0)), stage.project(Tav3dPoint()));
    ASSERT_EQ(role.drops.size(), 2u);
    EXPECT_EQ(role.drops[0].index, 0);
    EXPECT_NEAR(role.drops[0].point.x, 0.5f, 0.02f);
    EXPECT_NEAR(role.drops[0].point.y, -0.5f, 0.02f);
    EXPECT_EQ(role.drops[1].index, 1);
    EXPECT_NEAR(role.drops[1].point.x, 0.5f, 0.02f);
    EXPECT_NEAR(role.drops[1].point.y, 0, 1e-4f);
}

TEST(Handles, ProducerHandsPressesToTheRoleTheDefaultNameFinds)
{
    ZAM_REQUIRE_DISPLAY();
    static Recorder* registered = [] {
        auto* role = new Recorder;
        TavRegisterRoleInstance(role);
        return role;
    }();
    EXPECT_EQ(TavFindRole("HandlesTestRole"), registered);
    EXPECT_EQ(TavFindRole("NoSuchRole"), nullptr);

    struct Named : Handled
    {
        using Handled::Handled;
        const char* defaultRole() const override { return "HandlesTestRole"; }
    };
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    frontView(stage.scene);
    auto* actor = new Named(stage.director);
    stage.theater->append(actor);
    Handing producer;
    stage.theater->setProducer(&producer);
    stage.theater->drawAll(nullptr, nullptr, 1);
    registered->drops.clear();
    stage.drag(1, stage.project(actor->points[0]), stage.project(Tav3dPoint(-0.5f, -0.5f, 0)));
    ASSERT_EQ(registered->drops.size(), 1u);
    EXPECT_NEAR(registered->drops[0].point.y, -0.5f, 0.02f);
    stage.theater->remove(&producer);
}

TEST(Handles, ButtonRoleFiresOnAClickOverItsActorAndFocusesIt)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    frontView(stage.scene);
    auto* geometry = new TavCube(Tav3dPoint(-0.3f, -0.3f, -0.3f), Tav3dVector(0.6f, 0.6f, 0.6f));
    geometry->make();
    auto* cube = new Tav3dShape(stage.director, nullptr, geometry);
    cube->setForeground(stage.director->color("blue", 0));
    cube->setRole("Button");
    ASSERT_NE(cube->getRole(), nullptr);
    EXPECT_STREQ(cube->getRole()->className(), "Button");
    Clicks clicks;
    cube->setCallback(&clicks);
    stage.theater->append(cube);
    stage.scene->focusMakeUp(stage.director->makeUp(nullptr, stage.director->color("red", 0)));
    stage.theater->drawAll(nullptr, nullptr, 1);

    Tav2dPoint centre = stage.project(Tav3dPoint());
    stage.drag(1, centre, centre, 1);
    ASSERT_EQ(clicks.clicked.size(), 1u);
    EXPECT_EQ(stage.theater->getFocus(), cube);
    // The focus shows as the box of the actor in the focus make-up.
    stage.theater->drawAll(nullptr, nullptr, 1);
    Tav2dPoint edge = stage.project(Tav3dPoint(-0.3f, 0, 0.3f));
    int red = 0;
    for (int dx = -1; dx <= 1; dx++)
        red += stage.pixel(int(edge.x) + dx, int(edge.y)) == RGB{255, 0, 0};
    EXPECT_GE(red, 1);

    // Released off the actor: no click.
    stage.drag(1, centre, stage.project(Tav3dPoint(0.9f, 0.9f, 0)));
    EXPECT_EQ(clicks.clicked.size(), 1u);
    stage.theater->setFocus(nullptr);
    EXPECT_EQ(stage.theater->getFocus(), nullptr);
}

}  // namespace handles_test
