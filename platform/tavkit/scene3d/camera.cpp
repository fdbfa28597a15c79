// The camera's matrices and fitting.  Perspective windows are given in the
// plane of the point looked at, so that a window keeps framing the same
// part of the world whatever the near plane; the frustum is that window
// brought to the near plane.
#include <tav/actor.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/stream.h>
#include <tav/theater.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A length of zero gives back a default vector instead of a division by zero. viewMatrix tests for
// a vector of zeros to notice that a direction is missing.
Tav3dVector normalized(double x, double y, double z)
{
    double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return Tav3dVector();
    return Tav3dVector(float(x / length), float(y / length), float(z / length));
}

Tav3dVector cross(const Tav3dVector& a, const Tav3dVector& b)
{
    return Tav3dVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The corners of the actor's box as the actor lies: its own box carried by
// its matrix, which holds a turned actor more closely than the box along
// the world's axes around it.  No corners for an actor without geometry.
int placedCorners(const TavActor& actor, Tav3dPoint corners[8])
{
    const Tav3dMatrix* matrix = actor.to3dWorld();
    // With a matrix, the box is asked for in the actor's own frame and its corners are carried
    // over below. Without one, the box is asked for already placed, so its corners are used as
    // they come.
    Tav3dBox box = actor.bbox3d(matrix ? 0 : 1);
    if (box.empty)
        return 0;
    for (int c = 0; c < 8; c++)
        corners[c] = matrix ? matrix->apply(box.corner(c)) : box.corner(c);
    return 8;
}

// A far plane just beyond the deepest point, in front of the near plane.
float farBeyond(double deepest, float nearPlane)
{
    // The margin is one hundredth of the depth plus a little, taken from the absolute value so
    // that it still points away from the eye when the depth is negative. A deepest point at 100
    // with the near plane at 1 gives about 101; a deepest point at 0.5 with the same near plane
    // gives 2.
    return float(std::max(deepest + std::fabs(deepest) * 0.01 + 1e-3, double(nearPlane) * 2));
}

} // namespace

TavCamera::TavCamera() = default;

// Besides moving the eye, this makes the new view the one that reset returns to. It asks for no
// redraw.
void TavCamera::setView(const Tav3dPoint& eye, const Tav3dPoint& at, const Tav3dVector& up)
{
    eye_ = eye, at_ = at, up_ = up;
    version_++;
    keepHome();
}

// Sets the window in the plane of the point looked at and clears the other ways of describing the
// view: orthographic, near-plane window and angle. Callers that want one of those must set it
// after this call, or it is lost.
void TavCamera::setWindow(float x, float y, float width, float height, float nearPlane,
                          float farPlane)
{
    x_ = x, y_ = y;
    // A tiny positive size stands in for an empty or negative one, because projection divides by
    // the window's width and height.
    width_ = width > 0 ? width : 1e-6f;
    height_ = height > 0 ? height : 1e-6f;
    far_ = farPlane;
    // A perspective near plane must lie in front of the eye. One that does not is replaced by a
    // thousandth of the far distance, but at least 0.001: a far plane at 5000 gives a near plane
    // at 5.
    near_ = nearPlane > 0 ? nearPlane : std::max(1e-3f, farPlane * 1e-3f);
    orthographic_ = 0;
    nearWindow_ = 0;
    angle_ = 0;
    version_++;
    keepHome();
}

void TavCamera::perspective(const Tav3dRect& window, float nearPlane, float farPlane)
{
    setWindow(window.x, window.y, window.width, window.height, nearPlane, farPlane);
    // From here on projection takes the window as lying on the near plane itself and skips the n /
    // d step.
    nearWindow_ = 1;
    scale_ = 1;
}

