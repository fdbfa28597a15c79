// Feeds arbitrary bytes to ZamDisplay::readBitmap through a file: the
// toolkit's own P4 and P0 files, and whatever falls through to XBM and XPM.
#include "fuzzdisplay.h"

#include "tests/fuzz_input.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZamDisplay* display = fuzzdisplay::Get();
    if (!display)
        return 0;
    fuzzdisplay::Check(display, display->readBitmap(fuzz_input::AsFile(data, size)));
    return 0;
}
