// Drawing under Xvfb, checked from the scene window's pixels: per-vertex
// colours unlit and lit, lighting by face orientation, invariant actors,
// layers per scene, and batches.
#include "tavtest.h"

#include <cmath>
#include <fstream>

using tavtest::RGB;
using tavtest::Stage;
using tavtest::TempDir;

namespace drawing_test {

// Cell (r, c) of a 4 by 4 grid gets a colour of its own at all four of its
// corners only where r and c are both even, so the cells (0, 0), (0, 2),
// (2, 0), (2, 2) are single-coloured.
TavRGB checker(unsigned r, unsigned c)
{
    // Indexed by twice the row half plus the column half: 0 red, 1 green, 2 blue, 3 yellow.
    static const TavRGB colors[] = {TavRGB(1, 0, 0), TavRGB(0, 1, 0), TavRGB(0, 0, 1),
                                    TavRGB(1, 1, 0)};
    // Halving pairs up neighbouring vertices and the remainder wraps around. Vertex (2, 3) gives 1
    // * 2 + 1 = 3, yellow, while vertex row 4 wraps to the colours of row 0, so the cells between
    // rows 3 and 4 blend two colours.
    return colors[(r / 2 % 2) * 2 + c / 2 % 2];
}

// The same colour at whatever vertex is asked for. Unlit it reads back as 0.8 * 255 = 204, or
// 0xcc, the value that the tests below compare with.
TavRGB grey(unsigned, unsigned)
{
    return TavRGB(0.8f, 0.8f, 0.8f);
}

// Turns a grid cell into the window point of its centre. Columns run from +x to -x and rows from
// -z to +z, so cell (0, 0) of a 4 by 4 grid lies at x 0.75, z -0.75. The cell numbers are floats:
// r = 0.5 of two rows gives z 0, the line between the rows.
Tav2dPoint cellCentre(Stage& stage, unsigned rows, unsigned columns, float r, float c)
{
    return stage.project(
        Tav3dPoint(1.0f - 2.0f * (c + 0.5f) / columns, 0, -1.0f + 2.0f * (r + 0.5f) / rows));
}

// An unlit, invariant square of one colour, from -half to half in x and y
// at the depth z of the frame fixed to the view.
Tav3dShape* invariantSquare(Stage& stage, float half, float z, const TavRGB& color)
{
    auto* points = new Tav3dPoint[4]{{-half, -half, z}, {half, -half, z}, {half, half, z},
                                     {-half, half, z}};
    // One colour at the four corners, so interpolation between them can't change it and the pixels
    // can be compared exactly.
    auto* colors = new TavRGB[4]{color, color, color, color};
    auto* square = new TavSeries(4, 4, 0);
    // Points and colours only. The third place takes normals and the fourth texture coordinates,
    // neither of which an unlit, untextured square needs.
    square->setNonIndexed(new TavShare(4, points, 1, 1), new TavShare(4, colors, 1, 1), nullptr,
                          nullptr, nullptr);
    auto* shape = new Tav3dShape(stage.director, nullptr, square);
    // Without lighting the vertex colour reaches the pixel unchanged, and without culling the
    // square shows whichever way its face is turned.
    shape->lightOn(0);
    shape->setCull(0);
    shape->setInvariant(1);
    return shape;
}

// Samples the centres of two cells whose four corners agree, where smooth interpolation has
// nothing to mix and the exact vertex colour must appear. Cells between differently coloured
// vertices would give blends.
TEST(Drawing, UnlitVertexColoursFillCellsWhoseCornersAgree)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(4, 4, checker, false));
    shape->lightOn(0);
    shape->setSmooth(1);
    shape->setCull(0);
    stage.theater->append(shape, 0);
    stage.scene->render();
    // Cell (0, 0) has corners (0,0), (0,1), (1,0), (1,1): all colour 0 (red).
    Tav2dPoint p = cellCentre(stage, 4, 4, 0, 0);
    EXPECT_EQ(stage.pixel(int(p.x), int(p.y)), (RGB{255, 0, 0}));
    // Cell (2, 2) has corners (2..3, 2..3): all colour 3 (yellow).
    p = cellCentre(stage, 4, 4, 2, 2);
    EXPECT_EQ(stage.pixel(int(p.x), int(p.y)), (RGB{255, 255, 0}));
    // Off the grid the background shows.
    EXPECT_EQ(stage.pixel(1, 1), (RGB{0, 0, 0}));
}

