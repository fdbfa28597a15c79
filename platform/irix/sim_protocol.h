// The conversation between a device driver and a device simulator over a
// Unix stream socket.  Each request is one sim_request, followed by its data
// when data goes out; each answer one sim_reply, followed by the data that
// came in.  Both ends run on one machine, so the records go as they lie in
// memory.
//
//   'S'  one SCSI command: cdb, direction and data length as in a dsreq;
//        the reply carries the driver return code, the status byte, the data
//        moved and any sense data.
//   'R'  read length bytes at offset of a device that is addressed by bytes
//        (the Accom recorders); the reply's result is the count or -errno.
//   'W'  write length bytes at offset; the same reply.
#ifndef PLATFORM_IRIX_SIM_PROTOCOL_H
#define PLATFORM_IRIX_SIM_PROTOCOL_H

#include <cstddef>
#include <cstdint>

namespace irix {

enum sim_direction : std::uint32_t { sim_none = 0, sim_in = 1, sim_out = 2 };

struct sim_request {
    std::uint32_t kind;  // 'S', 'R' or 'W'
    std::uint32_t direction;
    std::uint32_t length;
    std::uint32_t cdb_length;
    std::uint64_t offset;
    std::uint32_t timeout_ms;
    std::uint8_t cdb[16];
};

struct sim_reply {
    std::int32_t result;  // 'S': DSRT_* or 0; 'R', 'W': count or -errno
    std::uint32_t status;
    std::uint32_t transferred;
    std::uint32_t sense_length;
    std::uint8_t sense[32];
};

// The longest transfer one request may carry.
constexpr std::uint32_t sim_max_length = 64u << 20;

// Whole-record socket transfers: true when all count bytes moved.
bool sim_send(int fd, const void* data, std::size_t count);
bool sim_receive(int fd, void* data, std::size_t count);

}  // namespace irix

#endif
