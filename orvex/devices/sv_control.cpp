// Each call is one or two batches of atom commands.  The waits poll the
// device's running counter (atom 0 attribute 7), which advances with the
// video, so that a command that never completes is given up after two of its
// ticks rather than waited for without end.
#include <orvex/devices/sv_control.h>

#include <orvex/devices/isp_command.h>
#include <orvex/devices/sv_vtr.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvex {

namespace {

// Turns the library's control calls into queued atom commands and queries, which isp_flush() sends
// as a batch; a queried variable is read only after the flush. Calls that take a handle mostly
// start with sv_check() and pass its code on, while the setup helpers leave that to their callers.
// sv_record() and sv_display() build on the rest: they ready the output and the tape machine, read
// the video size, describe and move the data, start the action, and wait for the tape machine if a
// timecode was given.
constexpr std::int32_t counter = isp_atom(0, 7);
constexpr int genlock_firmware = 9;
constexpr int quant_firmware = 5;
constexpr int readback_firmware = 12;
constexpr std::size_t download_size = 258048;
constexpr int download_announced = 322560;
constexpr int fatal_status = -1;

// Sends a black or live command and waits while the device reports it in
// progress, at most until the counter has advanced by 2.  The last state.
std::int32_t start_and_wait(sv_handle* h, int attribute)
{
    const std::uint32_t code = isp_atom(0, attribute);
    std::int32_t state = 0, start = 0, now = 0;
    isp_command(h, code, 0);
    isp_query(h, code, &state);
    // The starting count is fetched in the same batch as the command, so the limit runs from the
    // moment of sending.
    isp_query(h, counter, &start);
    isp_flush(h);
    while (state == 1) {
        isp_query(h, code, &state);
        isp_query(h, counter, &now);
        isp_flush(h);
        // With a start of 100 the loop ends once the counter reads 102. The state came in the same
        // batch, so a command that finishes on that tick still returns its final state; a result
        // of 1 means it was still in progress.
        if (now >= start + 2)
            break;
    }
    return state;
}

// Only queues the queries: width and height hold nothing new until the caller flushes.
void video_size(sv_handle* h, std::int32_t* width, std::int32_t* height)
{
    isp_select(h, 2, 0);
    isp_query(h, isp_atom(2, 0x12), width);
    isp_query(h, isp_atom(2, 0x13), height);
}

// Atom 2 takes host data, atom 3 the layout, atom 4 the transfer control.
void describe_transfer(sv_handle* h, int layout, int width, int height, int frames, int bytes, int direction)
{
    // Everything here is queued, not sent, so the caller can add its start command to the same
    // batch before flushing.
    isp_select(h, 2, 0);
    isp_command(h, isp_atom(2, 0x10), 1);
    // The value 1 goes with host transfers; sv_record() and sv_display() set the same attribute to
    // 2 when they work on pages.
    isp_command(h, isp_atom(2, 0x30), 1);
    isp_select(h, 3, 1);
    isp_command(h, isp_atom(3, 1), layout);
    isp_command(h, isp_atom(3, 2), width);
    isp_command(h, isp_atom(3, 3), height);
    isp_command(h, isp_atom(3, 4), frames);
    isp_select(h, 4, 0);
    isp_command(h, isp_atom(4, 1), 1);
    isp_command(h, isp_atom(4, 2), layout == 32 ? 32 : 5);
    // 1 when recording towards the host, 0 when displaying from it.
    isp_command(h, isp_atom(4, 3), direction);
    isp_command(h, isp_atom(4, 5), width);
    isp_command(h, isp_atom(4, 6), height);
    isp_command(h, isp_atom(4, 7), frames);
    isp_command(h, isp_atom(4, 4), bytes);
}

int set_and_flush(sv_handle* h, int atom, int attribute, std::int32_t value, bool select = true)
{
    if (int bad = sv_check(h))
        return bad;
    // sv_slave() and sv_preset() skip the select; their commands go to atom 0.
    if (select)
        isp_select(h, atom, 0);
    isp_command(h, isp_atom(atom, attribute), value);
    isp_flush(h);
    return 0;
}

// The caller must make sure that the text reaches the highest index. The cast keeps isdigit()
// defined for characters that are negative as plain char.
bool digits(const char* text, std::initializer_list<int> at)
{
    for (int i : at)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

}  // namespace

int sv_sync(sv_handle* h, int mode)
{
    if (int bad = sv_check(h))
        return bad;
    if (mode < 0 || mode > 4)
        return sv_parameter_error;
    // Modes 2 and 3 need the genlock that atom 8 reports. Firmware below 9 is not asked, and the
    // mode is sent unchecked.
    if ((mode == 2 || mode == 3) && h->firmware >= genlock_firmware) {
        std::int32_t genlock = 0;
        isp_select(h, 8, 0);
        isp_query(h, isp_atom(8, 3), &genlock);
        isp_flush(h);
        if (genlock == 0)
            return sv_no_genlock;
    }
    return set_and_flush(h, 2, 0x14, mode);
}

int sv_videomode(sv_handle* h, int mode)
{
    if (int bad = sv_check(h))
        return bad;
    if (mode < 0 || mode > 5)
        return sv_parameter_error;
    // Starts as the requested mode, so firmware below 12, which is not queried, counts as having
    // accepted it.
    std::int32_t accepted = mode;
    isp_select(h, 2, 0);
    isp_command(h, isp_atom(2, 1), mode);
    // Queued after the command in the same batch, so it reads back the mode that the device really
    // took.
    if (h->firmware >= readback_firmware)
        isp_query(h, isp_atom(2, 1), &accepted);
    isp_flush(h);
    return accepted != mode ? sv_wrong_disk_format : 0;
}

int sv_quality(sv_handle* h, int quality)
{
    return set_and_flush(h, 7, 0x81, quality);
}

int sv_quant(sv_handle* h, const int table_a[64], const int table_b[64])
{
    if (int bad = sv_check(h))
        return bad;
    if (h->firmware < quant_firmware)
        return sv_firmware_refuses;
    isp_select(h, 7, 0);
    for (int i = 0; i < 64; ++i)
        isp_command(h, isp_atom(7, 1 + i), table_a[i]);
    // The tables fill attributes 1 to 64 and 65 to 128 without a gap; the next one, 0x81, is the
    // quality that sv_quality() sets.
    for (int i = 0; i < 64; ++i)
        isp_command(h, isp_atom(7, 65 + i), table_b[i]);
    isp_flush(h);
    return 0;
}

int sv_option(sv_handle* h, int option, int value)
{
    struct target {
        int atom, attribute, largest;  // largest value, or -1 for any
    };
    // Indexed by option - 1, so the order is part of the interface. Option 2 is the play mode that
    // sv_position() sets, and option 7 is the speed that sv_goto() clears and sv_display() reads.
    static constexpr target options[] = {{0, 6, -1},   {1, 4, 2},     {2, 0x24, -1}, {7, 0x82, -1},
                                         {2, 0x26, -1}, {1, 9, -1},   {1, 8, -1},    {1, 0x0A, 1},
                                         {0, 0x24, -1}, {1, 0x0B, -1}, {0, 0x27, -1}};
    if (int bad = sv_check(h))
        return bad;
    if (option < 1 || option > 11)
        return sv_parameter_error;
    const target& t = options[option - 1];
    // Option 2 takes 0 to 2 and option 8 takes 0 or 1; the entries with -1 pass any value on,
    // negative ones included.
    if (t.largest >= 0 && (value < 0 || value > t.largest))
        return sv_parameter_error;
    return set_and_flush(h, t.atom, t.attribute, value);
}

int sv_black(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    // The final state is dropped, so a black command that runs out of time still counts as
    // success.
    start_and_wait(h, 0x21);
    return 0;
}

int sv_live(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    // A state still at 1 after the wait means that live output never settled, which is reported as
    // a missing input.
    return start_and_wait(h, 0x13) == 1 ? sv_no_input_signal : 0;
}

int sv_slave(sv_handle* h, int value)
{
    return set_and_flush(h, 0, 0x23, value, false);
}

int sv_preset(sv_handle* h, int value)
{
    return set_and_flush(h, 0, 0x25, value, false);
}

int sv_stop(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    isp_command(h, isp_atom(0, 0x20), 0);
    // The same command as sv_black(), but sent without waiting for it to finish.
    isp_command(h, isp_atom(0, 0x21), 0);
    isp_select(h, 5, 0);
    isp_command(h, isp_atom(5, 3), 0);
    isp_flush(h);
    return 0;
}

int sv_update(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    isp_command(h, isp_atom(0, 0x28), 0);
    isp_flush(h);
    return 0;
}

int sv_goto(sv_handle* h, int page)
{
    if (int bad = sv_check(h))
        return bad;
    isp_select(h, 1, 0);
    // Clears the speed (option 7) ahead of the jump, so a speed set earlier has to be set again
    // afterwards.
    isp_command(h, isp_atom(1, 8), 0);
    isp_command(h, isp_atom(0, 0x22), page);
    isp_flush(h);
    return 0;
}

int sv_position(sv_handle* h, int page, int, int play_mode)
{
    if (int bad = sv_goto(h, page))
        return bad;
    // Play mode 4 leaves the current mode as it is.
    if (play_mode != 4)
        return set_and_flush(h, 1, 4, play_mode);
    return 0;
}

int sv_inpoint(sv_handle* h, int page)
{
    return set_and_flush(h, 1, 2, page);
}

// The out point is one past the last page, as sv_record() sends it: 5 pages from 10 give in 10 and
// out 15.
int sv_outpoint(sv_handle* h, int page)
{
    return set_and_flush(h, 1, 3, page);
}

int sv_record_setup(sv_handle* h, int layout, int frames, int bytes, std::int32_t edit)
{
    // An unknown layout ends the whole process rather than returning a code.
    if (layout != 2 && layout != 32) {
        std::fprintf(stderr, "sv_record_setup: Illegal mode %d\n", layout);
        std::exit(fatal_status);
    }
    std::int32_t width = 0, height = 0, start = 0;
    video_size(h, &width, &height);
    // The flush must come before describe_transfer(), which sends width and height on as plain
    // values.
    isp_flush(h);
    describe_transfer(h, layout, width, height, frames, bytes, 1);
    isp_query(h, counter, &start);
    // JPEG queues the transfer start ahead of the record command and returns without polling.
    if (layout == 32) {
        isp_command(h, isp_atom(0, 5), 0);
        isp_command(h, isp_atom(0, 0x12), edit);
        isp_flush(h);
        return 0;
    }
    // Pictures go the other way round: the record command has to finish before the transfer is
    // started.
    isp_command(h, isp_atom(0, 0x12), edit);
    isp_flush(h);
    std::int32_t state = 0, now = 0;
    do {
        isp_query(h, isp_atom(0, 0x12), &state);
        isp_query(h, counter, &now);
        // State 1 is polled until it changes, state 2 only while the counter is at most start + 1:
        // from 100 it is tolerated at 100 and 101 and ends the loop at 102, which then counts as a
        // record error.
        isp_flush(h);
    } while (state == 1 || (state == 2 && now <= start + 1));
    if (state != 0)
        return sv_record_error;
    isp_command(h, isp_atom(0, 5), 0);
    isp_flush(h);
    return 0;
}

int sv_display_setup(sv_handle* h, int width, int height, int frames, int bytes, int layout, int command,
                     std::int32_t parameter)
{
    std::int32_t video_width = 0, video_height = 0;
    video_size(h, &video_width, &video_height);
    isp_flush(h);
    // Compared before anything is described, so a wrong size leaves the device's transfer settings
    // untouched.
    if (video_width != width || video_height != height) {
        std::fputs("sv_display_setup: SCSI/Video in wrong video mode for file\n", stderr);
        return sv_wrong_video_mode;
    }
    describe_transfer(h, layout, width, height, frames, bytes, 0);
    isp_command(h, isp_atom(0, 5), 0);
    isp_command(h, isp_atom(0, command), parameter);
    isp_flush(h);
    return 0;
}

int sv_record(sv_handle* h, unsigned char* buffer, std::size_t size, int* width, int* height, int first,
              int frames, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    // Doubles as the check for an input signal; without one, neither the tape machine nor the
    // buffer is touched.
    if (int failed = sv_live(h))
        return failed;
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 1, 0))
            return failed;
    std::int32_t w = 0, hh = 0, dram = 0;
    video_size(h, &w, &hh);
    isp_select(h, 8, 0);
    isp_query(h, isp_atom(8, 1), &dram);
    isp_flush(h);
    *width = w;
    *height = hh;
    // Stays 0 without a timecode; otherwise sv_vtrload() fills it in and the record command
    // carries it.
    std::int32_t edit = 0;
    if (timecode != 0)
        if (int failed = sv_vtrload(h, timecode, frames, &edit))
            return failed;
    if (buffer != nullptr) {
        // Two bytes a pixel, so 720 x 486 needs 699840. The size has already been reported through
        // width and height, so a caller whose buffer is refused can see what is needed.
        const std::size_t need = static_cast<std::size_t>(hh) * static_cast<std::size_t>(w) * 2;
        if (w <= 0 || hh <= 0 || size < need)
            return sv_buffer_too_small;
        // A host buffer receives one picture, whatever frames says.
        if (int failed = sv_record_setup(h, 2, 1, static_cast<int>(need), edit))
            return failed;
        if (isp_isp2host(h, buffer, need) != 0)
            return sv_transfer_failed;
    } else {
        // Recording into pages needs the device's own memory, which atom 8 reported above.
        if (dram == 0)
            return sv_no_dram;
        isp_select(h, 2, 0);
        isp_command(h, isp_atom(2, 0x30), 2);
        isp_select(h, 1, 0);
        isp_command(h, isp_atom(1, 2), first);
        isp_command(h, isp_atom(1, 3), first + frames);
        isp_command(h, isp_atom(0, 0x12), edit);
        isp_flush(h);
    }
    return timecode != 0 ? sv_vtrwait(h, 1) : 0;
}