// Vertex normals as the relief computes them: the sum of the normals of
// the faces around each vertex, normalised, and reversed when asked.
TavSeries* withVertexNormals(TavSeries* old, bool reverse)
{
    unsigned n = old->vertexCardinal(), faces = old->faceCardinal(), k = old->vertexPerFace();
    // The sums below start from what the default constructor leaves here, so the vectors have to
    // begin at zero.
    auto* normals = new Tav3dVector[n];
    for (unsigned f = 0; f < faces; f++)
        for (unsigned j = 0; j < k; j++) {
            // The corner lookup leads from a face to its vertex number, so faces that meet at a
            // vertex add to the same entry, whether the series is indexed or not.
            Tav3dVector& v = normals[old->corner(f, j)];
            const Tav3dVector& fn = old->faceNormals()[f];
            v = Tav3dVector(v.x + fn.x, v.y + fn.y, v.z + fn.z);
        }
    for (unsigned i = 0; i < n; i++) {
        Tav3dVector& v = normals[i];
        float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // The sign goes into the scale, so one multiplication both normalises and reverses. The
        // length must not be zero: each vertex needs a face, and the normals around it must not
        // cancel out, as holds for the tents.
        float s = (reverse ? -1 : 1) / length;
        v = Tav3dVector(v.x * s, v.y * s, v.z * s);
    }
    // Type 0 is a grid and is built from its rows and columns. Other types take the vertices per
    // face and 0, as in tentTriangles, which passes 4, 3, 0.
    auto* series = new TavSeries(old->type(), old->type() == 0 ? old->rows() : k,
                                 old->type() == 0 ? old->columns() : 0, 0);
    auto* share = new TavShare(n, normals, 1, 1);
    if (old->isIndexed()) {
        // Points and colours are taken over from the old series through their shares; the normals
        // are the new part.
        series->setIndexed(old->sharedPoints(), old->sharedColors(), share, nullptr, nullptr);
        // There is one normal per vertex, in vertex order, so the index of the points serves the
        // colours and the normals too.
        series->setIndex(1, old->cardinal(), old->index(), old->index(), old->index(), nullptr,
                         nullptr);
    } else
        series->setNonIndexed(old->sharedPoints(), old->sharedColors(), share, nullptr, nullptr);
    // The old series is used up: callers must read what they need from it before the call and go
    // on with the result. It can go only now, after its shares, index and sizes have been read.
    delete old;
    series->complete();
    series->completeNormals();
    return series;
}

// A 2 by 2 grid whose middle column is raised: the cells of column 0 lean
// towards +x, those of column 1 towards -x.
TavSeries* tent()
{
    // A 2 by 2 grid has 3 by 3 vertices, hence the loop up to and including 2 and the step of 3.
    // The raised middle vertices are numbers 1, 4 and 7.
    TavSeries* s = tavtest::flatGrid(2, 2, grey, false);
    for (unsigned r = 0; r <= 2; r++)
        s->points()[r * 3 + 1].y = 0.5f;
    // The heights changed after the grid was built, so the series is completed again before its
    // face normals are read.
    s->complete();
    return s;
}

// The same tent as the bad-data removal cuts it: triangles (A, C, D) and
// (D, B, A) per cell, indexed, whose right-handed normals point down.
TavSeries* tentTriangles()
{
    TavSeries* grid = tent();
    std::vector<unsigned> index;
    for (unsigned r = 0; r < 2; r++)
        for (unsigned c = 0; c < 2; c++) {
            // Vertex numbers of the cell's corners: a and b on row r, cc and d on the next. Cell
            // (1, 0) gives 3, 4, 6, 7 and so the triangles 3, 6, 7 and 7, 4, 3. With columns
            // running towards -x and rows towards +z, this winding turns the normals to -y.
            unsigned a = r * 3 + c, b = a + 1, cc = a + 3, d = cc + 1;
            index.insert(index.end(), {a, cc, d, d, b, a});
        }
    auto* s = new TavSeries(4, 3, 0, 0);
    // The triangles use the grid's own points and colours, so both reliefs have the same shape and
    // differ in winding. The grid is deleted once its shares have been handed over.
    s->setIndexed(grid->sharedPoints(), grid->sharedColors(), nullptr, nullptr, nullptr);
    s->setIndex(1, unsigned(index.size()), index.data(), index.data(), nullptr, nullptr, nullptr);
    delete grid;
    s->complete();
    return s;
}

