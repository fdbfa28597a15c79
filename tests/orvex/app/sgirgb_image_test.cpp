// SGI RGB and RGBA files: round trips, what ImageMagick makes of ours and we
// of its, the width limit and files the reader must refuse without harm.
#include <orvex/formats/sgirgb_image.h>
#include <orvex/imgproc/sgi_image.h>

#include <orvex/app/frame_buffers.h>

#include "outside_tools.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace sgirgb_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// What one read gave. After a failed read, pixels still holds the whole buffer, so a test can
// check that nothing was stored in it.
struct sgi_read {
    int result = 0;
    int width = 0, height = 0, depth = 0;
    bytes pixels;
    std::string messages;
};

// Reads name into a buffer filled with 0xEE, which makes bytes the reader left alone visible. The
// sizes are handed on after a failure too, because the refusal tests check them. The reader is not
// told the capacity, so a small one suits only files it has to refuse before storing pixels.
sgi_read read_sgi(const std::string& name, std::size_t capacity = frame_buffer_size)
{
    sgi_read r;
    r.pixels.assign(capacity, 0xEE);
    testing::internal::CaptureStderr();
    r.result = read_sgirgb_image(name.c_str(), r.pixels.data(), &r.width, &r.height, &r.depth);
    r.messages = testing::internal::GetCapturedStderr();
    // The sizes can be set although the read failed, so they trim the buffer only on success. The
    // cast comes first so that the product is formed in size_t rather than int.
    if (r.result == 0)
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// Writes an SGI file through the library itself, one channel row at a time,
// each sample given by value(x, y, z) with y counted from the top.
template <class Value>
void write_with_library(const std::string& name, unsigned type, int width, int height, int channels, Value value)
{
    // The type joins the storage kind with the bytes per sample, as in sgi_run_length | 1. The 3
    // is the number of dimensions.
    sgi_image* image = iopen(name.c_str(), "w", type, 3, width, height, channels);
    // A failed ASSERT leaves only this helper; the calling test goes on to its read.
    ASSERT_NE(image, nullptr);
    std::vector<std::uint16_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y)
        for (int z = 0; z < channels; ++z) {
            for (int x = 0; x < width; ++x)
                row[x] = static_cast<std::uint16_t>(value(x, y, z));
            // SGI rows are numbered from the bottom. With height 2, the top row y = 0 is stored as
            // row 1 and y = 1 as row 0.
            putrow(image, row.data(), static_cast<unsigned>(height - 1 - y), static_cast<unsigned>(z));
        }
    ASSERT_EQ(iclose(image), 0);
}

TEST(SgiRgbImage, FramesRoundTripAndImageMagickSeesTheSamePixels)
{
    temp_dir dir;
    for (int depth : {3, 4}) {
        const std::string name = dir.file("frame" + std::to_string(depth) + ".rgb");
        bytes frame = patches(720, 486, depth, static_cast<unsigned>(depth));
        ASSERT_EQ(write_sgirgb_image(name.c_str(), frame.data(), 720, 486, depth, 0), 0);

        bytes file = read_file(name);
        // Guards the comparison below, which takes the first 12 bytes, and shows that something
        // follows the 512-byte header. The sizes there are big-endian: 0x02D0 is 720 and 0x01E6 is
        // 486.
        ASSERT_GT(file.size(), 512u);
        // Magic 474, run-length one byte a sample, three dimensions, the sizes.
        EXPECT_EQ(bytes(file.begin(), file.begin() + 12),
                  (bytes{0x01, 0xDA, 0x01, 0x01, 0x00, 0x03, 0x02, 0xD0, 0x01, 0xE6, 0x00,
                         static_cast<unsigned char>(depth)}));
        // At depth 3 the samples alone are 720 * 486 * 3 = 1049760 bytes. The file has to be
        // smaller even with its header and row tables, so the runs must really be coded.
        EXPECT_LT(file.size(), frame.size());

        sgi_read back = read_sgi(name);
        ASSERT_EQ(back.result, 0) << back.messages;
        EXPECT_EQ(back.width, 720);
        EXPECT_EQ(back.height, 486);
        EXPECT_EQ(back.depth, depth);
        EXPECT_TRUE(back.pixels == frame);

        // The round trip cannot show a mistake that writer and reader share, such as swapped
        // channels. A second decoder can, where it is installed.
        if (tool_exists(convert)) {
            EXPECT_TRUE(magick_pixels(name, depth == 4 ? "rgba" : "rgb") == frame) << "depth " << depth;
        }
    }
}

TEST(SgiRgbImage, AlphaOptionWritesRgbPixelsWithZeroAlpha)
{
    temp_dir dir;
    const std::string name = dir.file("zero_alpha.rgb");
    bytes rgb = noise(9 * 5 * 3, 3);
    // The source has three bytes a pixel although the depth is 4: with the last argument 1, 9 * 5
    // * 3 = 135 bytes go in and 180 come back.
    ASSERT_EQ(write_sgirgb_image(name.c_str(), rgb.data(), 9, 5, 4, 1), 0);
    sgi_read back = read_sgi(name);
    ASSERT_EQ(back.result, 0);
    ASSERT_EQ(back.depth, 4);
    EXPECT_EQ(without_alpha(back.pixels), rgb);
    // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4. The depth check
    // above has to hold for that step to be right.
    for (std::size_t i = 3; i < back.pixels.size(); i += 4)
        ASSERT_EQ(back.pixels[i], 0) << i;
}

