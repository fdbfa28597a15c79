// One command, frame by frame.  Each frame is read into inbuf; every
// operation that changes it writes into the other frame buffer, which then
// holds the current image, so no image memory is allocated.  Each frame
// starts again from the sizes and depths of the command, so that what one
// frame became never changes how the next is read.
//
// Before the first frame the command names every frame it will take and
// lets a frame_plan choose the order, so that a sequence renumbered in place
// loses no frame: what the frames are called is worked out once, then the
// frames run in the order chosen.
#include <orvex/app/command_engine.h>

#include <orvex/app/color_space.h>
#include <orvex/app/dialogs.h>
#include <orvex/app/file_copy.h>
#include <orvex/app/file_names.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/frame_io.h>
#include <orvex/app/frame_plan.h>
#include <orvex/app/image_ops.h>
#include <orvex/app/image_wait.h>
#include <orvex/app/message_log.h>
#include <orvex/imgproc/files.h>
#include <orvex/imgproc/process.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvex {

namespace {

constexpr int from_fields_bit = 1;
constexpr int to_fields_bit = 2;
constexpr int scaling_filter = 5;  // Mitchell
constexpr unsigned last_frames_pause = 30;

// The current image and the buffer the next operation writes into.
class working_buffers {
public:
    unsigned char* current() const { return current_; }
    unsigned char* other() const { return other_; }
    // The last operation's result becomes the current image.
    void took_result() { std::swap(current_, other_); }

private:
    unsigned char* current_ = inbuf;
    unsigned char* other_ = outbuf;
};

// Temporary files of remote copies; those still there when the frame ends,
// as after a failure, are removed.
class temporary_files {
public:
    temporary_files() = default;
    temporary_files(const temporary_files&) = delete;
    temporary_files& operator=(const temporary_files&) = delete;
    ~temporary_files()
    {
        for (const std::string& name : names_)
            remove_file(name.c_str());
    }

    bool make(std::string* name, int number)
    {
        if (make_tempfilename(name, number) != 0)
            return false;
        names_.push_back(*name);
        return true;
    }

    int remove(const std::string& name)
    {
        for (auto i = names_.begin(); i != names_.end(); ++i)
            if (*i == name) {
                names_.erase(i);
                break;
            }
        return remove_file(name.c_str());
    }

private:
    std::vector<std::string> names_;
};

// The names one frame reads and writes; the second of each pair only for
// field files.  A device side has no file names: its first name is the
// label of the device frame, for messages.
struct frame_names {
    std::string source[2];
    std::string destination[2];
    std::string temporary[2];
};

// One frame of the command: the frame numbers it reads and writes (the
// second of a field pair's) and its names.
struct planned_frame {
    int n, m;
    frame_names names;
};

// The image under way (its size and bytes per pixel) and the size the
// destination asks for.
struct frame_shape {
    int width, height, depth;
    int to_width, to_height, to_depth;
};

bool name_fits(const std::string& name)
{
    if (name.size() < file_name_limit)
        return true;
    wprint("The file name beginning %.60s is longer than %zu characters. Stopping.\n", name.c_str(),
           file_name_limit - 1);
    return false;
}

// The label of a device frame, naming the device the frame really reaches.
// ProntoVideo is the device that SCSIVIDEO_CMD names, whatever base the
// command gives.
std::string device_frame_label(format_code code, const std::string& base, int number)
{
    if (code == 22)
        return "ProntoVideo page " + std::to_string(number);
    return device_reached(code, base) + " frame " + std::to_string(number);
}

bool rotation_applies(format_code source)
{
    switch (source) {
    case 12:
    case 20:
    case 21:
    case 22:
    case 27:
    case 28:
    case 29:
    case 30:
        return false;
    default:
        return true;
    }
}

class command_run {
public:
    command_run(const command_settings& command, Widget root) : given_(command), c_(command), root_(root) {}
    int run();

private:
    bool source_in_fields() const { return (c_.field & from_fields_bit) != 0; }
    bool destination_in_fields() const { return (c_.field & to_fields_bit) != 0; }
    int field_count(bool in_fields) const { return in_fields ? 2 : 1; }

