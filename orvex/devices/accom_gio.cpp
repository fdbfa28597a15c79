// The command block is page-aligned and pinned while a command is in flight
// because the board moves it by DMA.  It is allocated on the first command
// and kept until quit.
#include <orvex/devices/accom_gio.h>

#include <orvex/app/message_log.h>
#include <platform/irix/device_file.h>
#include <platform/irix/memory.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace orvex {

int wsd_gio = 0;

namespace {

// Holds the outgoing command and then the recorder's answer, which overwrites it.
unsigned char* cmd_buf = nullptr;
std::string open_device;

// Closes the device after a failure; the next call opens it again.
int failed()
{
    if (wsd_gio > 0)
        close_accom_gio(wsd_gio);
    return -1;
}

// Moves exactly one block and reports any failure, but leaves the device open; accom_gio_cmd
// closes it once the block is unpinned.
template <bool reading>
int transfer_block(int fd, unsigned char* block)
{
    const long moved = reading ? irix::device_read(fd, block, accom_gio_block)
                               : irix::device_write(fd, block, accom_gio_block);
    if (moved < 0) {
        wprint(reading ? "GIO read error: errno %d\n" : "GIO write error: errno %d\n", errno);
        return -1;
    }
    if (moved != accom_gio_block) {
        wprint(reading ? "GIO read requested %d bytes, xferred %d bytes\n"
                       : "GIO write requested %d bytes, xferred %d bytes\n",
               accom_gio_block, static_cast<int>(moved));
        return -1;
    }
    return 0;
}

// The three dimensions are set before the transfer, so they are filled in even when it fails. bus
// must hold size bytes, which for 525 lines is 1400832 against 1399680 bytes of pixels; the 1152
// bytes of padding are read but not converted.
int read_frame(const char* device, unsigned char* destination, unsigned char* bus, int* width, int* height,
               int* depth, int lines, long size)
{
    *width = 720;
    *height = lines;
    *depth = 4;
    if (xfer_from_accom_gio(device, bus, size) != 0)
        return -1;
    uninterleave(bus, destination, 720, lines, 4);
    return 0;
}

// Sends size bytes whatever width and height are, so bus must be that large even for a smaller
// picture.
int write_frame(const char* device, unsigned char* bus, const unsigned char* source, int width, int height,
                int depth, long size)
{
    interleave(source, bus, width, height, depth);
    return xfer_to_accom_gio(device, bus, size);
}

}  // namespace

int open_accom_gio_wsd(const char* device)
{
    if (wsd_gio > 0)
        return wsd_gio;
    int fd = irix::device_open(device, O_RDWR);
    const bool ordinary = fd >= 1 && irix::is_ordinary_file(fd);
    // Setting fd to -1 sends this case through the common failure path below. errno is set after
    // the close, which could change it, so that the message reports ENODEV.
    if (ordinary) {
        irix::device_close(fd);
        fd = -1;
        errno = ENODEV;
    }
    // Descriptor 0 counts as a failure too, because 0 in wsd_gio means that no device is open.
    if (fd < 1) {
        wprint("Can't open device: %s; errno %d\n", device, errno);
        if (ordinary)
            wprint("%s is an ordinary file, not the recorder's GIO board.\n", device);
        return -1;
    }
    wsd_gio = fd;
    open_device = device;
    return fd;
}

// The reference is to the live string, which empties when the device closes; copy it to keep the
// name.
const std::string& accom_gio_device()
{
    return open_device;
}

void close_accom_gio(int fd)
{
    wsd_gio = 0;
    open_device.clear();
    irix::device_close(fd);
}

// Both steps leave the state as it was at the start, so a second call does nothing and a later
// command would open and allocate again.
void cleanup_accom_gio()
{
    if (wsd_gio > 0)
        close_accom_gio(wsd_gio);
    std::free(cmd_buf);
    cmd_buf = nullptr;
}

// "PLAY" becomes 5F 5F 50 4C 5F 5F 41 59 00. Bytes of the block after the 0 are left as they were.
bool pack_accom_gio_command(const char* text, unsigned char* block)
{
    const std::size_t length = std::strlen(text);
    // An even length n packs into 2n + 1 bytes and an odd one into 2n + 2. The longest length let
    // through is 2047, which is odd and needs exactly 4096, so the one test covers both.
    if (2 * length + 1 > static_cast<std::size_t>(accom_gio_block))
        return false;
    unsigned char* at = block;
    for (std::size_t i = 0; i < length; i += 2) {
        *at++ = 0x5F;
        *at++ = 0x5F;
        *at++ = static_cast<unsigned char>(text[i]);
        if (i + 1 < length)
            *at++ = static_cast<unsigned char>(text[i + 1]);
    }
    *at = 0;
    return true;
}

