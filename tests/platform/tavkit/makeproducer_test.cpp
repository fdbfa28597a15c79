// The producers that make actors, driven with real input on a stage and in
// a scene: what each gesture makes, where, and what it leaves alone.
#include "stagetest.h"

#include <tav/linkimage.h>
#include <tav/makeproducers.h>
#include <tav/selectproducer.h>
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

// Whether a pixel of the square of 3 around the point is not the colour.
bool drawnNear(Panel& w, int px, int py, const tavtest::RGB& colour)
{
    for (const tavtest::RGB& p : w.pixels(px - 1, py - 1, 3, 3))
        if (!(p == colour))
            return true;
    return false;
}

// Two boxes of one name, as two drops of one tool are, that the select
// producer moves.
std::pair<TavReliefRectangle*, TavReliefRectangle*> twins(Panel& w, const Tav2dRect& first,
                                                         const Tav2dRect& second)
{
    auto* a = new TavReliefRectangle(w.director, first, 2);
    auto* b = new TavReliefRectangle(w.director, second, 2);
    for (TavReliefRectangle* twin : {a, b}) {
        twin->setName("twin");
        twin->setFlag(TavMoveable, 1);
        w.stage->append(twin, 0);
    }
    return {a, b};
}

// The only link of the stage, or null.
TavLinkImage* linkOn(TavStage* stage)
{
    TavLinkImage* found = nullptr;
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* link = dynamic_cast<TavLinkImage*>(all[i]))
            found = found ? nullptr : link;
    delete[] all;
    return found;
}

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
    EXPECT_TRUE(madeOn(w.stage, {a, b, nameless}).empty()) << "no end, the same end";
    w.drag(30, 25, 170, 135);
    made = madeOn(w.stage, {a, b, nameless});
    ASSERT_EQ(made.size(), 1u);
    auto* joined = dynamic_cast<TavLinkImage*>(made[0]);
    ASSERT_TRUE(joined);
    EXPECT_STREQ(joined->getFrom(), "a");
    EXPECT_STREQ(joined->getTo(), "b");
    EXPECT_TRUE(joined->hasFlag(TavSelected));
    EXPECT_FALSE(a->hasFlag(TavSelected));
    w.stage->remove(joined, 1);
    // The link keeps the actor itself, so an end needs no name.
    w.drag(30, 25, 170, 20);
    made = madeOn(w.stage, {a, b, nameless});
    ASSERT_EQ(made.size(), 1u);
    joined = dynamic_cast<TavLinkImage*>(made[0]);
    ASSERT_TRUE(joined);
    Tav2dPoint from, to;
    EXPECT_TRUE(joined->ends(from, to));
    EXPECT_EQ(to.x, 150) << "the nameless end's left side";
    w.stage->setProducer(nullptr);
}

