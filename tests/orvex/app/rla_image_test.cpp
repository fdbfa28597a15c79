/*
 * Checks the RLA coder, writer and reader against known bytes, against each other and against
 * OpenImageIO. The packet test works on rla::encode and rla::decode alone; the others go through
 * files in a temporary folder, which they inspect byte by byte, alter in place or read back. Reads
 * go through read_rla, which gathers the status, size, pixels and logged text of one call from a
 * frame store that all reads share. Tests of odd or damaged input start from a file the writer
 * made and change a few bytes, so they depend on the fixed offsets that the layout test
 * establishes.
 */
#include <orvex/formats/rla_image.h>

#include "image_files.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rla_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

const char* const oiiotool = "/usr/bin/oiiotool";

// The buffer has two bytes more than twice the row, so it is not empty even for an empty row;
// encode returns the packed length, to which the result is cut.
bytes encoded(const bytes& row)
{
    bytes out(2 * row.size() + 2);
    out.resize(static_cast<std::size_t>(rla::encode(row.data(), out.data(), static_cast<int>(row.size()))));
    return out;
}

// Needed because a braced {127, v} would make a list of two bytes, not 127 copies of v.
bytes repeat(std::size_t n, unsigned char v)
{
    return bytes(n, v);
}

// The value is unsigned, so a stored -1 reads as 65535.
unsigned be16(const bytes& b, std::size_t at)
{
    return b[at] << 8 | b[at + 1];
}

unsigned long be32(const bytes& b, std::size_t at)
{
    return static_cast<unsigned long>(be16(b, at)) << 16 | be16(b, at + 2);
}

struct rla_result {
    int status = 0;
    // Values of -1 show that the reader set no size.
    int width = -1, height = -1, depth = -1;
    bytes pixels;
    std::string log;
};

