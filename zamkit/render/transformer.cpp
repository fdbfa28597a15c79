/*
 * Builds and changes the six coefficients of an affine map and sends points, displacements and
 * rectangles through it or back. The determinant and the two flags are derived from the linear
 * coefficients, so a change of these must end in updateFlags. The mapping methods then choose
 * shorter formulas by the flags, and the inverse ones divide by the stored determinant.
 */
#include <zamkit/render/transformer.h>

#include <zamkit/base/error.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double zero = 1e-12;
// How near to 1 a scale must be to count as 1: 1.00005 still makes a pure translation, 1.0002 does
// not.
constexpr double one = 1e-4;

// Degrees to radians with the toolkit's own value of pi; the angle is
// narrowed to a float first, as files written elsewhere expect, and only
// then goes to cos and sin.
void cosSin(float angle, double& c, double& s)
{
    // The narrowing shows in the flags: for 180 degrees the sine comes out near -8.7e-8 and not 0,
    // which is above the tolerance of 1e-12, so a half turn still counts as a rotation.
    float radians = static_cast<float>(angle * 3.1415926535 / 180);
    c = std::cos(static_cast<double>(radians));
    s = std::sin(static_cast<double>(radians));
}

unsigned long address(const void* p)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p));
}

// The corners may come in either order, as a negative scale or a rotation swaps them. The
// difference is taken in 64 bits because two ints can lie up to 4294967295 apart, which an
// unsigned width holds but an int does not.
void span(ZamRect& r, const ZamPoint& a, const ZamPoint& b)
{
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.width = static_cast<unsigned int>(std::abs(int64_t(b.x) - a.x));
    r.height = static_cast<unsigned int>(std::abs(int64_t(b.y) - a.y));
}

} // namespace

