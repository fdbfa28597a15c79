// Targa files: what ImageMagick writes in each image type and origin, what it
// and netpbm make of ours, the pixel encodings, and files that must fail.
#include <orvex/formats/targa_image.h>

#include <orvex/app/frame_buffers.h>

#include "outside_tools.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace targa_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

const char* const tgatoppm = "/usr/bin/tgatoppm";

// After a successful read pixels holds exactly the picture; after a failed one it keeps its full
// capacity, so a test can see whether any byte was stored.
struct targa_read {
    int result = 0;
    int width = 0, height = 0, depth = 0;
    bytes pixels;
    std::string messages;
};

targa_read read_targa(const std::string& name, std::size_t capacity = frame_buffer_size)
{
    targa_read r;
    // The filler marks bytes that the reader has not written. The reader is not told the capacity,
    // so a smaller buffer suits only files that it refuses before storing pixels.
    r.pixels.assign(capacity, 0xEE);
    // GoogleTest allows one stderr capture at a time, so it is opened and closed around this one
    // call.
    testing::internal::CaptureStderr();
    r.result = read_targa_image(name.c_str(), r.pixels.data(), &r.width, &r.height, &r.depth);
    r.messages = testing::internal::GetCapturedStderr();
    // Trimmed to width * height * depth, so that comparing the vectors checks the length too.
    // After a failure the sizes may be negative or zero and must not be used for this.
    if (r.result == 0)
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// A Targa file made by hand: header fields, an identification field and a
// colour map of filler bytes, then data.
struct targa_layout {
    // Types 2 and 3 are uncompressed colour and grey; 10 and 11 are the same in run-length
    // packets.
    int type;
    int width, height;
    int pixel_bits;
    // Bit 0x20 puts the top row first and bit 0x10 runs the pixels from right to left; 0 means
    // bottom row first, left to right.
    int descriptor = 0;
    int id_length = 0;
    int map_length = 0;
    int map_bits = 0;
};

// Writes the 18-byte header with its two-byte numbers low byte first, then the identification, the
// map and the data. The data is appended unchecked, so a case can supply fewer or more bytes than
// the layout calls for.
bytes targa_file(const targa_layout& t, const bytes& data)
{
    auto lo = [](int v) { return static_cast<unsigned char>(v); };
    // Negative sizes keep their two's complement bytes: -5 becomes 0xFB 0xFF, and 8193 becomes
    // 0x01 0x20.
    auto hi = [](int v) { return static_cast<unsigned char>(v >> 8); };
    bytes file = {lo(t.id_length), static_cast<unsigned char>(t.map_length > 0), lo(t.type), 0, 0,
                  lo(t.map_length), hi(t.map_length), lo(t.map_bits), 0, 0, 0, 0,
                  lo(t.width), hi(t.width), lo(t.height), hi(t.height), lo(t.pixel_bits), lo(t.descriptor)};
    file.insert(file.end(), static_cast<std::size_t>(t.id_length), 'I');
    // Entry sizes round up to whole bytes: three 16-bit entries take 3 * ((16 + 7) / 8) = 6 bytes.
    // With map_length 0 nothing is added, and the map flag in the header is 0 as well.
    file.insert(file.end(), static_cast<std::size_t>(t.map_length) * ((t.map_bits + 7) / 8), 0x5A);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

bytes without_last_byte(bytes file)
{
    file.pop_back();
    return file;
}

bytes grey_to_rgb(const bytes& grey)
{
    bytes rgb;
    for (unsigned char g : grey)
        rgb.insert(rgb.end(), {g, g, g});
    return rgb;
}

TEST(TargaImage, ReadsEveryTypeImageMagickWritesFromEitherOrigin)
{
    if (!tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    const int width = 53, height = 21;
    const bytes rgb = patches(width, height, 3, 1);
    const bytes rgba = patches(width, height, 4, 2);
    const bytes grey = patches(width, height, 1, 3);
    struct type_case {
        int type;
        const bytes& pixels;
        const char* map;
        const char* compression;
        int depth;
    } types[] = {
        {2, rgb, "rgb", "None", 3},   {10, rgb, "rgb", "RLE", 3},     {2, rgba, "rgba", "None", 4},
        {10, rgba, "rgba", "RLE", 4}, {3, grey, "gray", "None", 3},   {11, grey, "gray", "RLE", 3},
    };
    for (const type_case& t : types)
        for (bool top_first : {false, true}) {
            const std::string name = dir.file("magick.tga");
            // ImageMagick stores its rows in the order it holds them and only
            // labels the origin, so a bottom-up file is made of the flipped
            // picture.
            std::vector<std::string> options = {top_first ? "-orient" : "-flip", top_first ? "TopLeft" : "+repage",
                                                "-compress", t.compression};
            ASSERT_TRUE(magick_write(t.pixels, t.map, width, height, "tga:" + name, options));
            bytes file = read_file(name);
            // Byte 2 is the image type and bit 0x20 of byte 17 the origin. Checking them first
            // proves that convert wrote the variant this case is named for, rather than some other
            // one that happens to read back well.
            ASSERT_EQ(file[2], t.type);
            ASSERT_EQ((file[17] & 0x20) != 0, top_first);

            targa_read r = read_targa(name);
            std::string what = "type " + std::to_string(t.type) + (top_first ? " top-left" : " bottom-left") +
                               " depth " + std::to_string(t.depth);
            ASSERT_EQ(r.result, 0) << what << ": " << r.messages;
            EXPECT_EQ(r.width, width);
            EXPECT_EQ(r.height, height);
            EXPECT_EQ(r.depth, t.depth) << what;
            const bytes expected = t.depth == 4 ? t.pixels : t.map == std::string("gray") ? grey_to_rgb(t.pixels)
                                                                                            : t.pixels;
            EXPECT_TRUE(r.pixels == expected) << what;
            // ImageMagick's own reading is a second reference; -auto-orient puts its rows top
            // first, the order in which our reader returns them.
            EXPECT_TRUE(r.pixels == magick_pixels(name, t.depth == 4 ? "rgba" : "rgb", {"-auto-orient"})) << what;
        }
}

TEST(TargaImage, WrittenFilesReadBackHereInImageMagickAndInNetpbm)
{
    temp_dir dir;
    for (int depth : {3, 4}) {
        const int width = 97, height = 43;
        const std::string name = dir.file("ours.tga");
        const bytes frame = patches(width, height, depth, 7);
        ASSERT_EQ(write_targa_image(name.c_str(), frame.data(), width, height, depth), 0);

        bytes file = read_file(name);
        // The file is 18 header bytes and the bare pixels, with no identification, map or packets
        // and nothing after them. For depth 3 that is 18 + 97 * 43 * 3 = 12531 bytes.
        ASSERT_EQ(file.size(), 18u + frame.size());
        EXPECT_EQ(bytes(file.begin(), file.begin() + 18),
                  (bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 97, 0, 43, 0, static_cast<unsigned char>(8 * depth), 0}));
        // Bottom row first, blue before red.
        const unsigned char* bottom_left = &frame[static_cast<std::size_t>(height - 1) * width * depth];
        EXPECT_EQ(file[18], bottom_left[2]);
        EXPECT_EQ(file[20], bottom_left[0]);

        targa_read r = read_targa(name);
        ASSERT_EQ(r.result, 0) << r.messages;
        EXPECT_EQ(r.depth, depth);
        EXPECT_TRUE(r.pixels == frame);

        if (tool_exists(convert)) {
            EXPECT_TRUE(magick_pixels(name, depth == 4 ? "rgba" : "rgb", {"-auto-orient"}) == frame) << depth;
        }
        if (tool_exists(tgatoppm)) {
            ASSERT_EQ(run_tool({tgatoppm, name}, dir.file("ours.ppm")), 0);
            netpbm_image image;
            ASSERT_TRUE(read_netpbm(dir.file("ours.ppm"), &image));
            EXPECT_EQ(image.width, width);
            EXPECT_EQ(image.height, height);
            // The PPM holds three samples a pixel, so alpha is taken off the frame before
            // comparing.
            EXPECT_TRUE(image.samples == (depth == 4 ? without_alpha(frame) : frame)) << depth;
        }
    }
}

TEST(TargaImage, PixelEncodings)
{
    temp_dir dir;
    // Pixels of 15 and 16 bits hold five bits a colour, low byte first, and the expected values
    // are v * 255 / 31 rounded down: 0x0421 has 1 in each colour and gives 8, 0x4210 has 16 and
    // gives 4080 / 31 = 131. The top bit is not a colour bit, so 0x8000 reads as black.
    struct encoding_case {
        const char* what;
        targa_layout layout;
        // In a packet's first byte the high bit marks a run and the low seven bits hold the count
        // less one: 0x84 is a run of 5, 0x02 three raw pixels.
        bytes data;
        int depth;
        // Expected with the top row first and red before blue, whatever the order in the file.
        bytes pixels;
    } cases[] = {
        {"16-bit white, black and one of each", {2, 4, 1, 16}, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x7C, 0x1F, 0x00}, 3,
         {255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255}},
        {"15-bit thirds", {2, 2, 1, 15}, {0x21, 0x04, 0x10, 0x42}, 3, {8, 8, 8, 131, 131, 131}},
        {"8-bit grey", {3, 3, 1, 8}, {0, 128, 255}, 3, {0, 0, 0, 128, 128, 128, 255, 255, 255}},
        {"32-bit keeps alpha", {2, 1, 1, 32}, {1, 2, 3, 4}, 4, {3, 2, 1, 4}},
        {"identification and colour map skipped", {2, 2, 1, 24, 0, 5, 256, 24}, {1, 2, 3, 4, 5, 6}, 3,
         {3, 2, 1, 6, 5, 4}},
        {"16-bit colour map entries", {2, 1, 1, 24, 0, 0, 3, 16}, {1, 2, 3}, 3, {3, 2, 1}},
        {"bottom-up rows", {2, 1, 3, 8}, {1, 2, 3}, 3, {3, 3, 3, 2, 2, 2, 1, 1, 1}},
        {"top-down rows", {2, 1, 3, 8, 0x20}, {1, 2, 3}, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"right to left", {2, 3, 1, 8, 0x30}, {1, 2, 3}, 3, {3, 3, 3, 2, 2, 2, 1, 1, 1}},
        // A run of 5 fills row 0 (the bottom) and starts row 1; a raw packet
        // of 3 ends row 1 and starts row 2; a run of 2 ends row 2, and what
        // is left of it is dropped.
        {"run-length packets across rows", {11, 3, 3, 8}, {0x84, 7, 0x02, 8, 9, 10, 0x81, 11, 0x85, 99}, 3,
         grey_to_rgb({9, 10, 11, 7, 7, 8, 7, 7, 7})},
        {"a run crossing two row ends", {10, 2, 3, 24, 0x20}, {0x85, 1, 2, 3}, 3,
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}},
    };
    for (const encoding_case& c : cases) {
        const std::string name = dir.file("hand.tga");
        write_file(name, targa_file(c.layout, c.data));
        targa_read r = read_targa(name);
        ASSERT_EQ(r.result, 0) << c.what << ": " << r.messages;
        EXPECT_EQ(r.depth, c.depth) << c.what;
        EXPECT_EQ(r.pixels, c.pixels) << c.what;
    }
}

