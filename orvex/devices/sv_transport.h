// The transport under the SCSI/Video library: one sequential device node
// (irix::record_device) seen as two paths.  Records no longer than the level
// are command and reply blocks (the command path), longer ones data blocks
// (the data path).  Transfers are retried with a rewind before each retry,
// the device is rewound wherever the direction of transfer changes (for
// drivers that need it), and a device that is lost ends the process, or the
// frame call under way (sv_fatal.h): the library's callers never see a
// half-done exchange.
#ifndef ORVEX_DEVICES_SV_TRANSPORT_H
#define ORVEX_DEVICES_SV_TRANSPORT_H

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

namespace irix {
class record_device;
}

namespace orvex {

// The library's debug word: each bit switches one trace on standard error.
//   1 EPROM date at each flush        2 every atom command and query
//   4 retried transfers               8 every transport open, close, transfer
//  16 JPEG clip files                32 VTR control
//  64 memory transfers              128 silences sv_open's "sv_debug set" line
extern int sv_debug;

enum dtm_path { dtm_command_path = 0, dtm_data_path = 1 };
enum dtm_direction { dtm_none = 0, dtm_sent = 1, dtm_received = 2 };

// Options of a "SCSI,name=value,..." setup string.
struct dtm_scsi_options {
    std::string device = "/dev/tapens";
    int level = 2048;      // largest command record
    int dirchange = 1;     // rewind when the direction of transfer changes
    int retries = 5;
};

struct dtm_handle {
    int type = 0;  // 0 = SCSI, the only kind
    int path = dtm_command_path;
    std::string device;
    int last_direction = dtm_none;
    int level = 2048;
    int dirchange = 1;
    int transfer_id = 0;
    int retries = 5;
    // The command path owns the device; the data path borrows it.
    std::unique_ptr<irix::record_device> owned;
    irix::record_device* device_node = nullptr;
    ~dtm_handle();
};

// Reads the options text (what follows "SCSI,"), reporting unknown options
// on standard error.  Returns 0, or -1 for a device name over 80 characters.
int dtm_parse_scsi_options(const char* options, dtm_scsi_options* out);

// Opens both paths from a setup string ("SCSI[,options]"); ends the process
// when the string is wrong or the device cannot be opened.
void dtm_open(std::unique_ptr<dtm_handle>* command, std::unique_ptr<dtm_handle>* data, const char* setup);
int dtm_close(dtm_handle* handle);

// Sends one record: the byte count sent, or -1 when the transfer stopped on
// an error that retrying cannot mend.  A command record longer than the level
// or a data record not longer than it ends the process.
ssize_t dtm_host2isp(dtm_handle* handle, const void* buffer, std::size_t n);
// Receives one record of at most n bytes: 1 for a data record (longer than
// the level), 0 for a command record, -1 when the transfer stopped on an
// error that retrying cannot mend.
int dtm_isp2host(dtm_handle* handle, void* buffer, std::size_t n);
// Code 1: the command block size, 2048.
int dtm_info(const dtm_handle* handle, int code);
int dtm_scsi_rewind(dtm_handle* handle);

}  // namespace orvex

#endif
