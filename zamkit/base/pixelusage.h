// ZamPixelUsage: the pixel values of a whole bitmap, counted and ordered by
// decreasing use, with their colours.  The writers of colour-mapped files
// (the toolkit's P0 kind and XPM2) number their colours by this order, so
// that the most used colour gets the first entry.  Values of equal use
// keep the order of the values themselves.
#ifndef ZAMKIT_BASE_PIXELUSAGE_H
#define ZAMKIT_BASE_PIXELUSAGE_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ZamBitmap;

class ZamPixelUsage
{
public:
    struct Entry
    {
        uint32_t value;
        uint32_t count;
        unsigned short red, green, blue;
    };

    // Reads the bitmap's pixel data (deeper than 1) and counts it.
    explicit ZamPixelUsage(const ZamBitmap& bitmap);
    ~ZamPixelUsage();
    ZamPixelUsage(const ZamPixelUsage&) = delete;
    ZamPixelUsage& operator=(const ZamPixelUsage&) = delete;

    // 0 when the pixel data could not be had.
    int isValid() const { return data_ != nullptr; }
    // The used values, most used first.
    const std::vector<Entry>& entries() const { return entries_; }
    // The position in entries() of each pixel of row y.
    void positions(unsigned int y, uint32_t* out) const;

private:
    uint32_t valueAt(const unsigned char* row, unsigned int x) const;
    void count();
    void queryColors(const ZamBitmap& bitmap);

    std::unique_ptr<unsigned char, void (*)(void*)> data_;
    unsigned int width_ = 0;
    unsigned int height_ = 0;
    unsigned long rowBytes_ = 0;
    unsigned int pixelBytes_ = 1;
    std::vector<Entry> entries_;
    std::unordered_map<uint32_t, uint32_t> positionOf_;
};

#endif
