// The devscsi request library: sends SCSI commands to a device opened through
// the devscsi driver (platform/irix/dsreq.h).  Each open device has one
// request, whose private word leads to the device's context (descriptor,
// command block and sense buffer).  Callers build a command with fillg0cmd or
// fillg1cmd and filldsreq and send it with doscsireq, or use a ready-made
// command routine.  doscsireq retries a target that did not answer the
// selection or was busy, and answers the SCSI status byte (0 for GOOD) or -1.
//
// Everything printed goes to standard error and is a trace that is off
// unless dsdebug is set.
#ifndef ORVEX_DEVICES_DEVSCSI_H
#define ORVEX_DEVICES_DEVSCSI_H

#include <platform/irix/dsreq.h>

#include <cstdint>

namespace orvex {

using irix::dsreq;

// The trace is on while this is non-zero; its bit 0 sets DSRQ_TRACE and its
// bit 1 DSRQ_PRINT on each request.
extern int dsdebug;
// OR-ed into the flags of every request.
extern std::uint32_t dsreqflags;

constexpr std::uint32_t ds_default_timeout = 10000;  // milliseconds
constexpr std::uint32_t ds_tape_timeout = 30000;

// Opening -------------------------------------------------------------------

// The device's request, or null when the path cannot be opened or is an
// ordinary file (errno ENODEV), which no SCSI command reaches.
dsreq* dsopen(const char* path, int flags);
void dsclose(dsreq* request);
// The descriptor of the device of a request.
int getfd(const dsreq* request);
// The context's command block, 16 bytes.
unsigned char* cmdbuf(dsreq* request);

// Building and sending --------------------------------------------------------

// Store a 6- or 10-byte command block in buffer and point the request at it;
// answer the address of the block's last byte.  Each byte is the low 8 bits
// of its value.
unsigned char* fillg0cmd(dsreq* request, unsigned char* buffer, int b0, int b1, int b2, int b3, int b4, int b5);
unsigned char* fillg1cmd(dsreq* request, unsigned char* buffer, int b0, int b1, int b2, int b3, int b4, int b5,
                         int b6, int b7, int b8, int b9);
// Data buffer, length and flags of the next request; time-out 10 s.
void filldsreq(dsreq* request, unsigned char* data, std::uint32_t length, std::uint32_t flags);

// Executes the request, up to three attempts when the target does not answer
// the selection or is busy or reserved (the last two after a 2-second pause).
// The status byte, or -1 when the driver call failed (ds_ret DSRT_DEVSCSI) or
// all attempts were used up.
int doscsireq(int fd, dsreq* request);

// Command routines ------------------------------------------------------------
// vu is the vendor field, bits 6-7 of the last byte.  Each answers doscsireq's
// result.

int testunitready00(dsreq* request);
int rewind01(dsreq* request);
int requestsense03(dsreq* request, unsigned char* data, int length, int vu);
int read08(dsreq* request, unsigned char* data, int length, int block, int vu);
int write0a(dsreq* request, unsigned char* data, int length, int block, int vu);
int inquiry12(dsreq* request, unsigned char* data, int length, int vu);
int modeselect15(dsreq* request, unsigned char* data, int length, int save, int vu);
int reservunit16(dsreq* request, unsigned char* data, int length, int third_party, int device, int extent,
                 int id, int vu);
int releaseunit17(dsreq* request, int third_party, int device, int extent, int id, int vu);
int modesense1a(dsreq* request, unsigned char* data, int length, int page_control, int page, int vu);
int senddiagnostic1d(dsreq* request, unsigned char* data, int length, int self_test, int device_offline,
                     int unit_offline, int vu);
int readcapacity25(dsreq* request, unsigned char* data, int length, std::uint32_t block, int pmi, int vu);
int readextended28(dsreq* request, unsigned char* data, int length, std::uint32_t block, int vu);
int writeextended2a(dsreq* request, unsigned char* data, int length, std::uint32_t block, int vu);

// Names and dumps -------------------------------------------------------------

struct ds_name {
    long value;
    const char* text;
};
extern const ds_name dsrtnametab[];
extern const ds_name cmdstatustab[];
extern const ds_name sensekeytab[];
extern const ds_name cmdnametab[];

// The text of the first row with the value, or "" (tables end with a null
// text).  ds_ctostr serves the sense keys.
const char* ds_vtostr(long value, const ds_name* table);
const char* ds_ctostr(long value, const ds_name* table);

// Hex dump of count bytes on standard error: per_line bytes a line, a blank
// after each byte when spacing is set and a second one after every fourth.
void bprint(const unsigned char* buffer, int count, int per_line, int spacing);

// Prints the message and ends the process with status 1: the library's own
// bookkeeping is broken.
[[noreturn]] void ds_zot(const char* message);

}  // namespace orvex

#endif
