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
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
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

// A scene saved with its own background, camera and light, then opened in
// another buffer: the buffer shows it as saved, not as a new scene.
TEST(BufferScene, AnOpenedOneKeepsTheColoursCameraAndLightsItWasSavedWith)
{
    editortest::TempDir dir;
    const std::string file = dir.file("navy.tav");
    InProcess e;
    e.editor->create3dBuffer(ZAM_SOURCE_DIR "/tests/editor/shell/fixtures/cube.tav", 0);
    EdtBuffer* saved = e.editor->current;
    ASSERT_TRUE(e.waitFor([&] { return saved->scene && saved->scene->drawCount() > 0; }));
    ASSERT_EQ(saved->theater->cardinal(), 1u);
    TavScene* own = saved->scene;
    own->setBackground(e.director->color("navy", 0));
    // The camera looks from the right, so that the cube lies left of the
    // window's middle.
    own->currentCamera()->setView(Tav3dPoint(1.2f, 0, 2.5f), Tav3dPoint(1.2f, 0, 0),
                                  Tav3dVector(0, 1, 0));
    own->removeLights(1);
    own->add(new TavDirectionalLight(TavRGB(1, 0.5f, 0), 1, Tav3dVector(0, 0, -1)));
    saved->setFileName(file.c_str());
    e.editor->save();

    e.editor->create3dBuffer(file.c_str(), 0);
    EdtBuffer* opened = e.editor->current;
    ASSERT_NE(opened, saved);
    ASSERT_TRUE(e.waitFor([&] { return opened->scene && opened->scene->drawCount() > 0; }));
    EXPECT_STREQ(opened->getFileName(), file.c_str());
    EXPECT_EQ(opened->theater->cardinal(), 1u);
    TavScene* scene = opened->scene;
    const TavRGB& navy = scene->getBackground()->rgb();
    EXPECT_FLOAT_EQ(navy.red, 0);
    EXPECT_FLOAT_EQ(navy.green, 0);
    EXPECT_NEAR(navy.blue, 0.5f, 0.01f);
    const TavCamera* camera = scene->currentCamera();
    EXPECT_FLOAT_EQ(camera->eye().x, 1.2f);
    EXPECT_FLOAT_EQ(camera->at().x, 1.2f);
    EXPECT_DOUBLE_EQ(camera->perspectiveAngle(), 45.0);
    ASSERT_EQ(scene->lightCount(), 1u);
    EXPECT_FLOAT_EQ(scene->light(0)->color().green, 0.5f);

    // On the screen: navy where the cube is not, the cube left of the
    // middle.
    opened->showWalls(0);
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    Tav3dPoint cube = scene->currentMatrix()->apply(Tav3dPoint(0, 0, 0.5f));
    int width = scene->width(), height = scene->height();
    EXPECT_LT(int(cube.x), width / 2);
    auto isNavy = [](RGB c) { return c.r == 0 && c.g == 0 && c.b > 100 && c.b < 156; };
    EXPECT_TRUE(e.waitFor([&] {
        return isNavy(e.screen().pixel(w, 2, 2)) &&
               isNavy(e.screen().pixel(w, width - 3, height / 2)) &&
               !isNavy(e.screen().pixel(w, int(cube.x), int(cube.y)));
    }));
}

}  // namespace scene_test
