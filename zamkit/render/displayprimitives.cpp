// Drawing primitives of a display.  Each writes its trace line, goes to the
// dump device while one is active, and otherwise sends one X request
// inside a drawing sequence (drawingsequence.h).  Array requests convert
// their geometry into the shared X buffer (xbuffer.h) and never allocate.
// The file ends with the clipping of segments that thin lines go through.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/render/device.h>
#include <zamkit/render/drawing.h>
#include <zamkit/render/drawingsequence.h>
#include <zamkit/render/pathjoin.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/xbuffer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The low 16 bits, as X keeps them.
short low16(int v)
{
    return static_cast<short>(static_cast<uint16_t>(v));
}

short clamp16(int v)
{
    return static_cast<short>(std::clamp(v, -32768, 32767));
}

XPoint clampedPoint(const ZamPoint& p)
{
    return XPoint{clamp16(p.x), clamp16(p.y)};
}

// The points clamped into the shared X buffer, each only when it differs
// from the last one written (also when clamping made them equal); count
// receives how many.  Null when the buffer cannot be had.
XPoint* clampedPath(unsigned long& count, const ZamPoint* points)
{
    XPoint* out = count ? ZamReserveXPoints(count) : nullptr;
    unsigned long written = 0;
    for (unsigned long i = 0; out && i < count; i++) {
        XPoint p = clampedPoint(points[i]);
        if (written && p.x == out[written - 1].x && p.y == out[written - 1].y)
            continue;
        out[written++] = p;
    }
    count = written;
    return out;
}

// The start clamped, then each step that moves, in X's relative form, in
// the shared X buffer; count receives how many points that makes.
XPoint* relativePath(const ZamPoint& start, unsigned long& count, const ZamDeltaPoint* deltas)
{
    XPoint* out = ZamReserveXPoints(std::max(count, 1UL));
    if (!out)
        return nullptr;
    out[0] = clampedPoint(start);
    unsigned long written = 1;
    for (unsigned long i = 0; i + 1 < count; i++)
        if (deltas[i].dx || deltas[i].dy)
            out[written++] = XPoint{deltas[i].dx, deltas[i].dy};
    count = written;
    return out;
}

// Sends a converted path as one request: its lines, or the polygon it
// closes filled.  Fewer than two points draw nothing.
void sendPath(const ZamDisplay* display, ZamPort* port, const ZamPalette* palette,
              XPoint* points, unsigned long count, int mode, bool filled)
{
    if (!points || count < 2)
        return;
    ZamDrawingSequence sequence(display, port, palette);
    if (filled)
        XFillPolygon(display->getXDisplay(), port->getDrawable(), palette->getGC(), points,
                     static_cast<int>(count), Complex, mode);
    else
        XDrawLines(display->getXDisplay(), port->getDrawable(), palette->getGC(), points,
                   static_cast<int>(count), mode);
}

// X draws an arc in a box one pixel larger than the size it is given.
unsigned int arcSize(unsigned int size)
{
    return size <= 3 ? 2 : size - 1;
}

int arcAngle(float degrees)
{
    return static_cast<int>(static_cast<double>(degrees) * 64);
}

// Sends an arc as one request: its outline, or the part the palette's arc
// mode fills.  A box beyond the 16-bit sizes of X draws nothing.
void sendArc(const ZamDisplay* display, ZamPort* port, const ZamPalette* palette,
             const ZamRect& rect, float start, float range, bool filled)
{
    if (rect.width >= 65536 || rect.height >= 65536)
        return;
    ZamDrawingSequence sequence(display, port, palette);
    (filled ? XFillArc : XDrawArc)(display->getXDisplay(), port->getDrawable(), palette->getGC(),
                                   rect.x, rect.y, arcSize(rect.width), arcSize(rect.height),
                                   arcAngle(start), arcAngle(range));
}

int lastCoordinate(int origin, unsigned int size)
{
    return static_cast<int>(static_cast<int64_t>(origin) + size - 1);
}

} // namespace

void ZamDisplay::drawPoint(ZamPort* port, const ZamPalette* palette, const ZamPoint& point) const
{
    if (isDumping()) {
        dumpDevice_->drawPoint(palette, point);
        return;
    }
    ZamDrawingSequence sequence(this, port, palette);
    XDrawPoint(xdisplay_, port->getDrawable(), palette->getGC(), point.x, point.y);
}

