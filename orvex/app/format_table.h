// The formats and devices that orvex reads and writes, each named by one
// integer code, and the small pure functions that classify a code.
//
// The table is ordered by code from -1, so the row of code c is row c + 1, and
// ends with a row whose code is format_table_end.  Codes 27 to 31 are working
// codes that the command engine substitutes during a command; they have no row.
#ifndef ORVEX_APP_FORMAT_TABLE_H
#define ORVEX_APP_FORMAT_TABLE_H

namespace orvex {

using format_code = int;

struct format_entry {
    format_code code;
    const char* name;       // label and widget name of the format's toggle
    const char* extension;  // default file extension, "" for most devices
};

constexpr format_code format_table_end = -99;
constexpr format_code first_listed_format = 0;  // codes 0 to 26 have a toggle
constexpr format_code last_listed_format = 26;

extern const format_entry format_table[];

// The row of a code from -1 to 26; null for any other code.
const format_entry* format_entry_of(format_code code);

// Families.
int image_type_is_rgb(format_code code);
int image_type_is_yuv(format_code code);
int image_type_is_y(format_code code);
int yuv_and_y_mixed(format_code a, format_code b);

// Working codes: Accom SCSI and Abekas SCSI split by line standard.
format_code update_working_format(format_code code, int mode_625);

// Digital tapes.
int reading_abekas_tape(format_code code);
int writing_abekas_tape(format_code code);
int get_video_type(format_code code);  // 0 for 525 lines, 1 for 625, else -1
int get_ddr_type(format_code code);    // 0 for A60, 2 for A66, else -1

// 1 when a sequence can be copied unchanged from one code to the other.
int copying_images(format_code from, format_code to);

// Texts.
const char* file_format_in_english(format_code code);
const char* make_file_extension(format_code code);

// Format words as scripts give them, case ignored; -1 for an unknown word.
format_code get_image_format(const char* word);
format_code parse_ddr_and_video_type(const char* word);

}  // namespace orvex

#endif
