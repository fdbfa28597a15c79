// Polylines, lines and labels: the actors drawn as strokes.  They draw
// unlit in the make-up's colour.  Picking meets a stroke within the
// tolerance the theater gives (a few pixels, in world units) and a label
// anywhere in the box of its text.
//
// A label lays its characters out in its own plane, along its base and up
// directions (made unit long), one after the other on the way its path
// says, then moves the whole text so that the line and side its
// alignments name lie on its point.  Standing upright in the window, it is
// drawn fitted to the pixels (scene3d/pixelfit.h); its box and picking
// keep the exact layout, a pixel or so away.
//
// Records after the Tav3dActor one:
//   Tav3dPolyline N x y z ...
// with, for a line that joins two actors, the numbers of the actors in the
// file (-1 for one it does not hold) after the points where it ran:
//   joins FROM TO
//   Tav3dLabel x y z "text"
// then, for a label laid out otherwise than by default,
//   Tav3dLabelLayout height expansion spacing bx by bz ux uy uz visible
//                    vertical horizontal path
// and, for a read-only 3D text field,
//   Tav3dTextField 1
#include "scene3d/pixelfit.h"
#include "scene3d/render.h"

#include <tav/actors3d.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>
#include <tav/theater.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned long largestPolyline = 1ul << 20;
// The depth of descenders, and the room above capitals, as shares of the
// height.
constexpr float descent = 0.3f, ascent = 0.2f;

float length(const Tav3dVector& v)
{
    return float(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}

Tav3dVector unit(const Tav3dVector& v)
{
    float l = length(v);
    return Tav3dVector(v.x / l, v.y / l, v.z / l);
}

bool usable(const Tav3dVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && length(v) > 0;
}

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
    for (const Tav3dPoint& p : shown())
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
    for (const Tav3dPoint& p : shown())
        box.add(p);
    return placed ? matrix_.apply(box) : box;
}

