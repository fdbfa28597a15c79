// A 3D buffer's projection entry points in a whole editor: the inspector
// of each mode is made once, shown above the editor's window with the
// buffer's camera set to its mode's defaults, and hides the other one; the
// pair goes with the buffer.
// An inspector shown again takes in the walls' volume only while the
// buffer shows its walls.  What the volume actor draws, read back from the
// inspector's view after the Scene menu showed it.
#include "editor/editortest.h"

#include <editor/buffers/buffer.h>
#include <editor/inspectors/pyramidactor.h>
#include <editor/inspectors/pyramidinspector.h>

#include <tav/actors3d.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/shape.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <cmath>
#include <sstream>

namespace bufferinspectors_test {

using editortest::InProcess;
using editortest::RGB;

namespace {

const RGB white{255, 255, 255}, yellow{255, 255, 0}, red{255, 0, 0};

// The inspector's view as its window shows it now.
class View
{
public:
    View(InProcess& e, EdtPyramidInspector* inspector) : scene_(inspector->scene())
    {
        auto* top = dynamic_cast<TavTopScene*>(scene_);
        if (top)
            pixels_ = e.screen().pixels(top->window(), 0, 0, width(), height());
    }
    int width() const { return int(scene_->width()); }
    int height() const { return int(scene_->height()); }
    bool read() const { return !pixels_.empty(); }
    RGB at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width() || y >= height())
            return {-1, -1, -1};
        return pixels_[std::size_t(y * width() + x)];
    }
    Tav3dPoint onWindow(const Tav3dPoint& p) const { return scene_->currentMatrix()->apply(p); }

    // Whether the colour shows within a pixel of the point the fraction t
    // along from a to b lies on.
    bool showsNear(const Tav3dPoint& a, const Tav3dPoint& b, float t, const RGB& colour) const
    {
        Tav3dPoint p = onWindow(Tav3dPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                           a.z + (b.z - a.z) * t));
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (at(int(p.x) + dx, int(p.y) + dy) == colour)
                    return true;
        return false;
    }
    // The share of the pixels along the segment's stretch between the
    // fractions from and to that show the colour: a step a pixel along the
    // line's longer way, each looking a pixel to either side across it.
    double share(const Tav3dPoint& a, const Tav3dPoint& b, const RGB& colour, float from,
                 float to) const
    {
        Tav3dPoint p = onWindow(a), q = onWindow(b);
        float dx = q.x - p.x, dy = q.y - p.y;
        bool across = std::fabs(dx) >= std::fabs(dy);
        int steps = int(std::max(std::fabs(dx), std::fabs(dy)));
        int looked = 0, shown = 0;
        for (int k = int(float(steps) * from); k <= int(float(steps) * to); k++, looked++) {
            float x = p.x + dx * float(k) / float(steps), y = p.y + dy * float(k) / float(steps);
            for (int side = -1; side <= 1; side++)
                if (at(int(x) + (across ? 0 : side), int(y) + (across ? side : 0)) == colour) {
                    shown++;
                    break;
                }
        }
        return looked ? double(shown) / looked : 0;
    }

private:
    TavScene* scene_;
    std::vector<RGB> pixels_;
};

// The handles whose markers are not all of their colour and size, with
// their wrong pixels: white for the eye and the centre, yellow for the
// near rectangle's, red for the two centres of the volume; where markers
// overlap, the one drawn later shows.
std::string wrongMarkers(const View& view, EdtPyramidInspector* inspector)
{
    EdtPyramidActor* actor = inspector->pyramid();
    unsigned count = 0;
    const Tav3dPoint* shared = actor->userDraggerVertex3d(count, 1);
    if (count != EdtCameraVolume::HandleCount)
        return "no handles";
    std::vector<Tav3dPoint> handles(shared, shared + count);
    int w = 0, h = 0;
    actor->makeUp()->markerSize(w, h);
    std::vector<Tav2dRect> squares;
    for (const Tav3dPoint& handle : handles) {
        Tav3dPoint at = view.onWindow(handle);
        Tav2dPoint pixel = Tav2dPoint::truncated(at.x, at.y);
        squares.emplace_back(pixel.x - w / 2, pixel.y - h / 2, w, h);
    }
    std::ostringstream wrong;
    for (unsigned i = 0; i < count; i++) {
        const RGB colour = i <= EdtCameraVolume::CenterHandle ? white
                           : i < EdtCameraVolume::NearCenterHandle ? yellow
                                                                  : red;
        const Tav2dRect& r = squares[i];
        int seen = 0, bad = 0;
        for (int y = r.y; y < r.y + r.height; y++)
            for (int x = r.x; x < r.x + r.width; x++) {
                bool covered = false;
                for (unsigned j = i + 1; j < count && !covered; j++)
                    covered = x >= squares[j].x && x < squares[j].x + squares[j].width &&
                              y >= squares[j].y && y < squares[j].y + squares[j].height;
                if (covered)
                    continue;
                seen++;
                bad += !(view.at(x, y) == colour);
            }
        if (!seen || bad)
            wrong << " handle " << i << " at " << r.x << "," << r.y << ": " << bad << " of "
                  << seen;
    }
    return wrong.str();
}

