// The spline path's curve and its record.  Each span from knot i to knot
// i + 1 is the cubic of Catmull and Rom over knots i - 1 .. i + 2 (taken
// round the loop when closed, the end knots repeated when open), so the
// curve passes through every knot with a continuous tangent.  Drawing and
// picking use 16 samples a span.
//
// Record, after the polyline's (its points are the control points):
//   Tav3dSplinePath closed
#include "scene3d/render.h"

#include <tav/spline.h>
#include <tav/stream.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// Shared by samples and intersect: the first makes this many segments for each span, and the
// second divides a segment's index by it to get back to the span, so both must use the same
// number.
constexpr unsigned samplesPerSpan = 16;

// Exact comparison with no tolerance: a last point that nearly meets the first still counts as a
// knot of its own.
bool same(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

Tav3dSplinePath::Tav3dSplinePath(TavDirector* director, unsigned count, const Tav3dPoint* points,
                                 unsigned long closed, TavMakeUp* makeUp)
    : Tav3dPolyline(director, count, points, 1, makeUp), closed_(closed != 0)
{
}

// Reads in the order write puts things out: the polyline's part, the class word, then the flag,
// which is brought to 0 or 1 as in the other constructor.
Tav3dSplinePath::Tav3dSplinePath(TavIStream& in) : Tav3dPolyline(in)
{
    in.expect("Tav3dSplinePath");
    in.get(closed_);
    closed_ = closed_ != 0;
}

TavClassInfo* Tav3dSplinePath::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dSplinePath");
    return info;
}

void Tav3dSplinePath::write(TavOStream& out) const
{
    Tav3dPolyline::write(out);
    out.word("Tav3dSplinePath").put(closed_).newline();
}

// A closed path whose last point repeats the first would have a span of no length there, so the
// repeat is not counted: 5 points with equal ends give 4 knots. The point itself stays in points_.
unsigned Tav3dSplinePath::knots() const
{
    unsigned n = count();
    if (closed_ && n > 2 && same(points_.front(), points_.back()))
        n--;
    return n;
}

// Takes indices beyond either end, as the curve needs neighbours there. With 4 knots, -1 gives
// knot 3 when closed and knot 0 when open. There must be at least one point.
const Tav3dPoint& Tav3dSplinePath::knot(long i) const
{
    long n = long(knots());
    // The remainder of a negative number is negative in C++, hence the added n and the second
    // remainder.
    if (closed_)
        i = ((i % n) + n) % n;
    else
        i = std::max(0L, std::min(n - 1, i));
    return points_[std::size_t(i)];
}

// Splits t into a span, returned, and the fraction f within it. Each span gets an equal share of
// t, whatever its length. Callers first make sure of two knots, since one open knot leaves no
// spans and spans - 1 would wrap.
unsigned Tav3dSplinePath::span(float t, float& f) const
{
    unsigned n = knots();
    unsigned spans = closed_ ? n : n - 1;
    double u;
    if (closed_)
        u = (double(t) - std::floor(double(t))) * spans;
    else
        u = std::max(0.0, std::min(1.0, double(t))) * spans;
    // The end of an open path belongs to the last span: with 4 knots, t = 1 gives u = 3, so span 2
    // with f = 1. When closed, a tiny negative t can round up to a whole turn, and is held in the
    // same way.
    unsigned i = std::min(spans - 1, unsigned(u));
    f = float(u - i);
    return i;
}

Tav3dPoint Tav3dSplinePath::pointAt(float t) const
{
    if (knots() < 2)
        return points_.empty() ? Tav3dPoint() : points_.front();
    float f;
    long i = long(span(t, f));
    const Tav3dPoint &p0 = knot(i - 1), &p1 = knot(i), &p2 = knot(i + 1), &p3 = knot(i + 2);
    double f2 = double(f) * f, f3 = f2 * f;
    // At f = 0 this gives b and at f = 1 it gives c, so neighbouring spans meet at their knot. For
    // 0, 0, 4, 4 at f = 0.5 it gives 2.
    auto blend = [&](float a, float b, float c, float d) {
        return float(0.5 * (2 * b + (-a + c) * f + (2 * a - 5 * b + 4 * c - d) * f2 +
                            (-a + 3 * b - 3 * c + d) * f3));
    };
    return Tav3dPoint(blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y),
                      blend(p0.z, p1.z, p2.z, p3.z));
}

