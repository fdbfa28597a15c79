// The volume's arithmetic keeps the precision the inspector shows: sums in
// float, square roots and quotients in double stored as float, so that the
// values typed, dragged and shown agree to the last digit the fields keep.
//
// The eye frame turns eye coordinates first about x by the pitch b, then
// about y by the yaw a, then moves them to the eye; the up vector does not
// enter it, so its x axis stays horizontal.
#include <editor/inspectors/cameravolume.h>

#include <cmath>

namespace {

// Gives 5 for (3, 4, 0). The conversion to double stands outside the sum, so the squares are added
// in float and the root alone is taken in double.
double length(float x, float y, float z)
{
    return std::sqrt(double(x * x + y * y + z * z));
}

Tav3dPoint midpoint(const Tav3dPoint& a, const Tav3dPoint& b)
{
    // Smaller value plus half the gap, so swapping the two points changes nothing: 2 and 6 give 2
    // + 4 / 2 = 4 either way round.
    auto half = [](float u, float v) { return std::fmin(u, v) + std::fabs(u - v) / 2; };
    return Tav3dPoint(half(a.x, b.x), half(a.y, b.y), half(a.z, b.z));
}

bool between(float v, float a, float b)
{
    // The bounds may come in either order and both count as inside: 3 lies between 5 and 1, and so
    // does 5.
    return v >= std::fmin(a, b) && v <= std::fmax(a, b);
}

} // namespace

int EdtCameraVolume::lookAt(const Tav3dPoint& eye, const Tav3dPoint& center,
                            const Tav3dVector& up)
{
    float dx = center.x - eye.x, dy = center.y - eye.y, dz = center.z - eye.z;
    double whole = length(dx, dy, dz);
    // An eye on the centre has no direction and would divide by zero below. Returning before the
    // first assignment keeps the old placement whole.
    if (whole == 0)
        return 0;
    // Length of the line of sight laid on the xz plane. It is 0 for a vertical view, where the yaw
    // keeps its starting values, sine 0 and cosine 1.
    double horizontal = std::sqrt(double(dx * dx + dz * dz));
    float sinA = 0, cosA = 1;
    if (horizontal != 0) {
        sinA = float(-dx / horizontal);
        cosA = float(-dz / horizontal);
    }
    // The signs turn the frame's -z axis onto the line of sight. With the eye at (0, 0, 5) and the
    // centre at the origin, both sines are 0 and both cosines 1, so the frame only moves by 5
    // along z.
    float sinB = float(dy / whole), cosB = float(horizontal / whole);

    // Ry(a) . Rx(b), then the move to the eye.
    float frame[16] = {cosA, sinA * sinB, sinA * cosB,  eye.x,
                       0,    cosB,        -sinB,        eye.y,
                       -sinA, cosA * sinB, cosA * cosB, eye.z,
                       0,    0,           0,            1};
    eye_ = eye;
    center_ = center;
    up_ = up;
    eyeToWorld_ = Tav3dMatrix(frame);
    // The inverse is taken here, in step with eyeToWorld_, because resolveDrag uses it to bring
    // the dragged world point back into eye coordinates.
    worldToEye_ = eyeToWorld_.inverse();
    return 1;
}

int EdtCameraVolume::isShowable(int perspective, const Tav3dRect& window, float nearDistance,
                                float farDistance)
{
    // Written as a negated test so that a width or height that is not a number is refused as well
    // as zero and negative ones.
    if (!(window.width > 0 && window.height > 0))
        return 0;
    if (perspective)
        return nearDistance > 0 && farDistance > nearDistance;
    return nearDistance != farDistance;
}

Tav3dRect EdtCameraVolume::angleWindow(double fovy, float aspect, float nearDistance)
{
    // Half the angle in radians gives the top edge. For 90 degrees, aspect 1.5 and near 1, top is
    // 1 and the window has x -1.5, y -1, width 3 and height 2.
    float top = float(std::tan(fovy * M_PI / 360.0) * nearDistance);
    float bottom = -top;
    float left = bottom * aspect, right = top * aspect;
    Tav3dRect window;
    window.x = left;
    window.y = bottom;
    window.width = right - left;
    window.height = top - bottom;
    return window;
}

