// The pixels of ports: reading and writing the raw data of a rectangle,
// and the transparency mask of a bitmap.
//
// Data is exchanged in one layout whatever the server's own (see
// pixelimage.h): depth-1 rows with the leftmost pixel in bit 7 of each
// byte, one byte a pixel up to depth 8, and deeper pixels as 16- or 32-bit
// values in the host's byte order.  Deeper data written takes one
// 0x00RRGGBB value a pixel instead, which is turned into the visual's
// pixels.
#include <zamkit/base/display.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/error.h>
#include <zamkit/render/pixelimage.h>
#include <zamkit/render/rect.h>

#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>

namespace {

int highestBit(unsigned long mask)
{
    int bit = -1;
    for (int i = 0; i < 64 && (mask >> i); i++)
        if ((mask >> i) & 1)
            bit = i;
    return bit;
}

// How a 0x00RRGGBB value becomes a pixel of the visual: each channel byte
// shifted to the top of its mask and cut to it.
struct ChannelMap
{
    unsigned long mask[3];
    int shift[3];

    explicit ChannelMap(const Visual* visual)
    {
        bool direct = visual->c_class == TrueColor || visual->c_class == DirectColor;
        const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
        for (int c = 0; c < 3; c++) {
            mask[c] = direct ? masks[c] : ~0UL;
            shift[c] = direct ? 7 - highestBit(masks[c]) : 0;
        }
    }

    unsigned long pixel(uint32_t value) const
    {
        unsigned long result = 0;
        for (int c = 0; c < 3; c++) {
            unsigned long channel = (value >> (16 - 8 * c)) & 0xFF;
            channel = shift[c] < 0 ? channel << -shift[c] : channel >> shift[c];
            result |= channel & mask[c];
        }
        return result;
    }
};

// Turns width x height 0x00RRGGBB values into pixels of the given type.
template <typename Pixel>
void convertPixels(const ChannelMap& map, const unsigned char* values, unsigned long count,
                   unsigned char* out)
{
    for (unsigned long i = 0; i < count; i++) {
        uint32_t value;
        std::memcpy(&value, values + 4 * i, 4);
        auto pixel = static_cast<Pixel>(map.pixel(value));
        std::memcpy(out + sizeof(Pixel) * i, &pixel, sizeof(Pixel));
    }
}

// Clears in each row of the mask the bits of the pixels equal to the
// transparent value, compared as the pixel type holds it; a 32-bit pixel
// is compared by its low 24 bits, so a transparent value above 0xFFFFFF
// never matches.
template <typename Pixel>
void clearTransparent(const ZamPixelImage& pixels, uint32_t transparent, ZamPixelImage& mask)
{
    const uint32_t significant = sizeof(Pixel) == 4 ? 0xFFFFFFu : Pixel(~Pixel(0));
    const uint32_t wanted = sizeof(Pixel) == 4 ? transparent : transparent & significant;
    for (unsigned int y = 0; y < pixels.height(); y++) {
        const unsigned char* in = pixels.row(y);
        unsigned char* out = mask.row(y);
        for (unsigned int x = 0; x < pixels.width(); x++) {
            Pixel value;
            std::memcpy(&value, in + sizeof(Pixel) * x, sizeof(Pixel));
            if ((value & significant) == wanted)
                out[x / 8] = static_cast<unsigned char>(out[x / 8] & ~(0x80 >> (x % 8)));
        }
    }
}

} // namespace

unsigned char* ZamDisplay::getBitmapData(const ZamPort* port, unsigned long& size,
                                         const ZamRect& rect) const
{
    ZamPixelImage image(xdisplay_, port->getDrawable(), rect);
    return image.release(size);
}