Tav3dRect TavCamera::nearWindow() const
{
    Tav3dRect window;
    if (nearWindow_) {
        window.x = x_, window.y = y_, window.width = width_, window.height = height_;
        return window;
    }
    if (angle_ > 0) {
        // The angle is the full vertical opening in degrees, so dividing by 360 instead of 180
        // gives half of it in radians. With the near plane at 1 and an angle of 90, top is 1 and
        // the window is 2 high.
        float top = float(near_ * std::tan(angle_ * M_PI / 360));
        window.x = float(-top * aspect_), window.y = -top;
        window.width = float(2 * top * aspect_), window.height = 2 * top;
        return window;
    }
    double d = std::sqrt(double(at_.x - eye_.x) * (at_.x - eye_.x) +
                         double(at_.y - eye_.y) * (at_.y - eye_.y) +
                         double(at_.z - eye_.z) * (at_.z - eye_.z));
    // Similar triangles shrink the window from the distance of the point looked at to that of the
    // near plane. At a distance of 10 with the near plane at 1, a window 4 wide becomes 0.4 wide,
    // at a scale of 1.
    double k = near_ / (d > 0 ? d : 1);
    double cx = x_ + width_ / 2.0, cy = y_ + height_ / 2.0;
    double hw = width_ / 2.0 * scale_, hh = height_ / 2.0 * scale_;
    window.x = float((cx - hw) * k), window.y = float((cy - hh) * k);
    window.width = float(2 * hw * k), window.height = float(2 * hh * k);
    return window;
}

// Places the eye on a sphere around the point looked at. With all angles zero it sits on the +z
// side with y up; azimuth turns it towards +x and incidence lifts it towards +y. As up is built
// from back and right, it stays defined even straight above the point, where a fixed y axis would
// lie along the line of sight.
void TavCamera::polar(float distance, float azimuth, float incidence, float twist)
{
    double a = azimuth * M_PI / 180, i = incidence * M_PI / 180, t = twist * M_PI / 180;
    double back[3] = {std::sin(a) * std::cos(i), std::sin(i), std::cos(a) * std::cos(i)};
    double right[3] = {std::cos(a), 0, -std::sin(a)};
    // up = back x right, then turned by the twist towards the right.
    double up[3] = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
                    back[0] * right[1] - back[1] * right[0]};
    double c = std::cos(t), s = std::sin(t);
    Tav3dVector turned(float(up[0] * c + right[0] * s), float(up[1] * c + right[1] * s),
                       float(up[2] * c + right[2] * s));
    setView(Tav3dPoint(float(at_.x + distance * back[0]), float(at_.y + distance * back[1]),
                       float(at_.z + distance * back[2])),
            at_, turned);
}

void TavCamera::perspective(double angle, double aspect, double nearPlane, double farPlane)
{
    // The square window is only a filler: projection works out its own from the angle as long as
    // angle_ is positive and the view is not orthographic.
    setWindow(-1, -1, 2, 2, float(nearPlane), float(farPlane));
    // Half of 180 degrees would make the tangent run off to infinity, and an angle of 0 means that
    // no angle is set, so both ends are kept out.
    angle_ = std::min(179.0, std::max(1e-3, angle));
    aspect_ = aspect > 0 ? aspect : 1;
    scale_ = 1;
    // setWindow has already kept a home view, but with the angle cleared, so it is kept again now
    // that the angle is in place.
    keepHome();
}

// Recovers eye, point looked at and up from a finished matrix by carrying the eye frame's origin
// and axes back to the world. A matrix that cannot be inverted leaves the camera as it was, and
// the home view is not replaced.
void TavCamera::setTransformation(const Tav3dMatrix& worldToEye)
{
    Tav3dMatrix eyeToWorld;
    if (!worldToEye.invert(eyeToWorld))
        return;
    // A matrix does not tell how far away the point looked at is, so the present distance is kept.
    // The window is measured in that point's plane, so it frames the same size as before.
    double d = std::sqrt(double(at_.x - eye_.x) * (at_.x - eye_.x) +
                         double(at_.y - eye_.y) * (at_.y - eye_.y) +
                         double(at_.z - eye_.z) * (at_.z - eye_.z));
    if (d <= 0)
        d = 1;
    Tav3dVector forward = eyeToWorld.apply(Tav3dVector(0, 0, -1));
    forward = normalized(forward.x, forward.y, forward.z);
    Tav3dVector up = eyeToWorld.apply(Tav3dVector(0, 1, 0));
    eye_ = eyeToWorld.apply(Tav3dPoint(0, 0, 0));
    at_ = Tav3dPoint(float(eye_.x + forward.x * d), float(eye_.y + forward.y * d),
                     float(eye_.z + forward.z * d));
    up_ = normalized(up.x, up.y, up.z);
    version_++;
}

