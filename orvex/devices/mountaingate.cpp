// The driver prints nothing: the engine turns its codes into messages.
#include <orvex/devices/mountaingate.h>

#include <orvex/devices/devscsi.h>

#include <cstdio>
#include <fcntl.h>

namespace orvex {

namespace {

// Moves one frame in a single request and opens and closes the device each time, so no state is
// kept between calls. Every path after a successful open closes it again.
int transfer(unsigned char* frame, int is625, const char* path, bool reading)
{
    dsreq* r = dsopen(path, reading ? O_RDWR : O_WRONLY);
    if (r == nullptr)
        return vdr_open_failed;
    if (testunitready00(r) != 0) {
        dsclose(r);
        return vdr_not_ready;
    }
    // Only the low 16 bits of is625 count, so 0x10000 selects 1367. The caller's buffer must hold
    // 1620 * 512 = 829440 or 1367 * 512 = 699904 bytes.
    const int blocks = (is625 & 0xFFFF) != 0 ? 1620 : 1367;
    const std::uint32_t length = static_cast<std::uint32_t>(blocks) * 512;
    // 0x08 and 0x0A are the six-byte SCSI READ and WRITE. The block count is split over two bytes:
    // 1620 is 0x0654, giving 0x06 and 0x54.
    fillg0cmd(r, cmdbuf(r), reading ? 0x08 : 0x0A, 0x01, 0x00, blocks >> 8, blocks, 0x00);
    filldsreq(r, frame, length, (reading ? irix::DSRQ_READ : irix::DSRQ_WRITE) | irix::DSRQ_SENSE);
    const int result = doscsireq(getfd(r), r);
    // The count is read out before dsclose, as the request must not be used after that.
    const std::uint32_t moved = r->ds_datasent;
    dsclose(r);
    if (result < 0)
        return vdr_request_failed;
    // A request that completed but moved fewer bytes than the full frame is reported as a bad
    // status too.
    if (result != 0 || moved != length)
        return vdr_bad_status;
    return 0;
}

}  // namespace

int d1wrvdr(const unsigned char* frame, int is625, const char* path)
{
    // The request's data pointer is not const; a write only reads through it.
    return transfer(const_cast<unsigned char*>(frame), is625, path, false);
}

int d1rdvdr(unsigned char* frame, int is625, const char* path)
{
    return transfer(frame, is625, path, true);
}

std::string rci_vdr_error(int code)
{
    switch (code) {
    case vdr_open_failed:
        return "Failed in opening device.";
    case vdr_not_ready:
        return "Device was not ready.";
    case vdr_request_failed:
        return "SCSI request absolute failure.";
    case vdr_bad_status:
        return "Device returned invalid status.";
    default:
        char text[64];
        std::snprintf(text, sizeof text, "Invalid error argument %d was returned.", code);
        return text;
    }
}

}  // namespace orvex
