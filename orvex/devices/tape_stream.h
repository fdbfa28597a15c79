// The Abekas digital tape stream (A60, A64 and A66 formats): a byte stream
// of 4:2:2 video lines with timing reference codes.  The stream is a tape
// header, then frames back to back; a frame is field 1 then field 2; a field
// is black prepad lines, the active lines, black postpad lines, the first
// bytes of one more line and, for A60 and A64, a field tailer.  Each line is
// tape_line_size bytes: a header (00 FF FF 64 80 10), its number in two
// bytes, the start code FF 00 00 80 (field 1) or C7 (field 2), 720 pixels of
// Cb Y Cr Y, and the end code FF 00 00 9D or DA.
//
// The black (pattern) frame and the image frame number their lines by
// tables of their own; both are part of the format.  The reader finds the
// first active line of field 1 by number 19 (525) or 32 (625) and of field 2
// by 18 or 33, the image frame's numbers.
#ifndef ORVEX_DEVICES_TAPE_STREAM_H
#define ORVEX_DEVICES_TAPE_STREAM_H

#include <cstdint>
#include <cstdio>

namespace orvex {

// Video types and DDR types.
constexpr int video_525 = 0;
constexpr int video_625 = 1;
constexpr int ddr_A60 = 0;
constexpr int ddr_A64 = 1;
constexpr int ddr_A66 = 2;

constexpr int tape_line_size = 1456;
constexpr int tape_video_bytes = 1440;
constexpr std::uint32_t tape_black_word = 0x80108010;

// Lines of one field, and of a frame.
inline int field_lines(int video_type)
{
    return video_type == video_525 ? 243 : 288;
}

// The line's fixed bytes: header, start-code prefix, end-code prefix.
void init_line_sync(unsigned char* line);
// Bytes 6 and 7: the line number, modulo 1024.
void set_line_number(unsigned char* line, int number);
int get_line_number(int low, int high);

// Tape headers: 0 (the A64 525 header answers 4), or -1 after a failed write.
int ntsc_A60_write_abk_tape_header(std::FILE* out);
int pal_A60_write_abk_tape_header(std::FILE* out);
int ntsc_A64_write_abk_tape_header(std::FILE* out);
int pal_A64_write_abk_tape_header(std::FILE* out);
int ntsc_A66_write_abk_tape_header(std::FILE* out);
int pal_A66_write_abk_tape_header(std::FILE* out);
// The header of a DDR and video type; -1 after "Unknown ddr type" for others.
int write_abk_tape_header(std::FILE* out, int ddr_type, int video_type);

// Field tailers after field 0 (field 1) or 1 (field 2): 4, or -1.
int A60_write_abk_img_tailer(std::FILE* out, int field);
int A64_write_abk_img_tailer(std::FILE* out, int field);
int pal_A60_write_abk_img_tailer(std::FILE* out, int field);

// frames frames whose active lines are word repeated; black pads.  0, or -1
// for an unknown video or DDR type (nothing written).  Write failures are
// reported and do not stop the frame.
int write_pattern(int frames, std::uint32_t word, int ddr_type, int video_type, std::FILE* out);

// One frame from a 720-pixel frame buffer of 486 or 576 lines in data format
// 0 or 1 (RGB), 2 or 31 (RGBA, alpha ignored) or 12 (4:2:2).  0 or -1; a
// refused format or type writes nothing.
int dump_image(std::FILE* out, const unsigned char* image, int data_format, int video_type, int ddr_type);

}  // namespace orvex

#endif
