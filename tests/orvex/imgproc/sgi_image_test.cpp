// The SGI image library: run-length codec, round trips, files written by
// ImageMagick in both byte orders, and corrupt files.
#include <orvex/imgproc/sgi_image.h>

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sgi_image_test {

namespace {

using testing_files::TempDir;
using Bytes = std::vector<std::uint8_t>;

// The 2 and the 1 are the bytes per element of the input and the output. The spare 16 elements
// leave room for the closing zero even when the input is empty; the result says how many elements
// were written.
Bytes compact8(const std::vector<std::uint16_t>& samples) {
  Bytes out(samples.size() * 2 + 16);
  int n = orvex::img_rle_compact(samples.data(), 2, out.data(), 1, static_cast<int>(samples.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

TEST(SgiRunLength, CompactsToTheExactBytes) {
  // A count with the high bit set is followed by that many literal samples; without it, one sample
  // follows to be repeated. A zero count ends the row. Counts stop at 126, so 300 equal samples
  // become runs of 126, 126 and 48 (0x30). Three different samples give one literal and two runs
  // of one.
  struct Case {
    const char* what;
    std::vector<std::uint16_t> samples;
    Bytes encoded;
  } cases[] = {
      {"three different", {1, 2, 3}, {0x81, 0x01, 0x01, 0x02, 0x01, 0x03, 0x00}},
      {"300 equal", std::vector<std::uint16_t>(300, 9), {0x7E, 0x09, 0x7E, 0x09, 0x30, 0x09, 0x00}},
      {"126 equal", std::vector<std::uint16_t>(126, 4), {0x7E, 0x04, 0x00}},
      {"127 equal", std::vector<std::uint16_t>(127, 4), {0x7E, 0x04, 0x01, 0x04, 0x00}},
      {"literal then run", {5, 6, 7, 7, 7, 7}, {0x82, 0x05, 0x06, 0x04, 0x07, 0x00}},
      {"one sample", {200}, {0x01, 0xC8, 0x00}},
      {"empty", {}, {0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(compact8(c.samples), c.encoded) << c.what;

  std::vector<std::uint16_t> words(3 + 2);
  const std::uint16_t wide[] = {0x1234, 0x1234, 0x1234};
  // With two-byte output the count and the closing zero are whole 16-bit words too, and the result
  // counts words, not bytes: 3, 0x1234, 0.
  ASSERT_EQ(orvex::img_rle_compact(wide, 2, words.data(), 2, 3), 3);
  EXPECT_EQ(words[0], 3);
  EXPECT_EQ(words[1], 0x1234);
  EXPECT_EQ(words[2], 0);
}

TEST(SgiRunLength, ExpandsWhatItCompactsAndRefusesOverruns) {
  std::vector<std::uint16_t> row;
  // Mostly short runs of 9 broken by single samples, followed by 300 values without repeats, so
  // both kinds of code occur and the literals exceed one count's limit.
  for (int i = 0; i < 1000; ++i) row.push_back(static_cast<std::uint16_t>(i % 7 == 0 ? i / 3 : 9));
  for (int i = 0; i < 300; ++i) row.push_back(static_cast<std::uint16_t>(i * 31));
  std::vector<std::uint16_t> encoded(row.size() * 2), decoded(row.size());
  int n = orvex::img_rle_compact(row.data(), 2, encoded.data(), 2, static_cast<int>(row.size()));
  // The worst case allows one count for every 126 samples and a few more: 1300 + 10 + 5 = 1315.
  EXPECT_LE(n, static_cast<int>(row.size() + row.size() / 126 + 5));
  EXPECT_EQ(orvex::img_rle_expand(encoded.data(), 2, n, decoded.data(), 2, static_cast<int>(row.size())),
            static_cast<int>(row.size()));
  EXPECT_EQ(decoded, row);

  std::uint8_t out[4];
  // A run of five would write one sample past the four of the output row. The literal 0x85 below
  // does the same with copied samples.
  const Bytes long_run = {0x05, 0x01, 0x00};
  EXPECT_EQ(orvex::img_rle_expand(long_run.data(), 1, 3, out, 1, 4), -1) << "more samples than the row";
  const Bytes long_copy = {0x85, 1, 2, 3, 4, 5, 0x00};
  EXPECT_EQ(orvex::img_rle_expand(long_copy.data(), 1, 7, out, 1, 4), -1);
  // The run itself is whole, but the input stops before the zero count that must end a row.
  const Bytes unterminated = {0x02, 0x01};
  EXPECT_EQ(orvex::img_rle_expand(unterminated.data(), 1, 2, out, 1, 4), -1);
  // The count promises three literals and the input holds one, so expansion must stop at the
  // input's end as well as the output's.
  const Bytes cut_literal = {0x83, 0x01};
  EXPECT_EQ(orvex::img_rle_expand(cut_literal.data(), 1, 2, out, 1, 4), -1);
  // Exactly four samples and the zero: a full row is not taken for an overrun.
  const Bytes fits = {0x84, 1, 2, 3, 4, 0x00};
  EXPECT_EQ(orvex::img_rle_expand(fits.data(), 1, 6, out, 1, 4), 4);
}

// A frame of interleaved 8-bit pixels, rows top first, with smooth areas,
// flat areas (long runs) and noise (literal stretches).
Bytes test_frame(int width, int height, int depth) {
  Bytes frame(static_cast<std::size_t>(width) * height * depth);
  // A fixed seed gives the same frame on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < depth; ++c) {
        // The generator advances for each sample, including those in the smooth and flat areas, so
        // the noise does not depend on which branch is taken.
        seed = seed * 1103515245u + 12345u;
        int v;
        if (x < width / 3) v = (x * 255 / width + y + c * 40) & 0xFF;
        else if (x < 2 * width / 3) v = (y / 16) * 16 + c;
        else v = static_cast<int>(seed >> 24);
        frame[(static_cast<std::size_t>(y) * width + x) * depth + c] = static_cast<std::uint8_t>(v);
      }
  return frame;
}

// This must return void, as the ASSERT macros need. A failed one leaves this function but does not
// stop the calling test.
void write_frame(const std::string& name, const Bytes& frame, int width, int height, int depth,
                 unsigned type) {
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", type, 3, width, height, depth);
  ASSERT_NE(image, nullptr);
  std::vector<std::uint16_t> row(width);
  for (int y = 0; y < height; ++y)
    for (int c = 0; c < depth; ++c) {
      for (int x = 0; x < width; ++x)
        row[x] = frame[(static_cast<std::size_t>(y) * width + x) * depth + c];
      // The file's row 0 is the bottom one and the frame's is the top one, hence height - 1 - y.
      // read_samples turns the rows back in the same way.
      ASSERT_EQ(orvex::putrow(image, row.data(), height - 1 - y, c), width);
    }
  ASSERT_EQ(orvex::iclose(image), 0);
}

// Reads every channel of a file into 16-bit samples, rows top first.
std::vector<std::uint16_t> read_samples(const std::string& name, int* width, int* height, int* depth) {
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "r");
  EXPECT_NE(image, nullptr);
  // ASSERT cannot be used in a function that returns a value, so the null case is checked by
  // EXPECT above and leaves here with an empty result.
  if (image == nullptr) return {};
  *width = image->xsize;
  *height = image->ysize;
  *depth = image->zsize;
  std::vector<std::uint16_t> samples(static_cast<std::size_t>(*width) * *height * *depth);
  std::vector<std::uint16_t> row(*width);
  for (int y = 0; y < *height; ++y)
    for (int c = 0; c < *depth; ++c) {
      // A sample of one byte also arrives as a 16-bit value, so the same reader serves both sample
      // sizes.
      EXPECT_EQ(orvex::getrow(image, row.data(), *height - 1 - y, c), *width);
      for (int x = 0; x < *width; ++x)
        samples[(static_cast<std::size_t>(y) * *width + x) * *depth + c] = row[x];
    }
  EXPECT_EQ(orvex::iclose(image), 0);
  return samples;
}

// Fits files of one byte per sample, where the high byte carries nothing.
Bytes low_bytes(const std::vector<std::uint16_t>& samples) {
  Bytes bytes(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) bytes[i] = static_cast<std::uint8_t>(samples[i]);
  return bytes;
}

TEST(SgiImage, VideoFrameRoundTripsAndImageMagickAgrees) {
  TempDir dir;
  const int w = 720, h = 486, d = 4;
  Bytes frame = test_frame(w, h, d);
  for (unsigned type : {orvex::sgi_run_length | 1, orvex::sgi_verbatim | 1}) {
    std::string name = dir.file("frame.rgb");
    write_frame(name, frame, w, h, d, type);
    int rw, rh, rd;
    std::vector<std::uint16_t> samples = read_samples(name, &rw, &rh, &rd);
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    ASSERT_EQ(rd, d);
    // Comparing inside EXPECT_TRUE reports only a yes or no; EXPECT_EQ would try to print parts of
    // two vectors of 1,399,680 bytes.
    EXPECT_TRUE(low_bytes(samples) == frame) << "type " << type;

    // Without ImageMagick the round trip above is still checked for both storage types.
    if (!testing_files::have_imagemagick()) continue;
    std::string raw = dir.file("frame.rgba");
    // Raw RGBA at depth 8 has no header and runs top row first, the same layout as the frame, so
    // the bytes compare directly.
    ASSERT_TRUE(testing_files::convert({"sgi:" + name, "-depth", "8", "rgba:" + raw}));
    EXPECT_TRUE(testing_files::read_file(raw) == frame) << "ImageMagick reads other pixels, type " << type;
  }
}

// Writes samples as a binary PPM of 8 or 16 bits (16-bit PPM is big-endian).
void write_ppm(const std::string& name, const std::vector<std::uint16_t>& rgb, int w, int h, int maxval) {
  std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n" + std::to_string(maxval) + "\n";
  Bytes bytes(head.begin(), head.end());
  for (std::uint16_t v : rgb) {
    // Above a maximum of 255 the format uses two bytes per sample, high byte first; otherwise the
    // single low byte is written.
    if (maxval > 255) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  testing_files::write_file(name, bytes);
}

std::uint16_t be16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]); }
std::uint32_t be32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Reverses the bytes of one field in place, for sizes 2 and 4 here.
void swap_at(Bytes& b, std::size_t at, int size) {
  for (int i = 0; i < size / 2; ++i) std::swap(b[at + i], b[at + size - 1 - i]);
}

// The little-endian twin of a big-endian SGI file: header fields, tables and
// 2-byte samples or counts swapped.
Bytes byte_swapped_twin(Bytes b) {
  // The storage type, sample size and table length must be read before the swaps, which change the
  // very bytes they come from.
  bool rle = b[2] == 1;
  int bpc = b[3];
  std::size_t entries = std::size_t(be16(b, 8)) * be16(b, 10);
  // Six 2-byte fields lead the header. The storage type and sample size share one of them, so
  // bytes 2 and 3 trade places.
  for (std::size_t at = 0; at < 12; at += 2) swap_at(b, at, 2);
  for (std::size_t at : {12, 16, 20, 104}) swap_at(b, at, 4);
  std::size_t data = 512;
  if (rle) {
    // Two tables follow the 512-byte header, row starts and row sizes, each with one 4-byte number
    // per row and channel. The pixel data thus begins 8 bytes per entry later.
    for (std::size_t i = 0; i < 2 * entries; ++i) swap_at(b, 512 + 4 * i, 4);
    data += 8 * entries;
  }
  // One-byte samples have no byte order. In two-byte run-length data the counts are 16-bit words
  // as well, so the whole data area can be swapped pair by pair.
  if (bpc == 2)
    for (std::size_t at = data; at + 1 < b.size(); at += 2) swap_at(b, at, 2);
  return b;
}

TEST(SgiImage, ReadsImageMagickFilesInBothByteOrders) {
  if (!testing_files::have_imagemagick()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  const int w = 53, h = 31;
  Bytes frame8 = test_frame(w, h, 3);
  std::vector<std::uint16_t> frame16(frame8.size()), wide8(frame8.begin(), frame8.end());
  // Multiplying by 257 puts the byte in both halves, 0x12 giving 0x1212, which would look the same
  // with its bytes swapped. The XOR on the middle channel makes it 0x121D, so reading in the wrong
  // byte order shows.
  for (std::size_t i = 0; i < frame8.size(); ++i)
    frame16[i] = static_cast<std::uint16_t>(frame8[i] * 257 ^ (i % 3 == 1 ? 0x0F : 0));
  write_ppm(dir.file("source8.ppm"), wide8, w, h, 255);
  write_ppm(dir.file("source16.ppm"), frame16, w, h, 65535);

  // ImageMagick writes run-length files with one byte per sample only.
  struct Case {
    const char* compress;
    int bytes;
  } cases[] = {{"RLE", 1}, {"None", 1}, {"None", 2}};
  for (const Case& c : cases) {
    bool rle = std::strcmp(c.compress, "RLE") == 0;
    SCOPED_TRACE(std::string(c.compress) + " bytes " + std::to_string(c.bytes));
    std::string name = dir.file(std::string("magick-") + c.compress + std::to_string(c.bytes) + ".rgb");
    std::string source = dir.file(c.bytes == 2 ? "source16.ppm" : "source8.ppm");
    ASSERT_TRUE(testing_files::convert({source, "-compress", c.compress, "sgi:" + name}));
    Bytes file = testing_files::read_file(name);
    // Must stand before the header bytes are looked at, as a short file would be indexed past its
    // end.
    ASSERT_GT(file.size(), 512u);
    // Confirms that ImageMagick really chose the storage and sample size asked for; otherwise the
    // case would test something else under its name.
    ASSERT_EQ(file[2], rle ? 1 : 0);
    ASSERT_EQ(file[3], c.bytes);

    std::string twin = name + ".swapped";
    testing_files::write_file(twin, byte_swapped_twin(file));
    // The magic number is 0x01DA, so its low byte comes first in the swapped file.
    ASSERT_EQ(testing_files::read_file(twin)[0], 0xDA);

    for (const std::string& which : {name, twin}) {
      int rw, rh, rd;
      std::vector<std::uint16_t> samples = read_samples(which, &rw, &rh, &rd);
      ASSERT_EQ(rw, w);
      ASSERT_EQ(rh, h);
      ASSERT_EQ(rd, 3);
      EXPECT_TRUE(samples == (c.bytes == 2 ? frame16 : wide8)) << which;

    }
  }
}

TEST(SgiImage, ReadsTwoByteRunLengthFilesInBothByteOrders) {
  TempDir dir;
  const int w = 61, h = 7;
  Bytes frame8 = test_frame(w, h, 2);
  std::vector<std::uint16_t> frame(frame8.size());
  // The largest value, 255 * 251 = 64005, still fits 16 bits, and the high and low bytes mostly
  // differ, so a missed swap is seen.
  for (std::size_t i = 0; i < frame8.size(); ++i) frame[i] = static_cast<std::uint16_t>(frame8[i] * 251);
  std::string name = dir.file("wide.rgb");
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 2, 3, w, h, 2);
  std::vector<std::uint16_t> row(w);
  for (int y = 0; y < h; ++y)
    for (int c = 0; c < 2; ++c) {
      for (int x = 0; x < w; ++x) row[x] = frame[(std::size_t(y) * w + x) * 2 + c];
      orvex::putrow(image, row.data(), h - 1 - y, c);
    }
  orvex::iclose(image);
  std::string twin = name + ".swapped";
  // The twin can be made this way because the library writes its files big-endian.
  testing_files::write_file(twin, byte_swapped_twin(testing_files::read_file(name)));
  for (const std::string& which : {name, twin}) {
    int rw, rh, rd;
    EXPECT_TRUE(read_samples(which, &rw, &rh, &rd) == frame) << which;
  }
}

TEST(SgiImage, NarrowImagesOfTwoByteSamplesRoundTrip) {
  TempDir dir;
  // Encoding makes very narrow rows longer than their raw form: one sample takes a count, the
  // sample and a zero, three words for one. Buffers sized by the width alone would be too small.
  for (unsigned w : {1u, 2u, 3u, 5u}) {
    std::string name = dir.file("narrow.rgb");
    orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 2, 2, w, 2, 1);
    ASSERT_NE(image, nullptr);
    std::vector<std::uint16_t> row0(w), row1(w), back(w);
    for (unsigned x = 0; x < w; ++x) {
      // Row 0 has no repeats and row 1 is a single run, so literals and runs are both tried at
      // each width.
      row0[x] = static_cast<std::uint16_t>(0xA000 + x);
      row1[x] = 0x0102;
    }
    orvex::putrow(image, row0.data(), 0, 0);
    orvex::putrow(image, row1.data(), 1, 0);
    ASSERT_EQ(orvex::iclose(image), 0);
    image = orvex::iopen(name.c_str(), "r");
    ASSERT_NE(image, nullptr);
    // The range is gathered over both rows while writing and kept in the header: the smallest
    // value comes from row 1, the largest from the end of row 0.
    EXPECT_EQ(image->min_value, 0x0102);
    EXPECT_EQ(image->max_value, static_cast<int>(0xA000 + w - 1));
    ASSERT_EQ(orvex::getrow(image, back.data(), 0, 0), static_cast<int>(w));
    EXPECT_EQ(back, row0);
    ASSERT_EQ(orvex::getrow(image, back.data(), 1, 0), static_cast<int>(w));
    EXPECT_EQ(back, row1);
    orvex::iclose(image);
  }
}

TEST(SgiImage, DimensionFollowsTheSizes) {
  TempDir dir;
  std::string name = dir.file("dims.rgb");
  // The requested dimension is an upper limit. It drops to 2 when there is one channel and to 1
  // when there is also one row, while a request for 2 or 1 stays as it is even when larger sizes
  // are given.
  struct Case {
    unsigned dim, x, y, z, stored;
  } cases[] = {{3, 4, 3, 1, 2}, {3, 4, 1, 1, 1}, {3, 4, 3, 2, 3}, {2, 4, 3, 5, 2}, {1, 4, 3, 5, 1}};
  for (const Case& c : cases) {
    orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_verbatim | 1, c.dim, c.x, c.y, c.z);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->dim, c.stored);
    orvex::iclose(image);
    // The reduced dimension must reach the file too, where it is the 2-byte field at offset 4.
    EXPECT_EQ(be16(testing_files::read_file(name), 4), c.stored);
  }

  // A one-channel image ignores the channel, a one-row image the row too.
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_verbatim | 1, 1, 3, 1, 1);
  const std::uint16_t row[] = {7, 8, 9};
  // Row 5 and channel 9 lie outside this image, yet the row is stored as its single row.
  EXPECT_EQ(orvex::putrow(image, row, 5, 9), 3);
  EXPECT_EQ(orvex::getrow(image, nullptr, 0, 0), -1) << "not open for reading";
  orvex::iclose(image);
  Bytes file = testing_files::read_file(name);
  // The 512-byte header and three samples of one byte, with no tables, since the storage is
  // verbatim.
  ASSERT_EQ(file.size(), 515u);
  EXPECT_EQ(file[512], 7);
  EXPECT_EQ(file[514], 9);
}

