/*
 * Reads pixels from a drawable, or makes blank ones, and writes them back in a layout that does
 * not depend on the server. Reading copies what XGetImage returns into memory of the object's own
 * and passes it through normalise, which undoes the image's byte and bit order. Writing converts
 * nothing here: describe fills an XImage header around the bytes and put hands it to Xlib. The
 * object owns data_ until release gives it away; a failed construction leaves data_ null, which
 * put tests before drawing.
 */
#include <zamkit/render/pixelimage.h>

#include <zamkit/base/alloc.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

int hostByteOrder()
{
    // The low byte of 1 comes first in memory on a little-endian host, so first is 1 there and 0
    // on a big-endian one.
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first ? LSBFirst : MSBFirst;
}

unsigned char reversedBits(unsigned char byte)
{
    // Swaps the nibbles, then bit pairs, then neighbouring bits: 0x01 becomes 0x10, 0x40 and at
    // last 0x80.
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

// Brings data copied from the server's image to the exchange layout.  A
// depth-1 scanline unit is stored in the image's byte order and its pixels
// run in the bit order: both are undone.
void normalise(const XImage* image, unsigned char* data, unsigned long size)
{
    if (image->bits_per_pixel == 1) {
        // A unit of 8 bits has no byte order to undo. With 32-bit units, MSBFirst bytes and
        // LSBFirst bits, bytes 0 1 2 3 become 3 2 1 0, and the loop below then mirrors each one.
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

// The pixel size the server keeps a depth in, from Xlib's list of the
// connection's pixmap formats.
int serverBitsPerPixel(Display* x, unsigned short depth)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(x, &count);
    // This guess stands when the list is null or does not name the depth: depth 24 then counts as
    // 32 bits.
    int bits = depth == 1 ? 1 : depth <= 8 ? 8 : depth <= 16 ? 16 : 32;
    for (int i = 0; i < count; i++)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    if (formats)
        XFree(formats);
    return bits;
}

} // namespace

ZamPixelImage::ZamPixelImage(Display* x, Drawable drawable, const ZamRect& rect)
{
    if (rect.isEmpty())
        return;
    XImage* image =
        XGetImage(x, drawable, rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
    if (!image)
        return;
    unsigned long size = static_cast<unsigned long>(image->bytes_per_line) * rect.height;
    // The copy is needed because XDestroyImage frees the image's own data, while release must hand
    // out memory that ZamFree takes.
    data_ = static_cast<unsigned char*>(ZamMalloc(size));
    if (data_) {
        std::memcpy(data_, image->data, size);
        normalise(image, data_, size);
        width_ = rect.width;
        height_ = rect.height;
        depth_ = static_cast<unsigned short>(image->depth);
        bitsPerPixel_ = image->bits_per_pixel;
        bytesPerLine_ = static_cast<unsigned long>(image->bytes_per_line);
    }
    XDestroyImage(image);
}

ZamPixelImage::ZamPixelImage(Display* x, unsigned short depth, unsigned int width,
                             unsigned int height)
{
    int bits = serverBitsPerPixel(x, depth);
    // Rounds the row up to whole 32-bit words: 33 pixels of 1 bit give 64 / 32 * 4 = 8 bytes.
    unsigned long bytesPerLine = (static_cast<unsigned long>(width) * bits + 31) / 32 * 4;
    // The zero height is caught before the division, which keeps bytesPerLine * height from
    // overflowing.
    if (width == 0 || height == 0 || bytesPerLine > ~0UL / height)
        return;
    data_ = static_cast<unsigned char*>(ZamMalloc(bytesPerLine * height));
    if (!data_)
        return;
    std::memset(data_, 0, bytesPerLine * height);
    width_ = width;
    height_ = height;
    depth_ = depth;
    bitsPerPixel_ = bits;
    bytesPerLine_ = bytesPerLine;
}

ZamPixelImage::~ZamPixelImage()
{
    ZamFree(data_);
}

unsigned char* ZamPixelImage::release(unsigned long& size)
{
    size = data_ ? bytesPerLine_ * height_ : 0;
    unsigned char* data = data_;
    data_ = nullptr;
    return data;
}

void ZamPixelImage::put(Display* x, Drawable drawable, GC gc, int px, int py) const
{
    // The header lives on the stack and borrows data_, so it must not go to XDestroyImage.
    XImage image;
    if (data_ && describe(image, depth_, bitsPerPixel_, width_, height_, bytesPerLine_, data_))
        XPutImage(x, drawable, gc, &image, 0, 0, px, py, width_, height_);
}

int ZamPixelImage::describe(XImage& image, unsigned short depth, int bitsPerPixel,
                            unsigned int width, unsigned int height, unsigned long bytesPerLine,
                            unsigned char* data)
{
    image = XImage{};
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(data);
    image.byte_order = bitsPerPixel > 8 ? hostByteOrder() : MSBFirst;
    image.bitmap_bit_order = MSBFirst;
    // With a unit of one byte, byte order plays no part in rows up to depth 8.
    image.bitmap_unit = bitsPerPixel > 8 ? bitsPerPixel : 8;
    // Rows of any whole number of bytes: Xlib pads them for the server.
    image.bitmap_pad = 8;
    image.depth = depth;
    image.bits_per_pixel = bitsPerPixel;
    image.bytes_per_line = static_cast<int>(bytesPerLine);
    // XInitImage checks the fields and installs the image's access functions, so it must come
    // after they are filled.
    return XInitImage(&image);
}