int ZamRound(double v)
{
    // A panel file may give any size or place: beyond what an int holds
    // the nearest int is its bound, and what is not a number is 0.
    if (std::isnan(v))
        return 0;
    // The bounds are tested before the cast, since converting a double that an int cannot hold is
    // undefined.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    // The cast cuts towards zero, so the half is added away from zero: -2.5 becomes -3.0 and gives
    // -3, while 2.4 becomes 2.9 and gives 2.
    return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

ZamTransformer::ZamTransformer()
    : x11_(1), x12_(0), x21_(0), x22_(1), x0_(0), y0_(0),
      determinant_(1), translationOnly_(1), noRotation_(1)
{
}

ZamTransformer::ZamTransformer(float x11, float x12, float x21, float x22, float x0, float y0)
    : x11_(x11), x12_(x12), x21_(x21), x22_(x22), x0_(x0), y0_(y0)
{
    updateFlags();
}

ZamTransformer::ZamTransformer(const ZamPoint& center, float angle)
{
    double c, s;
    cosSin(angle, c, s);
    double cx = center.x, cy = center.y;
    x11_ = static_cast<float>(c);
    x12_ = static_cast<float>(-s);
    x21_ = static_cast<float>(s);
    x22_ = static_cast<float>(c);
    // The translation is chosen so that the center maps to itself. For center (10, 0) and 90
    // degrees, c is 0 and s is 1, which gives x0 = 10 and y0 = -10; the point (10, 0) then goes to
    // (0 + 10, 10 - 10).
    x0_ = static_cast<float>(cx * (1 - c) + s * cy);
    y0_ = static_cast<float>(cy * (1 - c) - s * cx);
    updateFlags();
}

ZamTransformer::ZamTransformer(float sx, float sy, ZamPoint* center)
    : x11_(sx), x12_(0), x21_(0), x22_(sy), x0_(0), y0_(0)
{
    if (center) {
        float cx = static_cast<float>(center->x), cy = static_cast<float>(center->y);
        // Keeps the center in place: with sx = 2 and cx = 10 the offset is -10, and 2 * 10 - 10 is
        // 10 again.
        x0_ = cx - sx * cx;
        y0_ = cy - sy * cy;
    }
    updateFlags();
}

ZamTransformer::ZamTransformer(const ZamPoint& translation)
    : x11_(1), x12_(0), x21_(0), x22_(1), x0_(translation.x), y0_(translation.y)
{
    updateFlags();
}

bool ZamTransformer::isBad() const
{
    // The tolerance is absolute, so small scales count as singular too: 1e-7 both ways has a
    // determinant of about 1e-14.
    return std::fabs(determinant_) < zero;
}

bool ZamTransformer::isIdentity() const
{
    return translationOnly_ && std::fabs(x0_) < zero && std::fabs(y0_) < zero;
}

void ZamTransformer::getValues(float& x0, float& y0) const
{
    x0 = static_cast<float>(x0_);
    y0 = static_cast<float>(y0_);
}

void ZamTransformer::getValues(float& x11, float& x12, float& x21, float& x22) const
{
    x11 = static_cast<float>(x11_);
    x12 = static_cast<float>(x12_);
    x21 = static_cast<float>(x21_);
    x22 = static_cast<float>(x22_);
}

void ZamTransformer::getValues(float& x11, float& x12, float& x21, float& x22, float& x0, float& y0) const
{
    getValues(x11, x12, x21, x22);
    getValues(x0, y0);
}

void ZamTransformer::setValues(float x0, float y0)
{
    x0_ = x0;
    y0_ = y0;
    updateFlags();
}

void ZamTransformer::setValues(float x11, float x12, float x21, float x22)
{
    x11_ = x11;
    x12_ = x12;
    x21_ = x21;
    x22_ = x22;
    updateFlags();
}

void ZamTransformer::setValues(float x11, float x12, float x21, float x22, float x0, float y0)
{
    // The translation is stored first because the call below ends in updateFlags.
    x0_ = x0;
    y0_ = y0;
    setValues(x11, x12, x21, x22);
}

void ZamTransformer::translate(float dx, float dy)
{
    x0_ += dx;
    y0_ += dy;
    updateFlags();
}

void ZamTransformer::scale(float cx, float cy, float sx, float sy)
{
    float s1 = 1 - sx;
    float s2 = 1 - sy;
    // These two lines need the old coefficients, so they come before the multiplications. The
    // fixed point is the image of (cx, cy), yet the old translation cancels out: scaling the
    // identity by 2 about cx = 10 adds -10 to x0, and 10 still maps to 10.
    x0_ += s1 * (x11_ * cx + x12_ * cy);
    y0_ += s2 * (x21_ * cx + x22_ * cy);
    x11_ *= sx;
    x12_ *= sx;
    x21_ *= sy;
    x22_ *= sy;
    updateFlags();
}

void ZamTransformer::rotate(float cx, float cy, float angle)
{
    double c, s;
    cosSin(angle, c, s);
    // All six results are computed from the old values before any is stored. Unlike in scale, (cx,
    // cy) is a point of the result plane and is not sent through the map first.
    double a11 = c * x11_ - s * x21_;
    double a12 = c * x12_ - s * x22_;
    double a21 = s * x11_ + c * x21_;
    double a22 = s * x12_ + c * x22_;
    double a0 = c * x0_ - s * y0_ + cx * (1 - c) + s * cy;
    double b0 = s * x0_ + c * y0_ + cy * (1 - c) - s * cx;
    x11_ = a11;
    x12_ = a12;
    x21_ = a21;
    x22_ = a22;
    x0_ = a0;
    y0_ = b0;
    updateFlags();
}

void ZamTransformer::compose(const ZamTransformer& t)
{
    // The product has t on the left, so t acts last: a scaling by 2 composed with a translation by
    // 5 takes 3 to 6 and then to 11. The temporaries also let a transformer be composed with
    // itself.
    double a11 = t.x11_ * x11_ + t.x12_ * x21_;
    double a12 = t.x11_ * x12_ + t.x12_ * x22_;
    double a21 = t.x21_ * x11_ + t.x22_ * x21_;
    double a22 = t.x21_ * x12_ + t.x22_ * x22_;
    double a0 = t.x11_ * x0_ + t.x12_ * y0_ + t.x0_;
    double b0 = t.x21_ * x0_ + t.x22_ * y0_ + t.y0_;
    x11_ = a11;
    x12_ = a12;
    x21_ = a21;
    x22_ = a22;
    x0_ = a0;
    y0_ = b0;
    updateFlags();
}

void ZamTransformer::updateFlags()
{
    translationOnly_ = 0;
    noRotation_ = 0;
    determinant_ = x11_ * x22_ - x12_ * x21_;
    if (std::fabs(x12_) < zero && std::fabs(x21_) < zero) {
        noRotation_ = 1;
        // Tested only when the cross terms vanish, so a pure translation also has noRotation_ set.
        // A mirroring scale such as -1 sets noRotation_ alone.
        if (std::fabs(x11_ - 1) < one && std::fabs(x22_ - 1) < one)
            translationOnly_ = 1;
    }
}

void ZamTransformer::imageOf(double x, double y, double& u, double& v) const
{
    // The scales are applied even to a pure translation, so one that is only nearly 1 still has
    // its effect here.
    if (noRotation_) {
        u = x11_ * x + x0_;
        v = x22_ * y + y0_;
    } else {
        u = x11_ * x + x12_ * y + x0_;
        v = x21_ * x + x22_ * y + y0_;
    }
}

void ZamTransformer::apply(ZamPoint& p) const
{
    double u, v;
    imageOf(p.x, p.y, u, v);
    p.x = ZamRound(u);
    p.y = ZamRound(v);
}

void ZamTransformer::apply(ZamFloatPoint& p) const
{
    double u, v;
    imageOf(p.x, p.y, u, v);
    p.x = static_cast<float>(u);
    p.y = static_cast<float>(v);
}

void ZamTransformer::apply(ZamRect& r) const
{
    ZamPoint a(r.x, r.y);
    // The sum is made in 64 bits: in unsigned arithmetic x = -5 and width = 3 would give a huge
    // number and not -2. Edges are rounded, not sizes, so rectangles that touch still touch
    // afterwards: at scale 1.5, x = 1 and width = 1 give the edges 2 and 3.
    ZamPoint b(static_cast<int>(r.x + static_cast<int64_t>(r.width)),
               static_cast<int>(r.y + static_cast<int64_t>(r.height)));
    apply(a);
    apply(b);
    span(r, a, b);
}

void ZamTransformer::deltaApply(ZamPoint& p) const
{
    // A scale within the tolerance of 1 is dropped here, while apply still uses it.
    if (translationOnly_)
        return;
    double x = p.x, y = p.y;
    if (noRotation_) {
        p.x = ZamRound(x11_ * x);
        p.y = ZamRound(x22_ * y);
    } else {
        p.x = ZamRound(x11_ * x + x12_ * y);
        p.y = ZamRound(x21_ * x + x22_ * y);
    }
}

void ZamTransformer::inverseOf(double x, double y, double& u, double& v) const
{
    // Takes the translation off, then applies the inverse of the linear part. Callers must rule
    // out a singular transformer first, as the determinant divides. Without rotation the quotient
    // comes down to dx / x11: for x' = 2x + 10, 14 gives 4 / 2 = 2.
    double dx = x - x0_, dy = y - y0_;
    if (noRotation_) {
        u = dx * x22_ / determinant_;
        v = dy * x11_ / determinant_;
    } else {
        u = (dx * x22_ - dy * x12_) / determinant_;
        v = (dy * x11_ - dx * x21_) / determinant_;
    }
}

int ZamTransformer::inverse(ZamPoint& p) const
{
    if (isBad()) {
        ZamWarning("ZamTransformer::inverse(ZamPoint&): bad transformer %lx", address(this));
        return 0;
    }
    double u, v;
    inverseOf(p.x, p.y, u, v);
    p.x = ZamRound(u);
    p.y = ZamRound(v);
    return 1;
}

int ZamTransformer::inverse(ZamFloatPoint& p) const
{
    if (isBad()) {
        ZamWarning("ZamTransformer::inverse(ZamFloatPoint&): bad transformer %lx", address(this));
        return 0;
    }
    double u, v;
    inverseOf(p.x, p.y, u, v);
    p.x = static_cast<float>(u);
    p.y = static_cast<float>(v);
    return 1;
}

int ZamTransformer::inverse(ZamRect& r) const
{
    // Tested here once, so the two point calls below cannot fail halfway or repeat the warning.
    if (isBad()) {
        ZamWarning("ZamTransformer::inverse(ZamRect&): bad transformer %lx", address(this));
        return 0;
    }
    ZamPoint a(r.x, r.y);
    ZamPoint b(static_cast<int>(r.x + static_cast<int64_t>(r.width)),
               static_cast<int>(r.y + static_cast<int64_t>(r.height)));
    inverse(a);
    inverse(b);
    span(r, a, b);
    return 1;
}

int ZamTransformer::computeInverse(ZamTransformer& out) const
{
    if (isBad())
        return 0;
    double d = 1 / determinant_;
    // The coefficients are written while this object's are still being read, so out must be
    // another transformer.
    out.x11_ = x22_ * d;
    out.x12_ = -x12_ * d;
    out.x21_ = -x21_ * d;
    out.x22_ = x11_ * d;
    // The inverse translation is the old one sent through the inverse linear part and negated: x'
    // = 2x + 10 with an unscaled y has d = 0.5 and gives x = 0.5x' - 5.
    out.x0_ = (x12_ * y0_ - x22_ * x0_) * d;
    out.y0_ = (x21_ * x0_ - x11_ * y0_) * d;
    out.updateFlags();
    // Replaces the product that updateFlags has just formed by the reciprocal itself.
    out.determinant_ = d;
    return 1;
}
