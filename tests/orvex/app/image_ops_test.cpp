/*
 * Checks framing, interlacing, rotating, shrinking and scaling on raw pixel buffers. The tests
 * fill a source image with repeatable nonzero bytes, run an operation and compare the result with
 * rows or pixels read from the source, so a shifted or mixed-up sample shows. Refusals are checked
 * by return value and, where the message matters, by an error capture that has to exist before the
 * call. Resampled output is compared with a second path that sends one channel at a time through
 * filterzoom.
 */
#include <orvex/app/image_ops.h>
#include <orvex/imgproc/zoom.h>

#include "error_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace image_ops_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;

// An image whose every byte tells where it came from.
struct image {
    int width, height, depth;
    bytes data;

    // The seed depends only on width, height and depth, so images of the same shape hold the same
    // bytes in every run.
    image(int w, int h, int d) : width(w), height(h), depth(d), data(static_cast<std::size_t>(w) * h * d)
    {
        std::mt19937 random(static_cast<unsigned>(w * 31 + h * 7 + d));
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(1 + random() % 255);  // never 0, so black borders stand out
    }
    const unsigned char* pixel(int x, int y) const { return &data[(static_cast<std::size_t>(y) * width + x) * depth]; }
    // The end is counted from the row's start, since pixel(width, y) on the last row would index
    // past the data.
    bytes row(int y) const { return bytes(pixel(0, y), pixel(0, y) + static_cast<std::size_t>(width) * depth); }
};

// Rows lie without padding: with 720 pixels of 3 bytes, row 2 starts at byte 4320.
bytes row_of(const bytes& data, int width, int depth, int y)
{
    auto start = data.begin() + static_cast<std::ptrdiff_t>(y) * width * depth;
    return bytes(start, start + width * depth);
}

bool all_zero(const bytes& b)
{
    for (unsigned char v : b)
        if (v != 0)
            return false;
    return true;
}

TEST(FrameImage, VideoFramesGrowAndCropAboutTheMiddle)
{
    // Going from 486 to 576 rows adds 90, split into 45 black rows above and 45 below, so source
    // row 0 lands on row 45.
    const image source(720, 486, 3);
    bytes out(720 * 576 * 3);
    ASSERT_EQ(frame_image(source.data.data(), out.data(), 720, 486, 3, 720, 576, 3), 0);
    for (int y = 0; y < 576; ++y) {
        bytes r = row_of(out, 720, 3, y);
        if (y < 45 || y >= 45 + 486)
            EXPECT_TRUE(all_zero(r)) << "row " << y;
        else
            EXPECT_EQ(r, source.row(y - 45)) << "row " << y;
    }

    // 480 rows are 6 fewer: 3 go from the top and 3 from the bottom, so output row 0 is source row
    // 3.
    ASSERT_EQ(frame_image(source.data.data(), out.data(), 720, 486, 3, 720, 480, 3), 0);
    for (int y = 0; y < 480; ++y)
        ASSERT_EQ(row_of(out, 720, 3, y), source.row(y + 3)) << "row " << y;

    const image wide(641, 4, 3);
    ASSERT_EQ(frame_image(wide.data.data(), out.data(), 641, 4, 3, 640, 4, 3), 0);
    for (int y = 0; y < 4; ++y) {
        bytes expected(wide.pixel(0, y), wide.pixel(640, y));  // all but the rightmost column
        EXPECT_EQ(row_of(out, 640, 3, y), expected);
    }
}

