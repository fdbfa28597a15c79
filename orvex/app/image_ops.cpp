/*
 * Rearranges, crops, pads and resamples frames held as tightly packed rows of depth bytes per
 * pixel. The functions that only move pixels work out offsets and copy bytes, so source and
 * destination must not overlap; shrink_to_icon alone works inside one buffer. frame_image,
 * do_tall_hd and scale_image check the new size with frame_can_hold before they write a byte.
 * scale_image hands its work to the zoom code one channel at a time and keeps the zoom job and the
 * current source in a variable shared by all calls, so two scalings cannot run at once.
 */
#include <orvex/app/image_ops.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/imgproc/zoom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvex {

namespace {

constexpr int tall_hd_height = 1080;

std::size_t row_bytes(int width, int depth)
{
    // Both factors are widened first, so the product cannot overflow an int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
}

bool frame_can_hold(int width, int height, int depth)
{
    if (frame_fits(width, height, depth))
        return true;
    wprint("Cannot make an image of %d x %d pixels of %d bytes\n", width, height, depth);
    return false;
}

// Row r of a field-sequential frame is this line of the interlaced frame
// (the first field holds the even lines); the rows move to their lines when
// interlacing, and back when not.
void move_field_rows(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
                     bool interlacing)
{
    const std::size_t bytes = row_bytes(width, depth);
    const int first_field = (height + 1) / 2;
    for (int r = 0; r < height; ++r) {
        const int line = r < first_field ? 2 * r : 2 * (r - first_field) + 1;
        const int from = interlacing ? r : line;
        const int to = interlacing ? line : r;
        std::memcpy(destination + to * bytes, source + from * bytes, bytes);
    }
}

// One row of framing: count pixels of the source row from column first to
// the destination, converted from depth to new_depth.
void copy_pixels(const unsigned char* source, unsigned char* destination, int count, int depth, int new_depth)
{
    if (depth == new_depth) {
        std::memcpy(destination, source, row_bytes(count, depth));
        return;
    }
    // An RGB pixel 10 20 30 going to depth 4 becomes 10 20 30 0; a pixel of depth 4 going to 3
    // loses its last byte.
    const int kept = std::min(depth, new_depth);
    for (int x = 0; x < count; ++x, source += depth, destination += new_depth) {
        for (int c = 0; c < kept; ++c)
            destination[c] = source[c];
        for (int c = kept; c < new_depth; ++c)
            destination[c] = 0;
    }
}

// The scaling job of the last call, kept for the next frame of the same
// size, and what its row reader and writer work on.
struct scaling {
    // Owned here: made by newzoom and given to freezoom only when another size, filter or blur is
    // asked for.
    zoom* job = nullptr;
    int width = 0, height = 0, new_width = 0, new_height = 0, filter = 0;
    float blur = 0;

    // Set anew by each scale_image call and no part of the match in scaling_job, since the job is
    // told neither the buffer nor the depth.
    const unsigned char* source = nullptr;
    int depth = 0;
    int channel = 0;
    std::vector<std::int16_t> row;
};

scaling current_scaling;

void scale_image_getrow(std::int16_t* row, int y)
{
    const scaling& s = current_scaling;
    // The zoom code passes only a row number. Starting at the channel's byte and stepping by the
    // pixel depth makes the interleaved image look like a single-channel one.
    get_a_row(row, s.source + y * row_bytes(s.width, s.depth) + s.channel, s.width, s.depth);
}

zoom* scaling_job(int width, int height, int new_width, int new_height, int filter, float blur)
{
    scaling& s = current_scaling;
    if (s.job != nullptr && s.width == width && s.height == height && s.new_width == new_width &&
        s.new_height == new_height && s.filter == filter && s.blur == blur)
        return s.job;
    if (s.job != nullptr)
        freezoom(s.job);
    // The old job is freed by now, so the new pointer is stored even when null: the next call then
    // builds afresh and cannot match the freed one. The sizes are recorded only once a job exists.
    s.job = newzoom(scale_image_getrow, width, height, new_width, new_height, filter, blur);
    if (s.job == nullptr)
        return nullptr;
    s.width = width;
    s.height = height;
    s.new_width = new_width;
    s.new_height = new_height;
    s.filter = filter;
    s.blur = blur;
    s.row.resize(static_cast<std::size_t>(new_width));
    return s.job;
}

// A scale factor from the environment: above 0 it replaces the one given and
// asks for that side's size to be computed; 0 or less turns scaling off.
void environment_scale(const char* variable, float* scale, int* new_size)
{
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return;
    float value = static_cast<float>(std::atof(text));
    if (value > 0) {
        *scale = value;
        *new_size = 0;
    } else {
        *scale = 0;
    }
}

// The new size of one side from its scale factor; false when both are given.
bool scaled_size(float scale, int size, int* new_size)
{
    if (!(scale > 0))
        return true;
    // The computed size goes into the same variable, so a caller that passes a factor for the next
    // frame too must set it back to 0 first. The product is cut, not rounded: 243 by 0.5 gives
    // 121.
    if (*new_size != 0)
        return false;
    *new_size = static_cast<int>(static_cast<float>(size) * scale);
    return true;
}

}  // namespace

