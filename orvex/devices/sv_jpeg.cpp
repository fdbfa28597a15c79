// Each call is the device's record or display set-up around one of the two
// carriers of the stream, a clip file or a memory transfer; whatever was
// opened for the call is closed again when a later step fails.
#include <orvex/devices/sv_jpeg.h>

#include <orvex/devices/isp_command.h>
#include <orvex/devices/mem_transfer.h>
#include <orvex/devices/sv_control.h>
#include <orvex/devices/sv_vtr.h>
#include <orvex/devices/svj_clip.h>

namespace orvex {

namespace {

constexpr int jpeg_layout = 32;
constexpr int display_command = 0x10;
constexpr int show_single_frame = 0x21;

// The failure's code, after closing the memory transfer.
int closing_memory(sv_handle* h, int code)
{
    // Code 0 passes through with the transfer left open for the calls that follow. On a failure
    // the first code is kept and the result of mem_close is dropped.
    if (code != 0)
        mem_close(h);
    return code;
}

}  // namespace

int sv_jpeg_record_file(sv_handle* h, const char* name, int zero, int frames, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    if (zero != 0 || frames < 1)
        return sv_parameter_error;
    sv_live(h);
    // A timecode of 0 means no tape machine takes part: it skips the preroll here and the load and
    // wait further down.
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 1, 0))
            return failed;
    // Created only after the preroll has succeeded, so the returns above have no clip to close.
    svj_handle* clip = svj_create(name);
    if (clip == nullptr)
        return sv_cannot_create_file;
    // Filled by sv_vtrload and passed on to the record set-up; it stays 0 without a tape.
    std::int32_t edit = 0;
    // From here on each step runs only if result is still 0, and none returns early, so that
    // svj_close is reached on every path.
    int result = timecode != 0 ? sv_vtrload(h, timecode, frames, &edit) : 0;
    if (result == 0)
        result = sv_record_setup(h, jpeg_layout, frames, 0, edit);
    if (result == 0)
        result = svj_isp2host(h, clip, frames);
    svj_close(clip);
    // The tape is waited for only when the whole stream has been stored; an earlier failure is
    // returned at once.
    if (result == 0 && timecode != 0)
        result = sv_vtrwait(h, 1);
    return result;
}

int sv_jpeg_display_file(sv_handle* h, const char* name, int first, int count, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    sv_black(h);
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 0, 1))
            return failed;
    svj_handle* clip = svj_open(name);
    if (clip == nullptr)
        return sv_cannot_open_file;
    const int width = svj_info(clip, 6), height = svj_info(clip, 7), frames = svj_info(clip, 1);
    // A count of -1 means everything from first to the end: with 100 frames and first 20 it
    // becomes 80.
    if (count == -1)
        count = frames - first;
    const int size = svj_size(clip, first, count);
    // A negative size means that the range is not in the clip. This is settled before the tape or
    // the display is set up.
    if (size < 0) {
        svj_close(clip);
        return sv_frame_not_in_file;
    }
    std::int32_t edit = 0;
    int result = timecode != 0 ? sv_vtrsave(h, timecode, count, &edit) : 0;
    // One frame without a tape is shown by its own command and without an edit value. One frame
    // with a tape goes the ordinary way, since it needs the edit from sv_vtrsave.
    const bool single = count == 1 && timecode == 0;
    if (result == 0)
        result = single ? sv_display_setup(h, width, height, 1, size, jpeg_layout, show_single_frame, 0)
                        : sv_display_setup(h, width, height, count, size, jpeg_layout, display_command, edit);
    if (result == 0)
        result = svj_host2isp(h, clip, first, count);
    // Only the single frame needs this further command, sent after its data has gone over.
    if (result == 0 && single) {
        isp_command(h, isp_atom(0, 0x11), 0);
        isp_flush(h);
    }
    svj_close(clip);
    if (result == 0 && timecode != 0)
        result = sv_vtrwait(h, 0);
    return result;
}

// On success the memory transfer stays open for sv_jpeg_record_mem_read, and
// sv_jpeg_record_mem_end closes it. Failures before mem_open return directly, later ones go
// through closing_memory.
int sv_jpeg_record_mem_start(sv_handle* h, int frames, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    sv_live(h);
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 1, 0))
            return failed;
    if (int failed = mem_open(h, 0))
        return failed;
    std::int32_t edit = 0;
    if (timecode != 0)
        if (int failed = sv_vtrload(h, timecode, frames, &edit))
            return closing_memory(h, failed);
    return closing_memory(h, sv_record_setup(h, jpeg_layout, frames, 0, edit));
}

int sv_jpeg_record_mem_read(sv_handle* h, unsigned char* buffer, std::size_t size, int frames,
                            std::size_t* bytes_out)
{
    if (int bad = sv_check(h))
        return bad;
    // A failed read closes the transfer, so the caller cannot go on reading after an error.
    return closing_memory(h, mem_read(h, buffer, size, frames, bytes_out));
}

int sv_jpeg_record_mem_end(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    return mem_close(h);
}

int sv_jpeg_display_mem_start(sv_handle* h, int frames, std::uint32_t timecode)
{
    if (int bad = sv_check(h))
        return bad;
    sv_black(h);
    if (timecode != 0)
        if (int failed = sv_vtrpreroll(h, timecode, 0, 1))
            return failed;
    if (int failed = mem_open(h, 1))
        return failed;
    std::int32_t width = 0, height = 0;
    // No clip supplies the picture size here, so it is asked of the device. The flush has to come
    // before width and height are used.
    isp_query(h, isp_atom(2, 0x13), &height);
    isp_query(h, isp_atom(2, 0x12), &width);
    isp_flush(h);
    std::int32_t edit = 0;
    if (timecode != 0)
        if (int failed = sv_vtrsave(h, timecode, frames, &edit))
            return closing_memory(h, failed);
    // The size argument is 0, where the file call passes the sum from svj_size. On success the
    // transfer stays open for sv_jpeg_display_mem_write.
    return closing_memory(h, sv_display_setup(h, width, height, frames, 0, jpeg_layout, display_command, edit));
}

int sv_jpeg_display_mem_write(sv_handle* h, const unsigned char* data, std::size_t n)
{
    if (int bad = sv_check(h))
        return bad;
    // May be called repeatedly while it answers 0; the first failure closes the transfer.
    return closing_memory(h, mem_write(h, data, n));
}

int sv_jpeg_display_mem_end(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    return mem_close(h);
}

}  // namespace orvex
