// The work area as buffers take turns in it: the current buffer's window
// is the only one there, on the screen too, and a buffer that leaves keeps
// what it holds for when it comes back.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/camera.h>
#include <tav/decor.h>
#include <tav/scene.h>
#include <tav/topscene.h>

using editortest::InProcess;
using editortest::RGB;

namespace workarea_test {

// The X windows inside the work area's window, mapped or not.
unsigned childWindows(Display* x, ::Window area)
{
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    XSync(x, False);
    if (!XQueryTree(x, area, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return count;
}

} // namespace workarea_test

TEST(BufferWorkArea, HoldsOnlyTheCurrentBuffersWindowAndBuffersComeBackWhole)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    EdtBuffer* flat = e.editor->current;
    auto* box = new TavReliefRectangle(e.director, Tav2dRect(20, 20, 60, 40), 2);
    flat->stage()->append(box, 0);
    TavStage* area = flat->workArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cardinal(), 2u);
    const unsigned alone = workarea_test::childWindows(e.x(), area->xWindow());

    EdtBuffer* deep = e.drawn3dBuffer();
    ASSERT_TRUE(deep);
    TavScene* scene = deep->scene;
    deep->showWalls(0);
    scene->setBackground(e.director->color("navy", 0));
    scene->currentCamera()->setView(Tav3dPoint(0, 1, 3), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));

    // Back and forth: one buffer's window at a time, however often.
    for (int round = 0; round < 3; round++)
        for (unsigned short tab : {1, 2}) {
            SCOPED_TRACE("tab " + std::to_string(tab) + ", round " + std::to_string(round));
            e.editor->currentBuffer(tab);
            EdtBuffer* shown = e.editor->current;
            EdtBuffer* left = shown == flat ? deep : flat;
            EXPECT_EQ(area->cardinal(), 2u);
            EXPECT_EQ(shown->decor->stage(), area);
            EXPECT_EQ(left->decor->stage(), nullptr);
            EXPECT_EQ(workarea_test::childWindows(e.x(), area->xWindow()), alone);
        }

    // The 3D buffer came back with its scene as it was left, and draws it.
    ASSERT_EQ(e.editor->current, deep);
    EXPECT_EQ(deep->scene, scene);
    EXPECT_FLOAT_EQ(scene->currentCamera()->eye().y, 1);
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    EXPECT_TRUE(e.waitFor([&] {
        RGB corner = e.screen().pixel(w, 2, 2);
        return corner.r == 0 && corner.g == 0 && corner.b > 100;
    }));
    // So did the 2D buffer with its box, shown again in the work area.
    e.editor->currentBuffer(1);
    EXPECT_EQ(flat->stage()->cardinal(), 1u);
    EXPECT_EQ(box->stage(), flat->stage());
    EXPECT_TRUE(e.waitFor([&] { return flat->stage()->isShown(); }));

    // The main menu leaves the work area empty.
    e.editor->currentBuffer(0);
    EXPECT_EQ(area->cardinal(), 0u);
}
