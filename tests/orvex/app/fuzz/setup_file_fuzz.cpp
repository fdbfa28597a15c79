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
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The reader takes the setup from $HOME: a home of the fuzzer's own, in
// the working folder, where libFuzzer writes the input of a crash too.  A
// crash ends the process before it can remove the home, which then stays
// beside that input rather than in a folder that other programs share.
std::string home;

void remove_home()
{
    unlink((home + "/.orvex_setup").c_str());
    rmdir(home.c_str());
}

std::string make_home()
{
    home = (std::filesystem::current_path() / "orvex_setup_fuzz_XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr)
        std::abort();
    std::atexit(remove_home);
    setenv("HOME", home.c_str(), 1);
    // Every pair is reported; keep the fuzzer's output readable.
    quiet_messages::silence_tool_messages();
    return home + "/.orvex_setup";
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
