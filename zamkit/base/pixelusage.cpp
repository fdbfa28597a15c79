/*
 * Counts how often each pixel value occurs in a bitmap and ranks the values by use. The
 * constructor does all the work: it fetches the pixel data, count builds entries_ and its inverse
 * positionOf_, and queryColors then fills in the colours of the entries. The data is kept
 * afterwards because positions reads the rows again to translate them. When the data is missing or
 * refused, data_ is null, which is what isValid reports, and positions must not be called.
 */
#include <zamkit/base/pixelusage.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/render/rect.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

ZamPixelUsage::ZamPixelUsage(const ZamBitmap& bitmap)
    : data_(nullptr, ZamFree), width_(bitmap.getWidth()), height_(bitmap.getHeight())
{
    unsigned short depth = bitmap.depth();
    pixelBytes_ = depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
    unsigned long size = 0;
    ZamRect all(0, 0, width_, height_);
    data_.reset(bitmap.getDisplay()->getBitmapData(&bitmap, size, all));
    // Dropping the data marks the object as not valid. A height of 0 has to leave here, before the
    // division by it below.
    if (!data_ || depth == 1 || height_ == 0) {
        data_.reset();
        return;
    }
    rowBytes_ = size / height_;
    // Data in a layout other than the one agreed on is not guessed at.
    if (rowBytes_ < static_cast<unsigned long>(width_) * pixelBytes_) {
        data_.reset();
        return;
    }
    count();
    queryColors(bitmap);
}

ZamPixelUsage::~ZamPixelUsage() = default;

uint32_t ZamPixelUsage::valueAt(const unsigned char* row, unsigned int x) const
{
    if (pixelBytes_ == 1)
        return row[x];
    if (pixelBytes_ == 2) {
        // Copying the bytes avoids reading through a pointer that may not be aligned for the wider
        // type.
        uint16_t value;
        std::memcpy(&value, row + 2 * x, 2);
        return value;
    }
    uint32_t value;
    std::memcpy(&value, row + 4 * x, 4);
    return value;
}

void ZamPixelUsage::count()
{
    // Pixels come in runs: the last value's counter is reused until the
    // value changes, which spares most lookups.
    std::unordered_map<uint32_t, uint32_t> counts;
    for (unsigned int y = 0; y < height_; y++) {
        const unsigned char* row = data_.get() + y * rowBytes_;
        // The null counter forces a lookup for the first pixel of a row, so the initial 0 in last
        // is never taken for a value already seen. The pointer stays good while the map grows,
        // since an unordered_map does not move its elements.
        uint32_t* counter = nullptr;
        uint32_t last = 0;
        for (unsigned int x = 0; x < width_; x++) {
            uint32_t value = valueAt(row, x);
            if (!counter || value != last) {
                counter = &counts[value];
                last = value;
            }
            ++*counter;
        }
    }
    entries_.reserve(counts.size());
    for (const auto& [value, uses] : counts)
        entries_.push_back(Entry{value, uses, 0, 0, 0});
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // The map has no defined order, so ties are settled by value to make the result
        // repeatable. Value 4 used 8 times, with 9 and 2 used 5 times each, gives 4, 2, 9.
        return a.count != b.count ? a.count > b.count : a.value < b.value;
    });
    for (uint32_t i = 0; i < entries_.size(); i++)
        positionOf_[entries_[i].value] = i;
}

void ZamPixelUsage::queryColors(const ZamBitmap& bitmap)
{
    // One request for many colours; large tables go in slices that stay
    // well inside any server's request size.
    constexpr std::size_t slice = 8192;
    ZamDisplay* display = bitmap.getDisplay();
    std::vector<XColor> colors(std::min(entries_.size(), slice));
    // With 20000 entries the slices are 8192, 8192 and 3616, all passing through the same array.
    for (std::size_t first = 0; first < entries_.size(); first += slice) {
        std::size_t n = std::min(slice, entries_.size() - first);
        for (std::size_t i = 0; i < n; i++)
            colors[i].pixel = entries_[first + i].value;
        XQueryColors(display->getXDisplay(), display->getColormap(), colors.data(),
                     static_cast<int>(n));
        for (std::size_t i = 0; i < n; i++) {
            Entry& entry = entries_[first + i];
            entry.red = colors[i].red;
            entry.green = colors[i].green;
            entry.blue = colors[i].blue;
        }
    }
}

// The caller provides room for width_ numbers and a y below the height. A row of values 7 7 3,
// with 7 the most used and 3 the next, gives 0 0 1.
void ZamPixelUsage::positions(unsigned int y, uint32_t* out) const
{
    const unsigned char* row = data_.get() + y * rowBytes_;
    uint32_t last = 0;
    uint32_t position = 0;
    for (unsigned int x = 0; x < width_; x++) {
        uint32_t value = valueAt(row, x);
        if (x == 0 || value != last) {
            // The lookup needs no check for a missing value, because count has entered every pixel
            // of this same data.
            position = positionOf_.find(value)->second;
            last = value;
        }
        out[x] = position;
    }
}