TEST(SgiImage, RewritingARunLengthRowWastesTheFirstCopy) {
  TempDir dir;
  std::string name = dir.file("rewrite.rgb");
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 1, 2, 3, 2, 1);
  const std::uint16_t first[] = {1, 2, 3}, second[] = {4, 4, 4}, other[] = {5, 5, 5};
  // This row encodes to 7 bytes, 81 01 01 02 01 03 00, and the two rows of equal samples to 3
  // bytes each.
  orvex::putrow(image, first, 0, 0);
  orvex::putrow(image, other, 1, 0);
  // A rewritten row goes to the end of the file, after row 1, and its table entry is moved there.
  // The 7 bytes of the old copy then count as wasted.
  orvex::putrow(image, second, 0, 0);
  EXPECT_EQ(image->wasted_bytes, 7u);
  orvex::iclose(image);

  Bytes file = testing_files::read_file(name);
  // Two rows of one channel need two 4-byte starts and two 4-byte sizes, 16 bytes after the
  // header. The sizes therefore begin at 520.
  const std::size_t data = 512 + 16;
  EXPECT_EQ(be32(file, 20), 7u) << "wasted bytes in the header";
  EXPECT_EQ(be32(file, 512), data + 7 + 3) << "row 0 starts at its second copy";
  EXPECT_EQ(be32(file, 520), 3u);
  EXPECT_EQ(file[data], 0x81) << "the first copy stays in the file";

  image = orvex::iopen(name.c_str(), "r");
  std::uint16_t back[3];
  orvex::getrow(image, back, 0, 0);
  EXPECT_EQ(std::vector<std::uint16_t>(back, back + 3), std::vector<std::uint16_t>(second, second + 3));
  orvex::iclose(image);
}

