// The buffers' shortcuts, pressed as keys on a real server: the editing
// set on a stage and in a scene, the view set, and the Accelerators
// switch, which leaves one of each set.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/fly.h"
#include "editor/buffers/wallshook.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/shape.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace accelerator_test {

using editortest::InProcess;

namespace {

unsigned selected(TavStage* stage)
{
    unsigned count = 0;
    delete[] stage->selections(count);
    return count;
}

// The rectangles that a saved panel gives the actors of that name, in the
// file's order.
std::vector<Tav2dRect> savedPlaces(const std::string& file, const std::string& name)
{
    std::vector<Tav2dRect> places;
    std::vector<std::string> all = editortest::lines(editortest::readAll(file));
    for (std::size_t i = 0; i + 1 < all.size(); i++)
        if (all[i].rfind("TavActor \"" + name + "\" ", 0) == 0) {
            std::istringstream record(all[i + 1]);
            std::string kind;
            Tav2dRect r;
            if (record >> kind >> r.x >> r.y >> r.width >> r.height && kind == "Tav2dActor")
                places.push_back(r);
        }
    return places;
}

// The boxes of the saved scene's actors of that name, in the file's order.
std::vector<Tav3dBox> savedBoxes(TavDirector* director, const std::string& file, const char* name)
{
    std::vector<Tav3dBox> boxes;
    TavTheater saved(director);
    if (!saved.read(file.c_str()))
        return boxes;
    unsigned count = 0;
    TavActor** all = saved.objects(count);
    for (unsigned i = 0; i < count; i++)
        if (std::string(all[i]->getName()) == name)
            boxes.push_back(all[i]->bbox3d(1));
    delete[] all;
    return boxes;
}

// The box of the lit pixels of the scene's window, as first and last
// column and row; empty (first past last) when nothing is lit.
struct LitBox
{
    int left, top, right, bottom;
    bool empty() const { return right < left; }
};

LitBox litBox(InProcess& e, TavScene* scene)
{
    const int w = scene->width(), h = scene->height();
    std::vector<editortest::RGB> shown =
        e.screen().pixels(dynamic_cast<TavTopScene*>(scene)->window(), 0, 0, w, h);
    LitBox box{w, h, -1, -1};
    for (int y = 0; y < h && shown.size() == std::size_t(w * h); y++)
        for (int x = 0; x < w; x++)
            if (shown[std::size_t(y * w + x)].sum() > 0) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

} // namespace

TEST(BufferAccelerators, OnAStageTheyCopyLayerAndMoveTheView)
{
    stagetest::Trace trace;
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* b = e.editor->current;
    TavStage* stage = b->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    ::Window w = stage->xWindow();
    for (int i = 0; i < 3; i++) {
        auto* box = new TavReliefRectangle(e.director, Tav2dRect(30 + 40 * i, 30, 30, 20), 2);
        box->setFlag(TavMoveable, 1);
        stage->append(box, 0);
    }

    e.press(w, XK_a, true);
    EXPECT_EQ(selected(stage), 3u);
    e.press(w, XK_d, true);
    ASSERT_EQ(stage->cardinal(), 6u);
    EXPECT_EQ(selected(stage), 3u) << "the copies, alone";
    auto* copy = dynamic_cast<Tav2dActor*>(stage->selection(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bbox2d().x, 40);
    EXPECT_EQ(copy->bbox2d().y, 40);

    // Layers: down from 0 rings the bell; up moves the first selected.
    trace.clear();
    e.press(w, XK_n, true);
    EXPECT_EQ(trace.count("bell 0"), 1);
    e.press(w, XK_m, true);
    EXPECT_EQ(copy->layer(), 1);
    e.press(w, XK_Delete, false);
    EXPECT_EQ(stage->cardinal(), 3u);

    // The view set is off until switched on; then the arrows pan by an
    // eighth and four quarter turns give the view back.
    Tav2dRect seen = stage->bboxVisible();
    e.press(w, XK_Left, false);
    EXPECT_EQ(stage->bboxVisible().x, seen.x);
    b->switchAccelerators(1);
    e.press(w, XK_Left, false);
    EXPECT_EQ(stage->bboxVisible().x, seen.x + seen.width / 8);
    e.press(w, XK_o, true);
    EXPECT_EQ(stage->bboxVisible().x, seen.x);
    e.press(w, XK_r, true);
    EXPECT_EQ(stage->bboxVisible().width, seen.height);
    for (int i = 0; i < 3; i++)
        e.press(w, XK_r, true);
    EXPECT_EQ(stage->bboxVisible().x, seen.x);
    EXPECT_EQ(stage->bboxVisible().width, seen.width);
}

TEST(BufferAccelerators, InASceneTheyEditZoomAndSwitchAsOneSet)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();
    for (float x : {-0.5f, 0.5f})
        b->theater->append(
            new Tav3dLine(e.director, Tav3dPoint(x, -0.2f, 0), Tav3dPoint(x, 0.2f, 0), nullptr), 0);
    auto* fixed = new Tav3dLine(e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(0, 0.5f, 0), nullptr);
    fixed->setSelectable(0);
    fixed->setName("fixed");
    b->theater->append(fixed, 0);

    // Select all passes over what cannot be picked, so Delete keeps it.
    e.press(w, XK_a, true);
    unsigned count = 0;
    delete[] b->theater->selections(count);
    EXPECT_EQ(count, 2u);
    e.press(w, XK_d, true);
    EXPECT_EQ(b->theater->cardinal(), 5u);
    e.press(w, XK_Delete, false);
    EXPECT_EQ(b->theater->cardinal(), 3u);
    EXPECT_NE(b->theater->object("fixed"), nullptr);

    TavCamera* camera = b->scene->currentCamera();
    double angle = camera->perspectiveAngle();
    e.press(w, XK_z, true);
    EXPECT_LT(camera->perspectiveAngle(), angle);
    e.press(w, XK_o, true);
    EXPECT_DOUBLE_EQ(camera->perspectiveAngle(), angle);

    // Off and on twice: one set each time, and the meter's key stays.
    unsigned all = b->theater->acceleratorsCardinal();
    for (int i = 0; i < 2; i++) {
        b->switchAccelerators(0);
        unsigned editing = b->theater->acceleratorsCardinal();
        EXPECT_LT(editing, all);
        b->scene->stopPerformanceMeter();
        e.press(w, XK_k, false);
        EXPECT_TRUE(b->scene->isPerformanceMeterOn());
        b->switchAccelerators(1);
        EXPECT_EQ(b->theater->acceleratorsCardinal(), all);
    }
}

// A user's panel: its Close button clicked, cut, and pasted with the
// pointer elsewhere in the stage lands with its corner under the pointer;
// the whole panel copied and pasted lands so too, each actor where it lay
// in the panel.  The saved file holds them there.
TEST(BufferAccelerators, PasteOnAPanelPutsTheCornerOfWhatItPastesAtThePointer)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string panel = dir.file("gs.tav");
    editortest::writeAll(panel, editortest::readAll(ZAM_SOURCE_DIR "/data/tav/gs.tav"));
    {
        auto opener = e.answer("File", panel.c_str(), InProcess::fileField);
        e.editor->read2dFile();
    }
    ASSERT_NE(e.editor->current, nullptr);
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    // The stage shows its panel unzoomed: its pixels are the panel's.
    ASSERT_EQ(stage->getTransformer(), nullptr);
    const ::Window w = stage->xWindow();
    auto* close = dynamic_cast<Tav2dActor*>(stage->object("close"));
    ASSERT_NE(close, nullptr);
    const Tav2dRect was = close->bbox2d();
    e.screen().click(w, was.x + was.width / 2, was.y + was.height / 2);
    ASSERT_TRUE(e.waitFor([&] { return close->isSelected(); }));

