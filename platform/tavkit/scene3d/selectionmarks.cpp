// The handles are squares of the window's pixels, so they are placed with
// the matrices the scene drew with, turned into pixels on the CPU, and
// drawn through a projection of the window's own pixels: a handle keeps
// its size whatever the camera does, and lands exactly where the pixel
// read back of a test or a pick expects it.
#include "scene3d/selectionmarks.h"

#include <tav/makeup.h>
#include <tav/scene.h>

#include <GL/gl.h>

namespace tavkit {

namespace {

void square(int x, int y, int size)
{
    glRecti(x, y, x + size, y + size);
}

// Drawing in the window's pixels, plain and over everything, while it
// lives; the rendering state is given back at its end.
class PixelDrawing
{
public:
    explicit PixelDrawing(const TavScene& scene)
    {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
        for (GLenum off : {GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_FOG,
                           GL_CULL_FACE, GL_POLYGON_STIPPLE, GL_LINE_STIPPLE})
            glDisable(off);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, scene.width(), scene.height(), 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~PixelDrawing()
    {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    PixelDrawing(const PixelDrawing&) = delete;
    PixelDrawing& operator=(const PixelDrawing&) = delete;
};

TavRGB foregroundOf(const TavScene& scene)
{
    return scene.getForeground() ? scene.getForeground()->rgb() : TavRGB(1, 1, 1);
}

} // namespace

void drawSelectionMarks(const TavScene& scene, const std::vector<Tav3dBox>& boxes,
                        bool invariant, const TavSelectionMarks& marks)
{
    if (boxes.empty())
        return;
    const Tav3dMatrix* toWindow = invariant ? scene.invariantMatrix() : scene.currentMatrix();
    const TavRGB fill = foregroundOf(scene);
    const TavRGB edge = scene.getBackground() ? scene.getBackground()->rgb() : TavRGB(0, 0, 0);
    PixelDrawing pixels(scene);
    const int size = marks.size, inner = marks.size - 2 * marks.edge;
    for (const Tav3dBox& box : boxes) {
        if (box.empty)
            continue;
        for (int c = 0; c < 8; c++) {
            Tav3dPoint at = toWindow->apply(box.corner(c));
            if (!(at.z >= 0 && at.z <= 1))
                continue;
            Tav2dPoint pixel = Tav2dPoint::truncated(at.x, at.y);
            const int x = pixel.x - size / 2, y = pixel.y - size / 2;
            if (marks.edge > 0) {
                glColor3f(edge.red, edge.green, edge.blue);
                square(x, y, size);
            }
            if (inner > 0) {
                glColor3f(fill.red, fill.green, fill.blue);
                square(x + marks.edge, y + marks.edge, inner);
            }
        }
    }
}

void drawPixelLine(const TavScene& scene, const Tav2dPoint& from, const Tav2dPoint& to)
{
    const TavRGB color = foregroundOf(scene);
    PixelDrawing pixels(scene);
    glLineWidth(1);
    glColor3f(color.red, color.green, color.blue);
    // Through the middles of the pixels, so that the ends are the pixels
    // named.
    glBegin(GL_LINES);
    glVertex2f(float(from.x) + 0.5f, float(from.y) + 0.5f);
    glVertex2f(float(to.x) + 0.5f, float(to.y) + 0.5f);
    glEnd();
}

} // namespace tavkit
