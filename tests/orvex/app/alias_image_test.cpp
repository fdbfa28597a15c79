// Alias files: the exact packets written, round trips, what ffmpeg makes of
// ours when it is installed (ImageMagick's reader of the format returns no
// image for a file holding one), runs that go on past a row's end, and
// packets that must fail a read.
#include <orvex/formats/alias_image.h>

#include <orvex/app/frame_buffers.h>

#include "outside_tools.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace alias_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// An absolute path, tested with tool_exists before use, so a machine without ffmpeg skips that
// comparison and the rest of the test still runs.
const char* const ffmpeg = "/usr/bin/ffmpeg";

// What one read gave back: its result, the size and depth it reported, the pixels, and the text it
// sent to standard error.
struct alias_read {
    int result = 0;
    int width = 0, height = 0, depth = 0;
    bytes pixels;
    std::string messages;
};

// Fills the buffer with 0xEE before the read, so that bytes the reader never touched can still be
// recognised afterwards. The capacity must hold the picture the file describes, unless the read is
// expected to refuse it.
alias_read read_alias(const std::string& name, std::size_t capacity = frame_buffer_size)
{
    alias_read r;
    r.pixels.assign(capacity, 0xEE);
    testing::internal::CaptureStderr();
    r.result = read_alias_image(name.c_str(), r.pixels.data(), &r.width, &r.height, &r.depth);
    r.messages = testing::internal::GetCapturedStderr();
    // Cut to the picture's own size only after a successful read. A failed one may have reported
    // -2 x 2 or 32767 x 32767, and its buffer must keep its full length for the check of untouched
    // bytes.
    if (r.result == 0)
        r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// Builds the ten header bytes, with the high byte of each 16-bit number first: width, height, a
// zero word, height - 1 and the 24 bits of a pixel. A width of 720 is 0x02D0 and gives 02 D0; a
// width of -2 gives FF FE, which a reader of signed numbers sees as negative.
bytes alias_header(int width, int height)
{
    return {static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
            static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height), 0, 0,
            static_cast<unsigned char>((height - 1) >> 8), static_cast<unsigned char>(height - 1), 0, 24};
}

// Takes the first part by value, so that a shared header such as two_by_two can be reused for many
// files.
bytes joined(bytes a, const bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AliasImage, PacketsAreTheFormatsExactBytes)
{
    temp_dir dir;
    const std::string name = dir.file("frame");
    // Each case is one row of pixels and the packets it must become. A packet is a count followed
    // by blue, green and red, so the pixel 1, 2, 3 standing alone is written as 1, 3, 2, 1. In the
    // last case the first two pixels differ only in alpha and still form one run of 2.
    struct packet_case {
        const char* what;
        int width, depth;
        bytes row;
        bytes packets;
    } cases[] = {
        {"600 equal pixels", 600, 3, bytes(600 * 3, 0), {}},
        {"alternating colours", 4, 3, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6},
         {1, 3, 2, 1, 1, 6, 5, 4, 1, 3, 2, 1, 1, 6, 5, 4}},
        {"alpha neither stored nor compared", 3, 4, {9, 8, 7, 1, 9, 8, 7, 2, 1, 1, 1, 1}, {2, 7, 8, 9, 1, 1, 1, 1}},
    };
    for (int i = 0; i < 3; ++i)
        cases[0].row[3 * 300 + i] = 0;  // the same colour throughout
    // The count is a single byte, so a run of 600 has to be split as 255 + 255 + 90.
    cases[0].packets = {255, 0, 0, 0, 255, 0, 0, 0, 90, 0, 0, 0};
    for (const packet_case& c : cases) {
        ASSERT_EQ(write_alias_image(name.c_str(), c.row.data(), c.width, 1, c.depth), 0) << c.what;
        EXPECT_EQ(read_file(name), joined(alias_header(c.width, 1), c.packets)) << c.what;
    }

    bytes frame = patches(720, 486, 3, 4);
    ASSERT_EQ(write_alias_image(name.c_str(), frame.data(), 720, 486, 3), 0);
    bytes file = read_file(name);
    // 0x02D0 is 720, 0x01E6 is 486, 0x01E5 is 485 and 0x18 is 24.
    EXPECT_EQ(bytes(file.begin(), file.begin() + 10), (bytes{0x02, 0xD0, 0x01, 0xE6, 0x00, 0x00, 0x01, 0xE5, 0x00, 0x18}));
}

TEST(AliasImage, FramesRoundTrip)
{
    temp_dir dir;
    for (int depth : {3, 4}) {
        const std::string name = dir.file("frame" + std::to_string(depth));
        const bytes frame = patches(720, 486, depth, static_cast<unsigned>(10 + depth));
        // Alpha is not stored, so a frame of depth 4 must come back as its colours alone, with a
        // depth of 3.
        const bytes rgb = depth == 4 ? without_alpha(frame) : frame;
        ASSERT_EQ(write_alias_image(name.c_str(), frame.data(), 720, 486, depth), 0);

        alias_read r = read_alias(name);
        ASSERT_EQ(r.result, 0) << r.messages;
        EXPECT_EQ(r.width, 720);
        EXPECT_EQ(r.height, 486);
        EXPECT_EQ(r.depth, 3);
        EXPECT_TRUE(r.pixels == rgb) << depth;

        if (tool_exists(ffmpeg)) {
            const std::string out = dir.file("ffmpeg.rgb");
            // The input format is given by name because the file has no extension to tell it by.
            ASSERT_EQ(run_tool({ffmpeg, "-v", "error", "-y", "-f", "alias_pix", "-i", name, "-f", "rawvideo",
                                "-pix_fmt", "rgb24", out}),
                      0);
            EXPECT_TRUE(read_file(out) == rgb) << depth;
        }
    }
}

