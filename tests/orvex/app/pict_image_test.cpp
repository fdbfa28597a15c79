/*
 * Checks the PICT writer and reader against byte offsets, against each other, against outside
 * tools and against pictures built by hand. The writer tests look at fixed positions in the file,
 * which hold because the fields before the rows have constant sizes. The reader tests go through
 * read_pict, which gathers status, size, pixels and log in one result. Pictures the writer doesn't
 * make, such as indexed, 16-bit, version 1 or multi-map ones, are assembled with the picture
 * builder, whose calls must follow the order of the fields in the file. The last test damages a
 * good file one field at a time and compares the messages.
 */
#include <orvex/formats/pict_image.h>

#include "image_files.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pict_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// An absolute path, because tool_exists hands it to access, which does not search PATH.
const char* const ppmtopict = "/usr/bin/ppmtopict";

// The -1 sizes show that the reader never set them, and pixels stays empty unless the status is 0.
struct pict_result {
    int status = 0;
    int width = -1, height = -1, depth = -1;
    bytes pixels;
    std::string log;
};

pict_result read_pict(const std::string& name)
{
    // The buffer is made once and shared by later calls, so it still holds the previous picture;
    // pixels the reader failed to write would show up as old data.
    static bytes store = frame_store();
    pict_result r;
    r.log = logged([&] { r.status = read_pict_image(name.c_str(), store.data(), &r.width, &r.height, &r.depth); });
    // The size is width * height * depth bytes, so it can be taken only after a successful read
    // has set all three.
    if (r.status == 0)
        r.pixels = head(store, static_cast<std::size_t>(r.width) * r.height * r.depth);
    return r;
}

