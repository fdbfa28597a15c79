/*
 * Checks the SOFTIMAGE picture reader and writer by exact bytes, by round trips, through
 * OpenImageIO and by the messages they log. Reads go through read_softi, which gathers status,
 * sizes, pixels and log in one result. Written files are taken apart with pixel_data, and pictures
 * the writer does not produce are built from header and literal packet bytes joined by operator+.
 * Both library calls return 0 for success and 1 for failure. Tests often rewrite one file name, so
 * a write has to succeed before the read that follows means anything.
 */
#include <orvex/formats/softimage_image.h>

#include "image_files.h"
#include "outside_tools.h"
#include "working_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace softimage_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// The test that needs this tool is skipped where it is not installed.
const char* const oiiotool = "/usr/bin/oiiotool";

// The sizes start at -1, which no good picture has, so a size the reader never set stands out.
struct softi_result {
    int status = 0;
    int width = -1, height = -1, depth = -1;
    bytes pixels;
    std::string log;
};

softi_result read_softi(const std::string& name)
{
    // One frame-sized buffer serves all calls and keeps bytes of earlier pictures. That is why the
    // result gets a copy of just the picture's own bytes, and why two threads must not call this
    // at once.
    static bytes store = frame_store();
    softi_result r;
    r.log = logged([&] { r.status = read_softi_image(name.c_str(), store.data(), &r.width, &r.height, &r.depth); });
    // After a failure pixels stays empty, since the sizes may be unset or describe a picture that
    // was refused.
    if (r.status == 0)
        r.pixels = head(store, static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// A picture's header with the given descriptors (chained, size, coding, mask).
bytes header(int width, int height, const std::vector<std::array<unsigned char, 4>>& descriptors)
{
    // The four magic bytes and four zero bytes; the zeros that follow run up to offset 88, where
    // the PICT mark belongs.
    bytes h = {0x53, 0x80, 0xF6, 0x34, 0, 0, 0, 0};
    h.resize(88, 0);
    h.insert(h.end(), {'P', 'I', 'C', 'T'});
    // Sizes are 16-bit and big-endian at offsets 92 to 95, and just the low 16 bits are kept: 8193
    // becomes 0x20 0x01 and -4 becomes 0xFF 0xFC. The descriptors then start at 104.
    h.insert(h.end(), {static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
                       static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height)});
    h.resize(104, 0);
    // The chained byte is copied as given, so the caller must put 1 in each descriptor that
    // another follows and 0 in the last.
    for (const auto& d : descriptors)
        h.insert(h.end(), d.begin(), d.end());
    return h;
}

bytes operator+(bytes a, const bytes& b)
{
    // The left side is a copy, so extending it leaves the caller's bytes as they were.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pixel data of a written picture: everything after its descriptors.
bytes pixel_data(const std::string& file, int descriptors)
{
    bytes b = read_file(file);
    // A descriptor takes 4 bytes, so one puts the data at 108 and two at 112. The count must match
    // the file: 1 for plain RGB, 2 with alpha.
    return bytes(b.begin() + 104 + 4 * descriptors, b.end());
}

TEST(SoftimageImage, MixedRunLengthGroupsHaveTheFormatsBytes)
{
    temp_dir dir;
    const std::string name = dir.file("row.pic");
    const bytes a = {1, 2, 3}, b = {4, 5, 6};
    auto row_of = [](std::initializer_list<bytes> pixels) {
        bytes row;
        for (const bytes& p : pixels)
            row.insert(row.end(), p.begin(), p.end());
        return row;
    };
    auto repeated = [&](const bytes& pixel, int n) {
        bytes row;
        for (int i = 0; i < n; ++i)
            row.insert(row.end(), pixel.begin(), pixel.end());
        return row;
    };
    bytes different;
    // The first byte counts from 0 to 128, so no two neighbours are equal and no run can form.
    for (int i = 0; i < 129; ++i)
        different.insert(different.end(), {static_cast<unsigned char>(i), 0, static_cast<unsigned char>(i & 1)});

    // A single row of three-byte pixels and the packet bytes it must become.
    struct coding {
        bytes row;
        bytes data;
    };
    // A count byte up to 127 is followed by that many plus one separate pixels. One above 128
    // repeats a pixel count - 127 times, so 130 means 3 and 254 means 127. The byte 0x80 announces
    // a 16-bit count: 0x00 0xC8 is 200. The writer uses this long form from 128 pixels on. The 129
    // different pixels need two groups, 127 for the first 128 and 0 for the last one.
    const coding cases[] = {
        {repeated(a, 3), bytes{130} + a},
        {repeated(a, 200), bytes{0x80, 0x00, 0xC8} + a},
        {repeated(a, 127), bytes{254} + a},
        {repeated(a, 128), bytes{0x80, 0x00, 0x80} + a},
        {a, bytes{0} + a},
        {row_of({a, b, b}), bytes{0} + a + bytes{129} + b},
        {row_of({a, b, a, a, a}), bytes{1} + a + b + bytes{130} + a},
        {different, bytes{127} + bytes(different.begin(), different.end() - 3) + bytes{0} +
                        bytes(different.end() - 3, different.end())},
    };
    for (const coding& c : cases) {
        // The rows differ in length, so the width comes from the case itself: three bytes make one
        // pixel.
        const int width = static_cast<int>(c.row.size() / 3);
        ASSERT_EQ(write_softi_image(name.c_str(), c.row.data(), width, 1, 3, 0), 0);
        EXPECT_EQ(pixel_data(name, 1), c.data) << "width " << width;
        softi_result r = read_softi(name);
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.pixels, c.row);
    }
    // A run longer than a 16-bit count is split.
    bytes wide = repeated(a, 70000);
    // Rows are coded separately, so the equal pixels become ten runs of 7000. A run takes 0x80,
    // two count bytes and three colour bytes, 6 in all, which makes 60 for the picture.
    ASSERT_EQ(write_softi_image(name.c_str(), wide.data(), 7000, 10, 3, 0), 0);
    EXPECT_EQ(pixel_data(name, 1).size(), 10 * 6u);
}

TEST(SoftimageImage, WrittenHeaderAndPacketsCarryAlphaWhenAsked)
{
    temp_dir dir;
    const std::string name = dir.file("h.pic");
    bytes frame = patches(5, 2, 4, 1);
    ASSERT_EQ(write_softi_image(name.c_str(), frame.data(), 5, 2, 4, 0), 0);
    bytes file = read_file(name);
    EXPECT_EQ(bytes(file.begin(), file.begin() + 8), (bytes{0x53, 0x80, 0xF6, 0x34, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(file.begin() + 88, file.begin() + 92), "PICT");
    EXPECT_EQ(bytes(file.begin() + 92, file.begin() + 104), (bytes{0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Two descriptors of 8-bit mixed run-length data. The first is chained and names red, green
    // and blue with 0xE0; the second ends the chain and names alpha with 0x10.
    EXPECT_EQ(bytes(file.begin() + 104, file.begin() + 112), (bytes{1, 8, 2, 0xE0, 0, 8, 2, 0x10}));
    softi_result r = read_softi(name);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.depth, 4);
    EXPECT_EQ(r.pixels, frame);

    // Depth 3: one packet; forced alpha: a second packet of zeros.
    bytes rgb = without_alpha(frame);
    ASSERT_EQ(write_softi_image(name.c_str(), rgb.data(), 5, 2, 3, 0), 0);
    file = read_file(name);
    EXPECT_EQ(bytes(file.begin() + 104, file.begin() + 108), (bytes{0, 8, 2, 0xE0}));
    r = read_softi(name);
    EXPECT_EQ(r.depth, 3);
    EXPECT_EQ(r.pixels, rgb);
    // Here the depth stays 3, as in the source, and the last argument alone adds the alpha packet.
    // The file then reads back with depth 4.
    ASSERT_EQ(write_softi_image(name.c_str(), rgb.data(), 5, 2, 3, 1), 0);
    r = read_softi(name);
    ASSERT_EQ(r.depth, 4);
    // Steps through four-byte pixels while the source has three: at i = 8, pixel 2, the red byte
    // is compared with rgb[6].
    for (std::size_t i = 0; i < r.pixels.size(); i += 4) {
        EXPECT_EQ(r.pixels[i + 3], 0);
        EXPECT_EQ(r.pixels[i], rgb[i / 4 * 3]);
    }

    // Frame-sized pictures round-trip at both depths.
    for (int depth : {3, 4}) {
        bytes big = patches(720, 486, depth, static_cast<unsigned>(depth));
        ASSERT_EQ(write_softi_image(name.c_str(), big.data(), 720, 486, depth, 0), 0);
        r = read_softi(name);
        EXPECT_EQ(r.width, 720);
        EXPECT_EQ(r.height, 486);
        EXPECT_EQ(r.pixels, big);
    }
}

TEST(SoftimageImage, NamesGetTheSuffixTheyLack)
{
    temp_dir dir;
    bytes frame = patches(3, 2, 3, 2);
    // The file .pic.pic is made for the last lookup, where .pic itself gets the suffix added.
    for (const char* file : {"shot.0001.pic", "a.pic", ".pic.pic"})
        ASSERT_EQ(write_softi_image(dir.file(file).c_str(), frame.data(), 3, 2, 3, 0), 0);
    // The .0001 must not pass for a suffix, so shot.0001 finds shot.0001.pic, while a.pic is
    // opened as it stands.
    for (const char* name : {"shot.0001", "a.pic"}) {
        softi_result r = read_softi(dir.file(name));
        EXPECT_EQ(r.status, 0) << name << r.log;
    }
    // A name that is nothing but the suffix gets it again.
    softi_result r;
    {
        // Working inside the folder lets the name be the bare suffix with no path before it. The
        // block limits the change of folder to this one read.
        WorkingFolder inDir(dir.path());
        ASSERT_TRUE(inDir.entered());
        r = read_softi(".pic");
    }
    EXPECT_EQ(r.status, 0) << r.log;
    // The message names the file as it was asked for.
    EXPECT_EQ(read_softi(dir.file("shot.0002")).log, "Unable to read SOFTIMAGE image " + dir.file("shot.0002") + ". Stopping.\n");
}

TEST(SoftimageImage, ReadsEveryCodingAndPacketSplit)
{
    temp_dir dir;
    const std::string name = dir.file("c.pic");
    // Two rows of three pixels: red, green and blue uncompressed in one
    // packet, alpha pure run-length in another.
    bytes file = header(3, 2, {{1, 8, 0, 0xE0}, {0, 8, 1, 0x10}}) +
                 bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, /* alpha */ 2, 50, 1, 60} +
                 bytes{9, 8, 7, 6, 5, 4, 3, 2, 1, /* alpha, a count past the row is cut */ 200, 70};
    // Data is stored row by row, with the packets of a row in descriptor order. In pure run-length
    // data a count is the number of pixels itself: 2, 50, 1, 60 gives alpha 50, 50, 60. The 200 in
    // the second row is cut to the 3 pixels left.
    write_file(name, file);
    softi_result r = read_softi(name);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.depth, 4);
    EXPECT_EQ(r.pixels, (bytes{1, 2, 3, 50, 4, 5, 6, 50, 7, 8, 9, 60, 9, 8, 7, 70, 6, 5, 4, 70, 3, 2, 1, 70}));

    // Each channel in a packet of its own, mixed run-length.
    file = header(4, 1, {{1, 8, 2, 0x80}, {1, 8, 2, 0x40}, {0, 8, 2, 0x20}}) +
           bytes{131, 10, /* green */ 1, 20, 21, 129, 22, /* blue */ 0x80, 0, 4, 30};
    // A packet of one channel has one byte a value. Red is 131, four times 10; green is two
    // separate values and then 22 twice; blue is a long run of four.
    write_file(name, file);
    r = read_softi(name);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.depth, 3);
    EXPECT_EQ(r.pixels, (bytes{10, 20, 30, 10, 21, 30, 10, 22, 30, 10, 22, 30}));

    // The widest picture the row buffers hold.
    file = header(8192, 1, {{0, 8, 2, 0xE0}});
    // 64 long-form runs of 128 pixels fill the row exactly: 64 * 128 = 8192.
    for (int i = 0; i < 64; ++i)
        file = file + bytes{0x80, 0, 128, 1, 2, 3};
    write_file(name, file);
    r = read_softi(name);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.width, 8192);
}

TEST(SoftimageImage, OpenImageIoReadsOurPictures)
{
    if (!tool_exists(oiiotool))
        GTEST_SKIP() << "no OpenImageIO tools";
    temp_dir dir;
    const int width = 53, height = 21;
    bytes frame = patches(width, height, 4, 9);
    for (int depth : {3, 4}) {
        SCOPED_TRACE(depth);
        bytes pixels = depth == 4 ? frame : without_alpha(frame);
        ASSERT_EQ(write_softi_image(dir.file("o.pic").c_str(), pixels.data(), width, height, depth, 0), 0);
        // Colour and alpha are fetched by separate runs because a PPM file holds three channels
        // and a PGM file one.
        ASSERT_EQ(run_tool({oiiotool, "--threads", "1", dir.file("o.pic"), "--ch", "R,G,B", "-o", dir.file("rgb.ppm")}), 0);
        netpbm_image rgb;
        ASSERT_TRUE(read_netpbm(dir.file("rgb.ppm"), &rgb));
        EXPECT_EQ(rgb.width, width);
        EXPECT_EQ(rgb.height, height);
        EXPECT_EQ(rgb.samples, without_alpha(frame));
        if (depth == 4) {
            ASSERT_EQ(run_tool({oiiotool, "--threads", "1", dir.file("o.pic"), "--ch", "A", "-o", dir.file("a.pgm")}), 0);
            netpbm_image alpha;
            ASSERT_TRUE(read_netpbm(dir.file("a.pgm"), &alpha));
            // Sample i of the grey picture belongs to pixel i, whose alpha is byte 4 * i + 3 of
            // the frame.
            for (std::size_t i = 0; i < alpha.samples.size(); ++i)
                EXPECT_EQ(alpha.samples[i], frame[4 * i + 3]) << i;
        }
    }
}

TEST(SoftimageImage, BadFilesFailWithTheirMessages)
{
    temp_dir dir;
    bytes frame = patches(6, 3, 3, 3);
    ASSERT_EQ(write_softi_image(dir.file("good.pic").c_str(), frame.data(), 6, 3, 3, 0), 0);
    const bytes good = read_file(dir.file("good.pic"));
    // Writes the bytes and returns the full path, so the table below creates its files while it is
    // being built.
    auto variant = [&](const std::string& name, const bytes& data) {
        write_file(dir.file(name), data);
        return dir.file(name);
    };
    // Keeps the first size bytes; size must not be larger than the good file.
    auto cut = [&](std::size_t size) { return bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    // Works on a copy, so good stays intact for the later variants.
    auto changed = [&](std::size_t at, unsigned char v) {
        bytes b = good;
        b[at] = v;
        return b;
    };
    const std::string problem = "Problem reading SOFTIMAGE image ";
    struct failure {
        std::string file;
        std::string message;
    };
    // Offset 1 lies in the magic number and 90 in the PICT mark. A cut at 95 loses the last size
    // byte, and one at 108 ends right after the only descriptor. In raw.pic the count 4 announces
    // five pixels for a row of four, and run.pic repeats one five times: in mixed data an excess
    // is damage, not cut as in pure run-length data.
    const failure failures[] = {
        {variant("magic.pic", changed(1, 0)), "Unable to read SOFTIMAGE image " + dir.file("magic.pic") + ". Stopping.\n"},
        {variant("id.pic", changed(90, 'X')), "Unable to read SOFTIMAGE image " + dir.file("id.pic") + ". Stopping.\n"},
        {variant("short.pic", cut(95)), "Unable to read SOFTIMAGE image " + dir.file("short.pic") + ". Stopping.\n"},
        {variant("wide.pic", header(8193, 1, {{0, 8, 2, 0xE0}})),
         problem + dir.file("wide.pic") + ". Its width is 8193, but the maximum width in ORVEX is 8192\n"},
        {variant("grey.pic", header(4, 1, {{0, 8, 2, 0x80}})),
         problem + dir.file("grey.pic") + ": its packets must name red, green and blue once, and may name alpha\n"},
        {variant("twice.pic", header(4, 1, {{1, 8, 2, 0xE0}, {0, 8, 2, 0x80}})),
         problem + dir.file("twice.pic") + ": its packets must name red, green and blue once, and may name alpha\n"},
        {variant("coding.pic", header(4, 1, {{0, 8, 3, 0xE0}})), problem + dir.file("coding.pic") + ": unknown packet coding 3\n"},
        {variant("huge.pic", header(8000, 30000, {{0, 8, 2, 0xE0}})),
         "Image " + dir.file("huge.pic") + " of 8000 x 30000 pixels of 3 bytes does not fit in a frame buffer\n"},
        {variant("negative.pic", header(-4, 2, {{0, 8, 2, 0xE0}})),
         "Image " + dir.file("negative.pic") + " has a bad header: it gives a size of -4 x 2 pixels\n"},
        {variant("truncated.pic", cut(good.size() - 2)), problem + dir.file("truncated.pic") + ": the file ends in row 2\n"},
        {variant("nodata.pic", cut(108)), problem + dir.file("nodata.pic") + ": the file ends in row 0\n"},
        {variant("raw.pic", header(4, 1, {{0, 8, 2, 0xE0}}) + bytes{4, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}),
         problem + dir.file("raw.pic") + ": row 0 is damaged\n"},
        {variant("run.pic", header(4, 1, {{0, 8, 2, 0xE0}}) + bytes{0x80, 0, 5, 1, 2, 3}),
         problem + dir.file("run.pic") + ": row 0 is damaged\n"},
    };
    for (const failure& f : failures) {
        softi_result r = read_softi(f.file);
        EXPECT_EQ(r.status, 1) << f.file;
        EXPECT_EQ(r.log, f.message) << f.file;
    }

    // Big enough for these writes; its contents do not matter, since none of them may succeed.
    bytes store = frame_store();
    struct write_failure {
        std::string file;
        int width, depth;
        std::string message;
    };
    // The height is 3 in each call, as the depth message shows. /dev/full can be opened but
    // refuses the data, so that case reaches the failure after the open.
    const write_failure write_failures[] = {
        {dir.file("w.pic"), 8193, 3,
         "Problem writing SOFTIMAGE image " + dir.file("w.pic") + ". Its width is 8193, but the maximum width in ORVEX is 8192\n"},
        {dir.file("d.pic"), 6, 2, "Unable to write SOFTIMAGE image " + dir.file("d.pic") + " of 6 x 3 pixels of depth 2. Stopping.\n"},
        {dir.file("no/dir.pic"), 6, 3, "Unable to open file " + dir.file("no/dir.pic") + " for writing softimage image. Stopping.\n"},
        {"/dev/full", 6, 3, "Unable to write data for SOFTIMAGE file /dev/full. Not enough file space?\n"},
    };
    for (const write_failure& f : write_failures) {
        int result = 0;
        EXPECT_EQ(logged([&] { result = write_softi_image(f.file.c_str(), store.data(), f.width, 3, f.depth, 0); }),
                  f.message);
        EXPECT_EQ(result, 1);
    }
}

}  // namespace

}  // namespace softimage_image_test
