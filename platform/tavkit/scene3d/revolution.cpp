// TavPolygon's outline and TavRevolution's sweep.  The sweep lays the
// profile's points out ring after ring (ring k turned by k / sides of the
// angle) and joins neighbouring rings by a quadrilateral, or two
// triangles, per profile edge; each vertex normal is the mean of the
// normals of the faces around it, so a turned profile shades round.
#include "scene3d/render.h"

#include <tav/revolution.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// More sides than any screen can show apart; a larger count is taken as
// this one, so that a slip cannot exhaust memory.
constexpr unsigned mostSides = 10000;

} // namespace

void TavPolygon::sharesChanged()
{
    setFaceSize(std::max(3u, outlineCardinal()));
}

unsigned TavPolygon::outlineCardinal() const
{
    return isIndexed() && cardinal() ? cardinal() : pointsCardinal();
}

const Tav3dPoint& TavPolygon::outlinePoint(unsigned i) const
{
    const unsigned* index = pointsIndex();
    unsigned v = index && cardinal() ? index[i] : i;
    return points()[std::min(v, pointsCardinal() - 1)];
}

int TavPolygon::pick(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                     TavHit& hit) const
{
    unsigned n = outlineCardinal();
    if (n == 0 || !points())
        return 0;
    double best = -1;
    // Points first: a click near a corner names the corner.
    for (unsigned i = 0; i < n; i++) {
        double t;
        Tav3dPoint closest;
        const Tav3dPoint& p = outlinePoint(i);
        if (tavkit::raySegment(from, to, p, p, t, closest) <= tolerance && (best < 0 || t < best)) {
            best = t;
            hit.pointIndex = long(i);
            hit.kind = TavPickPoint;
        }
    }
    if (best < 0)
        for (unsigned i = 0; i + 1 < n || (n > 2 && i + 1 == n); i++) {
            double t;
            Tav3dPoint closest;
            if (tavkit::raySegment(from, to, outlinePoint(i), outlinePoint((i + 1) % n), t,
                                   closest) <= tolerance &&
                (best < 0 || t < best)) {
                best = t;
                hit.pointIndex = long(i);
                hit.kind = TavPickLine;
            }
        }
    if (best < 0)
        return 0;
    hit.distance = float(best);
    hit.face = 0;
    hit.geometry = this;
    hit.point = Tav3dPoint(float(from.x + (to.x - from.x) * best),
                           float(from.y + (to.y - from.y) * best),
                           float(from.z + (to.z - from.z) * best));
    return 1;
}

TavRevolution::TavRevolution(const TavPolygon* profile, double angle, int type, unsigned sides)
    : TavSeries(4, type == 0 ? 4 : 3, 0, 1), angle_(std::max(-360.0, std::min(360.0, angle))),
      sides_(std::max(1u, std::min(mostSides, sides)))
{
    unsigned m = profile && profile->points() ? profile->outlineCardinal() : 0;
    profile_ = m;
    bool whole = std::fabs(std::fabs(angle_) - 360) < 1e-9;
    unsigned rings = whole ? sides_ : sides_ + 1;
    std::vector<Tav3dPoint> points;
    points.reserve(std::size_t(rings) * m);
    for (unsigned k = 0; k < rings; k++) {
        double a = angle_ * M_PI / 180 * k / sides_, c = std::cos(a), s = std::sin(a);
        for (unsigned j = 0; j < m; j++) {
            const Tav3dPoint& p = profile->outlinePoint(j);
            points.emplace_back(float(p.x * c + p.z * s), p.y, float(-p.x * s + p.z * c));
        }
    }
    std::vector<unsigned> index;
    for (unsigned k = 0; m > 1 && k < sides_; k++) {
        unsigned r0 = k * m, r1 = ((k + 1) % rings) * m;
        for (unsigned j = 0; j + 1 < m; j++) {
            unsigned a = r0 + j, b = r0 + j + 1, c = r1 + j + 1, d = r1 + j;
            if (type == 0)
                index.insert(index.end(), {a, b, c, d});
            else
                index.insert(index.end(), {a, b, c, a, c, d});
        }
    }
    // Vertex normals: the faces' normals summed at their corners.
    std::vector<Tav3dVector> normals(points.size());
    unsigned k = vertexPerFace();
    for (std::size_t f = 0; f + k <= index.size(); f += k) {
        const Tav3dPoint &a = points[index[f]], &b = points[index[f + 1]],
                         &c = points[index[f + 2]];
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        for (unsigned j = 0; j < k; j++) {
            Tav3dVector& n = normals[index[f + j]];
            n.x += float(nx), n.y += float(ny), n.z += float(nz);
        }
    }
    for (Tav3dVector& n : normals) {
        double length = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
        if (length > 0)
            n = Tav3dVector(float(n.x / length), float(n.y / length), float(n.z / length));
    }
    auto* p = new Tav3dPoint[points.empty() ? 1 : points.size()];
    std::copy(points.begin(), points.end(), p);
    auto* nv = new Tav3dVector[normals.empty() ? 1 : normals.size()];
    std::copy(normals.begin(), normals.end(), nv);
    setIndexed(new TavShare(unsigned(points.size()), p, 1, 1), nullptr,
               new TavShare(unsigned(normals.size()), nv, 1, 1), nullptr, nullptr);
    if (!index.empty())
        setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
    complete();
    completeNormals();
}