int EdtCameraVolume::setProjection(int perspective, const Tav3dRect& window,
                                   float nearDistance, float farDistance)
{
    // Checked before any field is written, so a refusal leaves the old projection complete.
    if (!isShowable(perspective, window, nearDistance, farDistance))
        return 0;
    perspective_ = perspective != 0;
    window_ = window;
    near_ = nearDistance;
    far_ = farDistance;
    return 1;
}

float EdtCameraVolume::fovy() const
{
    float half = std::fabs(near_) < 1e-6f ? -1.5707964f
                                          : float(std::atan((window_.y + window_.height) / near_));
    // Twice the angle of the top edge, so it is the full opening only for a window centred on the
    // axis: top 1 at near 1 gives 45 degrees doubled, 90.
    return float(2 * half) * float(57.29577951308232);
}

float EdtCameraVolume::aspect() const
{
    return std::fabs(window_.height) < 1e-6f ? 0 : window_.width / window_.height;
}

int EdtCameraVolume::computePyramid(int toWorld, Tav3dPoint corners[8]) const
{
    // Perspective divides by the near distance, and a far distance of 0 would shrink the far
    // window to a point. An orthographic volume does neither and may have a plane at 0.
    if (perspective_ && (near_ == 0 || far_ == 0))
        return 0;
    float left = window_.x, right = window_.x + window_.width;
    float bottom = window_.y, top = window_.y + window_.height;
    // The far plane's window: the near one seen from the eye, or the same.
    auto far = [&](float v) { return perspective_ ? v / near_ * far_ : v; };
    // Distances are positive in front of the eye while the eye looks along -z, hence the minus. In
    // perspective with near 1 and far 10, a left edge of -1 becomes -10 here.
    corners[FarTopLeft] = Tav3dPoint(far(left), far(top), -far_);
    corners[FarTopRight] = Tav3dPoint(far(right), far(top), -far_);
    corners[FarBottomLeft] = Tav3dPoint(far(left), far(bottom), -far_);
    corners[FarBottomRight] = Tav3dPoint(far(right), far(bottom), -far_);
    corners[NearTopLeft] = Tav3dPoint(left, top, -near_);
    corners[NearTopRight] = Tav3dPoint(right, top, -near_);
    corners[NearBottomLeft] = Tav3dPoint(left, bottom, -near_);
    corners[NearBottomRight] = Tav3dPoint(right, bottom, -near_);
    if (toWorld)
        for (int i = 0; i < 8; i++)
            corners[i] = eyeToWorld_.apply(corners[i]);
    return 1;
}

Tav3dPoint EdtCameraVolume::apex() const
{
    return eyeToWorld_.apply(Tav3dPoint());
}

int EdtCameraVolume::handles(Tav3dPoint points[HandleCount]) const
{
    Tav3dPoint c[8];
    if (!computePyramid(1, c))
        return 0;
    points[EyeHandle] = eye_;
    points[CenterHandle] = center_;
    points[NearTopLeftHandle] = c[NearTopLeft];
    points[NearTopRightHandle] = c[NearTopRight];
    points[NearBottomLeftHandle] = c[NearBottomLeft];
    points[NearBottomRightHandle] = c[NearBottomRight];
    points[NearTopHandle] = midpoint(c[NearTopLeft], c[NearTopRight]);
    points[NearBottomHandle] = midpoint(c[NearBottomLeft], c[NearBottomRight]);
    points[NearLeftHandle] = midpoint(c[NearTopLeft], c[NearBottomLeft]);
    points[NearRightHandle] = midpoint(c[NearTopRight], c[NearBottomRight]);
    points[NearCenterHandle] = midpoint(c[NearTopLeft], c[NearBottomRight]);
    points[FarCenterHandle] = midpoint(c[FarTopLeft], c[FarBottomRight]);
    return 1;
}

