// Polylines, lines and labels: the actors drawn as strokes.  They draw
// unlit in the make-up's colour.  Picking meets a stroke within the
// tolerance the theater gives (a few pixels, in world units) and a label
// anywhere in the box of its text.
//
// Records after the Tav3dActor one:
//   Tav3dPolyline N x y z ...
//   Tav3dLabel x y z "text"
#include "scene3d/render.h"

#include <tav/actors3d.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr unsigned long largestPolyline = 1ul << 20;
// The capital height of labels, in their own units.
constexpr float labelHeight = 0.1f;

} // namespace

Tav3dPolyline::Tav3dPolyline(TavDirector* director, unsigned count, const Tav3dPoint* points,
                             int, TavMakeUp* makeUp)
    : Tav3dActor(director, makeUp)
{
    if (points)
        points_.assign(points, points + count);
    lightOn(0);
}

Tav3dPolyline::Tav3dPolyline(TavIStream& in) : Tav3dActor(in)
{
    unsigned long n = 0;
    if (!in.expect("Tav3dPolyline") || !in.getCount(n, largestPolyline))
        return;
    points_.resize(n);
    for (Tav3dPoint& p : points_)
        if (!in.get(p))
            return;
}

TavClassInfo* Tav3dPolyline::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dPolyline");
    return info;
}

void Tav3dPolyline::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.word("Tav3dPolyline").put(count());
    for (const Tav3dPoint& p : points_)
        out.put(p);
    out.newline();
}

void Tav3dPolyline::setPoint(unsigned i, const Tav3dPoint& p)
{
    if (i >= points_.size())
        return;
    points_[i] = p;
    changed();
}

Tav3dBox Tav3dPolyline::bbox3d(int placed) const
{
    Tav3dBox box;
    for (const Tav3dPoint& p : points_)
        box.add(p);
    return placed ? tavkit::placeBox(box, &matrix_) : box;
}

int Tav3dPolyline::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo,
                             float tolerance, TavHit& hit) const
{
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    double best = -1;
    for (std::size_t i = 0; i + 1 < points_.size(); i++) {
        double t;
        Tav3dPoint closest;
        if (tavkit::raySegment(from, to, points_[i], points_[i + 1], t, closest) <= tolerance &&
            (best < 0 || t < best)) {
            best = t;
            hit.face = i;
        }
    }
    if (best < 0)
        return 0;
    hit.kind = TavPickLine;
    hit.pointIndex = -1;
    hit.distance = float(best);
    hit.point = Tav3dPoint(float(worldFrom.x + (worldTo.x - worldFrom.x) * best),
                           float(worldFrom.y + (worldTo.y - worldFrom.y) * best),
                           float(worldFrom.z + (worldTo.z - worldFrom.z) * best));
    return 1;
}

void Tav3dPolyline::drawImmediate(const TavScene* scene) const
{
    if (points_.size() < 2)
        return;
    tavkit::applyLook(*this, *scene, false, false);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    glBegin(GL_LINE_STRIP);
    for (const Tav3dPoint& p : points_)
        glVertex3fv(&p.x);
    glEnd();
    glPopMatrix();
}

Tav3dLine::Tav3dLine(TavDirector* director, const Tav3dPoint& from, const Tav3dPoint& to,
                     TavMakeUp* makeUp)
    : Tav3dPolyline(director, 0, nullptr, 1, makeUp)
{
    points_ = {from, to};
}

TavClassInfo* Tav3dLine::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dLine");
    return info;
}

void Tav3dLine::setLine(const Tav3dPoint& from, const Tav3dPoint& to)
{
    points_.assign({from, to});
    changed();
}

Tav3dLabel::Tav3dLabel(TavDirector* director, const Tav3dPoint& point, const char* text,
                       TavMakeUp* makeUp)
    : Tav3dActor(director, makeUp), point_(point), text_(text ? text : "")
{
    lightOn(0);
}

Tav3dLabel::Tav3dLabel(TavIStream& in) : Tav3dActor(in)
{
    in.expect("Tav3dLabel");
    in.get(point_);
    in.getString(text_);
}

TavClassInfo* Tav3dLabel::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dLabel");
    return info;
}

void Tav3dLabel::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.word("Tav3dLabel").put(point_).putString(text_.c_str()).newline();
}

void Tav3dLabel::setText(const char* text)
{
    text_ = text ? text : "";
    changed();
}

const TavFont* Tav3dLabel::font() const
{
    if (makeUp() && makeUp()->font)
        return makeUp()->font;
    return director() ? director()->defaultFont() : nullptr;
}

Tav3dBox Tav3dLabel::bbox3d(int placed) const
{
    Tav3dBox box;
    const TavFont* f = font();
    float width = f ? f->width(text_.c_str()) * labelHeight / f->height() : 0;
    box.add(Tav3dPoint(point_.x, point_.y - labelHeight * 0.3f, point_.z));
    box.add(Tav3dPoint(point_.x + width, point_.y + labelHeight, point_.z));
    return placed ? tavkit::placeBox(box, &matrix_) : box;
}

int Tav3dLabel::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo, float,
                          TavHit& hit) const
{
    Tav3dBox b = bbox3d(0);
    if (b.width <= 0)
        return 0;
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    Tav3dPoint p00(b.x, b.y, b.z), p10(b.x + b.width, b.y, b.z),
        p11(b.x + b.width, b.y + b.height, b.z), p01(b.x, b.y + b.height, b.z);
    double t = tavkit::rayTriangle(from, to, p00, p10, p11);
    if (t < 0)
        t = tavkit::rayTriangle(from, to, p00, p11, p01);
    if (t < 0)
        return 0;
    hit.distance = float(t);
    hit.face = 0;
    hit.kind = TavPickBox;
    hit.pointIndex = -1;
    hit.point = Tav3dPoint(float(worldFrom.x + (worldTo.x - worldFrom.x) * t),
                           float(worldFrom.y + (worldTo.y - worldFrom.y) * t),
                           float(worldFrom.z + (worldTo.z - worldFrom.z) * t));
    return 1;
}

void Tav3dLabel::drawImmediate(const TavScene* scene) const
{
    const TavFont* f = font();
    if (!f || text_.empty())
        return;
    // The glyphs' scale would scale the normal too.
    if (tavkit::applyLook(*this, *scene, false, litStrokes() != 0))
        glEnable(GL_NORMALIZE);
    glNormal3f(0, 0, 1);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    glTranslatef(point_.x, point_.y, point_.z);
    float s = labelHeight / f->height();
    glScalef(s, s, s);
    float x = 0;
    for (unsigned char c : text_) {
        const TavFont::Glyph* g = f->glyph(c);
        if (!g)
            continue;
        for (const auto& stroke : g->strokes) {
            glBegin(GL_LINE_STRIP);
            for (const Tav2dPoint& p : stroke)
                glVertex2f(x + p.x, p.y);
            glEnd();
        }
        x += g->advance;
    }
    glDisable(GL_NORMALIZE);
    glPopMatrix();
}

TavClassInfo* Tav3dTextField::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dTextField");
    return info;
}