TEST(TargaImage, BadFilesFailWithoutOverrun)
{
    temp_dir dir;
    const std::string read_error = "read_targa_image: read error on input\n";
    // The cut files stop at different places: after 767 of 768 map bytes, after three rows and 2
    // bytes of a fourth, after a run covering 5 of 16 pixels, and inside a raw packet that
    // promises 6 pixels but holds one. A width of 8193 is one past the limit.
    struct bad_case {
        const char* what;
        bytes file;
        int result;
        std::string message;
    } cases[] = {
        {"short header", {0, 0, 2, 0, 0}, 1, read_error},
        {"colour-mapped", targa_file({1, 2, 2, 8}, bytes(4, 1)), 1,
         "targa image type is 1. Only types 2, 3, 10 and 11 are supported\n"},
        {"bad map entry size", targa_file({2, 2, 2, 24, 0, 0, 4, 12}, bytes(12, 1)), 1,
         "read_targa_image: bad map entry size 12\n"},
        {"colour map cut short", without_last_byte(targa_file({2, 2, 2, 24, 0, 0, 256, 24}, {})), 1, read_error},
        {"12-bit pixels", targa_file({2, 2, 2, 12}, bytes(8, 1)), 1, "read_targa_image: 12-bit pixels are not supported\n"},
        {"wider than the rows", targa_file({2, 8193, 1, 24}, bytes(8193 * 3, 1)), 1,
         "read_targa_image: Image cannot be wider than 8192 pixels\n"},
        {"uncompressed rows cut short", targa_file({2, 4, 4, 24}, bytes(4 * 3 * 3 + 2, 9)), 1, read_error},
        {"run-length data cut short", targa_file({10, 4, 4, 24}, {0x84, 1, 2, 3}), 1, read_error},
        {"raw packet cut short", targa_file({10, 4, 4, 24}, {0x05, 1, 2, 3}), 1, read_error},
    };
    for (const bad_case& c : cases) {
        const std::string name = dir.file("bad.tga");
        write_file(name, c.file);
        targa_read r = read_targa(name);
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.messages, c.message) << c.what;
    }

    // Sizes that do not fit, or are no sizes, are refused before a pixel is
    // stored; the header's sizes are still reported.
    struct size_case {
        int width, height;
        std::string message;
    } sizes[] = {
        {8000, 600,
         "Image " + dir.file("huge.tga") + " of 8000 x 600 pixels of 4 bytes does not fit in a frame buffer\n"},
        {-5, 10, "Image " + dir.file("huge.tga") + " has a bad header: it gives a size of -5 x 10 pixels\n"},
        {10, 0, "Image " + dir.file("huge.tga") + " has a bad header: it gives a size of 10 x 0 pixels\n"},
    };
    for (const size_case& size : sizes) {
        const std::string name = dir.file("huge.tga");
        write_file(name, targa_file({2, size.width, size.height, 32}, bytes(64, 1)));
        // The buffer has only 64 bytes, far less than the 8000 * 600 * 4 = 19200000 of the first
        // case, so the refusal has to come from the header alone.
        targa_read r = read_targa(name, 64);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.width, size.width);
        EXPECT_EQ(r.height, size.height);
        EXPECT_EQ(r.pixels, bytes(64, 0xEE));
        EXPECT_EQ(r.messages, size.message);
    }

    const std::string missing = dir.file("missing.tga");
    targa_read r = read_targa(missing);
    // A file that can't be opened gives -1, unlike the 1 for bad contents, so a caller can tell
    // the two apart.
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "Can't open targa input file " + missing + "\n");
}

TEST(TargaImage, WriteFailuresAreReported)
{
    temp_dir dir;
    bytes frame(16 * 16 * 4, 3);
    // /dev/full can be opened but fails writes for want of space, so it reaches the error after
    // the open. The wide case claims 8193 * 3 bytes while frame has 1024, so the width must be
    // refused before the pixels are read.
    struct failure_case {
        std::string name;
        int width, depth;
        std::string message;
    } cases[] = {
        {dir.file("no/such/dir.tga"), 16, 3, "Can't open targa output file " + dir.file("no/such/dir.tga") + "\n"},
        {"/dev/full", 16, 3, "write_targa_image: error writing /dev/full: No space left on device\n"},
        {dir.file("grey.tga"), 16, 1, "write_targa_image: can't write an image of depth 1, only 3 or 4\n"},
        {dir.file("wide.tga"), 8193, 3, "write_targa_image: Image cannot be wider than 8192 pixels\n"},
    };
    for (const failure_case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(write_targa_image(c.name.c_str(), frame.data(), c.width, 1, c.depth), 1) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

}  // namespace

}  // namespace targa_image_test