int accom_gio_cmd(const char* device, const char* command)
{
    const int fd = open_accom_gio_wsd(device);
    if (fd < 0)
        return -1;
    if (cmd_buf == nullptr) {
        cmd_buf = static_cast<unsigned char*>(irix::memalign(accom_gio_block, accom_gio_block));
        if (cmd_buf == nullptr) {
            wprint("Unable to allocate command buffer for accom gio commands\n");
            return -1;
        }
        std::memset(cmd_buf, 0, accom_gio_block);
    }
    // A command that does not fit is refused before any transfer, so the device stays open, unlike
    // after a failed read or write.
    if (!pack_accom_gio_command(command, cmd_buf)) {
        wprint("The GIO command %.40s... does not fit a command block.\n", command);
        return -1;
    }
    // Without the pin the board may still work from a resident page; a
    // failed pin is not a failed command.
    const bool pinned = irix::mpin(cmd_buf, accom_gio_block) == 0;
    // The answer is read only when the command was written in full. It stays in cmd_buf, and the
    // caller learns only whether both transfers succeeded.
    const int result = transfer_block<false>(fd, cmd_buf) == 0 && transfer_block<true>(fd, cmd_buf) == 0 ? 0 : -1;
    // Unpins only what was pinned, and does so before failed() can close the device.
    if (pinned)
        irix::munpin(cmd_buf, accom_gio_block);
    return result == 0 ? 0 : failed();
}

int xfer_from_accom_gio(const char* device, unsigned char* buffer, long count)
{
    const int fd = open_accom_gio_wsd(device);
    if (fd < 0) {
        wprint("Unable to open %s\n", device);
        return -1;
    }
    const long moved = irix::device_read(fd, buffer, static_cast<std::size_t>(count));
    if (moved < 0) {
        wprint("GIO read failed, errno %d\n", errno);
        std::perror("GIO read failure");
        return failed();
    }
    // The rest of a short read is not asked for again; closing makes the next call start on a
    // freshly opened device.
    if (moved != count) {
        wprint("GIO read requested %ld bytes; %ld actually read\n", count, moved);
        return failed();
    }
    return 0;
}

int xfer_to_accom_gio(const char* device, const unsigned char* buffer, long count)
{
    const int fd = open_accom_gio_wsd(device);
    if (fd < 0)
        return -1;
    const long moved = irix::device_write(fd, buffer, static_cast<std::size_t>(count));
    if (moved < 0) {
        wprint("GIO write failed, errno %d\n", errno);
        std::perror("GIO write failure");
        return failed();
    }
    if (moved != count) {
        wprint("GIO write requested %ld bytes; %ld actually written\n", count, moved);
        return failed();
    }
    return 0;
}

// Reversing four bytes is its own inverse, so interleave uses this for depth 4 as well. Each pixel
// is read whole before it is written, so source and destination may be the same buffer.
void uninterleave(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    if (depth != 4)
        wprint("Warning! Expected 4 byte depth in uninterleave!");
    const long pixels = static_cast<long>(width) * height;
    for (long i = 0; i < pixels; ++i, source += 4, destination += 4) {
        const unsigned char a = source[0], b = source[1], g = source[2], r = source[3];
        destination[0] = r;
        destination[1] = g;
        destination[2] = b;
        destination[3] = a;
    }
}

void interleave(const unsigned char* source, unsigned char* destination, int width, int height, int depth)
{
    const long pixels = static_cast<long>(width) * height;
    if (depth == 4) {
        uninterleave(source, destination, width, height, 4);
    } else if (depth == 3) {
        // The output is a third larger than the input, so the buffers must be separate here. R G B
        // of 10 20 30 goes out as 0 30 20 10.
        for (long i = 0; i < pixels; ++i, source += 3, destination += 4) {
            destination[0] = 0;
            destination[1] = source[2];
            destination[2] = source[1];
            destination[3] = source[0];
        }
    } else {
        wprint("Warning! Expected depth to be 3 or 4 in interleave. You will probably lose.\n");
    }
}

int read_gio_ACCOM_525_image(const char* device, unsigned char* destination, unsigned char* bus, int* width,
                             int* height, int* depth)
{
    return read_frame(device, destination, bus, width, height, depth, 486, accom_gio_frame_525);
}

int read_gio_ACCOM_625_image(const char* device, unsigned char* destination, unsigned char* bus, int* width,
                             int* height, int* depth)
{
    return read_frame(device, destination, bus, width, height, depth, 576, accom_gio_frame_625);
}

int write_gio_ACCOM_525_image(const char* device, unsigned char* bus, const unsigned char* source, int width,
                              int height, int depth)
{
    return write_frame(device, bus, source, width, height, depth, accom_gio_frame_525);
}

int write_gio_ACCOM_625_image(const char* device, unsigned char* bus, const unsigned char* source, int width,
                              int height, int depth)
{
    return write_frame(device, bus, source, width, height, depth, accom_gio_frame_625);
}

}  // namespace orvex
