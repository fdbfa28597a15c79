/*
 * Converts pixels between RGB, YUV and single-byte luma in fixed-point integers, and between pixel
 * depths. convert_color_space picks a converter from the two formats and then updates the caller's
 * depths to match. YUV is packed as Cb, Y, Cr, Y: four bytes for two pixels, which share their
 * chroma.
 */
#include <orvex/app/color_space.h>

#include <orvex/app/message_log.h>
#include <orvex/app/pixel_convert.h>

#include <cstddef>
#include <cstdint>

namespace orvex {

namespace {

// Fixed-point weights with 16 fractional bits.
constexpr std::int32_t luma_r = 16829, luma_g = 33039, luma_b = 6416;
// The half weights go to the pixels on either side and the full ones, about twice as large, to the
// pixel between. Each set adds up to 0 or 1, so a grey pixel gives practically no chroma and is
// stored as 128.
constexpr std::int32_t cb_half_r = -2426, cb_half_g = -4764, cb_half_b = 7190;
constexpr std::int32_t cr_half_r = 7192, cr_half_g = -6022, cr_half_b = -1169;
constexpr std::int32_t cb_full_r = -4852, cb_full_g = -9528, cb_full_b = 14381;
constexpr std::int32_t cr_full_r = 14385, cr_full_g = -12045, cr_full_b = -2339;

// The way back, also times 65536: 76310 is about 1.164, which stretches a luma range of 219 to
// 255.
constexpr std::int32_t yuv_y = 76310, yuv_r_cr = 104635, yuv_g_cb = -25690, yuv_g_cr = -53294, yuv_b_cb = 132278;

std::int32_t luma_sum(const unsigned char* p)
{
    return luma_r * p[0] + luma_g * p[1] + luma_b * p[2];
}

std::int32_t weighted(const unsigned char* p, std::int32_t r, std::int32_t g, std::int32_t b)
{
    return r * p[0] + g * p[1] + b * p[2];
}

// Takes a sum with 16 fractional bits. From 256 * 65536 up it becomes 255; below 65536, negative
// sums included, it becomes 0.
unsigned char clamped_channel(std::int32_t sum)
{
    if (sum >= 16777216)
        sum = 16777215;
    else if (sum < 65536)
        sum = 0;
    return static_cast<unsigned char>(sum >> 16);
}

// Expects luma with its 16 already taken off and chroma centred on 0. White, 235 - 16 = 219, gives
// 219 * 76310 >> 16 = 255.
template <int to_depth>
void put_rgb(unsigned char* out, std::int32_t y, std::int32_t cb, std::int32_t cr)
{
    out[0] = clamped_channel(yuv_y * y + yuv_r_cr * cr);
    out[1] = clamped_channel(yuv_y * y + yuv_g_cb * cb + yuv_g_cr * cr);
    out[2] = clamped_channel(yuv_y * y + yuv_b_cb * cb);
    if (to_depth == 4)
        out[3] = 0;
}

// Values under 16 count as black and do not go negative.
std::int32_t studio_luma(int y)
{
    return y > 16 ? y - 16 : 0;
}

template <int to_depth>
void yuv_pairs_to_rgb(long pairs, const unsigned char* source, unsigned char* destination)
{
    for (long i = 0; i < pairs; ++i, source += 4, destination += 2 * to_depth) {
        const std::int32_t cb = source[0] - 128;
        const std::int32_t cr = source[2] - 128;
        put_rgb<to_depth>(destination, studio_luma(source[1]), cb, cr);
        put_rgb<to_depth>(destination + to_depth, studio_luma(source[3]), cb, cr);
    }
}

}  // namespace

// Returns 0 when done and 1 for a pair of depths it does not handle, equal depths of 3 or 4 among
// them. With a target depth of 1 it returns 0 without writing anything.
int reconcile_depths(const unsigned char* source, unsigned char* destination, long count, int from_depth,
                     int to_depth)
{
    wprint("DEBUG:  reconcile_depths\n");
    if (to_depth == 1)
        return 0;
    if (from_depth == 4 && to_depth == 3) {
        for (long i = 0; i < count; ++i, source += 4, destination += 3) {
            destination[0] = source[0];
            destination[1] = source[1];
            destination[2] = source[2];
        }
    } else if (from_depth == 3 && to_depth == 4) {
        for (long i = 0; i < count; ++i, source += 3, destination += 4) {
            destination[0] = source[0];
            destination[1] = source[1];
            destination[2] = source[2];
            destination[3] = 0;
        }
    } else if (from_depth == 1 && (to_depth == 3 || to_depth == 4)) {
        // The grey value goes into every channel, the fourth included, whereas going from 3 to 4
        // sets that one to 0.
        for (long i = 0; i < count; ++i, destination += to_depth)
            for (int c = 0; c < to_depth; ++c)
                destination[c] = source[i];
    } else {
        wprint("Unable to reconcile depths. Stopping.\n");
        return 1;
    }
    return 0;
}

// A source format that is none of the three kinds gives 0.
int need_to_convert_color_space(format_code from, format_code to)
{
    if (image_type_is_rgb(from))
        return image_type_is_yuv(to) || image_type_is_y(to);
    if (image_type_is_yuv(from))
        return image_type_is_rgb(to) || image_type_is_y(to);
    if (image_type_is_y(from))
        return !image_type_is_y(to);
    return 0;
}

// Returns 1 for luma to luma, where nothing is written, and 0 otherwise, even when it just prints
// the message below. The depths are read by the converter first and changed afterwards.
int convert_color_space(format_code from, format_code to, int width, int height, int* from_depth, int* to_depth,
                        const unsigned char* source, unsigned char* destination)
{
    if (image_type_is_yuv(from) && image_type_is_rgb(to)) {
        generalized_yuv2rgb(width, height, *from_depth, source, destination);
        *from_depth = *to_depth = 3;
    } else if (image_type_is_rgb(from) && image_type_is_yuv(to)) {
        rgb2yuv(width, height, *from_depth, source, destination);
        *to_depth = 2;
    } else if (image_type_is_y(from) && image_type_is_y(to)) {
        return 1;
    } else if (image_type_is_y(from) && image_type_is_rgb(to)) {
        y2rgb(source, destination, width, height, *to_depth);
        *from_depth = *to_depth;
    } else if (image_type_is_y(from)) {
        // Luma and RGB targets were dealt with above, so any other target is written as YUV.
        y2yuv(source, destination, width, height, *to_depth);
        *to_depth = 2;
    } else if (image_type_is_rgb(from) && image_type_is_y(to)) {
        // What is written is what was converted: one byte per pixel.
        rgb2y(source, destination, width, height, *from_depth);
        *to_depth = 1;
    } else if (image_type_is_yuv(from) && image_type_is_y(to)) {
        yuv2y(source, destination, width, height, *from_depth);
        *to_depth = 1;
    } else if (!image_type_is_y(to)) {
        wprint("Expected to convert color space, but didn't need to do so.\n");
    }
    return 0;
}

// Rows are packed without padding, at two bytes per pixel in the output. Each row is converted on
// its own, so no carry passes from one to the next.
void rgb2yuv(int width, int height, int depth, const unsigned char* source, unsigned char* destination)
{
    const std::size_t in_row = static_cast<std::size_t>(width) * depth;
    const std::size_t out_row = static_cast<std::size_t>(width) * 2;
    for (int y = 0; y < height; ++y)
        line_of_rgb2yuv(source + y * in_row, destination + y * out_row, width, depth);
}

void line_of_rgb2yuv(const unsigned char* source, unsigned char* destination, int width, int depth)
{
    const int pairs = width / 2;
    if (pairs <= 0)
        return;
    // The fractions that each sum leaves below its 16 integer bits are carried
    // into the next one, so that rounding errors do not pile up along a line.
    std::int32_t y_carry = luma_sum(source) & 0xFFFF;
    std::int32_t cb_carry = 0, cr_carry = 0;
    for (int k = 0; k < pairs; ++k, destination += 4) {
        const unsigned char* even = source + static_cast<std::size_t>(2 * k) * depth;
        const unsigned char* odd = even + depth;
        // The first pixel has no left neighbour and stands in for it, which keeps the sum of the
        // weights the same.
        const unsigned char* before = k == 0 ? even : even - depth;

        std::int32_t cb = weighted(before, cb_half_r, cb_half_g, cb_half_b) +
                          weighted(even, cb_full_r, cb_full_g, cb_full_b) +
                          weighted(odd, cb_half_r, cb_half_g, cb_half_b) + cb_carry;
        std::int32_t cr = weighted(before, cr_half_r, cr_half_g, cr_half_b) +
                          weighted(even, cr_full_r, cr_full_g, cr_full_b) +
                          weighted(odd, cr_half_r, cr_half_g, cr_half_b) + cr_carry;
        // The mask matches the shift below for negative sums too: -1 gives -1 and a carry of
        // 65535, and -65536 + 65535 is -1 again.
        cb_carry = cb & 0xFFFF;
        cr_carry = cr & 0xFFFF;

        std::int32_t y0 = luma_sum(even) + y_carry;
        y_carry = y0 & 0xFFFF;
        std::int32_t y1 = luma_sum(odd) + y_carry;
        y_carry = y1 & 0xFFFF;

        destination[0] = static_cast<unsigned char>((cb >> 16) + 128);
        // Black becomes 16. For white the weights add up to 56284, and 56284 * 255 >> 16 is 219,
        // stored as 235.
        destination[1] = static_cast<unsigned char>((y0 >> 16) + 16);
        destination[2] = static_cast<unsigned char>((cr >> 16) + 128);
        destination[3] = static_cast<unsigned char>((y1 >> 16) + 16);
    }
}

void generalized_yuv2rgb(int width, int height, int depth, const unsigned char* source, unsigned char* destination)
{
    // The rows follow each other without gaps, so the image is treated as one long line of pairs.
    // Widening before the multiplication helps where long is larger than int.
    const long pairs = static_cast<long>(width) * height / 2;
    if (depth == 4)
        yuv_pairs_to_rgb<4>(pairs, source, destination);
    else
        yuv_pairs_to_rgb<3>(pairs, source, destination);
}

// Converts one pixel with the same arithmetic as the image converter, taking the bytes as they are
// stored.
void yuv_to_rgb(int y, int cb, int cr, unsigned char rgb[3])
{
    put_rgb<3>(rgb, studio_luma(y), cb - 128, cr - 128);
}

}  // namespace orvex
