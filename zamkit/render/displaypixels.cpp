// The pixels of ports: reading and writing the raw data of a rectangle,
// and the transparency mask of a bitmap.
//
// Data is exchanged in one layout whatever the server's own: depth-1 rows
// with the leftmost pixel in bit 7 of each byte, one byte a pixel up to
// depth 8, and deeper pixels as 16- or 32-bit values in the host's byte
// order.  getBitmapData turns what the server sends into that layout, and
// putBitmapData describes the data to Xlib as it is, which converts it for
// the server.
#include <zamkit/base/display.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/error.h>
#include <zamkit/render/rect.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

int hostByteOrder()
{
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first ? LSBFirst : MSBFirst;
}

unsigned char reversedBits(unsigned char byte)
{
    byte = static_cast<unsigned char>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
    byte = static_cast<unsigned char>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
    return static_cast<unsigned char>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

// Reverses the bytes of every group of the given size.
void swapGroups(unsigned char* data, unsigned long size, int group)
{
    for (unsigned long i = 0; i + static_cast<unsigned long>(group) <= size; i += group)
        std::reverse(data + i, data + i + group);
}

// Brings the image data copied into data to the exchange layout.
void normalise(const XImage* image, unsigned char* data, unsigned long size)
{
    if (image->bits_per_pixel == 1) {
        if (image->bitmap_unit > 8 && image->byte_order != image->bitmap_bit_order)
            swapGroups(data, size, image->bitmap_unit / 8);
        if (image->bitmap_bit_order == LSBFirst)
            for (unsigned long i = 0; i < size; i++)
                data[i] = reversedBits(data[i]);
    } else if ((image->bits_per_pixel == 16 || image->bits_per_pixel == 32) &&
               image->byte_order != hostByteOrder()) {
        swapGroups(data, size, image->bits_per_pixel / 8);
    }
}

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

} // namespace

unsigned char* ZamDisplay::getBitmapData(const ZamPort* port, unsigned long& size,
                                         const ZamRect& rect) const
{
    size = 0;
    if (rect.isEmpty())
        return nullptr;
    XImage* image = XGetImage(xdisplay_, port->getDrawable(), rect.x, rect.y, rect.width,
                              rect.height, AllPlanes, ZPixmap);
    if (!image)
        return nullptr;
    unsigned long bytes = static_cast<unsigned long>(image->bytes_per_line) * rect.height;
    auto* data = static_cast<unsigned char*>(ZamMalloc(bytes));
    if (data) {
        std::memcpy(data, image->data, bytes);
        normalise(image, data, bytes);
        size = bytes;
    }
    XDestroyImage(image);
    return data;
}

void ZamDisplay::putBitmapData(ZamPort* port, const ZamRect& rect, unsigned char* data,
                               unsigned long size) const
{
    if (!data || rect.isEmpty())
        return;
    unsigned int width = rect.width;
    unsigned int height = rect.height;
    unsigned short depth = port->depth();
    XImage image{};
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.format = ZPixmap;
    image.byte_order = MSBFirst;
    image.bitmap_bit_order = MSBFirst;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = static_cast<int>(size / height);
    unsigned char* converted = nullptr;
    unsigned long needed;
    if (depth <= 8) {
        image.bitmap_unit = 8;
        image.bits_per_pixel = depth == 1 ? 1 : 8;
        needed = depth == 1 ? (width + 7) / 8 : width;
        if (static_cast<unsigned long>(image.bytes_per_line) < needed) {
            ZamWarning("ZamDisplay::putBitmapData: %lu bytes for %u by %u pixels", size, width,
                       height);
            return;
        }
        image.data = reinterpret_cast<char*>(data);
    } else {
        // One 0x00RRGGBB value a pixel, rows without padding.
        unsigned long pixels = static_cast<unsigned long>(width) * height;
        if (size / 4 < pixels) {
            ZamWarning("ZamDisplay::putBitmapData: %lu bytes for %u by %u pixels", size, width,
                       height);
            return;
        }
        Visual* visual = DefaultVisual(xdisplay_, screenNumber_);
        bool deep = depth > 16;
        image.bitmap_unit = image.bits_per_pixel = deep ? 32 : 16;
        image.byte_order = hostByteOrder();
        bool exact = deep && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
                     visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
        if (exact) {
            image.data = reinterpret_cast<char*>(data);
        } else {
            int bytes = deep ? 4 : 2;
            converted = static_cast<unsigned char*>(ZamMalloc(pixels * bytes));
            if (!converted)
                return;
            ChannelMap map(visual);
            for (unsigned long i = 0; i < pixels; i++) {
                uint32_t value;
                std::memcpy(&value, data + 4 * i, 4);
                unsigned long pixel = map.pixel(value);
                if (deep) {
                    auto word = static_cast<uint32_t>(pixel);
                    std::memcpy(converted + 4 * i, &word, 4);
                } else {
                    auto word = static_cast<uint16_t>(pixel);
                    std::memcpy(converted + 2 * i, &word, 2);
                }
            }
            image.data = reinterpret_cast<char*>(converted);
            image.bytes_per_line = static_cast<int>(width) * bytes;
        }
    }
    if (XInitImage(&image)) {
        GC gc = depth == 1 ? bitmapGC_ : XCreateGC(xdisplay_, port->getDrawable(), 0, nullptr);
        XPutImage(xdisplay_, port->getDrawable(), gc, &image, 0, 0, rect.x, rect.y, width, height);
        if (gc != bitmapGC_)
            XFreeGC(xdisplay_, gc);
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
    unsigned int width = bitmap->getWidth();
    unsigned int height = bitmap->getHeight();
    ZamRect all(0, 0, width, height);
    unsigned long pixelBytes = 0;
    unsigned char* pixels = getBitmapData(bitmap, pixelBytes, all);
    auto* mask = new ZamBitmap(this, width, height, 1);
    unsigned long maskBytes = 0;
    unsigned char* bits = getBitmapData(mask, maskBytes, all);
    if (!pixels || !bits || height == 0) {
        ZamFree(pixels);
        ZamFree(bits);
        delete mask;
        return 0;
    }
    std::memset(bits, 0xFF, maskBytes);
    unsigned long row = pixelBytes / height;
    unsigned long maskRow = maskBytes / height;
    unsigned short depth = bitmap->depth();
    unsigned long step = depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
    unsigned int columns = static_cast<unsigned int>(std::min<unsigned long>(
        std::min<unsigned long>(width, row / step), maskRow * 8));
    for (unsigned int y = 0; y < height; y++) {
        const unsigned char* in = pixels + y * row;
        unsigned char* out = bits + y * maskRow;
        for (unsigned int x = 0; x < columns; x++) {
            bool clear;
            if (step == 1) {
                clear = in[x] == (transparent & 0xFF);
            } else if (step == 2) {
                uint16_t value;
                std::memcpy(&value, in + 2 * x, 2);
                clear = value == (transparent & 0xFFFF);
            } else {
                uint32_t value;
                std::memcpy(&value, in + 4 * x, 4);
                clear = (value & 0xFFFFFF) == transparent;
            }
            if (clear)
                out[x / 8] = static_cast<unsigned char>(out[x / 8] & ~(0x80 >> (x % 8)));
        }
    }
    putBitmapData(mask, all, bits, maskBytes);
    ZamFree(bits);
    ZamFree(pixels);
    bitmap->setMask(mask);
    return 1;
}
