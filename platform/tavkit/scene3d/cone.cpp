// The cone's geometry: a series of separate triangles, so that every corner
// carries its own normal.  The side's normals lean out of the side (the
// apex takes the direction halfway between its triangle's base corners),
// the base's point away from the apex; each triangle turns
// counterclockwise seen from outside.
//
// Record after the Tav3dShape one:   Tav3dCone hasBase sides
#include <tav/cone.h>
#include <tav/stream.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A right-handed set of directions: u cross v gives axis, so an angle growing from u towards v
// turns counterclockwise seen from the side the axis points to.
struct Frame
{
    double axis[3], u[3], v[3];
};

// The unit axis and two unit vectors across it; false for a zero axis.
bool frameOf(const Tav3dPoint& from, const Tav3dPoint& to, Frame& f, double& length)
{
    double a[3] = {double(to.x) - from.x, double(to.y) - from.y, double(to.z) - from.z};
    length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // The length is set even on failure, but f is left untouched, so the caller must test the
    // result before using the frame.
    if (length == 0)
        return false;
    for (int i = 0; i < 3; i++)
        f.axis[i] = a[i] / length;
    // h is the x axis, or the y axis once the cone's own axis has an x part of 0.9 or more:
    // crossing two nearly parallel vectors gives a length near zero, a poor divisor below. For the
    // axis (0, 0, 1), h is (1, 0, 0), u becomes (0, 1, 0) and v (-1, 0, 0).
    double h[3] = {std::fabs(f.axis[0]) < 0.9 ? 1.0 : 0.0, std::fabs(f.axis[0]) < 0.9 ? 0.0 : 1.0, 0};
    double u[3] = {f.axis[1] * h[2] - f.axis[2] * h[1], f.axis[2] * h[0] - f.axis[0] * h[2],
                   f.axis[0] * h[1] - f.axis[1] * h[0]};
    double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; i++)
        f.u[i] = u[i] / ul;
    // The cross product of two perpendicular unit vectors is itself a unit vector, so v needs no
    // division.
    f.v[0] = f.axis[1] * f.u[2] - f.axis[2] * f.u[1];
    f.v[1] = f.axis[2] * f.u[0] - f.axis[0] * f.u[2];
    f.v[2] = f.axis[0] * f.u[1] - f.axis[1] * f.u[0];
    return true;
}

// Appends the triangle, its corners turned so that its front faces the
// side the normal points to.
void triangle(std::vector<Tav3dPoint>& points, std::vector<Tav3dVector>& normals,
              Tav3dPoint a, Tav3dPoint b, Tav3dPoint c, Tav3dVector na, Tav3dVector nb,
              Tav3dVector nc, const double outward[3])
{
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    // A negative dot product means the corners turn the wrong way. The normals are swapped with
    // the corners so that each stays with its own.
    if (n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] < 0) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    points.insert(points.end(), {a, b, c});
    normals.insert(normals.end(), {na, nb, nc});
}

template <class T> TavShare* shareOf(const std::vector<T>& data)
{
    // An empty vector still gets an array of one element, while the share is told a count of 0.
    T* array = new T[data.empty() ? 1 : data.size()];
    std::copy(data.begin(), data.end(), array);
    return new TavShare(unsigned(data.size()), array, 1, 1);
}

} // namespace

Tav3dCone::Tav3dCone(TavDirector* director, const Tav3dPoint& baseCentre, const Tav3dPoint& apex,
                     unsigned long hasBase, float radius, unsigned sides, TavMakeUp* makeUp)
    : Tav3dShape(director, makeUp), base_(hasBase != 0), sides_(std::max(3u, sides))
{
    build(baseCentre, apex, radius);
    setSmooth(1);
}

