// The reader walks the stream by its codes rather than by byte counts, so
// that it reads the lines of any of the stream's layouts: a field begins at
// the line numbered as the image frame's first active line, and each active
// line is the 1440 bytes after its start code.  The last line number found
// is kept between frames: skipping and reading both start from it.
//
// The input that ends while the reader looks for the next frame's first
// field is the end of the tape, not a malformed stream.
#include <orvex/devices/tape_reader.h>

#include <orvex/app/color_space.h>
#include <orvex/app/dialogs.h>
#include <orvex/app/file_names.h>
#include <orvex/app/format_table.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/frame_io.h>
#include <orvex/app/image_ops.h>
#include <orvex/app/message_log.h>
#include <orvex/app/widget_values.h>
#include <orvex/devices/tape_pipe.h>
#include <orvex/devices/tape_stream.h>
#include <orvex/imgproc/files.h>

#include <cstring>

namespace orvex {

namespace {

// Codes as getsync() assembles them, first byte on top: line_header matches the bytes 00 FF FF 64
// in that order.
constexpr std::uint32_t line_header = 0x00FFFF64;
constexpr std::uint32_t field1_start = 0xFF000080;
constexpr std::uint32_t field2_start = 0xFF0000C7;
constexpr int icon_percentage = 20;

// Shared by the reading and skipping functions, so only one stream can be followed at a time; -1
// matches no line and forces the next header to be read.
int last_line_number = -1;

int field1_first(int video_type)
{
    return video_type == video_525 ? 19 : 32;
}

int field2_first(int video_type)
{
    return video_type == video_525 ? 18 : 33;
}

// The number of the next line, or -1 at the end of the input.
int next_line_number(std::FILE* in)
{
    if (getsync(in, line_header, 0) < 0)
        return -1;
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, in) != 4)
        return -1;
    last_line_number = get_line_number(bytes[2], bytes[3]);
    return last_line_number;
}

// Reads headers until the wanted number turns up. When it is already the current one nothing is
// read, so the position stays where the caller left it.
bool find_line(std::FILE* in, int number)
{
    while (last_line_number != number)
        if (next_line_number(in) < 0)
            return false;
    return true;
}

// The active lines of one field into every other line of the frame.
int read_field(std::FILE* in, unsigned char* buffer, int video_type, int field, int number)
{
    const int lines = field_lines(video_type);
    // With video_525, field 1 goes to rows 1, 3, 5 and so on and field 2 to rows 0, 2, 4; the
    // other type does the reverse. The third line (l = 2) of a 525 field 1 thus lands on row 5, at
    // byte 7200.
    const int first_row = (field == 0) == (video_type == video_525) ? 1 : 0;
    for (int l = 0; l < lines; ++l) {
        if (getsync(in, field == 0 ? field1_start : field2_start, 0) < 0) {
            wprint(field == 0 ? "No start of field 1 line after line number.\n"
                              : "No start of field 2 line after line number.\n");
            return -1;
        }
        unsigned char* row = buffer + static_cast<std::size_t>(first_row + 2 * l) * 720 * 2;
        if (std::fread(row, 1, tape_video_bytes, in) != static_cast<std::size_t>(tape_video_bytes)) {
            if (field == 0)
                wprint("Not enough data read for line %d field 1\n", number);
            else
                wprint("Not enought data read for line %d field 2", number);
            return -1;
        }
    }
    return 0;
}

// One run over a tape: the constructor works out the settings once, then run() decodes, converts
// and writes frame by frame.
class tape_reader {
public:
    tape_reader(const command_settings& c, int device_flag)
        : c_(c),
          device_flag_(device_flag),
          video_(get_video_type(c.from.format)),
          lines_(video_ == video_525 ? 486 : 576),
          fields_((c.field & 2) != 0),
          even_odd_(fields_ && is_even_odd(c.to.format))
    {
    }

    int run();

private:
    std::string name(int number, int even) const
    {
        return new_make_filename(c_.to.base, number, c_.to.pad, c_.to.ext, even_odd_, even);
    }
    int fail()
    {
        in_.close();
        return -1;
    }

    const command_settings& c_;
    const int device_flag_;
    // The constructor derives lines_ from video_ and even_odd_ from fields_, so this order of
    // declaration must stay.
    const int video_, lines_;
    const bool fields_, even_odd_;
    tape_pipe in_;
};

