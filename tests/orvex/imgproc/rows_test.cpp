// Pixel-row operations, and the row readers and writers over SGI files.
#include <orvex/imgproc/rows.h>
#include <orvex/imgproc/sgi_image.h>

#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rows_test {

namespace {

using Row = std::vector<std::int16_t>;

TEST(Rows, ArithmeticWrapsAndTruncates) {
  Row a = {1, 2, 30000, -5}, b = {10, 20, 30000, 2};
  // Sums wrap at 16 bits: 30000 + 30000 = 60000, less 65536, is -5536. The subtraction below wraps
  // back to 30000, so it undoes the addition exactly.
  orvex::addsrow(a.data(), b.data(), 4);
  EXPECT_EQ(a, (Row{11, 22, -5536, -3}));
  orvex::subsrow(a.data(), b.data(), 4);
  EXPECT_EQ(a, (Row{1, 2, 30000, -5}));
  // Adds b times the weight: 30000 + 3 * 30000 = 120000, less 2 * 65536, is -11072. With weight -1
  // the next call gives -41072, which wraps to 24464.
  orvex::accrow(a.data(), b.data(), 3, 4);
  EXPECT_EQ(a, (Row{31, 62, -11072, 1}));
  orvex::accrow(a.data(), b.data(), -1, 4);
  EXPECT_EQ(a, (Row{21, 42, 24464, -1}));

  Row q(4);
  // Division cuts toward zero, so -7 / 2 is -3, not -4 as a shift would give. The temporary row
  // lives until the end of the statement, long enough for its data pointer.
  orvex::divrow(Row{7, -7, 9, 0}.data(), q.data(), 2, 4);
  EXPECT_EQ(q, (Row{3, -3, 4, 0}));
  orvex::divrow(q.data(), q.data(), 0, 4);
  EXPECT_EQ(q, (Row{3, -3, 4, 0})) << "a divisor of 0 leaves the row";

  Row r = {1, 2, 3, 0, 0, 0, 0, 0};
  // The first three samples are the pattern, and 8 is not a multiple of 3, so the last repeat is
  // cut after two.
  orvex::reprow(r.data(), 3, 8);
  EXPECT_EQ(r, (Row{1, 2, 3, 1, 2, 3, 1, 2}));
  // The count limits the mirror to the first five samples, 1 2 3 1 2; the remaining 3 1 2 stay in
  // place.
  orvex::flipsrow(r.data(), 5);
  EXPECT_EQ(r, (Row{2, 1, 3, 2, 1, 3, 1, 2}));
  orvex::setrow(r.data(), 7, 8);
  EXPECT_EQ(r, Row(8, 7));
  orvex::zerorow(r.data(), 8);
  EXPECT_EQ(r, Row(8, 0));
}

TEST(Rows, ClampAndTables) {
  Row in = {-1, 256, 0, 255, 128, -300, 1000}, out(7);
  orvex::clamprow(in.data(), out.data(), 7);
  EXPECT_EQ(out, (Row{0, 255, 0, 255, 128, 0, 255}));

  Row table(256);
  // A falling table makes the two ends distinct: -4 takes entry 0, which is 255, and 999 takes
  // entry 255, which is 0.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::int16_t>(255 - i);
  Row row = {0, 10, 255, -4, 999};
  orvex::applytable(row.data(), table.data(), 5);
  EXPECT_EQ(row, (Row{255, 245, 0, 255, 0})) << "samples outside the table take its ends";
  // A null table leaves the row as it is.
  orvex::applytable(row.data(), nullptr, 5);
  EXPECT_EQ(row[0], 255);

  Row grey(1);
  // Equal channels at full scale must come out as 255, with nothing lost to rounding in the
  // weights.
  orvex::rgbrowtobw(Row{255}.data(), Row{255}.data(), Row{255}.data(), grey.data(), 1);
  EXPECT_EQ(grey[0], 255);
}

TEST(Rows, StocKeepsTheLowByte) {
  const std::uint16_t samples[] = {0x1234, 0x00FF};
  std::uint8_t bytes[2];
  orvex::stoc(samples, bytes, 2);
  EXPECT_EQ(bytes[0], 0x34);
  EXPECT_EQ(bytes[1], 0xFF);
}

TEST(Rows, DitherFollowsTheMatrix) {
  // Rows beyond the 8 x 8 matrix and negative ones must still find a matrix row, and black and
  // white must stay solid in each.
  for (int y : {0, 5, -3}) {
    Row white(16, 255), black(16, 0);
    orvex::ditherrow(white.data(), y, 16);
    orvex::ditherrow(black.data(), y, 16);
    EXPECT_EQ(white, Row(16, 255));
    EXPECT_EQ(black, Row(16, 0));
  }
  // 128 is level 32: white where the matrix value is below 32.  Row 0 of the
  // matrix is 0 8 36 44 2 10 38 46, read from the right end of the row.
  Row mid(8, 128);
  // Read from the right, the matrix row is 46 38 10 2 44 36 8 0; the values below 32 stand at
  // positions 2, 3, 6 and 7.
  orvex::ditherrow(mid.data(), 0, 8);
  EXPECT_EQ(mid, (Row{0, 0, 255, 255, 0, 0, 255, 255}));
}

TEST(Rows, BitsAndBytes) {
  // A set bit is black, 0, and a clear bit white, 255, with the high bit first: 0xA0 is 1010 0000,
  // so the row starts 0 255 0 255.
  const std::uint8_t bits[2] = {0xA0, 0x80};
  Row row(16, -1);
  orvex::bitstorow(bits, row.data(), 10);
  EXPECT_EQ(row, (Row{0, 255, 0, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255}))
      << "10 samples fill two whole bytes";
  std::uint8_t back[2] = {0, 0};
  // Ten samples reach two bits into the second byte; its other six bits come out as 0.
  orvex::rowtobits(row.data(), back, 10);
  EXPECT_EQ(back[0], 0xA0);
  EXPECT_EQ(back[1], 0x80);

  std::uint8_t bytes[3] = {0x01, 0xF0, 0xFF};
  orvex::bitrevbytes(bytes, 3);
  EXPECT_EQ(bytes[0], 0x80);
  EXPECT_EQ(bytes[1], 0x0F);
  // The reversed bytes 0x80, 0x0F and 0xFF hold 1 + 4 + 8 set bits.
  EXPECT_EQ(orvex::countbits(bytes, 3), 13);

  Row untouched(8, 5);
  orvex::bitstorow(bits, untouched.data(), 0);
  EXPECT_EQ(untouched, Row(8, 5)) << "an empty row converts nothing";
}

TEST(Rows, PixelWords) {
  Row r = {1, 255}, g = {2, 0}, b = {3, 128}, a = {4, 9};
  std::uint32_t words[2];
  // Red takes the lowest byte, then green, blue and alpha. Without an alpha row the top byte is
  // 0xFF.
  orvex::rgbtocpack(r.data(), g.data(), b.data(), words, 2);
  EXPECT_EQ(words[0], 0xFF030201u);
  orvex::rgbatocpack(r.data(), g.data(), b.data(), a.data(), words, 2);
  EXPECT_EQ(words[1], 0x098000FFu);
  Row r2(2), g2(2), b2(2), a2(2);
  orvex::cpacktorgba(words, r2.data(), g2.data(), b2.data(), a2.data(), 2);
  EXPECT_EQ(r2, r);
  EXPECT_EQ(g2, g);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(a2, a);
  orvex::bwtocpack(Row{0x42}.data(), words, 1);
  EXPECT_EQ(words[0], 0xFF424242u);
}

class RowFiles : public testing::Test {
 protected:
  // A 4 x 3 RGB file: channel c of row y at column x holds 10 y + x + 100 c.
  std::string make_file() {
    std::string name = dir_.file("rows.rgb");
    orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 1, 3, 4, 3, 3);
    for (int y = 0; y < 3; ++y)
      for (int c = 0; c < 3; ++c) {
        Row row(4);
        // The value names its own row, column and channel: 123 is channel 1, row 2, column 3. A
        // mix-up of any of them shows in the number read back.
        for (int x = 0; x < 4; ++x) row[x] = static_cast<std::int16_t>(10 * y + x + 100 * c);
        // Flag 0 stores the row unmirrored at the given y, counted from the bottom.
        orvex::putfliprow(image, row.data(), y, c, 0);
      }
    orvex::iclose(image);
    return name;
  }
  testing_files::TempDir dir_;
};