// Draws the same tent twice, as a grid and as triangles wound the other way whose vertex normals
// are reversed, and expects the same shading from both.
TEST(Drawing, LitCellFacingTheLightIsBrighterAndNegatedTrianglesShadeAlike)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    // The light stands on the +x side, towards which column 0 leans, and at z 0, so it favours
    // neither row.
    stage.scene->add(new TavPointLight(TavRGB(1, 1, 1), 1, Tav3dPoint(4, 1.5f, 0)));
    stage.scene->allowLighting(1);
    // The first colour is the ambient part. At 0.1 it adds little, so the difference between the
    // two slopes comes from the light.
    TavMaterial* matte =
        stage.director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(1, 1, 1), TavRGB(), TavRGB(), 0, 1);

    // Kept in a variable so that its downward normals can be checked before withVertexNormals
    // deletes it.
    TavSeries* triangles = tentTriangles();
    EXPECT_LT(triangles->faceNormals()[0].y, 0) << "the cut relief's faces point down";

    struct Case
    {
        const char* what;
        TavSeries* series;
        RGB facing, away;
    } cases[] = {{"grid", withVertexNormals(tent(), false), {}, {}},
                 {"negated triangles", withVertexNormals(triangles, true), {}, {}}};
    // Face 0 pointed down before the call, so completing the new series must have turned the face
    // normals along with the vertex normals.
    EXPECT_GT(cases[1].series->faceNormals()[0].y, 0) << "faces follow the vertex normals";
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shape = new Tav3dShape(stage.director, nullptr, c.series);
        shape->setForeground(matte);
        shape->setSmooth(1);
        shape->setCull(0);
        stage.theater->append(shape, 0);
        stage.scene->render();
        // With two columns the samples lie at x 0.5 and x -0.5, one on each slope, both at z 0.
        Tav2dPoint facing = cellCentre(stage, 2, 2, 0.5f, 0);
        Tav2dPoint away = cellCentre(stage, 2, 2, 0.5f, 1);
        c.facing = stage.pixel(int(facing.x), int(facing.y));
        c.away = stage.pixel(int(away.x), int(away.y));
        // The margin of 60 is more than twice the 24 allowed between the two reliefs below, so a
        // deviation accepted there is too small to pass for the difference between slopes.
        EXPECT_GT(c.facing.sum(), c.away.sum() + 60);
        // Both reliefs cover the same place, so the first has to leave before the second is drawn
        // and sampled.
        stage.theater->remove(shape, 1);
    }
    EXPECT_NEAR(cases[0].facing.sum(), cases[1].facing.sum(), 24);
    EXPECT_NEAR(cases[0].away.sum(), cases[1].away.sum(), 24);
}

// A ribbon whose index list names its points among others fills its own
// cells and nothing else, drawn smooth (by vertex arrays) or flat (face by
// face).
TEST(Drawing, AnIndexedGridFillsTheCellsOfThePointsItNames)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    TavCamera* camera = stage.scene->getCamera(0);
    // Looks along -z at the middle of the sampled area. The points checked off the ribbon, x from
    // -0.3 to 3.3 and y from -0.6 to 1.6, must also fall inside the view, or their black would
    // prove nothing.
    camera->setView(Tav3dPoint(1.5f, 0.5f, 5), Tav3dPoint(1.5f, 0.5f, 0), Tav3dVector(0, 1, 0));
    camera->setOrthographic(-2, -2, 4, 4, 0.1f, 20);
    for (int smooth : {1, 0}) {
        SCOPED_TRACE(smooth ? "smooth" : "flat");
        // The two extra points lie above and to the lower left of the ribbon and are not named by
        // the index. Drawing that took the points in their stored order would stretch cells
        // towards them.
        TavSeries* series = tavtest::gridOver(
            1, 3, tavtest::ribbonPoints(3, Tav3dPoint(1.5f, 2.2f, 0), Tav3dPoint(-0.5f, -1.2f, 0)),
            tavtest::ribbonIndex(3));
        ASSERT_EQ(series->complete(), 1);
        auto* ribbon = new Tav3dShape(stage.director, nullptr, series);
        ribbon->lightOn(0);
        ribbon->setSmooth(smooth);
        ribbon->setCull(0);
        stage.theater->append(ribbon, 0);
        stage.scene->render();
        for (float x : {0.2f, 1.5f, 2.8f})
            for (float y : {0.1f, 0.9f}) {
                Tav2dPoint p = stage.project(Tav3dPoint(x, y, 0));
                // Coverage is what counts here, not the colour: against the black background, a
                // sum above 0 means that a cell was drawn.
                EXPECT_GT(stage.pixel(p.x, p.y).sum(), 0) << x << ", " << y;
            }
        // Above, below, left and right of the ribbon. The first two lie on the sides where the
        // extra points would pull a wrongly drawn cell.
        for (const Tav3dPoint& off : {Tav3dPoint(1.5f, 1.6f, 0), Tav3dPoint(0.5f, -0.6f, 0),
                                      Tav3dPoint(-0.3f, 0.5f, 0), Tav3dPoint(3.3f, 0.5f, 0)}) {
            Tav2dPoint p = stage.project(off);
            EXPECT_EQ(stage.pixel(p.x, p.y), (RGB{0, 0, 0})) << off.x << ", " << off.y;
        }
        // Without this the smooth ribbon would still fill the cells when the flat one is checked.
        stage.theater->remove(ribbon, 1);
    }
}

