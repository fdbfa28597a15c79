// Feeds arbitrary bytes to the JPEG clip reader as a clip file: a bad clip
// must be refused when it is opened, and what a clip it accepts says about
// its frames must stay inside the file.
#include <orvex/devices/svj_clip.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// Present when a sanitizer is linked in: where its reports go.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace {

// The name of a file that holds exactly these bytes until the next call.
const char* as_file(const std::uint8_t* data, std::size_t size)
{
    static const int file = [] {
        if (__sanitizer_set_report_fd != nullptr)
            __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(dup(2))));
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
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