TEST(SgiRgbImage, ReadsFilesImageMagickWrites)
{
    if (!tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    const int width = 61, height = 17;
    bytes rgb = patches(width, height, 3, 21);
    bytes rgba = patches(width, height, 4, 22);
    // The pixels are held by reference, so rgb and rgba must outlive the table.
    struct magick_case {
        const char* what;
        const bytes& pixels;
        const char* map;
        std::vector<std::string> options;
    } cases[] = {
        {"run-length", rgb, "rgb", {"-compress", "RLE"}},
        {"verbatim", rgb, "rgb", {"-compress", "None"}},
        {"two bytes a sample", rgb, "rgb", {"-depth", "16", "-compress", "None"}},
        {"run-length RGBA", rgba, "rgba", {"-compress", "RLE"}},
    };
    for (const magick_case& c : cases) {
        const std::string name = dir.file("magick.rgb");
        // The "sgi:" prefix sets the format, since ImageMagick takes a bare .rgb name for raw
        // samples. The cases share one file name, so a failed write must stop the test before an
        // earlier case's file is read.
        ASSERT_TRUE(magick_write(c.pixels, c.map, width, height, "sgi:" + name, c.options)) << c.what;
        sgi_read back = read_sgi(name);
        ASSERT_EQ(back.result, 0) << c.what << ": " << back.messages;
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        // The 16-bit case gives the same bytes because ImageMagick widens a sample by repeating
        // it: 0x12 becomes 0x1212, whose low byte is 0x12 again.
        EXPECT_EQ(back.pixels, c.pixels) << c.what;
    }
}

TEST(SgiRgbImage, TwoByteSamplesAreReadThroughTheirLowByte)
{
    temp_dir dir;
    const std::string name = dir.file("wide.rgb");
    // The high byte is 0x12 throughout, while the low byte tells the samples apart. At x = 3, y =
    // 1, z = 2 the sample is 0x121E and must read as 30.
    write_with_library(name, sgi_verbatim | 2, 4, 2, 3, [](int x, int y, int z) { return 0x1200 + 16 * y + 4 * x + z; });
    sgi_read back = read_sgi(name);
    ASSERT_EQ(back.result, 0) << back.messages;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 3; ++z)
                EXPECT_EQ(back.pixels[(y * 4 + x) * 3 + z], 16 * y + 4 * x + z);
}

TEST(SgiRgbImage, FiveChannelsReadAsRgbAndSayDepthThree)
{
    temp_dir dir;
    const std::string name = dir.file("five.rgb");
    write_with_library(name, sgi_run_length | 1, 3, 2, 5, [](int x, int y, int z) { return 50 * z + 10 * y + x; });
    sgi_read back = read_sgi(name);
    ASSERT_EQ(back.result, 0) << back.messages;
    EXPECT_EQ(back.depth, 3);
    // Channel z starts at 50 * z, so a sample from the fourth or fifth channel would be 150 or
    // more. The last pixel, x = 2 and y = 1, is 12, 62, 112. The top row comes first.
    EXPECT_EQ(back.pixels, (bytes{0, 50, 100, 1, 51, 101, 2, 52, 102, 10, 60, 110, 11, 61, 111, 12, 62, 112}));
}

TEST(SgiRgbImage, WidthLimitIsTheRowBuffers)
{
    temp_dir dir;
    const std::string name = dir.file("wide.rgb");
    // Sized for the 8193-pixel attempt, so both writes have a full source row.
    bytes row(8193 * 3, 77);
    ASSERT_EQ(write_sgirgb_image(name.c_str(), row.data(), 8192, 1, 3, 0), 0);
    sgi_read back = read_sgi(name);
    EXPECT_EQ(back.result, 0);
    EXPECT_EQ(back.width, 8192);

    const std::string refused = dir.file("too_wide.rgb");
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_sgirgb_image(refused.c_str(), row.data(), 8193, 1, 3, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "write_sgirgb_image: Image cannot be wider than 8192 pixels\n");
    EXPECT_FALSE(std::filesystem::exists(refused)) << "no file is created";

    // Our writer refuses this width, so the library has to make the file that tests the reader's
    // own limit.
    write_with_library(refused, sgi_run_length | 1, 8193, 1, 3, [](int, int, int) { return 1; });
    back = read_sgi(refused);
    EXPECT_EQ(back.result, -1);
    EXPECT_EQ(back.messages, "sgirgblib: Image cannot be wider than 8192 pixels\n");
    // The reader stores the sizes before it refuses the width, and callers get them with the
    // failure.
    EXPECT_EQ(back.width, 8193);
    EXPECT_EQ(back.height, 1);
    EXPECT_EQ(back.depth, 3);
}