int Tav3dPolyline::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo,
                             float tolerance, TavHit& hit) const
{
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    double best = -1;
    const std::vector<Tav3dPoint>& points = shown();
    for (std::size_t i = 0; i + 1 < points.size(); i++) {
        double t;
        Tav3dPoint closest;
        if (tavkit::raySegment(from, to, points[i], points[i + 1], t, closest) <= tolerance &&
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
    const std::vector<Tav3dPoint>& points = shown();
    if (points.size() < 2)
        return;
    tavkit::applyLook(*this, *scene, false, false);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    glBegin(GL_LINE_STRIP);
    for (const Tav3dPoint& p : points)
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

namespace {

Tav3dPoint middleOf(const TavActor* actor)
{
    Tav3dBox b = actor->bbox3d(1);
    return Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2);
}

} // namespace

Tav3dLine::Tav3dLine(TavDirector* director, const TavActor* from, const TavActor* to,
                     TavMakeUp* makeUp)
    : Tav3dPolyline(director, 0, nullptr, 1, makeUp)
{
    points_ = {from ? middleOf(from) : Tav3dPoint(), to ? middleOf(to) : Tav3dPoint()};
    ends_[0] = from ? from->serial() : 0;
    ends_[1] = to ? to->serial() : 0;
}

Tav3dLine::Tav3dLine(TavIStream& in) : Tav3dPolyline(in)
{
    if (in.ok() && in.accept("joins")) {
        in.getActor(numbers_[0]);
        in.getActor(numbers_[1]);
    }
}

TavClassInfo* Tav3dLine::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dLine");
    return info;
}

void Tav3dLine::write(TavOStream& out) const
{
    Tav3dPolyline::write(out);
    if (ends_[0] || ends_[1])
        out.word("joins").put(out.actorNumber(end(0))).put(out.actorNumber(end(1))).newline();
}

void Tav3dLine::setLine(const Tav3dPoint& from, const Tav3dPoint& to)
{
    points_.assign({from, to});
    ends_[0] = ends_[1] = 0;
    ran_.clear();
    changed();
}

const TavActor* Tav3dLine::end(int i) const
{
    return ends_[i] && theater() ? theater()->actorOfSerial(ends_[i]) : nullptr;
}

int Tav3dLine::joins(const TavActor* actor) const
{
    return actor && (end(0) == actor || end(1) == actor);
}

int Tav3dLine::lostAnEnd() const
{
    return (ends_[0] && !end(0)) || (ends_[1] && !end(1));
}

void Tav3dLine::joinCopies(const std::map<unsigned long, unsigned long>& copies)
{
    for (unsigned long& end : ends_) {
        auto copy = copies.find(end);
        if (end && copy != copies.end())
            end = copy->second;
    }
}

void Tav3dLine::joinFileActors(const std::vector<TavActor*>& actors)
{
    for (int i = 0; i < 2; i++)
        if (numbers_[i] >= 0 && std::size_t(numbers_[i]) < actors.size()) {
            ends_[i] = actors[std::size_t(numbers_[i])]->serial();
            numbers_[i] = -1;
        }
}

// Looked for at each use, so that the line never holds on to an actor that
// may go, and follows its ends however they moved.
const std::vector<Tav3dPoint>& Tav3dLine::shown() const
{
    if (following_ || !ends_[0] || !ends_[1])
        return ran_.empty() ? points_ : ran_;
    following_ = true;
    const TavActor* a = end(0);
    const TavActor* b = end(1);
    if (a && b && a != b && a != this && b != this) {
        Tav3dPoint from = middleOf(a), to = middleOf(b);
        if (tavkit::toLocal(&matrix_, from, to))
            ran_ = {from, to};
    }
    following_ = false;
    return ran_.empty() ? points_ : ran_;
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
    if (!in.accept("Tav3dLabelLayout"))
        return;
    float height = 0, expansion = 0, spacing = 0;
    Tav3dPoint base, up;
    int visible = 0, vertical = -1, horizontal = -1, path = -1;
    in.get(height);
    in.get(expansion);
    in.get(spacing);
    in.get(base);
    in.get(up);
    in.get(visible);
    in.get(vertical);
    in.get(horizontal);
    in.get(path);
    if (!in.ok())
        return;
    if (!(height > 0) || !(expansion > 0) || !std::isfinite(height) ||
        !std::isfinite(expansion) || !std::isfinite(spacing) || !usable(Tav3dVector(base)) ||
        !usable(Tav3dVector(up)) || visible < -32768 || visible > 32767 || vertical < 0 ||
        vertical > 5 || horizontal < 0 || horizontal > 3 || path < 0 || path > 3) {
        in.fail("bad label layout");
        return;
    }
    height_ = height, expansion_ = expansion, spacing_ = spacing;
    base_ = Tav3dVector(base), up_ = Tav3dVector(up);
    visible_ = short(visible);
    vertical_ = vertical, horizontal_ = horizontal, path_ = path;
}

TavClassInfo* Tav3dLabel::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dLabel");
    return info;
}

int Tav3dLabel::hasDefaultLayout() const
{
    return height_ == 0.1f && expansion_ == 1 && spacing_ == 0 && base_.x == 1 && base_.y == 0 &&
           base_.z == 0 && up_.x == 0 && up_.y == 1 && up_.z == 0 && visible_ == -1 &&
           vertical_ == 0 && horizontal_ == 0 && path_ == 0;
}

void Tav3dLabel::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.word("Tav3dLabel").put(point_).putString(text_.c_str()).newline();
    if (hasDefaultLayout())
        return;
    out.word("Tav3dLabelLayout").put(double(height_)).put(double(expansion_));
    out.put(double(spacing_)).put(base_).put(up_).put(int(visible_));
    out.put(vertical_).put(horizontal_).put(path_).newline();
}

void Tav3dLabel::setText(const char* text)
{
    text_ = text ? text : "";
    changed();
}

