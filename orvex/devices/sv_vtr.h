// Mastering a video tape recorder from the SCSI/Video device: preroll to a
// timecode (with the optional settings of "SCSIVIDEO_MASTER"), edits that
// record the device's output on tape or load the tape's output into the
// device, waiting for their end, direct tape operations and the tape's error
// texts.  A System V semaphore registered with sv_semaphore is set to 0 as an
// edit starts, so that another process can start in step with the tape.
#ifndef ORVEX_DEVICES_SV_VTR_H
#define ORVEX_DEVICES_SV_VTR_H

#include <orvex/devices/sv_handle.h>

#include <cstdint>

namespace orvex {

const char* sv_vtrerror(const sv_handle* handle, int code);
int sv_semaphore(sv_handle* handle, int set_id, int number);
int sv_vtrmaster(sv_handle* handle, int operation, int value);

int sv_vtrpreroll(sv_handle* handle, std::uint32_t timecode, int live, int black);
// Start an edit of frames at the timecode and wait until its edit point is
// near; edit gets the edit point in tape frames.
int sv_vtrsave(sv_handle* handle, std::uint32_t timecode, int frames, std::int32_t* edit);
int sv_vtrload(sv_handle* handle, std::uint32_t timecode, int frames, std::int32_t* edit);
int sv_vtrwait(sv_handle* handle, int record_mode);
int sv_vtredit(sv_handle* handle, std::uint32_t timecode, int frames);
// With poll_only: -1 while an edit or recording runs, else 0 or 22.
int sv_wait(sv_handle* handle, int poll_only);

}  // namespace orvex

#endif
