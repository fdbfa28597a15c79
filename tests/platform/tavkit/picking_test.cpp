// Picking on the CPU with the matrices of drawing, and the camera's fit.
#include "tavtest.h"

#include <algorithm>
#include <cmath>
#include <vector>

using tavtest::Stage;

namespace picking_test {

TavRGB white(unsigned, unsigned)
{
    return TavRGB(1, 1, 1);
}

TEST(Picking, ContainsFindsTheShapeItsFaceAndThePoint)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavCamera* camera = stage.scene->getCamera(0);
    camera->setView(Tav3dPoint(-4, 4.5f, -5), Tav3dPoint(0, 0.2f, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-1.28f, -1.28f, 2.56f, 2.56f, 0, 10);
    camera->setScale(1.3f);
    TavSeries* grid = tavtest::flatGrid(4, 4, white, false);
    // A relief: every vertex at its own height.
    for (unsigned i = 0; i < 25; i++)
        grid->points()[i].y = 0.05f * float(i % 7);
    grid->complete();
    auto* shape = new Tav3dShape(stage.director, nullptr, grid);
    shape->setCull(0);
    stage.theater->append(shape, 0);
    auto* lamp = new Tav3dShape(stage.director, nullptr, nullptr);
    auto* sphere = new TavSphere(0.05f, Tav3dPoint(3, 3, 3), 10);
    sphere->make();
    lamp->setSeries(sphere);
    stage.theater->append(lamp, 0);

    // Vertex (2, 1): inside the grid, shared by faces of cells (1..2, 0..1).
    // Picks go through whole pixels: the one nearest to the vertex's
    // picture meets the relief on the ray through it, a pixel or so from
    // the vertex.
    Tav3dPoint vertex = grid->points()[2 * 5 + 1];
    Tav3dPoint shown = stage.inWindow(vertex);
    Tav2dPoint pixel = Tav2dPoint::nearest(shown.x, shown.y);
    TavActor* found = stage.theater->contains(pixel, stage.scene, 0, nullptr, 0);
    ASSERT_EQ(found, shape);
    EXPECT_EQ(stage.scene->pickedActor(), shape);
    unsigned long face = stage.scene->pickedFace();
    EXPECT_TRUE(face == 5 || face == 6 || face == 9 || face == 10) << face;
    Tav3dPoint hit = stage.scene->pickedPoint();
    Tav3dPoint hitShown = stage.inWindow(hit);
    EXPECT_NEAR(hitShown.x, float(pixel.x), 0.05f);
    EXPECT_NEAR(hitShown.y, float(pixel.y), 0.05f);
    float size = 2;
    EXPECT_NEAR(hit.x, vertex.x, 0.025f * size);
    EXPECT_NEAR(hit.y, vertex.y, 0.025f * size);
    EXPECT_NEAR(hit.z, vertex.z, 0.025f * size);

    // Off the shape: null, and the scene's last pick is cleared.
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(1, 1), stage.scene, 0, nullptr, 0), nullptr);
    EXPECT_EQ(stage.scene->pickedActor(), nullptr);

    // A hidden actor, or one on a layer hidden in the scene, is not picked.
    shape->setVisible(0);
    EXPECT_EQ(stage.theater->contains(pixel, stage.scene, 0, nullptr, 0), nullptr);
    shape->setVisible(1);
    stage.theater->layer(0, 0)->setVisible(stage.scene, 0);
    EXPECT_EQ(stage.theater->contains(pixel, stage.scene, 0, nullptr, 0), nullptr);
}