TEST(Drawing, InvariantLabelKeepsItsPixelsAsTheCameraTurns)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    auto* label = new Tav3dLabel(stage.director, Tav3dPoint(-0.5f, 0, 0), "ABC 12", nullptr);
    label->setForeground(stage.director->color("white", 0));
    label->scale(3, 3, 3, 0);
    label->setInvariant(1);
    stage.theater->append(label, 0);
    stage.scene->render();
    std::vector<RGB> before = stage.snapshot();
    int lit = 0;
    for (const RGB& p : before)
        lit += p.sum() > 0;
    // Two empty pictures would also be equal, so the comparison after the turn means something
    // only if the label was visible before it.
    EXPECT_GT(lit, 20) << "the label shows";
    stage.scene->getCamera(0)->orbit(Tav3dVector(0, 1, 0), 40);
    stage.scene->render();
    EXPECT_TRUE(stage.snapshot() == before);
}

// Appended after the world, a square at the far side of the invariant
// frame still lies under it, while one at the frame's middle covers it.
TEST(Drawing, InvariantBackdropLiesUnderTheWorldAndOtherInvariantActorsOverIt)
{
    // Checks three places: the ground over the backdrop, the bare backdrop, and the small square
    // at the middle of the frame.
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    auto* ground = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(1, 1, grey, false));
    ground->lightOn(0);
    ground->setCull(0);
    // Shrinks the ground from -1..1 to -0.5..0.5, which leaves the backdrop visible around it.
    ground->scale(0.5f, 0.5f, 0.5f, 0);
    stage.theater->append(ground, 0);
    stage.theater->append(invariantSquare(stage, 1, -1, TavRGB(0, 0, 1)), 0);
    stage.theater->append(invariantSquare(stage, 0.1f, 0, TavRGB(1, 0, 0)), 0);
    stage.scene->render();
    // Inside the ground's edge at 0.5 but off the middle, where the small red square lies.
    Tav2dPoint onGround = stage.project(Tav3dPoint(0.35f, 0, 0.35f));
    // The red square is fixed to the view, so its centre is found through the invariant matrix and
    // not by projecting a world point.
    Tav3dPoint middle = stage.scene->invariantMatrix()->apply(Tav3dPoint(0, 0, 0));
    EXPECT_EQ(stage.pixel(int(onGround.x), int(onGround.y)), (RGB{204, 204, 204}));
    // Near the window's corner, beyond the ground. Blue here shows that the backdrop was drawn and
    // lies under the ground, not that it is missing.
    EXPECT_EQ(stage.pixel(3, 3), (RGB{0, 0, 255}));
    EXPECT_EQ(stage.pixel(int(middle.x), int(middle.y)), (RGB{255, 0, 0}));
}

