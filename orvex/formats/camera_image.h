// Headerless grey-scale files of two digital cameras.  A camera frame is
// always 1024 x 1024 pixels of one byte.  A Pulnix file is that frame byte for
// byte, top row first; a Kodak file stores the rows in pairs, line k holding
// rows 2k + 1 and 2k interleaved pixel by pixel (row 2k + 1 first).
//
// Both work like the raw files and share their messages; each answers 0, or
// -1 after logging why.
#ifndef ORVEX_FORMATS_CAMERA_IMAGE_H
#define ORVEX_FORMATS_CAMERA_IMAGE_H

namespace orvex {

constexpr int camera_size = 1024;

// scratch is not used; it keeps the camera readers' calling form.
int read_pulnix_image(const char* name, unsigned char* buffer, int width, int height, int depth,
                      unsigned char* scratch);
int write_pulnix_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

// The Kodak conversions go through scratch, a frame buffer.  The reader reads
// width * height * depth bytes (a camera frame: 1024, 1024, 1) and converts a
// whole camera frame; the writer always writes a camera frame made from the
// start of buffer, whatever size it is given.
int read_kodak_image(const char* name, unsigned char* buffer, int width, int height, int depth,
                     unsigned char* scratch);
int write_kodak_image(const char* name, const unsigned char* buffer, int width, int height, int depth,
                      unsigned char* scratch);

}  // namespace orvex

#endif
