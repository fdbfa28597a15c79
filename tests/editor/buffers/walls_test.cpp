// The walls of a 3D buffer: where they stand, how they follow the
// contents, the shadowed actor that leaves the theater, and the shadows
// of what the scene shows alone.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/wallshook.h"

#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>
#include <tav/walls.h>

#include <map>

namespace walls_test {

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

// The dark pixels of the square of 9 by 9 around the point's place in
// the scene's window: the shadow's half-tone leaves about half of them
// black, a lit wall none.
int darkAround(InProcess& e, TavScene* scene, const Tav3dPoint& p)
{
    Tav3dPoint at = scene->currentMatrix()->apply(p);
    ::Window w = dynamic_cast<TavTopScene*>(scene)->window();
    XSync(e.x(), False);
    XImage* image = XGetImage(e.x(), w, int(at.x) - 4, int(at.y) - 4, 9, 9, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    int dark = 0;
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++) {
            unsigned long pixel = XGetPixel(image, x, y);
            dark += ((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255) < 30;
        }
    XDestroyImage(image);
    return dark;
}

// A short upright cylinder of the buffer, unlit so that it is never dark
// itself, off the middle so that from the front it does not hide its own
// shadow.
Tav3dCylinder* appendPost(InProcess& e, EdtBuffer* b)
{
    auto* post = new Tav3dCylinder(e.director, Tav3dPoint(0.7f, 0.6f, -0.1f),
                                   Tav3dPoint(0.7f, 0.8f, -0.1f), 1, 0.1f, 16, nullptr);
    post->lightOn(0);
    b->theater->append(post, 0);
    return post;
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

// The shadow of the selected actor falls on the walls seen from inside,
// and only on them, wherever the camera stands.
TEST(BufferWalls, TheShadowFallsOnTheWallsSeenFromInside)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    Tav3dCylinder* post = appendPost(e, b);
    b->wallsHook->shadow(post);
    b->wallsHook->showShadow(1);

    // Where the shadow lands on each wall.
    const std::map<std::string, Tav3dPoint> walls = {
        {"z0", {0.7f, 0.7f, -1}},   {"z1", {0.7f, 0.7f, 1}},   {"x0", {-1, 0.7f, -0.1f}},
        {"x1", {1, 0.7f, -0.1f}},   {"y0", {0.7f, -1, -0.1f}}, {"y1", {0.7f, 1, -0.1f}}};
    struct Case
    {
        Tav3dPoint eye;
        std::vector<std::string> shadowed, bare;
    } const cases[] = {
        // Straight in front: every wall but the near one, where the
        // shadow would fall out of sight.
        {{0, 0, 2.5f}, {"z0", "x0", "x1", "y0", "y1"}, {}},
        // In front, above and to the right: the far, left and floor walls.
        {{1.6f, 1.6f, 3.5f}, {"z0", "x0", "y0"}, {"z1", "x1", "y1"}},
    };
    for (const Case& c : cases) {
        b->scene->currentCamera()->setView(c.eye, Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
        unsigned long draws = b->scene->drawCount();
        b->theater->drawAll(b->scene, nullptr, 1);
        ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));
        for (const std::string& wall : c.shadowed)
            EXPECT_GT(darkAround(e, b->scene, walls.at(wall)), 15) << wall;
        for (const std::string& wall : c.bare)
            EXPECT_EQ(darkAround(e, b->scene, walls.at(wall)), 0) << wall;
    }
}

// An actor on a layer hidden with Edit > Hide layer casts no shadow any
// more: the walls kept the shadow of the actor that was gone.
TEST(BufferWalls, AHiddenLayersActorCastsNoShadow)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    Tav3dCylinder* post = appendPost(e, b);
    // Selected, it is the shadowed actor once the editor has seen it.
    post->setSelected(1);
    ASSERT_TRUE(e.waitFor([&] { return b->wallsHook->shadowed() == post; }));
    b->wallsHook->showShadow(1);
    b->scene->currentCamera()->setView(Tav3dPoint(0, 0, 2.5f), Tav3dPoint(0, 0, 0),
                                       Tav3dVector(0, 1, 0));
    unsigned long draws = b->scene->drawCount();
    b->theater->drawAll(b->scene, nullptr, 1);
    ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));
    const Tav3dPoint farWall(0.7f, 0.7f, -1);
    ASSERT_GT(darkAround(e, b->scene, farWall), 15);

    auto hide = e.answer("Layer", "0");
    e.editor->hideLayer();
    EXPECT_FALSE(b->theater->layer(0, 0)->isVisible(b->scene));
    EXPECT_TRUE(e.waitFor([&] { return darkAround(e, b->scene, farWall) == 0; }))
        << "the shadow stays";
}

}  // namespace walls_test
