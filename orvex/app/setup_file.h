// The setup file $HOME/.orvex_setup: one line "key value" for each of the 32
// command values, in their fixed order, so that a later session can give the
// window back its state.  Empty texts are written as "".
#ifndef ORVEX_APP_SETUP_FILE_H
#define ORVEX_APP_SETUP_FILE_H

#include <orvex/app/command_settings.h>

namespace orvex {

extern const char setup_filename[];

// Paths are built in these many bytes, terminator included; a longer path
// is refused.
constexpr int setup_path_limit_saving = 256;
constexpr int setup_path_limit_restoring = 1000;
// Longest key or value read back from the file.
constexpr int setup_word_limit = 999;

// Writes the file and logs the outcome; 0, or -1 when it cannot be written
// whole, the file saved before then kept as it was.
int write_setup_file(const command_settings& settings);

// Restores the window found through search_start from the file, value by
// value as each is read, and logs the outcome; answers the result of closing
// the file, or -1 when there is none.
int read_setup_file();

}  // namespace orvex

#endif