rla_result read_rla(const std::string& name)
{
    // Made once and reused, so it still holds bytes of earlier frames. The pixels of a good read
    // are copied out, which keeps a result valid after the next call.
    static bytes store = frame_store();
    rla_result r;
    r.log = logged([&] { r.status = read_rla_image(name.c_str(), store.data(), &r.width, &r.height, &r.depth); });
    // Pixels are taken only on success, as a failed read may leave the size at -1.
    if (r.status == 0)
        r.pixels = head(store, static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// RGB pixels with alpha 0 added.
bytes with_zero_alpha(const bytes& rgb)
{
    bytes rgba;
    // The length must be a multiple of 3, or the last step would read past the end.
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgba.insert(rgba.end(), rgb.begin() + static_cast<long>(i), rgb.begin() + static_cast<long>(i) + 3);
        rgba.push_back(0);
    }
    return rgba;
}

// A packet starts with a count byte. From 0 to 127 it means count + 1 copies of the next byte;
// from 128 up it means that 256 - count literal bytes follow. So 126 stands for 127 copies, and
// 254 for two literals.
TEST(RlaImage, RunLengthPacketsHaveTheFormatsBytes)
{
    const unsigned char a = 'a', b = 'b', c = 'c', v = 0x5A;
    struct packing {
        bytes row;
        bytes packed;
    };
    // These pin the encoder's choices. A run stops at 127 bytes, so 128 equal bytes become a run
    // of 127 and one literal; two equal bytes stay literal, while three become a run; an empty row
    // packs to nothing.
    const packing cases[] = {
        {repeat(127, v), {126, v}},
        {repeat(128, v), {0x7E, v, 0xFF, v}},
        {{a, a}, {254, a, a}},
        {{a, b, c, c, c}, {254, a, b, 2, c}},
        {{a}, {255, a}},
        {{}, {}},
    };
    for (const packing& p : cases) {
        EXPECT_EQ(encoded(p.row), p.packed);
        // One byte longer than the row, so that the empty row still has a buffer to decode into.
        bytes back(p.row.size() + 1);
        EXPECT_EQ(rla::decode(p.packed.data(), back.data(), static_cast<int>(p.packed.size()),
                              static_cast<int>(p.row.size())),
                  static_cast<int>(p.row.size()));
        EXPECT_EQ(head(back, p.row.size()), p.row);
    }
    // Literal stretches end at 127 bytes; any row comes back and packs in
    // at most twice its length.
    bytes row = noise(1000, 1);
    // Bytes 300 to 699 become one long run between two stretches of noise, so both kinds of packet
    // and the changes between them occur.
    std::fill(row.begin() + 300, row.begin() + 700, 9);
    bytes packed = encoded(row);
    // The row opens with noise, so its first packet is a full literal stretch: count byte 129, for
    // 127 bytes.
    EXPECT_EQ(packed[0], 256 - 127);
    EXPECT_LE(packed.size(), 2 * row.size());
    bytes back(row.size());
    EXPECT_EQ(rla::decode(packed.data(), back.data(), static_cast<int>(packed.size()), 1000), 1000);
    EXPECT_EQ(back, row);

    // Data that would pass the row, or that is cut short, is refused.
    const bytes too_long = {5, v};
    // The count 0xFD promises three literals, but only two follow.
    const bytes cut_literal = {0xFD, a, b};
    // A count for four copies without the byte to copy.
    const bytes cut_run = {3};
    // The count 5 means six copies, one more than the row of five can hold.
    EXPECT_EQ(rla::decode(too_long.data(), back.data(), 2, 5), -1);
    EXPECT_EQ(rla::decode(cut_literal.data(), back.data(), 3, 10), -1);
    EXPECT_EQ(rla::decode(cut_run.data(), back.data(), 1, 10), -1);
}

TEST(RlaImage, WrittenFilesHaveTheFormatsLayout)
{
    temp_dir dir;
    const int width = 5, height = 3;
    bytes frame = noise(width * height * 4, 2);
    ASSERT_EQ(write_rla_image(dir.file("a.rla").c_str(), frame.data(), width, height, 4), 0);
    bytes file = read_file(dir.file("a.rla"));
    // Window and active window, frame 1, storage 0, 3 colours, 1 matte.
    const unsigned header[] = {0, 4, 0, 2, 0, 4, 0, 2, 1, 0, 3, 1, 0, 0};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(be16(file, 2 * i), header[i]) << "field " << i;
    // Text fields are read up to their terminating zero, so these comparisons also fail if a field
    // runs on into the next.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[28])), "2.2");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[116])), "0.310 0.316");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[272])), "converted dump file");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[580])), "rgb");
    // The date changes from run to run, so only its length is checked.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[528])).size(), 17u);  // "Mon dd hh:mm yyyy"

    // The table points at each scanline's red record, bottom scanline first;
    // four records follow, each expanding to one channel of that row.
    EXPECT_EQ(be32(file, 740), 740u + 4 * height);
    // Entry y belongs to frame row height - 1 - y: with three rows, entry 0 leads to row 2, which
    // starts at byte 40 of the frame.
    for (int y = 0; y < height; ++y) {
        std::size_t at = be32(file, 740 + 4 * y);
        const unsigned char* row = &frame[static_cast<std::size_t>(height - 1 - y) * width * 4];
        for (int c = 0; c < 4; ++c) {
            // Each record is a two-byte length followed by that many packed bytes.
            unsigned count = be16(file, at);
            bytes channel(width);
            ASSERT_EQ(rla::decode(&file[at + 2], channel.data(), static_cast<int>(count), width), width);
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(channel[x], row[x * 4 + c]);
            at += 2 + count;
        }
        // The records must lie end to end: four of them lead exactly to the next table entry, and
        // the last row's to the end of the file.
        if (y + 1 < height)
            EXPECT_EQ(at, be32(file, 740 + 4 * (y + 1)));
        else
            EXPECT_EQ(at, file.size());
    }
}

TEST(RlaImage, FramesRoundTrip)
{
    temp_dir dir;
    const std::string name = dir.file("f.rla");
    struct shape {
        int width, height, depth;
    };
    // A full video frame, a single line of odd width, and a frame without alpha.
    for (shape s : {shape{720, 486, 4}, shape{37, 1, 4}, shape{64, 23, 3}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + "x" + std::to_string(s.depth));
        bytes frame = noise(static_cast<std::size_t>(s.width) * s.height * s.depth, s.width);
        // Flat stretches, so that runs are coded as well as literals.
        std::fill(frame.begin() + static_cast<long>(frame.size() / 3), frame.begin() + static_cast<long>(frame.size() / 2), 77);
        ASSERT_EQ(write_rla_image(name.c_str(), frame.data(), s.width, s.height, s.depth), 0);
        rla_result r = read_rla(name);
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.width, s.width);
        EXPECT_EQ(r.height, s.height);
        // A depth-3 frame is stored with a zero matte, so it reads back as RGBA.
        EXPECT_EQ(r.depth, 4);
        EXPECT_EQ(r.pixels, s.depth == 4 ? frame : with_zero_alpha(frame));
    }
}

