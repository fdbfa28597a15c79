// The frame goes straight into a canvas, without passing through a temporary
// file.  The palette is computed on a copy of fewer than 50,000 pixels, while
// the dither runs over every pixel.  Canvases and index buffers are kept from
// frame to frame, so a sequence of equal frames allocates them once.
#include <orvex/formats/gif_image.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/byte_stream.h>
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/canvas_ops.h>
#include <orvex/imgproc/gif_encode.h>
#include <orvex/imgproc/invmap.h>
#include <orvex/imgproc/quantize.h>
#include <orvex/imgproc/rows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace orvex {

namespace {

constexpr double gif_gamma = 1.0 / 1.7;
constexpr int sample_limit = 50000;
constexpr int gif_colours = 256;
constexpr int cube_levels = 32;
constexpr int gif_size_limit = 0xFFFF;

canvas* frame = nullptr;
canvas* sample = nullptr;
std::vector<std::int16_t> work;
std::vector<std::uint8_t> index_image;
// Entries beyond a palette's size keep what an earlier palette left.
std::uint8_t red_table[gif_colours], green_table[gif_colours], blue_table[gif_colours];

canvas* canvas_of_size(canvas* cv, int width, int height)
{
    if (cv != nullptr && cv->xsize == width && cv->ysize == height)
        return cv;
    freecanvas(cv);
    return newcanvas(width, height);
}

// The frame as opaque canvas pixels, bottom row first as the canvas keeps
// pictures.
void load_frame(const unsigned char* buffer, int width, int height)
{
    frame = canvas_of_size(frame, width, height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = buffer + static_cast<std::size_t>(height - 1 - y) * width * 3;
        std::uint32_t* out = frame->pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | in[0] | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
    }
    touchcanvas(frame);
}

// The frame itself below 50,000 pixels; otherwise a copy shrunk by the first
// power of 0.9 that brings it below.
canvas* quantiser_sample()
{
    const int width = frame->xsize, height = frame->ysize;
    if (width * height < sample_limit)
        return frame;
    float f = 1.0f;
    do
        f = static_cast<float>(f * 0.9);
    while (static_cast<int>(width * f) * static_cast<int>(height * f) >= sample_limit);
    sample = canvas_of_size(sample, static_cast<int>(width * f), static_cast<int>(height * f));
    copycanvas(frame, frame->rect, sample, sample->rect, 1);
    return sample;
}

// Chooses the palette and converts the frame to colour indices; answers the
// number of colours.
int reduce_colours()
{
    canvas* cv = quantiser_sample();
    const std::size_t sample_pixels = static_cast<std::size_t>(cv->xsize) * cv->ysize;
    if (work.size() < sample_pixels)
        work.resize(sample_pixels);
    cmap* palette = qquant(cv->pixels, work.data(), static_cast<int>(sample_pixels), 0, gif_colours, 0);
    const int colours = palette->ncolors;
    stoc(reinterpret_cast<const std::uint16_t*>(palette->red), red_table, colours);
    stoc(reinterpret_cast<const std::uint16_t*>(palette->green), green_table, colours);
    stoc(reinterpret_cast<const std::uint16_t*>(palette->blue), blue_table, colours);
    freecmap(palette);

    invmap* inverse = makeinvmap(red_table, green_table, blue_table, colours, cube_levels);
    const std::size_t pixels = static_cast<std::size_t>(frame->xsize) * frame->ysize;
    if (index_image.size() < pixels)
        index_image.resize(pixels);
    ditarray(inverse, frame->pixels, index_image.data(), frame->xsize, frame->ysize, 1);
    freeinvmap(inverse);
    return colours;
}

int bits_for(int colours)
{
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

}  // namespace

int write_gif_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    if (depth != 3) {
        wprint("rgb2gif: ERROR: depth must be 3.\n");
        return -1;
    }
    if (!frame_fits(width, height, depth) || width > gif_size_limit || height > gif_size_limit) {
        wprint("rgb2gif: ERROR: an image of %d x %d pixels can't be written.\n", width, height);
        return -1;
    }
    load_frame(buffer, width, height);
    canvasop(frame, gammaop, gif_gamma);
    wprint("rgb2gif: generating optimal map\n");
    const int colours = reduce_colours();

    byte_writer file;
    if (!file.open(name)) {
        wprint("rgb2gif: can't open output image [%s]\n", name);
        return -1;
    }
    // The index image runs from the bottom row up; GIF rows from the top.
    auto index_row = [=](int y) {
        return index_image.data() + static_cast<std::size_t>(height - 1 - y) * width;
    };
    const bool written = GIFEncode(file.stream(), width, height, 0, 0, bits_for(colours), red_table, green_table,
                                   blue_table, index_row) == 0 &&
                         file.close();
    if (!written) {
        wprint("error writing GIF file\n");
        return -1;
    }
    return 0;
}

}  // namespace orvex
