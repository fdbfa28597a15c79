// orvex_command: runs one command of orvex without a window, from the 32
// values of the script line that every command prints.  Messages go to
// standard error; the exit status is 0 when the command succeeded, 1 when it
// failed and 2 when the values are wrong.  --help prints what it takes.
#include <orvex/app/command_engine.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/app/script_arguments.h>
#include <orvex/devices/accom_gio.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    using namespace orvex;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(script_usage("orvex_command").c_str(), stdout);
        return 0;
    }
    command_settings settings;
    std::string error;
    if (!parse_script_arguments(argc - 1, argv + 1, &settings, &error)) {
        std::fprintf(stderr, "orvex_command: %s\n%s", error.c_str(), script_usage("orvex_command").c_str());
        return 2;
    }
    using_x = 0;
    // A file grown past the user's limit is a write that fails, and the
    // command says so; the signal would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    if (allocate_buffers() != 0) {
        std::fputs("Unable to allocate enough buffer space! \n", stderr);
        return 1;
    }
    if (pin_buffers() != 0) {
        std::fputs("Unable to pin down the required number of pages!\n", stderr);
        std::perror("Can't pin down");
        cleanup_buffers();
        return 1;
    }
    const int result = tovel_command(settings, nullptr);
    wprint(result != 0 ? "ORVEX command stopped due to error.\n" : "ORVEX command successfully completed.\n");
    cleanup_accom_gio();
    cleanup_buffers();
    return result != 0 ? 1 : 0;
}
