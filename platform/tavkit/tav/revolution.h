// Profiles and surfaces of revolution.  A TavPolygon is a series holding
// one outline, its points in order; TavRevolution turns a polygon's
// points, taken in the x-y plane, about the y axis into a list of faces.
#ifndef TAV_REVOLUTION_H
#define TAV_REVOLUTION_H

#include <tav/actor.h>
#include <tav/series.h>

// One closed outline: a single face of all its points, indexed or not.
// Fewer than three points give an outline without a face, which still
// holds its points.
class TavPolygon : public TavSeries
{
public:
    TavPolygon() : TavSeries(4, 3, 1, 0) {}
    const char* className() const override { return "TavPolygon"; }

    unsigned outlineCardinal() const;
    // Point i of the outline (through the index when there is one).
    const Tav3dPoint& outlinePoint(unsigned i) const;

    // The part of the outline the ray from -> to meets within the
    // tolerance: a point (kind 1, its outline index in index) before an
    // edge (kind 2, the edge from point index to the next); 0 when it
    // meets none.  hit.point is the point of the ray nearest the part.
    int pick(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance, TavHit& hit) const;

protected:
    void sharesChanged() override;
};

// The surface swept by a polygon's outline, as an open profile from its
// first point to its last, turning about the y axis by the angle (degrees,
// -360 to 360) in that many sides.  Type 0 makes quadrilaterals, any other
// two triangles each.  A whole turn shares its first and last rows of
// points.  Vertex normals make it shade smooth.  Ready to draw once made.
class TavRevolution : public TavSeries
{
public:
    TavRevolution(const TavPolygon* profile, double angle, int type, unsigned sides);
    const char* className() const override { return "TavRevolution"; }

    double angle() const { return angle_; }
    unsigned sides() const { return sides_; }
    // Profile points that made it.
    unsigned profileCardinal() const { return profile_; }

private:
    double angle_;
    unsigned sides_;
    unsigned profile_ = 0;
};

#endif
