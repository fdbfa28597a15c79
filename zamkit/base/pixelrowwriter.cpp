/*
 * Converts rows of colour-table entry numbers into the pixel data of a port and sends them to the
 * display. The constructor fixes the row layout from the port's depth, read once, and both put
 * overloads end in putRows, which fills the band through convertRow and writes it out before
 * filling it again. The values table passed to put must hold numbers in the form valueOf answers,
 * since convertRow stores them unchanged or cut to the size of a pixel.
 */
#include <zamkit/base/pixelrowwriter.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/port.h>
#include <zamkit/render/rect.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A band of about a megabyte keeps the requests large and the copy small.
constexpr unsigned long bandBytes = 1UL << 20;

} // namespace

ZamPixelRowWriter::ZamPixelRowWriter(ZamPort* port, unsigned int width)
    : port_(port), width_(width), depth_(port->depth()), band_(nullptr, ZamFree)
{
    // For a width of 10 a row takes 2 bytes at depth 1, 10 bytes up to depth 8 and 40 bytes above.
    if (depth_ == 1)
        rowBytes_ = (static_cast<unsigned long>(width) + 7) / 8;
    else if (depth_ <= 8)
        rowBytes_ = width;
    else
        rowBytes_ = static_cast<unsigned long>(width) * 4;
    // With no row count known yet, only the band size limits this; putRows lowers it when it makes
    // the band.
    bandRows_ = bandRows(rowBytes_, std::numeric_limits<unsigned int>::max());
}

ZamPixelRowWriter::~ZamPixelRowWriter() = default;

uint32_t ZamPixelRowWriter::valueOf(const ZamColor* color, unsigned short screenDepth)
{
    if (screenDepth <= 8)
        return static_cast<uint32_t>(color->getIndex());
    unsigned short red, green, blue;
    color->getRGB(red, green, blue);
    return valueOf(red, green, blue);
}

unsigned int ZamPixelRowWriter::bandRows(unsigned long rowBytes, unsigned int rows)
{
    // The inner max keeps a width of 0 from dividing by zero, the outer one gives a row longer
    // than a band a band of its own. Rows of 4000 bytes give 262.
    unsigned long fit = std::max(1UL, bandBytes / std::max(rowBytes, 1UL));
    return static_cast<unsigned int>(std::min(fit, static_cast<unsigned long>(rows)));
}

uint32_t ZamPixelRowWriter::valueOf(unsigned short red, unsigned short green, unsigned short blue)
{
    return static_cast<uint32_t>(red >> 8) << 16 | static_cast<uint32_t>(green >> 8) << 8 |
           static_cast<uint32_t>(blue >> 8);
}

int ZamPixelRowWriter::put(long x, long y, unsigned int rows, const uint8_t* entries,
                           const uint32_t* values)
{
    return putRows(x, y, rows, entries, values);
}

int ZamPixelRowWriter::put(long x, long y, unsigned int rows, const uint32_t* entries,
                           const uint32_t* values)
{
    return putRows(x, y, rows, entries, values);
}

template <typename Entry>
void ZamPixelRowWriter::convertRow(const Entry* entries, const uint32_t* values,
                                   unsigned char* out) const
{
    if (depth_ == 1) {
        // The loop only sets bits, so what the last band left here must be cleared first. The
        // leftmost pixel is the high bit: pixel 10 sets 0x20 in byte 1.
        std::memset(out, 0, rowBytes_);
        for (unsigned int i = 0; i < width_; i++)
            if (values[entries[i]] & 1)
                out[i >> 3] = static_cast<unsigned char>(out[i >> 3] | (0x80 >> (i & 7)));
    } else if (depth_ <= 8) {
        for (unsigned int i = 0; i < width_; i++)
            out[i] = static_cast<unsigned char>(values[entries[i]]);
    } else {
        for (unsigned int i = 0; i < width_; i++)
            std::memcpy(out + 4 * i, &values[entries[i]], 4);
    }
}

template <typename Entry>
int ZamPixelRowWriter::putRows(long x, long y, unsigned int rows, const Entry* entries,
                               const uint32_t* values)
{
    if (width_ == 0 || rows == 0)
        return 1;
    // The first call that writes anything sizes the band for good; a later call with more rows
    // just takes more turns. bandRows_ changes only after the allocation succeeded, so it always
    // matches the block.
    if (!band_) {
        unsigned int most = std::min(rows, bandRows_);
        band_.reset(static_cast<unsigned char*>(ZamMalloc(rowBytes_ * most)));
        if (!band_)
            return 0;
        bandRows_ = most;
    }
    ZamDisplay* display = port_->getDisplay();
    for (unsigned int done = 0; done < rows;) {
        unsigned int band = std::min(bandRows_, rows - done);
        for (unsigned int r = 0; r < band; r++)
            convertRow(entries + static_cast<unsigned long>(done + r) * width_, values,
                       band_.get() + r * rowBytes_);
        // The rectangle and the byte count follow the band at hand, as the last may be shorter:
        // 600 rows in bands of 262 go out as 262, 262 and 76.
        ZamRect rect(static_cast<int>(x), static_cast<int>(y + done), width_, band);
        display->putBitmapData(port_, rect, band_.get(), rowBytes_ * band);
        done += band;
    }
    return 1;
}