TEST(Drawing, LayerHiddenInOneSceneShowsInAnother)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    ZamView other(stage.gui.get(), "other", "other", ZamRect(300, 0, 200, 160), 1);
    stage.offScreen(other.getSystemView());
    auto* second = new TavTopScene(stage.director, other.getSystemView());
    // Both scenes show one theater, so the same actor is drawn in both and the layer's visibility
    // alone can make them differ.
    stage.theater->connect(second);
    XRaiseWindow(stage.x(), other.getSystemView());
    for (TavScene* s : {static_cast<TavScene*>(stage.scene), static_cast<TavScene*>(second)}) {
        tavtest::lookDown(s);
        s->setBackground(stage.director->color("black", 0));
    }
    stage.pump();
    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(1, 1, grey, false));
    shape->lightOn(0);
    shape->setCull(0);
    stage.theater->append(shape, 3);
    ASSERT_NE(stage.theater->layer(3, 0), nullptr);
    // Layers count from 0, so an actor in layer 3 makes four of them. Asking for layer 4 with 0
    // returns null and adds none, as the count checked next confirms.
    EXPECT_EQ(stage.theater->layer(4, 0), nullptr);
    EXPECT_EQ(stage.theater->layersCardinal(), 4u);
    stage.theater->layer(3, 0)->setVisible(stage.scene, 0);
    // A null scene stands for the connected scenes, so one call draws both windows.
    stage.theater->drawAll(nullptr, nullptr, 1);
    EXPECT_EQ(stage.pixel(100, 80), (RGB{0, 0, 0}));
    // Waits until the server has carried out the requests sent so far; False keeps the events
    // still queued.
    XSync(stage.x(), False);
    XImage* image = XGetImage(stage.x(), second->window(), 100, 80, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The mask keeps the 24 colour bits, as the pixel's upper bits may hold something else. The
    // grey of 0.8 gives 0xcc per channel.
    EXPECT_EQ(XGetPixel(image, 0, 0) & 0xffffff, 0xccccccu);
    XDestroyImage(image);

    // Emptying the theater keeps the layer's visibility for the next actors.
    stage.theater->empty(1);
    EXPECT_EQ(stage.theater->layer(3, 0)->isVisible(stage.scene), 0);
    EXPECT_EQ(stage.theater->layer(3, 0)->isVisible(second), 1);
    // The scene draws in the window of the view declared above, so it goes first, while that view
    // and the stage still exist.
    delete second;
}

// Follows the draw count through nested batches: unchanged while a batch is open, one more when
// the outermost closes, and one more for a change made with none open.
TEST(Drawing, BatchDrawsOnceAndClosesBatchesActorsLeftOpen)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    unsigned long draws = stage.scene->drawCount();
    // Opened twice, so the first flush closes the inner batch and the second one draws.
    stage.theater->beginDrawing();
    stage.theater->beginDrawing();
    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(2, 2, grey, false));
    stage.theater->append(shape, 0);
    shape->beginDrawing(1);
    shape->setSmooth(1);
    shape->takeAPicture();
    shape->flushDrawing(1);
    stage.theater->append(new Tav3dLine(stage.director, Tav3dPoint(), Tav3dPoint(1, 1, 1), nullptr), 1);
    stage.theater->flushDrawing(1);
    EXPECT_EQ(stage.scene->drawCount(), draws) << "an inner flush does not draw";
    stage.theater->flushDrawing(1);
    EXPECT_EQ(stage.scene->drawCount(), draws + 1);

    // A texture that is missing leaves the actor's batch open: the
    // theater's next flush closes it, and later changes draw again.
    shape->beginDrawing(1);
    // Hiding the actor would draw at once, but its own batch is still open, so the count stays.
    shape->setVisible(0);
    EXPECT_EQ(stage.scene->drawCount(), draws + 1);
    stage.theater->beginDrawing();
    stage.theater->flushDrawing(1);
    EXPECT_EQ(stage.scene->drawCount(), draws + 2);
    EXPECT_EQ(shape->openBatches(), 0);
    shape->setVisible(1);
    EXPECT_EQ(stage.scene->drawCount(), draws + 3);
}

TavRGB white(unsigned, unsigned)
{
    return TavRGB(1, 1, 1);
}

// Counts its calls and moves an actor from inside the drawing, as the axes
// gizmo does.
struct MovingHook : TavTheaterHook
{
    explicit MovingHook(TavActor* actor) : actor(actor) {}
    void beforeDraw(const TavScene* scene, const Tav2dRegion*) override
    {
        calls++;
        lastScene = scene;
        // The counter has already gone up, so the moves are 0.01 and then 0.02. The final 0 makes
        // a move replace the one before: the test finds 0.02 after two draws, where adding up
        // would give 0.03.
        actor->translate(0.01f * float(calls), 0, 0, 0);
    }
    // Tells the theater to leave the hook alone; the test keeps it on the stack.
    int deletedByTheater() const override { return 0; }
    TavActor* actor;
    int calls = 0;
    const TavScene* lastScene = nullptr;
};

