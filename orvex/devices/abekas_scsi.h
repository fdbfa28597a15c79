// The Abekas digital disk recorder, a SCSI target that stores frames as runs
// of disk blocks.  A vendor mode page sets the window of the picture that a
// transfer moves and its data format; READ(10) and WRITE(10) then move the
// frame's blocks.  Frame n of k blocks starts at block n x k.
//
// seScsiInit and seModeSelect report on standard error, with a progress
// mark for each retry; the frame transfers log through wprint.
#ifndef ORVEX_DEVICES_ABEKAS_SCSI_H
#define ORVEX_DEVICES_ABEKAS_SCSI_H

#include <orvex/devices/devscsi.h>

#include <cstdint>

namespace orvex {

// 1 for 525-line video, 0 for 625, -1 until seScsiInit has asked the device.
extern int standard525;

// Data formats of the window.
enum abekas_data_format { abekas_yuv = 0, abekas_rgb = 1, abekas_qyuv = 2, abekas_qrgb = 3 };

// Opens the recorder (a name without a leading "/" is looked for under
// "/dev/scsi/"), waits until it is ready and reads its capacity and line
// standard.  The request, or null.
dsreq* seScsiInit(const char* name, std::uint32_t* block_size, std::uint32_t* last_block);

// Sets the window (frame or field, data format, x, y, width, height) and
// reads back the window, the image size and the capacity.  value is sent in
// bytes 16-19 of the page and receives the block size.  0 or -1.
int seModeSelect(dsreq* request, int frame, int bit5, int format, int x, int y, int* width, int* height,
                 std::uint32_t* value, std::uint32_t* last_block, std::uint32_t* image_size);

// Move count blocks from block first in commands of at most 10000 blocks.
// 0, or the first failing command's result (-1 for a short transfer).
int abkreadextended28(dsreq* request, unsigned char* buffer, long count, std::uint32_t first, int control,
                      std::uint32_t block_size);
int abkwriteextended2a(dsreq* request, const unsigned char* buffer, long count, std::uint32_t first, int control,
                       std::uint32_t block_size);

// One frame of 4:2:2 (720 x 486 when is525, else 720 x 576) into buffer, a
// frame buffer.  0 or -1.
int xfer_from_abekas_scsi(const char* name, unsigned char* buffer, int frame, int is525);
// One 4:2:2 frame of the given size, centred in the recorder's picture.
int xfer_to_abekas_scsi(const char* name, const unsigned char* buffer, int frame, int width, int height, int is525);

}  // namespace orvex

#endif
