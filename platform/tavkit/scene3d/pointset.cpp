// Tav3dPointSet: dots, picked one by one.  Its record is the polyline's,
// under its own class name.
#include "scene3d/render.h"

#include <tav/actors3d.h>

#include <GL/gl.h>

#include <cmath>

// Draws the points as GL dots, and picks the one met first along a ray among those within a
// tolerance of it. Both work in the actor's own frame: drawing multiplies its matrix in, picking
// takes the ray back through the inverse.
TavClassInfo* Tav3dPointSet::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dPointSet");
    return info;
}

int Tav3dPointSet::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo,
                             float tolerance, TavHit& hit) const
{
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    double dx = double(to.x) - from.x, dy = double(to.y) - from.y, dz = double(to.z) - from.z;
    double length2 = dx * dx + dy * dy + dz * dz;
    if (length2 <= 0)
        return 0;
    double best = -1;
    for (std::size_t i = 0; i < points_.size(); i++) {
        const Tav3dPoint& p = points_[i];
        // The point's foot on the ray as a fraction of from..to, so points past to still count:
        // from z = 10 to z = 0, a point at z = 4 gives t = 0.6.
        double t = ((p.x - from.x) * dx + (p.y - from.y) * dy + (p.z - from.z) * dz) / length2;
        if (t < 0)
            continue;
        double ex = from.x + dx * t - p.x, ey = from.y + dy * t - p.y, ez = from.z + dz * t - p.z;
        if (std::sqrt(ex * ex + ey * ey + ez * ez) <= tolerance && (best < 0 || t < best)) {
            best = t;
            hit.pointIndex = long(i);
        }
    }
    if (best < 0)
        return 0;
    hit.kind = TavPickPoint;
    hit.face = 0;
    hit.distance = float(best);
    // An affine matrix keeps fractions along a line, so the local t also holds between the world
    // ends.
    hit.point = Tav3dPoint(float(worldFrom.x + (worldTo.x - worldFrom.x) * best),
                           float(worldFrom.y + (worldTo.y - worldFrom.y) * best),
                           float(worldFrom.z + (worldTo.z - worldFrom.z) * best));
    return 1;
}

void Tav3dPointSet::drawImmediate(const TavScene* scene) const
{
    if (points_.empty())
        return;
    tavkit::applyLook(*this, *scene, false, false);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    glBegin(GL_POINTS);
    for (const Tav3dPoint& p : points_)
        glVertex3fv(&p.x);
    glEnd();
    glPopMatrix();
}
