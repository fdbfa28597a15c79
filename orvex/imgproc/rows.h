// Operations on rows of pixels.
//
// Sample rows hold n signed 16-bit samples of one channel (0..255 in
// practice); arithmetic on them wraps at 16 bits and quotients truncate toward
// zero.  Bit rows hold 8 one-bit pixels a byte, most significant bit first, a
// set bit being black.  Pixel words hold red in bits 0-7, green 8-15, blue
// 16-23 and alpha 24-31.
#pragma once

#include <cstdint>

namespace orvex {

struct sgi_image;

// Filling, copying and combining
void zerorow(std::int16_t* row, int n);
void copyrow(const std::int16_t* source, std::int16_t* destination, int n);
void setrow(std::int16_t* row, int value, int n);
void addsrow(std::int16_t* destination, const std::int16_t* source, int n);
void subsrow(std::int16_t* destination, const std::int16_t* source, int n);
void accrow(std::int16_t* destination, const std::int16_t* source, int weight, int n);
// destination = source / divisor; a divisor of 0 copies the source unchanged.
void divrow(const std::int16_t* source, std::int16_t* destination, int divisor, int n);
void reprow(std::int16_t* row, int nx, int n);  // repeats samples 0..nx-1 up to n
void flipsrow(std::int16_t* row, int n);        // reverses in place

// Value changes
// Samples outside 0..255 become 0 (below 1) or 255.
void clamprow(const std::int16_t* source, std::int16_t* destination, int n);
// Each sample s becomes table[s] of a 256-entry table, s taken as 0 below 0
// and 255 above 255; a null table changes nothing.
void applytable(std::int16_t* row, const std::int16_t* table, int n);
// Ordered 8 x 8 dither of row y to 0 or 255.
void ditherrow(std::int16_t* row, int y, int n);
void rgbrowtobw(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                std::int16_t* grey, int n);
// Narrows samples to bytes: byte i = the low 8 bits of sample i, i < n.
void stoc(const std::uint16_t* samples, std::uint8_t* bytes, int n);

// Bit rows, in whole bytes: a row of n samples uses (n - 1) / 8 + 1 bytes;
// an empty row converts nothing.
void bitstorow(const std::uint8_t* bits, std::int16_t* row, int n);  // set bit -> 0, clear -> 255
void rowtobits(const std::int16_t* row, std::uint8_t* bits, int n);  // below 128 -> set bit
void bitrevbytes(std::uint8_t* bytes, int n);
int countbits(const std::uint8_t* bytes, int n);

// Pixel words
// The grey of a pixel word: (79 red + 156 green + 21 blue) >> 8.
inline std::uint32_t cpackluminance(std::uint32_t p) {
  return (79 * (p & 0xFF) + 156 * (p >> 8 & 0xFF) + 21 * (p >> 16 & 0xFF)) >> 8;
}
void bwtocpack(const std::int16_t* grey, std::uint32_t* words, int n);
void rgbtocpack(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                std::uint32_t* words, int n);
void rgbatocpack(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
                 const std::int16_t* alpha, std::uint32_t* words, int n);
void cpacktorgb(const std::uint32_t* words, std::int16_t* red, std::int16_t* green,
                std::int16_t* blue, int n);
void cpacktorgba(const std::uint32_t* words, std::int16_t* red, std::int16_t* green,
                 std::int16_t* blue, std::int16_t* alpha, int n);

// Rows of SGI image files; each answers what its last getrow or putrow did.
// Flag 1 mirrors the row left to right, flag 2 counts rows from the top.
void normrow(const sgi_image* image, std::int16_t* row);  // stretches to the stored maximum
int getbwrow(sgi_image* image, std::int16_t* row, int y);  // grey from RGB, or channel 0
int getfliprow(sgi_image* image, std::int16_t* row, int y, int z, int flags);
// Mirroring (flag 1) reverses the caller's row in place, and it stays so.
int putfliprow(sgi_image* image, std::int16_t* row, int y, int z, int flags);
int getgamrow(sgi_image* image, std::int16_t* row, int y, int z, double gamma);
int tilegetrow(sgi_image* image, std::int16_t* row, int y, int z, int n);

}  // namespace orvex