TEST(SgiImage, NamesAreBoundedToEightyCharacters) {
  TempDir dir;
  std::string name = dir.file("named.rgb");
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_verbatim | 1, 2, 1, 1, 1);
  EXPECT_EQ(orvex::iname(*image), "no name");
  std::string eighty(80, 'n');
  // Eighty characters fill the header's name field completely, so a reader must stop at the
  // field's length, not at a zero byte.
  EXPECT_EQ(orvex::isetname(image, eighty.c_str()), 0);
  orvex::iclose(image);
  image = orvex::iopen(name.c_str(), "r");
  EXPECT_EQ(orvex::iname(*image), eighty) << "no terminator, still bounded";
  orvex::iclose(image);

  std::string long_name(81, 'n');
  // No handler is set in this test, so the library's error ends the process; the statement runs in
  // a child process to survive that.
  EXPECT_EXIT(
      {
        orvex::sgi_image* im = orvex::iopen(name.c_str(), "w", orvex::sgi_verbatim | 1, 2, 1, 1, 1);
        orvex::isetname(im, long_name.c_str());
      },
      testing::ExitedWithCode(1), "isetname: name longer than 80 characters\n");
}

// Collects the library's messages instead of ending the process.
std::string last_error;
int record_error(const char* message) {
  // Assigning to a string copies the text, so it stays valid after the library's buffer is reused.
  last_error = message;
  return -1;
}

