// Writing a sequence of images to an Abekas digital tape (A60 or A66, 525 or
// 625 lines): the tape header, a black frame, one tape frame per image and a
// last black frame, to a tape drive through dd or into a plain file.  The
// writer can wait for images that a renderer is still producing; a file
// named "stop" ends such a wait.
#ifndef ORVEX_DEVICES_TAPE_WRITER_H
#define ORVEX_DEVICES_TAPE_WRITER_H

#include <orvex/app/command_settings.h>

namespace orvex {

// Carries out a command whose destination is a tape format (23 to 26):
// the source side names the images (raw RGB of depth 4 as code 31), the
// destination side's base the drive or file.  device_flag: 0 for a drive
// (dd, blocks of 1024 bytes), 1 for a drive with blocks of 27664, 2 for a
// plain file.  0 when every image was written, -1 on any failure.
//
// ORVEX_NO_INITIAL_BLACK_FRAME set to "yes" (any case) leaves out the first
// black frame; ORVEX_NO_FINAL_BLACK_FRAME set to anything but "no" the last.
int write_abekas_tape(const command_settings& command, int device_flag);

}  // namespace orvex

#endif