// Turns a pixel into a ray by undoing the whole way from world to window. The origin lies on the
// near plane, and the direction has unit length. Returns 0 without a scene, or when the combined
// matrix has no inverse.
int TavCamera::spawnRay(float x, float y, Tav3dPoint& origin, Tav3dVector& direction, int) const
{
    if (!scene_)
        return 0;
    int w = scene_->width(), h = scene_->height();
    Tav3dMatrix viewport;
    // Takes the projection's range of -1 to 1 to pixels, with y growing downwards, and depth to 0
    // to 1. In a window 600 high, y = 1 lands on row 0 and y = -1 on row 600.
    viewport.m[0][0] = w / 2.0f, viewport.m[0][3] = w / 2.0f;
    viewport.m[1][1] = -h / 2.0f, viewport.m[1][3] = h / 2.0f;
    viewport.m[2][2] = 0.5f, viewport.m[2][3] = 0.5f;
    Tav3dMatrix inverse;
    if (!(viewport * projection(w, h) * viewMatrix()).invert(inverse))
        return 0;
    origin = inverse.apply(Tav3dPoint(x, y, 0));
    Tav3dPoint far = inverse.apply(Tav3dPoint(x, y, 1));
    direction = normalized(far.x - origin.x, far.y - origin.y, far.z - origin.z);
    return 1;
}

void TavCamera::setOrthographic(float x, float y, float width, float height, float nearPlane,
                                float farPlane)
{
    setWindow(x, y, width, height, nearPlane, farPlane);
    // setWindow replaces a near plane at or behind the eye, which an orthographic view may well
    // have, so the given value is put back.
    near_ = nearPlane;
    orthographic_ = 1;
    keepHome();
}

Tav3dMatrix TavCamera::viewMatrix() const
{
    Tav3dVector f = normalized(at_.x - eye_.x, at_.y - eye_.y, at_.z - eye_.z);
    if (f.x == 0 && f.y == 0 && f.z == 0)
        f = Tav3dVector(0, 0, -1);
    Tav3dVector s = cross(f, up_);
    s = normalized(s.x, s.y, s.z);
    if (s.x == 0 && s.y == 0 && s.z == 0) {
        // Up along the line of sight: any side direction will do.
        Tav3dVector other = std::fabs(f.x) < 0.9f ? Tav3dVector(1, 0, 0) : Tav3dVector(0, 1, 0);
        s = cross(f, other);
        s = normalized(s.x, s.y, s.z);
    }
    Tav3dVector u = cross(s, f);
    Tav3dMatrix m;
    const Tav3dVector* rows[3] = {&s, &u, &f};
    for (int r = 0; r < 3; r++) {
        // The eye looks down its negative z axis, so the third row is the reversed line of sight.
        // The last column then moves the eye itself to the origin.
        float sign = r == 2 ? -1.0f : 1.0f;
        m.m[r][0] = sign * rows[r]->x, m.m[r][1] = sign * rows[r]->y, m.m[r][2] = sign * rows[r]->z;
        m.m[r][3] = -(m.m[r][0] * eye_.x + m.m[r][1] * eye_.y + m.m[r][2] * eye_.z);
    }
    return m;
}

