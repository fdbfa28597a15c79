// Plane geometry.  Coordinates are 32-bit, and so are the results, but the
// products of coordinate differences are formed in wider integers: far
// from the origin they would overflow 32 bits and give nonsense.  Floating
// results are clamped to the integer range before rounding.
#include <zamkit/render/geometry.h>

#include <zamkit/base/scratch.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

float lineDelta = 8.0f;
unsigned int arrowLength = 8;
unsigned int arrowHalfWidth = 4;

using Wide = __int128;

// Out-of-range values stop at the nearest end of the int range instead of wrapping round.
int clampToInt(Wide v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Half away from zero, within the integer range.
int roundToInt(double v)
{
    // NaN fails both comparisons below, so it has to be caught here, before it could reach
    // ZamRound.
    if (std::isnan(v))
        return 0;
    if (v >= INT_MAX)
        return INT_MAX;
    if (v <= INT_MIN)
        return INT_MIN;
    return ZamRound(v);
}

int offset(int base, double by)
{
    return clampToInt(static_cast<Wide>(base) + roundToInt(by));
}

// Two ints can lie almost 2^32 apart, more than an int holds. A product of two such differences
// can approach 2^64, which is why callers form it in Wide.
long long difference(int a, int b)
{
    return static_cast<long long>(a) - b;
}

// Tests the widened box first, then the distance to the infinite line. With c the cross product of
// p-a and b-a, and l the squared length, the squared distance is c*c/l; multiplying by l avoids
// the division. For a (0,0), b (10,0) and delta 8, p (5,2) gives 400 <= 800, a hit, while (5,3)
// gives 900 and misses. When a equals b, c and l are 0 and the box decides.
bool onSegment(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b, float delta)
{
    double truncated = std::trunc(static_cast<double>(delta));
    // The clamp keeps the conversion to long long defined for a huge or infinite delta; NaN
    // becomes no margin.
    long long margin = std::isnan(truncated) ? 0 : static_cast<long long>(std::clamp(truncated, -4e9, 4e9));
    auto inside = [margin](long long v, int end1, int end2) {
        long long low = std::min(end1, end2) - margin;
        long long size = std::max(0LL, difference(std::max(end1, end2), std::min(end1, end2)) + 2 * margin);
        return v >= low && v <= low + size;
    };
    if (!inside(p.x, a.x, b.x) || !inside(p.y, a.y, b.y))
        return false;
    long long dx = difference(b.x, a.x);
    long long dy = difference(b.y, a.y);
    float c = static_cast<float>(static_cast<Wide>(difference(p.x, a.x)) * dy) -
              static_cast<float>(static_cast<Wide>(difference(p.y, a.y)) * dx);
    float l = static_cast<float>(static_cast<Wide>(dx) * dx + static_cast<Wide>(dy) * dy);
    return c * c <= delta * l;
}

// The quotient rounded half away from zero.
int divideRounded(Wide numerator, Wide denominator)
{
    // The sign moves to the numerator, so that adding half the divisor raises the magnitude: 7/2
    // becomes (7+1)/2 = 4 and -7/2 becomes -4. The denominator must not be 0; ZamLinesIntersect
    // rules that out by testing a == b first.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide half = denominator / 2;
    Wide quotient = numerator >= 0 ? (numerator + half) / denominator
                                   : -((-numerator + half) / denominator);
    return clampToInt(quotient);
}

} // namespace

void ZamSetDeltaLine(float delta)
{
    lineDelta = delta;
}

float ZamGetDeltaLine()
{
    return lineDelta;
}

void ZamSetArrowDelta(unsigned int length, unsigned int halfWidth)
{
    arrowLength = length;
    arrowHalfWidth = halfWidth;
}

bool ZamPointInLine(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b)
{
    return onSegment(p, a, b, lineDelta);
}