TEST(FrameImage, OddDifferencesGoRightAndBottomInBothDirectionsAtOnce)
{
    // 6 x 4 into 11 x 1: 2 columns added left, 3 right; 1 row cropped at the
    // top and 2 at the bottom.
    const image source(6, 4, 3);
    bytes out(11 * 1 * 3, 0xAA);
    ASSERT_EQ(frame_image(source.data.data(), out.data(), 6, 4, 3, 11, 1, 3), 0);
    // At 3 bytes a pixel, the 2 black columns on the left take 6 bytes and the 3 on the right take
    // 9.
    bytes expected(6, 0);
    bytes kept = source.row(1);
    expected.insert(expected.end(), kept.begin(), kept.end());
    expected.insert(expected.end(), 9, 0);
    EXPECT_EQ(out, expected);

    // 5 columns fewer: 2 cropped on the left, 3 on the right.
    const image wide(10, 1, 1);
    bytes narrow(5);
    ASSERT_EQ(frame_image(wide.data.data(), narrow.data(), 10, 1, 1, 5, 1, 1), 0);
    EXPECT_EQ(narrow, bytes(wide.pixel(2, 0), wide.pixel(7, 0)));
}

TEST(FrameImage, DepthChangesKeepTheFirstBytesAndAddZeros)
{
    // Six pixels go from 3 bytes to 4 and back. The way back drops just the added byte, so the
    // first image must return unchanged.
    const image rgb(3, 2, 3);
    bytes rgba(3 * 2 * 4);
    ASSERT_EQ(frame_image(rgb.data.data(), rgba.data(), 3, 2, 3, 3, 2, 4), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bytes(&rgba[i * 4], &rgba[i * 4 + 3]), bytes(&rgb.data[i * 3], &rgb.data[i * 3 + 3]));
        EXPECT_EQ(rgba[i * 4 + 3], 0);
    }
    bytes back(3 * 2 * 3);
    ASSERT_EQ(frame_image(rgba.data(), back.data(), 3, 2, 4, 3, 2, 3), 0);
    EXPECT_EQ(back, rgb.data);
}

TEST(FrameImage, EmptyOrOversizedFramesAreRefusedWithAMessage)
{
    // A zero width, a negative height and a size far beyond 32 bits (100000 x 100000 x 3 is 30
    // billion bytes) must return -1 with nothing written, which the 0xAA fill would reveal.
    const image source(4, 4, 3);
    bytes out(64, 0xAA);
    orvex_test::error_capture errors;
    EXPECT_EQ(frame_image(source.data.data(), out.data(), 4, 4, 3, 0, 480, 3), -1);
    EXPECT_EQ(frame_image(source.data.data(), out.data(), 4, 4, 3, 4, -2, 3), -1);
    EXPECT_EQ(frame_image(source.data.data(), out.data(), 4, 4, 3, 100000, 100000, 3), -1);
    EXPECT_EQ(out, bytes(64, 0xAA));
    EXPECT_NE(errors.text().find("Cannot resize an image to 0 x 480 pixels"), std::string::npos);
}

