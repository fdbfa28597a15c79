// Bitmaps drawn scaled, rotated or sheared.  The X server does no scaling:
// the bitmap's pixels are read once, resampled on the client into an image
// of the destination box (nearest neighbour: each destination pixel takes
// the source pixel under its centre, through the inverse transformer), and
// that image goes back to the server as a pixmap, which is then copied or
// used as a clip mask.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/device.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/pixelimage.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The largest side X gives a pixmap.
constexpr unsigned int largestSide = 65535;

// The bounding box of the bitmap's corners through the transformer, placed
// so that the image of the bitmap's origin lands on the point.
ZamRect destinationBox(const ZamPoint& point, const ZamTransformer& transformer,
                       unsigned int width, unsigned int height)
{
    const int w = static_cast<int>(std::min(width, largestSide));
    const int h = static_cast<int>(std::min(height, largestSide));
    ZamPoint corners[4] = {ZamPoint(0, 0), ZamPoint(w, 0), ZamPoint(w, h), ZamPoint(0, h)};
    for (ZamPoint& corner : corners)
        transformer.apply(corner);
    int64_t minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const ZamPoint& corner : corners) {
        minX = std::min<int64_t>(minX, corner.x);
        maxX = std::max<int64_t>(maxX, corner.x);
        minY = std::min<int64_t>(minY, corner.y);
        maxY = std::max<int64_t>(maxY, corner.y);
    }
    const int64_t x = point.x + minX - corners[0].x;
    const int64_t y = point.y + minY - corners[0].y;
    const auto clampInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const auto clampSize = [](int64_t v) {
        return static_cast<unsigned int>(std::min<int64_t>(v, UINT32_MAX));
    };
    return ZamRect(clampInt(x), clampInt(y), clampSize(maxX - minX), clampSize(maxY - minY));
}

// The inverse mapping from destination pixels to source points.
struct Sampling
{
    double x11, x12, x21, x22, x0, y0;
    double sourceWidth, sourceHeight;

    // The source point under the centre of the first pixel of a row.
    double rowX(unsigned int row) const { return x0 + x11 * 0.5 + x12 * (row + 0.5); }
    double rowY(unsigned int row) const { return y0 + x21 * 0.5 + x22 * (row + 0.5); }
    bool inside(double sx, double sy) const
    {
        return sx >= 0 && sy >= 0 && sx < sourceWidth && sy < sourceHeight;
    }
};

// Depth 1: each byte of a row is built from 8 samples; outside the source
// a pixel is 0.
void resampleBits(const ZamPixelImage& source, ZamPixelImage& target, const Sampling& s)
{
    const unsigned int bytes = (target.width() + 7) / 8;
    for (unsigned int row = 0; row < target.height(); row++) {
        double sx = s.rowX(row);
        double sy = s.rowY(row);
        unsigned char* out = target.row(row);
        for (unsigned int column = 0; column < bytes; column++) {
            unsigned int byte = 0;
            for (unsigned int bit = 0; bit < 8; bit++, sx += s.x11, sy += s.x21) {
                if (!s.inside(sx, sy))
                    continue;
                const auto ix = static_cast<unsigned int>(sx);
                if (source.row(static_cast<unsigned int>(sy))[ix / 8] & (0x80u >> (ix % 8)))
                    byte |= 0x80u >> bit;
            }
            out[column] = static_cast<unsigned char>(byte);
        }
    }
}

// Deeper: one pixel value of the image's size each; outside the source a
// pixel takes the given value.
template <typename Pixel>
void resamplePixels(const ZamPixelImage& source, ZamPixelImage& target, const Sampling& s,
                    unsigned long outside)
{
    const auto background = static_cast<Pixel>(outside);
    for (unsigned int row = 0; row < target.height(); row++) {
        double sx = s.rowX(row);
        double sy = s.rowY(row);
        unsigned char* out = target.row(row);
        for (unsigned int column = 0; column < target.width(); column++, sx += s.x11, sy += s.x21) {
            Pixel value = background;
            if (s.inside(sx, sy))
                std::memcpy(&value,
                            source.row(static_cast<unsigned int>(sy)) +
                                sizeof(Pixel) * static_cast<unsigned int>(sx),
                            sizeof(Pixel));
            std::memcpy(out + sizeof(Pixel) * column, &value, sizeof(Pixel));
        }
    }
}

