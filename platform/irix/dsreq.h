// The generic SCSI request of the devscsi driver, in the shape its callers
// know: one dsreq record per command, handed to the driver with the DS_ENTER
// request of ioctl.  Here the request runs on a Linux SCSI generic node
// (/dev/sg*) through SG_IO, or goes to a device simulator listening on a
// Unix socket (see sim_protocol.h); device_open picks the road by the name.
#ifndef PLATFORM_IRIX_DSREQ_H
#define PLATFORM_IRIX_DSREQ_H

#include <cstdint>

namespace irix {

// Request flags.
constexpr std::uint32_t DSRQ_SENSE = 0x2;      // request sense after a check condition
constexpr std::uint32_t DSRQ_SELATN = 0x10;    // select with attention
constexpr std::uint32_t DSRQ_DISC = 0x20;      // allow disconnection
constexpr std::uint32_t DSRQ_READ = 0x100;     // data comes in from the SCSI bus
constexpr std::uint32_t DSRQ_WRITE = 0x200;    // data goes out to it
constexpr std::uint32_t DSRQ_TRACE = 0x8000;
constexpr std::uint32_t DSRQ_PRINT = 0x10000;

// Driver return codes (ds_ret); 0 when the command completed.
constexpr std::uint8_t DSRT_STAI = 0x21;
constexpr std::uint8_t DSRT_CMDO = 0x22;
constexpr std::uint8_t DSRT_MEMORY = 0x23;
constexpr std::uint8_t DSRT_PARITY = 0x24;
constexpr std::uint8_t DSRT_REJECT = 0x25;
constexpr std::uint8_t DSRT_EBSY = 0x26;
constexpr std::uint8_t DSRT_PROTO = 0x27;
constexpr std::uint8_t DSRT_LONG = 0x30;
constexpr std::uint8_t DSRT_TIMEOUT = 0x31;
constexpr std::uint8_t DSRT_NOSENSE = 0x32;
constexpr std::uint8_t DSRT_SENSE = 0x33;
constexpr std::uint8_t DSRT_OK = 0x34;
constexpr std::uint8_t DSRT_SHORT = 0x35;
constexpr std::uint8_t DSRT_NOSEL = 0x36;
constexpr std::uint8_t DSRT_HOST = 0x37;
constexpr std::uint8_t DSRT_AGAIN = 0x43;
constexpr std::uint8_t DSRT_REVCODE = 0x44;
constexpr std::uint8_t DSRT_CANCEL = 0x45;
constexpr std::uint8_t DSRT_MULT = 0x46;
constexpr std::uint8_t DSRT_DEVSCSI = 0x47;

// SCSI status bytes.
constexpr std::uint8_t STA_GOOD = 0x00;
constexpr std::uint8_t STA_CHECK = 0x02;
constexpr std::uint8_t STA_BUSY = 0x08;
constexpr std::uint8_t STA_RESERV = 0x18;

constexpr unsigned long DS_ENTER = 0xC0404465;

struct dsreq {
    // What to do.
    std::uint32_t ds_flags;
    std::uint32_t ds_time;  // time-out, milliseconds
    void* ds_private;       // the caller's
    unsigned char* ds_cmdbuf;
    std::uint8_t ds_cmdlen;
    unsigned char* ds_databuf;
    std::uint32_t ds_datalen;
    unsigned char* ds_sensebuf;
    std::uint8_t ds_senselen;
    std::uint32_t ds_link;
    std::uint32_t ds_synch;
    // What happened.
    std::uint8_t ds_ret;     // DSRT_* or 0
    std::uint8_t ds_status;  // SCSI status byte
    std::uint8_t ds_cmdsent;
    std::uint32_t ds_datasent;
    std::uint8_t ds_sensesent;
};

// Executes the request on the device open on fd (request must be DS_ENTER).
// 0 when the command ran, whatever its status; -1 with errno set when the
// request could not be carried to the device at all.
int ds_ioctl(int fd, unsigned long request, dsreq* request_record);

}  // namespace irix

#endif
