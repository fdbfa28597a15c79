// The point types that every layer of the toolkit shares: integer points of
// the plane, 16-bit displacements, paths of points and single-precision
// points.
#ifndef ZAMKIT_BASE_POINT_H
#define ZAMKIT_BASE_POINT_H

struct ZamPoint
{
    int x = 0;
    int y = 0;

    ZamPoint() = default;
    ZamPoint(int px, int py) : x(px), y(py) {}
    bool operator==(const ZamPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const ZamPoint& other) const { return !(*this == other); }
};

struct ZamDeltaPoint
{
    short dx = 0;
    short dy = 0;
};

// One path of a multi-path polygon: its point count and its points, which
// the path does not own.
struct ZamPointArray
{
    unsigned long count = 0;
    const ZamPoint* points = nullptr;
};

struct ZamFloatPoint
{
    float x = 0;
    float y = 0;

    ZamFloatPoint() = default;
    ZamFloatPoint(float px, float py) : x(px), y(py) {}
};

#endif
