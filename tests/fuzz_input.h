// The input of a fuzz target whose reader takes the name of a file: a file
// held in memory, reached through the process's descriptor, so that nothing
// is left behind however the fuzzer ends (on a crash it ends at once,
// running no clean-up of its own).
#ifndef TESTS_FUZZ_INPUT_H
#define TESTS_FUZZ_INPUT_H

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz_input {

// The name of a file that holds exactly these bytes until the next call.
inline const char* AsFile(const std::uint8_t* data, std::size_t size)
{
    static const int file = [] {
        const int fd = memfd_create("fuzz-input", 0);
        if (fd < 0)
            std::abort();
        return fd;
    }();
    static const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return name.c_str();
}

}  // namespace fuzz_input

#endif
