// Headerless image files: a frame buffer written byte for byte (Raw RGB and
// raw RGBA, YUV 4:2:2, Y).  Such a file cannot tell its size, so the caller
// gives it.  Both answer 0, or -1 after logging why.
#ifndef ORVEX_FORMATS_RAW_IMAGE_H
#define ORVEX_FORMATS_RAW_IMAGE_H

namespace orvex {

// Reads width * height * depth bytes from the start of the file; a longer
// file is fine, a shorter one fails.
int read_raw_image(const char* name, unsigned char* buffer, int width, int height, int depth);

// Replaces the file with width * height * depth bytes of buffer.
int write_raw_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

}  // namespace orvex

#endif