int tape_reader::run()
{
    // The two shared buffers trade roles within a frame: it is decoded into outbuf and converted
    // into inbuf, and whichever does not hold the picture is working space.
    unsigned char* const yuvbuf = outbuf;
    unsigned char* const rgbbuf = inbuf;
    const bool alpha = c_.to.format == 31;
    const char* source = c_.from.base.c_str();
    const int block = device_flag_ == 2 ? 0 : device_flag_ == 1 ? 27664 : 1024;
    if (!in_.open(c_.from.base, block, false)) {
        wprint("Can't open input tape or file %s\n", source);
        return -1;
    }
    // open() succeeds once dd is started, so a device that dd cannot open shows only here, as an
    // input without a single byte.
    if (std::fgetc(in_.stream()) == EOF) {
        wprint("Unable to read from %s. Stopping.\n", source);
        return fail();
    }
    last_line_number = -1;
    fill_yuv_cbars(yuvbuf);
    // Tape frames count from 1: start 5 passes over four frames, start 1 over none.
    if (skip_n_frames(c_.to.start - 1, in_.stream(), video_, c_.verbose, rgbbuf) != 0) {
        wprint("Error in forwarding to image.\n");
        return fail();
    }
    {
        const std::string first = name(c_.to.start, 1);
        if (isfile(first.c_str()))
            wprint("WARNING: %s exists.  Frames are being overwritten!\n", first.c_str());
    }

    for (int n = c_.to.start; n <= c_.to.end; n += c_.to.increment) {
        if (search_start != nullptr)
            redisplay_if_necessary(search_start);
        const std::string first = name(n, 1);
        std::string second;
        // Each tape frame yields two files here. Without even/odd names they take successive
        // numbers and n moves twice a round: start 1 with increment 1 gives 1 and 2, then 3 and 4.
        if (fields_) {
            if (!even_odd_)
                n += c_.to.increment;
            second = name(n, 0);
        }
        const int got = fill_yuvbuf_with_image(in_.stream(), video_, yuvbuf);
        // A tape that ends before the range is done has a result of its own, 1, unless dd failed.
        if (got == -2) {
            wprint("Found end of tape.\n");
            return in_.close() == 0 ? 1 : -1;
        }
        if (got != 0) {
            wprint("Error in getting image on tape.  Exiting.\n");
            return fail();
        }

        const unsigned char* image = yuvbuf;
        unsigned char* scratch = rgbbuf;
        int depth = 2;
        // Format 12 is written as the decoded two bytes a pixel, with neither conversion nor
        // rotation. For the others image and scratch must keep naming different buffers: rgbbuf
        // and yuvbuf after conversion, exchanged once the picture has been rotated into yuvbuf.
        if (c_.to.format != 12) {
            depth = alpha ? 4 : 3;
            generalized_yuv2rgb(720, lines_, depth, yuvbuf, rgbbuf);
            image = rgbbuf;
            scratch = yuvbuf;
            if (c_.rotate180 && rotate_image_180(rgbbuf, yuvbuf, 720, lines_, depth) == 0) {
                image = yuvbuf;
                scratch = rgbbuf;
            }
        }
        if (fields_) {
            if (write_fields(c_.to.format, image, 720, lines_, depth, first.c_str(), second.c_str(), scratch) != 0)
                return fail();
            if (c_.verbose)
                wprint("Successfully read %s and %s from %s\n", first.c_str(), second.c_str(), source);
        } else {
            if (write_frame(c_.to.format, image, 720, lines_, depth, first.c_str(), scratch) != 0)
                return fail();
            if (c_.verbose)
                wprint("Successfully read %s from %s\n", first.c_str(), source);
        }
        if (c_.make_icon) {
            const std::string icon = make_icon_filename(c_.to.base, n, c_.to.pad, c_.to.ext);
            int icon_width = 0, icon_height = 0;
            // The icon shrinks a copy: the image is the decoded frame itself.
            std::memcpy(scratch, image, static_cast<std::size_t>(720) * lines_ * depth);
            shrink_to_icon(scratch, 720, lines_, depth, icon_percentage, &icon_width, &icon_height);
            // The picture's own buffer serves as working space here, so nothing after this may
            // rely on its contents.
            if (write_image(scratch, c_.to.format, icon.c_str(), icon_width, icon_height, depth,
                            const_cast<unsigned char*>(image)) != 0)
                return fail();
            if (c_.verbose)
                wprint("Wrote icon file %s\n", icon.c_str());
        }
        // Moves on only if another frame is wanted: with increment 3 and end 10, n = 7 skips two
        // frames and n = 10 skips none.
        if (c_.to.increment != 1 && c_.to.end - c_.to.increment >= n)
            skip_n_frames(c_.to.increment - 1, in_.stream(), video_, c_.verbose, rgbbuf);
    }
    return in_.close();
}

}  // namespace

// The type is checked before the reader is built, since its constructor takes any type but
// video_525 as 576 lines. Returns 0 for the whole range, 1 when the tape ended first, -1 on
// failure.
int read_abekas_tape(const command_settings& command, int device_flag)
{
    if (get_video_type(command.from.format) < 0) {
        wprint("Unknown image type %d\n", command.from.format);
        return -1;
    }
    tape_reader reader(command, device_flag);
    return reader.run();
}

