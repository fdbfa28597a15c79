// The arguments of the script command orvex_command: the 32 values of a
// command in the order of the script line that every command prints, an
// empty text written as "".
#ifndef ORVEX_APP_SCRIPT_ARGUMENTS_H
#define ORVEX_APP_SCRIPT_ARGUMENTS_H

#include <orvex/app/command_settings.h>

#include <string>

namespace orvex {

constexpr int script_value_count = 32;

// Reads count values.  False, with *error saying why, for a count other
// than 32 or a value that is not a whole number an int holds where one is
// due.
bool parse_script_arguments(int count, const char* const* values, command_settings* settings, std::string* error);

// What the program takes, with the format codes, for its usage message.
std::string script_usage(const char* program);

}  // namespace orvex

#endif
