// Each image is read into inbuf, the writer's image buffer; scaling and
// rotation go into outbuf and back, so that the image to dump is always in
// one frame buffer and its icon is made from the unrotated one.  Every way
// out after the output is open goes through finish(), which writes the last
// black frame and closes the output, waiting for dd.
#include <orvex/devices/tape_writer.h>

#include <orvex/app/dialogs.h>
#include <orvex/app/file_names.h>
#include <orvex/app/format_table.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/frame_io.h>
#include <orvex/app/image_ops.h>
#include <orvex/app/image_wait.h>
#include <orvex/app/message_log.h>
#include <orvex/app/widget_values.h>
#include <orvex/devices/tape_pipe.h>
#include <orvex/devices/tape_stream.h>
#include <orvex/imgproc/files.h>
#include <platform/irix/pause.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr unsigned last_images_pause = 30;
constexpr int icon_percentage = 20;
constexpr int scaling_filter = 5;

// An unset variable matches no value; case is ignored.
bool environment_is(const char* name, const char* value)
{
    const char* text = std::getenv(name);
    return text != nullptr && strcasecmp(text, value) == 0;
}

// Holds a reference to the command, which must outlive the writer. One object serves one run:
// run() opens the output, calls one_image for each frame and leaves through finish().
class tape_writer {
public:
    tape_writer(const command_settings& c, int device_flag)
        : c_(c),
          device_flag_(device_flag),
          video_(get_video_type(c.to.format)),
          ddr_(get_ddr_type(c.to.format)),
          lines_(video_ == video_525 ? 486 : 576),
          fields_((c.field & 1) != 0),
          even_odd_(fields_ && is_even_odd(c.from.format))
    {
    }

    int run();

private:
    bool open_output();
    int finish(int result);
    std::string name(int number, int even) const
    {
        return new_make_filename(c_.from.base, number, c_.from.pad, c_.from.ext, even_odd_, even);
    }
    int one_image(int* n, int* last);

    const command_settings& c_;
    const int device_flag_;
    // Members are initialised in the order declared here, and lines_ is computed from video_ as
    // even_odd_ is from fields_, so this order must be kept.
    const int video_, ddr_, lines_;
    const bool fields_, even_odd_;
    tape_pipe out_;
};

bool tape_writer::open_output()
{
    // A plain file is opened with block size 0; any flag other than 1 or 2 gets the 1024-byte
    // drive blocks.
    if (device_flag_ == 2) {
        if (!out_.open(c_.to.base, 0, true)) {
            wprint("Cannot open output file %s\n", c_.to.base.c_str());
            return false;
        }
        return true;
    }
    if (!out_.open(c_.to.base, device_flag_ == 1 ? 27664 : 1024, true)) {
        wprint("Cannot open tape for writing\n");
        std::printf("Cannot open tape for writing\n");
        return false;
    }
    return true;
}

int tape_writer::finish(int result)
{
    // environment_is won't do here: an unset variable must count the same as "no", and both write
    // the frame.
    const char* final_black = std::getenv("ORVEX_NO_FINAL_BLACK_FRAME");
    if (final_black == nullptr || strcasecmp(final_black, "no") == 0) {
        write_pattern(1, tape_black_word, ddr_, video_, out_.stream());
        if (c_.verbose)
            wprint("Dumped a final black frame\n");
    }
    // The output is closed even after a failure. A failed close turns a successful run into -1,
    // but a good close never hides an earlier error.
    return out_.close() == 0 ? result : -1;
}

int tape_writer::run()
{
    if (!open_output())
        return -1;
    // The header has to come before the first frame, black or not.
    write_abk_tape_header(out_.stream(), ddr_, video_);
    if (!environment_is("ORVEX_NO_INITIAL_BLACK_FRAME", "yes")) {
        write_pattern(1, tape_black_word, ddr_, video_, out_.stream());
        if (c_.verbose)
            wprint("Dumped an initial black frame\n");
    }
    // A copy, since one_image lowers it to end the loop early when a wait is broken off.
    int last = c_.from.end;
    // one_image may also move n, to the second file of a numbered pair: with start 1, end 4 and
    // increment 1 the frames are files 1 and 2, then 3 and 4. The increment must be positive for
    // the loop to end.
    for (int n = c_.from.start; n <= last; n += c_.from.increment)
        if (one_image(&n, &last) != 0)
            return finish(-1);
    return finish(0);
}

