// The value types of the 3D toolkit: points, vectors, colours, texture
// coordinates, boxes, rectangles, 4 by 4 matrices and the input event that
// roles, accelerators and producers receive.  All are plain values; their default
// constructors give zeros, which programs rely on.
#ifndef TAV_TYPES_H
#define TAV_TYPES_H

#include <algorithm>
#include <cstdint>

// The scalar types of the toolkit's interface, as applications written
// for it (the editor's generated code among them) name them.
typedef int TavInt;
typedef int TavBoolean;
const TavBoolean TavTrue = 1;
const TavBoolean TavFalse = 0;
typedef void* TavPointer;

// The X types the interface names, declared as Xlib declares them, so that
// including the toolkit does not bring Xlib's macros along.
typedef struct _XDisplay Display;
typedef unsigned long Window;
typedef union _XEvent XEvent;

struct Tav3dPoint
{
    Tav3dPoint() : x(0), y(0), z(0) {}
    Tav3dPoint(float x, float y, float z) : x(x), y(y), z(z) {}
    float x, y, z;
};

struct Tav3dVector : Tav3dPoint
{
    Tav3dVector() {}
    Tav3dVector(float x, float y, float z) : Tav3dPoint(x, y, z) {}
    explicit Tav3dVector(const Tav3dPoint& p) : Tav3dPoint(p) {}
};

struct TavRGB
{
    TavRGB() : red(0), green(0), blue(0) {}
    TavRGB(float red, float green, float blue) : red(red), green(green), blue(blue) {}
    float red, green, blue;
};

// A place on a texture's image: u across from its left column (0) to its
// right (1), v down from its top row (0) to its bottom (1).
struct TavTextureUV
{
    TavTextureUV() : u(0), v(0) {}
    TavTextureUV(float u, float v) : u(u), v(v) {}
    float u, v;
};

// A position in a window or on a stage, in whole pixels from its top left
// corner.
struct Tav2dPoint
{
    Tav2dPoint() : x(0), y(0) {}
    Tav2dPoint(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    // The pixel nearest to (x, y), held far beyond any window but within
    // reach of a coordinate; a coordinate that is not a number gives 0.
    static Tav2dPoint nearest(float x, float y);
    // The pixel that holds (x, y) in a window, each coordinate truncated
    // toward zero, as markers and handles are placed.  A coordinate beyond
    // 2^24 or infinite stops at 2^24 on its side, and one that is not a
    // number at +2^24: far outside any window, within reach of an int.
    static Tav2dPoint truncated(float x, float y);
    Tav2dPoint operator+(const Tav2dPoint& o) const { return Tav2dPoint(x + o.x, y + o.y); }
    Tav2dPoint operator-(const Tav2dPoint& o) const { return Tav2dPoint(x - o.x, y - o.y); }
    bool operator==(const Tav2dPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Tav2dPoint& o) const { return !(*this == o); }
    std::int32_t x, y;
};

// A point in homogeneous coordinates.
struct Tav4dPoint
{
    Tav4dPoint() : x(0), y(0), z(0), w(1) {}
    Tav4dPoint(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    float x, y, z, w;
};

// Sides and directions: where a label lies against its bitmap, which way
// a slider runs, where a scroll bar sits.
enum TavPosition {
    TavLeft = 1,
    TavRight = 2,
    TavTop = 4,
    TavBottom = 8,
    TavCenter = 16,
    TavHorizontal = 32,
    TavVertical = 64
};

// How 2D drawing combines with the pixels already there: the X drawing
// functions, numbered as the GUI toolkit numbers its draw modes.  Drawing
// twice in xor (or equivalence) gives back what was there.
enum TavDrawMode : int
{
    TavModeCopy = 0,
    TavModeOr = 1,
    TavModeAnd = 2,
    TavModeXor = 3,
    TavModeInvert = 4,
    TavModeCopyInverted = 5,
    TavModeOrInverted = 6,
    TavModeAndInverted = 7,
    TavModeEquiv = 8
};

// An axis-aligned box: its minimum corner and its sizes.  An empty box has
// every field 0 and empty set.
struct Tav3dBox
{
    float x = 0, y = 0, z = 0, width = 0, height = 0, depth = 0;
    int empty = 1;
    // Grows the box to hold the point.
    void add(const Tav3dPoint& p);
    // One of the 8 corners: bits 0, 1 and 2 of the number take the far
    // side along x, y and z.
    Tav3dPoint corner(int number) const;
};

// A rectangle of a plane of the eye, such as a camera's window: its
// corner of the smaller coordinates and its sizes.
struct Tav3dRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// A rectangle of a scene's window in pixels.
struct Tav2dBox
{
    float x = 0, y = 0, width = 0, height = 0;
};

// A rectangle of a window in pixels.
struct Tav2dRect
{
    Tav2dRect() : x(0), y(0), width(0), height(0) {}
    Tav2dRect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
    int x, y, width, height;
    int contains(int px, int py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // The smallest rectangle that holds this one and the other.
    Tav2dRect united(const Tav2dRect& o) const
    {
        const int x1 = std::min(x, o.x), y1 = std::min(y, o.y);
        return Tav2dRect(x1, y1, std::max(x + width, o.x + o.width) - x1,
                         std::max(y + height, o.y + o.height) - y1);
    }
    bool operator==(const Tav2dRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Tav2dRect& o) const { return !(*this == o); }
};

// The plane of the points (x, y, z) with a x + b y + c z + d = 0.
struct TavPlane
{
    TavPlane() : a(0), b(0), c(0), d(0) {}
    TavPlane(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}
    float a, b, c, d;
};

// Region arguments of drawing calls; the toolkit redraws whole scenes, so
// the region only travels through to hooks.
class Tav2dRegion;

// An affine transform of the plane, in the order (a, b, c, d, tx, ty): a
// point (x, y) goes to (a x + c y + tx, b x + d y + ty).
class Tav2dMatrix
{
public:
    Tav2dMatrix() : a(1), b(0), c(0), d(1), tx(0), ty(0) {}
    Tav2dMatrix(float a, float b, float c, float d, float tx, float ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty)
    {
    }
    // The point moved, to the nearest pixel.
    Tav2dPoint apply(const Tav2dPoint& p) const;
    // The transform that undoes this one; the identity when there is none.
    Tav2dMatrix inverse() const;