void ZamDisplay::drawPoints(ZamPort* port, const ZamPalette* palette, unsigned long count,
                            const ZamPoint* points) const
{
    if (isDumping()) {
        dumpDevice_->drawPoints(palette, count, points);
        return;
    }
    XPoint* xpoints = count ? ZamReserveXPoints(count) : nullptr;
    if (!xpoints)
        return;
    for (unsigned long i = 0; i < count; i++)
        xpoints[i] = XPoint{low16(points[i].x), low16(points[i].y)};
    ZamDrawingSequence sequence(this, port, palette);
    XDrawPoints(xdisplay_, port->getDrawable(), palette->getGC(), xpoints,
                static_cast<int>(count), CoordModeOrigin);
}

void ZamDisplay::drawSegments(ZamPort* port, const ZamPalette* palette, unsigned long count,
                              const ZamPoint* from, const ZamPoint* to) const
{
    if (isDumping()) {
        dumpDevice_->drawSegments(palette, count, from, to);
        return;
    }
    XSegment* segments = count ? ZamReserveXSegments(count) : nullptr;
    if (!segments)
        return;
    for (unsigned long i = 0; i < count; i++)
        segments[i] = XSegment{low16(from[i].x), low16(from[i].y), low16(to[i].x), low16(to[i].y)};
    ZamDrawingSequence sequence(this, port, palette);
    XDrawSegments(xdisplay_, port->getDrawable(), palette->getGC(), segments,
                  static_cast<int>(count));
}

void ZamDisplay::drawLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& from,
                          const ZamPoint& to) const
{
    if (isDumping()) {
        dumpDevice_->drawLine(palette, from, to);
        return;
    }
    ZamPoint a = from;
    ZamPoint b = to;
    if (palette->getLineStyle() == getSolidLineStyle() && palette->getLineWidth() <= 1) {
        ZamRect around(-1, -1, port->getWidth() + 1, port->getHeight() + 1);
        if (!ZamClipLine(from, to, around, a, b))
            return;
    }
    ZamDrawingSequence sequence(this, port, palette);
    XDrawLine(xdisplay_, port->getDrawable(), palette->getGC(), a.x, a.y, b.x, b.y);
}

void ZamDisplay::drawRectangle(ZamPort* port, const ZamPalette* palette,
                               const ZamRect& rect) const
{
    ZamTraceRequest("drawRectangle ", port, rect);
    if (isDumping()) {
        dumpDevice_->drawRectangle(palette, rect);
        return;
    }
    // X outlines one pixel beyond the size it is given.
    unsigned int width = rect.width < 2 ? 1 : rect.width - 1;
    unsigned int height = rect.height < 2 ? 1 : rect.height - 1;
    ZamDrawingSequence sequence(this, port, palette);
    XDrawRectangle(xdisplay_, port->getDrawable(), palette->getGC(), rect.x, rect.y, width,
                   height);
}

void ZamDisplay::fillRectangle(ZamPort* port, const ZamPalette* palette,
                               const ZamRect& rect) const
{
    ZamTraceRequest("fillRectangle ", port, rect);
    if (isDumping()) {
        dumpDevice_->fillRectangle(palette, rect);
        return;
    }
    ZamDrawingSequence sequence(this, port, palette);
    XFillRectangle(xdisplay_, port->getDrawable(), palette->getGC(), rect.x, rect.y, rect.width,
                   rect.height);
}

