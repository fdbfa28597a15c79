/*
 * Tests reading and writing of headerless frame files, first alone and then against ImageMagick
 * and netpbm. Since such a file stores no size, the caller gives width, height and depth on every
 * call and must give the same ones to the outside tool. The comparisons go both ways: our file is
 * opened by the tool, and the tool's file by our reader. RGB and Y must match exactly, while YUV
 * may differ by 1 because the two sides round differently. Tests whose tools are not installed are
 * skipped.
 */
#include <orvex/app/pixel_convert.h>
#include <orvex/formats/raw_image.h>

#include "outside_tools.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace raw_image_test {

namespace {

using namespace orvex;
using orvex_test::noise;
using orvex_test::netpbm_image;
using orvex_test::temp_dir;
using bytes = std::vector<unsigned char>;

using orvex_test::convert;
// These two are checked with tool_exists before use, so a machine without netpbm skips the test
// rather than failing it.
const char* const ppmtoyuv = "/usr/bin/ppmtoyuv";
const char* const yuvtoppm = "/usr/bin/yuvtoppm";

// Each sample within tolerance of the other's.
::testing::AssertionResult close_to(const bytes& a, const bytes& b, int tolerance)
{
    // Sizes must match first, because the loop indexes both vectors by the length of a.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
            return ::testing::AssertionFailure() << "sample " << i << ": " << int(a[i]) << " and " << int(b[i]);
    return ::testing::AssertionSuccess();
}

TEST(RawImage, FullFrameRoundTripsByteForByte)
{
    temp_dir dir;
    const std::string name = dir.file("frame.raw");
    for (int depth = 1; depth <= 4; ++depth) {
        bytes frame = noise(720 * 486 * depth, depth);
        ASSERT_EQ(write_raw_image(name.c_str(), frame.data(), 720, 486, depth), 0);
        EXPECT_EQ(orvex_test::read_file(name), frame);  // headerless: the file is the frame
        bytes back(frame.size());
        ASSERT_EQ(read_raw_image(name.c_str(), back.data(), 720, 486, depth), 0);
        // A fresh buffer is filled from the file, so equality can't come from data left over from
        // writing.
        EXPECT_EQ(back, frame);
    }
}

TEST(RawImage, ShortFileFailsAndLongerFileIsRead)
{
    temp_dir dir;
    const std::string name = dir.file("short.yuv");
    bytes frame = noise(6 * 4 * 2, 7);
    bytes back(frame.size());

    // One byte short of the 6 * 4 * 2 = 48 that the size asks for, which must fail rather than
    // return a partly filled frame as good.
    orvex_test::write_file(name, bytes(frame.begin(), frame.end() - 1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_raw_image(name.c_str(), back.data(), 6, 4, 2), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Problem reading raw input file " + name + ": not enough data\n");

    bytes longer = frame;
    // One byte too many is no error: the first 48 are taken and the extra 0x55 is ignored.
    longer.push_back(0x55);
    orvex_test::write_file(name, longer);
    EXPECT_EQ(read_raw_image(name.c_str(), back.data(), 6, 4, 2), 0);
    EXPECT_EQ(back, frame);
}

TEST(RawImage, FailuresAreReportedInTheToolsWords)
{
    temp_dir dir;
    // Just 768 bytes, far below the 4000 x 1200 x 3 = 14400000 of the huge cases, so those calls
    // must be refused before any pixel is touched.
    bytes frame(16 * 16 * 3, 1);
    struct failure_case {
        std::string name;
        bool reading;
        int width;
        std::string message;
    };
    // No huge.raw is ever created, yet reading it must give the size message and not "Can't open",
    // which fixes the order: size check first, then opening.
    const failure_case cases[] = {
        {dir.file("missing.raw"), true, 16, "Can't open " + dir.file("missing.raw") + "\n"},
        {dir.file("no/such/dir.raw"), false, 16, "Can't open " + dir.file("no/such/dir.raw") + " for writing\n"},
        // The disk fills up: only closing the stream can tell.
        {"/dev/full", false, 16, "Problem writing raw input file /dev/full\n"},
        {dir.file("huge.raw"), true, 4000,
         "Image " + dir.file("huge.raw") + " of 4000 x 1200 pixels of 3 bytes does not fit in a frame buffer\n"},
        {dir.file("huge.raw"), false, 4000,
         "Image " + dir.file("huge.raw") + " of 4000 x 1200 pixels of 3 bytes does not fit in a frame buffer\n"},
    };
    for (const failure_case& c : cases) {
        // The height follows from the width, 16 for the small cases and 1200 for the huge ones, so
        // the table needs no field for it.
        int height = c.width == 16 ? 16 : 1200;
        testing::internal::CaptureStderr();
        int result = c.reading ? read_raw_image(c.name.c_str(), frame.data(), c.width, height, 3)
                               : write_raw_image(c.name.c_str(), frame.data(), c.width, height, 3);
        EXPECT_EQ(result, -1) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(RawImage, RgbAndYFilesAgreeWithImageMagick)
{
    if (!orvex_test::tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    // Odd sizes that differ from each other, so swapped dimensions or rows padded to an even
    // length would show.
    const int width = 37, height = 23;

    // Ours to theirs.
    bytes rgb = noise(width * height * 3, 11);
    ASSERT_EQ(write_raw_image(dir.file("ours.raw").c_str(), rgb.data(), width, height, 3), 0);
    // The size and sample depth go on the command line because the raw file can't tell them.
    ASSERT_EQ(orvex_test::run_tool({convert, "-size", "37x23", "-depth", "8", "rgb:" + dir.file("ours.raw"),
                                    "ppm:" + dir.file("ours.ppm")}),
              0);
    netpbm_image image;
    ASSERT_TRUE(orvex_test::read_netpbm(dir.file("ours.ppm"), &image));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.samples, rgb);

    // Theirs to ours.
    ASSERT_TRUE(orvex_test::write_ppm(dir.file("theirs.ppm"), width, height, rgb));
    ASSERT_EQ(orvex_test::run_tool({convert, dir.file("theirs.ppm"), "-depth", "8", "rgb:" + dir.file("theirs.raw")}), 0);
    bytes back(rgb.size());
    ASSERT_EQ(read_raw_image(dir.file("theirs.raw").c_str(), back.data(), width, height, 3), 0);
    EXPECT_EQ(back, rgb);

    // A Y file is a grey image of the same bytes.
    bytes luma(width * height);
    // The width is odd, so rgb2y leaves the last pixel of each row at the 0 that luma was filled
    // with; the comparison below still holds, as both sides start from these same bytes.
    rgb2y(rgb.data(), luma.data(), width, height, 3);
    ASSERT_EQ(write_raw_image(dir.file("ours.y").c_str(), luma.data(), width, height, 1), 0);
    ASSERT_EQ(orvex_test::run_tool({convert, "-size", "37x23", "-depth", "8", "gray:" + dir.file("ours.y"),
                                    "pgm:" + dir.file("ours.pgm")}),
              0);
    ASSERT_TRUE(orvex_test::read_netpbm(dir.file("ours.pgm"), &image));
    // A single channel shows that the tool wrote a P5 file, so the samples can be compared with
    // luma byte for byte.
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.samples, luma);
}

TEST(RawImage, YuvFilesAgreeWithNetpbm)
{
    if (!orvex_test::tool_exists(ppmtoyuv) || !orvex_test::tool_exists(yuvtoppm))
        GTEST_SKIP() << "no netpbm";
    temp_dir dir;
    const int width = 32, height = 12;  // 4:2:2 wants an even width

    // A YUV file netpbm made of RGB pixels: our luma of the same pixels
    // differs from its luma by rounding only.
    bytes rgb = noise(width * height * 3, 5);
    ASSERT_TRUE(orvex_test::write_ppm(dir.file("in.ppm"), width, height, rgb));
    // ppmtoyuv writes to standard output, which run_tool sends to the file.
    ASSERT_EQ(orvex_test::run_tool({ppmtoyuv, dir.file("in.ppm")}, dir.file("theirs.yuv")), 0);
    bytes yuv(width * height * 2);
    ASSERT_EQ(read_raw_image(dir.file("theirs.yuv").c_str(), yuv.data(), width, height, 2), 0);
    bytes their_luma(width * height), our_luma(width * height);
    // Only luma is compared, because rgb2y produces no chroma to set against the tool's.
    yuv2y(yuv.data(), their_luma.data(), width, height, 2);
    rgb2y(rgb.data(), our_luma.data(), width, height, 3);
    EXPECT_TRUE(close_to(our_luma, their_luma, 1));

    // A YUV file we made of a Y frame: netpbm shows the grey we expand it to.
    bytes luma = noise(width * height, 9);
    bytes ours(width * height * 2);
    // y2yuv sets all chroma to the neutral 128, which is why the tool's RGB result should be grey.
    y2yuv(luma.data(), ours.data(), width, height, 2);
    ASSERT_EQ(write_raw_image(dir.file("ours.yuv").c_str(), ours.data(), width, height, 2), 0);
    // yuvtoppm takes the width and height as arguments, and they must agree with the constants
    // above.
    ASSERT_EQ(orvex_test::run_tool({yuvtoppm, "32", "12", dir.file("ours.yuv")}, dir.file("ours.ppm")), 0);
    netpbm_image image;
    ASSERT_TRUE(orvex_test::read_netpbm(dir.file("ours.ppm"), &image));
    bytes grey(width * height * 3);
    y2rgb(luma.data(), grey.data(), width, height, 3);
    // close_to also compares lengths, so the tool's image must hold 32 * 12 * 3 = 1152 samples,
    // three a pixel.
    EXPECT_TRUE(close_to(grey, image.samples, 1));
}

}  // namespace

}  // namespace raw_image_test
