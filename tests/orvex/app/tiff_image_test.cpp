// TIFF files: what we write (LZW, the strip height, what ImageMagick reads of
// it), the kinds ImageMagick and libtiff's tools write, sample scaling,
// palettes and orientations in files made here with libtiff, and files the
// reader must refuse.
#include <orvex/app/frame_buffers.h>
#include <orvex/formats/tiff_image.h>

#include "outside_tools.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tiff_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

const char* const tiffinfo = "/usr/bin/tiffinfo";
const char* const tiffcp = "/usr/bin/tiffcp";
const char* const tiffset = "/usr/bin/tiffset";
const char* const pnmtotiff = "/usr/bin/pnmtotiff";

// A failed read leaves pixels at the full capacity, filler included, and a successful one trims it
// to the picture, so its length is part of the comparison.
struct tiff_read {
    int result = 0;
    int width = 0, height = 0, depth = 0;
    bytes pixels;
    std::string messages;
};

tiff_read read_tiff(const std::string& name, std::size_t capacity = frame_buffer_size)
{
    tiff_read r;
    r.pixels.assign(capacity, 0xEE);
    testing::internal::CaptureStderr();
    r.result = read_tiff_image(name.c_str(), r.pixels.data(), &r.width, &r.height, &r.depth);
    r.messages = testing::internal::GetCapturedStderr();
    if (r.result == 0)
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// The exit status is dropped, so callers judge a command by the text that it wrote. The text is
// read before the temporary directory goes.
std::string tool_output(const std::vector<std::string>& command)
{
    temp_dir dir;
    run_tool(command, dir.file("out"));
    bytes out = read_file(dir.file("out"));
    return std::string(out.begin(), out.end());
}

// Grey samples as the reader stores them: the grey in all four bytes.
bytes grey_to_rgba(const bytes& grey)
{
    bytes rgba;
    for (unsigned char g : grey)
        rgba.insert(rgba.end(), {g, g, g, g});
    return rgba;
}

// Palette files are expected back at depth 4 with alpha 255, unlike RGB files, which stay at three
// bytes. The length must be a multiple of 3, as the loop reads whole pixels.
bytes rgb_to_opaque_rgba(const bytes& rgb)
{
    bytes rgba;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

// A picture of only the given number of colours, for palette files.
bytes few_colours(int width, int height, int colours, unsigned seed)
{
    bytes palette = noise(static_cast<std::size_t>(colours) * 3, seed);
    bytes picture = patches(width, height, 1, seed + 1);
    bytes rgb;
    for (unsigned char p : picture) {
        // The byte picks an entry modulo colours, which must not be 0: with 12 colours a byte of
        // 30 picks entry 6, at offset 18. Random entries may coincide, so the count is an upper
        // bound.
        const unsigned char* c = &palette[(p % colours) * 3u];
        rgb.insert(rgb.end(), c, c + 3);
    }
    return rgb;
}

// A TIFF file made here with libtiff: fields as given (a negative value
// leaves a tag out), then one scanline a row, or, for separate planes, the
// rows of each plane in turn.
struct tiff_fields {
    // The cases fill these fields by position, so a new one belongs at the end: put in the middle,
    // it would shift the values in the existing tables.
    std::uint32_t width, height;
    int bits;
    int samples;
    int photometric;
    int planar = PLANARCONFIG_CONTIG;
    int orientation = -1;
    int min_sample = -1;
    int max_sample = -1;
    std::vector<std::uint16_t> colormap = {};  // red, then green, then blue entries
};

// ASSERT macros need a function returning void, and a failed one leaves only this function, so the
// caller still goes on to its read. lines is a copy because TIFFWriteScanline takes a non-const
// buffer.
void write_tiff(const std::string& name, const tiff_fields& f, std::vector<bytes> lines)
{
    TIFF* tif = TIFFOpen(name.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, f.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, f.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, f.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, f.samples);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, f.planar);
    // Two rows a strip make pictures of three rows or more span several strips, so the reader has
    // to cross from one to the next.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2u);
    if (f.photometric >= 0)
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, f.photometric);
    if (f.orientation >= 0)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, f.orientation);
    if (f.min_sample >= 0)
        TIFFSetField(tif, TIFFTAG_MINSAMPLEVALUE, f.min_sample);
    if (f.max_sample >= 0)
        TIFFSetField(tif, TIFFTAG_MAXSAMPLEVALUE, f.max_sample);
    if (!f.colormap.empty()) {
        // The thirds are red, green and blue. libtiff takes 1 << bits entries from each pointer,
        // so the bit depth has to be set before the map, and a 2-bit file needs 3 * 4 = 12 values.
        std::size_t n = f.colormap.size() / 3;
        std::vector<std::uint16_t> map = f.colormap;
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    std::uint32_t rows = f.height;
    // Line i goes to row i % rows of plane i / rows. With a height of 1, three lines fill planes
    // 0, 1 and 2; with interleaved samples there are as many lines as rows and the plane stays 0.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_GE(TIFFWriteScanline(tif, lines[i].data(), static_cast<std::uint32_t>(i % rows),
                                    static_cast<std::uint16_t>(i / rows)),
                  0);
    // Closing writes out the last strip and the directory, without which the file can't be read.
    TIFFClose(tif);
}

