/*
 * Builds two 1-bit pictures out of filled rectangles. Each drawing function starts from an
 * all-clear raster of the size the header gives and sets pixels in it. The public functions hold
 * the results in function-local statics, so the pointers they return stay valid after the call.
 */
#include <orvex/app/window_pictures.h>

#include <cstddef>
#include <vector>

namespace orvex {

namespace {

class bitmap {
public:
    // The width rounds up to whole bytes: 176 pixels give a stride of 22, and 34 rows take 748
    // zeroed bytes.
    bitmap(int width, int height) : stride_((width + 7) / 8), bits_(static_cast<std::size_t>(stride_) * height) {}

    void set(int x, int y) { bits_[static_cast<std::size_t>(y) * stride_ + x / 8] |= static_cast<unsigned char>(1u << (x % 8)); }

    // x2 and y2 are exclusive, and nothing clips, so callers must keep the rectangle inside the
    // bitmap.
    void fill(int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                set(x, y);
    }

    const unsigned char* bits() const { return bits_.data(); }

private:
    int stride_;
    std::vector<unsigned char> bits_;
};

bitmap draw_logo()
{
    bitmap b(logo_width, logo_height);
    b.fill(0, 0, logo_width, 2);
    b.fill(0, logo_height - 2, logo_width, logo_height);
    b.fill(0, 0, 2, logo_height);
    b.fill(logo_width - 2, 0, logo_width, logo_height);
    for (int x = 6; x + 4 < logo_width - 2; x += 10) {
        b.fill(x, 3, x + 4, 6);
        b.fill(x, logo_height - 6, x + 4, logo_height - 3);
    }
    b.fill(2, 8, logo_width - 2, 9);
    b.fill(2, logo_height - 9, logo_width - 2, logo_height - 8);
    // (176 - 4) / 5 is 34, which puts the four dividers at x 36, 70, 104 and 138.
    const int frame = (logo_width - 4) / 5;
    for (int i = 1; i < 5; ++i)
        b.fill(2 + i * frame, 8, 4 + i * frame, logo_height - 8);
    return b;
}

bitmap draw_arrow()
{
    bitmap b(arrow_width, arrow_height);
    const int middle = arrow_height / 2;
    const int head = 36;  // where the shaft ends and the head begins
    b.fill(4, middle - 12, head, middle + 13);
    // The head narrows from half the height to its point at the right.
    for (int x = head; x < arrow_width - 4; ++x) {
        // With middle 70, half falls from 62 at x 36 to 2 at x 59.
        const int half = (arrow_width - 4 - x) * (middle - 8) / (arrow_width - 4 - head);
        b.fill(x, middle - half, x + 1, middle + half + 1);
    }
    return b;
}

}  // namespace

const unsigned char* logo_bits()
{
    static const bitmap logo = draw_logo();
    return logo.bits();
}

const unsigned char* arrow_bits()
{
    static const bitmap arrow = draw_arrow();
    return arrow.bits();
}

}  // namespace orvex