// Turns the inspector's view as a user does: a drag with the third
// button across its view.
void turn(InProcess& e, EdtPyramidInspector* inspector)
{
    auto* top = dynamic_cast<TavTopScene*>(inspector->scene());
    ASSERT_NE(top, nullptr);
    const int x = int(top->width()) / 3, y = int(top->height()) / 2;
    e.screen().pointerTo(top->window(), x, y);
    XTestFakeButtonEvent(e.x(), 3, True, CurrentTime);
    e.pump();
    for (int i = 1; i <= 10; i++) {
        e.screen().pointerTo(top->window(), x + 8 * i, y + 3 * i);
        e.pump();
    }
    XTestFakeButtonEvent(e.x(), 3, False, CurrentTime);
    e.pump();
}

} // namespace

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

// The Scene menu's projections show the volume of the buffer's camera
// with every handle's marker, the near and far rectangles and dotted side
// edges, in both modes and at any angle.  The buffer holds a cube, which
// its view draws with its back faces culled in the rendering context that
// all the editor's views share.  The orthographic volume's rectangles lie
// on the walls' box, drawn before them.
TEST(BufferInspectors, TheVolumeShowsItsMarkersAndRectanglesInBothProjections)
{
    InProcess e;
    EdtBuffer* buffer = e.drawn3dBuffer();
    ASSERT_NE(buffer, nullptr);
    auto* geometry = new TavCube(Tav3dPoint(-0.4f, -0.4f, -0.4f), Tav3dVector(0.8f, 0.8f, 0.8f));
    geometry->make();
    unsigned long draws = buffer->scene->drawCount();
    buffer->theater->append(new Tav3dShape(e.director, nullptr, geometry), 0);
    ASSERT_TRUE(e.waitFor([&] { return buffer->scene->drawCount() > draws; }));

    const unsigned sceneMenu = 2, projection = 8;
    using V = EdtCameraVolume;
    for (int perspective : {1, 0}) {
        SCOPED_TRACE(perspective);
        e.choose(sceneMenu, {projection, perspective ? 0u : 1u});
        EdtPyramidInspector* inspector =
            perspective ? buffer->perspectiveInspector : buffer->orthographicInspector;
        ASSERT_NE(inspector, nullptr);
        ASSERT_TRUE(screen::WaitForViewable(e.x(), inspector->xWindow(), [&] { e.pump(); }));
        ASSERT_TRUE(e.waitFor([&] { return inspector->scene()->drawCount() > 0; }));
        turn(e, inspector);
        Tav3dPoint c[8];
        ASSERT_TRUE(inspector->computePyramid(1, c));

        std::string markers;
        EXPECT_TRUE(e.waitFor([&] {
            View view(e, inspector);
            return view.read() && (markers = wrongMarkers(view, inspector)).empty();
        })) << markers;

        View view(e, inspector);
        // Side edges dotted: four pixels on, four off.
        for (int corner : {V::NearTopLeft, V::NearBottomRight}) {
            double dots = view.share(c[corner], c[corner - V::NearTopLeft], red, 0.2f, 0.8f);
            EXPECT_GT(dots, 0.3) << corner;
            EXPECT_LT(dots, 0.7) << corner;
        }
        if (perspective) {
            EXPECT_GT(view.share(inspector->volume().eye(), inspector->volume().center(), white,
                                 0.1f, 0.4f),
                      0.9);
            continue;
        }
        const int edges[4][2] = {{V::NearTopLeft, V::NearTopRight},
                                 {V::NearTopRight, V::NearBottomRight},
                                 {V::NearBottomRight, V::NearBottomLeft},
                                 {V::NearBottomLeft, V::NearTopLeft}};
        for (const auto& edge : edges)
            for (float t : {0.25f, 0.75f}) {
                const int from = edge[0], to = edge[1], toFar = V::NearTopLeft;
                EXPECT_TRUE(view.showsNear(c[from], c[to], t, yellow)) << from << " " << t;
                EXPECT_TRUE(view.showsNear(c[from - toFar], c[to - toFar], t, red))
                    << from << " " << t;
            }
    }
}

}  // namespace bufferinspectors_test
