// A field's 684 (525) or 810 (625) blocks go as 512 blocks at 1000 and the
// rest at 1512.  A 525 field is 288 bytes shorter than its blocks, so the
// transfers reach that far past a field; the frame buffers have room.
#include <orvex/devices/quickframe.h>

#include <orvex/app/message_log.h>
#include <platform/irix/device_file.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace orvex {

// Moves a frame field by field through the device's data area, two SCSI transfers to a field. The
// xfer functions open and lock the device, move field 1 and then field 2, and close it on success
// or go through abandon() on failure. A write fills the area before the control block stores it,
// while a read sends the control block first. The open, close and failure paths share qf_open.
bool qf_open = false;

namespace {

constexpr std::uint32_t control_block = 10;
constexpr std::uint32_t area_block = 1000;
constexpr int first_part_blocks = 512;
constexpr int block_size = 512;
constexpr std::uint32_t timeout = 1000;
constexpr unsigned char store_field = 2;
constexpr unsigned char fetch_field = 1;

long field_bytes(bool is625)
{
    return 720L * 2 * (is625 ? 288 : 243);
}

// Blocks left after the first 512: 810 - 512 = 298 and 684 - 512 = 172. They must agree with
// field_bytes(): 414720 bytes are exactly 810 blocks, but 349920 bytes come to 683.4 and round up
// to 684.
int rest_blocks(bool is625)
{
    return is625 ? 298 : 172;
}

int transfer(dsreq* r, bool reading, std::uint32_t block, int blocks, unsigned char* data)
{
    fillg1cmd(r, cmdbuf(r), reading ? 0x28 : 0x2A, 0, static_cast<int>(block >> 24), static_cast<int>(block >> 16),
              static_cast<int>(block >> 8), static_cast<int>(block), 0, blocks >> 8, blocks, 0);
    const std::uint32_t length = static_cast<std::uint32_t>(blocks) * block_size;
    filldsreq(r, data, length, (reading ? irix::DSRQ_READ : irix::DSRQ_WRITE) | irix::DSRQ_SENSE);
    r->ds_time = timeout;
    // Success needs a good status and the full byte count: 172 blocks must report 88064 bytes.
    return doscsireq(getfd(r), r) == 0 && r->ds_datasent == length ? 0 : -1;
}

// A fetch goes out as a write too, because the request itself travels as a data block.
int control(dsreq* r, unsigned char action, int position)
{
    unsigned char block[block_size] = {};
    block[0] = action;
    // The position is stored high byte first in bytes 4 to 7, so 258 becomes 0, 0, 1, 2.
    for (int i = 0; i < 4; ++i)
        block[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(position) >> (24 - 8 * i));
    return transfer(r, false, control_block, 1, block);
}

struct flock whole_file(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// Gives up an open that failed part-way.
int abandon(dsreq* r)
{
    if (r != nullptr)
        qf_scsi_close(r);
    // qf_scsi_close() already clears the flag; this line covers the null request of an open that
    // failed.
    qf_open = false;
    return -1;
}

}  // namespace

dsreq* scsi_open_quickframe(const char* path)
{
    if (qf_open) {
        std::printf("Quickframe already open!\n");
        return nullptr;
    }
    // Set before the device is touched. The failure returns below leave it set, and the xfer
    // functions clear it through abandon().
    qf_open = true;
    dsreq* r = dsopen(path, O_RDWR);
    if (r == nullptr)
        return nullptr;
    // A simulator's socket is one client's at a time already.
    struct flock lock = whole_file(F_WRLCK);
    // F_SETLK does not wait: if another process holds the lock, the open fails at once.
    if (!irix::is_simulator(getfd(r)) && fcntl(getfd(r), F_SETLK, &lock) != 0) {
        dsclose(r);
        return nullptr;
    }
    return r;
}

int qf_scsi_close(dsreq* r)
{
    struct flock unlock = whole_file(F_UNLCK);
    if (!irix::is_simulator(getfd(r)))
        fcntl(getfd(r), F_SETLK, &unlock);
    dsclose(r);
    qf_open = false;
    return 0;
}

int qf_scsi_wr_field(int position, const unsigned char* field, int is625, dsreq* r)
{
    // The request's data pointer is not const; a write only reads through it.
    auto* data = const_cast<unsigned char*>(field);
    if (transfer(r, false, area_block, first_part_blocks, data) != 0 ||
        transfer(r, false, area_block + first_part_blocks, rest_blocks(is625),
                 data + first_part_blocks * block_size) != 0)
        return -1;
    // Last, because it stores whatever the area holds at that moment.
    return control(r, store_field, position);
}

int qf_scsi_rd_field(int position, unsigned char* field, int is625, dsreq* r)
{
    // The fetch must come first, or the reads would return the area's earlier contents.
    if (control(r, fetch_field, position) != 0 || transfer(r, true, area_block, first_part_blocks, field) != 0)
        return -1;
    return transfer(r, true, area_block + first_part_blocks, rest_blocks(is625), field + first_part_blocks * block_size);
}

int xfer_to_quickframe(const char* path, const unsigned char* frame, int position, int is525)
{
    dsreq* r = scsi_open_quickframe(path);
    if (r == nullptr) {
        wprint("Could not open QuickFrame at %s\n", path);
        return abandon(nullptr);
    }
    const bool is625 = !is525;
    if (qf_scsi_wr_field(position, frame, is625, r) != 0) {
        wprint("Write error on quickframe scsi target field1\n");
        return abandon(r);
    }
    // If this fails, field 1 has already been stored at position.
    if (qf_scsi_wr_field(position + 1, frame + field_bytes(is625), is625, r) != 0) {
        wprint("Write error on quickframe scsi target field2\n");
        return abandon(r);
    }
    return qf_scsi_close(r);
}

int xfer_from_quickframe(const char* path, unsigned char* frame, int position, int is525)
{
    dsreq* r = scsi_open_quickframe(path);
    if (r == nullptr) {
        wprint("Could not open QuickFrame %s for reading\n", path);
        return abandon(nullptr);
    }
    const bool is625 = !is525;
    // Field 1 must be read first: in 525 its last block runs 288 bytes into field 2, and the
    // second read then overwrites them.
    if (qf_scsi_rd_field(position, frame, is625, r) != 0 ||
        qf_scsi_rd_field(position + 1, frame + field_bytes(is625), is625, r) != 0) {
        wprint("Read error on quickframe %s\n", path);
        return abandon(r);
    }
    return qf_scsi_close(r);
}

}  // namespace orvex
