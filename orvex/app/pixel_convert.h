// Conversions between the luma (Y, depth 1), 4:2:2 (Cb Y0 Cr Y1, depth 2) and
// RGB (depth 3) or RGBA (depth 4) frames of the frame buffers.  Luma runs from
// 16 (black) to 235 (white), chroma is centred on 128.  Each answers 0.
#ifndef ORVEX_APP_PIXEL_CONVERT_H
#define ORVEX_APP_PIXEL_CONVERT_H

#include <orvex/app/format_table.h>

namespace orvex {

// RGB or RGBA (alpha ignored) to Y.  Each row carries the fraction left over
// by one pixel into the next; the last pixel of an odd row is not written.
int rgb2y(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// 4:2:2 to Y; depth is not used.
int yuv2y(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// Y to 4:2:2 with neutral chroma; depth is not used.
int y2yuv(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// Y to grey at depth 3 or 4 (alpha takes the grey too), expanding 16..235 to
// 0..255.  With an odd pixel count the last pixel is not written.
int y2rgb(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// To Y from Raw RGB (code 0) or YUV (code 12), setting *new_depth to 1; -1 with
// a message for any other code.
int convert2y(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
              format_code code, int* new_depth);

}  // namespace orvex

#endif
