// Handle dragging.  A drag follows the pointer on the window: a free point
// is carried at the depth it started at, so it stays where the pointer
// shows it; a line handle takes the point of its line nearest to the
// pointer's ray, so it slides along the line whatever the view.
#include <tav/dragger.h>
#include <tav/makeup.h>
#include <tav/scene.h>

#include <cmath>

void Tav3dDragger::start(const Tav3dMatrix* toWindow, const Tav3dMatrix* other, int kind,
                         long index, const Tav3dPoint& point, float depth)
{
    hasToWindow_ = toWindow != nullptr;
    toWindow_ = toWindow ? *toWindow : Tav3dMatrix();
    hasOther_ = other != nullptr;
    other_ = other ? *other : Tav3dMatrix();
    kind_ = kind;
    index_ = index;
    point_ = point;
    depth_ = depth;
    from_ = to_ = windowFrom_ = windowTo_ = point;
    span_ = Tav3dBox();
    span_.add(point);
}

void Tav3dDragger::setLine(const Tav3dPoint& from, const Tav3dPoint& to,
                           const Tav3dPoint& windowFrom, const Tav3dPoint& windowTo,
                           const Tav3dBox& span)
{
    from_ = from;
    to_ = to;
    windowFrom_ = windowFrom;
    windowTo_ = windowTo;
    span_ = span;
}

Tav3dPoint Tav3dDragger::dragTo(const Tav2dPoint& pointer) const
{
    Tav3dMatrix toWorld;
    if (!hasToWindow_ || !toWindow_.invert(toWorld))
        return point_;
    if (kind_ != LineKind)
        return toWorld.apply(Tav3dPoint(pointer.x, pointer.y, depth_));
    // The pointer's ray a + s u and the line b + t v: the t of closest
    // approach.
    Tav3dPoint a = toWorld.apply(Tav3dPoint(pointer.x, pointer.y, 0));
    Tav3dPoint a1 = toWorld.apply(Tav3dPoint(pointer.x, pointer.y, 1));
    double u[3] = {a1.x - a.x, a1.y - a.y, a1.z - a.z};
    double v[3] = {to_.x - from_.x, to_.y - from_.y, to_.z - from_.z};
    double w[3] = {from_.x - a.x, from_.y - a.y, from_.z - a.z};
    auto dot = [](const double* p, const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    double uu = dot(u, u), uv = dot(u, v), vv = dot(v, v), uw = dot(u, w), vw = dot(v, w);
    double denominator = uu * vv - uv * uv;
    if (vv == 0 || std::fabs(denominator) < 1e-12 * uu * vv)
        return point_;
    double t = (uv * uw - uu * vw) / denominator;
    return Tav3dPoint(float(from_.x + v[0] * t), float(from_.y + v[1] * t),
                      float(from_.z + v[2] * t));
}

// The actors' default handles: their vertices, dragged freely.

void TavActor::userDraggerDraw3d(const TavScene* scene) const
{
    unsigned count = 0;
    const Tav3dPoint* points = userDraggerVertex3d(count, 1);
    if (points && count)
        scene->drawMarkers(makeUp(), count, points, 0);
}

Tav3dDragger* TavActor::userDragger3d(const Tav2dPoint& pointer, const Tav3dMatrix* toWindow,
                                      const Tav3dMatrix* other)
{
    unsigned count = 0;
    const Tav3dPoint* points = userDraggerVertex3d(count, 1);
    if (!points)
        return nullptr;
    int w = 5, h = 5;
    if (makeUp())
        makeUp()->markerSize(w, h);
    for (unsigned i = 0; i < count; i++) {
        Tav3dPoint at = toWindow ? toWindow->apply(points[i]) : points[i];
        Tav2dPoint pixel = Tav2dPoint::truncated(at.x, at.y);
        int x = pixel.x - w / 2, y = pixel.y - h / 2;
        if (pointer.x >= x && pointer.y >= y && pointer.x < x + w - 1 && pointer.y < y + h - 1) {
            Tav3dDragger* dragger = getDefault3dDragger();
            dragger->start(toWindow, other, Tav3dDragger::PointKind, long(i), points[i], at.z);
            return dragger;
        }
    }
    return nullptr;
}

Tav3dDragger* TavActor::getDefault3dDragger()
{
    static Tav3dDragger dragger;
    return &dragger;
}

Tav3dDragger* TavActor::get3dLineDragger()
{
    static Tav3dDragger dragger;
    return &dragger;
}