TEST(Drawing, HooksRunBeforeEveryDrawAndMayMoveActors)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    auto* line = new Tav3dLine(stage.director, Tav3dPoint(), Tav3dPoint(0, 0.5f, 0), nullptr);
    stage.theater->append(line, 0);
    MovingHook hook(line);
    stage.theater->install(&hook);
    unsigned long draws = stage.scene->drawCount();
    stage.theater->drawAll(nullptr, nullptr, 1);
    stage.theater->drawAll(stage.scene, nullptr, 1);
    EXPECT_EQ(hook.calls, 2);
    EXPECT_EQ(hook.lastScene, stage.scene);
    // The hook moves an actor during each draw. If that move asked for a draw of its own, the
    // count would rise by more than 2.
    EXPECT_EQ(stage.scene->drawCount(), draws + 2) << "a hook's change does not draw again";
    EXPECT_FLOAT_EQ(line->to3dWorld()->m[0][3], 0.02f);
    // The hook is destroyed before the stage, which was declared earlier, so the theater must let
    // go of it first.
    stage.theater->remove(&hook);
    stage.theater->drawAll(nullptr, nullptr, 1);
    EXPECT_EQ(hook.calls, 2);
}

TEST(Drawing, DefaultTextureDrapesOverTheShapeFromAbove)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    stage.scene->allowTexture(1);
    TempDir folder;
    const std::string name = folder.file("texture");
    // Eight pixels: four red on the left, four blue on the right.
    std::string ppm = "P6\n8 1\n255\n";
    // The length is given because the bytes include zeros: read as a plain C string, red would end
    // after one byte and blue would be empty.
    for (int i = 0; i < 8; i++)
        ppm += i < 4 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // image is read.
    std::ofstream(name, std::ios::binary) << ppm;
    TavImage* image = stage.director->image(name.c_str(), 1);
    ASSERT_NE(image, nullptr);
    TavTexture* texture = stage.director->texture(stage.director->defaultTexture(), image);
    texture = stage.director->texture(texture, 0);

    auto* shape = new Tav3dShape(stage.director, nullptr, tavtest::flatGrid(4, 4, white, false));
    shape->lightOn(0);
    shape->setCull(0);
    shape->setSmooth(1);
    shape->setTexture(texture);
    shape->textureOn(1);
    stage.theater->append(shape, 0);
    stage.scene->render();
    // Well inside the two halves, away from the middle where red and blue meet.
    Tav2dPoint a = stage.project(Tav3dPoint(-0.75f, 0, 0)), b = stage.project(Tav3dPoint(0.75f, 0, 0));
    RGB left = stage.pixel(int(a.x), int(a.y)), right = stage.pixel(int(b.x), int(b.y));
    // Either direction passes: the check is that the image spans the shape once, not which end
    // comes first.
    EXPECT_TRUE((left == RGB{255, 0, 0} && right == RGB{0, 0, 255}) ||
                (left == RGB{0, 0, 255} && right == RGB{255, 0, 0}))
        << left << " " << right;
    // With texturing off in the scene, the white vertex colours show.
    stage.scene->allowTexture(0);
    EXPECT_EQ(stage.pixel(int(a.x), int(a.y)), (RGB{255, 255, 255}));

    // The relief's textures are in the data folder and read.
    for (const char* file : {"default.tex", "levels.tex"}) {
        SCOPED_TRACE(file);
        const char* path = stage.director->findInPath(file);
        ASSERT_NE(path, nullptr);
        EXPECT_NE(stage.director->image(path, 1), nullptr);
    }
    // Capturing starts before the failing call, whose message is looked for afterwards.
    tavtest::CapturedStderr errors;
    EXPECT_EQ(stage.director->image(ZAM_SOURCE_DIR "/data/tav/HelvRegu.bez", 1), nullptr);
    EXPECT_NE(errors.text().find("## Can't read the image"), std::string::npos);
}

