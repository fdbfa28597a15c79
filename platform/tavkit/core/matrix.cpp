// The points, 4 by 4 matrices and boxes of types.h.  Matrices are small and
// composed rarely (once per actor change or frame), so they are plain
// loops; inversion is Gauss-Jordan with partial pivoting.
#include <tav/types.h>

#include <algorithm>
#include <cmath>
#include <utility>

// A box marked empty has no position, so the first point replaces its stored values and leaves a
// box of zero size that is no longer empty. Later points only grow it: a box from 0 to 2 along x
// becomes x 0, width 5 after a point at 5, then x -1, width 6 after one at -1.
void Tav3dBox::add(const Tav3dPoint& p)
{
    if (empty) {
        x = p.x, y = p.y, z = p.z;
        width = height = depth = 0;
        empty = 0;
        return;
    }
    // The far edges must be taken before the next line lowers x, y and z, since they are measured
    // from the old low corner.
    float x1 = std::max(x + width, p.x), y1 = std::max(y + height, p.y),
          z1 = std::max(z + depth, p.z);
    x = std::min(x, p.x), y = std::min(y, p.y), z = std::min(z, p.z);
    width = x1 - x, height = y1 - y, depth = z1 - z;
}

// Bit 1 of the number picks the far side in x, bit 2 in y and bit 4 in z, so 5 is far in x, near
// in y and far in z, and 0 to 7 visit the eight corners.
Tav3dPoint Tav3dBox::corner(int number) const
{
    return Tav3dPoint(x + (number & 1 ? width : 0), y + (number & 2 ? height : 0),
                      z + (number & 4 ? depth : 0));
}

// Starts as the identity; translation, scaling and the zero-axis case of rotation rely on that and
// write only the cells that differ.
Tav3dMatrix::Tav3dMatrix()
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            m[r][c] = r == c ? 1.0f : 0.0f;
}

// Values come row by row, the opposite of what glColumns writes, so its output read back here
// gives the transpose.
Tav3dMatrix::Tav3dMatrix(const float values[16])
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            m[r][c] = values[r * 4 + c];
}

Tav3dMatrix Tav3dMatrix::translation(float x, float y, float z)
{
    Tav3dMatrix t;
    t.m[0][3] = x, t.m[1][3] = y, t.m[2][3] = z;
    return t;
}

Tav3dMatrix Tav3dMatrix::scaling(float x, float y, float z)
{
    Tav3dMatrix s;
    s.m[0][0] = x, s.m[1][1] = y, s.m[2][2] = z;
    return s;
}