int sv_display(sv_handle* h, const unsigned char* buffer, std::size_t size, int width, int height, int first,
               int frames, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    // Goes to black before a host frame or a tape edit; showing pages without a timecode leaves
    // the output as it is.
    if (buffer != nullptr || timecode != 0)
        sv_black(h);
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 0, 1))
            return failed;
    std::int32_t w = 0, hh = 0, dram = 0, speed = 0;
    video_size(h, &w, &hh);
    isp_select(h, 8, 0);
    isp_query(h, isp_atom(8, 1), &dram);
    isp_select(h, 1, 0);
    // Read here because the sign of the speed decides below which way the page range extends.
    isp_query(h, isp_atom(1, 8), &speed);
    isp_flush(h);
    if (width != w || height != hh)
        return sv_wrong_video_mode;
    if (buffer != nullptr) {
        const std::size_t need = static_cast<std::size_t>(width) * 2 * static_cast<std::size_t>(height);
        if (size < need)
            return sv_buffer_too_small;
        // Layout 2 with command 0: this only sets up the transfer. The picture is shown by the
        // command at the end.
        if (int failed = sv_display_setup(h, w, hh, 1, static_cast<int>(need), 2, 0, 0))
            return failed;
        if (isp_host2isp(h, buffer, need) != 0)
            return sv_transfer_failed;
        std::int32_t running = 0;
        // The frame must have arrived in full before the display command refers to it.
        do {
            isp_query(h, isp_atom(0, 5), &running);
            isp_flush(h);
        } while (running == 1);
    } else {
        if (dram == 0)
            return sv_no_dram;
        // Playing backwards, first is the highest page: first 10 with 5 frames gives 6 to 11,
        // which covers pages 10 down to 6. Forwards it gives 10 to 15.
        const int from = speed < 0 ? first + 1 - frames : first;
        const int to = speed < 0 ? first + 1 : first + frames;
        isp_select(h, 2, 0);
        isp_command(h, isp_atom(2, 0x30), 2);
        isp_select(h, 1, 0);
        isp_command(h, isp_atom(1, 2), from);
        isp_command(h, isp_atom(1, 3), to);
        isp_flush(h);
    }
    std::int32_t edit = 0;
    if (timecode != 0)
        if (int failed = sv_vtrsave(h, timecode, frames, &edit))
            return failed;
    // The edit value is 0 without a timecode, else the one from sv_vtrsave().
    isp_command(h, isp_atom(0, 0x10), edit);
    isp_flush(h);
    return timecode != 0 ? sv_vtrwait(h, 0) : 0;
}