TEST(Drawing, LevelsTextureBandsByHeight)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    stage.scene->allowTexture(1);
    TempDir folder;
    const std::string name = folder.file("texture");
    // Four rows: two red (low), two blue (high).
    std::string ppm = "P6\n1 4\n255\n";
    // Four pixels of three bytes make 12; the explicit length keeps the zero bytes.
    ppm += std::string("\xff\x00\x00\xff\x00\x00\x00\x00\xff\x00\x00\xff", 12);
    std::ofstream(name, std::ios::binary) << ppm;

    // Rows 0 and 1 of vertices low, rows 3 and 4 high.
    TavSeries* grid = tavtest::flatGrid(4, 4, white, false);
    // Five vertices a row, so numbers 15 to 24 are raised. The cells of rows 0 and 1 stay flat and
    // low, those of row 3 flat and high, and row 2 is the slope between them.
    for (unsigned r = 3; r <= 4; r++)
        for (unsigned c = 0; c <= 4; c++)
            grid->points()[r * 5 + c].y = 1;
    // Must come before the bounding box is read, so that the box takes in the raised points.
    grid->complete();
    float highest = grid->bbox().y + grid->bbox().height;
    // The relief's chain of factories, with its argument forms.
    TavDirector* d = stage.director;
    TavTexture* t = d->texture(d->defaultTexture(), d->image(name.c_str(), 1));
    t = d->texture(t, 1);
    t = d->texture(t, Tav3dVector(1, 0, 0), Tav3dVector(0, 1, 0));
    // Scales the height so that 0 to the highest point runs from 0 to 1 over the image.
    t = d->texture(t, 1.0, 1 / highest);
    // No repeat in the vertical direction: the highest points land on exactly 1, which a repeating
    // texture would wrap round to the low colour.
    t = d->texture(t, 1, 0);
    // Read from the end of the chain, so each later call has to keep what the earlier ones set.
    EXPECT_EQ(t->generation, 1);
    EXPECT_EQ(t->tScale, 1 / highest);
    EXPECT_EQ(t->tRepeat, 0);

    auto* shape = new Tav3dShape(d, nullptr, grid);
    shape->lightOn(0);
    shape->setCull(0);
    shape->setSmooth(1);
    shape->setTexture(t);
    shape->textureOn(1);
    stage.theater->append(shape, 0);
    stage.scene->render();
    // The centres of the low cells of row 0 and the high cells of row 3 lie at z -0.75 and 0.75;
    // the high point is projected from its raised height.
    Tav2dPoint low = stage.project(Tav3dPoint(0.1f, 0, -0.75f));
    Tav2dPoint high = stage.project(Tav3dPoint(0.1f, 1, 0.75f));
    EXPECT_EQ(stage.pixel(int(low.x), int(low.y)), (RGB{255, 0, 0}));
    EXPECT_EQ(stage.pixel(int(high.x), int(high.y)), (RGB{0, 0, 255}));
}

// A quad whose vertices carry texture coordinates takes them over the
// texture's own: here the image runs from the right of the quad to its
// left.
TEST(Drawing, VerticesWithTextureCoordinatesAreTexturedByThem)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    stage.scene->allowTexture(1);
    TempDir folder;
    const std::string name = folder.file("texture");
    std::string ppm = "P6\n8 1\n255\n";
    for (int i = 0; i < 8; i++)
        ppm += i < 4 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
    std::ofstream(name, std::ios::binary) << ppm;
    TavTexture* texture =
        stage.director->texture(stage.director->defaultTexture(), stage.director->image(name.c_str(), 1));

    auto* points = new Tav3dPoint[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The left corners take 1 and the right ones 0 across the image. At x -0.75 this gives 0.875,
    // in the blue half, and at x 0.75 it gives 0.125, in the red half.
    auto* uv = new TavTextureUV[4]{{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    auto* quad = new TavSeries(4, 4, 0);
    quad->setNonIndexed(new TavShare(4, points, 1, 1), nullptr, nullptr,
                        new TavShare(4, uv, 1, 1), nullptr);
    auto* shape = new Tav3dShape(stage.director, nullptr, quad);
    shape->lightOn(0);
    shape->setCull(0);
    shape->setTexture(texture);
    shape->textureOn(1);
    stage.theater->append(shape, 0);
    stage.scene->render();
    Tav2dPoint a = stage.project(Tav3dPoint(-0.75f, 0, 0));
    Tav2dPoint b = stage.project(Tav3dPoint(0.75f, 0, 0));
    EXPECT_EQ(stage.pixel(int(a.x), int(a.y)), (RGB{0, 0, 255}));
    EXPECT_EQ(stage.pixel(int(b.x), int(b.y)), (RGB{255, 0, 0}));
}

} // namespace drawing_test