TEST_F(RowFiles, FlipsGreyGammaAndTiles) {
  orvex::sgi_image* image = orvex::iopen(make_file().c_str(), "r");
  Row row(10);
  // Flag 2 counts y from the top, so row 0 of three is stored row 2. Flag 1 mirrors the samples,
  // and 3 does both.
  EXPECT_EQ(orvex::getfliprow(image, row.data(), 0, 1, 2), 4);
  EXPECT_EQ(Row(row.begin(), row.begin() + 4), (Row{120, 121, 122, 123})) << "from the top";
  orvex::getfliprow(image, row.data(), 0, 0, 3);
  EXPECT_EQ(Row(row.begin(), row.begin() + 4), (Row{23, 22, 21, 20}));

  orvex::getbwrow(image, row.data(), 1);
  // The weights 79, 156 and 21 add up to 256, so the shift by 8 brings the sum back to the sample
  // range: 22360 >> 8 is 87.
  EXPECT_EQ(row[0], (79 * 10 + 156 * 110 + 21 * 210) >> 8);

  orvex::getgamrow(image, row.data(), 2, 0, 1.0);
  EXPECT_EQ(row[3], 23) << "gamma 1 leaves the row";
  orvex::getgamrow(image, row.data(), 2, 0, 2.0);
  // 23 * 23 / 255 is about 2.07; with 0.499 added it is cut to 2.
  EXPECT_EQ(row[3], static_cast<int>(255.0 * std::pow(23 / 255.0, 2.0) + 0.499));

  // The return value is the image's width, 4, not the 10 samples filled by repeating the row.
  EXPECT_EQ(orvex::tilegetrow(image, row.data(), 4, 0, 10), 4);
  EXPECT_EQ(row, (Row{10, 11, 12, 13, 10, 11, 12, 13, 10, 11})) << "row 4 of 3 is row 1";
  // Row -1 wraps to row 2, the last of the three, whose first sample is 20.
  EXPECT_EQ(orvex::tilegetrow(image, row.data(), -1, 0, 4), 4);
  EXPECT_EQ(row[0], 20);

  // The stored maximum (223) stretches to 255.
  orvex::getrow(image, reinterpret_cast<std::uint16_t*>(row.data()), 2, 2);
  // The stretch uses the range recorded in the image, not that of this row alone.
  orvex::normrow(image, row.data());
  EXPECT_EQ(row[3], 255);
  orvex::iclose(image);
}

TEST_F(RowFiles, PutFlipRowLeavesTheCallersRowMirrored) {
  std::string name = dir_.file("flip.rgb");
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_verbatim | 1, 2, 3, 2, 1);
  Row row = {1, 2, 3};
  // The row is mirrored in the caller's own memory, so a caller that needs the original order
  // afterwards must keep a copy. Row 0 from the top of two is stored as row 1, which is where it
  // is read back below.
  orvex::putfliprow(image, row.data(), 0, 0, 3);
  EXPECT_EQ(row, (Row{3, 2, 1}));
  orvex::iclose(image);
  image = orvex::iopen(name.c_str(), "r");
  Row back(3);
  orvex::getfliprow(image, back.data(), 1, 0, 0);
  EXPECT_EQ(back, (Row{3, 2, 1})) << "written as the top row";
  orvex::iclose(image);
}

}  // namespace

}  // namespace rows_test
