// What the image reader fuzz targets share: each input as a file with a
// name, a destination of the frame buffers' real size, and a quiet message
// log (the readers' complaints would drown the fuzzer's own report).
#ifndef TESTS_ORVEX_APP_FUZZ_IMAGE_FUZZ_H
#define TESTS_ORVEX_APP_FUZZ_IMAGE_FUZZ_H

#include "quiet_messages.h"

#include <orvex/app/frame_buffers.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace image_fuzz {

// The name of a file that holds exactly these bytes until the next call.
inline const char* as_file(const std::uint8_t* data, std::size_t size)
{
    static const int file = [] {
        quiet_messages::silence_tool_messages();
        int fd = memfd_create("image", 0);
        if (fd < 0)
            std::abort();
        return fd;
    }();
    static const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return name.c_str();
}

// A frame buffer's worth of memory, so that a reader writing one byte past
// what fits trips the sanitizer.
inline unsigned char* frame()
{
    static unsigned char* buffer = new unsigned char[orvex::frame_buffer_size];
    return buffer;
}

}  // namespace image_fuzz

#endif
