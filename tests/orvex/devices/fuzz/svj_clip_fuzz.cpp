// Feeds arbitrary bytes to the JPEG clip reader as a clip file: a bad clip
// must be refused when it is opened, and what a clip it accepts says about
// its frames must stay inside the file.
#include <orvex/devices/svj_clip.h>

#include "tests/fuzz_input.h"
#include "tests/orvex/app/fuzz/quiet_messages.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool quiet = (quiet_messages::silence_tool_messages(), true);
    orvex::svj_handle* clip = orvex::svj_open(fuzz_input::AsFile(data, size));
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