TEST(TiffImage, WritesLzwStripsOfAboutEightKilobytesThatReadBack)
{
    temp_dir dir;
    // The expected strip heights match 8192 divided by the bytes of a row, rounded down but at
    // least 1: 720 * 3 = 2160 gives 3, 720 * 1 gives 11, and 3000 * 4 = 12000 is more than a strip
    // should hold and still gets one row.
    struct write_case {
        int width, height, depth;
        const char* rows_per_strip;
        const char* photometric;
    } cases[] = {
        {720, 486, 3, "Rows/Strip: 3", "RGB color"},
        {3000, 4, 4, "Rows/Strip: 1", "RGB color"},
        {720, 486, 1, "Rows/Strip: 11", "min-is-black"},
    };
    for (const write_case& c : cases) {
        const std::string name = dir.file("ours.tif");
        bytes frame = patches(c.width, c.height, c.depth, static_cast<unsigned>(c.width + c.depth));
        ASSERT_EQ(write_tiff_image(name.c_str(), frame.data(), c.width, c.height, c.depth, 0), 0);

        if (tool_exists(tiffinfo)) {
            std::string info = tool_output({tiffinfo, name});
            EXPECT_NE(info.find("Compression Scheme: LZW"), std::string::npos) << info;
            EXPECT_NE(info.find(c.rows_per_strip), std::string::npos) << info;
            EXPECT_NE(info.find(std::string("Photometric Interpretation: ") + c.photometric), std::string::npos)
                << info;
            EXPECT_NE(info.find("Orientation: row 0 top, col 0 lhs"), std::string::npos) << info;
        }

        tiff_read r = read_tiff(name);
        ASSERT_EQ(r.result, 0) << r.messages;
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        // One-byte grey is read back at depth 4, so the frame written and the frame read differ in
        // size for that case.
        EXPECT_EQ(r.depth, c.depth == 1 ? 4 : c.depth);
        EXPECT_TRUE(r.pixels == (c.depth == 1 ? grey_to_rgba(frame) : frame)) << c.depth;

        if (tool_exists(convert)) {
            const char* map = c.depth == 1 ? "gray" : c.depth == 4 ? "rgba" : "rgb";
            EXPECT_TRUE(magick_pixels(name, map) == frame) << c.depth;
        }
    }
}

