/*
 * Checks the arithmetic that takes pixels from one depth or colour space to another, on small
 * buffers whose expected bytes are written out by hand. One group covers changes of depth alone.
 * The others cover which pairs of format codes call for a conversion, what depths
 * convert_color_space reports back through its pointers, and the values that the line and frame
 * converters produce. Output buffers are often filled with a marker byte first, so that bytes left
 * alone can be told from bytes written.
 */
#include <orvex/app/color_space.h>
#include <orvex/app/pixel_convert.h>

#include "error_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace color_space_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;

TEST(ReconcileDepths, ConvertsTheSupportedPairs)
{
    orvex_test::error_capture errors;
    const bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    bytes out(8, 0xAA);
    // Going from 4 to 3 drops every fourth byte.
    EXPECT_EQ(reconcile_depths(rgba.data(), out.data(), 2, 4, 3), 0);
    EXPECT_EQ(bytes(out.begin(), out.begin() + 6), (bytes{1, 2, 3, 5, 6, 7}));

    const bytes rgb = {1, 2, 3, 5, 6, 7};
    // The alpha byte that is added is 0.
    EXPECT_EQ(reconcile_depths(rgb.data(), out.data(), 2, 3, 4), 0);
    EXPECT_EQ(out, (bytes{1, 2, 3, 0, 5, 6, 7, 0}));

    const bytes y = {9, 200};
    // A grey value is copied into all four bytes, alpha included, unlike the 0 that a colour pixel
    // gets above.
    EXPECT_EQ(reconcile_depths(y.data(), out.data(), 2, 1, 4), 0);
    EXPECT_EQ(out, (bytes{9, 9, 9, 9, 200, 200, 200, 200}));
    EXPECT_EQ(reconcile_depths(y.data(), out.data(), 2, 1, 3), 0);
    EXPECT_EQ(bytes(out.begin(), out.begin() + 6), (bytes{9, 9, 9, 200, 200, 200}));

    // Nothing is converted towards depth 1; 2 to 3 cannot be.
    bytes untouched(8, 0xAA);
    // A result of 0 does not mean that the output was written: going from 3 to 1 succeeds and
    // leaves the buffer as it was.
    EXPECT_EQ(reconcile_depths(rgb.data(), untouched.data(), 2, 3, 1), 0);
    EXPECT_EQ(reconcile_depths(rgb.data(), untouched.data(), 2, 2, 3), 1);
    EXPECT_EQ(untouched, bytes(8, 0xAA));
    const std::string log = errors.text();
    EXPECT_NE(log.find("DEBUG:  reconcile_depths\n"), std::string::npos);
    EXPECT_NE(log.find("Unable to reconcile depths. Stopping.\n"), std::string::npos);
}

TEST(ColorSpace, WhichPairsNeedAConversion)
{
    struct pair {
        format_code from, to;
        int expected;
    };
    // Codes that differ do not always need a conversion: 12 to 13 and 14 to 16 need none.
    const pair table[] = {
        {0, 12, 1}, {3, 14, 1}, {1, 4, 0},   {12, 0, 1},  {13, 14, 1}, {12, 13, 0},
        {14, 0, 1}, {14, 12, 1}, {14, 16, 0}, {14, 18, 1}, {18, 0, 0},  {31, 12, 0},
    };
    for (const pair& p : table)
        EXPECT_EQ(need_to_convert_color_space(p.from, p.to), p.expected) << p.from << " -> " << p.to;
}

