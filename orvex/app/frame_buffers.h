// The two frame buffers through which every pixel of orvex passes, and the
// layout of an image in them.
//
// An image of width w, height h and depth d (bytes per pixel, 1 to 4) is stored
// top row first, rows and pixels adjacent, channels interleaved: channel c of
// pixel (x, y) is byte (y * w + x) * d + c.  Depth 1 is luma (Y), depth 2 is
// 4:2:2 with each pixel pair in four bytes Cb, Y0, Cr, Y1, depth 3 is R, G, B
// and depth 4 is R, G, B, A.
#ifndef ORVEX_APP_FRAME_BUFFERS_H
#define ORVEX_APP_FRAME_BUFFERS_H

#include <cstddef>

namespace orvex {

constexpr std::size_t frame_buffer_size = 14336000;
constexpr std::size_t frame_buffer_alignment = 4096;
// One 625-line frame of four bytes per pixel stays resident for device DMA.
constexpr std::size_t frame_buffer_pinned = 720 * 576 * 4;

extern unsigned char* inbuf;
extern unsigned char* outbuf;

// Start-up: allocate both buffers, then pin their first frame_buffer_pinned
// bytes.  Each answers 0, or -1 with errno telling why.  Allocating again
// while the buffers are held keeps them as they are.
int allocate_buffers();
int pin_buffers();

// Unpins and frees both buffers; the program quits after it.
void cleanup_buffers();

// Whether an image of this size is a valid frame that fits in one buffer.
bool frame_fits(long width, long height, long depth);

}  // namespace orvex

#endif
