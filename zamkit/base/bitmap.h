// ZamBitmap: an off-screen drawable of depth 1 or of the screen depth, with
// an optional name under which the display finds it, an optional depth-1
// mask for transparent drawing, a transparent pixel value from which a mask
// can be computed, a reference count and the colours it holds.  Every
// bitmap is filed in its display's bitmap list while its pixmap exists.
//
// Pixel data given to the constructors:
//   depth 1, X bitmap order: rows of (width + 7) / 8 bytes, bit 0 leftmost;
//   depth 1, image order: rows padded to pad bits, bit 7 leftmost;
//   deeper, without colours: one byte (a pixel value) a pixel, rows of
//     exactly width bytes;
//   deeper, with two colours: X bitmap order data, set bits in the
//     foreground colour and clear bits in the background colour.
// The caller keeps its data.
#ifndef ZAMKIT_BASE_BITMAP_H
#define ZAMKIT_BASE_BITMAP_H

#include <zamkit/base/list.h>
#include <zamkit/base/port.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class ZamColor;

class ZamBitmap : public ZamPort
{
public:
    // An empty bitmap; any depth above 1 is the screen depth.
    ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height, unsigned short depth);
    // From data in X bitmap order (xbitmapOrder non-zero) or image order
    // (rows padded to pad bits) at depth 1, else one byte a pixel.
    ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height, unsigned short depth,
              unsigned char* data, int xbitmapOrder, unsigned short pad);
    // Deeper than 1: X bitmap order data in two colours (the last argument
    // is a pad, unused).  Depth 1: the last argument is the order flag.
    ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height, unsigned short depth,
              unsigned char* data, ZamColor* background, ZamColor* foreground,
              unsigned short last);
    // Unfiles the bitmap, lets go of its colours and frees its pixmap; the
    // mask is left alone.
    ~ZamBitmap() override;

    unsigned short depth() const override { return depth_; }
    int isABitmap() const override { return 1; }

    // Reference counting.  lock adds one to the bitmap and to its whole
    // mask chain; unLock takes one from the bitmap alone, and destroys it
    // at 0.  So a mask outlives its bitmaps until it is destroyed itself.
    void lock();
    void unLock();
    int getCount() const { return count_; }

    // Null leaves the bitmap without a name.
    void setName(const char* name);
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }

    // Masks: set bits are drawn, clear bits are transparent.
    int setMask(ZamBitmap* mask);
    int computeMask();
    ZamBitmap* getMask() const { return mask_; }
    // The pixel value computeMask makes transparent; noTransparentPixel
    // when none.
    static constexpr uint32_t noTransparentPixel = 0xFFFFFFFFu;
    uint32_t getTransparentPixel() const { return transparentPixel_; }
    void setTransparentPixel(uint32_t pixel) { transparentPixel_ = pixel; }

    // Colours the bitmap's pixels use: each holds one reference per entry.
    void useColor(ZamColor* color);
    const ZamList& getColors() const { return colors_; }

    // Files (bitmapfile.cpp, xpmfile.cpp).  The toolkit's own bitmap file
    // holds a depth-1 bitmap as a raw PBM file ("P4") and a deeper one as
    // one byte a pixel and a table of at most 256 colours ("P0").  Each
    // answers 1 on success and 0 on failure, after a report.

    // Creates or truncates the file and saves into it.
    virtual int save(const char* fileName) const;
    // Writes the whole bitmap at the stream's position; 0 also when the
    // stream failed.
    virtual int save(std::ostream& stream) const;
    // Reads a toolkit bitmap file into the rectangle of the file's size at
    // x, y (pixels outside the bitmap are lost).  The caller makes a
    // depth-1 bitmap for the 1-bit kind and a screen-depth one for the
    // other; missing pixel data reads as 0.
    virtual int read(const char* fileName, long x, long y);
    // Writes an XBM file at depth 1, else an XPM2 file with as many
    // characters a pixel as its colours need.  Nothing is reported.
    int saveAscii(const char* fileName) const;

private:
    friend class ZamDisplay;

    // The screen bitmap: the display fills in the root window and its size;
    // no pixmap is made and it is not filed.
    explicit ZamBitmap(ZamDisplay* display);

    std::optional<std::string> name_;
    unsigned short depth_ = 1;
    // The caller's pixel data while the pixmap is being made.
    unsigned char* data_ = nullptr;
    int count_ = 0;
    ZamList colors_;
    uint32_t transparentPixel_ = noTransparentPixel;
    ZamBitmap* mask_ = nullptr;
};

#endif
