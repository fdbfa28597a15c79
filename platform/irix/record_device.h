// A sequential device that moves whole records: every send is one record to
// the device, every receive takes one record from it, and the device can be
// rewound.  This is how the SCSI/Video device looks to its host.  The node is
// either a device node (a Linux SCSI generic node /dev/sg*, driven with
// READ(6)/WRITE(6)/REWIND through SG_IO, or a tape-class node driven with
// read, write and the tape rewind request) or a Unix socket on which a device
// simulator listens.  Any other path is refused.
#ifndef PLATFORM_IRIX_RECORD_DEVICE_H
#define PLATFORM_IRIX_RECORD_DEVICE_H

#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace irix {

class record_device {
public:
    // Opens the node for reading and writing.  Null with errno set when it
    // cannot be opened; ENODEV when the path is neither a device node nor a
    // socket.
    static std::unique_ptr<record_device> open(const char* path);
    virtual ~record_device() = default;

    // Sends one record of n bytes: the count sent, or -1 with errno set.
    virtual ssize_t send(const void* buffer, std::size_t n) = 0;
    // Receives one record into the buffer: the record's length, or -1 with
    // errno set.  A record longer than n is cut to n, but its whole length is
    // reported, so that the caller sees what kind of record came.
    virtual ssize_t receive(void* buffer, std::size_t n) = 0;
    // Rewinds the medium: 0, or -1 with errno set.
    virtual int rewind() = 0;
    // The system descriptor, for traces.
    virtual int descriptor() const = 0;
};

// Requests that a simulator on the socket side understands: one byte of
// operation, then its operands in host order.  The reply of each request
// starts with a 32-bit result, the byte count or minus the error number.
namespace record_protocol {
constexpr unsigned char send_op = 'W';     // followed by the record
constexpr unsigned char receive_op = 'R';  // followed by the 32-bit maximum
constexpr unsigned char rewind_op = 'B';
constexpr std::size_t largest_record = 1 << 20;
}  // namespace record_protocol

}  // namespace irix

#endif
