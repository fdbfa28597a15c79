// The recorder's frame windows lie near the end of a 674,707,456-byte
// device.  A regular file shorter than that is refused before anything is
// written: seeking past its end and writing would grow it into a sparse
// file holding a frame, and report success for a recorder that is not there.
#include <orvex/devices/accom_scsi.h>

#include <orvex/app/message_log.h>
#include <platform/irix/device_file.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace orvex {

int open_accom_scsi_ddr(const char* device)
{
    int fd = irix::device_open(device, O_RDWR);
    // Descriptor 0 is treated as a failed open, so callers may take any result of 0 or more as
    // usable.
    if (fd < 1) {
        wprint("Can't open device: %s\n", device);
        return -1;
    }
    struct stat about{};
    // Only regular files are measured; a device node goes through whatever size fstat gives for
    // it.
    if (fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size < accom_rest_position) {
        wprint("Can't open device: %s\n", device);
        wprint("%s holds %lld bytes, fewer than the %ld of an Accom recorder.\n", device,
               static_cast<long long>(about.st_size), accom_rest_position);
        irix::device_close(fd);
        return -1;
    }
    return fd;
}

void close_accom_scsi_ddr(int fd)
{
    irix::device_close(fd);
}

// Opens the device, writes one block at offset 0 and closes it again, so no descriptor is kept
// between commands.
int accom_scsi_ddr_cmd(const char* device, const char* command)
{
    // The length must be below the block size, which leaves room for the 0 that strcpy adds.
    if (std::strlen(command) >= static_cast<std::size_t>(accom_command_size)) {
        wprint("The DDR command %.40s... is longer than %ld characters.\n", command, accom_command_size - 1);
        return -1;
    }
    int fd = open_accom_scsi_ddr(device);
    if (fd < 0) {
        wprint("Unable to open device %s\n", device);
        return -1;
    }
    // The zeros matter because the whole block is sent, not just the text.
    char block[accom_command_size] = {};
    std::strcpy(block, command);
    int result = 0;
    // A failed seek is folded into -1 so that it shares the message for a failed write; errno then
    // comes from whichever call failed.
    const long sent = irix::device_seek(fd, 0) != 0 ? -1 : irix::device_write(fd, block, sizeof block);
    if (sent < 0) {
        wprint("Unable to send the command %s to %s: %s\n", command, device, std::strerror(errno));
        result = -1;
    } else if (sent != accom_command_size) {
        // A short write sets no errno of its own.
        wprint("Unable to send the command %s to %s: the device took %ld of its %ld bytes\n", command, device, sent,
               accom_command_size);
        result = -1;
    }
    // The position is moved back whether or not the command went out, and the outcome of this seek
    // does not change the result.
    irix::device_seek(fd, accom_rest_position);
    close_accom_scsi_ddr(fd);
    return result;
}

namespace {

// One transfer at offset; reading when to is null.
int transfer(const char* device, unsigned char* to, const unsigned char* from, long count, long offset)
{
    int fd = open_accom_scsi_ddr(device);
    if (fd < 0) {
        wprint("Unable to open device %s\n", device);
        return -1;
    }
    if (irix::device_seek(fd, offset) != offset) {
        wprint("DDR seek failed\n");
        close_accom_scsi_ddr(fd);
        return -1;
    }
    long moved = to != nullptr ? irix::device_read(fd, to, static_cast<std::size_t>(count))
                               : irix::device_write(fd, from, static_cast<std::size_t>(count));
    // Saved before the close, which may set errno itself and hide the reason the transfer failed.
    int error = errno;
    close_accom_scsi_ddr(fd);
    if (moved != count) {
        // A negative count has an errno to explain it; a short one does not, so the two numbers
        // are logged instead.
        if (moved < 0)
            wprint("DDR %s failed: %s\n", to != nullptr ? "read" : "write", std::strerror(error));
        else
            wprint("DDR %s moved %ld of %ld bytes\n", to != nullptr ? "read" : "write", moved, count);
        return -1;
    }
    return 0;
}

// The size outputs are set first and so hold even when the read fails. A depth of 2 means two
// bytes per pixel, and buffer must have room for size bytes.
int read_window(const char* device, unsigned char* buffer, int* width, int* height, int* depth, int lines,
                long size, long offset)
{
    *width = 720;
    *height = lines;
    *depth = 2;
    return xfer_from_accom_scsi(device, buffer, size, offset);
}

}  // namespace

int xfer_to_accom_scsi(const char* device, const unsigned char* buffer, long count, long offset)
{
    return transfer(device, nullptr, buffer, count, offset);
}

int xfer_from_accom_scsi(const char* device, unsigned char* buffer, long count, long offset)
{
    return transfer(device, buffer, nullptr, count, offset);
}

int read_ACCOM_525_DDR_image(const char* device, unsigned char* buffer, int* width, int* height, int* depth)
{
    return read_window(device, buffer, width, height, depth, 486, accom_window_size_525, accom_window_525);
}

int read_ACCOM_625_DDR_image(const char* device, unsigned char* buffer, int* width, int* height, int* depth)
{
    return read_window(device, buffer, width, height, depth, 576, accom_window_size_625, accom_window_625);
}

// The two unnamed sizes are ignored: a full window is written each time, so buffer must hold
// accom_window_size_525 bytes even for a smaller picture.
int write_ACCOM_525_DDR_image(const char* device, const unsigned char* buffer, int, int)
{
    return xfer_to_accom_scsi(device, buffer, accom_window_size_525, accom_window_525);
}

// Like the 525-line call, this takes its byte count from the window constant, here
// accom_window_size_625.
int write_ACCOM_625_DDR_image(const char* device, const unsigned char* buffer, int, int)
{
    return xfer_to_accom_scsi(device, buffer, accom_window_size_625, accom_window_625);
}

}  // namespace orvex