Tav3dVector Tav3dSplinePath::tangentAt(float t) const
{
    if (knots() < 2)
        return Tav3dVector();
    float f;
    long i = long(span(t, f));
    const Tav3dPoint &p0 = knot(i - 1), &p1 = knot(i), &p2 = knot(i + 1), &p3 = knot(i + 2);
    double f2 = double(f) * f;
    // The derivative of pointAt's blend by f. At f = 0 it is (c - a) / 2, half the step between
    // the knots on either side.
    auto slope = [&](float a, float b, float c, float d) {
        return 0.5 * ((-a + c) + 2 * (2 * a - 5 * b + 4 * c - d) * f +
                      3 * (-a + 3 * b - 3 * c + d) * f2);
    };
    double x = slope(p0.x, p1.x, p2.x, p3.x), y = slope(p0.y, p1.y, p2.y, p3.y),
           z = slope(p0.z, p1.z, p2.z, p3.z);
    double length = std::sqrt(x * x + y * y + z * z);
    // The slope vanishes where the knots on either side coincide, as at each knot of a closed path
    // of two. The direction from p1 to p2 stands in; if those coincide too, the result is the zero
    // vector, which frameAt tests for.
    if (length < 1e-9) {
        x = double(p2.x) - p1.x, y = double(p2.y) - p1.y, z = double(p2.z) - p1.z;
        length = std::sqrt(x * x + y * y + z * z);
        if (length == 0)
            return Tav3dVector();
    }
    return Tav3dVector(float(x / length), float(y / length), float(z / length));
}

// Side is travel cross world and up is side cross travel: travel (1, 0, 0) gives side (0, 0, 1)
// and up (0, 1, 0). Both stay zero when the path has no direction.
void Tav3dSplinePath::frameAt(float t, Tav3dVector& side, Tav3dVector& up) const
{
    Tav3dVector travel = tangentAt(t);
    side = up = Tav3dVector();
    if (travel.x == 0 && travel.y == 0 && travel.z == 0)
        return;
    // The world's up, or its depth where the path climbs straight.
    Tav3dVector world = std::fabs(travel.y) > 0.999f ? Tav3dVector(0, 0, 1) : Tav3dVector(0, 1, 0);
    double sx = double(travel.y) * world.z - double(travel.z) * world.y,
           sy = double(travel.z) * world.x - double(travel.x) * world.z,
           sz = double(travel.x) * world.y - double(travel.y) * world.x;
    double length = std::sqrt(sx * sx + sy * sy + sz * sz);
    side = Tav3dVector(float(sx / length), float(sy / length), float(sz / length));
    // Needs no scaling, since side and travel are unit vectors at right angles.
    up = Tav3dVector(side.y * travel.z - side.z * travel.y, side.z * travel.x - side.x * travel.z,
                     side.x * travel.y - side.y * travel.x);
}

Tav3dPoint Tav3dSplinePath::upAt(float t) const
{
    Tav3dVector side, up;
    frameAt(t, side, up);
    return up;
}

Tav3dPoint Tav3dSplinePath::backAt(float t) const
{
    Tav3dVector travel = tangentAt(t);
    return Tav3dPoint(-travel.x, -travel.y, -travel.z);
}

Tav3dPoint Tav3dSplinePath::sideAt(float t) const
{
    Tav3dVector side, up;
    frameAt(t, side, up);
    return side;
}

// Points in the path's own coordinates, before its matrix. An open path of 4 knots gives 3 * 16 +
// 1 = 49, a closed one 65, whose last repeats the first so that the strip closes.
std::vector<Tav3dPoint> Tav3dSplinePath::samples() const
{
    std::vector<Tav3dPoint> out;
    unsigned n = knots();
    if (n < 2)
        return points_;
    unsigned total = (closed_ ? n : n - 1) * samplesPerSpan;
    for (unsigned k = 0; k <= total; k++)
        out.push_back(pointAt(k == total ? (closed_ ? 0.0f : 1.0f) : float(k) / float(total)));
    return out;
}

// Bounds the same samples that are drawn and picked, not the control points, as the curve can
// swing outside those.
Tav3dBox Tav3dSplinePath::bbox3d(int placed) const
{
    Tav3dBox box;
    for (const Tav3dPoint& p : samples())
        box.add(p);
    return placed ? matrix_.apply(box) : box;
}

int Tav3dSplinePath::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo,
                               float tolerance, TavHit& hit) const
{
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    std::vector<Tav3dPoint> curve = samples();
    // Negative means nothing met yet.
    double best = -1;
    for (std::size_t i = 0; i + 1 < curve.size(); i++) {
        double t;
        Tav3dPoint closest;
        if (tavkit::raySegment(from, to, curve[i], curve[i + 1], t, closest) <= tolerance &&
            (best < 0 || t < best)) {
            best = t;
            // The face is the span's number: segment 20 lies in span 1.
            hit.face = i / samplesPerSpan;
        }
    }
    if (best < 0)
        return 0;
    hit.kind = TavPickLine;
    hit.pointIndex = -1;
    hit.distance = float(best);
    // Taken along the world ray at the fraction found, so the point lies on the ray and not
    // exactly on the curve.
    hit.point = Tav3dPoint(float(worldFrom.x + (worldTo.x - worldFrom.x) * best),
                           float(worldFrom.y + (worldTo.y - worldFrom.y) * best),
                           float(worldFrom.z + (worldTo.z - worldFrom.z) * best));
    return 1;
}

void Tav3dSplinePath::drawImmediate(const TavScene* scene) const
{
    std::vector<Tav3dPoint> curve = samples();
    if (curve.size() < 2)
        return;
    tavkit::applyLook(*this, *scene, false, false);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    glBegin(GL_LINE_STRIP);
    for (const Tav3dPoint& p : curve)
        glVertex3fv(&p.x);
    glEnd();
    glPopMatrix();
}
