// ZamRect: the toolkit's integer rectangle, covering x .. x + width - 1 and
// y .. y + height - 1; a width or height of 0 makes it empty.  ZamPosition
// names sides and directions for labels, placement and arrows.
#ifndef ZAMKIT_RENDER_RECT_H
#define ZAMKIT_RENDER_RECT_H

#include <zamkit/base/point.h>

enum ZamPosition : int
{
    ZamPosLeft = 1,
    ZamPosRight = 2,
    ZamPosTop = 4,
    ZamPosBottom = 8,
    ZamPosCenter = 16,
    ZamHorizontal = 32,
    ZamVertical = 64
};

struct ZamRect
{
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;

    ZamRect() = default;
    ZamRect(int rx, int ry, unsigned int w, unsigned int h) : x(rx), y(ry), width(w), height(h) {}

    bool isEmpty() const { return width == 0 || height == 0; }
    bool operator==(const ZamRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const ZamRect& o) const { return !(*this == o); }

    // Clips by another rectangle; an empty result keeps the clipped origin.
    ZamRect& intersection(const ZamRect& other);
    // Becomes the bounding box of both; an empty other changes nothing.
    ZamRect& add(const ZamRect& other);
    // Extends to take in a point (an empty rectangle is extended, not replaced).
    ZamRect& add(const ZamPoint& point);

    // Far edges included.
    bool containsPoint(const ZamPoint& p) const;
    bool containsRect(const ZamRect& r) const;
    // Strict: rectangles that only touch do not overlap.
    bool overlaps(const ZamRect& r) const;
};

// A rectangle in single precision, for data files and transformed shapes.
struct ZamFloatRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    ZamFloatRect() = default;
    ZamFloatRect(float rx, float ry, float w, float h) : x(rx), y(ry), width(w), height(h) {}
};

#endif
