// Relief drawing: the composite shapes of gadgets and shapes, built only
// from the display's primitives and the plane geometry.  Rectangles draw
// their bevels as one segment request per edge on the screen and as two
// polygons on a dump device; relief polylines walk the polygon's edges once
// around, joining each edge's offset line to the next; relief arrows
// describe each of their three sides by where its first segment lies and
// how each further one steps inwards.
#include <zamkit/base/display.h>

#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/scratch.h>
#include <zamkit/render/drawingsequence.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Entry i is 128 times the hypotenuse of the right triangle of legs 1 and
// i / 128: the length of a step of one pixel along the major axis of a
// line, in 7-bit fixed point.
const int* hypotenuses()
{
    static const std::array<int, 129> table = [] {
        std::array<int, 129> entries{};
        for (int i = 0; i <= 128; i++)
            entries[i] = static_cast<int>(128.0 / std::cos(std::atan(i / 128.0)) + 0.5);
        return entries;
    }();
    return table.data();
}

// The point at about distance t from the line of the segment p q, on the
// right-hand side of its direction on the screen, moved from p along the
// segment's minor axis only.  p itself for a segment of zero length.
ZamPoint offsetPoint(const ZamPoint& p, const ZamPoint& q, unsigned short t)
{
    const int64_t dx = std::llabs(static_cast<int64_t>(q.x) - p.x);
    const int64_t dy = std::llabs(static_cast<int64_t>(q.y) - p.y);
    if (dx == 0 && dy == 0)
        return p;
    const int* table = hypotenuses();
    if (dx < dy) {
        const int e = static_cast<int>((t * static_cast<int64_t>(table[dx * 128 / dy]) + 64) >> 7);
        return ZamPoint(q.y < p.y ? p.x + e : p.x - e, p.y);
    }
    const int e = static_cast<int>((t * static_cast<int64_t>(table[dy * 128 / dx]) + 64) >> 7);
    return ZamPoint(p.x, q.x < p.x ? p.y - e : p.y + e);
}

ZamPoint plus(const ZamPoint& a, const ZamPoint& b, const ZamPoint& c)
{
    return ZamPoint(a.x + b.x - c.x, a.y + b.y - c.y);
}

// The band of a relief polyline, fed one edge at a time.  Each edge's band
// is the quadrilateral between its outer corners (the points) and its inner
// corners (where its offset line meets its neighbours'); it is known once
// the next edge has been seen.
class ReliefBand
{
public:
    explicit ReliefBand(unsigned short thickness) : t_(thickness) {}

    // Answers true, with the band of the previous edge in quad, once two
    // edges have gone before this one.
    bool add(const ZamPoint& p, const ZamPoint& q, ZamPoint quad[4])
    {
        const ZamPoint a = offsetPoint(p, q, t_);
        const ZamPoint b = plus(a, q, p);
        ZamPoint inner = p;
        ZamPoint nextInner = p;
        ZamPoint outer = p;
        if (seen_ > 0) {
            if (ZamLinesIntersect(a, b, prevA_, prevB_, &inner)) {
                nextInner = inner;
            } else {
                // Parallel offset lines meet nowhere: the corner is cut
                // square across the edge at p.
                const ZamPoint normal(p.x + q.y - p.y, p.y + p.x - q.x);
                ZamLinesIntersect(p, normal, prevA_, prevB_, &inner);
                ZamLinesIntersect(p, normal, a, b, &nextInner);
                const ZamPoint o = offsetPoint(p, normal, t_);
                ZamLinesIntersect(p, q, o, plus(o, normal, p), &outer);
            }
        }
        const bool done = seen_ > 1;
        if (done) {
            quad[0] = q0_;
            quad[1] = q1_;
            quad[2] = inner;
            quad[3] = outer;
        }
        prevA_ = a;
        prevB_ = b;
        q0_ = outer;
        q1_ = nextInner;
        seen_++;
        return done;
    }

private:
    unsigned short t_;
    int seen_ = 0;
    ZamPoint prevA_;
    ZamPoint prevB_;
    ZamPoint q0_;
    ZamPoint q1_;
};

// Edges heading right or up face the light.
bool facesLight(const ZamPoint quad[4])
{
    const int64_t dx = static_cast<int64_t>(quad[3].x) - quad[0].x;
    const int64_t dy = static_cast<int64_t>(quad[3].y) - quad[0].y;
    return dy < dx || (dy == dx && dx > 0);
}