void Tav3dLabel::setHeight(float height)
{
    if (!(height > 0) || !std::isfinite(height))
        return;
    height_ = height;
    changed();
}

void Tav3dLabel::setExpansionFactor(float factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    expansion_ = factor;
    changed();
}

void Tav3dLabel::setSpacingFactor(float factor)
{
    if (!std::isfinite(factor))
        return;
    spacing_ = factor;
    changed();
}

void Tav3dLabel::setBaseVector(const Tav3dVector& base)
{
    if (!usable(base))
        return;
    base_ = base;
    changed();
}

void Tav3dLabel::setUpVector(const Tav3dVector& up)
{
    if (!usable(up))
        return;
    up_ = up;
    changed();
}

void Tav3dLabel::visibleChar(short count)
{
    visible_ = count;
    changed();
}

void Tav3dLabel::setVerticalAlignment(int alignment)
{
    if (alignment < 0 || alignment > 5)
        return;
    vertical_ = alignment;
    changed();
}

void Tav3dLabel::setHorizontalAlignment(int alignment)
{
    if (alignment < 0 || alignment > 3)
        return;
    horizontal_ = alignment;
    changed();
}

void Tav3dLabel::setLabelPath(int path)
{
    if (path < 0 || path > 3)
        return;
    path_ = path;
    changed();
}

const TavFont* Tav3dLabel::font() const
{
    if (makeUp() && makeUp()->font)
        return makeUp()->font;
    return director() ? director()->defaultFont() : nullptr;
}

// The characters that show, each at the start of its base line in the
// text's own plane, and the box of the whole text there, already moved
// by the alignments.
struct Tav3dLabel::Layout
{
    struct Character
    {
        const TavFont::Glyph* glyph;
        float along, up;
    };
    std::vector<Character> characters;
    // The glyphs' units to the label's, along and up.
    float wide = 0, high = 0;
    float left = 0, right = 0, bottom = 0, top = 0;
};

Tav3dLabel::Layout Tav3dLabel::layout() const
{
    Layout out;
    const TavFont* f = font();
    if (!f || f->height() <= 0)
        return out;
    out.high = height_ / f->height();
    out.wide = out.high * expansion_;
    std::size_t shown = visible_ < 0 ? text_.size() : std::min(text_.size(), std::size_t(visible_));
    float gap = spacing_ * height_, line = height_ * (1 + descent + ascent) + gap;
    float pen = 0, lowest = 0, highest = 0, widest = 0;
    for (std::size_t i = 0; i < shown; i++) {
        const TavFont::Glyph* g = f->glyph(static_cast<unsigned char>(text_[i]));
        if (!g)
            continue;
        float advance = g->advance * out.wide;
        switch (path_) {
        case 0:
            out.characters.push_back({g, pen, 0});
            pen += advance + gap;
            break;
        case 1:
            pen -= advance;
            out.characters.push_back({g, pen, 0});
            pen -= gap;
            break;
        default: {
            float base = path_ == 2 ? float(out.characters.size()) * line
                                    : -float(out.characters.size()) * line;
            out.characters.push_back({g, 0, base});
            lowest = std::min(lowest, base), highest = std::max(highest, base);
            widest = std::max(widest, advance);
        }
        }
    }
    if (out.characters.empty())
        return out;
    if (path_ == 0)
        out.left = 0, out.right = pen - gap;
    else if (path_ == 1)
        out.left = pen + gap, out.right = 0;
    else
        out.left = 0, out.right = widest;
    out.bottom = lowest - descent * height_;
    out.top = highest + (1 + ascent) * height_;
    float along = horizontal_ == 2 ? -(out.left + out.right) / 2
                  : horizontal_ == 3 ? -out.right
                                     : -out.left;
    float up = 0;
    switch (vertical_) {
    case 1: up = -out.top; break;
    case 2: up = -(highest + height_); break;
    case 3: up = -(lowest + highest + height_) / 2; break;
    case 5: up = -out.bottom; break;
    default: break;
    }
    for (Layout::Character& c : out.characters)
        c.along += along, c.up += up;
    out.left += along, out.right += along, out.bottom += up, out.top += up;
    return out;
}

