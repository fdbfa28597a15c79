// Feeds arbitrary bytes to the XPM reader, in both of its forms.
#include "fuzzdisplay.h"

#include <zamkit/base/xpmfile.h>

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZamDisplay* display = fuzzdisplay::Get();
    if (!display)
        return 0;
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    fuzzdisplay::Check(display, readXpmStream(stream, display));
    return 0;
}