// One end of the segments of a relief arrow's side: where the first lies,
// and the step to each next one.  A fractional step follows the slope of
// the arrow's side, rounded half away from zero; an odd-sized arrow may
// take a different first step.
struct Track
{
    ZamPoint origin;
    double dx;
    double dy;
    ZamPoint oddFirst;
    bool hasOddFirst;

    ZamPoint at(unsigned int i, bool odd) const
    {
        ZamPoint from = origin;
        if (odd && hasOddFirst && i > 0) {
            from = ZamPoint(origin.x + oddFirst.x, origin.y + oddFirst.y);
            i--;
        }
        return ZamPoint(static_cast<int>(std::round(from.x + dx * i)),
                        static_cast<int>(std::round(from.y + dy * i)));
    }
};

Track step(int x, int y, double dx, double dy)
{
    return Track{ZamPoint(x, y), dx, dy, ZamPoint(), false};
}

Track step(int x, int y, double dx, double dy, int oddX, int oddY)
{
    return Track{ZamPoint(x, y), dx, dy, ZamPoint(oddX, oddY), true};
}

enum Role
{
    Light,
    Dark
};

struct Side
{
    Role role;
    Track start;
    Track end;
    // The tip of the arrow, drawn alone first when the size is odd.
    bool apex;
    ZamPoint apexPoint;
};

struct ArrowShape
{
    ZamPoint triangle[3];
    Side sides[3];
};

// The triangle and the three sides of an arrow in the w by w square at
// x, y; false for a direction that is none of the four.
bool arrowShape(int x, int y, int w, ZamPosition direction, ArrowShape& shape)
{
    const int h = w / 2;
    const int o = w % 2;
    const double slope = 1.5;
    switch (direction) {
    case ZamPosTop:
        shape = {{ZamPoint(x + h, y), ZamPoint(x, y + w), ZamPoint(x + w, y + w)},
                 {{Light, step(x, y + w - 1, 1, 0), step(x + h - 1, y + o, 0, 2, 1, 0), true,
                   ZamPoint(x + h, y)},
                  {Dark, step(x, y + w - 1, slope, -1), step(x + w - 1, y + w - 1, -1, -1), false,
                   ZamPoint()},
                  {Dark, step(x + w - 1, y + w - 1, -1, 0), step(x + h + o, y + o, 0, 2), false,
                   ZamPoint()}}};
        return true;
    case ZamPosBottom:
        shape = {{ZamPoint(x + h, y + w), ZamPoint(x, y), ZamPoint(x + w, y)},
                 {{Dark, step(x + w - 1, y, -1, 0), step(x + h + o, y + w - o - 1, 0, -2, -1, 0),
                   true, ZamPoint(x + h, y + w - 1)},
                  {Light, step(x, y, 1, 1), step(x + w - 1, y, -slope, 1), false, ZamPoint()},
                  {Light, step(x, y, 1, 0), step(x + h - 1, y + w - o - 1, 0, -2), false,
                   ZamPoint()}}};
        return true;
    case ZamPosRight:
        shape = {{ZamPoint(x + w, y + h), ZamPoint(x, y), ZamPoint(x, y + w)},
                 {{Dark, step(x, y + w - 1, 0, -1), step(x + w - o - 1, y + h + o, -2, 0, 0, -1),
                   true, ZamPoint(x + w - 1, y + h)},
                  {Light, step(x, y + w - 1, 1, -slope), step(x, y, 1, 1), false, ZamPoint()},
                  {Light, step(x, y, 0, 1), step(x + w - o - 1, y + h - 1, -2, 0), false,
                   ZamPoint()}}};
        return true;
    case ZamPosLeft:
        shape = {{ZamPoint(x, y + h), ZamPoint(x + w - 1, y), ZamPoint(x + w - 1, y + w - 1)},
                 {{Light, step(x + o, y + h - 1, 2, 0, 0, 1), step(x + w - 1, y, 0, 1), true,
                   ZamPoint(x, y + h)},
                  {Dark, step(x + w - 1, y, -1, slope), step(x + w - 1, y + w - 1, -1, -1), false,
                   ZamPoint()},
                  {Dark, step(x + o, y + h + o, 2, 0), step(x + w - 1, y + w - 1, 0, -1), false,
                   ZamPoint()}}};
        return true;
    default: return false;
    }
}

} // namespace

