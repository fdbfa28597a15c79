// Targa image files (".tga").  The reader takes true-colour and grey images,
// uncompressed or run-length (image types 2, 3, 10 and 11), of 8, 15, 16, 24
// or 32 bits a pixel, stored from either the bottom or the top row, and gives
// RGB frames, or RGBA for 32-bit pixels.  The writer stores uncompressed
// 24-bit (depth 3) or 32-bit (depth 4) images from the bottom row up.  Rows
// pass through the shared row buffers, so images are at most 8192 pixels wide.
#ifndef ORVEX_FORMATS_TARGA_IMAGE_H
#define ORVEX_FORMATS_TARGA_IMAGE_H

namespace orvex {

// Answers 0; -1 when the file cannot be opened; 1, after logging why, for a
// file it cannot read: an unsupported kind, a size that does not fit, or
// data that ends early.  The sizes are reported once the header is read.
int read_targa_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Answers 0, or 1 after logging why the file could not be written.
int write_targa_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

}  // namespace orvex

#endif