// OpenImageIO reads the header of our files as we wrote it.  Its decoder
// takes the bits per sample from the end of the header, which this layout
// keeps reserved and zero, so it decodes pixels only once a file carries
// those counts; with them filled in (as a later writer would), it finds our
// pixels.  Its own files read here to its pixels.
TEST(RlaImage, OpenImageIoAgrees)
{
    if (!tool_exists(oiiotool))
        GTEST_SKIP() << "no OpenImageIO tools";
    temp_dir dir;
    const int width = 29, height = 17;
    bytes frame = noise(width * height * 4, 5);
    std::fill(frame.begin() + 100, frame.begin() + 400, 3);
    ASSERT_EQ(write_rla_image(dir.file("ours.rla").c_str(), frame.data(), width, height, 4), 0);

    ASSERT_EQ(run_tool({oiiotool, "--info", dir.file("ours.rla")}, dir.file("info.txt")), 0);
    bytes info = read_file(dir.file("info.txt"));
    EXPECT_NE(std::string(info.begin(), info.end()).find("29 x   17, 4 channel, uint8 rla"), std::string::npos);

    bytes file = read_file(dir.file("ours.rla"));
    file[659] = 8;  // bits per colour sample
    file[663] = 8;  // bits per matte sample
    write_file(dir.file("counted.rla"), file);
    // PPM has no alpha, so colour and matte are written as two files and woven together again
    // below.
    ASSERT_EQ(run_tool({oiiotool, "--threads", "1", dir.file("counted.rla"), "--ch", "R,G,B", "-o", dir.file("rgb.ppm")}), 0);
    ASSERT_EQ(run_tool({oiiotool, "--threads", "1", dir.file("counted.rla"), "--ch", "A", "-o", dir.file("a.pgm")}), 0);
    netpbm_image rgb, alpha;
    ASSERT_TRUE(read_netpbm(dir.file("rgb.ppm"), &rgb));
    ASSERT_TRUE(read_netpbm(dir.file("a.pgm"), &alpha));
    bytes theirs;
    for (std::size_t i = 0; i < alpha.samples.size(); ++i) {
        theirs.insert(theirs.end(), rgb.samples.begin() + static_cast<long>(3 * i),
                      rgb.samples.begin() + static_cast<long>(3 * i + 3));
        theirs.push_back(alpha.samples[i]);
    }
    EXPECT_EQ(theirs, frame);

    // Now the other way: a file written by OpenImageIO from a picture without alpha. It reads back
    // at depth 3, whereas our own depth-3 frames gain a zero matte and read back at 4.
    bytes picture = noise(width * height * 3, 6);
    ASSERT_TRUE(write_ppm(dir.file("in.ppm"), width, height, picture));
    ASSERT_EQ(run_tool({oiiotool, "--threads", "1", dir.file("in.ppm"), "-o", dir.file("theirs.rla")}), 0);
    rla_result r = read_rla(dir.file("theirs.rla"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
    EXPECT_EQ(r.depth, 3);
    EXPECT_EQ(r.pixels, picture);
}

// A window larger than the active window: the image is the window, the
// active scanlines land where they lie in it and the rest is black.
TEST(RlaImage, ActiveWindowIsPlacedWithinTheWindow)
{
    temp_dir dir;
    const int width = 4, height = 3;
    bytes frame = noise(width * height * 4, 7);
    ASSERT_EQ(write_rla_image(dir.file("a.rla").c_str(), frame.data(), width, height, 4), 0);
    bytes file = read_file(dir.file("a.rla"));
    // Stores a signed value high byte first, so -1 becomes 0xFF 0xFF.
    auto set16 = [&](std::size_t at, int v) {
        file[at] = static_cast<unsigned char>(v >> 8);
        file[at + 1] = static_cast<unsigned char>(v);
    };
    set16(0, -1);  // window -1..5 by 0..4: 7 x 5
    set16(2, 5);
    set16(6, 4);
    // The active window is still 4 x 3, so the offset table and records of the written file stay
    // valid; only its place in the window moves.
    set16(8, 2);   // active 2..5 by 0..2
    set16(10, 5);
    write_file(dir.file("b.rla"), file);
    rla_result r = read_rla(dir.file("b.rla"));
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.width, 7);
    ASSERT_EQ(r.height, 5);
    bytes expected(7 * 5 * 4, 0);
    // Active column 2 lies 3 to the right of the window's left edge at -1. Scanlines count from
    // the bottom, so the active top at 2 is two rows below the window's top at 4, and frame row 0
    // lands in image row 2, from byte (2 * 7 + 3) * 4 = 68.
    for (int y = 0; y < height; ++y)
        std::copy(frame.begin() + y * width * 4, frame.begin() + (y + 1) * width * 4,
                  expected.begin() + ((y + 2) * 7 + 3) * 4);
    EXPECT_EQ(r.pixels, expected);
}

TEST(RlaImage, BadFilesFailWithTheirCodes)
{
    temp_dir dir;
    const int width = 6, height = 4;
    bytes frame = noise(width * height * 4, 8);
    ASSERT_EQ(write_rla_image(dir.file("good.rla").c_str(), frame.data(), width, height, 4), 0);
    const bytes good = read_file(dir.file("good.rla"));
    // The offset table has one four-byte entry for each row, so the first record starts at 740 +
    // 16 = 756.
    const std::size_t first_record = 740 + 4 * height;
    // Writes a changed copy of the good file and returns its path; the good bytes stay as they are
    // for the next variant.
    auto variant = [&](const std::string& name, const std::function<void(bytes&)>& change) {
        bytes data = good;
        change(data);
        write_file(dir.file(name), data);
        return dir.file(name);
    };
    auto cut = [&](std::size_t size) { return [size](bytes& b) { b.resize(size); }; };
    struct failure {
        std::string file;
        int code;
        std::string message;
    };
    // Each change reaches a different check. Left 9 and right 0 give a width of 0 - 9 + 1 = -8; a
    // high byte of 0x7F turns right 5 into 32517, hence 32518 pixels. Cutting at 746 leaves one
    // and a half table entries. A first table byte of 0x10 points far past the end, and 0xFF makes
    // the offset negative. In the first record, a length of 1 leaves a count without data, 0x80
    // makes the length negative, and a count of 100 asks for 101 copies in a row of six.
    const failure failures[] = {
        {dir.file("missing.rla"), -1, "cannot open rla file " + dir.file("missing.rla") + " for read.\n"},
        {variant("header.rla", cut(700)), -2, "error reading rla header!\n"},
        {variant("inverted.rla", [](bytes& b) { b[3] = 0; b[1] = 9; }), -2,
         "Image " + dir.file("inverted.rla") + " has a bad header: it gives a size of -8 x 4 pixels\n"},
        {variant("huge.rla", [](bytes& b) { b[2] = 0x7F; b[6] = 0x7F; }), -2,
         "Image " + dir.file("huge.rla") + " of 32518 x 32516 pixels of 4 bytes does not fit in a frame buffer\n"},
        {variant("active.rla", [](bytes& b) { b[9] = 4; b[11] = 3; }), -2, "rla active window 4..3 x 0..3 is empty!\n"},
        {variant("table.rla", cut(740 + 6)), -4, "read_rla_image: offset table read failed!\n"},
        {variant("offset.rla", [](bytes& b) { b[740] = 0x10; }), -7, "rla file incomplete!\n"},
        {variant("negative.rla", [](bytes& b) { b[740] = 0xFF; }), -7, "rla file incomplete!\n"},
        {variant("truncated.rla", cut(good.size() - 3)), -7, "rla file incomplete!\n"},
        {variant("count.rla", [&](bytes& b) { b[first_record] = 0; b[first_record + 1] = 1; }), -5,
         "rla scanline 0 is damaged!\n"},
        {variant("minus.rla", [&](bytes& b) { b[first_record] = 0x80; }), -5, "rla scanline 0 is damaged!\n"},
        // A run that would pass the row's end.
        {variant("run.rla", [&](bytes& b) { b[first_record + 2] = 100; }), -5, "rla scanline 0 is damaged!\n"},
    };
    for (const failure& f : failures) {
        rla_result r = read_rla(f.file);
        EXPECT_EQ(r.status, f.code) << f.file;
        // The whole log is compared, so an extra message fails the test as much as a missing one.
        EXPECT_EQ(r.log, f.message) << f.file;
    }

    struct write_failure {
        std::string file;
        int width, depth, code;
        std::string message;
    };
    // A width of 40000 does not fit the header's signed 16-bit coordinates, which end at 32767.
    // The folder "no" does not exist, so opening fails; /dev/full opens, but refuses the data with
    // a full-device error.
    const write_failure write_failures[] = {
        {dir.file("grey.rla"), width, 1, -1, "write_rla_image: can't store 6 x 4 pixels of depth 1!\n"},
        {dir.file("wide.rla"), 40000, 3, -1, "write_rla_image: can't store 40000 x 4 pixels of depth 3!\n"},
        {dir.file("no/dir.rla"), width, 4, -2, "cannot open rla for write!\n"},
        {"/dev/full", width, 4, -5, "write_rla_image: write to /dev/full failed!\n"},
    };
    bytes store = frame_store();
    for (const write_failure& f : write_failures) {
        int result = 0;
        // The write runs while this expectation is evaluated, so result holds its code by the time
        // it is checked below.
        EXPECT_EQ(logged([&] { result = write_rla_image(f.file.c_str(), store.data(), f.width, height, f.depth); }),
                  f.message);
        EXPECT_EQ(result, f.code) << f.file;
    }
}

}  // namespace

}  // namespace rla_image_test