int EdtCameraVolume::partner(int handle)
{
    // Indexed by Handle, so it must follow that enum: opposite corners, opposite sides and the two
    // plane centres pair up, as 2 with 5 and 10 with 11. Eye and centre have no partner.
    static const int partners[HandleCount] = {-1, -1, 5, 4, 3, 2, 7, 6, 9, 8, 11, 10};
    return handle >= 0 && handle < HandleCount ? partners[handle] : -1;
}

int EdtCameraVolume::resolveDrag(long handle, const Tav3dPoint& p, Camera& camera) const
{
    // Start from the present camera, so that the cases below change just what the drag moves. The
    // volume itself is untouched; the caller has to apply the result.
    camera.eye = eye_;
    camera.center = center_;
    camera.window = window_;
    camera.nearDistance = near_;
    camera.farDistance = far_;
    camera.lookAt = 0;
    switch (handle) {
    case EyeHandle:
        camera.eye = p;
        camera.lookAt = 1;
        return 1;
    case CenterHandle:
        camera.center = p;
        camera.lookAt = 1;
        return 1;
    case NearCenterHandle:
    case FarCenterHandle: {
        float dx = p.x - eye_.x, dy = p.y - eye_.y, dz = p.z - eye_.z;
        float d = float(length(dx, dy, dz));
        // Behind the eye: outside the box of eye and centre, and against
        // the line of sight.
        bool inside = between(p.x, eye_.x, center_.x) && between(p.y, eye_.y, center_.y) &&
                      between(p.z, eye_.z, center_.z);
        float along = dx * (center_.x - eye_.x) + dy * (center_.y - eye_.y) +
                      dz * (center_.z - eye_.z);
        // With the eye at the origin and the centre at (0, 0, -10), a drag to (0, 0, 3) gives
        // length 3 and along -30, so the distance becomes -3.
        if (!inside && along < 0)
            d = -d;
        (handle == NearCenterHandle ? camera.nearDistance : camera.farDistance) = d;
        return 1;
    }
    default:
        break;
    }
    // Keeps the index into the sides table below within its eight rows.
    if (handle < NearTopLeftHandle || handle > NearRightHandle)
        return 0;
    Tav3dPoint corners[8];
    if (!computePyramid(0, corners))
        return 0;
    Tav3dPoint q = worldToEye_.apply(p);
    float l = window_.x, r = window_.x + window_.width;
    float b = window_.y, t = window_.y + window_.height;
    // Which sides the handle moves, horizontally (-1 left, 1 right) and
    // vertically (-1 bottom, 1 top); 0 leaves both sides of that axis.
    static const int sides[][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1},
                                   {0, 1},  {0, -1}, {-1, 0}, {1, 0}};
    // Row 0 is NearTopLeftHandle, so the rows must keep the enum's order: NearTopHandle is 6, row
    // 4, {0, 1}, which moves the top alone.
    int sx = sides[handle - NearTopLeftHandle][0], sy = sides[handle - NearTopLeftHandle][1];
    if (perspective_) {
        // The opposite side mirrors the move, so the centre stays.
        if (sx) {
            // Measured outward from the dragged side. With l -1 and r 1, pulling the right side to
            // 2 gives dx 1 and the sides -2 and 2.
            float dx = sx < 0 ? l - q.x : q.x - r;
            l -= dx;
            r += dx;
        }
        if (sy) {
            float dy = sy > 0 ? q.y - t : b - q.y;
            t += dy;
            b -= dy;
        }
    } else {
        if (sx)
            (sx < 0 ? l : r) = q.x;
        if (sy)
            (sy > 0 ? t : b) = q.y;
    }
    // A side dragged past its opposite swaps places with it. In an orthographic window from -1 to
    // 1, the right side pulled to -4 gives x -4 and width 3.
    camera.window.x = std::fmin(l, r);
    camera.window.y = std::fmin(b, t);
    camera.window.width = std::fabs(r - l);
    camera.window.height = std::fabs(t - b);
    return 1;
}
