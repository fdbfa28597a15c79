// Tav3dSplinePath: a smooth path through control points, a Catmull-Rom
// spline that passes through every point.  Closed, it loops back to its
// first point (a last point equal to the first is the loop's end, not a
// point of its own); open, it starts at the first point and ends at the
// last.  The parameter t runs from 0 to 1 over the whole path, each span
// between two control points taking an equal share.  Drawn as a line in
// the make-up's colour, unlit.
#ifndef TAV_SPLINE_H
#define TAV_SPLINE_H

#include <tav/actors3d.h>

class Tav3dSplinePath : public Tav3dPolyline
{
public:
    // closed non-zero makes a loop.  Fewer than two points give a path
    // that stays at its one point, or at the origin.
    Tav3dSplinePath(TavDirector* director, unsigned count, const Tav3dPoint* points,
                    unsigned long closed, TavMakeUp* makeUp);
    explicit Tav3dSplinePath(TavIStream& in);

    TavActor* copy() const override { return new Tav3dSplinePath(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dSplinePath(in); }

    int isClosed() const { return closed_; }
    unsigned controlPointsCardinal() const { return count(); }
    const Tav3dPoint& controlPoint(unsigned i) const { return point(i); }
    // Ignored past the last point.
    void setControlPoint(unsigned i, const Tav3dPoint& p) { setPoint(i, p); }

    // The path's point at t (taken modulo 1 when closed, clamped to 0..1
    // when open), in the path's own coordinates.
    virtual Tav3dPoint pointAt(float t) const;
    // The path's frame at t, three unit vectors at right angles: up (the
    // one nearest the world's y, or its z where the path runs along y),
    // back (minus the way of travel) and side (to the right of travel).
    // All zero where the path has no direction.
    virtual Tav3dPoint upAt(float t) const;
    virtual Tav3dPoint backAt(float t) const;
    virtual Tav3dPoint sideAt(float t) const;
    // The unit tangent at t; where the curve stops for an instant, the
    // direction of its span; (0, 0, 0) only when that span has no length.
    Tav3dVector tangentAt(float t) const;

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;

private:
    // Side and up at t from the tangent.
    void frameAt(float t, Tav3dVector& side, Tav3dVector& up) const;
    // The points the curve runs through, the closing repeat left out.
    unsigned knots() const;
    // The span holding t and the fraction within it.
    unsigned span(float t, float& f) const;
    const Tav3dPoint& knot(long i) const;
    std::vector<Tav3dPoint> samples() const;

    int closed_ = 0;
};

#endif
