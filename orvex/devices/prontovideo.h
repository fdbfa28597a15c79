// Frames of a ProntoVideo recorder, a SCSI/Video device, as the command
// engine reads and writes them: 4:2:2 YUV, 2 bytes a pixel, one page a frame.
// Each call opens the device (the one "SCSIVIDEO_CMD" names, else the
// default SCSI setup), moves one frame and closes it again.  Failures are
// logged with the library's text; both return 0 or -1.
#ifndef ORVEX_DEVICES_PRONTOVIDEO_H
#define ORVEX_DEVICES_PRONTOVIDEO_H

#include <cstddef>

namespace orvex {

// Reads page into buffer, which holds capacity bytes, and reports the
// frame's size.  A frame larger than the buffer is refused.
int mms_read(unsigned char* buffer, std::size_t capacity, int* width, int* height, int page);
// Writes a width x height frame into page; the size must be the device's.
int mms_write(const unsigned char* buffer, int width, int height, int page);

}  // namespace orvex

#endif
