// The 32 values that describe one command of orvex, in the one order shared by
// the window, the command engine, the setup file and the script command line:
// the ten values of the source sequence, the ten of the destination, then the
// twelve modes.
#ifndef ORVEX_APP_COMMAND_SETTINGS_H
#define ORVEX_APP_COMMAND_SETTINGS_H

#include <orvex/app/format_table.h>

#include <optional>
#include <string>

namespace orvex {

// One side of a command: a numbered sequence of images or a device.
struct sequence_settings {
    format_code format = 0;
    int start = 0;
    int end = 0;
    int increment = 0;
    std::string base;
    std::string ext;
    int pad = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};

struct command_settings {
    sequence_settings from;
    sequence_settings to;
    int verbose = 0;
    int delete_source = 0;  // "delete": remove each source after its transfer
    int wait = 0;
    int make_icon = 0;
    int rotate180 = 0;
    int use_rcp = 0;
    int ddr_mode_625 = 0;
    int short_hd = 0;
    int tall_hd = 0;
    int field = 0;  // bit 0: from fields, bit 1: to fields
    int scale = 0;
    int resize = 0;
};

// Reads the values from the window found through search_start.  None, after
// a message naming the field, when a numeric field holds a text that is no
// whole number an int holds.
std::optional<command_settings> collect_command_settings();

// The script command line: "orvex_command" and the 32 values, empty texts
// as "", with its line end; print_args_for_script writes it to standard error.
std::string script_line(const command_settings& settings);
void print_args_for_script(const command_settings& settings);

}  // namespace orvex

#endif
