// The drawing primitives that actors call from draw3d, while the scene's
// rendering context is current and its view is loaded: strokes in world
// coordinates, unlit, in the make-up's colour, line width and line style;
// markers in the window's pixels, where a pick finds them, drawn over the
// depth so that a handle never hides behind what it handles.
//
// The scenes of a director share one rendering context, which keeps the
// culling, stipples and polygon modes of whatever was drawn last in any of
// them: each primitive sets all the state it draws with and gives back the
// state it found.  Strokes pass the depth test at an equal depth, so that
// of one actor's strokes along the same line the one drawn last shows, as
// on a stage.
#include "core/stipple.h"
#include "scene3d/render.h"

#include <tav/makeup.h>
#include <tav/scene.h>

#include <GL/gl.h>

namespace {

class StrokeLook
{
public:
    StrokeLook(const TavScene& scene, const TavMakeUp* m)
    {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT |
                     GL_DEPTH_BUFFER_BIT);
        for (GLenum off : {GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_CULL_FACE, GL_POLYGON_STIPPLE})
            glDisable(off);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDepthFunc(GL_LEQUAL);
        TavRGB c(1, 1, 1);
        if (m && m->foreground)
            c = m->foreground->rgb();
        else if (m && m->material)
            c = m->material->diffuse;
        else if (scene.getForeground())
            c = scene.getForeground()->rgb();
        glColor3f(c.red, c.green, c.blue);
        glLineWidth(GLfloat(m && m->lineWidth > 0 ? m->lineWidth : 1));
        int factor = 1;
        unsigned short dashes = m && m->lineStyle
                                    ? tavkit::lineStipple(scene.director(), m->lineStyle, factor)
                                    : 0xFFFF;
        if (dashes != 0xFFFF) {
            glLineStipple(factor, dashes);
            glEnable(GL_LINE_STIPPLE);
        } else
            glDisable(GL_LINE_STIPPLE);
    }
    ~StrokeLook() { glPopAttrib(); }
    StrokeLook(const StrokeLook&) = delete;
    StrokeLook& operator=(const StrokeLook&) = delete;
};

void vertex(const Tav3dPoint& p)
{
    glVertex3f(p.x, p.y, p.z);
}

} // namespace

void TavScene::drawBox(const Tav3dBox& box, const TavMakeUp* makeUp) const
{
    StrokeLook look(*this, makeUp);
    tavkit::drawBox(box);
}

void TavScene::drawLine(const Tav3dPoint& from, const Tav3dPoint& to,
                        const TavMakeUp* makeUp) const
{
    StrokeLook look(*this, makeUp);
    glBegin(GL_LINES);
    vertex(from);
    vertex(to);
    glEnd();
}

void TavScene::drawPolygon(const Tav3dPoint& a, const Tav3dPoint& b, const Tav3dPoint& c,
                           const Tav3dPoint& d, const TavMakeUp* makeUp, int fill) const
{
    StrokeLook look(*this, makeUp);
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
    StrokeLook look(*this, makeUp);
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_DEPTH_TEST);
    const Tav3dMatrix* toWindow = currentMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width(), height(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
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