Tav3dMatrix TavCamera::projection(int pixelsWide, int pixelsHigh) const
{
    double d = std::sqrt(double(at_.x - eye_.x) * (at_.x - eye_.x) +
                         double(at_.y - eye_.y) * (at_.y - eye_.y) +
                         double(at_.z - eye_.z) * (at_.z - eye_.z));
    if (d <= 0)
        d = 1;
    double cx = x_ + width_ / 2.0, cy = y_ + height_ / 2.0;
    double factor = orthographic_ || nearWindow_ ? 1 : scale_;
    double hw = width_ / 2.0 * factor, hh = height_ / 2.0 * factor;
    if (angle_ > 0 && !orthographic_) {
        // The angle's window in the plane of the point looked at.
        cx = cy = 0;
        hh = d * std::tan(angle_ * M_PI / 360);
        hw = hh * aspect_;
    }
    double aspect = double(std::max(1, pixelsWide)) / std::max(1, pixelsHigh);
    // The window grows in one direction to match the pixels' shape and shrinks in neither, so all
    // of it stays in view. A square window on 800 by 400 pixels becomes twice as wide; on 400 by
    // 800, twice as high.
    if (keepRatio_ && aspect > hw / hh)
        hw = hh * aspect;
    else if (keepRatio_)
        hh = hw / aspect;
    double l = cx - hw, r = cx + hw, b = cy - hh, t = cy + hh, n = near_, f = far_;
    if (f == n)
        f = n + 1;
    Tav3dMatrix p;
    if (orthographic_) {
        p.m[0][0] = float(2 / (r - l)), p.m[0][3] = float(-(r + l) / (r - l));
        p.m[1][1] = float(2 / (t - b)), p.m[1][3] = float(-(t + b) / (t - b));
        p.m[2][2] = float(-2 / (f - n)), p.m[2][3] = float(-(f + n) / (f - n));
        return p;
    }
    if (!nearWindow_)
        l *= n / d, r *= n / d, b *= n / d, t *= n / d;
    p.m[0][0] = float(2 * n / (r - l)), p.m[0][2] = float((r + l) / (r - l));
    p.m[1][1] = float(2 * n / (t - b)), p.m[1][2] = float((t + b) / (t - b));
    p.m[2][2] = float(-(f + n) / (f - n)), p.m[2][3] = float(-2 * f * n / (f - n));
    p.m[3][2] = -1, p.m[3][3] = 0;
    return p;
}

// Frames the theater's contents without turning the view. It first steps back if needed, then
// projects the corners onto the plane of the point looked at and sets the window around them. The
// home view stays, so reset undoes the framing. This overload asks for no redraw.
int TavCamera::fit(const TavTheater* theater, float factor)
{
    if (!theater)
        return 0;
    // The contents in the eye's frame, as (x, y, depth): the depth grows
    // away from the eye.
    std::vector<Tav3dPoint> contents;
    unsigned count = 0;
    TavActor** actors = theater->objects(count);
    const Tav3dMatrix view = viewMatrix();
    for (unsigned i = 0; i < count; i++) {
        Tav3dPoint corners[8];
        int n = TavTheater::isContents(*actors[i]) ? placedCorners(*actors[i], corners) : 0;
        for (int c = 0; c < n; c++) {
            Tav3dPoint e = view.apply(corners[c]);
            contents.emplace_back(e.x, e.y, -e.z);
        }
    }
    delete[] actors;
    if (contents.empty())
        return 0;
    // Their box in the eye's frame.
    Tav3dBox extent;
    for (const Tav3dPoint& p : contents)
        extent.add(p);
    double nearest = extent.z, deepest = double(extent.z) + extent.depth;
    // Contents nearer than the near plane, or behind the eye, cannot be
    // seen from where the eye stands: it steps back along its line of
    // sight, still looking at the same point, until the nearest lies past
    // the near plane by a tenth of the contents' size or of the near
    // distance, whichever is larger.
    double back = 0;
    if (nearest < near_) {
        double size = std::max({double(extent.width), double(extent.height), double(extent.depth)});
        // With the near plane at 1, the nearest corner at -2 and a size of 10, back is 3 + 1 = 4,
        // which leaves that corner at depth 2.
        back = near_ - nearest + 0.1 * std::max({std::fabs(double(near_)), size, 1e-3});
        // The eye's backward axis in the world: the third row of the view.
        eye_ = Tav3dPoint(float(eye_.x + view.m[2][0] * back), float(eye_.y + view.m[2][1] * back),
                          float(eye_.z + view.m[2][2] * back));
    }
    // Measured only now, because the step back has changed the distance. The depths in contents
    // still count from the old eye, which is why back is added to them below.
    double d = std::sqrt(double(at_.x - eye_.x) * (at_.x - eye_.x) +
                         double(at_.y - eye_.y) * (at_.y - eye_.y) +
                         double(at_.z - eye_.z) * (at_.z - eye_.z));
    if (d <= 0)
        d = 1;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const Tav3dPoint& p : contents) {
        double x = p.x, y = p.y;
        // Brings a corner along its line of sight into the plane where the window is measured: x =
        // 2 at depth 5 with d = 10 gives 4. The step back has made the divisor positive.
        if (!orthographic_)
            x *= d / (p.z + back), y *= d / (p.z + back);
        if (first)
            minX = maxX = x, minY = maxY = y, first = false;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The actors' extent fills the view less a border on each side, where
    // the markers of points at the edge, line widths and labels set at
    // the actors' points still show.
    const double border = 0.1;
    factor = factor > 0 ? factor : 1;
    // With a factor of 1 this is 1.25: contents 8 wide get a window 10 wide, 1 free on each side.
    // A larger factor leaves more room.
    const double grown = factor / (1 - 2 * border);
    double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    double w = std::max(1e-6, (maxX - minX) * grown), h = std::max(1e-6, (maxY - minY) * grown);
    x_ = float(cx - w / 2), y_ = float(cy - h / 2), width_ = float(w), height_ = float(h);
    // An angle or a near-plane window would override or reinterpret the window just set.
    angle_ = 0;
    nearWindow_ = 0;
    far_ = farBeyond(deepest + back, near_);
    if (!orthographic_)
        scale_ = 1;
    version_++;
    return 1;
}