// A link drawn from one of two boxes of one name to the other joins those
// two, a line running from the press to the pointer while the button is
// held; when the user drags an end away, the line goes along, and nothing
// of it stays where it ran.
TEST(MakeProducers, ALinkJoinsTheTwoActorsDrawnBetweenThoughTheyShareAName)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto [first, second] = twins(w, Tav2dRect(10, 80, 30, 30), Tav2dRect(180, 150, 30, 30));
    const tavtest::RGB background = w.pixel(100, 40);
    TavMakeLinkProducer producer(w.stage, nullptr);
    w.stage->setProducer(&producer);
    w.pointerTo(12, 105);
    XTestFakeButtonEvent(w.x(), 1, True, CurrentTime);
    w.pump();
    for (int i = 1; i <= 6; i++)
        w.pointerTo(12 + (185 - 12) * i / 6, 105 + (176 - 105) * i / 6);
    // Half way from (12, 105) to (185, 176).
    EXPECT_TRUE(drawnNear(w, 98, 140, background)) << "no line while the button is held";
    XTestFakeButtonEvent(w.x(), 1, False, CurrentTime);
    w.pump();
    EXPECT_FALSE(drawnNear(w, 98, 140, background)) << "the line drawn stays";
    TavLinkImage* link = linkOn(w.stage);
    ASSERT_NE(link, nullptr);
    Tav2dPoint from, to;
    ASSERT_TRUE(link->ends(from, to));
    EXPECT_EQ(from.x, 40);
    EXPECT_EQ(to.x, 180) << "the second box's left side";
    // The link runs from (40, 101) to (180, 159).
    EXPECT_TRUE(drawnNear(w, 70, 113, background));

    TavSelectProducer select(w.stage, nullptr);
    select.getMoveProducer()->opaque = 1;
    w.stage->setProducer(&select);
    w.pointerTo(195, 165);
    XTestFakeButtonEvent(w.x(), 1, True, CurrentTime);
    w.pump();
    for (int i = 1; i <= 8; i++)
        w.pointerTo(195, 165 + 5 * i);
    // Still held, and from (40, 105) to (180, 195) now.
    ASSERT_EQ(second->bbox2d().y, 190);
    EXPECT_FALSE(drawnNear(w, 70, 113, background)) << "the line stays where it ran";
    EXPECT_TRUE(drawnNear(w, 70, 124, background));
    XTestFakeButtonEvent(w.x(), 1, False, CurrentTime);
    w.pump();
    const Tav2dRect box = link->bbox2d();
    EXPECT_LE(box.y, 105);
    EXPECT_GE(box.y + box.height, 195);
    EXPECT_EQ(first->bbox2d().x, 10);
    w.stage->setProducer(nullptr);
}

// Saved, a panel names each link's ends by their place in the file, so a
// link between boxes of one name comes back joining them; one written
// before (its ends by name only) joins the first actors of the names, and
// a place the file lacks fails the read.  Cut and pasted with its ends, a
// link joins the pasted copies.
TEST(MakeProducers, ALinkKeepsItsEndsThroughTheFileAndTheClipboard)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::TempDir dir;
    const std::string file = dir.file("links.tav");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    twins(w, Tav2dRect(10, 80, 30, 30), Tav2dRect(180, 150, 30, 30));
    TavMakeLinkProducer producer(w.stage, nullptr);
    w.stage->setProducer(&producer);
    w.drag(25, 95, 195, 165);
    w.stage->setProducer(nullptr);
    ASSERT_NE(linkOn(w.stage), nullptr);
    ASSERT_TRUE(w.stage->save(file.c_str()));

    auto ends = [](TavStage* stage, Tav2dPoint& from, Tav2dPoint& to) {
        TavLinkImage* link = linkOn(stage);
        return link && link->ends(from, to);
    };
    // The ends of the link of the file read into a stage of its own.
    auto readEnds = [&](Tav2dPoint& from, Tav2dPoint& to) {
        TavStage read(w.director, Tav2dRect(0, 0, 240, 200), "Read", 0, 0);
        return read.read(file.c_str(), -1) && ends(&read, from, to);
    };
    Tav2dPoint from, to;
    ASSERT_TRUE(readEnds(from, to));
    EXPECT_EQ(from.x, 40);
    EXPECT_EQ(to.x, 180) << "the second box's left side";

    unsigned count = 0;
    TavActor** all = w.stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        all[i]->setSelected(1);
    delete[] all;
    w.stage->cut();
    ASSERT_EQ(w.stage->cardinal(), 0u);
    w.stage->paste(Tav2dPoint(50, 20), 0);
    ASSERT_EQ(w.stage->cardinal(), 3u);
    // The copies lie 40 to the right of and 60 above the boxes cut.
    ASSERT_TRUE(ends(w.stage, from, to));
    EXPECT_EQ(from.x, 80);
    EXPECT_EQ(to.x, 220) << "the second copy's left side";

    // A file of before: its link names two ends, found by name.
    w.stage->object("twin")->setName("first");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    std::string text = tavtest::readAll(file);
    const std::string joins = " joins 0 1";
    const std::size_t at = text.find(joins);
    ASSERT_NE(at, std::string::npos) << text;
    stagetest::writeAll(file, std::string(text).erase(at, joins.size()));
    ASSERT_TRUE(readEnds(from, to));
    EXPECT_EQ(from.x, 80);
    EXPECT_EQ(to.x, 220);
    stagetest::writeAll(file, std::string(text).replace(at, joins.size(), " joins 0 7"));
    TavStage bad(w.director, Tav2dRect(0, 0, 240, 200), "Bad", 0, 0);
    EXPECT_FALSE(bad.read(file.c_str(), -1));
    EXPECT_EQ(bad.cardinal(), 0u);
}