    e.press(w, XK_x, true);
    ASSERT_EQ(stage->object("close"), nullptr);
    e.press(w, XK_v, true, 116, 106);
    e.editor->save();
    std::vector<Tav2dRect> saved = savedPlaces(panel, "close");
    ASSERT_EQ(saved.size(), 1u) << editortest::readAll(panel);
    EXPECT_EQ(saved[0].x, 116);
    EXPECT_EQ(saved[0].y, 106);
    EXPECT_EQ(saved[0].width, was.width);

    e.press(w, XK_a, true);
    const unsigned count = stage->cardinal();
    e.press(w, XK_c, true);
    e.press(w, XK_v, true, 40, 30);
    ASSERT_EQ(stage->cardinal(), 2 * count);
    e.editor->save();
    // The panel's lines start at (12, 12), its top-left corner.
    for (const char* name : {"line0", "line5", "line9", "close"}) {
        std::vector<Tav2dRect> both = savedPlaces(panel, name);
        ASSERT_EQ(both.size(), 2u) << name;
        EXPECT_EQ(both[1].x, both[0].x + 40 - 12) << name;
        EXPECT_EQ(both[1].y, both[0].y + 30 - 12) << name;
    }
}

// A cube the user moved off the origin, copied and pasted twice: each copy
// lands at the origin, its size kept, and the saved scene holds them there.
TEST(BufferAccelerators, PasteInASceneLandsAtTheOrigin)
{
    InProcess e;
    editortest::TempDir dir;
    const std::string file = dir.file("scene.tav");
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();
    auto* geometry = new TavCube(Tav3dPoint(-0.5f, -0.5f, -0.5f), Tav3dVector(1, 1, 1));
    geometry->make();
    auto* cube = new Tav3dShape(e.director, nullptr, geometry);
    cube->setName("cube");
    cube->build3dMatrix(Tav3dPoint(0, 0, 0), Tav3dVector(0.6f, 0.4f, 0), 0, 0, 0,
                        Tav3dVector(0.2f, 0.2f, 0.2f));
    b->theater->append(cube, 0);
    Tav3dPoint at = b->scene->currentMatrix()->apply(Tav3dPoint(0.6f, 0.4f, 0));
    e.screen().click(w, int(at.x), int(at.y));
    ASSERT_TRUE(e.waitFor([&] { return cube->isSelected(); }));

    e.press(w, XK_c, true);
    e.press(w, XK_v, true);
    e.press(w, XK_v, true);
    {
        auto saver = e.answer("File", file.c_str(), InProcess::fileField);
        e.editor->saveAs();
    }
    std::vector<Tav3dBox> saved = savedBoxes(e.director, file, "cube");
    ASSERT_EQ(saved.size(), 3u) << editortest::readAll(file);
    const Tav3dPoint middles[] = {{0.6f, 0.4f, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 3; i++) {
        const Tav3dBox& box = saved[std::size_t(i)];
        EXPECT_NEAR(box.x + box.width / 2, middles[i].x, 1e-5) << i;
        EXPECT_NEAR(box.y + box.height / 2, middles[i].y, 1e-5) << i;
        EXPECT_NEAR(box.z + box.depth / 2, middles[i].z, 1e-5) << i;
        EXPECT_NEAR(box.width, 0.2f, 1e-5) << i;
    }
}

// Ctrl+F frames the contents whole and centred, a tenth of the view left
// free on each side of the way they fill, wherever they lie: nearer than
// the near plane, behind the eye, or across it.  The camera keeps its line
// of sight and the point it looks at; its eye steps back where it must.
TEST(BufferAccelerators, FitFramesTheContentsWhereverTheyLie)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const int width = b->scene->width(), height = b->scene->height();
    TavActor* rectangle =
        e.dragRectangle(b, width / 8, height / 4, width * 7 / 8, height * 3 / 4);
    ASSERT_NE(rectangle, nullptr);
    // Only the rectangle lights the view: no walls, no handles.
    b->showWalls(0);
    b->theater->deSelect();
    TavCamera* camera = b->scene->currentCamera();
    const TavCamera start = *camera;
    const ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();

    struct Case
    {
        const char* what;
        bool orthographic;
        float z, turn, stretch;
    } const cases[] = {
        // The eye is at 2.5, its near plane 1 in front of it.
        {"nearer than the near plane", false, 1.6f, 0, 1},
        {"turned and stretched towards the eye", false, 0, 43, 2.16f},
        {"behind the eye", false, 4, 0, 1},
        {"across the eye", false, 0, 60, 3},
        {"orthographic, behind the eye", true, 4, 0, 1},
        {"orthographic, across the eye", true, 0, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->setAs(start);
        if (c.orthographic)
            camera->setOrthographic(-2, -2, 4, 4, start.nearPlane(), start.farPlane());
        // As the inspector's 3D actor page places an actor.
        Tav3dMatrix placed;
        placed.build(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, c.z), 0, c.turn, 0,
                     Tav3dVector(c.stretch, 1, 1));
        rectangle->to3dWorld(&placed);
        const unsigned long draws = b->scene->drawCount();
        e.press(w, XK_f, true, width / 2, height / 2);
        ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));

        LitBox lit = litBox(e, b->scene);
        if (lit.empty()) {
            ADD_FAILURE() << "nothing of the rectangle shows";
            continue;
        }
        EXPECT_NEAR(lit.left + lit.right, width, 3);
        EXPECT_NEAR(lit.top + lit.bottom, height, 3);
        // The side it fills spans four fifths of the view, the other no more.
        const double across = (lit.right - lit.left + 1) / (0.8 * width);
        const double down = (lit.bottom - lit.top + 1) / (0.8 * height);
        EXPECT_NEAR(std::max(across, down), 1, 0.02) << across << " " << down;

        const Tav3dPoint at = camera->at();
        EXPECT_NEAR(at.x, start.at().x, 1e-5);
        EXPECT_NEAR(at.y, start.at().y, 1e-5);
        EXPECT_NEAR(at.z, start.at().z, 1e-5);
        const Tav3dPoint eye = camera->eye();
        EXPECT_NEAR(eye.x, start.eye().x, 1e-5);
        EXPECT_NEAR(eye.y, start.eye().y, 1e-5);
        EXPECT_GE(eye.z, start.eye().z);
    }
}


