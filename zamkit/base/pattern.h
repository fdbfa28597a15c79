// Fill patterns of a display.  A ZamPattern is a 1-bit stipple, a
// ZamColorPattern a tile of its own depth; each owns the bitmap that holds
// its pixels.  Patterns are filed in their display's lists and found by
// name ignoring case; they are never shared by content, so every pattern
// made is a new one.
//
// 1-bit pattern data is given as rows of (width + 7) / 8 bytes in X bitmap
// order: bit 0 of the first byte of a row is its leftmost pixel.
#ifndef ZAMKIT_BASE_PATTERN_H
#define ZAMKIT_BASE_PATTERN_H

#include <zamkit/base/resource.h>

class ZamBitmap;

class ZamPattern : public ZamResource
{
public:
    ZamPattern(ZamDisplay* display, unsigned int width, unsigned int height, unsigned char* data);
    // A copy of a depth-1 bitmap's bits; a deeper bitmap cannot be copied
    // and leaves the pattern as its new bitmap was made.
    explicit ZamPattern(ZamBitmap* source);
    ~ZamPattern() override;

    virtual unsigned short depth() const { return 1; }
    unsigned int getWidth() const { return width_; }
    unsigned int getHeight() const { return height_; }
    ZamBitmap* getBitmap() const { return bitmap_; }

    // The pattern's pixel data in the layout of ZamDisplay::getBitmapData,
    // in a block the caller frees with ZamFree; and writing such data back.
    unsigned char* getBitmapData(unsigned long& size) const;
    void putBitmapData(unsigned char* data, unsigned long size);

protected:
    // For colour patterns, which file themselves and make their own bitmap.
    ZamPattern(ZamDisplay* display, unsigned int width, unsigned int height);

    unsigned int width_;
    unsigned int height_;
    ZamBitmap* bitmap_ = nullptr;
};

class ZamColorPattern : public ZamPattern
{
public:
    // Depth 1 takes X bitmap data; a deeper one one byte (a pixel value) a
    // pixel, and its bitmap has the screen depth while depth() keeps the
    // depth given.
    ZamColorPattern(ZamDisplay* display, unsigned int width, unsigned int height,
                    unsigned short depth, unsigned char* data);
    // A copy of the bitmap, of its size and depth.
    explicit ZamColorPattern(ZamBitmap* source);
    ~ZamColorPattern() override;

    unsigned short depth() const override { return depth_; }

private:
    unsigned short depth_;
};

// New 16 by 16 patterns from compact codes.  With v a 16-bit code, even rows
// are the byte of bits 12-15 (low nibble) and 4-7 (high nibble) twice, odd
// rows the byte of bits 8-11 and 0-3 twice.  With v a 32-bit code, even rows
// are its high 16 bits and odd rows its low 16 bits.  With a and b, their
// eight bytes, most significant first, are an 8 by 8 tile.  With four rows,
// each is repeated four times.  A 16-bit row value holds the row's first
// byte in its high byte.
ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned short v);
ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned long v);
ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned long a, unsigned long b);
ZamPattern* ZamCreatePattern(ZamDisplay* display, unsigned short r0, unsigned short r1,
                             unsigned short r2, unsigned short r3);

#endif
