// Feeds arbitrary setup files to the reader.  Without a window every value
// names a widget that is not there, so this exercises the reading itself:
// word bounds, keys, format codes and padding paths.
#include "quiet_messages.h"

#include <orvex/app/message_log.h>
#include <orvex/app/setup_file.h>
#include <orvex/app/widget_values.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

char home[] = "/tmp/orvex_setup_fuzz_XXXXXX";

void remove_home()
{
    unlink((std::string(home) + "/.orvex_setup").c_str());
    rmdir(home);
}

std::string make_home()
{
    if (mkdtemp(home) == nullptr)
        std::abort();
    std::atexit(remove_home);
    setenv("HOME", home, 1);
    // Every pair is reported; keep the fuzzer's output readable.
    quiet_messages::silence_tool_messages();
    return std::string(home) + "/.orvex_setup";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = make_home();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    orvex::search_start = nullptr;
    orvex::read_setup_file();
    return 0;
}
