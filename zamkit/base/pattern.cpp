/*
 * Builds fill patterns as bitmaps that belong to a display, from raw data, from an existing bitmap
 * or from a few packed integers. The constructors that make a bitmap also enter the pattern in one
 * of the display's two lists, plain or colour, and the matching destructor takes it out before
 * deleting the bitmap. The packed forms are all widened to sixteen rows of 16 bits and then take
 * the raw data route. Copying a bitmap borrows the display's shared GC and palette, whose settings
 * are put back afterwards.
 */
#include <zamkit/base/pattern.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/rect.h>

#include <cstdint>

// Records only the size: the constructors that delegate here must create the bitmap and choose the
// list, which lets the colour class stay out of the plain one.
ZamPattern::ZamPattern(ZamDisplay* display, unsigned int width, unsigned int height)
    : ZamResource(display), width_(width), height_(height)
{
}

ZamPattern::ZamPattern(ZamDisplay* display, unsigned int width, unsigned int height,
                       unsigned char* data)
    : ZamPattern(display, width, height)
{
    display->getPatterns()->insert(this, 0);
    bitmap_ = new ZamBitmap(display, width, height, 1, data, 1, 8);
}

namespace {

// Copies the whole source into the target.  A depth-1 source on a deeper
// screen is copied as a plane through the display's bitmap GC, which draws
// set bits in its foreground 0 and clear ones in its background 1: an
// inverting function puts the bits back as they were.
void copyWhole(ZamDisplay* display, ZamBitmap* target, ZamBitmap* source,
               const ZamPalette* palette)
{
    Display* x = display->getXDisplay();
    GC gc = display->getBitmapGC();
    // The GC belongs to the display and serves other drawing too, so its function is saved here
    // and restored after the copy.
    XGCValues saved;
    XGetGCValues(x, gc, GCFunction, &saved);
    XSetFunction(x, gc, GXcopyInverted);
    display->copyArea(target, palette, source, ZamRect(0, 0, target->getWidth(),
                                                       target->getHeight()),
                      ZamPoint(0, 0));
    XSetFunction(x, gc, saved.function);
}

} // namespace

ZamPattern::ZamPattern(ZamBitmap* source)
    : ZamPattern(source->getDisplay(), source->getWidth(), source->getHeight())
{
    display_->getPatterns()->insert(this, 0);
    bitmap_ = new ZamBitmap(display_, width_, height_, 1);
    copyWhole(display_, bitmap_, source, display_->getDefaultPalette());
}

ZamPattern::~ZamPattern()
{
    if (!bitmap_)
        return;
    display_->removePattern(this);
    delete bitmap_;
    bitmap_ = nullptr;
}

unsigned char* ZamPattern::getBitmapData(unsigned long& size) const
{
    return display_->getBitmapData(bitmap_, size, ZamRect(0, 0, width_, height_));
}

void ZamPattern::putBitmapData(unsigned char* data, unsigned long size)
{
    display_->putBitmapData(bitmap_, ZamRect(0, 0, width_, height_), data, size);
}

ZamColorPattern::ZamColorPattern(ZamDisplay* display, unsigned int width, unsigned int height,
                                 unsigned short depth, unsigned char* data)
    : ZamPattern(display, width, height), depth_(depth)
{
    display->getColorPatterns()->insert(this, 0);
    bitmap_ = new ZamBitmap(display, width, height, depth, data, 1, 8);
}

ZamColorPattern::ZamColorPattern(ZamBitmap* source)
    : ZamPattern(source->getDisplay(), source->getWidth(), source->getHeight()),
      depth_(source->depth())
{
    display_->getColorPatterns()->insert(this, 0);
    bitmap_ = new ZamBitmap(display_, width_, height_, depth_);
    const ZamPalette* palette = display_->getDefaultPalette();
    // The default palette is shared, so its drawing mode is switched to plain copying only for
    // this one call and then put back.
    ZamDrawMode mode = palette->getMode();
    palette->setMode(ZamModeCopy);
    copyWhole(display_, bitmap_, source, palette);
    palette->setMode(mode);
}

ZamColorPattern::~ZamColorPattern()
{
    if (!bitmap_)
        return;
    display_->removeColorPattern(this);
    delete bitmap_;
    // The base destructor runs next and returns at once on a null bitmap; without this it would
    // delete the bitmap a second time and look for the pattern in the plain list.
    bitmap_ = nullptr;
}

namespace {

// A 16 by 16 pattern of sixteen 16-bit rows, each row's first byte in its
// high byte.
ZamPattern* fromRows(ZamDisplay* display, const uint16_t (&rows)[16])
{
    unsigned char data[32];
    for (int i = 0; i < 16; i++) {
        // Splitting by shifts keeps the byte order the same on every machine: 0x1234 is stored as
        // 0x12, 0x34.
        data[2 * i] = static_cast<unsigned char>(rows[i] >> 8);
        data[2 * i + 1] = static_cast<unsigned char>(rows[i] & 0xFF);
    }
    return new ZamPattern(display, 16, 16, data);
}

// Repeats the low byte so that an 8-pixel tile fills a 16-pixel row: 0xA5 gives 0xA5A5. Higher
// bits are ignored.
uint16_t twice(unsigned int byte)
{
    return static_cast<uint16_t>(((byte & 0xFF) << 8) | (byte & 0xFF));
}

} // namespace

ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned short v)
{
    // The first and third hex digits make the even rows, the second and fourth the odd ones, the
    // later digit of each pair going into the high half. For 0x1234, a is 0x31 and b is 0x42, so
    // rows alternate 0x3131 and 0x4242.
    unsigned int a = ((v >> 12) & 0xF) | (((v >> 4) & 0xF) << 4);
    unsigned int b = ((v >> 8) & 0xF) | ((v & 0xF) << 4);
    uint16_t rows[16];
    for (int i = 0; i < 16; i++)
        rows[i] = twice(i % 2 ? b : a);
    return fromRows(display, rows);
}

ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned long v)
{
    uint16_t rows[16];
    for (int i = 0; i < 16; i++)
        rows[i] = static_cast<uint16_t>(i % 2 ? v & 0xFFFF : (v >> 16) & 0xFFFF);
    return fromRows(display, rows);
}

ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned long a, unsigned long b)
{
    // The masks matter where unsigned long has 64 bits: stray high bits of b would otherwise spill
    // into a's half. The tile holds eight rows of one byte, topmost first, so a = 0x01020304
    // starts with rows 0x0101 and 0x0202, and row 8 begins the tile again.
    uint64_t tile = (static_cast<uint64_t>(a & 0xFFFFFFFFu) << 32) | (b & 0xFFFFFFFFu);
    uint16_t rows[16];
    for (int i = 0; i < 16; i++)
        rows[i] = twice(static_cast<unsigned int>(tile >> (56 - 8 * (i % 8))));
    return fromRows(display, rows);
}

ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned short r0, unsigned short r1,
                             unsigned short r2, unsigned short r3)
{
    const unsigned short four[4] = {r0, r1, r2, r3};
    uint16_t rows[16];
    for (int i = 0; i < 16; i++)
        rows[i] = four[i % 4];
    return fromRows(display, rows);
}
