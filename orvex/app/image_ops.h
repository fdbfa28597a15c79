// Whole-frame operations that a command applies between reading and writing
// a frame: rotation, framing into another size, high-definition framing,
// field interlacing, icons and resampling.  Each reads an image in the
// frame-buffer layout (see frame_buffers.h) from one buffer and writes the
// result into another of at least the same size, except shrink_to_icon,
// which works in place.  Refusals are logged; a refused operation writes
// nothing.
#ifndef ORVEX_APP_IMAGE_OPS_H
#define ORVEX_APP_IMAGE_OPS_H

#include <cstdint>

namespace orvex {

// Orientation -----------------------------------------------------------------

// Turns an RGB or RGBA image half a turn.  0, or -1 for any other depth.
int rotate_image_180(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// Reverses the order of the rows of an image of depth 2, 3 or 4.  0 or -1.
int flip_image_upside_down(const unsigned char* source, unsigned char* destination, int width, int height,
                           int depth);

// Framing ---------------------------------------------------------------------

// Centres the image in a new_width x new_height frame of new_depth bytes per
// pixel: rows and columns of zero bytes are added where the frame is larger
// and the image is cropped where it is smaller, an odd difference going to
// the right or bottom.  Each pixel keeps its first min(depth, new_depth)
// bytes and gains zero bytes up to new_depth.  0, or -1 for an empty frame or
// one larger than a frame buffer.
int frame_image(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
                int new_width, int new_height, int new_depth);

// The image in a frame 1080 lines tall: a shorter image sits at the bottom
// below black lines, a taller one keeps its middle 1080 lines.  0 or -1.
int do_tall_hd(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
               int* new_width, int* new_height, int* new_depth);

// Fields ----------------------------------------------------------------------

// From a field-sequential frame (the (height + 1) / 2 lines of the first field,
// then the others) to interleaved lines, and back.
void interlace(const unsigned char* source, unsigned char* destination, int width, int height, int depth);
void de_interlace(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// Icons -----------------------------------------------------------------------

// The percentage of a frame's size that its icon has.
int find_shrink_percentage(int width);

// Shrinks the image in place, by point sampling, to percentage per cent of
// its width and height, and gives the icon's size.
void shrink_to_icon(unsigned char* image, int width, int height, int depth, int percentage, int* icon_width,
                    int* icon_height);

// Resampling ------------------------------------------------------------------

// Resamples each channel to *new_width x *new_height with a filter numbered
// as the zoom filters are (5 is Mitchell).  A scale factor above 0 computes
// that side's new size from the old, and may not be given with a size.  The
// environment can override the scales, the filter and the blur
// (ORVEX_SCALE_IMAGE_XSCALE, _YSCALE, _MODE, _BLUR).  0, or -1 for an empty
// or oversized result.
int scale_image(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
                double x_scale, double y_scale, int filter, double blur, int* new_width, int* new_height);

// Widens count bytes taken every stride bytes into samples; answers the
// position after the last sample written.
std::int16_t* get_a_row(std::int16_t* row, const unsigned char* bytes, int count, int stride);

}  // namespace orvex

#endif
