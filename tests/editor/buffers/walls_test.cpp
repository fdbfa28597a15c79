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

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// The middles of the rectangle's four sides, as it lies in the world.
std::vector<Tav3dPoint> sideMiddles(const Tav3dPolyline& rectangle)
{
    std::vector<Tav3dPoint> middles;
    const Tav3dMatrix* placed = rectangle.to3dWorld();
    for (unsigned i = 0; i + 1 < rectangle.count() && middles.size() < 4; i++) {
        const Tav3dPoint& a = rectangle.point(i);
        const Tav3dPoint& b = rectangle.point(i + 1);
        middles.push_back(
            placed->apply(Tav3dPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2)));
    }
    return middles;
}

// The pixels of the square of 5 by 5 around the point's place in the
// scene's window.
std::vector<editortest::RGB> around(InProcess& e, TavScene* scene, const Tav3dPoint& p)
{
    Tav3dPoint at = scene->currentMatrix()->apply(p);
    return e.screen().pixels(dynamic_cast<TavTopScene*>(scene)->window(), int(at.x) - 2,
                             int(at.y) - 2, 5, 5);
}

void redraw(InProcess& e, EdtBuffer* b)
{
    unsigned long draws = b->scene->drawCount();
    b->theater->drawAll(b->scene, nullptr, 1);
    ASSERT_TRUE(e.waitFor([&] { return b->scene->drawCount() > draws; }));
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

// The walls take the rectangle's sides that reach past the unit box onto
// their planes: each such side still shows over its wall, with the shadow
// on or off, on every wall the viewer sees.
TEST(BufferWalls, AnEdgeLyingOnAWallShowsOverIt)
{
    InProcess e;
    EdtBuffer* b = e.drawn3dBuffer();
    ASSERT_TRUE(b);
    const int width = b->scene->width(), height = b->scene->height();
    auto* rectangle = dynamic_cast<Tav3dPolyline*>(
        e.dragRectangle(b, width / 8, height / 4, width * 7 / 8, height * 3 / 4));
    ASSERT_NE(rectangle, nullptr);
    ASSERT_EQ(rectangle->count(), 5u);
    b->wallsHook->shadow(rectangle);

    // The colour the rectangle is drawn in: its one lit colour on the
    // black of a scene without walls.
    b->showWalls(0);
    redraw(e, b);
    editortest::RGB drawn{0, 0, 0};
    for (const editortest::RGB& pixel : around(e, b->scene, sideMiddles(*rectangle)[0]))
        if (pixel.sum() > drawn.sum())
            drawn = pixel;
    ASSERT_GT(drawn.sum(), 0);
    b->showWalls(1);
    // Far enough back to see the floor and the ceiling of a tall one.
    b->scene->currentCamera()->setView(Tav3dPoint(0, 0, 4), Tav3dPoint(0, 0, 0),
                                       Tav3dVector(0, 1, 0));

    struct Case
    {
        const char* what;
        float tall, z;
    } const cases[] = {
        {"its left and right sides on the side walls", 1, 0},
        {"stretched up to the floor and the ceiling", 3, 0},
        {"all of it on the far wall", 1, -1.5f},
    };
    for (const Case& c : cases) {
        Tav3dMatrix placed;
        placed.build(Tav3dPoint(0, 0, 0), Tav3dVector(0, 0, c.z), 0, 0, 0,
                     Tav3dVector(1, c.tall, 1));
        rectangle->to3dWorld(&placed);
        for (unsigned long shadows : {0ul, 1ul}) {
            SCOPED_TRACE(std::string(c.what) + (shadows ? ", with its shadow" : ""));
            b->wallsHook->showShadow(shadows);
            redraw(e, b);
            const char* side[] = {"bottom", "right", "top", "left"};
            std::vector<Tav3dPoint> middles = sideMiddles(*rectangle);
            for (std::size_t i = 0; i < middles.size(); i++) {
                std::vector<editortest::RGB> shown = around(e, b->scene, middles[i]);
                EXPECT_NE(std::find(shown.begin(), shown.end(), drawn), shown.end())
                    << side[i] << " side";
            }
        }
    }
}

}  // namespace walls_test
