// Each transfer is open, status, one frame, close, so that the device is
// never held between frames of a command.  The device's status gives the
// frame size and the sample depth: 8-bit video is the tool's own 4:2:2
// layout and moves without conversion; 10-bit video would need 16-bit host
// samples, which the library does not convert, so such a read fails after
// the page has moved.
#include <orvex/devices/prontovideo.h>

#include <orvex/app/message_log.h>
#include <orvex/devices/sv_handle.h>

namespace orvex {

namespace {

constexpr int host_8_bit = 0;
constexpr int host_16_bit = 2;

// Opens the device and reads its status; null after logging on failure.
sv_handle* open_with_status(sv_status_info* status)
{
    sv_handle* h = sv_open("");
    if (h == nullptr) {
        wprint("Failure to open SCSI/Video\n");
        return nullptr;
    }
    if (int code = sv_status(h, status)) {
        sv_errorprint(h, code);
        sv_close(h);
        return nullptr;
    }
    return h;
}

int failed(sv_handle* h, int code, const char* what)
{
    sv_errorprint(h, code);
    sv_close(h);
    wprint("Error in %s ProntoVideo\n", what);
    return -1;
}

}  // namespace

int mms_read(unsigned char* buffer, std::size_t capacity, int* width, int* height, int page)
{
    sv_status_info status{};
    sv_handle* h = open_with_status(&status);
    if (h == nullptr)
        return -1;
    *width = status.xsize;
    *height = status.ysize;
    const bool deep = status.video_bits >= 9;
    const std::size_t bytes_per_pixel = deep ? 4 : 2;
    if (status.xsize <= 0 || status.ysize <= 0)
        return failed(h, sv_wrong_video_mode, "reading from");
    const std::size_t size = static_cast<std::size_t>(status.ysize) * bytes_per_pixel *
                             static_cast<std::size_t>(status.xsize);
    if (size > capacity)
        return failed(h, sv_buffer_too_small, "reading from");
    if (int code = sv_sv2host(h, buffer, size, status.xsize, status.ysize, page, 1, deep ? host_16_bit : host_8_bit))
        return failed(h, code, "reading from");
    sv_close(h);
    return 0;
}

int mms_write(const unsigned char* buffer, int width, int height, int page)
{
    sv_status_info status{};
    sv_handle* h = open_with_status(&status);
    if (h == nullptr)
        return -1;
    if (width <= 0 || height <= 0)
        return failed(h, sv_wrong_video_mode, "writing to");
    const std::size_t size = static_cast<std::size_t>(width) * 2 * static_cast<std::size_t>(height);
    // 8-bit samples without a range option are sent as they stand: the
    // library does not write to the frame.
    if (int code = sv_host2sv(h, const_cast<unsigned char*>(buffer), size, width, height, page, 1, host_8_bit))
        return failed(h, code, "writing to");
    sv_close(h);
    return 0;
}

}  // namespace orvex
