// The walls of a 3D buffer: where they stand, how they follow the
// contents, and the shadowed actor that leaves the theater.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/wallshook.h"

#include <tav/actors3d.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/walls.h>

using editortest::InProcess;

namespace {

void expectBox(const Tav3dBox& b, float x, float y, float z, float size)
{
    EXPECT_NEAR(b.x, x, 1e-4f);
    EXPECT_NEAR(b.y, y, 1e-4f);
    EXPECT_NEAR(b.z, z, 1e-4f);
    EXPECT_NEAR(b.width, size, 1e-4f);
    EXPECT_NEAR(b.height, size, 1e-4f);
    EXPECT_NEAR(b.depth, size, 1e-4f);
}

} // namespace

TEST(BufferWalls, FollowTheContentsAndForgetAShadowedActorThatGoes)
{
    InProcess e;
    e.editor->create3dBuffer("scene", 0);
    EdtBuffer* b = e.editor->current;
    ASSERT_EQ(b->wallsShown, 1u);
    ASSERT_NE(b->wallsHook, nullptr);
    expectBox(b->wallsHook->walls()->bbox3d(1), -1, -1, -1, 2);

    // Contents past the unit box widen the walls, and they shrink back.
    auto* line = new Tav3dLine(e.director, Tav3dPoint(-3, -3, -3), Tav3dPoint(3, 3, 3), nullptr);
    b->theater->append(line, 0);
    expectBox(b->wallsHook->walls()->bbox3d(1), -3, -3, -3, 6);

    b->wallsHook->shadow(line);
    b->theater->remove(line, 1);
    EXPECT_EQ(b->wallsHook->shadowed(), nullptr);
    expectBox(b->wallsHook->walls()->bbox3d(1), -1, -1, -1, 2);

    // Off keeps the hook for the next time.
    EdtWallsHook* hook = b->wallsHook;
    b->showWalls(0);
    b->showWalls(1);
    EXPECT_EQ(b->wallsHook, hook);
}