int rotate_image_180(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    // In YUV the pixels alternate between Cb and Cr, so reversing their order would swap the two.
    if (depth == 2) {
        wprint("Rotating YUV images is not supported\n");
        return -1;
    }
    if (depth != 3 && depth != 4) {
        wprint("Unexpected depth %d\n", depth);
        return -1;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const unsigned char* from = source + pixels * depth;
    for (std::size_t i = 0; i < pixels; ++i, destination += depth) {
        from -= depth;
        std::memcpy(destination, from, static_cast<std::size_t>(depth));
    }
    return 0;
}

int flip_image_upside_down(const unsigned char* source, unsigned char* destination, int width, int height,
                           int depth)
{
    if (depth < 2 || depth > 4) {
        wprint("Unexpected depth %d\n", depth);
        return -1;
    }
    const std::size_t bytes = row_bytes(width, depth);
    for (int r = 0; r < height; ++r)
        std::memcpy(destination + (height - 1 - r) * bytes, source + r * bytes, bytes);
    return 0;
}

int frame_image(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
                int new_width, int new_height, int new_depth)
{
    if (new_width <= 0 || new_height <= 0) {
        wprint("Cannot resize an image to %d x %d pixels\n", new_width, new_height);
        return -1;
    }
    if (!frame_can_hold(new_width, new_height, new_depth))
        return -1;
    // Both go negative when the image is larger. Division drops toward zero: width 10 into 7 gives
    // left -1, so first is 0, last is 7 and the copy starts at source column 1, losing one column
    // on the left and two on the right.
    const int left = (new_width - width) / 2;
    const int top = (new_height - height) / 2;
    // The destination columns that receive image pixels.
    const int first = std::max(0, left);
    const int last = std::min(new_width, left + width);
    const std::size_t source_row = row_bytes(width, depth);
    const std::size_t new_row = row_bytes(new_width, new_depth);
    for (int y = 0; y < new_height; ++y) {
        unsigned char* out = destination + y * new_row;
        const int from_row = y - top;
        if (from_row < 0 || from_row >= height || first >= last) {
            std::memset(out, 0, new_row);
            continue;
        }
        std::memset(out, 0, row_bytes(first, new_depth));
        copy_pixels(source + from_row * source_row + row_bytes(first - left, depth), out + row_bytes(first, new_depth),
                    last - first, depth, new_depth);
        std::memset(out + row_bytes(last, new_depth), 0, row_bytes(new_width - last, new_depth));
    }
    return 0;
}

int do_tall_hd(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
               int* new_width, int* new_height, int* new_depth)
{
    if (!frame_can_hold(width, tall_hd_height, depth))
        return -1;
    const std::size_t bytes = row_bytes(width, depth);
    if (height < tall_hd_height) {
        const std::size_t black = (tall_hd_height - height) * bytes;
        std::memset(destination, 0, black);
        std::memcpy(destination + black, source, height * bytes);
    } else {
        // Dividing before multiplying by the row size keeps the offset on a row boundary: 1083
        // lines lose 1 row at the top and 2 at the bottom.
        std::memcpy(destination, source + (height - tall_hd_height) / 2 * bytes, tall_hd_height * bytes);
    }
    *new_width = width;
    *new_height = tall_hd_height;
    *new_depth = depth;
    return 0;
}

void interlace(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    move_field_rows(source, destination, width, height, depth, true);
}

void de_interlace(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    move_field_rows(source, destination, width, height, depth, false);
}

int find_shrink_percentage(int width)
{
    return width <= 1000 ? 20 : 10;
}

void shrink_to_icon(unsigned char* image, int width, int height, int depth, int percentage, int* icon_width,
                    int* icon_height)
{
    // Going through float before the floor lifts a product that falls a hair short of a whole
    // number, which would otherwise cost a pixel. A width of 729 at 20 per cent gives 145.
    const int w = static_cast<int>(std::floor(static_cast<float>(width * 0.01 * percentage)));
    const int h = static_cast<int>(std::floor(static_cast<float>(height * 0.01 * percentage)));
    *icon_width = w;
    *icon_height = h;
    if (w <= 0 || h <= 0)
        return;
    // Whole steps, at least 1 while percentage is at most 100. For 729 columns and 145 in the icon
    // the step is 5, the last column read is 720 and the rest are dropped.
    const int row_step = height / h;
    const int column_step = width / w;
    const std::size_t bytes = row_bytes(width, depth);
    // Every pixel read lies at or after the one written, so the icon can
    // grow over the image from the start of the buffer.
    unsigned char* out = image;
    for (int r = 0; r < h; ++r) {
        const unsigned char* line = image + r * row_step * bytes;
        for (int c = 0; c < w; ++c, out += depth) {
            const int x = c * column_step;
            const unsigned char* pixel = line + row_bytes(x, depth);
            if (depth == 2) {
                // Keep the 4:2:2 order: an even icon pixel carries Cb, an odd one Cr.
                const unsigned char* pair = line + row_bytes(x & ~1, depth);
                // Byte 0 of a pair is Cb and byte 2 is Cr. For icon column 3 at a step of 10, x is
                // 30: luma comes from pixel 30 and Cr from pixel 31.
                const unsigned char chroma = pair[(c & 1) * 2];
                const unsigned char luma = pixel[1];
                out[0] = chroma;
                out[1] = luma;
            } else {
                // The first pixel is copied onto itself, an overlap that memcpy does not allow.
                std::memmove(out, pixel, static_cast<std::size_t>(depth));
            }
        }
    }
}

int scale_image(const unsigned char* source, unsigned char* destination, int width, int height, int depth,
                double x_scale, double y_scale, int filter, double blur, int* new_width, int* new_height)
{
    float xs = static_cast<float>(x_scale);
    float ys = static_cast<float>(y_scale);
    float b = static_cast<float>(blur);
    environment_scale("ORVEX_SCALE_IMAGE_XSCALE", &xs, new_width);
    environment_scale("ORVEX_SCALE_IMAGE_YSCALE", &ys, new_height);
    if (const char* mode = std::getenv("ORVEX_SCALE_IMAGE_MODE")) {
        int value = std::atoi(mode);
        // A filter number outside 1 to 8 is ignored and the caller's filter stays.
        if (value >= 1 && value <= 8)
            filter = value;
    }
    if (const char* text = std::getenv("ORVEX_SCALE_IMAGE_BLUR")) {
        b = static_cast<float>(std::atof(text));
        if (!(b > 0))
            b = 1.0f;
    }
    if (!scaled_size(xs, width, new_width) || !scaled_size(ys, height, new_height))
        return -1;
    if (*new_width <= 0 || *new_height <= 0) {
        wprint("Cannot scale an image of %d x %d pixels to %d x %d\n", width, height, *new_width, *new_height);
        return -1;
    }
    if (!frame_can_hold(*new_width, *new_height, depth))
        return -1;

    scaling& s = current_scaling;
    // The row reader takes these from the shared variable, so they are set before the zoom code
    // can call it.
    s.source = source;
    s.depth = depth;
    s.channel = 0;
    zoom* job = scaling_job(width, height, *new_width, *new_height, filter, b);
    if (job == nullptr)
        return -1;
    const std::size_t new_row = row_bytes(*new_width, depth);
    std::int16_t* samples = s.row.data();
    // The loop variable is the shared field itself: advancing it switches the channel that
    // scale_image_getrow reads, while the job stays the same.
    for (s.channel = 0; s.channel < depth; ++s.channel) {
        for (int y = 0; y < *new_height; ++y) {
            getzoomrow(job, samples, y);
            unsigned char* out = destination + y * new_row + s.channel;
            for (int x = 0; x < *new_width; ++x)
                out[x * depth] = static_cast<unsigned char>(samples[x]);
        }
    }
    return 0;
}

std::int16_t* get_a_row(std::int16_t* row, const unsigned char* bytes, int count, int stride)
{
    for (int i = 0; i < count; ++i)
        *row++ = bytes[static_cast<std::size_t>(i) * stride];
    return row;
}

}  // namespace orvex
