// ZamPixelRowWriter: how the bitmap file readers hand decoded pixels to a
// port.  A reader decodes rows of colour-table entry numbers and knows the
// value of each entry; the writer turns them into the data that
// ZamDisplay::putBitmapData takes for the port's depth (packed bits at
// depth 1, one byte a pixel up to depth 8, one 0x00RRGGBB value a pixel
// deeper) and writes them a band of rows at a time, so that no image-sized
// copy is ever made.
#ifndef ZAMKIT_BASE_PIXELROWWRITER_H
#define ZAMKIT_BASE_PIXELROWWRITER_H

#include <cstdint>
#include <memory>

class ZamColor;
class ZamPort;

class ZamPixelRowWriter
{
public:
    ZamPixelRowWriter(ZamPort* port, unsigned int width);
    ~ZamPixelRowWriter();
    ZamPixelRowWriter(const ZamPixelRowWriter&) = delete;
    ZamPixelRowWriter& operator=(const ZamPixelRowWriter&) = delete;

    // The value that stands for a colour in the data of a port of the
    // screen depth: the colour's pixel up to depth 8, else 0x00RRGGBB from
    // the high bytes of its components.
    static uint32_t valueOf(const ZamColor* color, unsigned short screenDepth);
    // The 0x00RRGGBB value of 16-bit components, for a port deeper than 8.
    static uint32_t valueOf(unsigned short red, unsigned short green, unsigned short blue);
    // How many rows of rowBytes bytes make a band of about a megabyte: at
    // least one, at most rows.  Readers gather their entry rows in such bands.
    static unsigned int bandRows(unsigned long rowBytes, unsigned int rows);

    // Writes rows of width entry numbers each, the first at x, y.  Every
    // entry number must have a value.  Answers 0 when no memory could be
    // had for a band.
    int put(long x, long y, unsigned int rows, const uint8_t* entries, const uint32_t* values);
    int put(long x, long y, unsigned int rows, const uint32_t* entries, const uint32_t* values);

private:
    template <typename Entry>
    int putRows(long x, long y, unsigned int rows, const Entry* entries, const uint32_t* values);
    template <typename Entry>
    void convertRow(const Entry* entries, const uint32_t* values, unsigned char* out) const;

    ZamPort* port_;
    unsigned int width_;
    unsigned short depth_;
    unsigned long rowBytes_;
    unsigned int bandRows_;
    // One band, made on first use and kept for the next.
    std::unique_ptr<unsigned char, void (*)(void*)> band_;
};

#endif
