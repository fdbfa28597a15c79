/*
 * Converts whole frames between luma, 4:2:2 and RGB or RGBA, reading one caller-supplied buffer
 * and writing another. Going to luma, RGB pixels are weighted in integer arithmetic while 4:2:2
 * simply gives up its luma bytes; convert2y picks between the two by format code. Going back, luma
 * gets neutral chroma or is looked up in a grey table that is built on first use.
 */
#include <orvex/app/pixel_convert.h>

#include <orvex/app/message_log.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvex {

namespace {

// Luma weights in 16.16 fixed point; their sum maps 255 to 219 above black.
constexpr std::uint32_t red_weight = 16829, green_weight = 33039, blue_weight = 6416;
// Slightly more than 255/219, so that truncation still reaches full white: luma 235 gives 219 *
// 1.1643856 = 255.0004, hence 255.
constexpr double luma_expansion = 1.1643856;

std::uint32_t weighted(const unsigned char* pixel)
{
    return red_weight * pixel[0] + green_weight * pixel[1] + blue_weight * pixel[2];
}

// Grey for each luma value, computed once: the expansion is done in double
// precision and kept in single precision before truncation, as it always was.
const std::array<unsigned char, 256>& expanded_luma()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int y = 0; y < 256; ++y) {
            // Luma 128 gives 112 * 1.1643856 = 130.41, kept as 130. Values under 16 come out
            // negative and those over 235 exceed 255, so both ends are clamped before the
            // narrowing to a byte.
            int v = static_cast<int>(static_cast<float>((y - 16) * luma_expansion));
            t[static_cast<std::size_t>(y)] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        return t;
    }();
    return table;
}

}  // namespace

int rgb2y(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    const std::size_t row_in = static_cast<std::size_t>(width) * depth;
    const int pairs = width / 2;
    for (int y = 0; y < height; ++y) {
        const unsigned char* s = source + y * row_in;
        unsigned char* d = destination + static_cast<std::size_t>(y) * width;
        // The carry starts from the row's first pixel itself, so the first
        // luma of a row is rounded by its own fraction.
        std::uint32_t carry = weighted(s) & 0xffff;
        for (int i = 0; i < 2 * pairs; ++i, s += depth) {
            // The fraction that the shift drops is added to the next pixel, so a flat colour keeps
            // its average along the row. Pure red (255, 0, 0) weighs 4291395, which is 65 and a
            // remainder of 31555: the first pixel becomes 81, the second 82.
            std::uint32_t sum = weighted(s) + carry;
            d[i] = static_cast<unsigned char>(16 + (sum >> 16));
            carry = sum & 0xffff;
        }
    }
    return 0;
}

int yuv2y(const unsigned char* source, unsigned char* destination, int width, int height, int)
{
    // Pairs are counted over the whole frame, not row by row, so rows must follow each other
    // without padding.
    const std::size_t pairs = static_cast<std::size_t>(width) * height / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        destination[2 * i] = source[4 * i + 1];
        destination[2 * i + 1] = source[4 * i + 3];
    }
    return 0;
}

int y2yuv(const unsigned char* source, unsigned char* destination, int width, int height, int)
{
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        destination[2 * i] = 128;
        destination[2 * i + 1] = source[i];
    }
    return 0;
}

int y2rgb(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    const std::array<unsigned char, 256>& grey = expanded_luma();
    // Rounds the pixel count of the whole frame down to even: a 3 by 3 frame has 9 pixels and 8
    // are written.
    const std::size_t pixels = static_cast<std::size_t>(width) * height / 2 * 2;
    for (std::size_t i = 0; i < pixels; ++i) {
        unsigned char v = grey[source[i]];
        unsigned char* d = destination + i * depth;
        for (int c = 0; c < depth; ++c)
            d[c] = v;
    }
    return 0;
}

int convert2y(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
              format_code code, int* new_depth)
{
    // A refused code returns before anything is written, leaving *new_depth and the destination as
    // they were.
    if (code != 0 && code != 12) {
        wprint("convert2y: Invalid image type\n");
        return -1;
    }
    *new_depth = 1;
    return code == 0 ? rgb2y(source, destination, width, height, depth)
                     : yuv2y(source, destination, width, height, depth);
}

}  // namespace orvex
