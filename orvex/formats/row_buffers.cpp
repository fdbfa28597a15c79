/*
 * Rearranges one row of pixels at a time between interleaved bytes and separate channels. The
 * 16-bit rows are global and hold one picture row, so a row has to be used up before the next one
 * is split or loaded, and two pictures cannot share them at once. No function here checks width:
 * callers keep it within row_buffer_length, or within the planes they pass.
 */
#include <orvex/formats/row_buffers.h>

namespace orvex {

std::uint16_t rbuf[row_buffer_length];
std::uint16_t gbuf[row_buffer_length];
std::uint16_t bbuf[row_buffer_length];
std::uint16_t abuf[row_buffer_length];

void join_rows(unsigned char* pixels, int width, int depth)
{
    if (depth == 4) {
        for (int x = 0; x < width; ++x, pixels += 4) {
            // The cast keeps the low byte without scaling, so 0x1234 becomes 0x34.
            pixels[0] = static_cast<unsigned char>(rbuf[x]);
            pixels[1] = static_cast<unsigned char>(gbuf[x]);
            pixels[2] = static_cast<unsigned char>(bbuf[x]);
            pixels[3] = static_cast<unsigned char>(abuf[x]);
        }
        return;
    }
    for (int x = 0; x < width; ++x, pixels += 3) {
        pixels[0] = static_cast<unsigned char>(rbuf[x]);
        pixels[1] = static_cast<unsigned char>(gbuf[x]);
        pixels[2] = static_cast<unsigned char>(bbuf[x]);
    }
}

void split_row(const unsigned char* pixels, int width, int stride)
{
    for (int x = 0; x < width; ++x) {
        const unsigned char* pixel = pixels + x * stride;
        rbuf[x] = pixel[0];
        gbuf[x] = pixel[1];
        bbuf[x] = pixel[2];
    }
    // At stride 3 abuf keeps what it held; a caller that wants a constant alpha can fill it once
    // before its first row.
    if (stride == 4)
        for (int x = 0; x < width; ++x)
            abuf[x] = pixels[4 * x + 3];
}

// Channel by channel, so that each loop walks one plane straight through.
void split_planes(const unsigned char* pixels, int width, int depth, unsigned char* const planes[])
{
    for (int c = 0; c < depth; ++c) {
        const unsigned char* in = pixels + c;
        unsigned char* out = planes[c];
        for (int x = 0; x < width; ++x)
            out[x] = in[x * depth];
    }
}

void join_planes(const unsigned char* const planes[], int width, int depth, unsigned char* pixels)
{
    for (int c = 0; c < depth; ++c) {
        const unsigned char* in = planes[c];
        unsigned char* out = pixels + c;
        for (int x = 0; x < width; ++x)
            out[x * depth] = in[x];
    }
}

}  // namespace orvex
