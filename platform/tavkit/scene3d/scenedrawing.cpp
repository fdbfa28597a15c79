// The drawing primitives that actors call from draw3d, while the scene's
// rendering context is current and its view is loaded: strokes in world
// coordinates, unlit, in the make-up's colour and line width; markers in
// the window's pixels, where a pick finds them, drawn over the depth so
// that a handle never hides behind what it handles.
#include "scene3d/render.h"

#include <tav/makeup.h>
#include <tav/scene.h>

#include <GL/gl.h>

namespace {

void strokeLook(const TavScene& scene, const TavMakeUp* m)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    TavRGB c(1, 1, 1);
    if (m && m->foreground)
        c = m->foreground->rgb();
    else if (m && m->material)
        c = m->material->diffuse;
    else if (scene.getForeground())
        c = scene.getForeground()->rgb();
    glColor3f(c.red, c.green, c.blue);
    glLineWidth(GLfloat(m && m->lineWidth > 0 ? m->lineWidth : 1));
}

void vertex(const Tav3dPoint& p)
{
    glVertex3f(p.x, p.y, p.z);
}

} // namespace

void TavScene::drawBox(const Tav3dBox& box, const TavMakeUp* makeUp) const
{
    strokeLook(*this, makeUp);
    tavkit::drawBox(box);
}

void TavScene::drawLine(const Tav3dPoint& from, const Tav3dPoint& to,
                        const TavMakeUp* makeUp) const
{
    strokeLook(*this, makeUp);
    glBegin(GL_LINES);
    vertex(from);
    vertex(to);
    glEnd();
}

void TavScene::drawPolygon(const Tav3dPoint& a, const Tav3dPoint& b, const Tav3dPoint& c,
                           const Tav3dPoint& d, const TavMakeUp* makeUp, int fill) const
{
    strokeLook(*this, makeUp);
    glBegin(fill ? GL_QUADS : GL_LINE_LOOP);
    for (const Tav3dPoint* p : {&a, &b, &c, &d})
        vertex(*p);
    glEnd();
}

void TavScene::drawMarkers(const TavMakeUp* makeUp, unsigned count, const Tav3dPoint* points,
                           int hollow) const
{
    if (!points || !count)
        return;
    int w = 5, h = 5;
    if (makeUp)
        makeUp->markerSize(w, h);
    strokeLook(*this, makeUp);
    glLineWidth(1);
    const Tav3dMatrix* toWindow = currentMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width(), height(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    for (unsigned i = 0; i < count; i++) {
        Tav3dPoint at = toWindow->apply(points[i]);
        // The square a pick finds the handle in: from the pixel of the
        // point less half the marker.
        Tav2dPoint pixel = Tav2dPoint::truncated(at.x, at.y);
        float x = float(pixel.x - w / 2), y = float(pixel.y - h / 2);
        if (hollow) {
            glBegin(GL_LINE_LOOP);
            glVertex2f(x + 0.5f, y + 0.5f);
            glVertex2f(x + float(w) - 0.5f, y + 0.5f);
            glVertex2f(x + float(w) - 0.5f, y + float(h) - 0.5f);
            glVertex2f(x + 0.5f, y + float(h) - 0.5f);
            glEnd();
        } else {
            glRectf(x, y, x + float(w), y + float(h));
        }
    }
    if (depth)
        glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TavMakeUp* TavScene::focusMakeUp() const
{
    return focusMakeUp_;
}

void TavScene::focusMakeUp(TavMakeUp* makeUp)
{
    if (makeUp == focusMakeUp_)
        return;
    if (makeUp)
        makeUp->ref();
    if (focusMakeUp_)
        focusMakeUp_->unref();
    focusMakeUp_ = makeUp;
}