TEST(TallHd, ShortFramesSitAtTheBottomAndTallOnesKeepTheirMiddle)
{
    // 1035 rows are 45 short of 1080, and all 45 black rows go on top instead of being split as in
    // frame_image.
    const image source(8, 1035, 3);
    bytes out(8 * 1080 * 3);
    int w = 0, h = 0, d = 0;
    ASSERT_EQ(do_tall_hd(source.data.data(), out.data(), 8, 1035, 3, &w, &h, &d), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(d, 3);
    for (int y = 0; y < 45; ++y)
        EXPECT_TRUE(all_zero(row_of(out, 8, 3, y))) << "row " << y;
    for (int y = 45; y < 1080; ++y)
        ASSERT_EQ(row_of(out, 8, 3, y), source.row(y - 45));

    // 1101 rows are 21 too many: 10 go from the top and 11 from the bottom.
    const image tall(2, 1101, 1);
    ASSERT_EQ(do_tall_hd(tall.data.data(), out.data(), 2, 1101, 1, &w, &h, &d), 0);
    for (int y = 0; y < 1080; ++y)
        ASSERT_EQ(row_of(out, 2, 1, y), tall.row(y + 10));
}

TEST(Fields, InterlacingAndDeinterlacingRoundTripForAnyHeight)
{
    // At odd heights the two fields differ by a line, so both parities are tried, and each
    // operation must undo the other.
    for (int h = 1; h <= 9; ++h) {
        const image frame(3, h, 2);
        bytes fields(frame.data.size()), back(frame.data.size());
        de_interlace(frame.data.data(), fields.data(), 3, h, 2);
        interlace(fields.data(), back.data(), 3, h, 2);
        EXPECT_EQ(back, frame.data) << "height " << h;
        interlace(frame.data.data(), fields.data(), 3, h, 2);
        de_interlace(fields.data(), back.data(), 3, h, 2);
        EXPECT_EQ(back, frame.data) << "height " << h;
    }
    // Five lines: the first field has three.
    const image five(1, 5, 1);
    bytes lines(5);
    interlace(five.data.data(), lines.data(), 1, 5, 1);
    EXPECT_EQ(lines, (bytes{five.data[0], five.data[3], five.data[1], five.data[4], five.data[2]}));
}

TEST(Rotation, HalfTurnsRgbAndRefusesOtherDepths)
{
    const image one(1, 1, 3);
    bytes out(3);
    ASSERT_EQ(rotate_image_180(one.data.data(), out.data(), 1, 1, 3), 0);
    EXPECT_EQ(out, one.data);

    // Pixel (x, y) lands on (2 - x, 1 - y), so pixel (0, 0) goes to index 5, byte 20. The four
    // bytes of a pixel keep their order.
    const image rgba(3, 2, 4);
    bytes turned(rgba.data.size());
    ASSERT_EQ(rotate_image_180(rgba.data.data(), turned.data(), 3, 2, 4), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bytes(rgba.pixel(x, y), rgba.pixel(x, y) + 4),
                      bytes(&turned[((1 - y) * 3 + 2 - x) * 4], &turned[((1 - y) * 3 + 2 - x) * 4 + 4]));

    orvex_test::error_capture errors;
    bytes untouched(8, 0xAA);
    const image yuv(2, 2, 2);
    EXPECT_EQ(rotate_image_180(yuv.data.data(), untouched.data(), 2, 2, 2), -1);
    EXPECT_EQ(rotate_image_180(yuv.data.data(), untouched.data(), 2, 2, 1), -1);
    EXPECT_EQ(untouched, bytes(8, 0xAA));
    EXPECT_EQ(errors.text(), "Rotating YUV images is not supported\nUnexpected depth 1\n");
}

TEST(Rotation, FlippingReversesTheRows)
{
    const image source(2, 3, 3);
    bytes out(source.data.size());
    ASSERT_EQ(flip_image_upside_down(source.data.data(), out.data(), 2, 3, 3), 0);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(row_of(out, 2, 3, y), source.row(2 - y));
}

TEST(Icons, PointSampledAtTheGivenPercentage)
{
    EXPECT_EQ(find_shrink_percentage(1000), 20);
    EXPECT_EQ(find_shrink_percentage(1001), 10);

    // The shrinking happens in place, so the original is kept for comparison. At 20 percent every
    // fifth pixel is taken, unaveraged: icon pixel (2, 1) is source pixel (10, 5).
    const image original(1000, 800, 3);
    bytes icon = original.data;
    int w = 0, h = 0;
    shrink_to_icon(icon.data(), 1000, 800, 3, 20, &w, &h);
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 160);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            ASSERT_EQ(bytes(&icon[(r * w + c) * 3], &icon[(r * w + c) * 3 + 3]),
                      bytes(original.pixel(c * 5, r * 5), original.pixel(c * 5, r * 5) + 3));

    // 4:2:2 icons keep Cb on even pixels and Cr on odd ones.
    const image yuv(12, 2, 2);
    bytes small = yuv.data;
    shrink_to_icon(small.data(), 12, 2, 2, 50, &w, &h);
    ASSERT_EQ(w, 6);
    ASSERT_EQ(h, 1);
    for (int c = 0; c < 6; ++c) {
        // Icon pixel 1 samples source column 2, whose pair is columns 2 and 3. Being odd, it takes
        // its first byte from column 3, but its second byte from column 2 itself.
        const unsigned char* pair = yuv.pixel((c * 2) & ~1, 0);
        EXPECT_EQ(small[c * 2], pair[(c & 1) * 2]);
        EXPECT_EQ(small[c * 2 + 1], yuv.pixel(c * 2, 0)[1]);
    }

    // Too small for an icon: the size says so and nothing changes.
    bytes tiny = original.data;
    // 20 percent of 4 pixels is 0.8, which becomes 0.
    shrink_to_icon(tiny.data(), 4, 4, 3, 20, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(tiny, original.data);
}

// One channel of an interleaved image, resampled on its own.
bytes zoomed_channel(const image& source, int channel, int new_width, int new_height, int filter)
{
    bytes out(static_cast<std::size_t>(new_width) * new_height);
    // filterzoom reads source rows through the first callback and hands finished rows to the
    // second. The cast to a byte does not clamp, so samples have to arrive within 0 to 255.
    filterzoom(
        [&](std::int16_t* row, int y) {
            for (int x = 0; x < source.width; ++x)
                row[x] = source.pixel(x, y)[channel];
        },
        [&](std::int16_t* row, int y) {
            for (int x = 0; x < new_width; ++x)
                out[static_cast<std::size_t>(y) * new_width + x] = static_cast<unsigned char>(row[x]);
        },
        source.width, source.height, new_width, new_height, filter, 1.0f);
    return out;
}

TEST(Scaling, EachChannelIsResampledOnItsOwn)
{
    const image source(72, 48, 3);
    // The first size shrinks and the second enlarges. The first case then comes again, so a result
    // that depends on the call before it would show.
    for (auto [w, h, filter] : {std::tuple{64, 40, 5}, std::tuple{100, 97, 2}, std::tuple{64, 40, 5}}) {
        bytes out(static_cast<std::size_t>(w) * h * 3);
        int new_width = w, new_height = h;
        ASSERT_EQ(scale_image(source.data.data(), out.data(), 72, 48, 3, 0.0, 0.0, filter, 1.0, &new_width,
                              &new_height),
                  0);
        for (int c = 0; c < 3; ++c) {
            bytes expected = zoomed_channel(source, c, w, h, filter);
            for (int i = 0; i < w * h; ++i)
                ASSERT_EQ(out[static_cast<std::size_t>(i) * 3 + c], expected[i]) << "channel " << c << " sample " << i;
        }
    }
}

TEST(Scaling, FactorsComputeTheSizeAndEmptySizesAreRefused)
{
    const image source(40, 20, 1);
    bytes out(40 * 20 * 4);
    // The width of 0 is worked out from its factor, 40 * 0.5 = 20, while the height has no factor
    // and stays 10.
    int w = 0, h = 10;
    ASSERT_EQ(scale_image(source.data.data(), out.data(), 40, 20, 1, 0.5, 0.0, 2, 1.0, &w, &h), 0);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);

    w = 30;
    EXPECT_EQ(scale_image(source.data.data(), out.data(), 40, 20, 1, 0.5, 0.0, 2, 1.0, &w, &h), -1);  // both given

    // The variable overrides the height of 7: 20 rows times 2 make 40. EXPECT, unlike ASSERT, goes
    // on after a failure, so the variable is still unset for later tests.
    setenv("ORVEX_SCALE_IMAGE_YSCALE", "2", 1);
    w = 40;
    h = 7;
    EXPECT_EQ(scale_image(source.data.data(), out.data(), 40, 20, 1, 0.0, 0.0, 2, 1.0, &w, &h), 0);
    unsetenv("ORVEX_SCALE_IMAGE_YSCALE");
    EXPECT_EQ(h, 40);

    // The capture starts only here, so the exact comparison sees nothing from the refused call
    // above.
    orvex_test::error_capture errors;
    w = 0;
    h = 480;
    EXPECT_EQ(scale_image(source.data.data(), out.data(), 40, 20, 1, 0.0, 0.0, 5, 1.0, &w, &h), -1);
    EXPECT_EQ(errors.text(), "Cannot scale an image of 40 x 20 pixels to 0 x 480\n");
}

}  // namespace

}  // namespace image_ops_test
