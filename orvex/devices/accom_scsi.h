// The Accom digital disk recorder as a raw SCSI disk.  A text command written
// into the first block ("goto N") selects a frame, which then shows in the
// frame window of its line standard and is read or written there as bytes.
// The device may also be a file of the recorder's layout or a simulator's
// socket (platform/irix/device_file.h).  Each call opens and closes the
// device; every call answers 0, or -1 after logging why.
#ifndef ORVEX_DEVICES_ACCOM_SCSI_H
#define ORVEX_DEVICES_ACCOM_SCSI_H

#include <cstddef>

namespace orvex {

// The device's layout, in bytes.
constexpr long accom_command_size = 512;
constexpr long accom_window_525 = 671907840;
constexpr long accom_window_size_525 = 699904;  // 1367 blocks of 512
constexpr long accom_window_625 = 663961600;
constexpr long accom_window_size_625 = 829952;  // 1621 blocks
constexpr long accom_rest_position = 674707456;  // where a command leaves the device; also its size

// The descriptor of the device opened for reading and writing, or -1 after
// "Can't open device: %s".  A plain file smaller than the layout is refused:
// it is not a recorder, and writing a window would scatter a frame into it.
int open_accom_scsi_ddr(const char* device);
void close_accom_scsi_ddr(int fd);

// Writes the command text into the command block (the rest of the block
// zero) and leaves the device at accom_rest_position.
int accom_scsi_ddr_cmd(const char* device, const char* command);

// Move count bytes at offset; fewer than count is a failure.
int xfer_to_accom_scsi(const char* device, const unsigned char* buffer, long count, long offset);
int xfer_from_accom_scsi(const char* device, unsigned char* buffer, long count, long offset);

// The frame window of a line standard: 720 x 486 (525) or 720 x 576 (625)
// pixels of 4:2:2, plus the window's few bytes beyond the frame.
int read_ACCOM_525_DDR_image(const char* device, unsigned char* buffer, int* width, int* height, int* depth);
int read_ACCOM_625_DDR_image(const char* device, unsigned char* buffer, int* width, int* height, int* depth);
int write_ACCOM_525_DDR_image(const char* device, const unsigned char* buffer, int width, int height);
int write_ACCOM_625_DDR_image(const char* device, const unsigned char* buffer, int width, int height);

}  // namespace orvex

#endif
