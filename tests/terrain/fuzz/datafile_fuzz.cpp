// The terrain data-file reader on any bytes: it must build a whole relief
// or refuse the file, never crash, read past its data or take memory the
// file does not pay for.  The reader finds files through the director, so
// each input goes through a file held in memory, named by an absolute path;
// a director without a connection serves.
#include <terrain/varnokterrain.h>

#include <tav/director.h>

#include "tests/fuzz_input.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TavDirector* director = [] {
        unsetenv("DISPLAY");
        return new TavDirector(nullptr, "terrainfuzz");
    }();
    const char* path = fuzz_input::AsFile(data, size);
    VarnokTerrain relief(director, nullptr, path, nullptr);
    if (relief.isValid() && relief.badCount() > 0)
        relief.removeBadData();
    return 0;
}