// Takes its left side by value, so the caller's vector is not changed by the append.
bytes operator+(bytes a, const bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads a big-endian 16-bit value, the byte order of PICT: the bytes 0x80, 0x04 give 0x8004. The
// caller must make sure that at + 1 lies inside the vector.
unsigned be16(const bytes& b, std::size_t at)
{
    return b[at] << 8 | b[at + 1];
}

// Precondition: at + n may not pass the end, since the iterators are not checked.
bytes slice(const bytes& b, std::size_t at, std::size_t n)
{
    return bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

// A picture made by hand: preamble, size, frame and version, then whatever
// opcodes a test adds.
struct picture {
    // The 512 zero bytes are the preamble, so the picture proper starts at offset 512.
    bytes b = bytes(512, 0);
    int version;

    picture(int version_number, int width, int height) : version(version_number)
    {
        // The size word stays 0 in these pictures, and the tests still expect them to read, so the
        // reader must not rely on it.
        word(0);
        rect(0, 0, height, width);
        if (version == 2) {
            // The version opcode 0x0011 with its operand 0x02FF, then the header opcode 0x0C00,
            // whose 24 bytes of data are left zero.
            add({0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00});
            b.resize(b.size() + 24, 0);
        } else {
            add({0x11, 0x01});
        }
    }
    void add(const bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
    // High byte first; values above 0x7FFF such as 0xFFFF work too, since each half is cut to a
    // byte.
    void word(int v) { add({static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)}); }
    // Opcodes take two bytes in version 2 and one in version 1, where the high byte of op is
    // dropped: 0x0098 is written as 0x98.
    void opcode(int op)
    {
        if (version == 2)
            word(op);
        else
            add({static_cast<unsigned char>(op)});
    }
    // The order is top, left, bottom, right, so a size of width by height is passed as rect(0, 0,
    // height, width).
    void rect(int top, int left, int bottom, int right)
    {
        word(top);
        word(left);
        word(bottom);
        word(right);
    }
    // The fields of a pixel map after its bounds, up to its colour table.
    void pixel_map_fields(int pack_type, int pixel_type, int pixel_size, int components)
    {
        // Map version 0; the reader refuses others, as the pmversion.pict case below shows.
        word(0);
        word(pack_type);
        // Twelve zero bytes for the packed size and the two resolutions, which puts the pixel type
        // 16 bytes after the map version.
        b.resize(b.size() + 12, 0);
        word(pixel_type);
        word(pixel_size);
        word(components);
        word(8);
        b.resize(b.size() + 12, 0);
    }
    // Source and destination rectangles are the same, so nothing is scaled or moved, and the
    // transfer mode 0 is a plain copy.
    void rects_and_mode(int width, int height)
    {
        rect(0, 0, height, width);
        rect(0, 0, height, width);
        word(0);
    }
    std::string save(const temp_dir& dir, const std::string& name) const
    {
        write_file(dir.file(name), b);
        return dir.file(name);
    }
};

// Adds an 8-bit indexed map of the given colour table whose bounds begin at
// row top, each row packed as given.
void add_indexed_map(picture& p, int top, int width, const std::vector<std::array<int, 3>>& table,
                     const std::vector<bytes>& packed_rows)
{
    // The bounds take their height from the number of rows, so a map can't announce more rows than
    // it holds.
    const int height = static_cast<int>(packed_rows.size());
    p.opcode(0x0098);
    // The top bit of row bytes marks a pixel map with a colour table; without it the same opcode
    // carries a 1-bit bitmap, as in the version 1 picture below.
    p.word(width | 0x8000);
    p.rect(top, 0, top + height, width);
    p.pixel_map_fields(0, 0, 8, 1);
    // The colour table's seed and flags, six bytes in all.
    p.add({0, 0, 0, 0, 0, 0});
    // The table stores its last index, not its length: two colours are written as 1.
    p.word(static_cast<int>(table.size()) - 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        p.word(static_cast<int>(i));
        // Red, green and blue are 16-bit values.
        for (int v : table[i])
            p.word(v);
    }
    p.rects_and_mode(width, height);
    for (const bytes& row : packed_rows) {
        // The count is a single byte, which is right for row bytes from 8 to 250; wider maps need
        // a two-byte count and narrower ones hold unpacked rows, so keep widths in that range.
        p.add({static_cast<unsigned char>(row.size())});
        p.add(row);
    }
    // Version 2 opcodes start at even offsets. The preamble is 512 bytes, so the parity of the
    // whole vector is that of the picture.
    if (p.b.size() % 2 != 0)
        p.add({0});
}

picture indexed_picture(int width, const std::vector<std::array<int, 3>>& table, const std::vector<bytes>& packed_rows)
{
    picture p(2, width, static_cast<int>(packed_rows.size()));
    add_indexed_map(p, 0, width, table, packed_rows);
    p.opcode(0x00FF);
    return p;
}

TEST(PictWriter, HeaderAndRowsHaveTheFormatsBytes)
{
    temp_dir dir;
    const std::string name = dir.file("a.pict");
    const bytes pixel = {10, 20, 30};
    ASSERT_EQ(write_pict_image(name.c_str(), pixel.data(), 1, 1, 3, 0), 0);
    bytes file = read_file(name);
    EXPECT_EQ(slice(file, 0, 512), bytes(512, 0));
    // The size counts from after the preamble. Here the file is 642 bytes long, so the size is 130
    // and fits in the single low byte compared at offset 531.
    EXPECT_EQ(be16(file, 512), file.size() - 512);
    EXPECT_EQ(slice(file, 514, 8), (bytes{0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(slice(file, 522, 6), (bytes{0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00}));
    EXPECT_EQ(slice(file, 528, 4), (bytes{0, 0, 0, static_cast<unsigned char>(file.size() - 512)}));
    // The bounds again as 16.16 fixed-point numbers: 0, 0, then 1.0 and 1.0, each written
    // 0x00010000.
    EXPECT_EQ(slice(file, 532, 16), (bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}));
    // Opcode 0x0001 is the clip region: its length 10 counts the length word itself and the 8-byte
    // rectangle.
    EXPECT_EQ(slice(file, 552, 12), (bytes{0, 1, 0, 10, 0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(be16(file, 564), 0x009Au);
    // After the 4-byte base address come the row bytes: 4 for one pixel of 32 bits, with the top
    // bit set.
    EXPECT_EQ(slice(file, 566, 6), (bytes{0, 0, 0, 0xFF, 0x80, 0x04}));
    // Map version 0 and pack type 4, which packs each row one component plane after another.
    EXPECT_EQ(slice(file, 580, 4), (bytes{0, 0, 0, 4}));
    // Pixel type 16 (direct colour), 32 bits a pixel, three components of 8 bits; the fourth byte
    // of a pixel is counted in the row bytes but not stored.
    EXPECT_EQ(slice(file, 596, 8), (bytes{0, 16, 0, 32, 0, 3, 0, 8}));
    EXPECT_EQ(be16(file, 632), 0x0040u);
    // One-byte count, one literal packet of the three components; padding
    // to an even length, then the end.
    EXPECT_EQ(slice(file, 634, 5), (bytes{4, 2, 10, 20, 30}));
    // The row ends at 639, an odd offset, so one zero is needed before the end opcode 0x00FF.
    EXPECT_EQ(slice(file, 639, file.size() - 639), (bytes{0, 0x00, 0xFF}));
}

TEST(PictWriter, RowsPackAsTheFormatSays)
{
    temp_dir dir;
    const std::string name = dir.file("p.pict");
    // 200 equal reds, greens and blues: repeat packets of 128 and 72 for each
    // plane; row bytes of 800 take a 16-bit count.
    bytes row;
    for (int x = 0; x < 200; ++x)
        row.insert(row.end(), {1, 2, 3});
    ASSERT_EQ(write_pict_image(name.c_str(), row.data(), 200, 1, 3, 0), 0);
    bytes file = read_file(name);
    // A packet byte c above 128 repeats the next byte 257 - c times: 0x81 gives 128 and 0xB9 gives
    // 72, together 200. Six packets of two bytes make the count 12, written as 0, 12.
    EXPECT_EQ(slice(file, 634, 14), (bytes{0, 12, 0x81, 1, 0xB9, 1, 0x81, 2, 0xB9, 2, 0x81, 3, 0xB9, 3}));

    // Row bytes 248 at width 62 keep one-byte counts, 252 at width 63 do not.
    for (int width : {62, 63}) {
        bytes frame = patches(width, 2, 4, static_cast<unsigned>(width));
        ASSERT_EQ(write_pict_image(name.c_str(), frame.data(), width, 2, 4, 0), 0);
        file = read_file(name);
        // Row bytes are four per pixel: 248 gives 0x80F8 and 252 gives 0x80FC.
        EXPECT_EQ(be16(file, 570), (4u * width) | 0x8000);
        pict_result r = read_pict(name);
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.pixels, frame);
        const std::size_t packed = width == 62 ? file[634] : be16(file, 634);
        // Skips the first row's count and its data to where the second row begins, which must
        // still be inside the file; a count of the wrong width would upset this sum.
        const std::size_t second_row = 634 + (width == 62 ? 1 : 2) + packed;
        EXPECT_LT(second_row, file.size());
    }

    // At depth 4 a repeat starts at four equal bytes; three go out literally,
    // and the bytes left after a run go out as repeats of equal neighbours.
    bytes frame;
    for (int x = 0; x < 2; ++x)
        frame.insert(frame.end(), {5, 5, 5, 9});
    ASSERT_EQ(write_pict_image(name.c_str(), frame.data(), 2, 1, 4, 0), 0);
    file = read_file(name);
    // Planes: alpha 9 9, red 5 5, green 5 5, blue 5 5: a literal "9 9", then a run of six 5s.
    EXPECT_EQ(slice(file, 634, 6), (bytes{5, 1, 9, 9, 0xFB, 5}));
}

TEST(PictWriter, PictureSizeKeepsItsLowBitsAndFramesRoundTrip)
{
    temp_dir dir;
    const std::string name = dir.file("big.pict");
    // Noise hardly packs, so 180000 bytes of it push the picture past what the 16-bit size word
    // can hold.
    bytes frame = noise(300 * 200 * 3, 4);
    ASSERT_EQ(write_pict_image(name.c_str(), frame.data(), 300, 200, 3, 0), 0);
    bytes file = read_file(name);
    const std::size_t size = file.size() - 512;
    ASSERT_GT(size, 65535u);
    EXPECT_EQ(be16(file, 512), size & 0xFFFF);
    // The full size stands in the header as 32 bits, put together here from its two halves.
    EXPECT_EQ(static_cast<std::size_t>(be16(file, 528)) << 16 | be16(file, 530), size);
    for (int depth : {3, 4}) {
        bytes pixels = patches(720, 486, depth, static_cast<unsigned>(depth));
        ASSERT_EQ(write_pict_image(name.c_str(), pixels.data(), 720, 486, depth, 0), 0);
        pict_result r = read_pict(name);
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.width, 720);
        EXPECT_EQ(r.height, 486);
        EXPECT_EQ(r.depth, depth);
        EXPECT_EQ(r.pixels, pixels);
    }
}

TEST(PictWriter, ImageMagickReadsOurPictures)
{
    if (!tool_exists(convert))
        GTEST_SKIP() << "no ImageMagick";
    temp_dir dir;
    const std::string name = dir.file("ours.pict");
    for (int depth : {3, 4}) {
        SCOPED_TRACE(depth);
        bytes frame = patches(97, 41, depth, 7);
        ASSERT_EQ(write_pict_image(name.c_str(), frame.data(), 97, 41, depth, 0), 0);
        // ImageMagick takes the colours of a four-component map and leaves
        // its alpha plane aside.
        EXPECT_EQ(magick_pixels("pict:" + name, "rgb"), depth == 4 ? without_alpha(frame) : frame);
    }
}

TEST(PictReader, ImageMagickAndNetpbmPicturesRead)
{
    temp_dir dir;
    const int width = 83, height = 29;
    if (tool_exists(convert)) {
        // ImageMagick gives a row two count bytes once its components pass
        // 200 bytes, not from row bytes of 251: widths 64 at depth 3 and 55
        // at depth 4 fall between the two.
        struct picture {
            // This local struct hides the builder of the same name within the block.
            int width, depth;
        };
        // Width 64 at depth 3 has 192 component bytes but row bytes of 256; width 55 at depth 4
        // has 220 of both. Going by row bytes alone would misjudge the count's size in both, while
        // width 83 needs two bytes by either rule.
        for (const picture p : {picture{width, 3}, picture{64, 3}, picture{55, 4}}) {
            SCOPED_TRACE(std::to_string(p.width) + " pixels wide at depth " + std::to_string(p.depth));
            bytes frame = noise(static_cast<std::size_t>(p.width) * height * p.depth, 11);
            ASSERT_TRUE(magick_write(frame, p.depth == 4 ? "rgba" : "rgb", p.width, height, "pict:" + dir.file("im.pict")));
            pict_result r = read_pict(dir.file("im.pict"));
            ASSERT_EQ(r.status, 0) << r.log;
            EXPECT_EQ(r.width, p.width);
            EXPECT_EQ(r.height, height);
            EXPECT_EQ(r.depth, p.depth);
            EXPECT_EQ(r.pixels, frame);
        }
    }
    if (tool_exists(ppmtopict)) {
        // At most 256 colours, so that the indexed picture holds them all.
        bytes palette = noise(40 * 3, 12);
        // One random byte a pixel chooses among the 40 colours; pick % 40 * 3 is the start of that
        // colour's three bytes.
        bytes picks = noise(width * height, 13);
        bytes frame;
        for (unsigned char pick : picks)
            frame.insert(frame.end(), palette.begin() + pick % 40 * 3, palette.begin() + pick % 40 * 3 + 3);
        ASSERT_TRUE(write_ppm(dir.file("in.ppm"), width, height, frame));
        // The tool writes its picture to standard output, which run_tool sends to the file.
        ASSERT_EQ(run_tool({ppmtopict, dir.file("in.ppm")}, dir.file("netpbm.pict")), 0);
        pict_result r = read_pict(dir.file("netpbm.pict"));
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.width, width);
        EXPECT_EQ(r.height, height);
        EXPECT_EQ(r.depth, 3);
        EXPECT_EQ(r.pixels, frame);
    }
}

TEST(PictReader, HandMadePicturesOfEveryKind)
{
    temp_dir dir;
    // A two-entry colour table of white and black, 8 pixels a row.
    picture two = indexed_picture(8, {{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}},
                                  {{7, 0, 1, 0, 1, 1, 1, 0, 0}, {0xF9, 1}});
    pict_result r = read_pict(two.save(dir, "two.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.depth, 3);
    bytes expected;
    // Index 0 is white and index 1 black, and each grey is written three times because indexed
    // pictures come out at depth 3.
    for (int v : {255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0})
        expected.insert(expected.end(), 3, static_cast<unsigned char>(v));
    EXPECT_EQ(r.pixels, expected);

    // Count byte 128: the byte after it stands for 129 pixels.
    picture wide = indexed_picture(129, {{0x1000, 0x2000, 0x3000}, {0x4000, 0x5000, 0x6000}}, {{0x80, 1}});
    r = read_pict(wide.save(dir, "wide.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.width, 129);
    for (int x = 0; x < 129; ++x)
        EXPECT_EQ(slice(r.pixels, 3 * x, 3), (bytes{0x40, 0x50, 0x60}));

    // Taller than wide: every row is kept.
    std::vector<bytes> rows;
    // Odd rows use index 1 (255) and even rows index 0, so the last two rows differ and a lost or
    // shifted row shows.
    for (int y = 0; y < 20; ++y)
        rows.push_back({0xF9, static_cast<unsigned char>(y % 2)});
    picture tall = indexed_picture(8, {{0, 0, 0}, {0xFF00, 0xFF00, 0xFF00}}, rows);
    r = read_pict(tall.save(dir, "tall.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.height, 20);
    EXPECT_EQ(r.pixels[19 * 8 * 3], 255);
    EXPECT_EQ(r.pixels[18 * 8 * 3], 0);

    // 16 bits a pixel, after a one-byte opcode that is followed by a pad byte.
    picture direct(2, 2, 1);
    direct.opcode(0x0004);  // txFace: one byte, then one more to stay even
    // The pad is 0xEE rather than 0, so a reader that takes it for part of the next opcode fails
    // visibly.
    direct.add({1, 0xEE});
    direct.opcode(0x009A);
    direct.add({0, 0, 0, 0xFF});
    direct.word(4 | 0x8000);
    direct.rect(0, 0, 1, 2);
    // Pack type 3 packs in 16-bit units, with 16-bit pixels of three components.
    direct.pixel_map_fields(3, 16, 16, 3);
    direct.rects_and_mode(2, 1);
    // Count 5, then a literal of two units. 0x7FFF has all three 5-bit components at 31, giving
    // 255; 0x4210 has them at 16, and 16 * 255 / 31 is 131 rounded down.
    direct.add({5, 1, 0x7F, 0xFF, 0x42, 0x10});
    direct.opcode(0x00FF);
    r = read_pict(direct.save(dir, "direct16.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.pixels, (bytes{255, 255, 255, 131, 131, 131}));

    // Version 1: one-byte opcodes, no padding, and a 1-bit bitmap (clear
    // bits white, set bits black) of two rows of 10 pixels.
    picture bitmap(1, 10, 2);
    bitmap.opcode(0x0004);
    bitmap.add({1});
    bitmap.opcode(0x0098);
    // Row bytes of 2 without the top bit: a bitmap, and below 8 bytes a row is stored unpacked
    // with no count.
    bitmap.word(2);
    bitmap.rect(0, 0, 2, 10);
    bitmap.rects_and_mode(10, 2);
    // 0xC0 0x40 is 11000000 01, so pixels 0, 1 and 9 are black; 0x00 0x80 blackens only pixel 8 of
    // the second row. The last six bits of each row are padding.
    bitmap.add({0xC0, 0x40, 0x00, 0x80});
    bitmap.opcode(0x00FF);
    r = read_pict(bitmap.save(dir, "bitmap.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.depth, 3);
    expected.clear();
    for (int v : {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255})
        expected.insert(expected.end(), 3, static_cast<unsigned char>(v));
    EXPECT_EQ(r.pixels, expected);
}

// Pixel maps go where their bounds put them in the frame: a picture in two
// bands reads whole, and a frame that does not begin at 0 sets the size.
TEST(PictReader, PixelMapsArePlacedByTheirBounds)
{
    temp_dir dir;
    const std::vector<std::array<int, 3>> grey = {{0, 0, 0}, {0x8000, 0x8000, 0x8000}, {0xFF00, 0xFF00, 0xFF00}};
    // The frame is 5 rows high, but the bands cover rows 0 to 1 and 3 to 4; the gap at row 2 must
    // read as 0 whatever the shared buffer held before.
    picture banded(2, 8, 5);
    add_indexed_map(banded, 0, 8, grey, {{0xF9, 1}, {0xF9, 2}});
    add_indexed_map(banded, 3, 8, grey, {{0xF9, 2}, {0xF9, 1}});
    banded.opcode(0x00FF);
    pict_result r = read_pict(banded.save(dir, "banded.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.width, 8);
    ASSERT_EQ(r.height, 5);
    const int row_grey[] = {128, 255, 0, 255, 128};  // row 2 is in neither band
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(slice(r.pixels, static_cast<std::size_t>(y) * 24, 24), bytes(24, static_cast<unsigned char>(row_grey[y])))
            << "row " << y;

    picture offset(2, 8, 2);
    // Keeps the preamble and size word and drops the rest, so that a frame with another origin can
    // take its place; version and header must then be added again.
    offset.b.resize(514);
    offset.rect(100, 50, 102, 58);
    offset.add({0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00});
    offset.b.resize(offset.b.size() + 24, 0);
    add_indexed_map(offset, 0, 8, grey, {{0xF9, 1}, {0xF9, 2}});
    // The map's bounds are the frame's.
    const std::size_t bounds = 514 + 8 + 30 + 2 + 2;
    // Only the low bytes are patched, as the high bytes are already 0 and each value is below 256.
    offset.b[bounds + 1] = 100;
    offset.b[bounds + 3] = 50;
    offset.b[bounds + 5] = 102;
    offset.b[bounds + 7] = 58;
    offset.opcode(0x00FF);
    r = read_pict(offset.save(dir, "offset.pict"));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.pixels, bytes(24, 128) + bytes(24, 255));
}

TEST(PictReader, BadPicturesFailWithTheirMessages)
{
    temp_dir dir;
    bytes frame = patches(9, 4, 3, 5);
    ASSERT_EQ(write_pict_image(dir.file("good.pict").c_str(), frame.data(), 9, 4, 3, 0), 0);
    const bytes good = read_file(dir.file("good.pict"));
    // Saves the bytes under the name and answers the full path, so the table of failures writes
    // its own files while it is being built.
    auto variant = [&](const std::string& name, const bytes& data) {
        write_file(dir.file(name), data);
        return dir.file(name);
    };
    // Overwrites bytes in a copy of the good picture, leaving its length and every other field
    // alone; the offsets are those checked in the first writer test.
    auto changed = [&](std::size_t at, std::initializer_list<unsigned char> values) {
        bytes b = good;
        std::copy(values.begin(), values.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto cut = [&](std::size_t size) { return slice(good, 0, size); };
    // A valid picture that draws a rectangle and ends: the reader must skip the operand and then
    // report that it met no pixels.
    picture drawing(2, 4, 4);
    drawing.opcode(0x0030);
    drawing.rect(0, 0, 2, 2);
    drawing.opcode(0x00FF);
    picture oval(2, 4, 4);
    oval.opcode(0x0050);
    picture unknown1(1, 4, 4);
    unknown1.opcode(0x00F0);

    struct failure {
        std::string file;
        std::string message;
    };
    // The bounds start at 572, so 578 is the right edge. huge.pict also has rows too short for its
    // width, yet must get the frame-buffer message, so that check has to come first.
    // packtype16.pict changes 18 bytes to reach from the pack type through the pixel size.
    // end.pict has all its pixels and lacks just the end opcode.
    const failure failures[] = {
        {dir.file("missing.pict"), "read_pict_image: can't open input file " + dir.file("missing.pict") + "\n"},
        {variant("short.pict", cut(300)), "premature EOF\n"},
        {variant("version.pict", changed(524, {3})), "strange PICT version - 3"},
        {variant("val1.pict", changed(525, {0xFE})), "version2 bad val1\n"},
        {variant("val2.pict", changed(526, {0x0B})), "version2 bad val2\n"},
        {variant("oval.pict", oval.b), "can't skip opcode [frameOval]\n"},
        {variant("unknown2.pict", changed(552, {0x01, 0x23})), "unknown PICT2 op 0x0123\n"},
        {variant("unknown1.pict", unknown1.b), "unknown PICT op 0x00f0\n"},
        {variant("drawing.pict", drawing.b), "no pixel rectangles found\n"},
        {variant("pmversion.pict", changed(580, {0, 1})), "strange version 1\n"},
        {variant("pixeltype.pict", changed(596, {0, 0})), "read_pict_image: pixeltype must be 16\n"},
        {variant("cmpcount.pict", changed(600, {0, 2})), "read_pict_image: strange cmpcount 2\n"},
        {variant("packtype.pict", changed(582, {0, 1})), "read_pict_image: packtype must be 4 for 32 bit img\n"},
        {variant("packtype16.pict", changed(582, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16})),
         "read_pict_image: packtype must be 3 for 16 bit img\n"},
        {variant("pixelsize.pict", changed(598, {0, 24})), "read_pict_image: strange pixel size 24\n"},
        {variant("bounds.pict", changed(578, {0x7F, 0xFF})),
         "read_pict_image: pixel map of 32767 x 4 pixels in rows of 36 bytes can't be read\n"},
        {variant("huge.pict", changed(572, {0, 0, 0, 0, 0x40, 0, 0x10, 0})),
         "Image " + dir.file("huge.pict") + " of 4096 x 16384 pixels of 3 bytes does not fit in a frame buffer\n"},
        {variant("rows.pict", cut(good.size() - 6)), "premature EOF\n"},
        {variant("end.pict", cut(good.size() - 2)), "premature EOF\n"},
    };
    for (const failure& f : failures) {
        pict_result r = read_pict(f.file);
        EXPECT_EQ(r.status, 1) << f.file;
        // The whole log is compared, so an extra message or a missing line end fails too.
        EXPECT_EQ(r.log, f.message) << f.file;
    }

    bytes store = frame_store();
    struct write_failure {
        std::string file;
        int width, depth, result;
        std::string message;
    };
    // A width of 8192 would need row bytes of 32768, the very bit that marks a pixel map. An
    // output file that can't be opened answers 1, while the other failures answer -1.
    const write_failure write_failures[] = {
        {dir.file("d.pict"), 9, 1, -1, "write_pict_image: can't write a picture of depth 1\n"},
        {dir.file("w.pict"), 8192, 3, -1, "write_pict_image: a picture of 8192 x 4 pixels can't be written\n"},
        {dir.file("no/dir.pict"), 9, 3, 1, "Can't open pict output file " + dir.file("no/dir.pict") + "\n"},
        {"/dev/full", 9, 3, -1, "write_pict_image: error on write\nUnable to write data for PICT file. Not enough file space?\n"},
    };
    for (const write_failure& f : write_failures) {
        int result = 0;
        EXPECT_EQ(logged([&] { result = write_pict_image(f.file.c_str(), store.data(), f.width, 4, f.depth, 0); }),
                  f.message);
        EXPECT_EQ(result, f.result) << f.file;
    }
}

}  // namespace

}  // namespace pict_image_test
