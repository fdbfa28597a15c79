/*
 * Fills, combines, converts and dithers rows of pixels held by the caller, and moves such rows
 * between memory and SGI image handles. The plain row functions take a zero or negative n as an
 * empty row, and results of arithmetic go through wrap. Bit reversal and bit counting share lookup
 * tables built on first use. The functions that take an image go through getrow and putrow,
 * passing signed rows through samples, and mirror, repeat or recolour the row around that call.
 * getbwrow and getgamrow keep static state between calls, shared by all images.
 */
#include <orvex/imgproc/rows.h>

#include <orvex/imgproc/sgi_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex {
namespace {

// Holds each threshold 0..63 once, so a flat area of level k (0..64) turns k of every 64 pixels
// white.
constexpr int ditmatrix[8][8] = {
    {0, 8, 36, 44, 2, 10, 38, 46},  {16, 24, 52, 60, 18, 26, 54, 62},
    {32, 40, 4, 12, 34, 42, 6, 14},  {48, 56, 20, 28, 50, 58, 22, 30},
    {3, 11, 39, 47, 1, 9, 37, 45},   {19, 27, 55, 63, 17, 25, 53, 61},
    {35, 43, 7, 15, 33, 41, 5, 13},  {51, 59, 23, 31, 49, 57, 21, 29},
};

// Keeps the low 16 bits instead of saturating: 40000 becomes -25536.
std::int16_t wrap(int value) { return static_cast<std::int16_t>(value); }

// Rounds up to whole bytes: 8 samples take 1 byte, 9 take 2. Zero needs its own case because (0 -
// 1) / 8 truncates to 0 and the formula would give 1.
int byte_count(int n) { return n > 0 ? (n - 1) / 8 + 1 : 0; }

struct ByteTables {
  std::uint8_t reversed[256];
  std::uint8_t ones[256];
  ByteTables() {
    for (int b = 0; b < 256; ++b) {
      int r = 0, c = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (b & (1 << bit)) {
          // Bit k moves to bit 7 - k: b = 0x06 gives r = 0x60 and c = 2.
          r |= 0x80 >> bit;
          ++c;
        }
      }
      reversed[b] = static_cast<std::uint8_t>(r);
      ones[b] = static_cast<std::uint8_t>(c);
    }
  }
};

const ByteTables& byte_tables() {
  static const ByteTables tables;
  return tables;
}

// The signed and unsigned forms of one integer type may alias, so the row is passed on without a
// copy.
std::uint16_t* samples(std::int16_t* row) { return reinterpret_cast<std::uint16_t*>(row); }

}  // namespace

// Filling, copying and combining ----------------------------------------------

void zerorow(std::int16_t* row, int n) { std::fill(row, row + std::max(n, 0), 0); }

void copyrow(const std::int16_t* source, std::int16_t* destination, int n) {
  std::copy(source, source + std::max(n, 0), destination);
}

void setrow(std::int16_t* row, int value, int n) { std::fill(row, row + std::max(n, 0), wrap(value)); }

void addsrow(std::int16_t* destination, const std::int16_t* source, int n) {
  for (int i = 0; i < n; ++i) destination[i] = wrap(destination[i] + source[i]);
}

void subsrow(std::int16_t* destination, const std::int16_t* source, int n) {
  for (int i = 0; i < n; ++i) destination[i] = wrap(destination[i] - source[i]);
}

void accrow(std::int16_t* destination, const std::int16_t* source, int weight, int n) {
  for (int i = 0; i < n; ++i) destination[i] = wrap(destination[i] + weight * source[i]);
}

void divrow(const std::int16_t* source, std::int16_t* destination, int divisor, int n) {
  if (divisor == 0) {
    copyrow(source, destination, n);
    return;
  }
  for (int i = 0; i < n; ++i) destination[i] = wrap(source[i] / divisor);
}

void reprow(std::int16_t* row, int nx, int n) {
  // A period of 0 or less would make row[i - nx] read the sample itself or one not yet filled.
  if (nx <= 0) return;
  // Ascending order matters, since later samples copy ones filled here: nx = 3 and n = 8 give the
  // sources 0 1 2 0 1 2 0 1.
  for (int i = nx; i < n; ++i) row[i] = row[i - nx];
}