int sv_download(sv_handle* h, int count, const char* const* names)
{
    if (int bad = sv_check(h))
        return bad;
    // The image is sent at its full length whatever the files hold, with zeros after the last one.
    std::vector<unsigned char> image(download_size, 0);
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = ::open(names[i], O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) < 0) {
            if (fd >= 0)
                ::close(fd);
            std::fprintf(stderr, "SCSI/Video download: Couldn't open file %s\n", names[i]);
            // A file that cannot be opened is skipped, and the next one takes its place in the
            // image.
            continue;
        }
        const std::size_t size = static_cast<std::size_t>(info.st_size);
        std::fprintf(stderr, "SCSI/Video download : File :%-25s size %-5zu total %-5zu\n", names[i], size,
                     total + size);
        // Checked before the file is read, so the buffer never overflows.
        if (size > download_size - total) {
            ::close(fd);
            std::fputs("SCSI/Video download: To much data for download\n", stderr);
            std::exit(fatal_status);
        }
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, image.data() + total + got, size - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        // Counts the bytes actually read, so the next file follows directly even after a short
        // read.
        total += got;
    }
    isp_command(h, isp_atom(0, 0x21), 0);
    isp_select(h, 4, 0);
    isp_command(h, isp_atom(4, 1), 1);
    isp_command(h, isp_atom(4, 4), download_announced);
    isp_command(h, isp_atom(4, 2), 33);
    isp_command(h, isp_atom(4, 3), 0);
    isp_command(h, isp_atom(0, 5), 0);
    isp_flush(h);
    if (isp_host2isp(h, image.data(), image.size()) != 0)
        return sv_transfer_failed;
    // The pause separates the end of the transfer from the command that follows it.
    sv_sleep(1000000);
    isp_command(h, isp_atom(0, 4), 0);
    isp_flush(h);
    return 0;
}

