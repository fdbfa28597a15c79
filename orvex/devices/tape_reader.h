// Reading frames from an Abekas digital tape into image files: the stream is
// read through dd from a drive or from a plain file, each frame's two fields
// are found by their line numbers and start codes, and the 4:2:2 video is
// written as RGB, RGBA or YUV image files (or field-file pairs).
#ifndef ORVEX_DEVICES_TAPE_READER_H
#define ORVEX_DEVICES_TAPE_READER_H

#include <orvex/app/command_settings.h>

#include <cstdint>
#include <cstdio>

namespace orvex {

// Carries out a command whose source is a tape format (23 to 26): reading
// starts at the to.start-th frame of the tape (the first is 1) and writes
// frames to.start to to.end by to.increment, skipping the frames between.
// device_flag: 0 for a drive (dd, blocks of 1024 bytes), 1 for blocks of
// 27664, 2 for a plain file.  0 when every frame was read, 1 when the tape
// ended first, -1 on failure.
int read_abekas_tape(const command_settings& command, int device_flag);

// The pieces of the reader ------------------------------------------------------

// Scans for a 4-byte word that begins FF 00 or 00 FF and equals word; answers
// it, or -1 at the end of the input.
long getsync(std::FILE* in, std::uint32_t word, int verbose);

// One frame of the video type into buffer (720 x 486 or 576 of 4:2:2): 0, -1
// on a malformed stream, -2 when the input is at its end.
int fill_yuvbuf_with_image(std::FILE* in, int video_type, unsigned char* buffer);

// Skips count frames; 0 or -1.
int skip_n_frames(int count, std::FILE* in, int video_type, int verbose, unsigned char* scratch);

// The ten colour bars of a 525 frame into a 4:2:2 buffer.
void fill_yuv_cbars(unsigned char* buffer);

}  // namespace orvex

#endif
