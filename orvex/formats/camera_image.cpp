/*
 * Reads and writes camera frames by way of the raw image functions. Pulnix calls pass straight
 * through, while Kodak calls reorder the pixels between the caller's frame and scratch, after
 * reading or before writing. The two reorderings are exact inverses and work on a fixed 1024 x
 * 1024 frame.
 */
#include <orvex/formats/camera_image.h>

#include <orvex/formats/raw_image.h>

#include <cstddef>

namespace orvex {

namespace {

constexpr std::size_t line_pair = 2 * camera_size;

// Camera layout to frame: line k holds row 2k + 1 in its even bytes and row
// 2k in its odd bytes.
void kodak_to_frame(const unsigned char* camera, unsigned char* frame)
{
    for (int k = 0; k < camera_size / 2; ++k) {
        const unsigned char* line = camera + line_pair * k;
        unsigned char* upper = frame + line_pair * k;
        unsigned char* lower = upper + camera_size;
        for (int x = 0; x < camera_size; ++x) {
            // For k = 0, byte 0 goes to row 1 and byte 1 to row 0, both at x = 0.
            lower[x] = line[2 * x];
            upper[x] = line[2 * x + 1];
        }
    }
}

// Source and target must not overlap: each line written covers two rows still being read.
void frame_to_kodak(const unsigned char* frame, unsigned char* camera)
{
    for (int k = 0; k < camera_size / 2; ++k) {
        unsigned char* line = camera + line_pair * k;
        const unsigned char* upper = frame + line_pair * k;
        const unsigned char* lower = upper + camera_size;
        for (int x = 0; x < camera_size; ++x) {
            line[2 * x] = lower[x];
            line[2 * x + 1] = upper[x];
        }
    }
}

}  // namespace

int read_pulnix_image(const char* name, unsigned char* buffer, int width, int height, int depth, unsigned char*)
{
    return read_raw_image(name, buffer, width, height, depth);
}

int write_pulnix_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    return write_raw_image(name, buffer, width, height, depth);
}

int read_kodak_image(const char* name, unsigned char* buffer, int width, int height, int depth,
                     unsigned char* scratch)
{
    // On failure buffer is left untouched, because only scratch has been read into.
    if (read_raw_image(name, scratch, width, height, depth) != 0)
        return -1;
    kodak_to_frame(scratch, buffer);
    return 0;
}

int write_kodak_image(const char* name, const unsigned char* buffer, int, int, int, unsigned char* scratch)
{
    frame_to_kodak(buffer, scratch);
    return write_raw_image(name, scratch, camera_size, camera_size, 1);
}

}  // namespace orvex