// A packet's pixels follow one another through the picture: a run longer
// than what is left of its row fills the start of the next rows, which then
// need only the rest of their pixels.
TEST(AliasImage, ARunPastARowsEndGoesOnInTheNextRow)
{
    temp_dir dir;
    const std::string name = dir.file("spilling");
    // 4 x 3: one red pixel, nine green ones to the middle of the last row,
    // two blue ones.
    write_file(name, joined(alias_header(4, 3), {1, 0, 0, 200, 9, 0, 200, 0, 2, 200, 0, 0}));
    // The counts 1 + 9 + 2 make exactly the 12 pixels of the picture. The run of nine takes the 3
    // pixels left in row 0, the 4 of row 1 and 2 of row 2, leaving the last two for blue.
    alias_read r = read_alias(name);
    ASSERT_EQ(r.result, 0) << r.messages;
    EXPECT_EQ(r.messages, "");
    EXPECT_EQ(r.width, 4);
    EXPECT_EQ(r.height, 3);
    const bytes R = {200, 0, 0}, G = {0, 200, 0}, B = {0, 0, 200};
    const std::vector<std::vector<bytes>> rows = {{R, G, G, G}, {G, G, G, G}, {G, G, B, B}};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        bytes row;
        for (const bytes& pixel : rows[y])
            row = joined(row, pixel);
        // A row is 4 pixels of 3 bytes, hence the step of 12.
        EXPECT_EQ(bytes(r.pixels.begin() + y * 12, r.pixels.begin() + y * 12 + 12), row) << "row " << y;
    }
}

TEST(AliasImage, BadPacketsAndShortFilesFailTheRead)
{
    temp_dir dir;
    const std::string name = dir.file("bad");
    const bytes two_by_two = alias_header(2, 2);
    // Each message names the pixel and row where the bad packet begins. In the third case one
    // pixel of the 2 x 2 picture is already filled, so a run of 4 from pixel 1 of row 0 is one
    // more than the 3 that are left.
    struct bad_case {
        const char* what;
        bytes file;
        std::string message;
    } cases[] = {
        {"count of 0", joined(two_by_two, {0, 1, 2, 3, 2, 1, 2, 3}),
         "read_alias_image: bad run of 0 pixels at pixel 0 of row 0 in " + name + "\n"},
        {"run past the last row's end", joined(two_by_two, {2, 1, 2, 3, 3, 1, 2, 3}),
         "read_alias_image: bad run of 3 pixels at pixel 0 of row 1 in " + name + "\n"},
        {"run from a row into the next one and past the picture's end", joined(two_by_two, {1, 1, 2, 3, 4, 1, 2, 3}),
         "read_alias_image: bad run of 4 pixels at pixel 1 of row 0 in " + name + "\n"},
        {"data cut short after a run into the next row", joined(two_by_two, {3, 1, 2, 3}),
         "read_alias_image: unexpected end of data in " + name + "\n"},
        {"data cut short", joined(two_by_two, {2, 1, 2, 3, 1, 1, 2}),
         "read_alias_image: unexpected end of data in " + name + "\n"},
        {"header cut short", {0, 2, 0, 2, 0},
         "read_alias_image: no complete header in " + name + "\n"},
        {"larger than a frame buffer", joined(alias_header(0x7FFF, 0x7FFF), {255, 1, 2, 3}),
         "Image " + name + " of 32767 x 32767 pixels of 3 bytes does not fit in a frame buffer\n"},
        {"negative width", joined(alias_header(-2, 2), {2, 1, 2, 3}),
         "Image " + name + " has a bad header: it gives a size of -2 x 2 pixels\n"},
    };
    for (const bad_case& c : cases) {
        write_file(name, c.file);
        alias_read r = read_alias(name, 64);
        EXPECT_EQ(r.result, -1) << c.what;
        EXPECT_EQ(r.messages, c.message) << c.what;
        // A 2 x 2 picture takes 12 of the 64 bytes. The other 52 must still hold 0xEE, which shows
        // that a run too long for the picture was not written past its end.
        EXPECT_EQ(bytes(r.pixels.begin() + 12, r.pixels.end()), bytes(52, 0xEE)) << c.what;
    }

    alias_read r = read_alias(dir.file("missing"));
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.messages, "read_alias_image: can't open " + dir.file("missing") + "\n");
}

TEST(AliasImage, WriteFailuresAreReported)
{
    temp_dir dir;
    bytes frame(64 * 64 * 3, 5);
    // On Linux, opening /dev/full succeeds and writing to it fails for lack of space. The frame is
    // of one colour and packs very small, 266 bytes at one packet a row, so a writer that buffers
    // its output may meet the error only when it flushes.
    struct failure_case {
        std::string name;
        int depth;
        std::string message;
    } cases[] = {
        {dir.file("no/such/dir"), 3, "write_alias_image: can't open " + dir.file("no/such/dir") + "\n"},
        {"/dev/full", 3, "write_alias_image: error writing /dev/full: No space left on device\n"},
        {dir.file("grey"), 1, "write_alias_image: can't write an image of depth 1, only 3 or 4\n"},
    };
    for (const failure_case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(write_alias_image(c.name.c_str(), frame.data(), 64, 64, c.depth), -1) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

}  // namespace

}  // namespace alias_image_test
