// Pixel conversion between the host's samples and the SCSI/Video device's.
// The device keeps interleaved 4:2:2 samples (chroma, luma, ...) of 8 bits,
// one byte each, or 10 bits, three samples to a 32-bit word: the top 8 bits
// of each in bytes 0-2 and their 2 low bits packed into byte 3.  The host
// hands over 8-bit samples (format 0) or left-aligned 16-bit big-endian ones
// (format 1).  Both routines work in one pass over whole buffers, without
// allocating.
#ifndef ORVEX_DEVICES_SV_CONVERT_H
#define ORVEX_DEVICES_SV_CONVERT_H

#include <cstddef>

namespace orvex {

// Device to host.  device_bytes counts the device buffer, in whole 4-byte
// words.  mode is a transfer mode (sv_handle.h).  0, or 3 for a format or
// depth that has no conversion.
int sv_convert_sv2host(unsigned char* host, const unsigned char* device, std::size_t device_bytes, int video_bits,
                       int mode);

// Host to device.  A range option (clamp or scale into the video range) is
// applied to the host buffer in place first.  0 or 3 as above.
int sv_convert_host2sv(unsigned char* host, unsigned char* device, std::size_t device_bytes, int video_bits,
                       int mode);

// The host bytes that the conversion of device_bytes reads or writes; 0 when
// it touches none.
std::size_t sv_host_bytes(std::size_t device_bytes, int video_bits, int mode);

}  // namespace orvex

#endif