// The axis may have any length but zero, which yields the identity. Turns are right-handed: 90
// degrees about z takes (1, 0, 0) to (0, 1, 0).
Tav3dMatrix Tav3dMatrix::rotation(const Tav3dVector& axis, double degrees)
{
    Tav3dMatrix r;
    double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y +
                              double(axis.z) * axis.z);
    if (length == 0)
        return r;
    double x = axis.x / length, y = axis.y / length, z = axis.z / length;
    double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    double v[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                      {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                      {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r.m[i][j] = float(v[i][j]);
    return r;
}

// Points are columns, so the right operand acts on a point first. Sums are kept in double and
// stored in a separate matrix, so both operands may be the same object.
Tav3dMatrix Tav3dMatrix::operator*(const Tav3dMatrix& o) const
{
    Tav3dMatrix p;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double sum = 0;
            for (int k = 0; k < 4; k++)
                sum += double(m[r][k]) * o.m[k][c];
            p.m[r][c] = float(sum);
        }
    return p;
}

namespace {

// Non-zero after makes op act on the result of matrix, zero makes it act on the point first. With
// a matrix that doubles and an op that moves by 3, x = 1 goes to 5 in the first case and to 8 in
// the second.
void compose(Tav3dMatrix& matrix, const Tav3dMatrix& op, unsigned long after)
{
    matrix = after ? op * matrix : op;
}

} // namespace

void Tav3dMatrix::translate(float x, float y, float z, unsigned long after)
{
    compose(*this, translation(x, y, z), after);
}

void Tav3dMatrix::scale(float x, float y, float z, unsigned long after)
{
    compose(*this, scaling(x, y, z), after);
}

void Tav3dMatrix::rotate(const Tav3dPoint& point, const Tav3dVector& axis, double degrees,
                         unsigned long after)
{
    compose(*this,
            translation(point.x, point.y, point.z) * rotation(axis, degrees) *
                translation(-point.x, -point.y, -point.z),
            after);
}

void Tav3dMatrix::transpose()
{
    for (int r = 0; r < 4; r++)
        for (int c = r + 1; c < 4; c++)
            std::swap(m[r][c], m[c][r]);
}

// Each axis is scaled about the centres of the boxes: fitting 0 to 2 onto 10 to 14 gives factor 2
// and offset 12 - 2 * 1 = 10, so 0 lands on 10 and 2 on 14.
Tav3dMatrix TavCompute3dMatrix(const Tav3dBox& from, const Tav3dBox& to, double xDegrees,
                               double yDegrees, double zDegrees)
{
    const float fromLow[3] = {from.x, from.y, from.z}, fromSize[3] = {from.width, from.height, from.depth};
    const float toLow[3] = {to.x, to.y, to.z}, toSize[3] = {to.width, to.height, to.depth};
    Tav3dMatrix fit;
    for (int axis = 0; axis < 3; axis++) {
        // A flat source side cannot be divided by; it keeps its scale and is only centred.
        double factor = fromSize[axis] > 0 ? double(toSize[axis]) / fromSize[axis] : 1;
        double fromCentre = fromLow[axis] + 0.5 * fromSize[axis];
        double toCentre = toLow[axis] + 0.5 * toSize[axis];
        fit.m[axis][axis] = float(factor);
        fit.m[axis][3] = float(toCentre - factor * fromCentre);
    }
    Tav3dPoint centre(to.x + to.width / 2, to.y + to.height / 2, to.z + to.depth / 2);
    // The turns come after the fit, about fixed axes through the centre of the target, x then y
    // then z. Turned corners may therefore reach outside the target box.
    fit.rotate(centre, Tav3dVector(1, 0, 0), xDegrees, 1);
    fit.rotate(centre, Tav3dVector(0, 1, 0), yDegrees, 1);
    fit.rotate(centre, Tav3dVector(0, 0, 1), zDegrees, 1);
    return fit;
}

Tav3dPoint Tav3dMatrix::apply(const Tav3dPoint& p) const
{
    double v[4];
    for (int r = 0; r < 4; r++)
        v[r] = double(m[r][0]) * p.x + double(m[r][1]) * p.y + double(m[r][2]) * p.z + m[r][3];
    // Only a perspective bottom row makes the fourth value differ from 1. At 0 there is no finite
    // point, and the undivided coordinates are returned.
    if (v[3] != 0 && v[3] != 1)
        return Tav3dPoint(float(v[0] / v[3]), float(v[1] / v[3]), float(v[2] / v[3]));
    return Tav3dPoint(float(v[0]), float(v[1]), float(v[2]));
}

// A direction has no position, so the translation column and the bottom row are left out. Its
// length is not restored after scaling.
Tav3dVector Tav3dMatrix::apply(const Tav3dVector& p) const
{
    double v[3];
    for (int r = 0; r < 3; r++)
        v[r] = double(m[r][0]) * p.x + double(m[r][1]) * p.y + double(m[r][2]) * p.z;
    return Tav3dVector(float(v[0]), float(v[1]), float(v[2]));
}

// The result is the upright box around the eight moved corners, so it can outgrow the contents: a
// unit square turned 45 degrees about z gets a box about 1.414 wide. It depends on a new Tav3dBox
// starting out empty.
Tav3dBox Tav3dMatrix::apply(const Tav3dBox& box) const
{
    if (box.empty)
        return box;
    Tav3dBox moved;
    for (int c = 0; c < 8; c++)
        moved.add(apply(box.corner(c)));
    return moved;
}

// Works on a copy with the identity beside it, and writes inverse only on success. On false the
// caller's matrix is untouched, and inverse may be this very matrix.
bool Tav3dMatrix::invert(Tav3dMatrix& inverse) const
{
    double a[4][8];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            a[r][c] = m[r][c];
            a[r][c + 4] = r == c;
        }
    for (int c = 0; c < 4; c++) {
        int pivot = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12)
            return false;
        if (pivot != c)
            for (int k = 0; k < 8; k++)
                std::swap(a[c][k], a[pivot][k]);
        double d = a[c][c];
        for (int k = 0; k < 8; k++)
            a[c][k] /= d;
        // Rows above the pivot are cleared as well as those below, so the left half ends as the
        // identity and no back substitution is needed.
        for (int r = 0; r < 4; r++) {
            if (r == c || a[r][c] == 0)
                continue;
            // The factor is saved because the loop overwrites a[r][c] itself.
            double f = a[r][c];
            for (int k = 0; k < 8; k++)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            inverse.m[r][c] = float(a[r][c + 4]);
    return true;
}

namespace {

std::int32_t pixel(float v)
{
    // Clamping before rounding keeps the result within 32 bits. Halves go away from zero: 2.5
    // gives 3 and -2.5 gives -3.
    return std::isnan(v) ? 0 : std::int32_t(std::lround(std::clamp(v, -1e8f, 1e8f)));
}

// Every whole number up to 2^24 is a float: short of it, truncation keeps
// the pixel exact, and beyond it any window is far behind.
std::int32_t truncatedPixel(float v)
{
    const float far = 16777216.0f;
    return v > -far && v < far ? std::int32_t(v) : v < 0 ? -std::int32_t(far) : std::int32_t(far);
}

} // namespace

Tav2dPoint Tav2dPoint::nearest(float x, float y)
{
    return Tav2dPoint(pixel(x), pixel(y));
}

Tav2dPoint Tav2dPoint::truncated(float x, float y)
{
    return Tav2dPoint(truncatedPixel(x), truncatedPixel(y));
}

Tav2dPoint Tav2dMatrix::apply(const Tav2dPoint& p) const
{
    const float x = float(p.x), y = float(p.y);
    return Tav2dPoint::nearest(a * x + c * y + tx, b * x + d * y + ty);
}

// The new translation is the old one negated and passed through the inverted 2 by 2 part: doubling
// plus 6 becomes halving minus 3, taking 10 back to 2. A matrix without a usable determinant
// yields a default Tav2dMatrix, with no other sign of failure.
Tav2dMatrix Tav2dMatrix::inverse() const
{
    float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det))
        return Tav2dMatrix();
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Tav2dMatrix(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
}