int TavCamera::fit(float factor)
{
    if (!scene_ || !fit(scene_->theater(), factor))
        return 0;
    redraw();
    return 1;
}

// Pushes the far plane out so that the box is not cut off behind. It does not pull the plane in,
// and a box already within reach causes neither a new version nor a redraw.
void TavCamera::keepInDepth(const Tav3dBox& box)
{
    if (box.empty)
        return;
    const Tav3dMatrix view = viewMatrix();
    double deepest = -view.apply(box.corner(0)).z;
    for (int c = 1; c < 8; c++)
        deepest = std::max(deepest, -double(view.apply(box.corner(c)).z));
    const float far = farBeyond(deepest, near_);
    if (far <= far_)
        return;
    far_ = far;
    version_++;
    redraw();
}

// The rightmost matrix acts first: the point looked at goes to the origin, the turn is made there,
// and the point goes back. Up turns along with the eye so that the view does not roll. The caller
// has to see to the redraw.
void TavCamera::orbit(const Tav3dVector& axis, double degrees)
{
    Tav3dMatrix turn = Tav3dMatrix::translation(at_.x, at_.y, at_.z) *
                       Tav3dMatrix::rotation(axis, degrees) *
                       Tav3dMatrix::translation(-at_.x, -at_.y, -at_.z);
    eye_ = turn.apply(eye_);
    up_ = turn.apply(up_);
    version_++;
}

// ---- moving the view ------------------------------------------------------------

void TavCamera::keepHome()
{
    home_.eye = eye_, home_.at = at_, home_.up = up_;
    home_.x = x_, home_.y = y_, home_.width = width_, home_.height = height_;
    home_.scale = scale_, home_.angle = angle_;
}

void TavCamera::redraw() const
{
    if (scene_ && scene_->theater())
        scene_->theater()->changed();
}

void TavCamera::keepRatio(int on)
{
    keepRatio_ = on != 0;
    version_++;
    redraw();
}

// A factor above 1 shows more, one below 1 shows less. The test is written so that it turns away
// NaN as well as zero and negatives.
void TavCamera::zoom(float factor)
{
    if (!(factor > 0))
        return;
    if (angle_ > 0 && !orthographic_) {
        // What the view spans grows with the tangent of half the angle, not with the angle: 90
        // degrees at a factor of 0.5 becomes about 53.
        double half = std::tan(angle_ * M_PI / 360) * factor;
        angle_ = std::min(179.0, std::max(1e-3, std::atan(half) * 360 / M_PI));
    } else {
        // Resizing about the centre keeps the middle of the view in place: x = 0 and width 4 at a
        // factor of 0.5 give x = 1 and width 2.
        float cx = x_ + width_ / 2, cy = y_ + height_ / 2;
        width_ *= factor, height_ *= factor;
        x_ = cx - width_ / 2, y_ = cy - height_ / 2;
    }
    version_++;
    redraw();
}

// Moves along the eye's own axes. Eye and point looked at shift by the same offset, so direction
// and distance do not change.
void TavCamera::translate(const float& side, const float& up, const float& back)
{
    Tav3dMatrix view = viewMatrix();
    // The eye's axes in the world: the rows of the view's turn.
    float offset[3];
    for (int c = 0; c < 3; c++)
        offset[c] = side * view.m[0][c] + up * view.m[1][c] + back * view.m[2][c];
    eye_ = Tav3dPoint(eye_.x + offset[0], eye_.y + offset[1], eye_.z + offset[2]);
    at_ = Tav3dPoint(at_.x + offset[0], at_.y + offset[1], at_.z + offset[2]);
    version_++;
    redraw();
}

