// JPEG clip files of the SCSI/Video device: the compressed stream as the
// device records it, its header first, then the frames' fields, a frame
// table and a 64-byte trailer ("DVS100", size, frame count, table offset,
// header length, lost AC components), all 32-bit words big-endian.  A clip
// is written straight from the device and sent back to it frame range by
// frame range; its trailer and table are checked against the file before
// anything relies on them.
#ifndef ORVEX_DEVICES_SVJ_CLIP_H
#define ORVEX_DEVICES_SVJ_CLIP_H

#include <orvex/devices/sv_handle.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

struct svj_handle {
    std::string name;
    int descriptor = -1;
    std::int64_t file_size = 0;
    std::vector<std::uint32_t> table;  // per frame: field 1 offset, length, field 2 offset, length
    std::array<unsigned char, 64> trailer{};
    std::vector<unsigned char> buffer;  // two data blocks
};

// The trailer's fields.
struct svj_trailer {
    std::int64_t width, height, frames, table_offset, header_length, ac_count;
};
svj_trailer svj_read_trailer(const svj_handle* clip);

svj_handle* svj_create(const char* name);
svj_handle* svj_open(const char* name);
int svj_close(svj_handle* clip);

// 1 and 8: frames; 2: compression ratio; 6: width; 7: height; 9: AC count.
int svj_info(const svj_handle* clip, int code);
// Bytes svj_host2isp sends for the frames; -1 for a range outside the clip.
int svj_size(const svj_handle* clip, int first, int count);

// Sends frames first .. first + count - 1 (count -1: to the end) with the
// clip's header in front and the end marker behind.
int svj_host2isp(sv_handle* handle, svj_handle* clip, int first, int count);
// Receives a recorded stream into the clip file.
int svj_isp2host(sv_handle* handle, svj_handle* clip, int frames);

// Diagnostics: field boundaries of a stream file; ratio of every field.
int svj_indexate(const char* name, int verbose);
int svj_dumpsize(const svj_handle* clip, const char* name);

// The 260 bytes that end a stream sent to the device.
extern const std::array<unsigned char, 260> svj_end_marker;

}  // namespace orvex

#endif
