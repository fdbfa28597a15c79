// Both frame writers walk one field layout: a first line number, prepad,
// active and postpad counts, the partial line's number and length, and a
// tailer.  The layouts of the black frame and of the image frame are the two
// tables below, indexed by DDR and video type.
//
// dump_image stages a whole field in a buffer of its own, allocated once, so
// that the image may lie in any frame buffer and nothing is allocated per
// frame.
#include <orvex/devices/tape_stream.h>

#include <orvex/app/color_space.h>
#include <orvex/app/message_log.h>

#include <cstring>
#include <vector>

namespace orvex {

namespace {

// no_tailer is the value that write_tailer answers without writing, and dump_image also tests it
// to decide whether a failed partial line ends the frame.
enum tailer_kind { no_tailer, tailer_A60, tailer_A64, tailer_pal };

// Each pair is indexed by field, 0 for field 1 and 1 for field 2. Line numbers run on by 2 from
// first through the prepad, active and postpad lines, so first + 2 * prepad, modulo 1024, is the
// number of the first active line. Changing either value moves the picture to other line numbers.
struct field_layout {
    int first[2];
    int prepad[2];
    int postpad[2];
    // The partial line takes its number from here and not from the running count.
    int partial_number[2];
    // Counted from the start of the line, header included: 872 is the 12 header bytes and 860 of
    // video, while 1452 is a whole line short of its four-byte end code.
    int partial_bytes;
    tailer_kind tailer;
};

// [ddr][video]
constexpr field_layout pattern_layouts[3][2] = {
    {{{5, 4}, {7, 7}, {10, 10}, {525, 524}, 872, tailer_A60},
     {{4, 5}, {14, 13}, {6, 7}, {620, 621}, 1452, tailer_pal}},
    {{{7, 6}, {6, 7}, {12, 12}, {529, 530}, 918, tailer_A64},
     {{4, 5}, {14, 13}, {6, 7}, {620, 621}, 1452, tailer_pal}},
    {{{1013, 1012}, {14, 14}, {4, 4}, {511, 510}, 912, no_tailer},
     {{2, 3}, {15, 15}, {6, 6}, {620, 621}, 656, no_tailer}},
};

// The reader looks for the numbers these rows give the first active lines. For A60 525, field 1
// starts at 5 + 2 * 7 = 19 and field 2 at 4 + 2 * 7 = 18; for A66 525, 1013 + 2 * 15 = 1043 wraps
// to 19. The 625 rows all come to 32 and 33.
constexpr field_layout image_layouts[3][2] = {
    {{{5, 4}, {7, 7}, {10, 10}, {525, 524}, 872, tailer_A60},
     {{4, 5}, {14, 14}, {6, 6}, {620, 621}, 1452, tailer_pal}},
    {{{7, 6}, {6, 6}, {11, 11}, {527, 526}, 872, tailer_A64},
     {{4, 5}, {14, 14}, {6, 6}, {620, 621}, 1452, tailer_pal}},
    {{{1013, 1012}, {15, 15}, {4, 4}, {511, 510}, 912, no_tailer},
     {{2, 3}, {15, 15}, {6, 6}, {620, 621}, 656, no_tailer}},
};

// Indexed by field, like end_codes; each is the last byte of its four-byte code, after FF 00 00.
constexpr unsigned char start_codes[2] = {0x80, 0xC7};
constexpr unsigned char end_codes[2] = {0x9D, 0xDA};
// The largest prepad + active + postpad in image_layouts: 15 + 288 + 6 for A66 625. It sizes the
// staging buffer, so a layout with more lines needs a larger value here.
constexpr int max_field_lines = 309;

// The lines of one field are two apart. The wrap matters for A66 525, whose field 1 starts at 1013
// and goes 1021, 1023, 1, 3.
int next_number(int number)
{
    return (number + 2) % 1024;
}

// The word is laid down high byte first whatever the byte order of the host, so 0x80108010 becomes
// 80 10 80 10. Only the 1440 video bytes change; header, number and codes stay as they were.
void fill_video(unsigned char* line, std::uint32_t word)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
                                    static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
    for (int i = 0; i < tape_video_bytes; i += 4)
        std::memcpy(line + 12 + i, bytes, 4);
}

// A line buffer of the field with black video.
void prepare_line(unsigned char* line, int field)
{
    // Bytes 6 and 7 are still unset after this function, so set_line_number must run before the
    // line is written.
    init_line_sync(line);
    line[11] = start_codes[field];
    fill_video(line, tape_black_word);
    line[tape_line_size - 1] = end_codes[field];
}

bool put(std::FILE* out, const void* bytes, std::size_t count)
{
    return std::fwrite(bytes, 1, count, out) == count;
}

// Writes in pieces of up to 1024 bytes, so any count works with a small stack buffer; a count of 0
// writes nothing and succeeds.
bool put_fill(std::FILE* out, unsigned char value, std::size_t count)
{
    unsigned char bytes[1024];
    std::memset(bytes, value, sizeof bytes);
    for (; count > 0;) {
        std::size_t piece = std::min(count, sizeof bytes);
        if (!put(out, bytes, piece))
            return false;
        count -= piece;
    }
    return true;
}

int write_tailer(std::FILE* out, tailer_kind kind, int field)
{
    switch (kind) {
    case tailer_A60:
        return A60_write_abk_img_tailer(out, field);
    case tailer_A64:
        return A64_write_abk_img_tailer(out, field);
    case tailer_pal:
        return pal_A60_write_abk_img_tailer(out, field);
    default:
        return 0;
    }
}

// The NTSC tailers: a mark, FE filler, and the end code of the other field.
int ntsc_tailer(std::FILE* out, int field, int first_fill, bool first_through_log)
{
    // With the 579 filler bytes and the closing code, an A60 tailer is 4 + 908 + 579 + 4 = 1495
    // bytes and an A64 one 1501.
    static const unsigned char mark[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    if (!put(out, mark, 4) || !put_fill(out, 0xFE, static_cast<std::size_t>(first_fill)) ||
        !put_fill(out, 0xFE, 579)) {
        if (first_through_log)
            wprint("problem writing pattern between fields");
        else
            std::perror("problem writing pattern between fields");
        return -1;
    }
    // After field 1 (field 0) the code ends in DA, after field 2 in 9D.
    const unsigned char code[4] = {0xFF, 0x00, 0x00, field == 1 ? end_codes[0] : end_codes[1]};
    if (!put(out, code, 4)) {
        std::perror("problem opposite field EOL when writing image tailer");
        return -1;
    }
    return 4;
}

// The six bytes of black at the start of A60 and A64 625 tapes.
int little_black(std::FILE* out)
{
    static const unsigned char black[6] = {0x80, 0x10, 0x80, 0x10, 0x80, 0x10};
    if (!put(out, black, sizeof black)) {
        std::perror("problem writing a little black at beginning of tape");
        return -1;
    }
    return 0;
}

// Guards the [3][2] tables, which are indexed directly by these two values.
bool known_types(int ddr_type, int video_type)
{
    return ddr_type >= ddr_A60 && ddr_type <= ddr_A66 && (video_type == video_525 || video_type == video_625);
}

// Built on the first call and then shared by every dump_image, so two calls must not run at the
// same time.
std::vector<unsigned char>& field_stage()
{
    static std::vector<unsigned char> stage(static_cast<std::size_t>(max_field_lines) * tape_line_size);
    return stage;
}

}  // namespace

// Leaves the number (bytes 6 and 7), the last byte of both codes (11 and 1455) and the video to
// the caller.
void init_line_sync(unsigned char* line)
{
    static const unsigned char header[6] = {0x00, 0xFF, 0xFF, 0x64, 0x80, 0x10};
    std::memcpy(line, header, sizeof header);
    line[8] = 0xFF;
    line[9] = line[10] = 0x00;
    line[1452] = 0xFF;
    line[1453] = line[1454] = 0x00;
}

// Each byte carries five bits of the number in bits 1 to 5, with bit 7 set, so it lies between
// 0x80 and 0xBE and cannot be mistaken for the FF or 00 of a sync code. Number 620 is 19 * 32 + 12
// and gives low byte 0x98 and high byte 0xA6.
void set_line_number(unsigned char* line, int number)
{
    number %= 1024;
    line[6] = static_cast<unsigned char>(0x80 | (number % 32) << 1);
    line[7] = static_cast<unsigned char>(0x80 | ((number / 32) % 32) << 1);
}

// The inverse of set_line_number: 0xA6 masked and shifted gives 608, 0x98 gives 12, together 620.
// The masks drop the marker bit.
int get_line_number(int low, int high)
{
    return (high & 0x3E) << 4 | (low & 0x3E) >> 1;
}

int ntsc_A60_write_abk_tape_header(std::FILE* out)
{
    if (little_black(out) != 0)
        return -1;
    unsigned char line[tape_line_size];
    init_line_sync(line);
    // Number 3 leads into the first line of field 1, which is 5 in both A60 525 layouts.
    set_line_number(line, 3);
    line[11] = start_codes[0];
    std::memset(line + 12, 0xFE, tape_video_bytes);
    line[tape_line_size - 1] = end_codes[0];
    if (!put(out, line, sizeof line))
        std::perror("Problem writing fefe prepad line");
    return 0;
}

int pal_A60_write_abk_tape_header(std::FILE* out)
{
    return little_black(out);
}

int ntsc_A64_write_abk_tape_header(std::FILE* out)
{
    static const unsigned char end_of_line[4] = {0xFF, 0x00, 0x00, 0x9D};
    if (!put(out, end_of_line, sizeof end_of_line)) {
        std::perror("problem writing F1 EOL at beginning of tape");
        return -1;
    }
    // A success that is not 0, and write_abk_tape_header passes it on, so callers must test for a
    // negative answer.
    return 4;
}

int pal_A64_write_abk_tape_header(std::FILE* out)
{
    return little_black(out);
}

int ntsc_A66_write_abk_tape_header(std::FILE*)
{
    return 0;
}

int pal_A66_write_abk_tape_header(std::FILE*)
{
    return 0;
}

int write_abk_tape_header(std::FILE* out, int ddr_type, int video_type)
{
    using header_writer = int (*)(std::FILE*);
    // Rows and columns follow the values of the ddr_ and video_ constants; a new type needs its
    // entry in the same position.
    static const header_writer writers[3][2] = {
        {ntsc_A60_write_abk_tape_header, pal_A60_write_abk_tape_header},
        {ntsc_A64_write_abk_tape_header, pal_A64_write_abk_tape_header},
        {ntsc_A66_write_abk_tape_header, pal_A66_write_abk_tape_header},
    };
    if (!known_types(ddr_type, video_type)) {
        wprint("Unknown ddr type\n");
        return -1;
    }
    return writers[ddr_type][video_type](out);
}

int A60_write_abk_img_tailer(std::FILE* out, int field)
{
    return ntsc_tailer(out, field, 908, false);
}

int A64_write_abk_img_tailer(std::FILE* out, int field)
{
    return ntsc_tailer(out, field, 914, true);
}

int pal_A60_write_abk_img_tailer(std::FILE* out, int field)
{
    // No FF mark here, unlike the 525 tailers.
    if (!put_fill(out, 0xFE, 656)) {
        std::perror("problem writing pattern between fields");
        return -1;
    }
    const unsigned char code[4] = {0xFF, 0x00, 0x00, field == 1 ? end_codes[0] : end_codes[1]};
    if (!put(out, code, 4)) {
        std::perror("problem writing field EOL when writing image tailer");
        return -1;
    }
    return 4;
}

// A count of 0 or less writes nothing and answers 0. One A60 525 field is 260 lines of 1456 bytes,
// 872 of the partial line and 1495 of tailer, 380927 bytes, so a frame is 761854.
int write_pattern(int frames, std::uint32_t word, int ddr_type, int video_type, std::FILE* out)
{
    if (video_type != video_525 && video_type != video_625) {
        wprint("Unknown video type in write_pattern. Exiting.\n");
        return -1;
    }
    if (ddr_type < ddr_A60 || ddr_type > ddr_A66) {
        wprint("Unknown ddr type\n");
        return -1;
    }
    const field_layout& layout = pattern_layouts[ddr_type][video_type];
    // A failed write does not stop the frame, and a broken output fails every
    // line after it: each kind of failure is reported once per call.
    bool reported[4] = {};
    // kind indexes both messages and reported, so the two arrays must keep the same length.
    auto write_line = [&](const unsigned char* line, std::size_t count, int kind) {
        static const char* const messages[] = {"Problem writing black prepad", "Problem writing pattern",
                                               "Problem writing black postpad", "Problem writing partial last line"};
        if (put(out, line, count) || reported[kind])
            return;
        reported[kind] = true;
        if (kind == 0)
            wprint("%s", messages[kind]);
        else
            std::perror(messages[kind]);
    };
    unsigned char line[tape_line_size];
    // Each pass is one field, even passes field 1 and odd ones field 2.
    for (int i = 0; i < 2 * frames; ++i) {
        const int field = i % 2;
        prepare_line(line, field);
        int number = layout.first[field];
        for (int l = 0; l < layout.prepad[field]; ++l, number = next_number(number)) {
            set_line_number(line, number);
            write_line(line, sizeof line, 0);
        }
        fill_video(line, word);
        for (int l = 0; l < field_lines(video_type); ++l, number = next_number(number)) {
            set_line_number(line, number);
            write_line(line, sizeof line, 1);
        }
        // Back to black before the postpad and the partial line, which reuse the same buffer.
        fill_video(line, tape_black_word);
        for (int l = 0; l < layout.postpad[field]; ++l, number = next_number(number)) {
            set_line_number(line, number);
            write_line(line, sizeof line, 2);
        }
        set_line_number(line, layout.partial_number[field]);
        write_line(line, static_cast<std::size_t>(layout.partial_bytes), 3);
        write_tailer(out, layout.tailer, field);
    }
    return 0;
}

int dump_image(std::FILE* out, const unsigned char* image, int data_format, int video_type, int ddr_type)
{
    if (video_type != video_525 && video_type != video_625) {
        wprint("Unknown video type in dump_image. Exiting.\n");
        return -1;
    }
    // Bytes per pixel of the source; it sets the row length and, when 2, marks video that needs no
    // conversion.
    int depth;
    switch (data_format) {
    case 0:
    case 1:
        depth = 3;
        break;
    case 2:
    case 31:
        depth = 4;
        break;
    case 12:
        depth = 2;
        break;
    default:
        wprint("Unknown data format %d.\n", data_format);
        return -1;
    }
    if (ddr_type < ddr_A60 || ddr_type > ddr_A66) {
        wprint("Unknown DDR Type\n");
        return -1;
    }
    // Both indexes have been checked above; the lookup must stay below those tests.
    const field_layout& layout = image_layouts[ddr_type][video_type];
    const int active = field_lines(video_type);
    const std::size_t row = static_cast<std::size_t>(720) * depth;
    unsigned char* stage = field_stage().data();
    unsigned char line[tape_line_size];

    for (int field = 0; field < 2; ++field) {
        prepare_line(line, field);
        // Field 1 carries the odd frame lines in 525 and the even ones in 625.
        const int first_row = (field == 0) == (video_type == video_525) ? 1 : 0;
        int number = layout.first[field];
        unsigned char* at = stage;
        // Appends one full line at the staging position and moves on both position and number. A
        // null video takes the black that prepare_line left in line, so nothing in this loop may
        // write to line's video bytes.
        auto stage_line = [&](const unsigned char* video) {
            set_line_number(line, number);
            std::memcpy(at, line, 12);
            std::memcpy(at + 12, video != nullptr ? video : line + 12, tape_video_bytes);
            std::memcpy(at + 12 + tape_video_bytes, line + 12 + tape_video_bytes, 4);
            at += tape_line_size;
            number = next_number(number);
        };
        for (int l = 0; l < layout.prepad[field]; ++l)
            stage_line(nullptr);
        for (int l = 0; l < active; ++l) {
            // Takes every second row: in 525, field 1 reads rows 1, 3 up to 1 + 2 * 242 = 485, the
            // last of 486.
            const unsigned char* source = image + static_cast<std::size_t>(first_row + 2 * l) * row;
            if (depth == 2) {
                // 4:2:2 rows are already 1440 bytes in tape order and are copied as they are.
                stage_line(source);
            } else {
                unsigned char video[tape_video_bytes];
                line_of_rgb2yuv(source, video, 720, depth);
                stage_line(video);
            }
        }
        for (int l = 0; l < layout.postpad[field]; ++l)
            stage_line(nullptr);

        // All lines are staged before the first is written, so conversion is finished by the time
        // output begins.
        const int full = static_cast<int>((at - stage) / tape_line_size);
        for (int l = 0; l < full; ++l)
            if (!put(out, stage + static_cast<std::size_t>(l) * tape_line_size, tape_line_size)) {
                wprint("wrote %d of field %d", l, field);
                std::perror("Problem writing the field");
                return -1;
            }
        set_line_number(line, layout.partial_number[field]);
        // Where a tailer follows, a failure here is reported and the field goes on; without one,
        // it ends the frame.
        if (!put(out, line, static_cast<std::size_t>(layout.partial_bytes))) {
            if (layout.tailer == no_tailer) {
                wprint("Problem writing partial last line\n");
                return -1;
            }
            std::perror("Problem writing partial last line");
        }
        write_tailer(out, layout.tailer, field);
    }
    return 0;
}

}  // namespace orvex