TEST(TiffImage, ReadsWhatImageMagickWrites)
{
    if (!tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    const int width = 67, height = 29;
    const bytes rgb = patches(width, height, 3, 31);
    const bytes rgba = patches(width, height, 4, 32);
    const bytes grey = patches(width, height, 1, 33);
    // Only 0 and 255 are left, so storing one bit a sample loses nothing and the result can be
    // compared exactly.
    bytes bilevel = grey;
    for (unsigned char& g : bilevel)
        g = g < 128 ? 0 : 255;
    const bytes twelve = few_colours(width, height, 12, 34);
    const bytes hundred = few_colours(width, height, 100, 35);
    struct magick_case {
        const char* what;
        const bytes& pixels;
        const char* map;
        std::vector<std::string> options;
        // Three-sample RGB stays at three bytes a pixel, while grey and palette files become four.
        // The 16-bit files hold widened 8-bit samples and must come back to the same bytes.
        bytes expected;
    } cases[] = {
        {"RGB", rgb, "rgb", {"-compress", "None"}, rgb},
        {"RGB LZW", rgb, "rgb", {"-compress", "LZW"}, rgb},
        {"RGB deflate with predictor", rgb, "rgb", {"-compress", "Zip", "-define", "tiff:predictor=2"}, rgb},
        {"RGB PackBits in separate planes", rgb, "rgb", {"-compress", "RLE", "-interlace", "Plane"}, rgb},
        {"RGB 16-bit", rgb, "rgb", {"-depth", "16"}, rgb},
        {"RGB 16-bit in separate planes", rgb, "rgb", {"-depth", "16", "-interlace", "Plane"}, rgb},
        {"RGBA", rgba, "rgba", {"-compress", "LZW"}, rgba},
        {"RGBA in separate planes", rgba, "rgba", {"-interlace", "Plane"}, rgba},
        {"grey", grey, "gray", {}, grey_to_rgba(grey)},
        {"grey 16-bit", grey, "gray", {"-depth", "16"}, grey_to_rgba(grey)},
        {"bilevel", bilevel, "gray", {"-depth", "1", "-type", "Bilevel"}, grey_to_rgba(bilevel)},
        {"bilevel Group 4, min-is-white", bilevel, "gray", {"-compress", "Group4"}, grey_to_rgba(bilevel)},
        {"palette of 12", twelve, "rgb", {"-type", "Palette"}, rgb_to_opaque_rgba(twelve)},
        {"palette of 100", hundred, "rgb", {"-type", "Palette"}, rgb_to_opaque_rgba(hundred)},
    };
    for (const magick_case& c : cases) {
        const std::string name = dir.file("magick.tif");
        ASSERT_TRUE(magick_write(c.pixels, c.map, width, height, "tiff:" + name, c.options)) << c.what;
        tiff_read r = read_tiff(name);
        ASSERT_EQ(r.result, 0) << c.what << ": " << r.messages;
        EXPECT_EQ(r.messages, "") << c.what;
        EXPECT_EQ(r.width, width);
        EXPECT_EQ(r.height, height);
        EXPECT_TRUE(r.pixels == c.expected) << c.what;
    }
}

TEST(TiffImage, ReadsWhatLibtiffToolsWrite)
{
    if (!tool_exists(tiffcp) || !tool_exists(pnmtotiff) || !tool_exists(tiffset))
        GTEST_SKIP() << "no libtiff tools or netpbm";
    temp_dir dir;
    const int width = 45, height = 26;
    const bytes rgb = patches(width, height, 3, 41);
    ASSERT_TRUE(write_ppm(dir.file("in.ppm"), width, height, rgb));
    const bytes twelve = few_colours(width, height, 12, 42);
    ASSERT_TRUE(write_ppm(dir.file("twelve.ppm"), width, height, twelve));
    const std::string plain = dir.file("plain.tif");
    // The tiffcp and orientation cases start from this file, so a failure here has to stop the
    // test. -truecolor asks for RGB and not a palette, which would come back at depth 4.
    ASSERT_EQ(run_tool({pnmtotiff, "-truecolor", dir.file("in.ppm")}, plain), 0);
    bytes flipped;
    // Whole rows in reverse order with the pixels inside them untouched, which is what a bottom-up
    // reading of the same data gives.
    for (int y = height - 1; y >= 0; --y)
        flipped.insert(flipped.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);

    struct tool_case {
        const char* what;
        std::vector<std::string> command;  // writes made.tif
        bytes expected;
        std::string messages;
    } cases[] = {
        {"netpbm, uncompressed", {pnmtotiff, "-truecolor", "-output", "made.tif", dir.file("in.ppm")}, rgb, ""},
        {"netpbm, 4-bit palette", {pnmtotiff, "-indexbits=4", "-output", "made.tif", dir.file("twelve.ppm")},
         rgb_to_opaque_rgba(twelve), ""},
        {"tiffcp to separate planes, LZW", {tiffcp, "-p", "separate", "-c", "lzw", plain, "made.tif"}, rgb, ""},
        {"tiffcp to deflate, one strip", {tiffcp, "-c", "zip", "-r", "-1", plain, "made.tif"}, rgb, ""},
        {"tiffcp to PackBits, 5 rows a strip", {tiffcp, "-c", "packbits", "-r", "5", plain, "made.tif"}, rgb, ""},
    };
    for (const tool_case& c : cases) {
        const std::string made = dir.file("made.tif");
        std::vector<std::string> command = c.command;
        for (std::string& word : command)
            if (word == "made.tif")
                word = made;
        // Without this, a command that wrote nothing could pass on the file left by the case
        // before.
        std::remove(made.c_str());
        // pnmtotiff writes to standard output unless told otherwise.
        ASSERT_EQ(run_tool(command), 0) << c.what;
        tiff_read r = read_tiff(made);
        ASSERT_EQ(r.result, 0) << c.what << ": " << r.messages;
        EXPECT_EQ(r.messages, c.messages) << c.what;
        EXPECT_TRUE(r.pixels == c.expected) << c.what;
    }

    // The orientation tag changed in place: bottom-left turns the rows over;
    // the six mirrored or turned orientations are read as the plain one whose
    // rows run the same way, with a warning.
    struct orientation_case {
        // The expected pixels differ in row order alone: flipped for 3, 4 and 8, rgb for 1, 2 and
        // 5, with the columns left as stored.
        int orientation;
        bool turned_over;
        std::string messages;
    } orientations[] = {
        {4, true, ""},
        {3, true, "Warning, using bottom-left orientation.\n"},
        {8, true, "Warning, using bottom-left orientation.\n"},
        {2, false, "Warning, using top-left orientation.\n"},
        {5, false, "Warning, using top-left orientation.\n"},
        {1, false, ""},
    };
    for (const orientation_case& o : orientations) {
        const std::string made = dir.file("turned.tif");
        // tiffset edits the file it is given, so each case starts from a fresh copy. 274 is the
        // number of the Orientation tag.
        write_file(made, read_file(plain));
        ASSERT_EQ(run_tool({tiffset, "-s", "274", std::to_string(o.orientation), made}), 0);
        tiff_read r = read_tiff(made);
        ASSERT_EQ(r.result, 0) << r.messages;
        EXPECT_EQ(r.messages, o.messages) << o.orientation;
        EXPECT_TRUE(r.pixels == (o.turned_over ? flipped : rgb)) << o.orientation;
    }
}

TEST(TiffImage, SampleScalingPalettesAndDefaults)
{
    temp_dir dir;
    // Samples scale as (v - min) * 255 / (max - min), rounded down and clamped: 50 of 100 gives
    // 127, and 15 between 10 and 20 gives 5 * 255 / 10 = 127. With no limits given the full range
    // of the bits counts, so a 2-bit 2 gives 170 and a 4-bit 8 gives 136. Min-is-white turns the
    // result round, so 100 gives 155.
    struct scaling_case {
        const char* what;
        tiff_fields fields;
        // Samples narrower than a byte are packed from the high bit down: 0x1B is 00 01 10 11,
        // which makes 0, 1, 2 and 3. A row is padded to a whole byte, so the 12 bits of the 2-bit
        // RGB row take two.
        std::vector<bytes> lines;
        int depth;
        // Palette entries have 16 bits: 32768 has to give 128, where 32768 * 255 / 65535 rounded
        // down would give 127. The byte 0x18 picks entries 0, 1 and 2, and its last two bits are
        // padding.
        bytes pixels;
        std::string messages;
    } cases[] = {
        {"1-bit min-is-white: 0 is white", {10, 1, 1, 1, PHOTOMETRIC_MINISWHITE}, {{0x0F, 0x40}}, 4,
         grey_to_rgba({255, 255, 255, 255, 0, 0, 0, 0, 255, 0}), ""},
        {"2-bit min-is-black", {5, 1, 2, 1, PHOTOMETRIC_MINISBLACK}, {{0x1B, 0xC0}}, 4,
         grey_to_rgba({0, 85, 170, 255, 255}), ""},
        {"4-bit grey", {3, 1, 4, 1, PHOTOMETRIC_MINISBLACK}, {{0x0F, 0x80}}, 4, grey_to_rgba({0, 255, 136}), ""},
        {"8-bit min-is-white", {3, 1, 8, 1, PHOTOMETRIC_MINISWHITE}, {{0, 100, 255}}, 4,
         grey_to_rgba({255, 155, 0}), ""},
        {"RGB with MaxSampleValue 100, samples above it clamped", {2, 1, 8, 3, PHOTOMETRIC_RGB, 1, -1, -1, 100},
         {{0, 50, 100, 101, 200, 255}}, 3, {0, 127, 255, 255, 255, 255}, ""},
        {"the same in separate planes", {2, 1, 8, 3, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, -1, -1, 100},
         {{0, 101}, {50, 200}, {100, 255}}, 3, {0, 127, 255, 255, 255, 255}, ""},
        {"grey from MinSampleValue 10 to MaxSampleValue 20", {4, 1, 8, 1, PHOTOMETRIC_MINISBLACK, 1, -1, 10, 20},
         {{0, 10, 15, 30}}, 4, grey_to_rgba({0, 0, 127, 255}), ""},
        {"2-bit RGB", {2, 1, 2, 3, PHOTOMETRIC_RGB}, {{0x1B, 0x90}}, 3, {0, 85, 170, 255, 170, 85}, ""},
        {"palette entries 65535, 32768 and 0", {3, 1, 2, 1, PHOTOMETRIC_PALETTE, 1, -1, -1, -1,
                                                 {65535, 32768, 0, 0, 0, 65535, 0, 0, 0, 32768, 0, 0}},
         {{0x18}}, 4, {255, 0, 0, 255, 128, 255, 128, 255, 0, 0, 0, 255}, ""},
        {"no photometric tag, three samples", {1, 1, 8, 3, -1}, {{1, 2, 3}}, 3, {1, 2, 3},
         "No \"PhotometricInterpretation\" tag, assuming RGB.\n"},
        {"no photometric tag, one sample", {1, 1, 8, 1, -1}, {{7}}, 4, {7, 7, 7, 7},
         "No \"PhotometricInterpretation\" tag, assuming min-is-black.\n"},
        {"bottom-left rows", {1, 3, 8, 1, PHOTOMETRIC_MINISBLACK, 1, ORIENTATION_BOTLEFT}, {{1}, {2}, {3}}, 4,
         grey_to_rgba({3, 2, 1}), ""},
    };
    for (const scaling_case& c : cases) {
        const std::string name = dir.file("made.tif");
        write_tiff(name, c.fields, c.lines);
        tiff_read r = read_tiff(name);
        ASSERT_EQ(r.result, 0) << c.what << ": " << r.messages;
        EXPECT_EQ(r.depth, c.depth) << c.what;
        EXPECT_EQ(r.pixels, c.pixels) << c.what;
        EXPECT_EQ(r.messages, c.messages) << c.what;
    }
}

TEST(TiffImage, RefusedFilesFailWithTheReadersCode)
{
    temp_dir dir;
    const std::string name = dir.file("bad.tif");
    struct bad_case {
        const char* what;
        // The largest picture takes only 2000 bytes a row in the file, at one bit a sample, but
        // would need 16000 * 250 * 4 = 16000000 bytes once stored at depth 4.
        tiff_fields fields;
        std::vector<bytes> lines;
        std::string message;
    } cases[] = {
        {"two samples", {2, 1, 8, 2, PHOTOMETRIC_MINISBLACK}, {{1, 2, 3, 4}},
         "read_tiff_image: Can't handle 2-channel images\n"},
        {"12-bit samples", {2, 1, 12, 1, PHOTOMETRIC_MINISBLACK}, {{1, 2, 3}},
         "read_tiff_image: Can't handle 12-bit pictures\n"},
        {"CMYK", {1, 1, 8, 4, PHOTOMETRIC_SEPARATED}, {{1, 2, 3, 4}},
         "read_tiff_image: Can't handle photometric interpretation 5\n"},
        {"RGB of one sample", {1, 1, 8, 1, PHOTOMETRIC_RGB}, {{1}}, "read_tiff_image: Can't handle 1-channel RGB images\n"},
        {"empty sample range", {1, 1, 8, 1, PHOTOMETRIC_MINISBLACK, 1, -1, 50, 50}, {{1}},
         "read_tiff_image: bad sample range 50 to 50\n"},
        {"larger than a frame buffer", {16000, 250, 1, 1, PHOTOMETRIC_MINISBLACK}, std::vector<bytes>(250, bytes(2000)),
         "Image " + name + " of 16000 x 250 pixels of 4 bytes does not fit in a frame buffer\n"},
    };
    for (const bad_case& c : cases) {
        write_tiff(name, c.fields, c.lines);
        // Only 64 bytes are given, so the refusal has to come before a row is stored; the filler
        // check below shows that it did.
        tiff_read r = read_tiff(name, 64);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.messages, c.message) << c.what;
        EXPECT_EQ(r.pixels, bytes(64, 0xEE)) << c.what;
    }

    // Data cut short: the scanline that cannot be read fails the frame.
    bytes frame = noise(40 * 30 * 3, 3);
    // Noise hardly shrinks under LZW, so the 3600 bytes of pixels leave a file well above the 308
    // bytes kept below.
    ASSERT_EQ(write_tiff_image(name.c_str(), frame.data(), 40, 30, 3, 0), 0);
    bytes file = read_file(name);
    // Our files put the directory after the pixels; cut into the strips.
    bytes cut(file.begin(), file.begin() + 8);
    // The file keeps its length, its first 8 bytes, which hold the offset of the directory, and
    // its last 300 bytes, which hold the directory itself. It therefore still opens with the right
    // sizes, and the error arises only when the zeroed strip is decoded.
    cut.resize(file.size(), 0);
    std::copy(file.end() - 300, file.end(), cut.end() - 300);
    write_file(name, cut);
    tiff_read r = read_tiff(name);
    EXPECT_EQ(r.result, 1);
    // Searched for rather than compared whole, as libtiff may print messages of its own.
    EXPECT_NE(r.messages.find("read_tiff_image: can't read scanline 0 of " + name + "\n"), std::string::npos)
        << r.messages;

    // A TIFF file starts with II or MM, and 0x42 is the letter B, so this fails at the open.
    write_file(name, bytes(100, 0x42));
    r = read_tiff(name);
    EXPECT_EQ(r.result, 1);
    EXPECT_NE(r.messages.find("read_tiff_image: can't open " + name + "\n"), std::string::npos) << r.messages;

    if (tool_exists(convert)) {
        // The define makes convert write 16 x 16 tiles in place of strips.
        ASSERT_TRUE(magick_write(frame, "rgb", 40, 30, "tiff:" + name, {"-define", "tiff:tile-geometry=16x16"}));
        r = read_tiff(name);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.messages, "read_tiff_image: Can't handle tiled images\n");
    }
}

TEST(TiffImage, WriteFailuresAreReported)
{
    temp_dir dir;
    bytes frame(64 * 64 * 3, 5);
    const std::string unwritable = dir.file("no/such/dir.tif");
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_tiff_image(unwritable.c_str(), frame.data(), 64, 64, 3, 0), 1);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("write_tiff_image: can't open output file " + unwritable + "\n"), std::string::npos)
        << messages;

    // The disk fills up after the header.
    bytes large = noise(720 * 486 * 3, 2);
    const std::string full = dir.file("full.tif");
    // The statement runs in a child process, so the size limit and the ignored signal don't reach
    // the other tests. The 720 * 486 * 3 = 1049760 bytes of noise can't be packed into 20000, so a
    // write fails midway, and the exit code carries the writer's result out.
    EXPECT_EXIT(
        {
            limit_file_size(20000);
            std::exit(write_tiff_image(full.c_str(), large.data(), 720, 486, 3, 0));
        },
        testing::ExitedWithCode(1), "write_tiff_image: error on write of scanline\n");
}

}  // namespace

}  // namespace tiff_image_test
