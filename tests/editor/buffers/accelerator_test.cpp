// The buffers' shortcuts, pressed as keys on a real server: the editing
// set on a stage and in a scene, the view set, and the Accelerators
// switch, which leaves one of each set.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/shape.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <cmath>
#include <sstream>
#include <string>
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

}  // namespace accelerator_test