bool ZamPointInPolyline(const ZamPoint& p, unsigned long n, const ZamPoint* points)
{
    if (!points)
        return false;
    // The test is i + 1 < n because n - 1 would wrap to a huge count for n = 0.
    for (unsigned long i = 0; i + 1 < n; i++)
        if (ZamPointInLine(p, points[i], points[i + 1]))
            return true;
    return false;
}

// Border points count as inside, so the border is tested exactly (delta 0)
// before each edge's crossing is counted.
bool ZamPointInPolygon(const ZamPoint& p, unsigned long n, const ZamPoint* points)
{
    if (!points || n == 0)
        return false;
    unsigned long crossings = 0;
    for (unsigned long i = 0; i < n; i++) {
        // Edge 0 runs from the last vertex to the first, which closes the polygon without a
        // repeated point.
        const ZamPoint& a = points[i == 0 ? n - 1 : i - 1];
        const ZamPoint& b = points[i];
        if (onSegment(p, a, b, 0.0f))
            return true;
        crossings += static_cast<unsigned long>(ZamIntersectHorizontal(p, a, b));
    }
    return crossings % 2 == 1;
}

// d is the edge's height times the horizontal distance from p to where the edge meets p's height,
// so its sign tells the side without dividing. That height is negative when b has the smaller y,
// hence the reversed comparison: for p (0,5), the edge (4,0)-(4,10) gives 40 and (4,10)-(4,0)
// gives -40, both counted. A horizontal edge gives 0.
int ZamIntersectHorizontal(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b)
{
    Wide d = static_cast<Wide>(difference(b.y, a.y)) * difference(a.x, p.x) +
             static_cast<Wide>(difference(p.y, a.y)) * difference(b.x, a.x);
    if (a.y < b.y)
        return a.y <= p.y && p.y < b.y && d >= 0 ? 1 : 0;
    return b.y <= p.y && p.y < a.y && d < 0 ? 1 : 0;
}

// Solves both line equations over the divisor a - b, which is 0 for parallel or coincident lines
// and when either pair is a single point. For (0,0)-(4,4) and (0,4)-(4,0), a = 16 and b = -16, so
// x = 64/32 = 2 and y = -64/-32 = 2.
int ZamLinesIntersect(const ZamPoint& p1, const ZamPoint& p2, const ZamPoint& p3,
                      const ZamPoint& p4, ZamPoint* result)
{
    Wide a = static_cast<Wide>(difference(p4.x, p3.x)) * difference(p2.y, p1.y);
    Wide b = static_cast<Wide>(difference(p2.x, p1.x)) * difference(p4.y, p3.y);
    if (a == b)
        return 0;
    if (result) {
        Wide x = p1.x * a - p3.x * b +
                 static_cast<Wide>(difference(p3.y, p1.y)) * difference(p2.x, p1.x) *
                     difference(p4.x, p3.x);
        Wide y = p1.y * b - p3.y * a +
                 static_cast<Wide>(difference(p3.x, p1.x)) * difference(p2.y, p1.y) *
                     difference(p4.y, p3.y);
        // Both numerators are complete before the first store, so result may point at one of the
        // inputs.
        result->x = divideRounded(x, a - b);
        result->y = divideRounded(y, b - a);
    }
    return 1;
}