// Reads, converts and dumps the image numbered *n (and its second field),
// leaving *n at the number of the image's last file.
int tape_writer::one_image(int* n, int* last)
{
    if (search_start != nullptr)
        redisplay_if_necessary(search_start);
    // "e" and "o" field files are read as the command engine reads them,
    // the "o" file first.
    const std::string first = name(*n, 0);
    std::string second;
    // Even and odd files share one number, so *n stays; otherwise the second field is the next
    // numbered file and *n moves on to it.
    if (fields_) {
        if (!even_odd_)
            *n += c_.from.increment;
        second = name(*n, 1);
    }

    if (c_.wait) {
        // The appearance of the next file is taken as the sign that this one is complete. With
        // single images 1 to 10, images 1 to 8 wait for their successor, while 9 and 10 each take
        // the fixed pause instead.
        if (*n < *last - c_.from.increment) {
            const std::string next = name(*n + c_.from.increment, 1);
            if (!isfile(next.c_str()) && wait_for_image(next.c_str(), c_.verbose) != 1) {
                std::fflush(stdout);
                wprint("%s isn't there. Stopping\n", next.c_str());
                // If the wait was given up but this image exists, it is still dumped, and lowering
                // *last makes it the final one without counting as a failure.
                if (!isfile(first.c_str()))
                    return -1;
                wprint("But will attempt to dump %s\n", first.c_str());
                *last = *n;
            }
        } else {
            irix::pause_seconds(last_images_pause);
            if (!isfile(first.c_str())) {
                wprint("Can't open last image, %s, for conversion and dump to tape", first.c_str());
                return -1;
            }
        }
    }

    int width = 720, height = lines_;
    // Format 31 is four bytes per pixel whatever depth the command gives.
    int depth = c_.from.format == 31 ? 4 : c_.from.depth;
    const int read = fields_ ? read_fields(c_.from.format, inbuf, &width, &height, &depth, first.c_str(),
                                           second.c_str(), outbuf)
                             : read_frame(c_.from.format, inbuf, &width, &height, &depth, first.c_str());
    if (read != 0) {
        if (fields_)
            wprint("Can't open %s or %s for conversion and dump to tape\n", first.c_str(), second.c_str());
        else
            wprint("Can't open %s for conversion and dump to tape\n", first.c_str());
        return -1;
    }

    // image points to the current picture and spare to the other frame buffer; the steps below
    // must go through these two, since scaling exchanges them.
    unsigned char* image = inbuf;
    unsigned char* spare = outbuf;
    if (width != 720) {
        if (!c_.scale) {
            if (fields_)
                wprint("Input image must be 720 pixels wide, but image in %s and %s is %d pixels wide.\nPlease use "
                       "scale and rerun this operation.\n",
                       first.c_str(), second.c_str(), width);
            else
                wprint("Input image must be 720 pixels wide, but image %s is %d pixels wide.\nPlease use scale and "
                       "rerun this operation.\n",
                       first.c_str(), width);
            return -1;
        }
        int new_width = 720, new_height = lines_;
        // The result lands in outbuf, hence the swap that follows; inbuf is then free as the
        // spare.
        if (scale_image(inbuf, outbuf, width, height, depth, 0.0, 0.0, scaling_filter, 1.0, &new_width,
                        &new_height) != 0)
            return -1;
        std::swap(image, spare);
    }
    // Translates to the codes dump_image accepts: 12 for 4:2:2, 2 for four bytes per pixel, 1 for
    // three.
    const int data_format = c_.from.format == 12 ? 12 : depth == 4 ? 2 : 1;
    const unsigned char* dumped = image;
    // The rotated copy goes to spare and image stays as it was. If rotation fails, or the source
    // is 4:2:2, the unrotated picture is dumped.
    if (c_.rotate180 && c_.from.format != 12 && rotate_image_180(image, spare, 720, lines_, depth) == 0)
        dumped = spare;
    if (dump_image(out_.stream(), dumped, data_format, video_, ddr_) != 0) {
        wprint("Problem in dumping image. Stopping.\n");
        return -1;
    }
    if (c_.verbose)
        wprint("Converted and dumped %s\n", first.c_str());

    if (c_.make_icon) {
        const std::string icon = make_icon_filename(c_.from.base, *n, c_.from.pad, c_.from.ext);
        int icon_width = 0, icon_height = 0;
        // The icon replaces the picture in image, so the dump has to come first. Writing it also
        // hands over spare, which may have held the rotated copy.
        shrink_to_icon(image, 720, lines_, depth, icon_percentage, &icon_width, &icon_height);
        if (write_image(image, c_.from.format, icon.c_str(), icon_width, icon_height, depth, spare) != 0)
            return -1;
        if (c_.verbose)
            wprint("Wrote icon file %s\n", icon.c_str());
    }
    // Reached only once the frame and any icon are written, so an image that failed keeps its
    // file. A failed removal is reported and the run goes on.
    if (c_.delete_source && unlink(first.c_str()) != 0)
        wprint("Attempted to remove file %s, but failed: %s\n", first.c_str(), std::strerror(errno));
    return 0;
}

}  // namespace

int write_abekas_tape(const command_settings& command, int device_flag)
{
    // Tested before the writer exists, so an unknown format opens no output.
    if (get_video_type(command.to.format) < 0) {
        wprint("Unknown image type %d\n", command.to.format);
        return -1;
    }
    tape_writer writer(command, device_flag);
    return writer.run();
}

}  // namespace orvex