// In a scene the line being drawn runs from the press to the pointer, and
// the link made runs between the middles of its two ends wherever they
// go, also once saved and read back.
TEST(MakeProducers, InASceneALinkShowsWhileDrawnAndFollowsItsEnds)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::TempDir dir;
    const std::string file = dir.file("link3d.tav");
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    stage.scene->currentCamera()->setView(Tav3dPoint(0, 0, 4), Tav3dPoint(0, 0, 0),
                                          Tav3dVector(0, 1, 0));
    auto ball = [&](TavTheater* theater, const char* name, const Tav3dPoint& at) {
        auto* sphere = new TavSphere(0.25f, Tav3dPoint(), 12);
        sphere->make();
        auto* shape = new Tav3dShape(stage.director, nullptr, sphere);
        shape->setName(name);
        shape->translate(at.x, at.y, at.z, 0);
        theater->append(shape, 0);
        return shape;
    };
    ball(stage.theater, "first", Tav3dPoint(-0.8f, 0, 0));
    Tav3dShape* second = ball(stage.theater, "second", Tav3dPoint(0.8f, 0.4f, 0));
    stage.scene->render();
    const tavtest::RGB black{0, 0, 0};
    const Tav2dPoint a = stage.project(Tav3dPoint(-0.8f, 0, 0));
    const Tav2dPoint b = stage.project(Tav3dPoint(0.8f, 0.4f, 0));
    const Tav2dPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    // Whether a pixel of the square of 3 around the point is not black.
    auto lit = [&](const Tav2dPoint& p) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (!(stage.pixel(p.x + dx, p.y + dy) == black))
                    return true;
        return false;
    };

    TavMakeLinkProducer producer(stage.scene, nullptr);
    stage.theater->setProducer(&producer);
    // Pressed and moved 8 pixels below the middles: the line shows there.
    stage.pointerTo(a.x, a.y + 8);
    stage.button(1, true);
    for (int i = 1; i <= 8; i++)
        stage.pointerTo(a.x + (b.x - a.x) * i / 8, a.y + 8 + (b.y - a.y) * i / 8);
    EXPECT_TRUE(lit(Tav2dPoint(middle.x, middle.y + 8))) << "no line while the button is held";
    stage.button(1, false);
    EXPECT_FALSE(lit(Tav2dPoint(middle.x, middle.y + 8))) << "the line drawn stays";
    auto* line = dynamic_cast<Tav3dLine*>(stage.theater->selection(0));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(lit(middle));

    auto near = [](const Tav3dPoint& p, float x, float y) {
        EXPECT_NEAR(p.x, x, 0.001f);
        EXPECT_NEAR(p.y, y, 0.001f);
    };
    second->translate(0, -0.8f, 0, 1);
    ASSERT_EQ(line->count(), 2u);
    near(line->point(0), -0.8f, 0);
    near(line->point(1), 0.8f, -0.4f);
    EXPECT_NEAR(line->bbox3d(1).y, -0.4f, 0.001f);
    stage.pump();
    EXPECT_FALSE(lit(middle)) << "the line stays where it ran";
    EXPECT_TRUE(lit(stage.project(Tav3dPoint(0, -0.2f, 0))));

    ASSERT_TRUE(stage.theater->save(file.c_str()));
    TavTheater read(stage.director);
    ASSERT_TRUE(read.read(file.c_str()));
    Tav3dLine* readLine = nullptr;
    unsigned count = 0;
    TavActor** all = read.objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* l = dynamic_cast<Tav3dLine*>(all[i]))
            readLine = l;
    delete[] all;
    ASSERT_NE(readLine, nullptr);
    read.object("first")->translate(0, 0.5f, 0, 1);
    near(readLine->point(0), -0.8f, 0.5f);
    near(readLine->point(1), 0.8f, -0.4f);
    stage.theater->setProducer(nullptr);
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
