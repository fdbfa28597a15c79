// A frame is k blocks, k its byte count over the device's block size rounded
// up, and moves into or out of a frame buffer.  The block size comes from
// the device: 0 would divide by zero and a size whose k blocks pass the end
// of a frame buffer would write beyond it, so both are refused before any
// block moves.
#include <orvex/devices/abekas_scsi.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <platform/irix/pause.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>

namespace orvex {

int standard525 = -1;

namespace {

constexpr int open_tries = 5;
constexpr int command_tries = 5;
constexpr unsigned open_pause = 5;
constexpr unsigned command_pause = 3;
// READ(10) and WRITE(10) carry the block count in 16 bits, so one command must stay at or below
// 65535 blocks.
constexpr long max_blocks_per_command = 10000;
constexpr std::uint32_t transfer_timeout = 3000000;
constexpr int capacity_buffer = 64;
constexpr int page_size = 25;
constexpr int frame_width = 720;

int frame_lines(bool is525)
{
    return is525 ? 486 : 576;
}

// Runs a command until it answers 0, up to command_tries times, marking each
// failure on standard error and pausing between tries.
bool with_retries(const char* mark, const std::function<int()>& command)
{
    // The pause also follows the last failure, so a command that keeps failing costs command_tries
    // pauses before the answer is false.
    for (int i = 0; i < command_tries; ++i) {
        if (command() == 0)
            return true;
        std::fputs(mark, stderr);
        irix::pause_seconds(command_pause);
    }
    return false;
}

// Reads a big-endian 32-bit number: 00 00 02 00 gives 512. The bytes are widened before the shift
// because a first byte of 0x80 or more would not fit a signed int.
std::uint32_t big32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// READ CAPACITY with retries: last block and block size, or false.
bool read_capacity(dsreq* r, const char* mark, const char* who, std::uint32_t* block_size, std::uint32_t* last_block)
{
    unsigned char data[capacity_buffer] = {};
    if (!with_retries(mark, [&] { return readcapacity25(r, data, sizeof data, 0, 0, 0); })) {
        std::fprintf(stderr, "\r%s: read capacity failed\n", who);
        return false;
    }
    // The answer is two 4-byte numbers, the last block and then the block size. With fewer than 8
    // bytes the rest would be the zeros the buffer started with, not the device's figures.
    if (r->ds_datasent < 8) {
        std::fprintf(stderr, "%s: read capacity returned insufficient information, only %lu bytes\n", who,
                     static_cast<unsigned long>(r->ds_datasent));
        return false;
    }
    if (last_block != nullptr)
        *last_block = big32(data);
    if (block_size != nullptr)
        *block_size = big32(data + 4);
    return true;
}

// The frame's block count for the device's block size, or -1 after saying
// why the size cannot serve.
long blocks_for(long bytes, std::uint32_t block_size)
{
    // A 525-line frame of 720 x 486 x 2 = 699840 bytes takes 1367 blocks of 512, the last one
    // partly filled. A block size of 0 becomes a count of 0, which the next test refuses.
    const long blocks = block_size == 0 ? 0 : (bytes + block_size - 1) / static_cast<long>(block_size);
    // The product is taken in 64 bits so that a huge block size cannot wrap round and pass as
    // small.
    if (blocks == 0 || static_cast<unsigned long long>(blocks) * block_size > frame_buffer_size) {
        wprint("The Abekas recorder's blocks of %u bytes cannot carry a frame.\n", block_size);
        return -1;
    }
    return blocks;
}

// Splits the run into commands that each continue where the last one ended: 25000 blocks go as
// 10000, 10000 and 5000. Nothing is retried here; the first failure ends the run, and blocks moved
// before it stay moved.
int transfer_blocks(dsreq* r, unsigned char* buffer, long count, std::uint32_t first, int control,
                    std::uint32_t block_size, bool reading)
{
    while (count > 0) {
        const long blocks = std::min(count, max_blocks_per_command);
        const std::uint32_t length = static_cast<std::uint32_t>(blocks) * block_size;
        // The ten command bytes are the opcode (0x28 reads, 0x2A writes), a 0, the first block in
        // four bytes, a 0, the count in two bytes and the control byte, high bytes first. The low
        // two bits of control land in the top two bits of the last byte, so 1 becomes 0x40.
        fillg1cmd(r, cmdbuf(r), reading ? 0x28 : 0x2A, 0, static_cast<int>(first >> 24),
                  static_cast<int>(first >> 16), static_cast<int>(first >> 8), static_cast<int>(first), 0,
                  static_cast<int>(blocks >> 8), static_cast<int>(blocks), (control & 3) << 6);
        filldsreq(r, buffer, length, (reading ? irix::DSRQ_READ : irix::DSRQ_WRITE) | irix::DSRQ_SENSE);
        r->ds_time = transfer_timeout;
        int result = doscsireq(getfd(r), r);
        if (result != 0)
            return result;
        // A request can succeed and still move less than was asked; going on would leave a gap in
        // the frame, so it counts as a failure.
        if (r->ds_datasent != length)
            return -1;
        count -= blocks;
        first += static_cast<std::uint32_t>(blocks);
        buffer += length;
    }
    return 0;
}

// The first block of frame n, or false when it lies outside the 32-bit
// block numbers of READ(10) and WRITE(10).
bool first_block(int frame, long blocks, std::uint32_t* block)
{
    // The product needs 64 bits, and the test looks at the frame's last block, not its first, so a
    // frame that would only end past the limit is refused too. With 1367 blocks to a frame, frame
    // 3 starts at block 4101.
    const long long first = static_cast<long long>(frame) * blocks;
    if (frame < 0 || first + blocks - 1 > 0xFFFFFFFFLL) {
        wprint("Frame %d is outside the Abekas recorder's blocks.\n", frame);
        return false;
    }
    *block = static_cast<std::uint32_t>(first);
    return true;
}

// Asks for no capacity, since seModeSelect reads it again once the window is set.
dsreq* open_for_transfer(const char* name)
{
    dsreq* r = seScsiInit(name, nullptr, nullptr);
    if (r == nullptr)
        wprint("Unable to initialize SCSI connection to %s\n", name);
    return r;
}

}  // namespace

dsreq* seScsiInit(const char* name, std::uint32_t* block_size, std::uint32_t* last_block)
{
    std::string path = name[0] == '/' ? name : std::string("/dev/scsi/") + name;
    if (path.size() > 512)
        path.resize(512);
    dsreq* r = nullptr;
    for (int i = 0; i < open_tries && r == nullptr; ++i) {
        r = dsopen(path.c_str(), O_RDONLY);
        if (r == nullptr) {
            std::fputs("o", stderr);
            irix::pause_seconds(open_pause);
        }
    }
    if (r == nullptr) {
        std::fprintf(stderr, "\rseScsiInit: failed to open SCSI device driver, '%s'\n", path.c_str());
        return nullptr;
    }
    // The flags are added to those already in dsreqflags, which is shared by requests and not
    // reset here.
    dsreqflags |= irix::DSRQ_SELATN | irix::DSRQ_DISC;
    // From here on the request is open, so each failing step must close it before answering null.
    auto fail = [r] {
        dsclose(r);
        return nullptr;
    };
    if (!with_retries(".1", [r] { return testunitready00(r); })) {
        std::fprintf(stderr, "\rseScsiInit: device not ready, '%s'\n", path.c_str());
        return fail();
    }
    if (!read_capacity(r, ".2", "seScsiInit", block_size, last_block))
        return fail();
    unsigned char sense[capacity_buffer] = {};
    if (!with_retries(".3", [&] { return modesense1a(r, sense, sizeof sense, 0, 0, 0); })) {
        std::fputs("\rseScsiInit: mode sense failed\n", stderr);
        return fail();
    }
    // The line standard is read from byte 22, so at least 23 bytes must have arrived.
    if (r->ds_datasent < 23) {
        std::fprintf(stderr, "seScsiInit: mode sense returned insufficient information, only %lu bytes\n",
                     static_cast<unsigned long>(r->ds_datasent));
        return fail();
    }
    // The top bit of byte 22 tells 525 lines from 625. This runs last, so standard525 keeps its
    // earlier value when a step above fails.
    standard525 = (sense[22] & 0x80) != 0 ? 1 : 0;
    return r;
}

// Checks the request, sends the mode page, reads it back and then reads the capacity. seScsiInit
// must have succeeded once before, because the window limits depend on standard525. width, height
// and value are both input and output: on success they hold what the device reports, which need
// not be what was sent.
int seModeSelect(dsreq* r, int frame, int bit5, int format, int x, int y, int* width, int* height,
                 std::uint32_t* value, std::uint32_t* last_block, std::uint32_t* image_size)
{
    if (standard525 == -1) {
        std::fputs("seModeSelect: device not initialised\n", stderr);
        return -1;
    }
    if (format < abekas_yuv || format > abekas_qrgb) {
        std::fprintf(stderr, "seModeSelect: unknown data format specified, %d\n", format);
        return -1;
    }
    // A field has half the lines of a frame: 243 for 525-line video and 288 for 625.
    const int lines = (standard525 ? 486 : 576) / (frame ? 1 : 2);
    // The whole window must lie inside the picture, so one 640 pixels wide can start no further
    // right than x 80.
    if (x < 0 || y < 0 || *width < 1 || *height < 1 || x + *width > frame_width || y + *height > lines) {
        std::fprintf(stderr, "seModeSelect: illegal window specified, %dx%d+%d+%d\n", *width, *height, x, y);
        return -1;
    }
    unsigned char page[page_size] = {};
    // Bit 0 marks a frame, bits 1 and 2 hold the format and bit 5 is the caller's flag. A frame in
    // abekas_qyuv gives 1 | 2 << 1 = 5.
    page[4] = static_cast<unsigned char>((frame ? 1 : 0) | (format & 3) << 1 | (bit5 ? 0x20 : 0));
    // x, y, width and height fill bytes 8 to 15, two bytes each with the high one first; a width
    // of 720 is stored as 02 D0.
    const int window[] = {x, y, *width, *height};
    for (int i = 0; i < 4; ++i) {
        page[8 + 2 * i] = static_cast<unsigned char>(window[i] >> 8);
        page[9 + 2 * i] = static_cast<unsigned char>(window[i]);
    }
    const std::uint32_t sent = value != nullptr ? *value : 0;
    for (int i = 0; i < 4; ++i)
        page[16 + i] = static_cast<unsigned char>(sent >> (24 - 8 * i));

    if (!with_retries(".4", [&] { return modeselect15(r, page, page_size, 0, 0); })) {
        std::fputs("\rseModeSelect: mode select failed\n", stderr);
        return -1;
    }
    // The same page buffer takes the answer, so the values sent are gone after this step.
    if (!with_retries(".5", [&] { return modesense1a(r, page, page_size, 0, 0, 0); })) {
        std::fputs("\rseModeSelect: mode sense failed\n", stderr);
        return -1;
    }
    *width = page[12] << 8 | page[13];
    *height = page[14] << 8 | page[15];
    if (image_size != nullptr)
        *image_size = static_cast<std::uint32_t>(page[5]) << 16 | page[6] << 8 | page[7];
    // The capacity is read after the mode select so that value ends up as the block size now in
    // force. The callers size their transfers by it.
    return read_capacity(r, ".6", "seModeSelect", value, last_block) ? 0 : -1;
}

int abkreadextended28(dsreq* r, unsigned char* buffer, long count, std::uint32_t first, int control,
                      std::uint32_t block_size)
{
    return transfer_blocks(r, buffer, count, first, control, block_size, true);
}

int abkwriteextended2a(dsreq* r, const unsigned char* buffer, long count, std::uint32_t first, int control,
                       std::uint32_t block_size)
{
    // The request's data pointer is not const; a write only reads through it.
    return transfer_blocks(r, const_cast<unsigned char*>(buffer), count, first, control, block_size, false);
}

int xfer_from_abekas_scsi(const char* name, unsigned char* buffer, int frame, int is525)
{
    dsreq* r = open_for_transfer(name);
    if (r == nullptr)
        return -1;
    // is525 chooses the height, but seModeSelect checks it against the standard the device
    // reported, so asking a 525-line recorder for 576 lines is refused.
    int width = frame_width, height = frame_lines(is525);
    std::uint32_t block_size = 512;
    if (seModeSelect(r, 1, 0, abekas_yuv, 0, 0, &width, &height, &block_size, nullptr, nullptr) != 0) {
        wprint("Abekas mode select failed\n");
        dsclose(r);
        return -1;
    }
    const long blocks = blocks_for(2L * frame_width * frame_lines(is525), block_size);
    // Starts as a failure, so a refused block count or frame number still passes through dsclose
    // and answers -1.
    int result = -1;
    std::uint32_t first = 0;
    if (blocks > 0 && first_block(frame, blocks, &first)) {
        result = abkreadextended28(r, buffer, blocks, first, 0, block_size);
        if (result != 0)
            wprint("Abekas SCSI read failed\n");
    }
    dsclose(r);
    return result == 0 ? 0 : -1;
}

int xfer_to_abekas_scsi(const char* name, const unsigned char* buffer, int frame, int width, int height, int is525)
{
    dsreq* r = open_for_transfer(name);
    if (r == nullptr)
        return -1;
    const int lines = frame_lines(is525);
    // A 640 x 480 picture on 525 lines is placed at x 40, y 3. A picture larger than the
    // recorder's gets offset 0 and is then refused by seModeSelect.
    const int x = width < frame_width ? (frame_width - width) / 2 : 0;
    const int y = height < lines ? (lines - height) / 2 : 0;
    // Copies, because seModeSelect overwrites its window arguments; the byte count below must come
    // from the size of the caller's picture.
    int window_width = width, window_height = height;
    std::uint32_t block_size = 512;
    if (seModeSelect(r, 1, 0, abekas_yuv, x, y, &window_width, &window_height, &block_size, nullptr, nullptr) != 0) {
        wprint("Abekas mode select failed\n");
        dsclose(r);
        return -1;
    }
    const long blocks = blocks_for(2L * width * height, block_size);
    int result = -1;
    std::uint32_t first = 0;
    if (blocks > 0 && first_block(frame, blocks, &first)) {
        result = abkwriteextended2a(r, buffer, blocks, first, 0, block_size);
        if (result != 0)
            wprint("Abekas SCSI write failed\n");
    }
    dsclose(r);
    return result == 0 ? 0 : -1;
}

}  // namespace orvex