    void take_working_values();
    int run_frames();
    // Names every frame of the command and chooses their order; false after
    // a message when the command cannot run.
    bool plan_frames(std::vector<planned_frame>* frames, frame_plan* plan) const;
    frame_files files_of(const planned_frame& frame) const;
    int run_frame(const planned_frame& frame, bool* last);
    // The frame numbers step on by a field pair's second file.
    frame_names make_names(int* n, int* m) const;
    bool make_temporaries(int m, frame_names* names, temporary_files* temporaries) const;
    void wait_for_next(int n, const frame_names& names, bool* last) const;
    int read_source(int n, frame_names* names, temporary_files* temporaries, frame_shape* shape);
    int shape_image(frame_shape* shape, working_buffers* buffers) const;
    // The colour space and depth the destination asks for: 0, -1 when the
    // conversion fails, 1 when the depths cannot be reconciled.
    int convert_colours(frame_shape* shape, working_buffers* buffers) const;
    int write_destination(int m, const frame_names& names, const frame_shape& shape,
                          const working_buffers& buffers) const;
    void log_frame(const frame_names& names) const;
    int send(const frame_names& names, temporary_files* temporaries) const;
    int make_icon(int m, const frame_names& names, const frame_shape& shape, const working_buffers& buffers) const;
    void delete_sources(const frame_names& names) const;
    // Runs the remote copy program; a failure gives its status, the
    // command's text and why it failed.
    int remote_copy(const std::string& from, const std::string& to, int* status, std::string* text,
                    std::string* reason) const;