void flipsrow(std::int16_t* row, int n) { std::reverse(row, row + std::max(n, 0)); }

// Value changes ------------------------------------------------------------------

void clamprow(const std::int16_t* source, std::int16_t* destination, int n) {
  for (int i = 0; i < n; ++i) {
    std::int16_t s = source[i];
    // The mask test passes 0..255 through unchanged; of the rest, -5 becomes 0 and 300 becomes
    // 255.
    destination[i] = (s & 0xFF00) == 0 ? s : s < 1 ? 0 : 255;
  }
}

void applytable(std::int16_t* row, const std::int16_t* table, int n) {
  if (table == nullptr) return;
  for (int i = 0; i < n; ++i) row[i] = table[std::clamp<int>(row[i], 0, 255)];
}

void ditherrow(std::int16_t* row, int y, int n) {
  const int* matrix = ditmatrix[((y % 8) + 8) % 8];
  for (int i = 0; i < n; ++i) {
    // Scales 0..255 to a level 0..65. Sample 128 gives 32, which exceeds the thresholds 0..31, so
    // half the cells turn white. Matrix columns count from the right end of the row, so the
    // pattern shifts with n.
    int level = 65 * row[i] / 255;
    row[i] = level >= 64 || level > matrix[(n - 1 - i) % 8] ? 255 : 0;
  }
}

void rgbrowtobw(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                std::int16_t* grey, int n) {
  // The weights add up to 256, so equal channels keep their value: 255, 255, 255 gives 255.
  for (int i = 0; i < n; ++i) grey[i] = wrap((79 * red[i] + 156 * green[i] + 21 * blue[i]) >> 8);
}

void stoc(const std::uint16_t* samples, std::uint8_t* bytes, int n) {
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(samples[i]);
}

// Bit rows -------------------------------------------------------------------------

void bitstorow(const std::uint8_t* bits, std::int16_t* row, int n) {
  // Writes whole groups of 8, so the row needs room for n rounded up: n = 10 fills 16 samples.
  for (int b = 0; b < byte_count(n); ++b)
    for (int bit = 0; bit < 8; ++bit) row[8 * b + bit] = (bits[b] & (0x80 >> bit)) ? 0 : 255;
}

void rowtobits(const std::int16_t* row, std::uint8_t* bits, int n) {
  // Reads whole groups of 8 as well, so the samples past n up to the next multiple of 8 must exist
  // and decide the spare bits.
  for (int b = 0; b < byte_count(n); ++b) {
    int byte = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (row[8 * b + bit] < 128) byte |= 0x80 >> bit;
    bits[b] = static_cast<std::uint8_t>(byte);
  }
}

void bitrevbytes(std::uint8_t* bytes, int n) {
  const std::uint8_t* reversed = byte_tables().reversed;
  for (int i = 0; i < n; ++i) bytes[i] = reversed[bytes[i]];
}

int countbits(const std::uint8_t* bytes, int n) {
  const std::uint8_t* ones = byte_tables().ones;
  int count = 0;
  for (int i = 0; i < n; ++i) count += ones[bytes[i]];
  return count;
}

// Pixel words ------------------------------------------------------------------------

void bwtocpack(const std::int16_t* grey, std::uint32_t* words, int n) {
  // The product copies the grey into three bytes: 0x40 gives 0xFF404040. Samples must lie in
  // 0..255, or they spill into the neighbouring bytes.
  for (int i = 0; i < n; ++i)
    words[i] = 0xFF000000u | static_cast<std::uint32_t>(grey[i]) * 0x010101u;
}

void rgbtocpack(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                std::uint32_t* words, int n) {
  for (int i = 0; i < n; ++i)
    words[i] = 0xFF000000u | std::uint32_t(blue[i]) << 16 | std::uint32_t(green[i]) << 8 |
               std::uint32_t(red[i]);
}

void rgbatocpack(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                 const std::int16_t* alpha, std::uint32_t* words, int n) {
  for (int i = 0; i < n; ++i)
    words[i] = std::uint32_t(alpha[i]) << 24 | std::uint32_t(blue[i]) << 16 |
               std::uint32_t(green[i]) << 8 | std::uint32_t(red[i]);
}

