/*
 * Classifies format codes by comparing them with fixed numbers and ranges, gives their table rows,
 * texts and working codes, and turns script words back into codes. Everything here is constant
 * data or depends on its arguments alone, so the functions can be called in any order. Both word
 * parsers share one lookup over their own word lists. Since the numbers are written into the tests
 * and switches as well as the table, renumbering a format means changing them all together.
 */
#include <orvex/app/format_table.h>

#include <strings.h>

namespace orvex {

// format_entry_of indexes these rows without comparing the code field, so a row inserted or
// dropped out of sequence would give every later code the wrong name.
const format_entry format_table[] = {
    {-1, "Undefined", ".unknown"},
    {0, "Raw RGB", ".raw"},
    {1, "SGI RGB", ".rgb"},
    {2, "SGI RGBA", ".rgb"},
    {3, "Targa", ".tga"},
    {4, "TIFF", ".tif"},
    {5, "PICT", ".pic"},
    {6, "GIF", ".gif"},
    {7, "JPEG", ".jpg"},
    {8, "Wavefront", ".rla"},
    {9, "Softimage", ".pic"},
    {10, "Alias", ""},
    {11, "Tdi", ""},
    {12, "YUV", ".yuv"},
    {13, "YUV Non-interlaced", ".yuv"},
    {14, "Y", ".y"},
    {15, "Pulnix Camera", ""},
    {16, "Kodak Camera", ""},
    {17, "Accom SCSI", ".yuv"},
    {18, "Accom GIO", ".yuv"},
    {19, "Abekas SCSI", ""},
    {20, "SDL Quickframe", ""},
    {21, "MountainGate VDR", ""},
    {22, "MMS Prontvideo", ""},
    {23, "A60-Format 525", ""},
    {24, "A60-Format 625", ""},
    {25, "A66-Format 525", ""},
    {26, "A66-Format 625", ""},
    {format_table_end, "", ""},
};

namespace {

bool in_range(format_code code, format_code low, format_code high)
{
    return code >= low && code <= high;
}

struct word_code {
    const char* word;
    format_code code;
};

format_code look_up(const char* word, const word_code* table, int count)
{
    // strcasecmp must not be given null, so a missing word is answered like an unknown one.
    if (word == nullptr)
        return -1;
    for (int i = 0; i < count; ++i)
        if (strcasecmp(word, table[i].word) == 0)
            return table[i].code;
    return -1;
}

}  // namespace

const format_entry* format_entry_of(format_code code)
{
    // The range test guards the index: -1 gives row 0, 26 gives row 27, and the end row at 28 is
    // never handed out.
    return in_range(code, -1, last_listed_format) ? &format_table[code + 1] : nullptr;
}

int image_type_is_rgb(format_code code)
{
    return in_range(code, 0, 11);
}

int image_type_is_yuv(format_code code)
{
    // Codes 17 and 19 answer 0 here, while the working codes 27 to 30 that replace them answer 1.
    return code == 12 || code == 13 || in_range(code, 20, 30);
}

int image_type_is_y(format_code code)
{
    return in_range(code, 14, 16);
}

int yuv_and_y_mixed(format_code a, format_code b)
{
    return (image_type_is_yuv(a) && image_type_is_y(b)) || (image_type_is_y(a) && image_type_is_yuv(b));
}

format_code update_working_format(format_code code, int mode_625)
{
    // A working code passes through unchanged, so applying this twice is harmless: 17 with
    // mode_625 set becomes 28, and 28 stays 28.
    if (code == 17)
        return mode_625 ? 28 : 27;
    if (code == 19)
        return mode_625 ? 30 : 29;
    return code;
}

int reading_abekas_tape(format_code code)
{
    return in_range(code, 23, 26);
}

int writing_abekas_tape(format_code code)
{
    return in_range(code, 23, 26);
}

int get_video_type(format_code code)
{
    if (code == 23 || code == 25)
        return 0;
    if (code == 24 || code == 26)
        return 1;
    return -1;
}

int get_ddr_type(format_code code)
{
    if (code == 23 || code == 24)
        return 0;
    if (code == 25 || code == 26)
        return 2;
    return -1;
}

int copying_images(format_code from, format_code to)
{
    // Equal codes are not enough, because 17 to 30 are devices, tapes and their working codes: 3
    // to 3 answers 1, but 20 to 20 answers 0.
    return from == to && !in_range(from, 17, 30);
}

const char* file_format_in_english(format_code code)
{
    switch (code) {
    case 0: return "Raw";
    case 1:
    case 2: return "SGI RGB";
    case 3: return "Targa";
    case 4: return "TIFF";
    case 5: return "Pict";
    case 8: return "Wavefront RLA";
    case 9: return "SOFTIMAGE";
    case 10: return "Alias";
    case 12: return "YUV";
    case 23: return "NTSC A60-Format Tape";
    case 24: return "PAL A60-Format Tape";
    case 25: return "NTSC A66-Format Tape";
    case 26: return "PAL A66-Format Tape";
    default: return "Unknown";
    }
}

const char* make_file_extension(format_code code)
{
    switch (code) {
    case 0:
    case 31: return ".raw";
    case 1:
    case 2: return ".rgb";
    case 3: return ".tga";
    case 4: return ".tif";
    case 5:
    case 9: return ".pic";
    case 8: return ".rla";
    case 12: return ".yuv";
    case 10:
    case 21: return "";
    // Reached only by codes without a case above, so the range decides between no extension and
    // the unknown one.
    default: return in_range(code, 23, 30) ? "" : ".unknown";
    }
}

format_code get_image_format(const char* word)
{
    static const word_code words[] = {
        {"rgb", 1},   {"raw", 0},   {"rgba", 0},  {"yuv", 12},        {"alias", 10},       {"rla", 8},
        {"tiff", 4},  {"targa", 3}, {"pal_abekas", 24}, {"ntsc_abekas", 23}, {"pic", 9},
    };
    // The count comes from the array itself, so a word can be added to the list without changing
    // this call.
    return look_up(word, words, sizeof words / sizeof words[0]);
}

format_code parse_ddr_and_video_type(const char* word)
{
    static const word_code words[] = {{"pal_abekas", 24}, {"ntsc_abekas", 23}};
    return look_up(word, words, sizeof words / sizeof words[0]);
}

}  // namespace orvex
