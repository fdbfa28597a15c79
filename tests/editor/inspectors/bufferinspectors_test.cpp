// A 3D buffer's projection entry points in a whole editor: the inspector
// of each mode is made once, shown above the editor's window with the
// buffer's camera set to its mode's defaults, and hides the other one; the
// pair goes with the buffer.
// An inspector shown again takes in the walls' volume only while the
// buffer shows its walls.
#include "editor/editortest.h"

#include <editor/buffers/buffer.h>
#include <editor/inspectors/pyramidinspector.h>

#include <tav/actors3d.h>
#include <tav/scene.h>
#include <tav/theater.h>

namespace bufferinspectors_test {

using editortest::InProcess;

TEST(BufferInspectors, ProjectionShowsOneInspectorAtATimeOnTheBuffersCamera)
{
    InProcess e;
    e.editor->create3dBuffer("camera", 0);
    EdtBuffer* buffer = e.editor->current;
    ASSERT_NE(buffer, nullptr);
    ASSERT_NE(buffer->scene, nullptr);

    buffer->showPerspective(1);
    EdtPyramidInspector* perspective = buffer->perspectiveInspector;
    ASSERT_NE(perspective, nullptr);
    EXPECT_TRUE(e.waitFor([&] { return e.screen().find("Pyramid Inspector") != 0; }));
    EXPECT_EQ(perspective->bbox().height, 345);
    EXPECT_EQ(perspective->connectedScene(), buffer->scene);
    // The inspector gives the buffer's camera the defaults of its mode.
    EXPECT_FLOAT_EQ(perspective->volume().eye().z, 2);
    EXPECT_FLOAT_EQ(buffer->scene->currentCamera()->eye().z, 2);
    EXPECT_TRUE(perspective->volume().isPerspective());
    buffer->showPerspective(1);
    EXPECT_EQ(buffer->perspectiveInspector, perspective);

    perspective->moreStage()->show();
    buffer->showOrthographic(1);
    EdtPyramidInspector* orthographic = buffer->orthographicInspector;
    ASSERT_NE(orthographic, nullptr);
    EXPECT_EQ(orthographic->bbox().height, 300);
    EXPECT_FALSE(perspective->isShown());
    EXPECT_FALSE(perspective->moreStage()->isShown());
    EXPECT_TRUE(orthographic->isShown());
    EXPECT_TRUE(buffer->scene->currentCamera()->isOrthographic());

    // Off hides both; on shows both that exist, their more windows closed.
    orthographic->moreStage()->show();
    buffer->showPyramidInspector(0);
    EXPECT_FALSE(orthographic->isShown());
    EXPECT_FALSE(orthographic->moreStage()->isShown());
    buffer->showPyramidInspector(1);
    EXPECT_TRUE(perspective->isShown());
    EXPECT_TRUE(orthographic->isShown());
    EXPECT_FALSE(orthographic->moreStage()->isShown());

    // Without walls shown, an inspector shown again lets go of a volume
    // it took in; while it stays on screen it keeps it.
    Tav3dBox room;
    room.add(Tav3dPoint(-50, -50, -50));
    room.add(Tav3dPoint(50, 50, 50));
    perspective->extendContentsBy(room);
    EXPECT_FLOAT_EQ(perspective->contents().x, -50);
    buffer->showPerspective(1);
    EXPECT_FLOAT_EQ(perspective->contents().x, -50);
    buffer->showOrthographic(1);
    buffer->showPerspective(1);
    EXPECT_TRUE(perspective->isShown());
    EXPECT_GT(perspective->contents().x, -50);
}

TEST(BufferInspectors, AnInspectorShownAgainTakesInTheWallsOnlyWhileTheyShow)
{
    InProcess e;
    e.editor->create3dBuffer("walls", 0);
    EdtBuffer* buffer = e.editor->current;
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->wallsShown);
    // Contents inside the walls, which stand from -1 to 1 around them.
    buffer->theater->append(
        new Tav3dLine(e.director, Tav3dPoint(0, 0, 0), Tav3dPoint(0.5f, 0.5f, 0.5f), nullptr), 0);

    buffer->showPerspective(1);
    EdtPyramidInspector* perspective = buffer->perspectiveInspector;
    ASSERT_NE(perspective, nullptr);
    EXPECT_FLOAT_EQ(perspective->contents().x, -1);
    EXPECT_FLOAT_EQ(perspective->contents().width, 2);

    struct
    {
        unsigned long walls;
        float x, width;
    } steps[] = {{0, 0, 0.5f}, {1, -1, 2}, {0, 0, 0.5f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.walls);
        buffer->showOrthographic(1);
        buffer->showWalls(step.walls);
        buffer->showPerspective(1);
        EXPECT_EQ(buffer->perspectiveInspector, perspective);
        EXPECT_FLOAT_EQ(perspective->contents().x, step.x);
        EXPECT_FLOAT_EQ(perspective->contents().width, step.width);
    }
}

}  // namespace bufferinspectors_test
