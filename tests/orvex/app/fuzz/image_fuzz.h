// What the image reader fuzz targets share: each input as a file with a
// name, a destination of the frame buffers' real size, and a quiet message
// log (the readers' complaints would drown the fuzzer's own report).
#ifndef TESTS_ORVEX_APP_FUZZ_IMAGE_FUZZ_H
#define TESTS_ORVEX_APP_FUZZ_IMAGE_FUZZ_H

#include "quiet_messages.h"

#include <orvex/app/frame_buffers.h>

#include "tests/fuzz_input.h"

#include <cstdint>

namespace image_fuzz {

// The name of a file that holds exactly these bytes until the next call.
inline const char* as_file(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool quiet = (quiet_messages::silence_tool_messages(), true);
    return fuzz_input::AsFile(data, size);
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