void ZamDisplay::drawRoundRectangle(ZamPort* port, const ZamPalette* palette,
                                    const ZamRect& rect, unsigned short radius) const
{
    unsigned int r = radius;
    if (rect.width - 1 < 2 * r)
        r = rect.width / 3;
    if (rect.height - 1 < 2 * r)
        r = rect.height / 3;
    const unsigned int d = 2 * r;
    const int64_t m = static_cast<int64_t>(rect.width) - d - 1;
    const int64_t n = static_cast<int64_t>(rect.height) - d - 1;
    if (m <= 0 || n <= 0 || r == 0) {
        drawRectangle(port, palette, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int ir = static_cast<int>(r);
    const int im = static_cast<int>(m);
    const int in = static_cast<int>(n);
    const int right = lastCoordinate(x, rect.width);
    const int bottom = lastCoordinate(y, rect.height);
    drawLine(port, palette, ZamPoint(x + ir, y), ZamPoint(x + ir + im, y));
    drawLine(port, palette, ZamPoint(right, y + ir), ZamPoint(right, y + ir + in));
    drawLine(port, palette, ZamPoint(x + ir, bottom), ZamPoint(x + ir + im, bottom));
    drawLine(port, palette, ZamPoint(x, y + ir), ZamPoint(x, y + ir + in));
    drawArc(port, palette, ZamRect(x, y, d, d), 90, 90);
    drawArc(port, palette, ZamRect(x + im, y, d, d), 0, 90);
    drawArc(port, palette, ZamRect(x + im, y + in, d, d), 270, 90);
    drawArc(port, palette, ZamRect(x, y + in, d, d), 180, 90);
}

void ZamDisplay::fillRoundRectangle(ZamPort* port, const ZamPalette* palette,
                                    const ZamRect& rect, unsigned short radius) const
{
    unsigned int r = radius;
    if (rect.width < 2 * r)
        r = rect.width / 3;
    if (rect.height < 2 * r)
        r = rect.height / 3;
    const unsigned int d = 2 * r;
    const int64_t m = static_cast<int64_t>(rect.width) - d;
    const int64_t n = static_cast<int64_t>(rect.height) - d;
    if (m <= 0 || n <= 0 || r == 0) {
        fillRectangle(port, palette, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int ir = static_cast<int>(r);
    const int im = static_cast<int>(m);
    const int in = static_cast<int>(n);
    const auto side = static_cast<unsigned int>(n - 1);
    fillRectangle(port, palette, ZamRect(x + ir, y, static_cast<unsigned int>(m), rect.height));
    fillRectangle(port, palette, ZamRect(x, y + ir, r, side));
    fillRectangle(port, palette, ZamRect(x + im + ir, y + ir, r, side));
    fillArc(port, palette, ZamRect(x, y, d, d), 90, 90);
    fillArc(port, palette, ZamRect(x + im, y, d, d), 90, -90);
    fillArc(port, palette, ZamRect(x + im, y + in - 1, d, d), 270, 90);
    fillArc(port, palette, ZamRect(x, y + in - 1, d, d), 270, -90);
}

void ZamDisplay::drawArc(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                         float start, float range) const
{
    ZamTraceRequest("drawArc ", port, rect, start, range);
    if (isDumping()) {
        dumpDevice_->drawArc(palette, rect, start, range);
        return;
    }
    sendArc(this, port, palette, rect, start, range, false);
}

void ZamDisplay::fillArc(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                         float start, float range) const
{
    ZamTraceRequest("fillArc ", port, rect, start, range);
    if (isDumping()) {
        dumpDevice_->fillArc(palette, rect, start, range);
        return;
    }
    sendArc(this, port, palette, rect, start, range, true);
}

void ZamDisplay::drawPolyLine(ZamPort* port, const ZamPalette* palette, unsigned long count,
                              const ZamPoint* points) const
{
    ZamTraceRequest("drawPolyLine(points) ", port, count);
    if (isDumping()) {
        dumpDevice_->drawPolyLine(palette, count, points);
        return;
    }
    XPoint* xpoints = clampedPath(count, points);
    sendPath(this, port, palette, xpoints, count, CoordModeOrigin, false);
}

void ZamDisplay::drawPolyLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& start,
                              unsigned long count, const ZamDeltaPoint* deltas) const
{
    ZamTraceRequest("drawPolyLine(deltapoints) ", port, count);
    if (isDumping()) {
        dumpDevice_->drawPolyLine(palette, start, count, deltas);
        return;
    }
    XPoint* xpoints = relativePath(start, count, deltas);
    sendPath(this, port, palette, xpoints, count, CoordModePrevious, false);
}

void ZamDisplay::fillPolyLine(ZamPort* port, const ZamPalette* palette, unsigned long count,
                              const ZamPoint* points) const
{
    ZamTraceRequest("fillPolyLine(points) ", port, count);
    if (isDumping()) {
        dumpDevice_->fillPolyLine(palette, count, points);
        return;
    }
    XPoint* xpoints = clampedPath(count, points);
    sendPath(this, port, palette, xpoints, count, CoordModeOrigin, true);
}

void ZamDisplay::fillPolyLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& start,
                              unsigned long count, const ZamDeltaPoint* deltas) const
{
    ZamTraceRequest("fillPolyLine(deltapoints) ", port, count);
    if (isDumping()) {
        dumpDevice_->fillPolyLine(palette, start, count, deltas);
        return;
    }
    XPoint* xpoints = relativePath(start, count, deltas);
    sendPath(this, port, palette, xpoints, count, CoordModePrevious, true);
}

void ZamDisplay::fillPaths(ZamPort* port, const ZamPalette* palette, unsigned long count,
                           const ZamPointArray* paths) const
{
    ZamTraceRequest("fillPaths(paths) ", port, count);
    if (isDumping()) {
        dumpDevice_->fillPaths(palette, count, paths);
        return;
    }
    unsigned long capacity = ZamJoinedPathsCapacity(count, paths);
    XPoint* xpoints = capacity ? ZamReserveXPoints(capacity) : nullptr;
    if (!xpoints)
        return;
    // A written point is compared with the full coordinates of the next
    // one, so a point beyond the 16-bit range never stands for another.
    unsigned long appended = ZamJoinPaths(
        count, paths, xpoints,
        [](XPoint& out, const ZamPoint& p) { out = XPoint{low16(p.x), low16(p.y)}; },
        [](const XPoint& written, const ZamPoint& p) {
            return written.x == p.x && written.y == p.y;
        });
    if (appended < 2)
        return;
    ZamDrawingSequence sequence(this, port, palette);
    XFillPolygon(xdisplay_, port->getDrawable(), palette->getGC(), xpoints,
                 static_cast<int>(appended), Complex, CoordModeOrigin);
}

namespace {

// Whether the dump device takes a copy: only from a bitmap to a window.
bool dumpsCopy(const ZamPort* destination, const ZamPort* source)
{
    return source->isABitmap() && (!destination || !destination->isABitmap());
}

// The part of the rectangle inside the source; the copy's point stays.
ZamRect insideSource(const ZamPort* source, const ZamRect& from)
{
    ZamRect r = from;
    r.intersection(ZamRect(0, 0, source->getWidth(), source->getHeight()));
    return r;
}

struct CopyTrace
{
    const ZamPort* source;
};

std::ostream& operator<<(std::ostream& out, const CopyTrace& trace)
{
    return out << "to " << trace.source->getDrawable();
}

} // namespace

void ZamDisplay::copyArea(ZamPort* destination, const ZamPalette* palette, const ZamPort* source,
                          const ZamRect& from, const ZamPoint& to) const
{
    ZamRect r = insideSource(source, from);
    if (r.isEmpty())
        return;
    ZamTraceRequest("copyArea from ", destination, CopyTrace{source}, r, to);
    if (isDumping()) {
        if (dumpsCopy(destination, source))
            dumpDevice_->copyArea(palette, source, r, to);
        return;
    }
    if (!destination)
        return;
    if (destination->depth() < source->depth()) {
        std::printf("Error can't copy from pixmap to bitmap\n");
        std::fflush(stdout);
        return;
    }
    ZamDrawingSequence sequence(this, destination, palette);
    unsigned short sourceDepth = source->depth();
    if (screenDepth_ == 1 || (sourceDepth == screenDepth_ && sourceDepth >= 2)) {
        XCopyArea(xdisplay_, source->getDrawable(), destination->getDrawable(), palette->getGC(),
                  r.x, r.y, r.width, r.height, to.x, to.y);
    } else {
        // A plane of a bitmap: drawn in the palette's colours onto a deeper
        // port, or copied through the depth-1 context onto another bitmap.
        GC gc = destination->depth() > sourceDepth ? palette->getGC() : bitmapGC_;
        XCopyPlane(xdisplay_, source->getDrawable(), destination->getDrawable(), gc, r.x, r.y,
                   r.width, r.height, to.x, to.y, 1);
    }
}

void ZamDisplay::copyTransparentArea(ZamPort* destination, const ZamPalette* palette,
                                     const ZamPort* source, const ZamRect& from,
                                     const ZamPoint& to) const
{
    ZamRect r = insideSource(source, from);
    if (r.isEmpty())
        return;
    ZamTraceRequest("copyTransparentArea from ", destination, CopyTrace{source}, r, to);
    const ZamBitmap* mask = nullptr;
    if (source->depth() != 1) {
        if (!source->isABitmap())
            return;
        mask = static_cast<const ZamBitmap*>(source)->getMask();
        if (!mask)
            return;
    }
    if (isDumping()) {
        if (dumpsCopy(destination, source))
            dumpDevice_->copyTransparentArea(palette, source, r, to);
        return;
    }
    if (!destination)
        return;
    Display* x = xdisplay_;
    Drawable target = destination->getDrawable();
    Drawable stencil = mask ? mask->getDrawable() : source->getDrawable();
    GC gc = palette->getGC();
    XGCValues saved;
    XGetGCValues(x, gc, GCFunction | GCForeground | GCBackground, &saved);
    XGCValues values;
    if (saved.function == GXxor || saved.function == GXequiv) {
        // Drawing twice must give the destination back.  Only the stencil
        // is drawn: clear bits take the background that leaves a pixel as
        // it is under the function.
        values.background = saved.function == GXxor ? 0 : AllPlanes;
        XChangeGC(x, gc, GCBackground, &values);
        XCopyPlane(x, stencil, target, gc, r.x, r.y, r.width, r.height, to.x, to.y, 1);
        XChangeGC(x, gc, GCBackground, &saved);
        return;
    }
    // Clear the destination under the stencil, then or the source in.
    values.function = GXandInverted;
    values.foreground = 0xFFFFFF;
    values.background = 0;
    XChangeGC(x, gc, GCFunction | GCForeground | GCBackground, &values);
    XCopyPlane(x, stencil, target, gc, r.x, r.y, r.width, r.height, to.x, to.y, 1);
    values.function = GXor;
    values.foreground = saved.foreground;
    XChangeGC(x, gc, GCFunction | GCForeground, &values);
    if (mask)
        XCopyArea(x, source->getDrawable(), target, gc, r.x, r.y, r.width, r.height, to.x, to.y);
    else
        XCopyPlane(x, stencil, target, gc, r.x, r.y, r.width, r.height, to.x, to.y, 1);
    XChangeGC(x, gc, GCFunction | GCBackground, &saved);
}

void ZamDisplay::clearArea(ZamPort* port, const ZamRect& rect, int exposures) const
{
    ZamTraceRequest("clearArea ", port, rect);
    ZamRect r = rect;
    r.intersection(ZamRect(0, 0, port->getWidth(), port->getHeight()));
    if (r.isEmpty())
        return;
    XClearArea(xdisplay_, port->getDrawable(), r.x, r.y, r.width, r.height,
               exposures ? True : False);
}

namespace {

// Products of two coordinate differences need up to 66 bits.
using Wide = __int128;

// Inside is the side of the rectangle's interior for the edges taken
// clockwise on the screen; the edge's own line is outside.
bool insideEdge(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b)
{
    return (Wide(a.x) - p.x) * (Wide(b.y) - p.y) > (Wide(b.x) - p.x) * (Wide(a.y) - p.y);
}

// Where the line q1 q2 meets the line of an upright or level edge; the
// quotient is truncated toward zero.
ZamPoint edgeIntersection(const ZamPoint& q1, const ZamPoint& q2, const ZamPoint& a,
                          const ZamPoint& b)
{
    if (a.x == b.x) {
        const int ex = a.x;
        if (q1.x == q2.x)
            return ZamPoint(ex, q2.y);
        Wide dy = (Wide(q2.y) - q1.y) * (Wide(q2.x) - ex) / (Wide(q1.x) - q2.x);
        return ZamPoint(ex, static_cast<int>(q2.y + dy));
    }
    const int ey = a.y;
    if (q1.y == q2.y)
        return ZamPoint(q2.x, ey);
    Wide dx = (Wide(q2.x) - q1.x) * (Wide(q2.y) - ey) / (Wide(q1.y) - q2.y);
    return ZamPoint(static_cast<int>(q2.x + dx), ey);
}

// Keeps the part of q1 q2 inside the edge from a to b; false when none is.
bool clipAgainstEdge(ZamPoint& q1, ZamPoint& q2, const ZamPoint& a, const ZamPoint& b)
{
    const bool in1 = insideEdge(q1, a, b);
    const bool in2 = insideEdge(q2, a, b);
    if (in1 && in2)
        return true;
    if (!in1 && !in2)
        return false;
    ZamPoint cut = edgeIntersection(q1, q2, a, b);
    (in1 ? q2 : q1) = cut;
    return true;
}

} // namespace

int ZamClipLine(const ZamPoint& p1, const ZamPoint& p2, const ZamRect& rect, ZamPoint& q1,
                ZamPoint& q2)
{
    q1 = p1;
    q2 = p2;
    const int right = static_cast<int>(static_cast<int64_t>(rect.x) + rect.width);
    const int bottom = static_cast<int>(static_cast<int64_t>(rect.y) + rect.height);
    const ZamPoint corners[4] = {ZamPoint(rect.x, rect.y), ZamPoint(right, rect.y),
                                 ZamPoint(right, bottom), ZamPoint(rect.x, bottom)};
    for (int edge = 0; edge < 4; edge++)
        if (!clipAgainstEdge(q1, q2, corners[edge], corners[(edge + 1) % 4]))
            return 0;
    return 1;
}