// GL reads matrices column by column, so the translation lands in out[12] to out[14]. Returning
// out lets the call stand as an argument.
const float* Tav3dMatrix::glColumns(float out[16]) const
{
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++)
            out[c * 4 + r] = m[r][c];
    return out;
}

namespace {

// Zero compose discards what the matrix held and leaves the bare rotation, unlike the after flag
// of rotate, where zero still combines the two.
void turn(Tav3dMatrix& m, const Tav3dVector& axis, double degrees, unsigned long compose)
{
    Tav3dMatrix r = Tav3dMatrix::rotation(axis, degrees);
    m = compose ? r * m : r;
}

} // namespace

void Tav3dMatrix::rotateX(double degrees, unsigned long compose)
{
    turn(*this, Tav3dVector(1, 0, 0), degrees, compose);
}

void Tav3dMatrix::rotateY(double degrees, unsigned long compose)
{
    turn(*this, Tav3dVector(0, 1, 0), degrees, compose);
}

void Tav3dMatrix::rotateZ(double degrees, unsigned long compose)
{
    turn(*this, Tav3dVector(0, 0, 1), degrees, compose);
}

// A singular matrix gives the identity; call invert where the failure has to be noticed.
Tav3dMatrix Tav3dMatrix::inverse() const
{
    Tav3dMatrix result;
    if (!invert(result))
        result = Tav3dMatrix();
    return result;
}

// Read from the right: point goes to the origin, then come scale, the x, y and z turns, and the
// move back plus offset. Whatever the turns and scale, point itself lands on point + offset.
void Tav3dMatrix::build(const Tav3dPoint& point, const Tav3dVector& offset, double xDegrees,
                        double yDegrees, double zDegrees, const Tav3dVector& s)
{
    *this = translation(point.x + offset.x, point.y + offset.y, point.z + offset.z) *
            rotation(Tav3dVector(0, 0, 1), zDegrees) * rotation(Tav3dVector(0, 1, 0), yDegrees) *
            rotation(Tav3dVector(1, 0, 0), xDegrees) * scaling(s.x, s.y, s.z) *
            translation(-point.x, -point.y, -point.z);
}