void TavCamera::reset()
{
    eye_ = home_.eye, at_ = home_.at, up_ = home_.up;
    x_ = home_.x, y_ = home_.y, width_ = home_.width, height_ = home_.height;
    scale_ = home_.scale, angle_ = home_.angle;
    version_++;
    redraw();
}

// Looks at the same point along one of the world's axes, with the distance multiplied by the
// factor. Sides are taken one at a time: a value not listed, such as 3, changes nothing.
void TavCamera::lookAt(unsigned long side, float factor)
{
    Tav3dVector from, up(0, 1, 0);
    switch (side) {
    case 1: from = Tav3dVector(-1, 0, 0); break;
    case 2: from = Tav3dVector(1, 0, 0); break;
    // Seen along y, up cannot be the y axis too, so z takes its place.
    case 4: from = Tav3dVector(0, 1, 0), up = Tav3dVector(0, 0, -1); break;
    case 8: from = Tav3dVector(0, -1, 0), up = Tav3dVector(0, 0, 1); break;
    case 128: from = Tav3dVector(0, 0, 1); break;
    case 256: from = Tav3dVector(0, 0, -1); break;
    default: return;
    }
    double d = std::sqrt(double(at_.x - eye_.x) * (at_.x - eye_.x) +
                         double(at_.y - eye_.y) * (at_.y - eye_.y) +
                         double(at_.z - eye_.z) * (at_.z - eye_.z));
    if (d <= 0)
        d = 1;
    d *= factor > 0 ? factor : 1;
    eye_ = Tav3dPoint(float(at_.x + from.x * d), float(at_.y + from.y * d),
                      float(at_.z + from.z * d));
    up_ = up;
    version_++;
    redraw();
}

// ---- scene files -----------------------------------------------------------------

void TavCamera::write(TavOStream& out) const
{
    out.word("camera").put(eye_).put(at_).put(up_);
    out.put(double(x_)).put(double(y_)).put(double(width_)).put(double(height_));
    out.put(double(near_)).put(double(far_)).put(double(scale_)).put(angle_).put(aspect_);
    out.put(orthographic_).newline();
}

int TavCamera::read(TavIStream& in)
{
    // Everything is read into a separate camera first, so a bad record leaves this one untouched.
    TavCamera c;
    float values[9] = {};
    int orthographic = 0;
    if (!in.expect("camera") || !in.get(c.eye_) || !in.get(c.at_) || !in.get(c.up_))
        return 0;
    for (float& v : values)
        in.get(v);
    in.get(orthographic);
    if (!in.ok())
        return 0;
    auto finite = [](float v) { return std::isfinite(v); };
    // Finiteness is tested first because comparisons with NaN are false and would let it through.
    // An angle of 0 is allowed, as it means that the window counts instead.
    if (!std::all_of(values, values + 9, finite) || values[2] <= 0 || values[3] <= 0 ||
        values[5] <= values[4] || values[6] <= 0 || values[7] < 0 || values[7] >= 180 ||
        values[8] <= 0 || (orthographic != 0 && orthographic != 1)) {
        in.fail("bad camera");
        return 0;
    }
    c.x_ = values[0], c.y_ = values[1], c.width_ = values[2], c.height_ = values[3];
    c.near_ = values[4], c.far_ = values[5], c.scale_ = values[6];
    c.angle_ = values[7], c.aspect_ = values[8], c.orthographic_ = orthographic;
    // A near plane at or behind the eye is accepted for orthographic views alone; a perspective
    // one would divide by depths of zero or less.
    if (!orthographic && c.near_ <= 0) {
        in.fail("bad camera");
        return 0;
    }
    setAs(c);
    // setAs has also copied the home view of the temporary camera, which was not set from the
    // file, so it is replaced by the view just read.
    keepHome();
    return 1;
}

void TavCamera::setAs(const TavCamera& other)
{
    // The assignment copies the scene pointer too; putting the old one back keeps this camera with
    // its own scene.
    const TavScene* own = scene_;
    *this = other;
    scene_ = own;
    version_++;
}
