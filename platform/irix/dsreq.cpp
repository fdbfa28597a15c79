// Two roads for one request.  A simulator gets the command block and the
// data over its socket and answers what a target would.  A SCSI generic node
// gets an SG_IO request, whose host, driver and status words are folded into
// the devscsi return code: the callers judge a command by ds_ret and
// ds_status alone.
#include <platform/irix/dsreq.h>

#include <platform/irix/device_file.h>
#include <platform/irix/sim_protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <scsi/sg.h>
#include <sys/ioctl.h>

namespace irix {

namespace {

constexpr unsigned host_no_connect = 0x01;  // DID_NO_CONNECT
constexpr unsigned host_bus_busy = 0x02;
constexpr unsigned host_time_out = 0x03;
constexpr unsigned driver_sense = 0x08;
constexpr unsigned driver_timeout = 0x06;

int simulator_request(int fd, dsreq* r)
{
    sim_request request{};
    request.kind = 'S';
    request.direction = r->ds_datalen == 0 ? sim_none : (r->ds_flags & DSRQ_WRITE) != 0 ? sim_out : sim_in;
    request.length = r->ds_datalen;
    request.cdb_length = std::min<std::uint32_t>(r->ds_cmdlen, sizeof request.cdb);
    request.timeout_ms = r->ds_time;
    std::memcpy(request.cdb, r->ds_cmdbuf, request.cdb_length);
    if (r->ds_datalen > sim_max_length) {
        errno = EINVAL;
        return -1;
    }
    sim_reply reply{};
    if (!sim_send(fd, &request, sizeof request) ||
        (request.direction == sim_out && !sim_send(fd, r->ds_databuf, r->ds_datalen)) ||
        !sim_receive(fd, &reply, sizeof reply)) {
        errno = EIO;
        return -1;
    }
    std::uint32_t moved = std::min(reply.transferred, r->ds_datalen);
    if (request.direction == sim_in) {
        // The simulator sends what it says it moved; what does not fit is
        // read and dropped so that the conversation stays in step.
        if (!sim_receive(fd, r->ds_databuf, moved)) {
            errno = EIO;
            return -1;
        }
        for (std::uint32_t rest = reply.transferred - moved; rest > 0;) {
            unsigned char drop[4096];
            std::uint32_t piece = std::min<std::uint32_t>(rest, sizeof drop);
            if (!sim_receive(fd, drop, piece)) {
                errno = EIO;
                return -1;
            }
            rest -= piece;
        }
    }
    r->ds_ret = static_cast<std::uint8_t>(reply.result);
    r->ds_status = static_cast<std::uint8_t>(reply.status);
    r->ds_cmdsent = static_cast<std::uint8_t>(request.cdb_length);
    r->ds_datasent = moved;
    std::uint32_t sense = std::min<std::uint32_t>(
        {reply.sense_length, static_cast<std::uint32_t>(sizeof reply.sense), r->ds_senselen});
    if ((r->ds_flags & DSRQ_SENSE) == 0 || r->ds_sensebuf == nullptr)
        sense = 0;
    if (sense > 0)
        std::memcpy(r->ds_sensebuf, reply.sense, sense);
    r->ds_sensesent = static_cast<std::uint8_t>(sense);
    return 0;
}

int generic_request(int fd, dsreq* r)
{
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction =
        r->ds_datalen == 0 ? SG_DXFER_NONE : (r->ds_flags & DSRQ_WRITE) != 0 ? SG_DXFER_TO_DEV : SG_DXFER_FROM_DEV;
    io.cmd_len = r->ds_cmdlen;
    io.cmdp = r->ds_cmdbuf;
    io.dxfer_len = r->ds_datalen;
    io.dxferp = r->ds_databuf;
    io.mx_sb_len = (r->ds_flags & DSRQ_SENSE) != 0 ? r->ds_senselen : 0;
    io.sbp = r->ds_sensebuf;
    io.timeout = r->ds_time;
    if (ioctl(fd, SG_IO, &io) != 0)
        return -1;
    r->ds_status = io.status;
    r->ds_cmdsent = r->ds_cmdlen;
    r->ds_datasent = io.resid > 0 && static_cast<std::uint32_t>(io.resid) <= r->ds_datalen
                         ? r->ds_datalen - static_cast<std::uint32_t>(io.resid)
                         : r->ds_datalen;
    r->ds_sensesent = io.sb_len_wr;
    if (io.host_status == host_no_connect)
        r->ds_ret = DSRT_NOSEL;
    else if (io.host_status == host_time_out || (io.driver_status & 0x0F) == driver_timeout)
        r->ds_ret = DSRT_TIMEOUT;
    else if (io.host_status == host_bus_busy)
        r->ds_ret = DSRT_EBSY;
    else if (io.host_status != 0)
        r->ds_ret = DSRT_HOST;
    else if ((io.driver_status & driver_sense) != 0 || io.sb_len_wr > 0)
        r->ds_ret = DSRT_SENSE;
    else if (io.resid > 0)
        r->ds_ret = DSRT_SHORT;
    else
        r->ds_ret = 0;
    return 0;
}

}  // namespace

int ds_ioctl(int fd, unsigned long request, dsreq* request_record)
{
    if (request != DS_ENTER || request_record == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return is_simulator(fd) ? simulator_request(fd, request_record) : generic_request(fd, request_record);
}

}  // namespace irix
