// The director's last pick, made by real button 1 presses: what each kind
// of actor and face style gives, that unselectable actors are passed
// over, and that accelerators already see the pick of their press.
#include "tavtest.h"

#include <cstring>

namespace lastpick_test {

using tavtest::Stage;

namespace {

// Records the pick the director holds when the press reaches it.
struct PickRecorder : TavAccelerator
{
    // Listens for presses of button 1 alone, so the release that ends each click() does not add to
    // calls.
    PickRecorder() : TavAccelerator(TavEvButtonDown, 1, 0) {}
    void input3d(TavTheater* theater, TavScene*, const TavEvent&) override
    {
        // Copies the pick during the press, so a test can tell what was held then from what
        // lastPick() gives after the release.
        seen = theater->director()->lastPick();
        calls++;
    }
    TavPick seen;
    int calls = 0;
};

// Sets out one actor of each kind, far enough apart that a click aimed at one meets no other: the
// cube at the origin, the line at x = 1.5, the points at x = -1.5 and the label above the cube.
// The strip below the cube stays empty for misses.
struct Scene
{
    Scene()
    {
        TavCamera* camera = stage.scene->getCamera(0);
        // The eye is on the z axis looking at the origin, so the cube's face at z = 0.5 is turned
        // to the viewer and its centre is in the middle of the view.
        camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
        camera->setWindow(-2.5f, -2.5f, 5, 5, 1, 20);
        auto* geometry = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
        geometry->make();
        cube = new Tav3dShape(stage.director, nullptr, geometry);
        stage.theater->append(cube, 0);
        line = new Tav3dLine(stage.director, Tav3dPoint(1.5f, -1, 0), Tav3dPoint(1.5f, 1, 0),
                             nullptr);
        stage.theater->append(line, 0);
        Tav3dPoint dots[] = {{-1.5f, 0.8f, 0}, {-1.5f, 0, 0}, {-1.5f, -0.8f, 0}};
        points = new Tav3dPointSet(stage.director, 3, dots, nullptr);
        stage.theater->append(points, 0);
        label = new Tav3dLabel(stage.director, Tav3dPoint(-0.5f, 1.2f, 0), "MMMMMM", nullptr);
        // Doubling about the origin carries the label's anchor from (-0.5, 1.2) to (-1, 2.4); the
        // translation by (0.5, -1.2) brings it back, so only the size changes.
        label->scale(2, 2, 2, 0);
        label->translate(0.5f, -1.2f, 0, 1);
        stage.theater->append(label, 0);
        stage.theater->add(&recorder);
        stage.theater->installAccelerators(0);
        stage.theater->drawAll(nullptr, nullptr, 1);
    }
    // The recorder is declared after the stage and so is destroyed before it; without this the
    // theater would be left with a pointer to a dead accelerator.
    ~Scene() { stage.theater->remove(&recorder); }

    // Takes a point in the scene, not a pixel, and returns a reference rather than a copy: check
    // one result before the next click.
    const TavPick& click(const Tav3dPoint& at)
    {
        Tav2dPoint pixel = stage.project(at);
        stage.pointerTo(pixel.x, pixel.y);
        stage.button(1, true);
        stage.button(1, false);
        return stage.director->lastPick();
    }

