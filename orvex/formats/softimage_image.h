// SOFTIMAGE picture files: a fixed header, a list of channel packet
// descriptors and, per scanline from the top, one coded packet for each
// descriptor.  The reader understands the three packet codings
// (uncompressed, pure run-length, mixed run-length); the writer always writes
// mixed run-length packets, one for red, green and blue and, with alpha, one
// for alpha.  Rows pass through byte planes as long as the shared row
// buffers, so a picture is at most 8192 pixels wide.
#ifndef ORVEX_FORMATS_SOFTIMAGE_IMAGE_H
#define ORVEX_FORMATS_SOFTIMAGE_IMAGE_H

#include <cstdint>

namespace orvex {

// Reads name, or name with ".pic" added when it does not end in ".pic".
// width and height come from the header, depth is 3 or 4 from the channels
// the descriptors name.  Answers 0, or 1 after logging why.
int read_softi_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Writes a frame of depth 3 or 4; an alpha channel is stored when depth is 4
// or with_alpha is non-zero (zero at depth 3).  Answers 0, or 1 after
// logging why.
int write_softi_image(const char* name, const unsigned char* buffer, int width, int height, int depth,
                      int with_alpha);

// Widens n bytes to 16-bit samples; answers 0.
int ctos(const unsigned char* bytes, std::uint16_t* samples, int n);

}  // namespace orvex

#endif
