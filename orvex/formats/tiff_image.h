// TIFF image files (".tif"), through libtiff.
//
// The writer stores 8-bit samples, LZW-compressed, in contiguous strips of
// about 8 KB: RGB for depth 3, RGB with unassociated alpha for depth 4, and
// grey (min-is-black) for depth 1 and 2, whose rows it takes one byte a pixel.
//
// The reader takes samples of 1, 2, 4, 8 and 16 bits, one, three or four to a
// pixel, in one plane or in separate planes, grey, RGB and palette images, and
// stores RGB frames for three samples a pixel and RGBA frames otherwise: grey
// in all four bytes, a palette colour with opaque alpha.  Samples are scaled
// from MinSampleValue..MaxSampleValue to 0..255, values outside the range
// clamped.  Orientations other than top-left and bottom-left are read as the
// one of those two whose rows run the same way, with a warning.
//
// Both answer 0, or 1 after logging why; libtiff's own errors are logged too.
#ifndef ORVEX_FORMATS_TIFF_IMAGE_H
#define ORVEX_FORMATS_TIFF_IMAGE_H

namespace orvex {

// The sizes are reported once the image is known to fit a frame buffer.  A
// scanline that cannot be read fails the read.
int read_tiff_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// option is not used.
int write_tiff_image(const char* name, const unsigned char* buffer, int width, int height, int depth, int option);

}  // namespace orvex

#endif