TEST(ColorSpace, ConversionsLeaveTheDepthThatWasWritten)
{
    const bytes rgb = {255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255};
    bytes out(16, 0xAA);
    // Both depths are passed by pointer and may be changed by the call, so each row gives them
    // before and after. YUV to RGB is the only row here where the source depth changes, from 2 to
    // 3, and it leaves 3 as the target depth even though 4 was asked for.
    struct conversion {
        format_code from, to;
        int from_depth, to_depth;
        int depth_after, to_depth_after;
    };
    const conversion table[] = {
        {0, 12, 3, 3, 3, 2},   // RGB to YUV
        {0, 14, 3, 3, 3, 1},   // RGB to Y: one byte per pixel is written
        {12, 14, 2, 3, 2, 1},  // YUV to Y
        {12, 0, 2, 4, 3, 3},   // YUV to RGB
        {14, 0, 1, 4, 4, 4},   // Y to RGBA
        {14, 12, 1, 1, 1, 2},  // Y to YUV
    };
    for (const conversion& c : table) {
        int from_depth = c.from_depth, to_depth = c.to_depth;
        EXPECT_EQ(convert_color_space(c.from, c.to, 2, 2, &from_depth, &to_depth, rgb.data(), out.data()), 0);
        EXPECT_EQ(from_depth, c.depth_after) << c.from << " -> " << c.to;
        EXPECT_EQ(to_depth, c.to_depth_after) << c.from << " -> " << c.to;
    }
    int from_depth = 1, to_depth = 1;
    // A pair that cannot be converted is reported with 1.
    EXPECT_EQ(convert_color_space(14, 15, 2, 2, &from_depth, &to_depth, rgb.data(), out.data()), 1);

    // RGB to Y writes the luma of each pixel.
    from_depth = to_depth = 3;
    convert_color_space(0, 14, 2, 2, &from_depth, &to_depth, rgb.data(), out.data());
    // White and black give the ends of the video range, 235 and 16; pure red gives 81 and pure
    // blue 41.
    EXPECT_EQ(bytes(out.begin(), out.begin() + 4), (bytes{235, 16, 81, 41}));
}

TEST(ColorSpace, RgbLinesBecomeVideoYuv)
{
    const bytes black(8 * 3, 0);
    bytes line(8 * 2);
    line_of_rgb2yuv(black.data(), line.data(), 8, 3);
    // Each pixel takes two bytes, chroma first and luma second, so black is 0x80, 0x10.
    for (int i = 0; i < 16; i += 2) {
        EXPECT_EQ(line[i], 0x80);
        EXPECT_EQ(line[i + 1], 0x10);
    }

    // White in RGBA: luma 235, neutral chroma, alpha ignored.
    const bytes white(4 * 4, 255);
    line_of_rgb2yuv(white.data(), line.data(), 4, 4);
    EXPECT_EQ(bytes(line.begin(), line.begin() + 8), (bytes{128, 235, 128, 235, 128, 235, 128, 235}));

    // An odd width loses its last pixel.
    bytes odd(6, 0x55);
    line_of_rgb2yuv(black.data(), odd.data(), 3, 3);
    // Only the first two of the three pixels are written, as four bytes; the 0x55 marker survives
    // in the last two.
    EXPECT_EQ(odd, (bytes{0x80, 0x10, 0x80, 0x10, 0x55, 0x55}));
}

TEST(ColorSpace, YuvToRgbClampsAndRoundTripsCloseToTheSource)
{
    // Neutral chroma with luma 16, 235, 0 and 255. The last two lie outside the video range and
    // must clamp to black and white, where arithmetic without a limit would leave the range of a
    // byte.
    const bytes yuv = {128, 16, 128, 235, 128, 0, 128, 255};
    bytes rgb(12), rgba(16);
    generalized_yuv2rgb(4, 1, 3, yuv.data(), rgb.data());
    EXPECT_EQ(rgb, (bytes{0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}));
    generalized_yuv2rgb(4, 1, 4, yuv.data(), rgba.data());
    EXPECT_EQ(bytes(rgba.begin() + 4, rgba.begin() + 8), (bytes{255, 255, 255, 0}));

    // Away from their edges, where the chroma filter blends neighbours,
    // colour bars survive the 4:2:2 round trip within the rounding of both
    // directions.
    const bytes colours = {255, 255, 0, 0, 255, 255, 255, 0, 255, 0, 0, 255, 40, 200, 90};
    // Bars of an even width keep each pair of pixels that shares its chroma within one colour.
    const int bar = 8, count = 5, width = bar * count;
    bytes bars;
    for (int b = 0; b < count; ++b)
        for (int x = 0; x < bar; ++x)
            bars.insert(bars.end(), colours.begin() + b * 3, colours.begin() + b * 3 + 3);
    bytes through(width * 2), back(bars.size());
    rgb2yuv(width, 1, 3, bars.data(), through.data());
    generalized_yuv2rgb(width, 1, 3, through.data(), back.data());
    for (int b = 0; b < count; ++b)
        for (int x = 2; x < bar - 2; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(int(back[(b * bar + x) * 3 + c]) - int(colours[b * 3 + c])), 2)
                    << "bar " << b << " pixel " << x << " channel " << c;
}

}  // namespace

}  // namespace color_space_test