// A ribbon over points it shares with others, as the roller's ribbons
// share theirs: its bounds are those of the points its cells join, and a
// ray meets the cell it passes through, or, drawn as corners, a corner of
// the ribbon, never a point that no cell names.
TEST(Picking, AnIndexedGridIsBoundedAndMetWhereItsCellsLie)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavSeries* series = tavtest::ribbonAmongStrays();
    ASSERT_EQ(series->isComplete(), 1);
    auto* ribbon = new Tav3dShape(stage.director, nullptr, series);
    ribbon->setCull(0);
    stage.theater->append(ribbon, 0);

    EXPECT_EQ(tavtest::sides(ribbon->bbox3d(1)), (std::array<float, 6>{0, 0, 0, 3, 1, 0}));

    // Straight through the plane of the ribbon at (x, y).
    auto pick = [&](float x, float y, TavHit& hit) {
        return stage.theater->contains3d(Tav3dPoint(x, y, 5), Tav3dPoint(x, y, -5), 0.05f, hit);
    };
    TavHit hit;
    for (unsigned f = 0; f < 3; f++) {
        SCOPED_TRACE(f);
        for (float y : {0.2f, 0.8f}) {
            ASSERT_EQ(pick(float(f) + 0.3f, y, hit), ribbon) << y;
            EXPECT_EQ(hit.kind, TavPickFace);
            EXPECT_EQ(hit.face, f);
            EXPECT_EQ(hit.geometry, series);
        }
    }
    EXPECT_EQ(pick(1.5f, 1.5f, hit), nullptr) << "between the ribbon and the stray point";
    EXPECT_EQ(pick(3.5f, 0.5f, hit), nullptr) << "past its last cell";

    ribbon->setFrontStyle(TavStylePoints);
    ASSERT_EQ(pick(1, 1, hit), ribbon);
    EXPECT_EQ(hit.kind, TavPickPoint);
    EXPECT_EQ(hit.pointIndex, 5) << "the top of column 1";
    EXPECT_EQ(pick(1.5f, 2, hit), nullptr) << "the stray point";
}

// Invariant actors are met before the world's; a selectable backdrop, at
// the far side of the invariant frame, only where no world actor lies.
TEST(Picking, InvariantActorsLieAboveTheWorldAndABackdropBelowIt)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    auto* ground = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(2, 2, white, false));
    ground->setCull(0);
    ground->scale(0.5f, 0.5f, 0.5f, 0);
    stage.theater->append(ground, 0);
    auto* label = new Tav3dLabel(stage.director, Tav3dPoint(-0.2f, 0, 0), "MMMM", nullptr);
    label->scale(2, 2, 2, 0);
    label->setInvariant(1);
    stage.theater->append(label, 0);
    auto* corners = new Tav3dPoint[4]{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
    auto* square = new TavSeries(4, 4, 0);
    square->setNonIndexed(new TavShare(4, corners, 1, 1), nullptr, nullptr, nullptr, nullptr);
    auto* backdrop = new Tav3dShape(stage.director, nullptr, square);
    backdrop->setCull(0);
    backdrop->setInvariant(1);
    stage.theater->append(backdrop, 0);
    Tav3dPoint centre = stage.scene->invariantMatrix()->apply(Tav3dPoint(0, 0.1f, 0));
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(int(centre.x), int(centre.y)), stage.scene, 0,
                                      nullptr, 0),
              label);
    Tav2dPoint onGround = stage.project(Tav3dPoint(-0.35f, 0, 0.35f));
    EXPECT_EQ(stage.theater->contains(onGround, stage.scene, 0, nullptr, 0), ground);
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(3, 3), stage.scene, 0, nullptr, 0), backdrop);
    // The line's stroke is met within a few pixels.
    auto* line = new Tav3dLine(stage.director, Tav3dPoint(-1, 0.5f, 0.9f), Tav3dPoint(1, 0.5f, 0.9f),
                               nullptr);
    stage.theater->append(line, 0);
    Tav2dPoint onLine = stage.project(Tav3dPoint(0.5f, 0.5f, 0.9f));
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(onLine.x, onLine.y + 1), stage.scene, 0, nullptr, 0),
              line);
}

TEST(Picking, EmptyTheaterGivesNothingAndKeepsTheCamera)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TavCamera* camera = stage.scene->getCamera(0);
    camera->setWindow(-2, -2, 4, 4, 1, 50);
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(50, 50), stage.scene, 0, nullptr, 0), nullptr);
    Tav3dBox box = stage.theater->contentsBBox(0);
    EXPECT_TRUE(box.empty);
    EXPECT_EQ(box.width + box.height + box.depth, 0);
    EXPECT_EQ(camera->fit(stage.theater, 1.0f), 0);
    EXPECT_EQ(camera->width(), 4);
    EXPECT_EQ(camera->farPlane(), 50);
    // A series without vertices draws and picks nothing.
    auto* empty = new Tav3dShape(stage.director, nullptr, new TavSeries(4, 3, 0, 0));
    stage.theater->append(empty, 0);
    EXPECT_EQ(stage.theater->contains(Tav2dPoint(50, 50), stage.scene, 0, nullptr, 0), nullptr);
    EXPECT_EQ(camera->fit(stage.theater, 1.0f), 0);
}

