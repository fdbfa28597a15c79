// Moving a frame between the colour families of the format table (RGB, 4:2:2
// YUV, Y) and between pixel depths, as a command does when its source and
// destination differ.  Each reads one frame buffer and writes another.
#ifndef ORVEX_APP_COLOR_SPACE_H
#define ORVEX_APP_COLOR_SPACE_H

#include <orvex/app/format_table.h>

namespace orvex {

// Changes the bytes per pixel of count pixels: 4 to 3 drops alpha, 3 to 4
// adds a zero alpha, 1 to 3 or 4 repeats the luma.  Nothing is converted
// towards depth 1 (the answer is still 0); any other pair is refused with a
// message and answers 1.
int reconcile_depths(const unsigned char* source, unsigned char* destination, long count, int from_depth,
                     int to_depth);

// 1 when a frame must change colour family on its way from one format to
// the other.
int need_to_convert_color_space(format_code from, format_code to);

// Converts the frame to the destination's family.  *to_depth becomes the
// depth written: 3 from YUV to RGB (and *from_depth with it), 2 to YUV, 1 to
// Y; from Y to RGB the image takes *to_depth, and *from_depth with it.  0, or
// 1 when both formats are Y.
int convert_color_space(format_code from, format_code to, int width, int height, int* from_depth, int* to_depth,
                        const unsigned char* source, unsigned char* destination);

// RGB or RGBA (depth 3 or 4) to 4:2:2 YUV, row by row; a row of odd width
// loses its last pixel.
void rgb2yuv(int width, int height, int depth, const unsigned char* source, unsigned char* destination);

// One row of that: width / 2 pixel pairs of Cb, Y0, Cr, Y1, the chroma
// filtered 1-2-1 around the even pixel of each pair.
void line_of_rgb2yuv(const unsigned char* source, unsigned char* destination, int width, int depth);

// 4:2:2 YUV to RGB, or to RGBA with a zero alpha when depth is 4.
void generalized_yuv2rgb(int width, int height, int depth, const unsigned char* source, unsigned char* destination);

// One pixel of that conversion: studio-range luma (black at 16) and the pair's
// chroma centred on 128, to rgb[0..2].  The frame viewer shows frames with it,
// so a frame looks the same on the screen as in a file.
void yuv_to_rgb(int y, int cb, int cr, unsigned char rgb[3]);

}  // namespace orvex

#endif
