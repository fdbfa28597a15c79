// Device control of the SCSI/Video library: synchronisation and video mode,
// options, compression quality and tables, black and live output, positions
// in the page memory, recording into pages or a host buffer, display from
// pages or a host buffer, firmware download, and timecodes.  Results are
// the codes of sv_handle.h.
//
// Timecodes are packed as binary-coded decimal, two digits a byte: hours in
// bits 0-7, minutes 8-15, seconds 16-23, frames 24-31.  Their text form is
// "HH:MM:SS:FF" (a "." may stand before the frames on input).
#ifndef ORVEX_DEVICES_SV_CONTROL_H
#define ORVEX_DEVICES_SV_CONTROL_H

#include <orvex/devices/sv_handle.h>

#include <cstddef>
#include <cstdint>

namespace orvex {

// Output and synchronisation.
int sv_sync(sv_handle* handle, int mode);
int sv_videomode(sv_handle* handle, int mode);
int sv_quality(sv_handle* handle, int quality);
int sv_quant(sv_handle* handle, const int table_a[64], const int table_b[64]);
int sv_option(sv_handle* handle, int option, int value);
int sv_black(sv_handle* handle);
int sv_live(sv_handle* handle);
int sv_slave(sv_handle* handle, int value);
int sv_preset(sv_handle* handle, int value);
int sv_stop(sv_handle* handle);
int sv_update(sv_handle* handle);

// Positions in the page memory.
int sv_goto(sv_handle* handle, int page);
int sv_position(sv_handle* handle, int page, int unused, int play_mode);
int sv_inpoint(sv_handle* handle, int page);
int sv_outpoint(sv_handle* handle, int page);

// Records frames pages from first, or one frame into buffer (size bytes);
// with a timecode, in step with the tape machine.  width and height get the
// video's size.
int sv_record(sv_handle* handle, unsigned char* buffer, std::size_t size, int* width, int* height, int first,
              int frames, std::uint32_t timecode);
// Shows frames pages from first (backwards for a negative speed), or the
// frame in buffer; with a timecode, onto the tape machine.
int sv_display(sv_handle* handle, const unsigned char* buffer, std::size_t size, int width, int height, int first,
               int frames, std::uint32_t timecode);

// Loads the firmware files into the device.
int sv_download(sv_handle* handle, int count, const char* const* names);

// Timecode text of length at least 12 bytes; 1 for no room.
int sv_tc2asc(std::uint32_t timecode, char* text, int length);
// 1 for no text, 21 for a text that is not a timecode.
int sv_asc2tc(const char* text, std::uint32_t* timecode);

// Steps shared with the JPEG calls.  Layout 2 is pictures, 32 JPEG.
int sv_record_setup(sv_handle* handle, int layout, int frames, int bytes, std::int32_t edit);
int sv_display_setup(sv_handle* handle, int width, int height, int frames, int bytes, int layout, int command,
                     std::int32_t parameter);

}  // namespace orvex

#endif
