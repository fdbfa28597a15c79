// Feeds arbitrary bytes to the GIF reader: a file that does not decode
// must fail cleanly, and one that does must make a whole bitmap.
#include "fuzzdisplay.h"

#include <zamkit/base/giffile.h>

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZamDisplay* display = fuzzdisplay::Get();
    if (!display)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(bytes);
    fuzzdisplay::Check(display, ZamReadGIFBitmap(display, stream));
    std::istringstream again(bytes);
    ZamGifFile reported(again, display, 1);
    return 0;
}