void cpacktorgb(const std::uint32_t* words, std::int16_t* red, std::int16_t* green,
                std::int16_t* blue, int n) {
  for (int i = 0; i < n; ++i) {
    red[i] = wrap(words[i] & 0xFF);
    green[i] = wrap(words[i] >> 8 & 0xFF);
    blue[i] = wrap(words[i] >> 16 & 0xFF);
  }
}

void cpacktorgba(const std::uint32_t* words, std::int16_t* red, std::int16_t* green,
                 std::int16_t* blue, std::int16_t* alpha, int n) {
  cpacktorgb(words, red, green, blue, n);
  for (int i = 0; i < n; ++i) alpha[i] = wrap(words[i] >> 24);
}

// Rows of SGI image files ----------------------------------------------------------------

void normrow(const sgi_image* image, std::int16_t* row) {
  int m = image->max_value;
  // A maximum of 0 would divide by zero, and 255 needs no stretching. With a maximum of 100,
  // sample 50 becomes 127.
  if (m == 0 || m == 255) return;
  for (int i = 0; i < image->xsize; ++i) row[i] = wrap(row[i] * 255 / m);
}

int getbwrow(sgi_image* image, std::int16_t* row, int y) {
  if (image->zsize < 3) return getrow(image, samples(row), y, 0);
  static std::vector<std::int16_t> red, green, blue;
  // The buffers grow to the widest image seen and are kept, so narrower images reuse them. They
  // are shared by all callers, so calls must not overlap.
  if (image->xsize > static_cast<int>(red.size())) {
    red.assign(image->xsize, 0);
    green.assign(image->xsize, 0);
    blue.assign(image->xsize, 0);
  }
  getrow(image, samples(red.data()), y, 0);
  getrow(image, samples(green.data()), y, 1);
  int result = getrow(image, samples(blue.data()), y, 2);
  rgbrowtobw(red.data(), green.data(), blue.data(), row, image->xsize);
  return result;
}

int getfliprow(sgi_image* image, std::int16_t* row, int y, int z, int flags) {
  // With flag 2, row 0 of a 480-row image is stored row 479.
  int result = getrow(image, samples(row), (flags & 2) ? image->ysize - 1 - y : y, z);
  if (flags & 1) flipsrow(row, image->xsize);
  return result;
}

int putfliprow(sgi_image* image, std::int16_t* row, int y, int z, int flags) {
  if (flags & 1) flipsrow(row, image->xsize);
  return putrow(image, samples(row), (flags & 2) ? image->ysize - 1 - y : y, z);
}

int getgamrow(sgi_image* image, std::int16_t* row, int y, int z, double gamma) {
  static std::int16_t table[256];
  static double last_gamma = -1.0;
  int result = getrow(image, samples(row), y, z);
  // A gamma this close to 1 leaves the samples as read and the cached table untouched.
  if (gamma >= 0.999 && gamma <= 1.001) return result;
  // The table is rebuilt when gamma moves by more than 0.001 from the one it was built for. With
  // gamma 2, entry 128 is 64.
  if (std::fabs(gamma - last_gamma) > 0.001) {
    for (int i = 0; i < 256; ++i)
      table[i] = static_cast<std::int16_t>(255.0 * std::pow(i / 255.0, gamma) + 0.499);
    last_gamma = gamma;
  }
  applytable(row, table, image->xsize);
  return result;
}

int tilegetrow(sgi_image* image, std::int16_t* row, int y, int z, int n) {
  int rows = image->ysize;
  // Wraps y into the image, negative values included: with 4 rows, y = -1 reads row 3. An image
  // without rows skips the division and leaves the refusal to getrow.
  int source_row = rows > 0 ? (y % rows + rows) % rows : y;
  // The row must hold the larger of xsize and n samples, because getrow fills xsize of them
  // whatever n is.
  int result = getrow(image, samples(row), source_row, z);
  reprow(row, image->xsize, n);
  return result;
}

}  // namespace orvex
