// SGI RGB and RGBA image files (".rgb"): three or four channels of one byte
// a sample, written run-length encoded.  Pixels pass through the shared row
// buffers, so images are at most 8192 pixels wide.  Both answer 0, or -1
// after logging why.
#ifndef ORVEX_FORMATS_SGIRGB_IMAGE_H
#define ORVEX_FORMATS_SGIRGB_IMAGE_H

namespace orvex {

// Reads a file of three or more channels into buffer as RGB, or RGBA when it
// has exactly four.  The file's sizes are reported as soon as it is open, so a
// refused file still tells them; a file that is read reports the depth stored
// in buffer (3 or 4).  Samples of two bytes are read through their low byte.
int read_sgirgb_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Writes a depth-3 or depth-4 frame.  With a non-zero alpha_option the buffer
// is taken as RGB and a depth-4 file gets an alpha channel of zeros.
int write_sgirgb_image(const char* name, const unsigned char* buffer, int width, int height, int depth,
                       int alpha_option);

}  // namespace orvex

#endif
