// The buffers' shortcuts, pressed as keys on a real server: the editing
// set on a stage and in a scene, the view set, and the Accelerators
// switch, which leaves one of each set.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <cmath>

namespace accelerator_test {

using editortest::InProcess;

namespace {

unsigned selected(TavStage* stage)
{
    unsigned count = 0;
    delete[] stage->selections(count);
    return count;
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

}  // namespace accelerator_test