void ZamDisplay::drawPaths(ZamPort* port, const ZamPalette* palette, unsigned long count,
                           const ZamPointArray* paths) const
{
    for (unsigned long i = 0; i < count; i++)
        drawPolyLine(port, palette, paths[i].count, paths[i].points);
}

void ZamDisplay::drawArrow(ZamPort* port, const ZamPalette* palette, const ZamPoint& from,
                           const ZamPoint& to, float position) const
{
    ZamPoint head[3];
    ZamComputeArrow(from, to, position, head);
    fillPolyLine(port, palette, 3, head);
}

void ZamDisplay::drawMarker(ZamPort* port, const ZamPalette* palette, const ZamPoint& centre,
                            unsigned short type, unsigned short size) const
{
    ZamDrawingSequence sequence(this, port, static_cast<const ZamRegion*>(nullptr));
    const int s = size;
    const int cx = centre.x;
    const int cy = centre.y;
    const ZamRect box(cx - s, cy - s, 2u * size, 2u * size);
    const ZamPoint diamond[5] = {ZamPoint(cx - s, cy), ZamPoint(cx, cy - s), ZamPoint(cx + s, cy),
                                 ZamPoint(cx, cy + s), ZamPoint(cx - s, cy)};
    const ZamPoint triangle[4] = {ZamPoint(cx - s, cy + s), ZamPoint(cx, cy - s),
                                  ZamPoint(cx + s, cy + s), ZamPoint(cx - s, cy + s)};
    if (type & 0x20)
        fillRectangle(port, palette, box);
    if (type & 0x80)
        fillPolyLine(port, palette, 5, diamond);
    if (type & 0x200)
        fillPolyLine(port, palette, 3, triangle);
    if (type & 0x100)
        drawPolyLine(port, palette, 4, triangle);
    if (type & 0x02)
        drawPolyLine(port, palette, 5, diamond);
    if (type & 0x04)
        drawArc(port, palette, box, 0, 360);
    if (type & 0x40)
        fillArc(port, palette, box, 0, 360);
    if (type & 0x08) {
        drawLine(port, palette, ZamPoint(cx - s, cy - s), ZamPoint(cx + s, cy + s));
        drawLine(port, palette, ZamPoint(cx - s, cy + s), ZamPoint(cx + s, cy - s));
    }
    if (type & 0x10) {
        drawLine(port, palette, ZamPoint(cx - s, cy), ZamPoint(cx + s, cy));
        drawLine(port, palette, ZamPoint(cx, cy - s), ZamPoint(cx, cy + s));
    }
    if (type & 0x01)
        drawRectangle(port, palette, box);
}

void ZamDisplay::drawShadowRectangle(ZamPort* port, const ZamPalette* shadow,
                                     const ZamPalette* face, const ZamRect& rect,
                                     unsigned short thickness, ZamPosition side,
                                     const ZamRegion* clip) const
{
    ZamDrawingSequence sequence(this, port, clip);
    ZamPaletteClip clips(clip, {shadow, face});
    const unsigned short s = static_cast<unsigned short>(
        std::min({static_cast<unsigned int>(thickness), rect.width / 3, rect.height / 3}));
    const bool horizontal = side & (ZamPosLeft | ZamPosRight);
    const bool vertical = side & (ZamPosTop | ZamPosBottom);
    ZamRect box = rect;
    if (horizontal) {
        box.width = box.width > s ? box.width - s : 0;
        if (side & ZamPosLeft)
            box.x += s;
    }
    if (vertical) {
        box.height = box.height > s ? box.height - s : 0;
        if (side & ZamPosTop)
            box.y += s;
    }
    fillRectangle(port, face, box);
    drawRectangle(port, shadow, box);

    ZamRect across(box.x, box.y, s, box.height);
    ZamRect below(box.x, box.y, horizontal ? (box.width > s ? box.width - s : 0) : box.width, s);
    if (side & ZamPosRight) {
        below.x += s;
        across.x = box.x + static_cast<int>(box.width);
    } else if (side & ZamPosLeft) {
        across.x -= s;
    }
    if (side & ZamPosBottom) {
        across.y += s;
        below.y = box.y + static_cast<int>(box.height);
    } else if (side & ZamPosTop) {
        across.y -= s;
        below.y -= s;
    }
    if (horizontal)
        fillRectangle(port, shadow, across);
    if (vertical)
        fillRectangle(port, shadow, below);
}

