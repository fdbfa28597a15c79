// The four shared rows of 16-bit samples (red, green, blue, alpha) through
// which the SGI, Targa and TIFF readers and writers pass one row of a picture,
// and the moves between them and a row of the frame buffer.  Their length is
// what limits those formats to 8192 pixels a row.  Beside them, the same
// moves for the formats that store a row channel by channel in bytes.
#ifndef ORVEX_FORMATS_ROW_BUFFERS_H
#define ORVEX_FORMATS_ROW_BUFFERS_H

#include <cstdint>

namespace orvex {

constexpr int row_buffer_length = 8192;

extern std::uint16_t rbuf[row_buffer_length];
extern std::uint16_t gbuf[row_buffer_length];
extern std::uint16_t bbuf[row_buffer_length];
extern std::uint16_t abuf[row_buffer_length];

// Interleaves the low bytes of the first width samples of the rows into one
// frame row of depth 3 (R, G, B) or 4 (R, G, B, A) bytes a pixel.
void join_rows(unsigned char* pixels, int width, int depth);

// Splits one frame row of stride-byte pixels into the rows: bytes 0, 1 and 2
// of each pixel to red, green and blue, and byte 3 to alpha when stride is 4.
void split_row(const unsigned char* pixels, int width, int stride);

// Byte planes: split_planes puts byte c of each of width pixels of depth
// bytes into planes[c], for c from 0 to depth - 1; join_planes puts them
// back into pixels.
void split_planes(const unsigned char* pixels, int width, int depth, unsigned char* const planes[]);
void join_planes(const unsigned char* const planes[], int width, int depth, unsigned char* pixels);

}  // namespace orvex

#endif