class SgiBadFile : public testing::Test {
 protected:
  void SetUp() override {
    last_error.clear();
    orvex::i_seterror(record_error);
  }
  // Null brings back the default of ending the process. SgiImageErrors depends on it, as the
  // handler is shared by the whole program.
  void TearDown() override { orvex::i_seterror(nullptr); }

  // A valid 4 x 2 one-channel run-length file.
  Bytes good_file() {
    std::string name = dir_.file("good.rgb");
    orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 1, 2, 4, 2, 1);
    const std::uint16_t row[] = {1, 2, 3, 4};
    orvex::putrow(image, row, 0, 0);
    orvex::putrow(image, row, 1, 0);
    orvex::iclose(image);
    return testing_files::read_file(name);
  }

  // Reads row 0 of a file made from the given bytes; returns getrow's result,
  // or -2 when the file does not open.
  int read_row0(const Bytes& bytes) {
    std::string name = dir_.file("bad.rgb");
    testing_files::write_file(name, bytes);
    orvex::sgi_image* image = orvex::iopen(name.c_str(), "r");
    // The value -2 keeps a refused open apart from getrow's own -1, so the table can say at which
    // stage a damaged file must fail.
    if (image == nullptr) return -2;
    // Four samples match the width of good_file; the damaged files leave the width field alone.
    std::uint16_t row[4];
    int result = orvex::getrow(image, row, 0, 0);
    orvex::iclose(image);
    return result;
  }

  TempDir dir_;
};

