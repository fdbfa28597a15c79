// The producers that make actors, driven with real input on a stage and in
// a scene: what each gesture makes, where, and what it leaves alone.
#include "stagetest.h"

#include <tav/linkimage.h>
#include <tav/makeproducers.h>
#include <tav/menubar.h>
#include <tav/spline.h>

#include <zamkit/render/event.h>

#include <unistd.h>

namespace makeproducer_test {

using stagetest::Panel;
using tavtest::Stage;

namespace {

void rightClick(Panel& w, int px, int py)
{
    w.pointerTo(px, py);
    XTestFakeButtonEvent(w.x(), 3, True, CurrentTime);
    w.pump();
    XTestFakeButtonEvent(w.x(), 3, False, CurrentTime);
    w.pump();
}

// The stage's actors that are not the given ones.
std::vector<TavActor*> madeOn(TavStage* stage, std::initializer_list<TavActor*> old)
{
    std::vector<TavActor*> made;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (std::find(old.begin(), old.end(), all[i]) == old.end())
            made.push_back(all[i]);
    delete[] all;
    return made;
}

// Installed on the stage while it lives, also when a check fails.
struct ContentsCounter : TavStageHook
{
    explicit ContentsCounter(TavStage* stage) : stage(stage) { stage->install(this); }
    ~ContentsCounter() override { stage->remove(this); }
    void contents() override { count++; }
    int deletedByStage() const override { return 0; }
    TavStage* stage;
    int count = 0;
};

} // namespace

TEST(MakeProducers, ClicksOnAStageMakeALineOrACurveThroughThem)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavMakePolylineProducer polyline(w.stage, nullptr);
    TavMakeSplinePathProducer spline(w.stage, nullptr);
    struct Case
    {
        const char* name;
        TavMakeProducer* producer;
        unsigned count; // the points of a line through three
    } cases[] = {{"polyline", &polyline, 3}, {"spline", &spline, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.stage->empty(1);
        ContentsCounter hook(w.stage);
        w.stage->setProducer(c.producer);
        // One point is no line: button 3 drops it.
        w.click(20, 20);
        rightClick(w, 20, 20);
        EXPECT_EQ(w.stage->cardinal(), 0u);
        EXPECT_EQ(c.producer->pending(), 0u);

        // Button 3 ends a line at the last click; a double click ends one
        // at its place, given once, and the third press of a triple click
        // starts nothing.
        for (bool doubleClick : {false, true}) {
            SCOPED_TRACE(doubleClick ? "double click" : "button 3");
            w.click(20, 20);
            w.click(120, 40);
            if (doubleClick) {
                for (int press = 0; press < 3; press++)
                    w.click(60, 150, 0, false);
                w.pump();
            } else {
                w.click(60, 150);
                rightClick(w, 200, 180);
            }
            EXPECT_EQ(c.producer->pending(), 0u);
            ASSERT_EQ(w.stage->cardinal(), doubleClick ? 2u : 1u);
            auto* line = dynamic_cast<Tav2dPolyline*>(w.stage->selection(0));
            ASSERT_TRUE(line);
            EXPECT_EQ(line->count(), c.count);
            EXPECT_EQ(line->point(0).x, 20);
            EXPECT_EQ(line->point(0).y, 20);
            EXPECT_EQ(line->point(line->count() - 1).x, 60);
            EXPECT_EQ(line->point(line->count() - 1).y, 150);
            EXPECT_TRUE(line->hasFlag(TavMoveable));
            EXPECT_EQ(hook.count, doubleClick ? 2 : 1);
        }

        // Two clicks at one place further apart than a double click are
        // two points.
        w.click(20, 20);
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
        w.click(20, 20);
        EXPECT_EQ(c.producer->pending(), 2u);
        rightClick(w, 20, 20);
    }
    w.stage->setProducer(nullptr);
}

TEST(MakeProducers, DragsOnAStageMakeRectanglesMenusAndLinks)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(10, 10, 40, 30), 2);
    auto* b = new TavReliefRectangle(w.director, Tav2dRect(150, 120, 40, 30), 2);
    auto* nameless = new TavReliefRectangle(w.director, Tav2dRect(150, 10, 40, 30), 2);
    a->setName("a");
    b->setName("b");
    w.stage->append(a, 0);
    w.stage->append(b, 0);
    w.stage->append(nameless, 0);

    TavMakePolylineRectangleProducer rectangle(w.stage, nullptr);
    w.stage->setProducer(&rectangle);
    w.drag(70, 60, 70, 100);
    EXPECT_TRUE(madeOn(w.stage, {a, b, nameless}).empty()) << "a flat drag makes nothing";
    w.drag(70, 60, 130, 100);
    std::vector<TavActor*> made = madeOn(w.stage, {a, b, nameless});
    ASSERT_EQ(made.size(), 1u);
    auto* box = dynamic_cast<Tav2dPolyline*>(made[0]);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->count(), 5u);
    const Tav2dPoint corners[] = {{70, 60}, {130, 60}, {130, 100}, {70, 100}, {70, 60}};
    for (unsigned i = 0; i < 5; i++) {
        EXPECT_EQ(box->point(i).x, corners[i].x) << i;
        EXPECT_EQ(box->point(i).y, corners[i].y) << i;
    }
    w.stage->remove(box, 1);

    TavMenuProducer menu(w.stage);
    w.stage->setProducer(&menu);
    w.drag(60, 160, 140, 185);
    made = madeOn(w.stage, {a, b, nameless});
    ASSERT_EQ(made.size(), 1u);
    auto* bar = dynamic_cast<TavMenuBar*>(made[0]);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->bbox2d().x, 60);
    EXPECT_EQ(bar->bbox2d().width, 80);
    EXPECT_EQ(bar->count(), 1u);
    EXPECT_TRUE(bar->getMenu(0));
    w.stage->remove(bar, 1);

    TavMakeLinkProducer link(w.stage, nullptr);
    w.stage->setProducer(&link);
    w.drag(30, 25, 100, 80);
    w.drag(30, 25, 30, 30);
    w.drag(30, 25, 170, 20);
    EXPECT_TRUE(madeOn(w.stage, {a, b, nameless}).empty())
        << "no end, the same end, a nameless end";
    w.drag(30, 25, 170, 135);
    made = madeOn(w.stage, {a, b, nameless});
    ASSERT_EQ(made.size(), 1u);
    auto* joined = dynamic_cast<TavLinkImage*>(made[0]);
    ASSERT_TRUE(joined);
    EXPECT_STREQ(joined->getFrom(), "a");
    EXPECT_STREQ(joined->getTo(), "b");
    EXPECT_TRUE(joined->hasFlag(TavSelected));
    EXPECT_FALSE(a->hasFlag(TavSelected));
    w.stage->setProducer(nullptr);
}

