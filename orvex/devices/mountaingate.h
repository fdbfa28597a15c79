// The MountainGate VDR, a SCSI video disk recorder that behaves like a
// sequential device: a single fixed-block WRITE(6) stores a frame, a single
// READ(6) fetches it.  Each transfer opens the device, checks that
// it is ready, moves the frame and closes it.
#ifndef ORVEX_DEVICES_MOUNTAINGATE_H
#define ORVEX_DEVICES_MOUNTAINGATE_H

#include <string>

namespace orvex {

// Result codes of the transfers.
constexpr int vdr_open_failed = -1;
constexpr int vdr_not_ready = -2;
constexpr int vdr_request_failed = -3;
constexpr int vdr_bad_status = -4;

// One frame of 720 x 486 (is625 clear: 1367 blocks) or 720 x 576 (set: 1620
// blocks) pixels of 4:2:2; the 525 transfer moves 64 bytes past the frame.
// 0 or a result code; a check condition or a short transfer is
// vdr_bad_status.
int d1wrvdr(const unsigned char* frame, int is625, const char* path);
int d1rdvdr(unsigned char* frame, int is625, const char* path);

// The text of a result code.
std::string rci_vdr_error(int code);

}  // namespace orvex

#endif