    const command_settings& given_;
    command_settings c_;
    Widget root_;
    int from_even_odd_ = 0;
    int to_even_odd_ = 0;
    std::vector<std::string> rcp_;
    bool fetching_ = false;
    bool sending_ = false;
};

void command_run::take_working_values()
{
    for (sequence_settings* side : {&c_.from, &c_.to}) {
        if (side->pad == 0)
            side->pad = 1;
        if (side->base == "./.")
            side->base.clear();
        side->format = update_working_format(side->format, c_.ddr_mode_625);
    }
    rcp_ = get_rcp_command();
    if (c_.use_rcp) {
        fetching_ = c_.from.base.find(':') != std::string::npos;
        sending_ = !fetching_;
    }
}

int command_run::run()
{
    from_even_odd_ = is_even_odd(c_.from.format) && source_in_fields();
    to_even_odd_ = is_even_odd(c_.to.format) && destination_in_fields();
    std::fputs("To do the same command in a script, type:\n", stderr);
    print_args_for_script(given_);
    if (c_.verbose)
        wprint("Beginning ORVEX command. Please wait.\n");
    take_working_values();
    // A name built with a padding it cannot print lacks its number: every
    // frame would go to one file, and a single one would be written under a
    // name the user never asked for.
    for (const sequence_settings* side : {&c_.from, &c_.to})
        if (!is_device(side->format) && (side->pad < 0 || side->pad > max_pad)) {
            wprint("Padding not supported for %d digits\n", side->pad);
            return -1;
        }

    if (reading_abekas_tape(c_.from.format)) {
        if (c_.to.end >= c_.to.start && !increment_reaches_end(c_.to.increment))
            return -1;
        if (c_.to.format == 0 && c_.to.depth == 4)
            c_.to.format = 31;
        return read_tape(c_, c_.from.base.compare(0, 4, "/dev") == 0 ? 0 : 2);
    }
    if (c_.from.end >= c_.from.start && !increment_reaches_end(c_.from.increment))
        return -1;
    if (writing_abekas_tape(c_.to.format)) {
        if (c_.from.format == 0 && c_.from.depth == 4)
            c_.from.format = 31;
        return write_tape(c_, c_.to.base.compare(0, 4, "/dev") == 0 ? 0 : 2);
    }
    // Framing for high definition is an operation too: a command that asks
    // for it reads and frames the images rather than copying them.
    if (copying_images(c_.from.format, c_.to.format) && !c_.rotate180 && !c_.make_icon && !c_.use_rcp &&
        !c_.scale && !c_.resize && !c_.short_hd && !c_.tall_hd && c_.field == 0)
        return copy_images(c_.from, c_.to, c_.verbose, c_.delete_source);
    if ((c_.to.depth == 1 && !image_type_is_y(c_.to.format)) ||
        (c_.from.depth == 1 && !image_type_is_y(c_.from.format))) {
        wprint("A Depth of 1 is only supported for image type Y. Exiting.\n");
        return -1;
    }
    int result = run_frames();
    if (result != 0)
        return result;
    if (c_.verbose)
        wprint("Done\n");
    return 0;
}

int command_run::run_frames()
{
    if (c_.from.end < c_.from.start)
        return 0;
    std::vector<planned_frame> frames;
    frame_plan plan;
    if (!plan_frames(&frames, &plan))
        return -1;
    bool last = false;
    for (std::size_t k = 0; k < plan.size() && !last; ++k) {
        int result = run_frame(frames[plan.frame_at(k)], &last);
        if (result != 0)
            return result;
    }
    return 0;
}

bool command_run::plan_frames(std::vector<planned_frame>* frames, frame_plan* plan) const
{
    // Files that arrive while the command waits, and files on other
    // machines, cannot be looked at now.
    const bool check_reads = !is_device(c_.from.format) && !fetching_ && !c_.wait;
    const long long step = c_.from.increment;
    long long n = c_.from.start, m = c_.to.start;
    for (bool more = true; more && n <= c_.from.end; n += step, m += c_.to.increment) {
        planned_frame frame{static_cast<int>(n), static_cast<int>(m), {}};
        frame.names = make_names(&frame.n, &frame.m);
        for (const std::string* name : {&frame.names.source[0], &frame.names.source[1],
                                        &frame.names.destination[0], &frame.names.destination[1]})
            if (!name_fits(*name))
                return false;
        more = plan->add(files_of(frame), check_reads);
        n = frame.n;
        m = frame.m;
        frames->push_back(std::move(frame));
    }
    // Waiting for files takes them as they come.
    return plan->choose_order(!c_.wait, c_.verbose);
}

frame_files command_run::files_of(const planned_frame& frame) const
{
    frame_files files;
    for (int i = 0; i < field_count(source_in_fields() && !is_device(c_.from.format)); ++i)
        files.reads.push_back(frame.names.source[i]);
    for (int i = 0; i < field_count(destination_in_fields() && !is_device(c_.to.format)); ++i)
        files.writes.push_back(frame.names.destination[i]);
    if (c_.make_icon)
        files.icons.push_back(make_icon_filename(c_.to.base, frame.m, c_.to.pad, c_.to.ext));
    return files;
}

int command_run::run_frame(const planned_frame& frame, bool* last)
{
    if (root_ != nullptr)
        redisplay_if_necessary(root_);
    frame_names names = frame.names;
    temporary_files temporaries;
    if (c_.use_rcp && !make_temporaries(frame.m, &names, &temporaries))
        return -1;
    if (c_.wait)
        wait_for_next(frame.n, names, last);

    // Files of the Y family hold one byte a pixel, whatever depth the form
    // gives, so nothing widens a frame on its way to them.
    const int to_depth = image_type_is_y(c_.to.format) ? 1 : c_.to.depth;
    frame_shape shape{c_.from.width, c_.from.height, c_.from.depth, c_.to.width, c_.to.height, to_depth};
    if (read_source(frame.n, &names, &temporaries, &shape) != 0)
        return -1;
    working_buffers buffers;
    int result = shape_image(&shape, &buffers);
    if (result != 0)
        return result;
    if (write_destination(frame.m, names, shape, buffers) != 0)
        return -1;
    if (c_.verbose)
        log_frame(names);
    if (sending_ && send(names, &temporaries) != 0)
        return -1;
    if (c_.make_icon && make_icon(frame.m, names, shape, buffers) != 0)
        return -1;
    if (c_.delete_source && !is_device(c_.from.format))
        delete_sources(names);
    return 0;
}

frame_names command_run::make_names(int* n, int* m) const
{
    const sequence_settings& from = c_.from;
    const sequence_settings& to = c_.to;
    frame_names names;
    // The first name of a field pair holds the top field, unless the
    // environment puts it second: of "e" and "o" files, the "o" file is
    // read as the top field, while the top field is written to the "e" file.
    names.source[0] = new_make_filename(from.base, *n, from.pad, from.ext, from_even_odd_, 0);
    if (source_in_fields()) {
        // Without "e" and "o" names the second field is the next file.
        if (!from_even_odd_)
            *n += from.increment;
        names.source[1] = new_make_filename(from.base, *n, from.pad, from.ext, from_even_odd_, 1);
    }
    names.destination[0] = new_make_filename(to.base, *m, to.pad, to.ext, to_even_odd_, 1);
    if (destination_in_fields()) {
        if (!to_even_odd_)
            *m += to.increment;
        names.destination[1] = new_make_filename(to.base, *m, to.pad, to.ext, to_even_odd_, 0);
    }
    // A device moves the frame of the last number, whatever the fields.
    if (is_device(from.format)) {
        names.source[0] = device_frame_label(from.format, from.base, *n);
        names.source[1].clear();
    }
    if (is_device(to.format)) {
        names.destination[0] = device_frame_label(to.format, to.base, *m);
        names.destination[1].clear();
    }
    return names;
}

bool command_run::make_temporaries(int m, frame_names* names, temporary_files* temporaries) const
{
    bool made = temporaries->make(&names->temporary[0], c_.field != 0 ? m - c_.to.increment : m);
    if (made && c_.field != 0)
        made = temporaries->make(&names->temporary[1], m);
    if (!made)
        wprint("Unable to make temporary file. Stopping.");
    return made;
}

void command_run::wait_for_next(int n, const frame_names& names, bool* last) const
{
    const sequence_settings& from = c_.from;
    if (n < from.end - from.increment) {
        std::string next = new_make_filename(from.base, n + from.increment, from.pad, from.ext, from_even_odd_, 0);
        if (isfile(next.c_str()) || wait_for_image(next.c_str(), c_.verbose) != -1)
            return;
        std::fflush(stdout);
        wprint("%s isn't there. Stopping, but first ORVEX will try to process %s\n", next.c_str(),
               names.source[0].c_str());
        *last = true;
        return;
    }
    if (c_.verbose)
        wprint("Sleeping 30 seconds for last frame to write to disk.\n");
    sleep(last_frames_pause);
}

int command_run::remote_copy(const std::string& from, const std::string& to, int* status, std::string* text,
                             std::string* reason) const
{
    const std::vector<std::string> argv = remote_copy_words(rcp_, from, to);
    *text = command_text(argv);
    if (text->size() >= command_text_limit) {
        wprint("The remote copy command for %.60s is longer than %zu characters. Stopping.\n", from.c_str(),
               command_text_limit - 1);
        return -1;
    }
    *status = run_program(argv);
    *reason = rcp_.front() + " " + failure_reason(*status);
    return *status == 0 ? 0 : -1;
}

int command_run::read_source(int n, frame_names* names, temporary_files* temporaries, frame_shape* shape)
{
    const format_code code = c_.from.format;
    if (is_device(code)) {
        device_frame where{c_.from.base.c_str(), n, c_.ddr_mode_625, outbuf};
        return read_device_frame(code, where, inbuf, &shape->width, &shape->height, &shape->depth);
    }

    const std::string* read_names = names->source;
    if (fetching_) {
        for (int i = 0; i < field_count(source_in_fields()); ++i) {
            int status = 0;
            std::string command, reason;
            if (remote_copy(names->source[i], names->temporary[i], &status, &command, &reason) != 0) {
                if (status != 0) {
                    wprint("Attempted to perform the following command, but it failed.\nThis was a transer from a "
                           "remote machine to the local machine\nThe command returned the value %d.\n\t%s\n",
                           status, command.c_str());
                    std::fprintf(stderr, "Error in transfer from remote device to SGI: %s\n", reason.c_str());
                }
                return -1;
            }
            if (c_.verbose)
                wprint("%s -> %s\n", names->source[i].c_str(), names->temporary[i].c_str());
        }
        read_names = names->temporary;
    }

    int result = source_in_fields()
                     ? read_fields(code, inbuf, &shape->width, &shape->height, &shape->depth,
                                   read_names[0].c_str(), read_names[1].c_str(), outbuf)
                     : read_frame(code, inbuf, &shape->width, &shape->height, &shape->depth, read_names[0].c_str());

    if (fetching_) {
        for (int i = 0; i < field_count(source_in_fields()); ++i)
            if (temporaries->remove(names->temporary[i]) != 0)
                wprint("Attempted to perform the following command, but it failed:\n\trm %s\n",
                       names->temporary[i].c_str());
    }
    return result;
}

int command_run::shape_image(frame_shape* s, working_buffers* buffers) const
{
    const format_code from = c_.from.format;
    const format_code to = c_.to.format;

    // An RGB destination gets its colours and depth before the geometry.
    if (image_type_is_rgb(to)) {
        const int result = convert_colours(s, buffers);
        if (result != 0)
            return result;
    }

    if (c_.short_hd) {
        s->to_depth = s->depth;
        s->to_height = 1035;
        if (scale_image(buffers->current(), buffers->other(), s->width, s->height, s->depth, 0.0, 0.0,
                        scaling_filter, 1.0, &s->to_width, &s->to_height) != 0)
            return -1;
        buffers->took_result();
        s->width = s->to_width;
        s->height = s->to_height;
    }

    const bool other_size = s->width != s->to_width || s->height != s->to_height;
    if (other_size && yuv_and_y_mixed(from, to)) {
        wprint("Error: cannot resize these image types.\n");
        return -1;
    }

    if (c_.resize) {
        if (other_size || s->depth != s->to_depth) {
            if (frame_image(buffers->current(), buffers->other(), s->width, s->height, s->depth, s->to_width,
                            s->to_height, s->to_depth) != 0)
                return -1;
            buffers->took_result();
            s->depth = s->to_depth;
        }
    } else if (c_.scale) {
        if (other_size || s->depth != s->to_depth) {
            if (scale_image(buffers->current(), buffers->other(), s->width, s->height, s->depth, 0.0, 0.0,
                            scaling_filter, 1.0, &s->to_width, &s->to_height) != 0)
                return -1;
            buffers->took_result();
            s->to_depth = s->depth;
        }
    } else {
        s->to_width = s->width;
        s->to_height = s->height;
    }
    s->width = s->to_width;
    s->height = s->to_height;

    if (c_.tall_hd) {
        int depth = s->depth;
        if (do_tall_hd(buffers->current(), buffers->other(), s->width, s->height, s->depth, &s->to_width,
                       &s->to_height, &depth) != 0)
            return -1;
        buffers->took_result();
        s->width = s->to_width;
        s->height = s->to_height;
    }

    const int from_fields = source_in_fields();
    const int to_fields = destination_in_fields();
    if (new_need_to_interlace(from, to, from_fields, to_fields)) {
        interlace(buffers->current(), buffers->other(), s->width, s->height, s->depth);
        buffers->took_result();
    } else if (new_need_to_de_interlace(from, to, from_fields, to_fields)) {
        de_interlace(buffers->current(), buffers->other(), s->width, s->height, s->depth);
        buffers->took_result();
    }

    if (c_.rotate180 && rotation_applies(from) &&
        rotate_image_180(buffers->current(), buffers->other(), s->width, s->height, s->depth) == 0)
        buffers->took_result();

    // Any other destination gets its colours and depth after the geometry.
    if (!image_type_is_rgb(to))
        return convert_colours(s, buffers);
    return 0;
}

int command_run::convert_colours(frame_shape* s, working_buffers* buffers) const
{
    const format_code from = c_.from.format;
    const format_code to = c_.to.format;
    if (need_to_convert_color_space(from, to)) {
        if (convert_color_space(from, to, s->width, s->height, &s->depth, &s->to_depth, buffers->current(),
                                buffers->other()) != 0)
            return -1;
        buffers->took_result();
        s->depth = s->to_depth;
    } else if (s->depth != s->to_depth) {
        if (reconcile_depths(buffers->current(), buffers->other(), static_cast<long>(s->width) * s->height,
                             s->depth, s->to_depth) != 0)
            return 1;
        // Nothing is converted towards depth 1: the image stays as it is.
        if (s->to_depth != 1) {
            buffers->took_result();
            s->depth = s->to_depth;
        }
    }
    return 0;
}

int command_run::write_destination(int m, const frame_names& names, const frame_shape& s,
                                   const working_buffers& buffers) const
{
    const format_code code = c_.to.format;
    if (is_device(code)) {
        device_frame where{c_.to.base.c_str(), m, c_.ddr_mode_625, buffers.other()};
        return write_device_frame(code, where, buffers.current(), s.width, s.height, s.depth);
    }
    const std::string* write_names = sending_ ? names.temporary : names.destination;
    if (destination_in_fields())
        return write_fields(code, buffers.current(), s.width, s.height, s.depth, write_names[0].c_str(),
                            write_names[1].c_str(), buffers.other());
    return write_frame(code, buffers.current(), s.width, s.height, s.depth, write_names[0].c_str(), buffers.other());
}

void command_run::log_frame(const frame_names& names) const
{
    const char* s1 = names.source[0].c_str();
    const char* s2 = names.source[1].c_str();
    const bool device = is_device(c_.to.format);
    const std::string* shown = sending_ && !device ? names.temporary : names.destination;
    const char* d1 = shown[0].c_str();
    const char* d2 = shown[1].c_str();
    // A device frame is one, whether or not the other side is in fields.
    const bool source_pair = source_in_fields() && !is_device(c_.from.format);
    const bool destination_pair = destination_in_fields() && !device;
    if (source_pair && destination_pair)
        wprint("%s and %s -> %s and %s\n", s1, s2, d1, d2);
    else if (destination_pair)
        wprint("%s -> %s and %s\n", s1, d1, d2);
    else if (source_pair)
        wprint("%s and %s -> %s\n", s1, s2, d1);
    else
        wprint("%s -> %s\n", s1, d1);
}

int command_run::send(const frame_names& names, temporary_files* temporaries) const
{
    for (int i = 0; i < field_count(destination_in_fields()); ++i) {
        int status = 0;
        std::string command, reason;
        if (remote_copy(names.temporary[i], names.destination[i], &status, &command, &reason) != 0) {
            if (status != 0) {
                wprint("Attempted to perform the following command which transfers a local image to a remote "
                       "machine, but it failed with a return value of %d:\n\t%s\n",
                       status, command.c_str());
                std::fprintf(stderr, "Error in transfer from SGI to remote machine: %s\n", reason.c_str());
            }
            return -1;
        }
        if (c_.verbose)
            wprint("%s -> %s\n", names.temporary[i].c_str(), names.destination[i].c_str());
        temporaries->remove(names.temporary[i]);
    }
    return 0;
}

int command_run::make_icon(int m, const frame_names& names, const frame_shape& s,
                           const working_buffers& buffers) const
{
    const std::string icon = make_icon_filename(c_.to.base, m, c_.to.pad, c_.to.ext);
    if (!name_fits(icon))
        return -1;
    int icon_width = 0, icon_height = 0;
    shrink_to_icon(buffers.current(), s.width, s.height, s.depth, find_shrink_percentage(s.width), &icon_width,
                   &icon_height);
    if (write_image(buffers.current(), c_.to.format, icon.c_str(), icon_width, icon_height, s.depth,
                    buffers.other()) != 0)
        return -1;
    if (c_.verbose)
        wprint("%s -> %s\n", names.source[0].c_str(), icon.c_str());
    return 0;
}

void command_run::delete_sources(const frame_names& names) const
{
    for (int i = 0; i < field_count(source_in_fields()); ++i) {
        const std::string& source = names.source[i];
        // A source that was written over as this frame's destination is
        // now the destination itself.
        bool written_over = false;
        for (int j = 0; j < field_count(destination_in_fields()) && !sending_; ++j)
            written_over = written_over || same_file(source.c_str(), names.destination[j].c_str());
        if (written_over) {
            wprint("Not removing %s: it was written as the destination\n", source.c_str());
            continue;
        }
        const int failed = remove_file(source.c_str());
        if (c_.verbose) {
            if (failed)
                wprint("Attempted to remove file %s, but failed\n", source.c_str());
            else
                wprint("Removed %s\n", source.c_str());
        }
    }
}

}  // namespace

int tovel_command(const command_settings& command, Widget root)
{
    return command_run(command, root).run();
}

}  // namespace orvex