TEST(MakeProducers, InASceneThePointsLieWhereThePointerDrewThem)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    TavCamera* camera = stage.scene->currentCamera();
    camera->setView(Tav3dPoint(0, 0, 4), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    stage.scene->render();
    Tav2dPoint p0 = stage.project(Tav3dPoint(-0.5f, -0.5f, 0));
    Tav2dPoint p1 = stage.project(Tav3dPoint(0.5f, 0.5f, 0));
    Tav2dPoint p2 = stage.project(Tav3dPoint(0.5f, -0.5f, 0));
    auto near = [](const Tav3dPoint& p, float x, float y) {
        EXPECT_NEAR(p.x, x, 0.03f);
        EXPECT_NEAR(p.y, y, 0.03f);
        EXPECT_NEAR(p.z, 0, 0.001f);
    };

    TavMakeSplinePathProducer spline(stage.scene, nullptr);
    stage.theater->setProducer(&spline);
    for (Tav2dPoint p : {p0, p1, p2}) {
        stage.pointerTo(p.x, p.y);
        stage.button(1, true);
        stage.button(1, false);
    }
    stage.button(3, true);
    stage.button(3, false);
    auto* path = dynamic_cast<Tav3dSplinePath*>(stage.theater->selection(0));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->controlPointsCardinal(), 3u);
    near(path->controlPoint(0), -0.5f, -0.5f);
    near(path->controlPoint(2), 0.5f, -0.5f);

    TavMakePolylineRectangleProducer rectangle(stage.scene, nullptr);
    stage.theater->setProducer(&rectangle);
    stage.drag(1, p0, p1);
    auto* box = dynamic_cast<Tav3dPolyline*>(stage.theater->selection(0));
    ASSERT_TRUE(box);
    ASSERT_NE(box, path);
    EXPECT_FALSE(path->isSelected());
    ASSERT_EQ(box->count(), 5u);
    near(box->point(1), 0.5f, -0.5f);
    near(box->point(3), -0.5f, 0.5f);

    // A link joins the centres of the two actors it was dragged between.
    TavMakeLinkProducer link(stage.scene, nullptr);
    stage.theater->setProducer(&link);
    Tav2dPoint corner = stage.project(Tav3dPoint(-0.5f, 0.5f, 0));
    stage.drag(1, Tav2dPoint(30, 30), corner);
    EXPECT_EQ(stage.theater->selection(0), box) << "from empty space: nothing";
    Tav2dPoint onPath = stage.project(path->pointAt(0.25f));
    stage.drag(1, corner, onPath);
    auto* line = dynamic_cast<Tav3dLine*>(stage.theater->selection(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->count(), 2u);
    stage.theater->remove(&link);

    // A double click ends a polyline at its place, given once.
    TavMakePolylineProducer polyline(stage.scene, nullptr);
    stage.theater->setProducer(&polyline);
    for (Tav2dPoint p : {p0, p1}) {
        stage.pointerTo(p.x, p.y);
        stage.button(1, true);
        stage.button(1, false);
    }
    stage.pointerTo(p2.x, p2.y);
    for (int press = 0; press < 2; press++) {
        XTestFakeButtonEvent(stage.x(), 1, True, CurrentTime);
        XTestFakeButtonEvent(stage.x(), 1, False, CurrentTime);
    }
    stage.pump();
    auto* drawn = dynamic_cast<Tav3dPolyline*>(stage.theater->selection(0));
    ASSERT_TRUE(drawn);
    ASSERT_NE(drawn, line);
    ASSERT_EQ(drawn->count(), 3u);
    near(drawn->point(1), 0.5f, 0.5f);
    near(drawn->point(2), 0.5f, -0.5f);
    stage.theater->remove(&polyline);
}

}  // namespace makeproducer_test