// A fly leaves its mobile in the theater, hidden, where it stopped; what
// the user drew is framed and walled in, never the mobile.  A path drawn
// with three clicks and a double click along the left edge, beyond the
// room's first walls, flown and then deleted with all the rest: the walls
// close in again, Ctrl+F leaves the view that Ctrl+O gave, and a small
// rectangle drawn then, away from the path, is framed whole and centred.
TEST(BufferAccelerators, AfterAFlyTheFitAndTheWallsHoldWhatTheUserDrewOnly)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const int width = b->scene->width(), height = b->scene->height();
    const ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();
    e.editor->setProducer("Make3dSplinePath");
    const std::pair<double, double> clicks[] = {{0.03, 0.2}, {0.08, 0.4}, {0.03, 0.6}, {0.08, 0.8},
                                                {0.08, 0.8}};
    for (const auto& [x, y] : clicks)
        e.screen().click(w, int(x * width), int(y * height));
    ASSERT_TRUE(e.waitFor([&] { return b->theater->selection(0) != nullptr; }));
    auto room = [&] { return b->wallsHook->walls()->bbox3d(1); };
    ASSERT_LT(room().x, -1.05f) << "the path lies beyond the first walls";

    e.press(w, XK_a, true);
    e.choose(2, {11, 1});
    ASSERT_TRUE(e.waitFor([&] { return b->mobile && b->mobile->parameter() > 0.3f; }));
    e.choose(2, {11, 0});
    ASSERT_EQ(b->flyMode(), 0u);
    e.press(w, XK_a, true);
    e.press(w, XK_Delete, false);
    ASSERT_EQ(b->theater->cardinal(), 1u) << "the hidden mobile alone";
    const Tav3dBox walls = room();
    EXPECT_NEAR(walls.x, -1, 1e-5);
    EXPECT_NEAR(walls.width, 2, 1e-5);
    EXPECT_NEAR(walls.height, 2, 1e-5);

    // World to clip, for the scene's window.
    const TavCamera* camera = b->scene->currentCamera();
    auto view = [&] { return camera->projection(width, height) * camera->viewMatrix(); };
    e.press(w, XK_o, true);
    const Tav3dMatrix home = view();
    e.press(w, XK_f, true, width / 2, height / 2);
    const Tav3dMatrix fitted = view();
    float moved = 0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            moved = std::max(moved, std::fabs(fitted.m[i][j] - home.m[i][j]));
    EXPECT_LT(moved, 1e-5f) << "the view moved with nothing to frame";

    ASSERT_NE(e.dragRectangle(b, width * 65 / 100, height * 70 / 100, width * 80 / 100,
                              height * 85 / 100),
              nullptr);
    b->showWalls(0);
    b->theater->deSelect();
    const unsigned long draws = b->scene->drawCount();
    e.press(w, XK_f, true, width / 2, height / 2);
    ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));
    LitBox lit = litBox(e, b->scene);
    ASSERT_FALSE(lit.empty()) << "nothing of the rectangle shows";
    EXPECT_NEAR(lit.left + lit.right, width, 3);
    EXPECT_NEAR(lit.top + lit.bottom, height, 3);
    const double across = (lit.right - lit.left + 1) / (0.8 * width);
    const double down = (lit.bottom - lit.top + 1) / (0.8 * height);
    EXPECT_NEAR(std::max(across, down), 1, 0.02) << across << " " << down;
}

// The walls stand beyond the actors a fit frames: after Ctrl+F the far wall
// still shows behind a rectangle drawn across the middle of the room, where
// the far plane at the actors' own depth left the view black there.
TEST(BufferAccelerators, FitKeepsTheWallsBehindTheContents)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const int width = b->scene->width(), height = b->scene->height();
    ASSERT_NE(e.dragRectangle(b, width / 4, height / 4, width * 3 / 4, height * 3 / 4), nullptr);
    ASSERT_TRUE(b->wallsShown);
    const ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();
    const unsigned long draws = b->scene->drawCount();
    e.press(w, XK_f, true, width / 2, height / 2);
    ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));
    // The middle of the rectangle, and of each of its halves.
    for (const auto& [x, y] : {std::pair{width / 2, height / 2}, {width * 3 / 8, height / 2},
                               {width * 5 / 8, height / 2}}) {
        std::vector<editortest::RGB> shown = e.screen().pixels(w, x, y, 1, 1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_GT(shown[0].sum(), 0) << "nothing of the far wall at " << x << "," << y;
    }
}

}  // namespace accelerator_test
