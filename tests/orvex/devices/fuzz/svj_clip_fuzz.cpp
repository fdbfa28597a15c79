// Feeds arbitrary bytes to the JPEG clip reader as a clip file: a bad clip
// must be refused when it is opened, and what a clip it accepts says about
// its frames must stay inside the file.
#include <orvex/devices/svj_clip.h>

#include "tests/orvex/app/fuzz/quiet_messages.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The name of a file that holds exactly these bytes until the next call.
const char* as_file(const std::uint8_t* data, std::size_t size)
{
    static const int file = [] {
        quiet_messages::silence_tool_messages();
        const int fd = memfd_create("clip", 0);
        if (fd < 0)
            std::abort();
        return fd;
    }();
    static const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (ftruncate(file, 0) < 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return name.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orvex::svj_handle* clip = orvex::svj_open(as_file(data, size));
    if (clip == nullptr)
        return 0;
    const int frames = orvex::svj_info(clip, 1);
    for (int code : {2, 6, 7, 9})
        orvex::svj_info(clip, code);
    // The header and any range of fields both lie inside the file.
    for (int first : {0, frames / 2, frames - 1})
        for (int count : {-1, 1, 2})
            if (orvex::svj_size(clip, first, count) > 2 * static_cast<long>(size) + 260)
                std::abort();
    orvex::svj_dumpsize(clip, "/dev/null");
    orvex::svj_close(clip);
    return 0;
}