    float a, b, c, d, tx, ty;
};

// A 4 by 4 matrix acting on column vectors: m[row][column].  Transforms
// compose with multiply: (a * b) applies b first.
class Tav3dMatrix
{
public:
    Tav3dMatrix();
    // Sixteen values row by row.
    explicit Tav3dMatrix(const float values[16]);
    static Tav3dMatrix translation(float x, float y, float z);
    static Tav3dMatrix scaling(float x, float y, float z);
    // About the axis through the origin, in degrees, right-handed.
    static Tav3dMatrix rotation(const Tav3dVector& axis, double degrees);

    Tav3dMatrix operator*(const Tav3dMatrix& other) const;
    // Each operation with after 1 applies after the present transform (the
    // matrix becomes op * matrix); with 0 it replaces the matrix.
    void translate(float x, float y, float z, unsigned long after);
    void scale(float x, float y, float z, unsigned long after);
    // About the axis through the point, in degrees, right-handed.
    void rotate(const Tav3dPoint& point, const Tav3dVector& axis, double degrees,
                unsigned long after);
    void transpose();
    // A point is moved and, when the matrix projects, divided by w.
    Tav3dPoint apply(const Tav3dPoint& p) const;
    // A vector is only turned and scaled.
    Tav3dVector apply(const Tav3dVector& v) const;
    // A box becomes the box around its moved corners; an empty one stays
    // empty.
    Tav3dBox apply(const Tav3dBox& box) const;
    // Null when the matrix cannot be inverted.
    bool invert(Tav3dMatrix& inverse) const;
    const float* glColumns(float out[16]) const;

    // Turns about an axis through the origin, in degrees, as actors do:
    // compose 0 replaces the matrix by the turn, 1 turns after it.
    void rotateX(double degrees, unsigned long compose);
    void rotateY(double degrees, unsigned long compose);
    void rotateZ(double degrees, unsigned long compose);
    void identity() { *this = Tav3dMatrix(); }
    // The inverse, or the identity when there is none.
    Tav3dMatrix inverse() const;
    // Replaces the matrix by the one that scales, turns about x, y and z
    // (degrees), and moves by the offset, all about the point.
    void build(const Tav3dPoint& point, const Tav3dVector& offset, double xDegrees,
               double yDegrees, double zDegrees, const Tav3dVector& scale);
    // The transform's parts, such that build (about the origin) gives the
    // matrix back when it has no shear: the scale along each axis (negative
    // when the matrix mirrors), the shear of x over y, of x over z and of y
    // over z, the turns about x, then y, then z in degrees, the move, and
    // the bottom row, which projects (0 0 0 1 when it does not).  0, with
    // the parts as they were, for a matrix whose bottom right is 0.
    int decompose(Tav3dVector& scale, Tav3dVector& shear, double& xDegrees, double& yDegrees,
                  double& zDegrees, Tav3dPoint& translation, Tav4dPoint& perspective) const;

    float m[4][4];
};

// The matrix that maps the box from onto the box to, axis by axis, then
// turns it about the centre of to by the angles about x, y and z in
// degrees.  An axis on which from is flat maps its centre to the centre of
// to without scaling.
Tav3dMatrix TavCompute3dMatrix(const Tav3dBox& from, const Tav3dBox& to, double xDegrees,
                               double yDegrees, double zDegrees);

// Event kinds, as the roles and accelerators match them.
enum TavEventType {
    TavEvKeyUp = 1,
    TavEvKeyDown = 2,
    TavEvButtonDown = 3,
    TavEvButtonUp = 4,
    TavEvEnterWindow = 5,
    TavEvLeaveWindow = 6,
    TavEvPointerMoved = 7,
    TavEvButtonDragged = 8
};

// Modifier bits of TavEvent::modifiers.
enum { TavModShift = 1, TavModControl = 4, TavModAlt = 8 };

// One input event of a scene's window.  x and y are pixels from the
// window's top left, globalX and globalY from the screen's; key is the
// keysym for keys.
struct TavEvent
{
    int type = 0;
    unsigned short button = 0;
    unsigned short modifiers = 0;
    unsigned long key = 0;
    float x = 0, y = 0;
    float globalX = 0, globalY = 0;
    unsigned long time = 0;
    Tav2dPoint point() const { return Tav2dPoint(std::int32_t(x), std::int32_t(y)); }
    Tav2dPoint globalPoint() const
    {
        return Tav2dPoint(std::int32_t(globalX), std::int32_t(globalY));
    }
};

#endif