// Makes the whole series anew from base_ and sides_, which must be set before the call.
void Tav3dCone::build(const Tav3dPoint& baseCentre, const Tav3dPoint& apex, float radius)
{
    Frame f;
    double height;
    // With coinciding ends or no positive radius the present series stays as it is. The negated
    // comparison also turns away a radius that is not a number.
    if (!frameOf(baseCentre, apex, f, height) || !(radius > 0))
        return;
    std::vector<Tav3dPoint> points;
    std::vector<Tav3dVector> normals;
    auto at = [&](double angle, double* radial) {
        for (int i = 0; i < 3; i++)
            radial[i] = std::cos(angle) * f.u[i] + std::sin(angle) * f.v[i];
    };
    // The side's normal at an angle: out by the height, up by the radius.
    auto sideNormal = [&](const double* radial) {
        // This vector is perpendicular to the line from rim to apex. With height 4 and radius 3 it
        // is 0.8 outwards and 0.6 along the axis, the slope runs 3 inwards and 4 along, and 0.8 *
        // -3 + 0.6 * 4 is 0.
        double n[3], length = 0;
        for (int i = 0; i < 3; i++)
            n[i] = radial[i] * height + f.axis[i] * radius, length += n[i] * n[i];
        length = std::sqrt(length);
        return Tav3dVector(float(n[0] / length), float(n[1] / length), float(n[2] / length));
    };
    auto rim = [&](const double* radial) {
        return Tav3dPoint(float(baseCentre.x + radius * radial[0]),
                          float(baseCentre.y + radius * radial[1]),
                          float(baseCentre.z + radius * radial[2]));
    };
    // The side's triangles must come before the base's: showBase takes the first 3 * sides_ points
    // for the side.
    for (unsigned part = 0; part < (base_ ? 2u : 1u); part++)
        for (unsigned i = 0; i < sides_; i++) {
            double r0[3], r1[3], rm[3];
            at(2 * M_PI * i / sides_, r0);
            at(2 * M_PI * (i + 1) / sides_, r1);
            at(2 * M_PI * (i + 0.5) / sides_, rm);
            if (part == 0) {
                Tav3dVector n = sideNormal(rm);
                double out[3] = {n.x, n.y, n.z};
                // These corners already turn counterclockwise from outside, so triangle leaves
                // them in order and the apex stays third, where showBase's search meets it last.
                triangle(points, normals, rim(r0), rim(r1), apex, sideNormal(r0), sideNormal(r1),
                         n, out);
            } else {
                Tav3dVector down(float(-f.axis[0]), float(-f.axis[1]), float(-f.axis[2]));
                double out[3] = {-f.axis[0], -f.axis[1], -f.axis[2]};
                // Centre, r0, r1 turn counterclockwise seen from the apex, so triangle swaps the
                // two rim corners to face the base outwards.
                triangle(points, normals, baseCentre, rim(r0), rim(r1), down, down, down, out);
            }
        }
    // Points and normals run in parallel, three to a triangle: 12 sides with a base make 24
    // triangles and 72 of each.
    auto* series = new TavSeries(4, 3, 0, 1);
    series->setNonIndexed(shareOf(points), nullptr, shareOf(normals), nullptr, nullptr);
    series->complete();
    series->completeNormals();
    setSeries(series);
}

// Rebuilds the series with or without the base, working out apex, base centre and radius from the
// side triangles already there.
void Tav3dCone::showBase(unsigned long on)
{
    on = on != 0;
    if (on == base_)
        return;
    TavSeries* s = series();
    // Without a plain list holding all the side's corners there is nothing to measure, so just the
    // flag changes. The count also covers the reads up to p[8] below, as sides_ is at least 3.
    if (!s || s->isIndexed() || s->pointsCardinal() < 3 * sides_) {
        base_ = on;
        return;
    }
    // The apex is the one corner the first and third side triangles share;
    // the rim's corners, each met twice, centre on the base.
    const Tav3dPoint* p = s->points();
    auto same = [](const Tav3dPoint& a, const Tav3dPoint& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    // The last match wins. With three sides the first and third triangles also meet at a rim
    // corner, but in build's order the apex comes after it.
    Tav3dPoint apex = p[0];
    for (int i = 0; i < 3; i++)
        for (int j = 6; j < 9; j++)
            if (same(p[i], p[j]))
                apex = p[i];
    double centre[3] = {0, 0, 0};
    unsigned rim = 0;
    // With 4 sides, 12 corners less 4 at the apex leave 8, each rim corner counted twice, so the
    // mean is still the centre.
    for (unsigned i = 0; i < 3 * sides_; i++)
        if (!same(p[i], apex)) {
            centre[0] += p[i].x, centre[1] += p[i].y, centre[2] += p[i].z;
            rim++;
        }
    // Set before build, which reads it to decide whether to add the base.
    base_ = on;
    if (!rim)
        return;
    Tav3dPoint baseCentre(float(centre[0] / rim), float(centre[1] / rim), float(centre[2] / rim));
    Tav3dPoint corner = same(p[0], apex) ? p[1] : p[0];
    double dx = corner.x - baseCentre.x, dy = corner.y - baseCentre.y, dz = corner.z - baseCentre.z;
    build(baseCentre, apex, float(std::sqrt(dx * dx + dy * dy + dz * dz)));
    takeAPicture();
}

Tav3dCone::Tav3dCone(TavIStream& in) : Tav3dShape(in)
{
    if (!in.ok())
        return;
    unsigned long base = 0, sides = 0;
    if (!in.expect("Tav3dCone") || !in.get(base) || !in.get(sides))
        return;
    unsigned faces = series() ? series()->faceCardinal() : 0;
    // A series, if there is one, must hold one triangle a side, or two with the base: 12 sides
    // need 12 or 24 faces. showBase relies on this layout.
    if (sides < 3 || base > 1 || (series() && (series()->vertexPerFace() != 3 ||
                                               faces != sides * (base ? 2 : 1)))) {
        in.fail("a cone of %lu sides does not match its %u faces", sides, faces);
        return;
    }
    base_ = base;
    sides_ = unsigned(sides);
}

TavClassInfo* Tav3dCone::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dCone");
    return info;
}

void Tav3dCone::write(TavOStream& out) const
{
    // The parent's record goes first, as the reading constructor has Tav3dShape take its part
    // before looking for this one.
    Tav3dShape::write(out);
    out.word("Tav3dCone").put(base_).put(sides_).newline();
}
