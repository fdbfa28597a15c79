// The SCSI/Video library, as the host drives it: a video device reached
// over SCSI that keeps video pages in its memory, shows and records video,
// compresses to JPEG and masters a tape machine.  This header holds what every call
// shares: the handle, opening and closing, the result codes and their texts,
// the status record and the transfer of one uncompressed frame.  Calls that
// take a handle answer 10 for a null one and 11 for a wrong magic before
// anything is sent, otherwise 0 or one of the codes below.
#ifndef ORVEX_DEVICES_SV_HANDLE_H
#define ORVEX_DEVICES_SV_HANDLE_H

#include <orvex/devices/sv_transport.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvex {

constexpr std::uint32_t sv_magic = 0x47615743;

// Result codes; sv_errorprint logs their texts.
enum sv_code {
    sv_ok = 0,
    sv_parameter_error = 1,
    sv_no_memory = 2,
    sv_not_implemented = 3,
    sv_buffer_too_small = 4,
    sv_wrong_video_mode = 6,
    sv_cannot_open_file = 7,
    sv_cannot_create_file = 8,
    sv_data_lost = 9,
    sv_null_handle = 10,
    sv_bad_magic = 11,
    sv_cannot_read_file = 12,
    sv_cannot_write_file = 13,
    sv_cannot_seek = 16,
    sv_cannot_truncate = 17,
    sv_frame_not_in_file = 18,
    sv_null_svj_handle = 19,
    sv_transport_error = 20,
    sv_illegal_timecode = 21,
    sv_master_error = 22,
    sv_null_mem_handle = 23,
    sv_mem_buffer_too_small = 24,
    sv_no_such_page = 25,
    sv_transfer_failed = 26,
    sv_no_input_signal = 27,
    sv_no_genlock = 28,
    sv_no_dram = 29,
    sv_firmware_refuses = 30,
    sv_ac_lost = 31,
    sv_record_error = 32,
    sv_wrong_disk_format = 34,
};

struct mem_trans;

struct sv_handle {
    std::uint32_t magic = sv_magic;
    int firmware = 12;  // word 0 of the latest reply; gates features
    std::vector<unsigned char> command_block;
    std::vector<unsigned char> reply_block;
    std::unique_ptr<dtm_handle> command;
    std::unique_ptr<dtm_handle> data;
    int block_size = 2048;
    int command_limit = 248;
    mem_trans* memory = nullptr;  // the open memory transfer, if any
    int semaphore_flag = 0;
    int semaphore_id = 0;
    int semaphore_number = 0;

    // The batch being built: the commands in the block, the commands queued
    // since open, the id of the latest block sent, and where each queued
    // query's answer goes (null for a command).
    int queued = 0;
    int running_count = 0;
    int block_id = 0;
    std::vector<std::int32_t*> destinations;
};

// What sv_status reads back, one query each.
struct sv_status_info {
    std::int32_t xsize, ysize, sync_mode, video_bits;
    std::int32_t vtr_timecode, vtr_1c, vtr_error, vtr_1e, vtr_26, vtr_27, preroll, vtr_24, vtr_23;
    std::int32_t no_astc, vtr_25, drop_frame, vtr_1d, edit_timecode, edit_frames;
    std::int32_t dram_option, option_2, option_6, genlock_option, option_4, option_7, preset, option_9, option_8;
    std::int32_t position, inpoint, outpoint, speed, position_0b, slave, position_0d, position_0c;
};

// Transfer modes: host pixel format in bits 0-7, range option in 8-11, kind
// in 16-31 (0x0100 and 0x0200 word transfers, 0x0300 key picture).
constexpr int sv_format_mask = 0xFF;
constexpr int sv_range_clamp = 0x100;
constexpr int sv_range_scale = 0x200;
constexpr int sv_kind_words_64 = 0x0100;
constexpr int sv_kind_words_65 = 0x0200;
constexpr int sv_kind_key = 0x0300;

// Opens the device named by setup, or by "SCSIVIDEO_CMD", or "SCSI".  Null
// when memory runs out; a device that cannot be reached ends the process, or
// gives null while an sv_failures_end_calls lives (sv_fatal.h), as a device
// lost during sv_status or a frame transfer gives sv_transport_error.
sv_handle* sv_open(const char* setup);
int sv_close(sv_handle* handle);
int sv_setup(sv_handle* handle);
int sv_status(sv_handle* handle, sv_status_info* status);

// One frame between the host buffer (size bytes) and a page of the device.
// count must be 1.  A buffer smaller than the conversion needs gives 4.
int sv_host2sv(sv_handle* handle, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
               int mode);
int sv_sv2host(sv_handle* handle, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
               int mode);

// Logs the code's text to the message log.
void sv_errorprint(const sv_handle* handle, int code);
// The text of a code, or null for a code without one.
const char* sv_error_text(int code);

// The device's debug text: at most maximum characters into text (which has
// room for them and a terminator); count gets how many.
int sv_debugprint(sv_handle* handle, char* text, int maximum, int* count);

// Sleeps that long, in whole clock ticks.
int sv_usleep(sv_handle* handle, long microseconds);

// The library sleeps through this function; a caller that keeps its own
// clock (a test, a simulation) may put its own in place.  Null restores the
// real one.
using sv_sleeper = void (*)(long microseconds);
void sv_set_sleeper(sv_sleeper sleeper);
void sv_sleep(long microseconds);

// 0 for a valid handle, else 10 or 11.
int sv_check(const sv_handle* handle);

}  // namespace orvex

#endif