namespace {

struct Axis
{
    double x, y, z;
    double dot(const Axis& o) const { return x * o.x + y * o.y + z * o.z; }
    double length() const { return std::sqrt(dot(*this)); }
    Axis cross(const Axis& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    void less(const Axis& o, double k) { x -= k * o.x, y -= k * o.y, z -= k * o.z; }
    void divide(double k) { x /= k, y /= k, z /= k; }
};

} // namespace

// The columns of the upper 3 by 3 part are the turned axes, each scaled:
// Gram-Schmidt takes the shear out of them, and their lengths are the
// scale.  An axis scaled to nothing is given back by the cross product of
// the two others, so that a flat actor still shows its turns.
int Tav3dMatrix::decompose(Tav3dVector& scale, Tav3dVector& shear, double& xDegrees,
                           double& yDegrees, double& zDegrees, Tav3dPoint& translation,
                           Tav4dPoint& perspective) const
{
    // Dividing by the corner value makes matrices that differ only by an overall factor give the
    // same parts. When it is zero the outputs are left unwritten.
    const double w = m[3][3];
    if (w == 0)
        return 0;
    Axis c[3];
    for (int j = 0; j < 3; j++)
        c[j] = {m[0][j] / w, m[1][j] / w, m[2][j] / w};
    double s[3], xy = 0, xz = 0, yz = 0;
    s[0] = c[0].length();
    if (s[0] > 0)
        c[0].divide(s[0]);
    // The shear is the part of the y column along the unit x axis, then divided by the y scale.
    // Columns (1, 0, 0) and (1, 2, 0) give 1, leave (0, 2, 0) with scale 2, and so a shear of 0.5.
    xy = c[0].dot(c[1]);
    c[1].less(c[0], xy);
    s[1] = c[1].length();
    if (s[1] > 0) {
        c[1].divide(s[1]);
        xy /= s[1];
    }
    xz = c[0].dot(c[2]);
    c[2].less(c[0], xz);
    yz = c[1].dot(c[2]);
    c[2].less(c[1], yz);
    s[2] = c[2].length();
    if (s[2] > 0) {
        c[2].divide(s[2]);
        xz /= s[2];
        yz /= s[2];
    }
    const Axis unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int j = 0; j < 3; j++)
        if (s[j] == 0) {
            // The cyclic order of the factors keeps the axes right-handed: a lost z comes from x
            // cross y.
            Axis other = c[(j + 1) % 3].cross(c[(j + 2) % 3]);
            c[j] = other.length() > 0 ? other : unit[j];
        }
    // A negative triple product means a mirror image, which no turn can produce. Negating all
    // three scales and axes leaves their products unchanged: a mirror in x alone comes out as
    // scale (-1, -1, -1) with a half turn about x.
    if (c[0].dot(c[1].cross(c[2])) < 0)
        for (int j = 0; j < 3; j++) {
            s[j] = -s[j];
            c[j].divide(-1);
        }
    // The turn is about z after y after x: its bottom row gives y, the
    // rest of the first column z and of the last row x; straight up or
    // down, x takes the whole turn about the common axis.
    double y = std::asin(std::clamp(-c[0].z, -1.0, 1.0));
    double x, z;
    // The entries read by both atan2 calls carry the factor cos y, so near 90 degrees they shrink
    // to rounding noise and the other branch must read different ones.
    if (std::cos(y) > 1e-6) {
        x = std::atan2(c[1].z, c[2].z);
        z = std::atan2(c[0].y, c[0].x);
    } else {
        x = std::atan2(-c[2].y, c[1].y);
        z = 0;
    }
    scale = Tav3dVector(float(s[0]), float(s[1]), float(s[2]));
    shear = Tav3dVector(float(xy), float(xz), float(yz));
    xDegrees = x * 180 / M_PI;
    yDegrees = y * 180 / M_PI;
    zDegrees = z * 180 / M_PI;
    translation = Tav3dPoint(float(m[0][3] / w), float(m[1][3] / w), float(m[2][3] / w));
    perspective = Tav4dPoint(float(m[3][0] / w), float(m[3][1] / w), float(m[3][2] / w), 1);
    return 1;
}