// Scans for a four-byte code and leaves the stream just behind it. An FF 00 or 00 FF pair makes
// the next two bytes complete a candidate, so only codes that begin with such a pair can be found.
// Callers take a negative result as failure, which needs a long wider than 32 bits: a code such as
// FF000080 would otherwise come out negative.
long getsync(std::FILE* in, std::uint32_t word, int verbose)
{
    int previous = 0x55;  // neither FF nor 00
    while (!std::feof(in)) {
        const int c = std::fgetc(in);
        if (c == EOF)
            return -1;
        if ((previous == 0xFF && c == 0x00) || (previous == 0x00 && c == 0xFF)) {
            const int b2 = std::fgetc(in);
            const int b3 = std::fgetc(in);
            if (b3 == EOF)
                return -1;
            const std::uint32_t found = static_cast<std::uint32_t>(previous) << 24 |
                                        static_cast<std::uint32_t>(c) << 16 | static_cast<std::uint32_t>(b2) << 8 |
                                        static_cast<std::uint32_t>(b3);
            if (found == word) {
                if (verbose)
                    wprint("Got %x\n", found);
                return static_cast<long>(found);
            }
            if (verbose)
                wprint("Found %x, looking for %x\n", found, word);
        }
        previous = c;
    }
    return -1;
}

// Decodes one frame, its two fields interleaved, into buffer. Returns 0, -2 when the input ends
// before a field 1 start code is found, or -1 for a read error or anything missing after that
// point.
int fill_yuvbuf_with_image(std::FILE* in, int video_type, unsigned char* buffer)
{
    if (std::feof(in))
        return -2;
    if (getsync(in, field1_start, 0) < 0) {
        if (std::feof(in))
            return -2;
        wprint("Didn't find start of field 1.\n");
        return -1;
    }
    // The line found is the current one: its number is the next header's.
    last_line_number = -1;
    if (!find_line(in, field1_first(video_type))) {
        wprint("Couldn't find line number for first field.\n");
        return -1;
    }
    if (read_field(in, buffer, video_type, 0, last_line_number) != 0)
        return -1;
    if (!find_line(in, field2_first(video_type))) {
        wprint("Couldn't find line number for field 2.\n");
        return -1;
    }
    return read_field(in, buffer, video_type, 1, last_line_number);
}

// Passes over count frames without decoding them; scratch must hold one field's video bytes. A
// count of 0 or less leaves the stream untouched.
int skip_n_frames(int count, std::FILE* in, int video_type, int verbose, unsigned char* scratch)
{
    if (count <= 0)
        return 0;
    if (std::feof(in))
        return -1;
    if (getsync(in, field1_start, 0) < 0) {
        wprint("Didn't find start of an odd field line.\n");
        return -1;
    }
    const std::size_t field_bytes = static_cast<std::size_t>(field_lines(video_type)) * tape_video_bytes;
    for (int i = 1; i <= count; ++i) {
        if (verbose)
            wprint("Skipping %d\n", i);
        if (!find_line(in, field1_first(video_type))) {
            wprint("Couldn't find line number for field 1.\n");
            return -1;
        }
        // One read across the lines takes in the codes between them as well, so it stops short of
        // the field's end; find_line() then passes the headers left on its way to the next field.
        if (std::fread(scratch, 1, field_bytes, in) != field_bytes) {
            wprint("Not enough data read for field 1 of frame %d while skipping ahead\n", i);
            return -1;
        }
        if (!find_line(in, field2_first(video_type))) {
            wprint("Couldn't find line number for field 2 while skipping.\n");
            return -1;
        }
        if (std::fread(scratch, 1, field_bytes, in) != field_bytes) {
            wprint("Not enough data read for field 2 of frame %d while skipping ahead\n", i);
            return -1;
        }
    }
    return 0;
}

// Fills ten bands of 69944 bytes, 699440 in all, which buffer must hold. A band is a multiple of
// four bytes, so its pattern fits 17486 times with nothing left over.
void fill_yuv_cbars(unsigned char* buffer)
{
    static const unsigned char bars[10][4] = {
        {0x80, 0xEB, 0x80, 0xEB}, {0x10, 0xD2, 0x92, 0xD2}, {0xA6, 0xA9, 0x10, 0xA9}, {0x36, 0x90, 0x22, 0x90},
        {0xCA, 0x6A, 0xDE, 0x6A}, {0x5A, 0x51, 0xF0, 0x51}, {0xF0, 0x28, 0x6E, 0x28}, {0x80, 0x10, 0x80, 0x10},
        {0x80, 0xEB, 0x80, 0xEB}, {0xF0, 0x28, 0x6E, 0x28},
    };
    constexpr std::size_t band = 69944;
    for (std::size_t b = 0; b < 10; ++b)
        for (std::size_t i = b * band; i < (b + 1) * band; i += 4)
            std::memcpy(buffer + i, bars[b], 4);
}

}  // namespace orvex
