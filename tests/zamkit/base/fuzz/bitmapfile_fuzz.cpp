// Feeds arbitrary bytes to ZamDisplay::readBitmap through a file: the
// toolkit's own P4 and P0 files, and whatever falls through to XBM and XPM.
#include "fuzzdisplay.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string& scratchFile()
{
    static std::string name;
    return name;
}

void removeScratchFile()
{
    if (!scratchFile().empty())
        unlink(scratchFile().c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZamDisplay* display = fuzzdisplay::Get();
    if (!display)
        return 0;
    static const std::string file = [] {
        char name[] = "/tmp/zamfuzz-bitmap-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0)
            return std::string();
        close(fd);
        scratchFile() = name;
        std::atexit(removeScratchFile);
        return scratchFile();
    }();
    if (file.empty())
        return 0;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    fuzzdisplay::Check(display, display->readBitmap(file.c_str()));
    return 0;
}