// The fit frames the contents whole and centred, a tenth of the view free
// on each side of the way they fill, in both projections and wherever they
// lie: in front of the eye, nearer than its near plane or behind it.  The
// eye steps back along its line of sight where it must.  What lies far off
// but does not show in the world, or is a helper that the theater's files
// leave out, is no part of the contents: neither framed nor in their box.
TEST(Picking, FitFramesTheContents)
{
    ZAM_REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        bool orthographic;
        float towardsEye;
    } cases[] = {
        {"perspective", false, 0},
        {"perspective, one nearer than the near plane, one behind the eye", false, 9},
        {"perspective, both behind the eye", false, 14},
        {"orthographic", true, 0},
        // Its near plane lies 1 behind the eye.
        {"orthographic, one behind the eye, one behind the near plane", true, 10.5f},
        {"orthographic, both behind the eye", true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        TavCamera* camera = stage.scene->getCamera(0);
        camera->setView(Tav3dPoint(0, 0, 10), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
        if (c.orthographic)
            camera->setOrthographic(-0.1f, -0.1f, 0.2f, 0.2f, -1, 1);
        else
            camera->setWindow(-0.1f, -0.1f, 0.2f, 0.2f, 1, 2);
        std::vector<Tav3dPoint> corners;
        for (Tav3dPoint centre : {Tav3dPoint(-3, 1, 0), Tav3dPoint(2, -2, 1.5f)}) {
            centre.z += c.towardsEye;
            auto* cube = new TavCube(centre, Tav3dVector(0.5f, 0.5f, 0.5f));
            cube->make();
            stage.theater->append(new Tav3dShape(stage.director, nullptr, cube), 0);
            for (int i = 0; i < 8; i++)
                corners.emplace_back(centre.x + (i & 1) * 0.5f, centre.y + (i & 2 ? 0.5f : 0),
                                     centre.z + (i & 4 ? 0.5f : 0));
        }
        auto* far = new Tav3dLabel(stage.director, Tav3dPoint(50, 50, 0), "FAR", nullptr);
        far->setInvariant(1);
        stage.theater->append(far, 0);
        // Far off: a hidden cube, and a cube that the files leave out.
        for (bool hidden : {true, false}) {
            auto* cube = new TavCube(Tav3dPoint(-40, 30, -20), Tav3dVector(1, 1, 1));
            cube->make();
            auto* aside = new Tav3dShape(stage.director, nullptr, cube);
            if (hidden)
                aside->setVisible(0);
            else
                aside->setPersistent(0);
            stage.theater->append(aside, 0);
        }
        Tav3dBox cubes;
        for (const Tav3dPoint& p : corners)
            cubes.add(p);
        const Tav3dBox contents = stage.theater->contentsBBox(0);
        EXPECT_NEAR(contents.x, cubes.x, 1e-5);
        EXPECT_NEAR(contents.y, cubes.y, 1e-5);
        EXPECT_NEAR(contents.z, cubes.z, 1e-5);
        EXPECT_NEAR(contents.width, cubes.width, 1e-5);
        EXPECT_NEAR(contents.height, cubes.height, 1e-5);
        EXPECT_NEAR(contents.depth, cubes.depth, 1e-5);
        EXPECT_EQ(camera->fit(1.0f), 1);
        if (c.orthographic)
            camera->setOrthographic(camera->x(), camera->y(), camera->width(), camera->height(), -1,
                                    camera->farPlane() + 10);
        EXPECT_FLOAT_EQ(camera->eye().x, 0);
        EXPECT_FLOAT_EQ(camera->eye().y, 0);
        EXPECT_FLOAT_EQ(camera->at().z, 0);
        const float width = float(stage.scene->width()), height = float(stage.scene->height());
        float left = width, right = 0, top = height, bottom = 0;
        for (const Tav3dPoint& p : corners) {
            Tav3dPoint q = stage.scene->currentMatrix()->apply(p);
            left = std::min(left, q.x), right = std::max(right, q.x);
            top = std::min(top, q.y), bottom = std::max(bottom, q.y);
            EXPECT_GE(q.z, 0);
            EXPECT_LE(q.z, 1);
        }
        EXPECT_NEAR(left + right, width, 0.5f);
        EXPECT_NEAR(top + bottom, height, 0.5f);
        EXPECT_NEAR(std::max((right - left) / (0.8f * width), (bottom - top) / (0.8f * height)),
                    1, 1e-3);
    }
}

} // namespace picking_test
