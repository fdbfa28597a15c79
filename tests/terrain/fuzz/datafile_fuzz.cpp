// The terrain data-file reader on any bytes: it must build a whole relief
// or refuse the file, never crash, read past its data or take memory the
// file does not pay for.  The reader finds files through the director, so
// each input goes through one temporary file named by its absolute path;
// a director without a connection serves.
#include <terrain/varnokterrain.h>

#include <tav/director.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "terrainfuzz");
    }();
    static std::string path = [] {
        char name[] = "/tmp/terrainfuzz-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    VarnokTerrain relief(director, nullptr, path.c_str(), nullptr);
    if (relief.isValid() && relief.badCount() > 0)
        relief.removeBadData();
    return 0;
}