    Stage stage;
    PickRecorder recorder;
    Tav3dShape* cube;
    Tav3dLine* line;
    Tav3dPointSet* points;
    Tav3dLabel* label;
};

} // namespace

TEST(LastPick, EachKindOfActorGivesItsKindIndicesAndPoint)
{
    ZAM_REQUIRE_DISPLAY();
    Scene s;
    ASSERT_TRUE(s.stage.exclusive());

    const TavPick& face = s.click(Tav3dPoint(0, 0, 0.5f));
    EXPECT_EQ(face.kind, TavPickFace);
    EXPECT_EQ(face.actor, s.cube);
    ASSERT_NE(face.geometry, nullptr);
    EXPECT_STREQ(face.geometry->className(), "TavCube");
    // Which index the front face has is left open; only that there is one. A point index of -1
    // means that no point was picked.
    EXPECT_GE(face.face, 0);
    EXPECT_EQ(face.point, -1);
    // The hit lies on the front face, not at the cube's centre, where z would be 0.
    EXPECT_NEAR(face.hit.z, 0.5f, 0.005f);
    EXPECT_NEAR(face.hit.x, 0, 0.01f);
    EXPECT_NEAR(face.hit.y, 0, 0.01f);
    EXPECT_EQ(s.recorder.calls, 1);
    EXPECT_EQ(s.recorder.seen.actor, s.cube) << "the accelerator sees the pick of its own press";

    const TavPick& line = s.click(Tav3dPoint(1.5f, 0.3f, 0));
    EXPECT_EQ(line.kind, TavPickLine);
    EXPECT_EQ(line.actor, s.line);
    // A line actor has no geometry to name, yet it gives face 0, unlike a miss, which gives -1.
    EXPECT_EQ(line.geometry, nullptr);
    EXPECT_EQ(line.face, 0);
    EXPECT_NEAR(line.hit.x, 1.5f, 0.015f);

    const TavPick& point = s.click(Tav3dPoint(-1.5f, -0.8f, 0));
    EXPECT_EQ(point.kind, TavPickPoint);
    EXPECT_EQ(point.actor, s.points);
    // Indices count from 0 in the order of dots, so the third dot, at y = -0.8, is 2.
    EXPECT_EQ(point.point, 2);
    EXPECT_EQ(point.face, -1);

    const TavPick& box = s.click(Tav3dPoint(0, 1.25f, 0));
    EXPECT_EQ(box.kind, TavPickBox);
    EXPECT_EQ(box.actor, s.label);

    const TavPick& miss = s.click(Tav3dPoint(0, -1.8f, 0));
    EXPECT_EQ(miss.kind, TavPickNone);
    EXPECT_EQ(miss.actor, nullptr);
    EXPECT_EQ(miss.geometry, nullptr);
    EXPECT_EQ(miss.face, -1);
    EXPECT_EQ(miss.point, -1);
    // Five presses so far, and the one that hit nothing reached the recorder too.
    EXPECT_EQ(s.recorder.calls, 5);

    // Another button makes no pick.
    s.click(Tav3dPoint(0, 0, 0.5f));
    // Button 1 gave TavPickNone at this spot, so a pick by button 3 would show as the loss of the
    // cube.
    Tav2dPoint off = s.stage.project(Tav3dPoint(0, -1.8f, 0));
    s.stage.pointerTo(off.x, off.y);
    s.stage.button(3, true);
    s.stage.button(3, false);
    EXPECT_EQ(s.stage.director->lastPick().actor, s.cube);
}

TEST(LastPick, FaceStylesPickCornersEdgesOrFacesAndUnselectableActorsArePassedOver)
{
    ZAM_REQUIRE_DISPLAY();
    Scene s;
    ASSERT_TRUE(s.stage.exclusive());

    s.cube->setFrontStyle(TavStyleLines);
    EXPECT_EQ(s.click(Tav3dPoint(0, 0, 0.5f)).kind, TavPickNone) << "a wireframe face is empty";
    // This is the middle of the front face's right edge, halfway between corners at y = -0.5 and y
    // = 0.5.
    const TavPick& edge = s.click(Tav3dPoint(0.5f, 0, 0.5f));
    EXPECT_EQ(edge.kind, TavPickLine);
    EXPECT_EQ(edge.actor, s.cube);
    EXPECT_GE(edge.face, 0);

    // With points only, the same edge middle gives nothing, as the nearest corner is 0.5 away.
    s.cube->setFrontStyle(TavStylePoints);
    EXPECT_EQ(s.click(Tav3dPoint(0.5f, 0, 0.5f)).kind, TavPickNone);
    const TavPick& corner = s.click(Tav3dPoint(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(corner.kind, TavPickPoint);
    // The index goes straight into the series' points below, so a negative one has to stop the
    // test here.
    ASSERT_GE(corner.point, 0);
    const Tav3dPoint& v = s.cube->series()->points()[corner.point];
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, 0.5f);

    // A marker in front of the cube, not selectable: the cube is picked.
    s.cube->setFrontStyle(TavStyleFilled);
    auto* sphere = new TavSphere(0.2f, Tav3dPoint(0, 0, 1), 8);
    sphere->make();
    auto* marker = new Tav3dShape(s.stage.director, nullptr, sphere);
    marker->setSelectable(0);
    s.stage.theater->append(marker, 0);
    // The sphere reaches z = 1.2 on the line of sight through the cube's centre, so both actors
    // lie under this pixel and the nearer one must be skipped.
    EXPECT_EQ(s.click(Tav3dPoint(0, 0, 1.2f)).actor, s.cube);
    marker->setSelectable(1);
    EXPECT_EQ(s.click(Tav3dPoint(0, 0, 1.2f)).actor, marker);

    // Removing the picked actor forgets the pick; so does deleting the
    // theater that holds it, or the geometry picked.
    s.stage.theater->remove(marker, 1);
    EXPECT_EQ(s.stage.director->lastPick().actor, nullptr);
    EXPECT_EQ(s.stage.director->lastPick().kind, TavPickNone);
    EXPECT_EQ(s.click(Tav3dPoint(0, 0, 0.5f)).actor, s.cube);
    s.cube->setSeries(nullptr);
    EXPECT_EQ(s.stage.director->lastPick().geometry, nullptr);
    // No press is made in this theater, so the pick of its line is handed to the director with
    // setLastPick().
    auto* other = new TavTheater(s.stage.director);
    other->append(new Tav3dLine(s.stage.director, Tav3dPoint(), Tav3dPoint(1, 0, 0), nullptr), 0);
    TavPick held;
    held.kind = TavPickLine;
    held.actor = other->object("");
    s.stage.director->setLastPick(held);
    delete other;
    EXPECT_EQ(s.stage.director->lastPick().actor, nullptr);
}

}  // namespace lastpick_test