Tav3dPoint Tav3dLabel::place(float along, float up) const
{
    Tav3dVector b = unit(base_), u = unit(up_);
    return Tav3dPoint(point_.x + along * b.x + up * u.x, point_.y + along * b.y + up * u.y,
                      point_.z + along * b.z + up * u.z);
}

Tav3dBox Tav3dLabel::bbox3d(int placed) const
{
    Tav3dBox box;
    Layout l = layout();
    if (l.characters.empty()) {
        box.add(point_);
    } else {
        box.add(place(l.left, l.bottom));
        box.add(place(l.right, l.bottom));
        box.add(place(l.left, l.top - ascent * height_));
        box.add(place(l.right, l.top - ascent * height_));
    }
    return placed ? matrix_.apply(box) : box;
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
    Layout l = layout();
    if (l.characters.empty())
        return;
    // The label's matrix may scale the normal too.
    if (tavkit::applyLook(*this, *scene, false, litStrokes() != 0))
        glEnable(GL_NORMALIZE);
    glNormal3f(0, 0, 1);
    // GL leaves out the last pixel of a line and drops a segment that stays
    // within one pixel, so a small glyph would lose the ends of its strokes
    // and the tight turns of its curves.  A point as wide as the line on
    // every vertex puts them back; dashed strokes keep their gaps.
    bool joined = !glIsEnabled(GL_LINE_STIPPLE);
    if (joined) {
        GLfloat width = 1;
        glGetFloatv(GL_LINE_WIDTH, &width);
        glPointSize(width);
    }
    glPushMatrix();
    tavkit::multiply(&matrix_);
    tavkit::PixelFit fit(point_, unit(base_), unit(up_), height_);
    const float wide = l.wide * fit.scale(), high = l.high * fit.scale();
    std::vector<std::vector<tavkit::PixelFit::Point>> strokes;
    auto emit = [this](GLenum mode, const std::vector<tavkit::PixelFit::Point>& stroke) {
        glBegin(mode);
        for (const tavkit::PixelFit::Point& p : stroke) {
            Tav3dPoint v = place(p.along, p.up);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    };
    for (const Layout::Character& c : l.characters) {
        float along = c.along, up = c.up;
        fit.snap(along, up);
        strokes.clear();
        for (const auto& stroke : c.glyph->strokes) {
            strokes.emplace_back();
            for (const TavFont::StrokePoint& p : stroke)
                strokes.back().push_back({along + p.x * wide, up + p.y * high});
        }
        fit.fitGlyph({along, up}, strokes);
        // Fitted to the pixels, solid strokes are drawn pixel by pixel, so
        // that the glyph shows exactly the pixels whose counters were
        // counted.
        if (joined) {
            const std::vector<tavkit::PixelFit::Point> dots =
                fit.pixels(strokes, c.glyph->counters);
            if (!dots.empty()) {
                emit(GL_POINTS, dots);
                continue;
            }
        }
        for (const auto& stroke : strokes) {
            emit(GL_LINE_STRIP, stroke);
            if (joined)
                emit(GL_POINTS, stroke);
        }
    }
    glDisable(GL_NORMALIZE);
    glPopMatrix();
}

Tav3dTextField::Tav3dTextField(TavIStream& in) : Tav3dLabel(in)
{
    if (!in.accept("Tav3dTextField"))
        return;
    in.get(readOnly_);
    if (in.ok() && readOnly_ != 0 && readOnly_ != 1)
        in.fail("bad text field");
}

void Tav3dTextField::write(TavOStream& out) const
{
    Tav3dLabel::write(out);
    if (readOnly_)
        out.word("Tav3dTextField").put(readOnly_).newline();
}

TavClassInfo* Tav3dTextField::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dTextField");
    return info;
}