int sv_tc2asc(std::uint32_t timecode, char* text, int length)
{
    if (text == nullptr || length < 12)
        return sv_parameter_error;
    static const char hex[] = "0123456789abcdef";
    // The lowest byte is printed first, so 0x15300201 gives "01:02:30:15". The last pass puts the
    // terminator at index 11, hence the 12 bytes.
    for (int b = 0; b < 4; ++b) {
        const unsigned v = (timecode >> (8 * b)) & 0xFF;
        text[3 * b] = hex[v >> 4];
        text[3 * b + 1] = hex[v & 15];
        text[3 * b + 2] = b < 3 ? ':' : '\0';
    }
    return 0;
}

int sv_asc2tc(const char* text, std::uint32_t* timecode)
{
    if (text == nullptr)
        return sv_parameter_error;
    // The length test must stay first, since the others read up to index 10. Characters after the
    // eleventh are ignored.
    if (std::strlen(text) < 11 || !digits(text, {0, 1, 3, 4, 6, 7, 9, 10}) || text[2] != ':' || text[5] != ':' ||
        (text[8] != ':' && text[8] != '.'))
        return sv_illegal_timecode;
    std::uint32_t packed = 0;
    for (int b = 0; b < 4; ++b) {
        // Each digit fills four bits, so "30" becomes 0x30, not 30. The packed value is handed
        // over only after every check has passed.
        const unsigned v = static_cast<unsigned>(text[3 * b] - '0') << 4 | static_cast<unsigned>(text[3 * b + 1] - '0');
        packed |= v << (8 * b);
    }
    *timecode = packed;
    return 0;
}

}  // namespace orvex
