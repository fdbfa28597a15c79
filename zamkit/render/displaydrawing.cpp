// What every drawing call shares: the drawing sequence that records the
// port being drawn on, the clip of a palette by a region, the buffer of X
// structures that requests convert into, and the trace switch.
#include <zamkit/base/display.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/device.h>
#include <zamkit/render/drawing.h>
#include <zamkit/render/region.h>
#include <zamkit/render/xbuffer.h>

namespace {

int traceOn = 0;
void* _memory_objs = nullptr;
unsigned long bufferSize = 0;

// Grows the buffer to hold n elements of the size given, doubling the
// capacity it has in elements of that size; a buffer too small for even
// one such element grows from one.
void* reserve(unsigned long n, unsigned long elementSize)
{
    if (n > ~0UL / elementSize / 2)
        return nullptr;
    if (bufferSize == 0) {
        unsigned long size = (n ? n : 1) * elementSize;
        void* fresh = ZamMalloc(size);
        if (!fresh)
            return nullptr;
        _memory_objs = fresh;
        bufferSize = size;
        return _memory_objs;
    }
    unsigned long capacity = bufferSize / elementSize;
    if (capacity >= n)
        return _memory_objs;
    if (capacity == 0)
        capacity = 1;
    while (capacity <= n)
        capacity *= 2;
    void* grown = ZamRealloc(_memory_objs, capacity * elementSize);
    if (!grown)
        return nullptr;
    _memory_objs = grown;
    bufferSize = capacity * elementSize;
    return _memory_objs;
}

} // namespace

void ZamSetX11Debug(int on)
{
    traceOn = on;
}

int ZamGetX11Debug()
{
    return traceOn;
}

XPoint* ZamReserveXPoints(unsigned long n)
{
    return static_cast<XPoint*>(reserve(n, sizeof(XPoint)));
}

XSegment* ZamReserveXSegments(unsigned long n)
{
    return static_cast<XSegment*>(reserve(n, sizeof(XSegment)));
}

XRectangle* ZamReserveXRectangles(unsigned long n)
{
    return static_cast<XRectangle*>(reserve(n, sizeof(XRectangle)));
}

void ZamDisplay::openDrawing(ZamPort* port, const ZamRegion*) const
{
    if (drawingPort_) {
        ZamFatalError("ZamDisplay::openDrawing called twice without close!");
        closeDrawing();
    }
    drawingPort_ = port;
}

void ZamDisplay::closeDrawing() const
{
    if (!drawingPort_) {
        ZamFatalError("ZamDisplay::closeDrawing called twice without open!");
        return;
    }
    drawingPort_ = nullptr;
}

void ZamDisplay::checkClip(const ZamPalette*) const
{
}

void ZamDisplay::setClip(const ZamPalette* palette, const ZamRegion* region) const
{
    if (isDumping()) {
        dumpDevice_->setClip(region);
        return;
    }
    GC gc = palette->getGC();
    if (!region) {
        XSetClipMask(xdisplay_, gc, None);
        return;
    }
    XRectangle* clips = ZamReserveXRectangles(region->count());
    if (!clips)
        return;
    int n = 0;
    for (unsigned short i = 0; i < region->count(); i++) {
        const ZamRect& r = region->rects()[i];
        if (r.isEmpty())
            continue;
        clips[n].x = static_cast<short>(r.x);
        clips[n].y = static_cast<short>(r.y);
        clips[n].width = static_cast<unsigned short>(r.width);
        clips[n].height = static_cast<unsigned short>(r.height);
        n++;
    }
    XSetClipRectangles(xdisplay_, gc, 0, 0, clips, n, Unsorted);
}
