// Runs the script command orvex_command on a command, as a user's script
// would, with the device pauses shortened.
#ifndef TESTS_ORVEX_DEVICES_COMMAND_RUNNER_H
#define TESTS_ORVEX_DEVICES_COMMAND_RUNNER_H

#include <orvex/app/command_settings.h>

#include <string>
#include <vector>

namespace orvex_test {

struct command_result {
    int status = -1;     // exit status
    std::string errors;  // standard error: the script line and every message
};

// environment: extra "NAME=value" entries; fd3, when not -1, becomes the
// command's descriptor 3, a drive named "/dev/fd/3".
command_result run_orvex_command(const orvex::command_settings& command,
                                 const std::vector<std::string>& environment = {}, int fd3 = -1);

// A side of a command: format, frames first to last by 1, base, extension,
// pad 3, size and depth.
orvex::sequence_settings side(int format, int first, int last, const std::string& base, const std::string& ext = "",
                              int width = 720, int height = 486, int depth = 2);

}  // namespace orvex_test

#endif