void ZamDisplay::putBitmapData(ZamPort* port, const ZamRect& rect, unsigned char* data,
                               unsigned long size) const
{
    if (!data || rect.isEmpty())
        return;
    const unsigned int width = rect.width;
    const unsigned int height = rect.height;
    const unsigned short depth = port->depth();
    const unsigned long pixels = static_cast<unsigned long>(width) * height;
    unsigned char* converted = nullptr;
    XImage image;
    int described;
    if (depth <= 8) {
        described = ZamPixelImage::describe(image, depth, depth == 1 ? 1 : 8, width, height,
                                            size / height, data);
    } else if (size / 4 < pixels) {
        described = 0;
    } else {
        Visual* visual = DefaultVisual(xdisplay_, screenNumber_);
        const bool deep = depth > 16;
        const bool exact = deep && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
                           visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
        if (!exact) {
            converted = static_cast<unsigned char*>(ZamMalloc(pixels * (deep ? 4 : 2)));
            if (!converted)
                return;
            ChannelMap map(visual);
            if (deep)
                convertPixels<uint32_t>(map, data, pixels, converted);
            else
                convertPixels<uint16_t>(map, data, pixels, converted);
        }
        described = ZamPixelImage::describe(image, depth, deep ? 32 : 16, width, height,
                                            static_cast<unsigned long>(width) * (deep ? 4 : 2),
                                            exact ? data : converted);
    }
    if (described) {
        GC gc = depth == 1 ? bitmapGC_ : XCreateGC(xdisplay_, port->getDrawable(), 0, nullptr);
        XPutImage(xdisplay_, port->getDrawable(), gc, &image, 0, 0, rect.x, rect.y, width, height);
        if (gc != bitmapGC_)
            XFreeGC(xdisplay_, gc);
    } else {
        ZamWarning("ZamDisplay::putBitmapData: %lu bytes for %u by %u pixels", size, width,
                   height);
    }
    ZamFree(converted);
}

int ZamDisplay::setMask(ZamBitmap* bitmap, ZamBitmap* mask)
{
    if (mask && mask->depth() != 1) {
        ZamFatalError("ZamBitmap::setMask: mask is not monochrome");
        return 0;
    }
    if (mask == bitmap->mask_)
        return 1;
    if (ZamBitmap* old = bitmap->mask_) {
        old->count_ -= bitmap->count_;
        bitmap->mask_ = nullptr;
        if (bitmap->count_ && old->count_ == 0)
            delete old;
    }
    bitmap->mask_ = mask;
    if (!mask)
        return 1;
    mask->count_ += bitmap->count_;
    // Where the mask is clear the bitmap's pixel becomes 0: the plane is
    // drawn as 0 where set and all ones where clear, and-inverted onto it.
    unsigned short depth = bitmap->depth();
    XGCValues values;
    values.function = GXandInverted;
    values.foreground = 0;
    values.background = depth >= 32 ? 0xFFFFFFFFUL : (1UL << depth) - 1;
    GC gc = XCreateGC(xdisplay_, bitmap->getDrawable(), GCFunction | GCForeground | GCBackground,
                      &values);
    XCopyPlane(xdisplay_, mask->getDrawable(), bitmap->getDrawable(), gc, 0, 0,
               bitmap->getWidth(), bitmap->getHeight(), 0, 0, 1);
    XFreeGC(xdisplay_, gc);
    return 1;
}

int ZamDisplay::computeMask(ZamBitmap* bitmap)
{
    uint32_t transparent = bitmap->getTransparentPixel();
    if (bitmap->depth() == 1 || transparent == ZamBitmap::noTransparentPixel)
        return 0;
    const unsigned int width = bitmap->getWidth();
    const unsigned int height = bitmap->getHeight();
    ZamPixelImage pixels(xdisplay_, bitmap->getDrawable(), ZamRect(0, 0, width, height));
    ZamPixelImage bits(xdisplay_, 1, width, height);
    if (pixels.isEmpty() || bits.isEmpty())
        return 0;
    std::memset(bits.row(0), 0xFF, bits.bytesPerLine() * height);
    switch (pixels.bitsPerPixel()) {
    case 8: clearTransparent<uint8_t>(pixels, transparent, bits); break;
    case 16: clearTransparent<uint16_t>(pixels, transparent, bits); break;
    case 32: clearTransparent<uint32_t>(pixels, transparent, bits); break;
    default: return 0;
    }
    auto* mask = new ZamBitmap(this, width, height, 1);
    bits.put(xdisplay_, mask->getDrawable(), bitmapGC_, 0, 0);
    bitmap->setMask(mask);
    return 1;
}
