// The SDL QuickFrame, a SCSI frame store that keeps video fields at numbered
// positions.  A field moves through a fixed data area of the device's block
// space (block 1000 on); a one-block control write at block 10 tells the
// device to store the area at a position or fetch a position into it.  A
// frame is two fields, field 1 at position n and field 2 at n + 1, held one
// after the other in the frame buffer.
//
// One process opens the device once at a time, and holds an exclusive lock
// on it while a frame moves.
#ifndef ORVEX_DEVICES_QUICKFRAME_H
#define ORVEX_DEVICES_QUICKFRAME_H

#include <orvex/devices/devscsi.h>

namespace orvex {

// Set while the QuickFrame is open.
extern bool qf_open;

// The opened and locked device, or null; a second open while one is open
// is refused with "Quickframe already open!" on standard output.
dsreq* scsi_open_quickframe(const char* path);
// Unlocks and closes the device.
int qf_scsi_close(dsreq* request);

// One field of 720 x 243 (525) or 288 (625) pixels of 4:2:2 to or from a
// position.  0 or -1; a short transfer fails.
int qf_scsi_wr_field(int position, const unsigned char* field, int is625, dsreq* request);
int qf_scsi_rd_field(int position, unsigned char* field, int is625, dsreq* request);

// One frame to or from positions n and n + 1, logging failures.  0 or -1.
int xfer_to_quickframe(const char* path, const unsigned char* frame, int position, int is525);
int xfer_from_quickframe(const char* path, unsigned char* frame, int position, int is525);

}  // namespace orvex

#endif
