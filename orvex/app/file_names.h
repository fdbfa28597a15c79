// The names of the files a command reads and writes: numbered frames, the two
// field files of a frame, icons and temporary files, and the remote-copy
// program that moves frames to and from other machines.
#ifndef ORVEX_APP_FILE_NAMES_H
#define ORVEX_APP_FILE_NAMES_H

#include <string>
#include <vector>

namespace orvex {

// Frame numbers are printed with at most this many digits.
constexpr int max_pad = 10;

// printf formats of a frame number by pad width: "" for 0 (no number at all),
// "%d" for 1, then "%.2d" up to "%.10d".
extern const char* const pad_digit_strings[max_pad + 1];

// Appends the number padded to pad digits; answers the count of characters
// appended, or -1 with a message for a pad outside 0 to max_pad.
int padnum(std::string* text, int number, int pad);

// base + padded number + extension.
std::string make_filename(const std::string& base, int number, int pad, const std::string& extension);

// The same with "e" (even non-zero) or "o" after the number when field_suffix
// is non-zero: the two field files of one frame.
std::string new_make_filename(const std::string& base, int number, int pad, const std::string& extension,
                              int field_suffix, int even);

// The icon of a frame: an "i" before the number, so "img." gives
// "imgi.007.rgb", "img" gives "imgi007.rgb" and "" gives "i007.rgb".
std::string make_icon_filename(const std::string& base, int number, int pad, const std::string& extension);

// Creates a new empty file of a unique name "ORVEX" + six characters + "." +
// number in the temporary directory (TMPDIR, else /tmp), owned by the user
// alone, and gives its name.  0, or -1 when no such file could be made.
int make_tempfilename(std::string* name, int number);

// The program and leading arguments that copy files between machines: the
// words of ORVEX_RCP_COMMAND, or "rcp" when it is unset or blank.  The two
// file names follow them as separate arguments; no shell reads them.
std::vector<std::string> get_rcp_command();

// The words joined by blanks, to show a command in a message.
std::string command_text(const std::vector<std::string>& words);

}  // namespace orvex

#endif