// A new pixmap of width by height and the bitmap's depth holding the
// bitmap through the forward transformer, which maps the bitmap's pixels
// into the pixmap; None when the transformer has no inverse or the images
// cannot be had.
Pixmap resample(const ZamDisplay* display, const ZamBitmap* bitmap,
                const ZamTransformer& forward, unsigned int width, unsigned int height)
{
    ZamTransformer inverse;
    if (!forward.computeInverse(inverse))
        return None;
    Display* x = display->getXDisplay();
    ZamPixelImage source(x, bitmap->getDrawable(),
                         ZamRect(0, 0, bitmap->getWidth(), bitmap->getHeight()));
    ZamPixelImage target(x, bitmap->depth(), width, height);
    if (source.isEmpty() || target.isEmpty() || source.bitsPerPixel() != target.bitsPerPixel())
        return None;
    float v[6];
    inverse.getValues(v[0], v[1], v[2], v[3], v[4], v[5]);
    const Sampling sampling{v[0], v[1], v[2], v[3], v[4], v[5],
                            static_cast<double>(source.width()),
                            static_cast<double>(source.height())};
    const unsigned long background = display->getDefaultBackground()->getIndex();
    switch (target.bitsPerPixel()) {
    case 1: resampleBits(source, target, sampling); break;
    case 8: resamplePixels<uint8_t>(source, target, sampling, background); break;
    case 16: resamplePixels<uint16_t>(source, target, sampling, background); break;
    case 32: resamplePixels<uint32_t>(source, target, sampling, background); break;
    default: return None;
    }
    Pixmap pixmap = XCreatePixmap(x, display->getRootWindow(), width, height, bitmap->depth());
    GC gc = XCreateGC(x, pixmap, 0, nullptr);
    target.put(x, pixmap, gc, 0, 0);
    XFreeGC(x, gc);
    return pixmap;
}

// The box the bitmap covers on the port, cut to the clip and the port;
// false when nothing of it is left.  The forward transformer maps the
// bitmap into that box.
bool placeOnPort(const ZamPort* port, const ZamPoint& point, const ZamBitmap* bitmap,
                 const ZamTransformer& transformer, const ZamRect* clip, ZamRect& box,
                 ZamTransformer& forward)
{
    box = destinationBox(point, transformer, bitmap->getWidth(), bitmap->getHeight());
    if (clip)
        box.intersection(*clip);
    box.intersection(ZamRect(0, 0, port->getWidth(), port->getHeight()));
    if (box.isEmpty())
        return false;
    forward = transformer;
    forward.setValues(static_cast<float>(static_cast<int64_t>(point.x) - box.x),
                      static_cast<float>(static_cast<int64_t>(point.y) - box.y));
    return true;
}

// Draws on the display's depth-1 context with the function of the
// palette's own context while it lives; xor and equiv both xor.
class Depth1Mode
{
public:
    Depth1Mode(const ZamDisplay* display, const ZamPalette* palette)
        : x_(display->getXDisplay()), gc_(display->getBitmapGC())
    {
        XGCValues values;
        XGetGCValues(x_, gc_, GCFunction, &values);
        saved_ = values.function;
        XGetGCValues(x_, palette->getGC(), GCFunction, &values);
        XSetFunction(x_, gc_, values.function == GXequiv ? GXxor : values.function);
    }
    ~Depth1Mode() { XSetFunction(x_, gc_, saved_); }
    Depth1Mode(const Depth1Mode&) = delete;
    Depth1Mode& operator=(const Depth1Mode&) = delete;

private:
    Display* x_;
    GC gc_;
    int saved_;
};

} // namespace

void ZamDisplay::copyStretchedBitmap(ZamPort* port, const ZamPalette* palette,
                                     const ZamPoint& point, const ZamBitmap* bitmap,
                                     const ZamTransformer& transformer, const ZamRect* clip) const
{
    if (isDumping()) {
        dumpDevice_->copyStretchedBitmap(palette, point, bitmap, transformer, clip);
        return;
    }
    if (port->depth() < bitmap->depth()) {
        ZamWarning("ZamDisplay::copyStretchedBitmap: can't stretch from pixmap to bitmap");
        return;
    }
    ZamRect box;
    ZamTransformer forward;
    if (!placeOnPort(port, point, bitmap, transformer, clip, box, forward))
        return;
    Pixmap pixmap = resample(this, bitmap, forward, box.width, box.height);
    if (!pixmap)
        return;
    const unsigned short depth = bitmap->depth();
    if (screenDepth_ == 1 || (depth == screenDepth_ && depth > 1)) {
        XCopyArea(xdisplay_, pixmap, port->getDrawable(), palette->getGC(), 0, 0, box.width,
                  box.height, box.x, box.y);
    } else if (depth < port->depth()) {
        XCopyPlane(xdisplay_, pixmap, port->getDrawable(), palette->getGC(), 0, 0, box.width,
                   box.height, box.x, box.y, 1);
    } else {
        // A bitmap onto a bitmap: the bits themselves, under the palette's
        // draw mode.
        Depth1Mode mode(this, palette);
        XCopyArea(xdisplay_, pixmap, port->getDrawable(), bitmapGC_, 0, 0, box.width, box.height,
                  box.x, box.y);
    }
    XFreePixmap(xdisplay_, pixmap);
}

