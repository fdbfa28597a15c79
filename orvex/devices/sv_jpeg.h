// Recording and display of JPEG streams, to and from clip files or host
// memory, optionally in step with the tape machine (a non-zero timecode).
// Results are the codes of sv_handle.h.
#ifndef ORVEX_DEVICES_SV_JPEG_H
#define ORVEX_DEVICES_SV_JPEG_H

#include <orvex/devices/sv_handle.h>

#include <cstddef>
#include <cstdint>

namespace orvex {

// zero must be 0; frames at least 1.
int sv_jpeg_record_file(sv_handle* handle, const char* name, int zero, int frames, std::uint32_t timecode);
// count -1: to the end of the clip.
int sv_jpeg_display_file(sv_handle* handle, const char* name, int first, int count, std::uint32_t timecode);

int sv_jpeg_record_mem_start(sv_handle* handle, int frames, std::uint32_t timecode);
int sv_jpeg_record_mem_read(sv_handle* handle, unsigned char* buffer, std::size_t size, int frames,
                            std::size_t* bytes_out);
int sv_jpeg_record_mem_end(sv_handle* handle);

int sv_jpeg_display_mem_start(sv_handle* handle, int frames, std::uint32_t timecode);
int sv_jpeg_display_mem_write(sv_handle* handle, const unsigned char* data, std::size_t n);
int sv_jpeg_display_mem_end(sv_handle* handle);

}  // namespace orvex

#endif