TEST_F(SgiBadFile, FailsWithTheLibrarysMessage) {
  Bytes good = good_file();
  // The undamaged file must read well first, or the failures below would prove nothing about the
  // damage.
  ASSERT_EQ(read_row0(good), 4);

  // The damage goes by file offset: bytes 0 to 11 are header fields, 512 begins the row starts and
  // 520 the row sizes. Setting byte 9 to 200 claims 200 rows, whose 1600 bytes of tables the file
  // does not have. Byte 515 moves row 0 from 528 (0x210) to 752 (0x2F0), past the end, and byte
  // 523 shortens its size to 7, which cuts off the closing zero.
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
    int result;
    const char* message;
  } cases[] = {
      {"truncated header", [](Bytes& b) { b.resize(100); }, -2, "iopen: error on read of image header\n"},
      {"bad magic", [](Bytes& b) { b[1] = 0x55; }, -2, "iopen: bad magic in image file 155\n"},
      {"tables beyond the end", [](Bytes& b) { b[9] = 200; }, -2, "iopen: error on read of rowstart\n"},
      {"row larger than any row", [](Bytes& b) { b[520] = 0x7F; }, -1, "getrow: bad run-length row\n"},
      {"row past the end of file", [](Bytes& b) { b[515] = 0xF0; }, -1, "getrow: error on read of row\n"},
      {"row longer than the width",
       [](Bytes& b) {
         // The row is found through its entry in the start table, then overwritten with a run of
         // five samples for a row of four.
         b[be32(b, 512)] = 0x05;
         b[be32(b, 512) + 1] = 0x09;
         b[be32(b, 512) + 2] = 0x00;
       },
       -1, "getrow: bad run-length row\n"},
      {"row without its end", [](Bytes& b) { b[523] = 7; }, -1, "getrow: bad run-length row\n"},
      {"weird bytes per sample", [](Bytes& b) { b[3] = 3; }, -1, "getrow: weird bpp\n"},
      {"weird storage", [](Bytes& b) { b[2] = 4; }, -1, "img_seek: weird image type\n"},
      {"weird dimension", [](Bytes& b) { b[5] = 7; }, -1, "img_seek: weird dim\n"},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps the damage of one from adding to the next.
    Bytes bad = good;
    c.damage(bad);
    // Cleared so that a case which reports nothing cannot pass on the message of the one before.
    last_error.clear();
    EXPECT_EQ(read_row0(bad), c.result) << c.what;
    EXPECT_EQ(last_error, c.message) << c.what;
  }

  last_error.clear();
  EXPECT_EQ(orvex::iopen(dir_.file("missing.rgb").c_str(), "r"), nullptr);
  EXPECT_EQ(last_error, "") << "an unreadable input fails quietly";
  EXPECT_EQ(orvex::iopen(dir_.file("x.rgb").c_str(), "r+"), nullptr);
  EXPECT_EQ(last_error, "iopen: read/write mode not supported\n");
  // Sizes are stored in 16 bits, so 70000 would be cut to 4464 without this refusal.
  EXPECT_EQ(orvex::iopen(dir_.file("x.rgb").c_str(), "w", 0x0101, 3, 70000, 2, 3), nullptr);
  EXPECT_EQ(last_error, "iopen: image size 70000 x 2 x 3 does not fit in the header\n");
}

TEST_F(SgiBadFile, RowsOutOfRangeAreRefused) {
  std::string name = dir_.file("range.rgb");
  testing_files::write_file(name, good_file());
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "r");
  std::uint16_t row[4];
  // The image has rows 0 and 1, so 2 is the first row out of range. The -1 below becomes the
  // largest unsigned value, which tests the upper check at its far end.
  EXPECT_EQ(orvex::getrow(image, row, 2, 0), -1);
  EXPECT_EQ(last_error, "img_seek: row number out of range\n");
  EXPECT_EQ(orvex::getrow(image, row, static_cast<unsigned>(-1), 0), -1);
  orvex::iclose(image);
}

TEST(SgiImageErrors, EndTheProcessWithoutAHandler) {
  TempDir dir;
  std::string name = dir.file("junk.rgb");
  // At 600 bytes the file is long enough for a whole header, so the failure comes from the magic
  // number 0x1111 and not from a short read.
  testing_files::write_file(name, Bytes(600, 0x11));
  EXPECT_EXIT(orvex::iopen(name.c_str(), "r"), testing::ExitedWithCode(1), "iopen: bad magic in image file 1111\n");
}

}  // namespace

}  // namespace sgi_image_test
