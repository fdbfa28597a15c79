// TavBitmap: a picture on the X server, from a bitmap file (found through
// the director's path) or made empty to draw into, with an optional mask
// whose clear bits are transparent.  Reference counted: lock keeps it,
// unLock lets go, and the last unLock of a locked bitmap frees it.
#ifndef TAV_BITMAP_H
#define TAV_BITMAP_H

#include <string>

class TavDirector;
class ZamBitmap;

class TavBitmap
{
public:
    // Empty, of the depth (1, or the screen's for anything above).
    TavBitmap(TavDirector* director, int width, int height, int depth);
    // Of depth 1 from X bitmap data: rows padded to bytes, the leftmost
    // pixel in the lowest bit.
    TavBitmap(TavDirector* director, int width, int height, const unsigned char* bits);
    ~TavBitmap();
    TavBitmap(const TavBitmap&) = delete;
    TavBitmap& operator=(const TavBitmap&) = delete;

    // Read from a file; null when it is missing or unreadable.
    static TavBitmap* read(TavDirector* director, const char* name);
    // What shows in place of a file that cannot be read: a framed question
    // mark of depth 1, named "TavUnknownBitmap".  A new one on each call;
    // null without a display.
    static TavBitmap* unknown(TavDirector* director);

    void lock() { ++count_; }
    // Frees the bitmap when the last lock goes.
    void unLock();
    int width() const;
    int height() const;
    int depth() const;
    // The file it came from, or empty.
    const char* getName() const { return name_.c_str(); }
    // The bitmap holds (locks) its mask; a mask must have depth 1.
    int setMask(TavBitmap* mask);
    TavBitmap* getMask() const { return mask_; }

    ZamBitmap* zam() const { return bitmap_; }
    TavDirector* director() const { return director_; }

private:
    TavBitmap(TavDirector* director, ZamBitmap* bitmap, const char* name);
    TavDirector* director_;
    ZamBitmap* bitmap_;
    std::string name_;
    TavBitmap* mask_ = nullptr;
    int count_ = 0;
};

#endif