// The edges are walked once around, starting with the last two so that the
// first edge's inner corner is known when its band is drawn: edges n - 2
// and n - 1, then 0 to n - 1.  Edges of zero length are left out of the
// walk; the last two taken are the last two that have a length, so that
// equal neighbours at the end of the points leave no edge without its band.
void ZamDisplay::drawReliefPolyline(ZamPort* port, const ZamPalette* light,
                                    const ZamPalette* dark, unsigned long count,
                                    ZamPoint* points, unsigned short thickness, int closed,
                                    const ZamRegion* clip) const
{
    ZamPaletteClip clips(clip, {light, dark});
    if (count < 3 || !points)
        return;
    unsigned long n = count;
    if (closed && points[n - 1] == points[0])
        n--;
    auto next = [n](unsigned long i) { return i + 1 == n ? 0 : i + 1; };
    auto hasLength = [&](unsigned long i) { return points[i] != points[next(i)]; };

    unsigned long last[2];
    int found = 0;
    for (unsigned long i = n; i-- > 0 && found < 2;)
        if (hasLength(i))
            last[found++] = i;
    if (found < 2)
        return;

    ReliefBand band(thickness);
    ZamPoint quad[4];
    auto edge = [&](unsigned long i) {
        if (band.add(points[i], points[next(i)], quad))
            fillPolyLine(port, facesLight(quad) ? light : dark, 4, quad);
    };
    edge(last[1]);
    edge(last[0]);
    for (unsigned long i = 0; i < n; i++)
        if (hasLength(i))
            edge(i);
}

