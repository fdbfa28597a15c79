// ZamDevice: an abstract drawing target.  While a display dumps to a device
// (ZamDisplay::initDump), its drawing calls go to the device's operation of
// the same name instead of the X server, with the same arguments but the
// port: the device draws on a target of its own.  Geometry reaches the
// device as the caller gave it, before any narrowing or clipping.
#ifndef ZAMKIT_RENDER_DEVICE_H
#define ZAMKIT_RENDER_DEVICE_H

#include <zamkit/base/point.h>
#include <zamkit/render/rect.h>

class ZamBitmap;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;

class ZamDevice
{
public:
    virtual ~ZamDevice();

    // The dump.

    // Asked once when the device is installed: non-zero refuses it.
    virtual int isBad() = 0;
    virtual void end() = 0;

    // The clip of the palettes drawn with from now on.
    virtual void setClip(const ZamRect* rect) const = 0;
    virtual void setClip(const ZamRegion* region) const = 0;

    // Points, lines and shapes.

    virtual void drawPoint(const ZamPalette* palette, const ZamPoint& point) const = 0;
    virtual void drawPoints(const ZamPalette* palette, unsigned long count,
                            const ZamPoint* points) const = 0;
    virtual void drawLine(const ZamPalette* palette, const ZamPoint& from,
                          const ZamPoint& to) const = 0;
    virtual void drawSegments(const ZamPalette* palette, unsigned long count,
                              const ZamPoint* from, const ZamPoint* to) const = 0;
    virtual void drawPolyLine(const ZamPalette* palette, unsigned long count,
                              const ZamPoint* points) const = 0;
    virtual void drawPolyLine(const ZamPalette* palette, const ZamPoint& start,
                              unsigned long count, const ZamDeltaPoint* deltas) const = 0;
    virtual void fillPolyLine(const ZamPalette* palette, unsigned long count,
                              const ZamPoint* points) const = 0;
    virtual void fillPolyLine(const ZamPalette* palette, const ZamPoint& start,
                              unsigned long count, const ZamDeltaPoint* deltas) const = 0;
    virtual void drawArc(const ZamPalette* palette, const ZamRect& rect, float start,
                         float range) const = 0;
    virtual void fillArc(const ZamPalette* palette, const ZamRect& rect, float start,
                         float range) const = 0;
    virtual void drawRectangle(const ZamPalette* palette, const ZamRect& rect) const = 0;
    virtual void fillRectangle(const ZamPalette* palette, const ZamRect& rect) const = 0;
    // Joins the paths into one polygon, each further path returning to the
    // first point of the first, so that it becomes a hole or an island, and
    // fills it with fillPolyLine.
    virtual void fillPaths(const ZamPalette* palette, unsigned long count,
                           const ZamPointArray* paths) const;

    // Copies from a bitmap.

    virtual void copyArea(const ZamPalette* palette, const ZamPort* source, const ZamRect& from,
                          const ZamPoint& to) const = 0;
    virtual void copyTransparentArea(const ZamPalette* palette, const ZamPort* source,
                                     const ZamRect& from, const ZamPoint& to) const = 0;
    virtual void copyStretchedBitmap(const ZamPalette* palette, const ZamPoint& point,
                                     const ZamBitmap* bitmap, const ZamTransformer& transformer,
                                     const ZamRect* clip) const = 0;
    virtual void copyStretchedTransparentBitmap(const ZamPalette* palette, const ZamPoint& point,
                                                const ZamBitmap* bitmap,
                                                const ZamTransformer& transformer,
                                                const ZamRect* clip) const = 0;

    // Text.

    virtual void drawString(const ZamPalette* palette, const ZamPoint& point, const char* text,
                            int length, ZamPosition position) const = 0;
    virtual void drawIString(const ZamPalette* palette, const ZamPoint& point, const char* text,
                             int length, ZamPosition position) const = 0;
    virtual void drawTransformedString(const ZamPalette* palette, const char* text, int length,
                                       const ZamTransformer& transformer,
                                       const ZamRegion* clip) const = 0;
};

#endif