// The head is as long as the arrow length times the position, so that a
// tip placed inside the segment gets a shorter head.  Products with the
// position are single precision.
void ZamComputeArrow(const ZamPoint& from, const ZamPoint& to, float t, ZamPoint* points)
{
    if (!points)
        return;
    const long long length = arrowLength;
    const int halfWidth = static_cast<int>(std::min<unsigned int>(arrowHalfWidth, INT_MAX));
    // Equal end points land here too, as horizontal with d = 0, so the general case below never
    // divides by a zero length. From (0,0) to (100,0) at position 0.5, d = 100 and back = 92 give
    // tip 50 and rear 46.
    if (from.y == to.y || from.x == to.x) {
        bool horizontal = from.y == to.y;
        long long d = horizontal ? difference(to.x, from.x) : difference(to.y, from.y);
        long long back = d - (d < 0 ? -length : length);
        int tip = offset(horizontal ? from.x : from.y, static_cast<float>(d) * t);
        int rear = offset(horizontal ? from.x : from.y, static_cast<float>(back) * t);
        if (horizontal) {
            points[0] = ZamPoint(tip, from.y);
            points[1] = ZamPoint(rear, offset(from.y, -halfWidth));
            points[2] = ZamPoint(rear, offset(from.y, halfWidth));
        } else {
            points[0] = ZamPoint(from.x, tip);
            points[1] = ZamPoint(offset(from.x, halfWidth), rear);
            points[2] = ZamPoint(offset(from.x, -halfWidth), rear);
        }
        return;
    }
    double dx = difference(to.x, from.x);
    double dy = difference(to.y, from.y);
    float len = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    float cosine = static_cast<float>(dx) / len;
    float sine = static_cast<float>(dy) / len;
    points[0] = ZamPoint(offset(from.x, len * cosine * t), offset(from.y, len * sine * t));
    // Negative when the segment is shorter than the head, which puts the back corners behind the
    // start for a positive t.
    float shortened = len - static_cast<float>(length);
    float bx = static_cast<float>(from.x) + shortened * cosine * t;
    float by = static_cast<float>(from.y) + shortened * sine * t;
    // (-e, i) is the direction turned by a quarter and scaled to the half-width. From (0,0) to
    // (30,40) at position 1, the back centre is (25.2, 33.6), e = 3 and i = 2, giving corners
    // (22,36) and (28,32).
    int e = roundToInt(static_cast<float>(halfWidth) * sine);
    int i = roundToInt(static_cast<float>(halfWidth) * cosine);
    points[1] = ZamPoint(roundToInt(bx - static_cast<float>(e)), roundToInt(by + static_cast<float>(i)));
    points[2] = ZamPoint(roundToInt(bx + static_cast<float>(e)), roundToInt(by - static_cast<float>(i)));
}

void ZamComputeTransformer(const ZamRect& from, const ZamRect& to, ZamTransformer& t)
{
    if (from.isEmpty())
        return;
    float sx = static_cast<float>(to.width) / static_cast<float>(from.width);
    float sy = static_cast<float>(to.height) / static_cast<float>(from.height);
    // The translation makes the origins meet: x 10, width 20 onto x 100, width 40 gives scale 2
    // and translation 100 - 2 * 10 = 80.
    t.setValues(sx, 0, 0, sy, static_cast<float>(to.x) - sx * static_cast<float>(from.x),
                static_cast<float>(to.y) - sy * static_cast<float>(from.y));
}

// The number is counted up in its decimal text, so a trailing run of any
// length goes up by one without overflowing.
char* ZamCreateNewName(const char* name)
{
    if (!name || !*name)
        return nullptr;
    // A copy: the name may be an earlier answer living in the same buffer.
    std::string text = name;
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
        start--;
    // Leading zeros are dropped. No digits at all and nothing but zeros both end as "0", so "x000"
    // gives "x1".
    std::size_t significant = text.find_first_not_of('0', start);
    std::string number = significant == std::string::npos ? "0" : text.substr(significant);
    // Carries through the trailing nines: "199" becomes "200", while "99" becomes "00" with i at
    // 0, so a 1 is put in front.
    std::size_t i = number.size();
    while (i > 0 && number[i - 1] == '9')
        number[--i] = '0';
    if (i == 0)
        number.insert(0, "1");
    else
        number[i - 1]++;
    char* result = ZamAllocString(start + number.size() + 16);
    if (!result)
        return nullptr;
    std::memcpy(result, text.data(), start);
    std::memcpy(result + start, number.c_str(), number.size() + 1);
    return result;
}
