// Edges are computed in 64 bits: x + width of a 32-bit origin and a 32-bit
// unsigned size does not fit an int.
#include <zamkit/render/rect.h>

#include <algorithm>
#include <cstdint>

namespace {

int64_t right(const ZamRect& r) { return int64_t(r.x) + r.width; }
int64_t bottom(const ZamRect& r) { return int64_t(r.y) + r.height; }

} // namespace

ZamRect& ZamRect::intersection(const ZamRect& other)
{
    // The common part starts at the larger origin and ends at the smaller far edge: spans 0 to 10
    // and 5 to 15 give origin 5 and width 5. Disjoint spans give a negative size, which 64 bits
    // hold and the test below turns into 0.
    int nx = std::max(x, other.x);
    int ny = std::max(y, other.y);
    int64_t w = std::min(right(*this), right(other)) - nx;
    int64_t h = std::min(bottom(*this), bottom(other)) - ny;
    // The origin changes only now because right and bottom read it above.
    x = nx;
    y = ny;
    if (w >= 1 && h >= 1) {
        width = static_cast<unsigned int>(w);
        height = static_cast<unsigned int>(h);
    } else {
        width = 0;
        height = 0;
    }
    return *this;
}

ZamRect& ZamRect::add(const ZamRect& other)
{
    if (other.isEmpty())
        return *this;
    // An empty rectangle's origin must not stretch the box, so it is replaced outright.
    if (isEmpty()) {
        *this = other;
        return *this;
    }
    int nx = std::min(x, other.x);
    int ny = std::min(y, other.y);
    width = static_cast<unsigned int>(std::max(right(*this), right(other)) - nx);
    height = static_cast<unsigned int>(std::max(bottom(*this), bottom(other)) - ny);
    x = nx;
    y = ny;
    return *this;
}

ZamRect& ZamRect::add(const ZamPoint& p)
{
    if (p.x < x) {
        width += static_cast<unsigned int>(x - p.x) + 1;
        x = p.x;
    } else if (right(*this) < p.x) {
        // Makes the point the last column covered: x 10 and p.x 20 give a width of 11.
        width = static_cast<unsigned int>(p.x - x) + 1;
    }
    if (p.y < y) {
        height += static_cast<unsigned int>(y - p.y) + 1;
        y = p.y;
    } else if (bottom(*this) < p.y) {
        height = static_cast<unsigned int>(p.y - y) + 1;
    }
    return *this;
}

bool ZamRect::containsPoint(const ZamPoint& p) const
{
    return x <= p.x && p.x <= right(*this) && y <= p.y && p.y <= bottom(*this);
}

bool ZamRect::containsRect(const ZamRect& r) const
{
    return x <= r.x && right(r) <= right(*this) && y <= r.y && bottom(r) <= bottom(*this);
}

bool ZamRect::overlaps(const ZamRect& r) const
{
    // An empty rectangle lying strictly inside this one still passes these tests.
    return r.x < right(*this) && x < right(r) && r.y < bottom(*this) && y < bottom(r);
}
