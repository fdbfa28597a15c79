// The buffers' hooks: a selected actor dragged with the mouse, on a stage
// and in a scene, or moved a layer up with a key, and the info panel and
// the actor inspector following it while the selection stays the same.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/inspectors/actorinspector.h"

#include <tav/actor2d.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using editortest::InProcess;

namespace bufferhooks_test {

std::string textOf(TavStage* stage, const char* name)
{
    auto* field = dynamic_cast<TavTextField*>(stage->object(name));
    return field ? field->getText() : "(none)";
}

std::string info(InProcess& e, const char* name)
{
    return textOf(e.editor->stage, name);
}

std::string shown(float value, const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, double(value));
    return text;
}

void button(InProcess& e, bool down)
{
    XTestFakeButtonEvent(e.x(), 1, down ? True : False, CurrentTime);
    e.pump();
}

} // namespace bufferhooks_test

using bufferhooks_test::info;

TEST(BufferHooks, TheInfoPanelFollowsTheSelectedActorDraggedOnAStage)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* b = e.editor->current;
    ASSERT_NE(b->stageHook, nullptr);
    TavStage* stage = b->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown(); }));
    auto* box = new TavReliefRectangle(e.director, Tav2dRect(30, 40, 60, 30), 2);
    box->setFlag(TavMoveable, 1);
    stage->append(box, 0);
    box->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return info(e, "message") == "TavReliefRectangle"; }));
    EXPECT_EQ(info(e, "x"), "30");
    EXPECT_EQ(info(e, "y"), "40");

    // The dropped box's place shows in the fields.
    ::Window w = stage->xWindow();
    e.screen().pointerTo(w, 60, 55);
    bufferhooks_test::button(e, true);
    e.screen().pointerTo(w, 80, 65);
    e.pump();
    e.screen().pointerTo(w, 100, 95);
    bufferhooks_test::button(e, false);
    EXPECT_TRUE(e.waitFor([&] { return info(e, "x") == "70" && info(e, "y") == "80"; }))
        << info(e, "x") << " " << info(e, "y");
    EXPECT_EQ(box->bbox2d().x, 70);
    EXPECT_EQ(info(e, "w"), "60");
    EXPECT_EQ(e.editor->selection, box);

    // A layer up with Ctrl+M shows in the layer field.
    EXPECT_EQ(info(e, "layer"), "0");
    e.screen().key(XK_m, true);
    EXPECT_TRUE(e.waitFor([&] { return info(e, "layer") == "1"; })) << info(e, "layer");

    // Shown again, the buffer keeps its one hook.
    auto* hook = b->stageHook;
    e.editor->currentBuffer(0);
    e.editor->currentBuffer(1);
    EXPECT_EQ(b->stageHook, hook);
}

TEST(BufferHooks, TheInfoPanelAndTheInspectorFollowTheSelectedCubeDraggedInAScene)
{
    InProcess e;
    e.editor->create3dBuffer(ZAM_SOURCE_DIR "/tests/editor/shell/fixtures/cube.tav", 0);
    EdtBuffer* b = e.editor->current;
    ASSERT_NE(b->theaterHook, nullptr);
    TavScene* scene = b->scene;
    ASSERT_TRUE(e.waitFor([&] { return scene && scene->drawCount() > 0; }));
    TavActor* cube = b->theater->object("cube");
    ASSERT_NE(cube, nullptr);
    cube->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return info(e, "message") == "Tav3dShape"; }));
    EXPECT_EQ(info(e, "x"), "-0.500");

    // The inspector shows the cube, out of the scene's way.
    e.editor->selectInspector();
    TavStage* inspector = e.editor->inspector->window;
    ASSERT_TRUE(e.waitFor([&] { return e.editor->inspector->actor == cube; }));
    inspector->move(0, 0);
    EXPECT_EQ(bufferhooks_test::textOf(inspector, "ttx"), "0.000000");

    // A drag from the cube's middle to the right, in steps.
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    int cx = scene->width() / 2, cy = scene->height() / 2;
    e.screen().pointerTo(w, cx, cy);
    bufferhooks_test::button(e, true);
    for (int step = 1; step <= 4; step++)
        e.screen().pointerTo(w, cx + 15 * step, cy);
    bufferhooks_test::button(e, false);
    ASSERT_TRUE(e.waitFor([&] { return cube->bbox3d(1).x > -0.4f; })) << cube->bbox3d(1).x;
    Tav3dBox moved = cube->bbox3d(1);
    EXPECT_TRUE(e.waitFor([&] {
        return info(e, "x") == bufferhooks_test::shown(moved.x, "%.3f") &&
               info(e, "y") == bufferhooks_test::shown(moved.y, "%.3f") &&
               info(e, "z") == bufferhooks_test::shown(moved.z, "%.3f");
    })) << info(e, "x") << " for " << moved.x;
    EXPECT_EQ(info(e, "w"), "1.000");
    // The translation on the inspector's 3D page is the cube's move.
    EXPECT_TRUE(e.waitFor([&] {
        std::string ttx = bufferhooks_test::textOf(inspector, "ttx");
        return std::abs(std::strtof(ttx.c_str(), nullptr) - (moved.x + 0.5f)) < 1e-4f;
    })) << bufferhooks_test::textOf(inspector, "ttx");
    EXPECT_EQ(e.editor->selection, cube);
}
