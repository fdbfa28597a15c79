// Wavefront RLA image files: a 740-byte header, a table of scanline offsets
// and, per scanline from the bottom up, one run-length record for each of
// red, green, blue and matte.  All numbers are big-endian.
//
// The writer stores a frame of depth 3 or 4 with three colour channels and
// one matte channel (zero at depth 3), window and active window both the
// whole image.  The reader takes the image size from the window and places
// the active window's scanlines within it, black elsewhere.
#ifndef ORVEX_FORMATS_RLA_IMAGE_H
#define ORVEX_FORMATS_RLA_IMAGE_H

namespace orvex {

// Answers 0, or a negative code after logging why: -1 the file cannot be
// opened or memory is short, -2 the header is short or describes no image
// that fits a frame buffer, -4 the offset table is short, -5 a record does
// not expand to one scanline, -6 no memory, -7 the file ends early.  The
// outputs are set as soon as the header is read.
int read_rla_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Replaces the file; depth is 3 or 4.  Answers 0, or a negative code after
// logging why: -1 a size or depth the format cannot hold, -2 the file cannot
// be created, -4 or -5 a write failed.
int write_rla_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

namespace rla {

// Run-length coding of one channel row: a count byte c of 0..127 is followed
// by one value repeated c + 1 times, a count byte of 128..255 by 256 - c
// literal bytes.  encode writes at most 2 * n bytes and answers how many
// (0 when n < 1).  Runs are 3 to 127 bytes, literal packets 1 to 127.
int encode(const unsigned char* row, unsigned char* out, int n);

// Expands n bytes of coded data into out, never more than width bytes;
// answers the number of bytes produced, or -1 when the data is cut short
// or would pass width.
int decode(const unsigned char* in, unsigned char* out, int n, int width);

}  // namespace rla

}  // namespace orvex

#endif
