// JPEG streams moved piecewise through host memory: a display from host
// memory collects the caller's pieces into whole data blocks, a recording
// into host memory hands the caller whole frames, cut where a frame's run of
// 252 zero bytes ends.  One transfer at a time per handle.
#ifndef ORVEX_DEVICES_MEM_TRANSFER_H
#define ORVEX_DEVICES_MEM_TRANSFER_H

#include <orvex/devices/sv_handle.h>

#include <cstddef>
#include <vector>

namespace orvex {

struct mem_trans {
    int direction = 0;  // 0 recording to the host, 1 display from the host
    std::vector<unsigned char> block;  // one data block
    std::size_t held = 0;              // bytes waiting in the block
    std::size_t offset = 0;            // where they start
};

// Results are those of the library: 0, 2, 20, 23 or 24.
int mem_open(sv_handle* handle, int direction);
int mem_close(sv_handle* handle);
// Sends n bytes of stream in whole blocks; the rest waits for the next call.
int mem_write(sv_handle* handle, const unsigned char* data, std::size_t n);
// Fills the buffer with the next frames of the recorded stream, up to the
// end of the last one asked for; bytes_out gets the length.
int mem_read(sv_handle* handle, unsigned char* buffer, std::size_t size, int frames, std::size_t* bytes_out);

}  // namespace orvex

#endif