TEST(SgiRgbImage, RefusedFilesFailTheFrameAndKeepTheProcess)
{
    temp_dir dir;
    const std::string grey = dir.file("grey.rgb");
    // Two channels are one short of RGB. The refusal still reports the sizes, including depth 2.
    write_with_library(grey, sgi_run_length | 1, 5, 4, 2, [](int x, int, int) { return x; });
    sgi_read r = read_sgi(grey);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "sgirgblib: this is not an RGB image file\n");
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 4);
    EXPECT_EQ(r.depth, 2);

    // Larger than a frame buffer: nothing is stored.
    const std::string huge = dir.file("huge.rgb");
    write_with_library(huge, sgi_run_length | 1, 8000, 500, 4, [](int, int, int) { return 9; });
    // The image needs 8000 * 500 * 4 = 16000000 bytes and the buffer has 64. The reader must judge
    // the size before it stores a row, or it would write past the end.
    r = read_sgi(huge, 64);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "Image " + huge + " of 8000 x 500 pixels of 4 bytes does not fit in a frame buffer\n");
    EXPECT_EQ(r.pixels, bytes(64, 0xEE));

    const std::string missing = dir.file("missing.rgb");
    r = read_sgi(missing);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "Error while reading SGI RGB image: can't open input file " + missing + "\n");

    // Not an SGI file at all, or one that ends within its header or its
    // tables: the library's complaint says which, then the reader's.
    const std::string other = dir.file("other.rgb");
    // The first two bytes are read as the magic number, which gives the 4242 in the complaint.
    write_file(other, bytes(600, 0x42));
    r = read_sgi(other);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "iopen: bad magic in image file 4242\n"
                          "Error while reading SGI RGB image: can't open input file " + other + "\n");
    const std::string whole = dir.file("whole.rgb");
    ASSERT_EQ(write_sgirgb_image(whole.c_str(), patches(40, 30, 3, 5).data(), 40, 30, 3, 0), 0);
    // Lengths 0 and 100 end inside the 512-byte header. At 600 the header is whole, but the row
    // start table needs 30 rows * 3 channels * 4 bytes = 360 more and would end at 872.
    for (std::size_t length : {0, 100, 600}) {
        bytes file = read_file(whole);
        file.resize(length);
        write_file(other, file);
        r = read_sgi(other);
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.messages, std::string(length < 152 ? "iopen: error on read of image header\n"
                                                       : "iopen: error on read of rowstart\n") +
                                  "Error while reading SGI RGB image: can't open input file " + other + "\n")
            << length;
    }

    // A run-length file cut short in its rows.
    const std::string cut = dir.file("cut.rgb");
    bytes frame = patches(40, 30, 3, 5);
    ASSERT_EQ(write_sgirgb_image(cut.c_str(), frame.data(), 40, 30, 3, 0), 0);
    bytes file = read_file(cut);
    // Cutting at the end leaves the header and tables whole, so the file opens and the failure
    // comes from reading a row.
    file.resize(file.size() - 100);
    write_file(cut, file);
    r = read_sgi(cut);
    EXPECT_EQ(r.result, -1);
    // Searched for rather than compared whole, so other messages may stand beside it.
    EXPECT_NE(r.messages.find("getrow: error on read of row\n"), std::string::npos) << r.messages;
}

TEST(SgiRgbImage, WriteFailuresAreReported)
{
    temp_dir dir;
    bytes frame = noise(64 * 64 * 3, 1);
    // The messages are compared whole: where the library fails first, its line must come before
    // the writer's.
    struct failure_case {
        std::string name;
        int depth;
        std::string messages;
    } cases[] = {
        {dir.file("no/such/dir.rgb"), 3,
         "iopen: can't open output file " + dir.file("no/such/dir.rgb") + "\nsgirgblib: can't open output file " +
             dir.file("no/such/dir.rgb") + "\n"},
        // A full disk, found at the header.
        {"/dev/full", 3, "iopen: error on write of image header\nsgirgblib: can't open output file /dev/full\n"},
        {dir.file("grey.rgb"), 1, "write_sgirgb_image: can't write an image of depth 1, only 3 or 4\n"},
    };
    for (const failure_case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(write_sgirgb_image(c.name.c_str(), frame.data(), 64, 64, c.depth, 0), -1) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages);
    }

    // The disk fills up after the header.
    const std::string full = dir.file("full.rgb");
    // The size limit applies to the whole process, so the write runs in a child. Exit code 7
    // stands for the expected -1 and 0 for a write that wrongly succeeded. The header fits in 2000
    // bytes, but with the two tables it takes 512 + 2 * 768 = 2048, which leaves no room for rows.
    EXPECT_EXIT(
        {
            limit_file_size(2000);
            std::exit(write_sgirgb_image(full.c_str(), frame.data(), 64, 64, 3, 0) == -1 ? 7 : 0);
        },
        testing::ExitedWithCode(7),
        "putrow: error on write of row.*write_sgirgb_image: error writing .*full.rgb: File too large\n");
}

}  // namespace

}  // namespace sgirgb_image_test