void ZamDisplay::copyStretchedTransparentBitmap(ZamPort* port, const ZamPalette* palette,
                                                const ZamPoint& point, const ZamBitmap* bitmap,
                                                const ZamTransformer& transformer,
                                                const ZamRect* clip) const
{
    if (isDumping()) {
        dumpDevice_->copyStretchedTransparentBitmap(palette, point, bitmap, transformer, clip);
        return;
    }
    const bool stencil = bitmap->depth() == 1;
    const ZamBitmap* mask = stencil ? bitmap : bitmap->getMask();
    if (!mask || port->depth() < bitmap->depth())
        return;
    ZamRect box;
    ZamTransformer forward;
    if (!placeOnPort(port, point, bitmap, transformer, clip, box, forward))
        return;
    Pixmap clipMask = resample(this, mask, forward, box.width, box.height);
    if (!clipMask)
        return;
    Pixmap image = stencil ? None : resample(this, bitmap, forward, box.width, box.height);
    GC gc = palette->getGC();
    XSetClipOrigin(xdisplay_, gc, box.x, box.y);
    XSetClipMask(xdisplay_, gc, clipMask);
    if (stencil)
        XFillRectangle(xdisplay_, port->getDrawable(), gc, box.x, box.y, box.width, box.height);
    else if (image)
        XCopyArea(xdisplay_, image, port->getDrawable(), gc, 0, 0, box.width, box.height, box.x,
                  box.y);
    XSetClipOrigin(xdisplay_, gc, 0, 0);
    XSetClipMask(xdisplay_, gc, None);
    if (image)
        XFreePixmap(xdisplay_, image);
    XFreePixmap(xdisplay_, clipMask);
}

namespace {

// The bitmap's whole area onto the rectangle.
ZamTransformer onto(const ZamBitmap* bitmap, const ZamRect& rect)
{
    ZamTransformer t;
    ZamComputeTransformer(ZamRect(0, 0, bitmap->getWidth(), bitmap->getHeight()), rect, t);
    return t;
}

} // namespace

void ZamDisplay::copyStretchedBitmap(ZamPort* port, const ZamPalette* palette,
                                     const ZamRect& rect, const ZamBitmap* bitmap,
                                     const ZamRect* clip) const
{
    copyStretchedBitmap(port, palette, ZamPoint(rect.x, rect.y), bitmap, onto(bitmap, rect), clip);
}

void ZamDisplay::copyStretchedTransparentBitmap(ZamPort* port, const ZamPalette* palette,
                                                const ZamRect& rect, const ZamBitmap* bitmap,
                                                const ZamRect* clip) const
{
    copyStretchedTransparentBitmap(port, palette, ZamPoint(rect.x, rect.y), bitmap,
                                   onto(bitmap, rect), clip);
}

ZamBitmap* ZamDisplay::transformBitmap(ZamBitmap* bitmap, const ZamTransformer& transformer,
                                       int makeNew) const
{
    const ZamRect box =
        destinationBox(ZamPoint(0, 0), transformer, bitmap->getWidth(), bitmap->getHeight());
    // A pixmap of another size than the one recorded would be read and
    // copied past its edges: a size X cannot make is refused.
    if (box.isEmpty() || box.width > largestSide || box.height > largestSide) {
        ZamWarning("ZamDisplay::transformBitmap: cannot make a bitmap of %u by %u pixels",
                   box.width, box.height);
        return nullptr;
    }
    ZamTransformer forward = transformer;
    forward.setValues(static_cast<float>(-static_cast<int64_t>(box.x)),
                      static_cast<float>(-static_cast<int64_t>(box.y)));
    Pixmap pixmap = resample(this, bitmap, forward, box.width, box.height);
    if (!pixmap)
        return nullptr;
    ZamBitmap* result = bitmap;
    if (makeNew) {
        result = new ZamBitmap(const_cast<ZamDisplay*>(this));
        result->depth_ = bitmap->depth();
    } else {
        XFreePixmap(xdisplay_, bitmap->drawable_);
    }
    result->drawable_ = pixmap;
    result->width_ = box.width;
    result->height_ = box.height;
    return result;
}