void ZamDisplay::drawReliefRectangle(ZamPort* port, const ZamPalette* outline,
                                     const ZamPalette* face, const ZamPalette* light,
                                     const ZamPalette* dark, const ZamRect& rect,
                                     unsigned short thickness, const ZamRegion* clip) const
{
    ZamDrawingSequence sequence(this, port, clip);
    ZamPaletteClip clips(clip, {outline, face, light, dark});
    const unsigned int t = thickness;
    if (t == 0 || 2 * t >= rect.width || 2 * t >= rect.height) {
        fillRectangle(port, face, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    const int it = static_cast<int>(t);
    if (isDumping()) {
        const ZamPoint lit[6] = {ZamPoint(x, y),          ZamPoint(x + w, y),
                                 ZamPoint(x + w - it, y + it), ZamPoint(x + it, y + it),
                                 ZamPoint(x + it, y + h - it), ZamPoint(x, y + h)};
        const ZamPoint shaded[6] = {ZamPoint(x + w - it, y + it), ZamPoint(x + w, y),
                                    ZamPoint(x + w, y + h),        ZamPoint(x, y + h),
                                    ZamPoint(x + it, y + h - it), ZamPoint(x + w - it, y + h - it)};
        fillPolyLine(port, light, 6, lit);
        fillPolyLine(port, dark, 6, shaded);
    } else if (ZamPoint* ends = ZamAllocPoints(2 * t)) {
        // An edge is t segments, each one pixel further in at both ends.
        auto bevel = [&](const ZamPalette* palette, ZamPoint from, ZamDeltaPoint fromStep,
                         ZamPoint to, ZamDeltaPoint toStep) {
            for (int i = 0; i < it; i++) {
                ends[i] = ZamPoint(from.x + i * fromStep.dx, from.y + i * fromStep.dy);
                ends[t + i] = ZamPoint(to.x + i * toStep.dx, to.y + i * toStep.dy);
            }
            drawSegments(port, palette, t, ends, ends + t);
        };
        const ZamPoint topLeft(x, y);
        const ZamPoint topRight(x + w - 1, y);
        const ZamPoint bottomLeft(x, y + h - 1);
        const ZamPoint bottomRight(x + w - 1, y + h - 1);
        // The dark bevels first, so that the light ones win at the top-right
        // and bottom-left corners.
        bevel(dark, topRight, {-1, 1}, bottomRight, {-1, -1});
        bevel(dark, bottomLeft, {1, -1}, bottomRight, {-1, -1});
        bevel(light, topLeft, {1, 1}, topRight, {-1, 1});
        bevel(light, topLeft, {1, 1}, bottomLeft, {1, -1});
    }
    const ZamRect inside(x + it, y + it, rect.width - 2 * t, rect.height - 2 * t);
    fillRectangle(port, face, inside);
    if (getScreenDepth() != 1)
        return;
    // One bit cannot tell the bevels apart: lines separate them.
    drawLine(port, face, ZamPoint(x + w - it, y + h - it), ZamPoint(x + w, y + h));
    drawRectangle(port, outline, rect);
    drawRectangle(port, outline, inside);
    const short st = static_cast<short>(t);
    const ZamDeltaPoint left[3] = {{st, st}, {0, static_cast<short>(inside.height - 1)},
                                   {static_cast<short>(-st), st}};
    const ZamDeltaPoint top[3] = {{st, st}, {static_cast<short>(inside.width - 1), 0},
                                  {st, static_cast<short>(-st)}};
    drawPolyLine(port, outline, ZamPoint(x, y), 4, left);
    drawPolyLine(port, outline, ZamPoint(x + 1, y), 4, top);
}

void ZamDisplay::drawReliefPolygon(ZamPort* port, const ZamPalette* face, const ZamPalette* light,
                                   const ZamPalette* dark, unsigned long count, ZamPoint* points,
                                   unsigned short thickness, const ZamRegion* clip) const
{
    {
        ZamPaletteClip clips(clip, {face});
        fillPolyLine(port, face, count, points);
    }
    drawReliefPolyline(port, light, dark, count, points, thickness, 1, clip);
}

void ZamDisplay::drawOutlineRectangle(ZamPort* port, const ZamPalette* outline,
                                      const ZamPalette* fill, const ZamRect& rect,
                                      const ZamRegion* clip) const
{
    ZamDrawingSequence sequence(this, port, clip);
    ZamPaletteClip clips(clip, {outline, fill});
    fillRectangle(port, fill, rect);
    drawRectangle(port, outline, rect);
}

void ZamDisplay::drawReliefDiamond(ZamPort* port, const ZamPalette*, const ZamPalette* face,
                                   const ZamPalette* light, const ZamPalette* dark,
                                   const ZamRect& rect, unsigned short thickness,
                                   const ZamRegion* clip) const
{
    ZamDrawingSequence sequence(this, port, clip);
    ZamPaletteClip clips(clip, {face, light, dark});
    const int x = rect.x;
    const int y = rect.y;
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    const int hw = static_cast<int>(rect.width / 2);
    const int hh = static_cast<int>(rect.height / 2);
    const int t = thickness;
    const ZamPoint lit[6] = {ZamPoint(x, y + hh),     ZamPoint(x + hw, y),
                             ZamPoint(x + w, y + hh), ZamPoint(x + w - t, y + hh),
                             ZamPoint(x + hw, y + t), ZamPoint(x + t, y + hh)};
    const ZamPoint shaded[6] = {ZamPoint(x, y + hh),         ZamPoint(x + t, y + hh),
                                ZamPoint(x + hw, y + h - t), ZamPoint(x + w - t, y + hh),
                                ZamPoint(x + w, y + hh),     ZamPoint(x + hw, y + h)};
    const ZamPoint inside[4] = {ZamPoint(x + t, y + hh), ZamPoint(x + hw, y + t),
                                ZamPoint(x + w - t, y + hh), ZamPoint(x + hw, y + h - t)};
    fillPolyLine(port, light, 6, lit);
    fillPolyLine(port, dark, 6, shaded);
    fillPolyLine(port, face, 4, inside);
}

void ZamDisplay::drawReliefArrow(ZamPort* port, ZamRect rect, unsigned int thickness,
                                 ZamPosition direction, const ZamPalette* face,
                                 const ZamPalette* light, const ZamPalette* dark,
                                 const ZamRegion* clip) const
{
    ZamPaletteClip clips(clip, {face, light, dark});
    const unsigned int w = rect.width;
    if (w < 2)
        return;
    if (clip && !clip->intersects(ZamRect(rect.x, rect.y, w, w)))
        return;
    ArrowShape shape;
    if (!arrowShape(rect.x, rect.y, static_cast<int>(w), direction, shape))
        return;
    const unsigned int n = std::max(1u, std::min(thickness, w / 2));
    const bool odd = w % 2;
    ZamPoint* ends = ZamAllocPoints(2 * n);
    if (!ends)
        return;
    fillPolyLine(port, face, 3, shape.triangle);
    for (const Side& side : shape.sides) {
        const ZamPalette* palette = side.role == Light ? light : dark;
        if (side.apex && odd)
            drawPoint(port, palette, side.apexPoint);
        for (unsigned int i = 0; i < n; i++) {
            ends[i] = side.start.at(i, odd);
            ends[n + i] = side.end.at(i, odd);
        }
        drawSegments(port, palette, n, ends, ends + n);
    }
}
