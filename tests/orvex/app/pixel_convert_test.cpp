/*
 * Checks the conversions between RGB, luma and YUV on small buffers with known results. Black and
 * white sit at luma 16 and 235, and both directions must respect that range. Several tests fill
 * the output with a marker value first, so that pixels a conversion leaves alone can be told from
 * those it writes.
 */
#include <orvex/app/pixel_convert.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pixel_convert_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;

TEST(Rgb2y, WhiteAndBlackMeetTheVideoRange)
{
    for (int depth : {3, 4}) {
        // Eight bytes serve two RGBA pixels; depth 3 needs its own six, or the first alpha byte
        // would be read as the second pixel's red.
        bytes rgb = {255, 255, 255, 0, 0, 0, 0, 0};  // white then black (RGBA: alpha ignored)
        if (depth == 3)
            rgb = {255, 255, 255, 0, 0, 0};
        bytes y(2, 0);
        EXPECT_EQ(rgb2y(rgb.data(), y.data(), 2, 1, depth), 0);
        EXPECT_EQ(y, (bytes{235, 16})) << depth;
    }
}

TEST(Rgb2y, OddWidthLeavesTheLastPixelOfEachRowAlone)
{
    bytes rgb(5 * 2 * 3, 255);
    bytes y(10, 7);
    rgb2y(rgb.data(), y.data(), 5, 2, 3);
    // Pixels are handled in pairs, so the fifth of each row keeps its 7, while the second row
    // still starts at its own first pixel.
    EXPECT_EQ(y, (bytes{235, 235, 235, 235, 7, 235, 235, 235, 235, 7}));
}

TEST(Rgb2y, FractionsCarryAlongTheRowAndRestartOnEachRow)
{
    // A flat grey row: with the fraction carried, the luma of the first n
    // pixels adds up to the exact sum rounded down once, never n times.
    const int width = 64;
    // The weights are 16-bit fractions: 56284 * 128 / 65536 is 109.93, and 16 on top gives 125.93.
    const std::uint32_t weight = (16829 + 33039 + 6416) * 128u;
    bytes rgb(width * 2 * 3, 128);
    bytes y(width * 2);
    rgb2y(rgb.data(), y.data(), width, 2, 3);
    for (int row = 0; row < 2; ++row) {
        std::uint64_t sum = 0;
        for (int x = 0; x < width; ++x) {
            sum += y[row * width + x] - 16;
            // The carry starts at the pixel's own fraction, not at 0. The first pixel thus gets
            // 0.93 + 109.93 = 110.86, which rounds down to 110 and is stored as 126.
            std::uint64_t exact = (weight & 0xffff) + std::uint64_t(weight) * (x + 1);
            ASSERT_EQ(sum, exact >> 16) << "row " << row << " pixel " << x;
        }
    }
    // 125.93 comes out as a mix of 125 and 126.
    EXPECT_NE(std::find(y.begin(), y.end(), 125), y.end());
    EXPECT_NE(std::find(y.begin(), y.end(), 126), y.end());
}

TEST(YuvAndY, LumaSurvivesTheRoundTripAndChromaIsNeutral)
{
    bytes luma = {16, 17, 100, 128, 200, 235};
    bytes yuv(luma.size() * 2, 0);
    bytes back(luma.size(), 0);
    EXPECT_EQ(y2yuv(luma.data(), yuv.data(), 3, 2, 2), 0);
    // Chroma comes first in each pair, 128 being neutral, and luma second. The odd width of 3
    // loses nothing here: all six samples are converted.
    EXPECT_EQ(yuv, (bytes{128, 16, 128, 17, 128, 100, 128, 128, 128, 200, 128, 235}));
    EXPECT_EQ(yuv2y(yuv.data(), back.data(), 3, 2, 1), 0);
    EXPECT_EQ(back, luma);
}

TEST(Y2rgb, ExpandsTheVideoRangeAndClamps)
{
    struct grey_case {
        unsigned char y, grey;
    };
    // Grey is (y - 16) * 255 / 219 rounded down: 126 gives 128.08, so 128, and 17 gives 1. Luma
    // outside 16 to 235 clamps to 0 or 255.
    const grey_case cases[] = {{0, 0}, {15, 0}, {16, 0}, {17, 1}, {126, 128}, {235, 255}, {236, 255}, {255, 255}};
    for (const grey_case& c : cases) {
        bytes luma = {c.y, c.y};
        bytes rgba(8, 9);
        y2rgb(luma.data(), rgba.data(), 2, 1, 4);
        // All eight bytes are compared, so the fourth byte of each pixel must take the grey value
        // too.
        EXPECT_EQ(rgba, bytes(8, c.grey)) << int(c.y);
    }
}

TEST(Y2rgb, OddPixelCountLeavesTheLastPixel)
{
    bytes luma = {235, 235, 235};
    bytes rgb(9, 7);
    y2rgb(luma.data(), rgb.data(), 3, 1, 3);
    EXPECT_EQ(rgb, (bytes{255, 255, 255, 255, 255, 255, 7, 7, 7}));
}

TEST(Convert2y, AcceptsRawRgbAndYuvOnly)
{
    bytes rgb = {255, 255, 255, 0, 0, 0};
    bytes yuv = {128, 50, 128, 60};
    bytes y(2, 0);
    int depth = 3;
    EXPECT_EQ(convert2y(rgb.data(), y.data(), 2, 1, 3, 0, &depth), 0);
    // Success sets the caller's depth to 1, that of a luma frame; the refused call below must
    // leave it at 3.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(y, (bytes{235, 16}));
    depth = 2;
    EXPECT_EQ(convert2y(yuv.data(), y.data(), 2, 1, 2, 12, &depth), 0);
    EXPECT_EQ(y, (bytes{50, 60}));

    depth = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(convert2y(rgb.data(), y.data(), 2, 1, 3, 14, &depth), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "convert2y: Invalid image type\n");
    EXPECT_EQ(depth, 3);
}

}  // namespace

}  // namespace pixel_convert_test
