// A new 3D buffer's scene as the editor sets it up: its colours, camera,
// lights and level, seen from the scene and on the screen.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/camera.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/topscene.h>

namespace scene_test {

using editortest::InProcess;
using editortest::RGB;

TEST(BufferScene, ANewOneLooksDownZOnBlackUnderThreeLights)
{
    InProcess e;
    e.editor->create3dBuffer("scene", 0);
    EdtBuffer* b = e.editor->current;
    ASSERT_TRUE(e.waitFor([&] { return b->scene && b->scene->drawCount() > 0; }));
    TavScene* scene = b->scene;

    b->showWalls(0);
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    EXPECT_TRUE(e.waitFor([&] {
        RGB corner = e.screen().pixel(w, 2, 2);
        return corner.r == 0 && corner.g == 0 && corner.b == 0;
    }));
    const TavRGB& yellow = scene->getForeground()->rgb();
    EXPECT_EQ(yellow.red + yellow.green + yellow.blue, 2.0f);
    EXPECT_EQ(yellow.blue, 0.0f);

    const TavCamera* camera = scene->currentCamera();
    EXPECT_FLOAT_EQ(camera->eye().z, 2.5f);
    EXPECT_FLOAT_EQ(camera->eye().x, 0);
    EXPECT_DOUBLE_EQ(camera->perspectiveAngle(), 45.0);
    EXPECT_FLOAT_EQ(camera->nearPlane(), 1);
    EXPECT_FLOAT_EQ(camera->farPlane(), 10);
    EXPECT_FLOAT_EQ(scene->detailLevel(), 0.1f);

    // Two white lights turn with the scene, the grey one stays with the
    // viewer.
    struct
    {
        float red, z;
        bool fixed;
    } const lights[] = {{1, 2, false}, {1, -2, false}, {0.4f, -1, true}};
    ASSERT_EQ(scene->lightCount(), 3u);
    for (unsigned i = 0; i < 3; i++) {
        auto* light = dynamic_cast<TavDirectionalLight*>(scene->light(i));
        ASSERT_NE(light, nullptr) << i;
        EXPECT_FLOAT_EQ(light->color().red, lights[i].red) << i;
        EXPECT_FLOAT_EQ(light->direction().z, lights[i].z) << i;
        EXPECT_EQ(light->isFixed() != 0, lights[i].fixed) << i;
    }
}

}  // namespace scene_test
