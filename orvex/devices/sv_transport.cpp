// Both paths of a transport share one record device and differ only in which
// record sizes they may carry and whether closing them closes the device.
// Retrying follows the sequential drivers this device was built for: a failed
// transfer is repeated after a rewind while the error is one that a rewind can
// clear (EIO, EINTR, EACCES, or nothing moved), up to retries + 1 attempts;
// when the attempts are used up the device is gone and the process ends, since
// the device's state no longer matches the host's.
#include <orvex/devices/sv_transport.h>

#include <orvex/devices/isp_command.h>
#include <orvex/devices/sv_fatal.h>

#include <platform/irix/record_device.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace orvex {

// Opens one sequential device from a setup string and moves records to and from it through two
// handles. dtm_open parses the options, opens the node and copies the settings into both handles.
// dtm_host2isp checks the record size against the level before sending, while dtm_isp2host classes
// a record by the size that arrived. Both leave the transfer itself to one template that does the
// rewinds, retries and traces. The command handle owns the node, so it must outlive every use of
// the data handle.
int sv_debug = 0;

namespace {

constexpr int command_block_size = 2048;
constexpr std::size_t device_name_limit = 80;
constexpr int lost_device_status = -1;

int descriptor_of(const dtm_handle* handle)
{
    return handle->device_node != nullptr ? handle->device_node->descriptor() : -1;
}

void report_unknown_option(const char* options, const char* option)
{
    std::fprintf(stderr, "dtm_scsi_open: Error in setup string: %s %s\n\n", options, option);
    std::fputs("Available options for SCSI are:\n", stderr);
    std::fputs("retries=N         : Set number of retries\n", stderr);
    std::fputs("dirchange=1/0     : Set if driver requires rewind\n", stderr);
    std::fputs("level=N           : Set cmd/data divider\n", stderr);
}

// Reads errno as the attempt left it, so transfer sets errno to 0 before trying; a count of 0 is
// retried whatever errno says.
bool retryable(ssize_t result)
{
    return result == 0 || errno == EIO || errno == EINTR || errno == EACCES;
}

// One transfer with its retries.  name is the trace prefix of the direction.
template <typename move>
ssize_t transfer(dtm_handle* handle, const char* name, const void* buffer, std::size_t n, int direction,
                 move&& attempt)
{
    ++handle->transfer_id;
    const int fd = descriptor_of(handle);
    // A new handle starts at dtm_none, so its first transfer rewinds too. Each handle keeps its
    // own last direction, and with dirchange 0 neither the rewind nor the update takes place.
    if (handle->dirchange && handle->last_direction != direction) {
        dtm_scsi_rewind(handle);
        handle->last_direction = direction;
    }
    if (sv_debug & 8)
        std::fprintf(stderr, "%s (%d): id %d at %p (%zu)\n", name, fd, handle->transfer_id, buffer, n);

    int attempts = 0;
    ssize_t result = -1;
    for (;;) {
        errno = 0;
        if (attempts > 0)
            dtm_scsi_rewind(handle);
        result = attempt();
        ++attempts;
        // With retries 5 the sixth attempt is the last, as the first one is not a retry. An error
        // outside the retryable set leaves the loop at once.
        if (result > 0 || attempts == handle->retries + 1 || !retryable(result))
            break;
    }
    // Saved before the traces, since fprintf may change errno.
    const int error = errno;
    if ((sv_debug & 4) && attempts >= 2)
        std::fprintf(stderr, "%s (%d): id %d, retries %d \n", name, fd, handle->transfer_id, attempts);
    if (sv_debug & 8) {
        std::fprintf(stderr, "%s(%d): id %d retries %d res %zd errno %d\n", name, fd, handle->transfer_id, attempts,
                     result, error);
        if (error != 0)
            std::fprintf(stderr, "%s: %s\n", name, std::strerror(error));
    }
    // With retries 5, a hard error on the second attempt goes back to the caller as a negative
    // result, while six fruitless attempts fall through to sv_fatal.
    if (result > 0 || attempts < handle->retries)
        return result;
    std::fprintf(stderr, "%s (%d): Could not %s\n", name, fd, direction == dtm_sent ? "send" : "receive");
    sv_fatal(lost_device_status);
}

}  // namespace

// Defined here because the header merely declares record_device, and destroying the owning
// unique_ptr needs the complete type.
dtm_handle::~dtm_handle() = default;

// Starts from the defaults and overwrites what the text names, so a null text yields the defaults
// and a repeated option keeps its last value. An empty option, as after a trailing comma, counts
// as unknown but does not fail the call.
int dtm_parse_scsi_options(const char* options, dtm_scsi_options* out)
{
    *out = dtm_scsi_options{};
    if (options == nullptr)
        return 0;
    const std::string text = options;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string option = text.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = option.find('=');
        // Points into option, so it is valid for this round, and is null without an equals sign.
        // The prefixes dev=, dirchange= and level= contain the sign, which leaves retr as the one
        // branch that must test for null.
        const char* value = equals == std::string::npos ? nullptr : option.c_str() + equals + 1;
        if (option.compare(0, 4, "dev=") == 0) {
            if (std::strlen(value) > device_name_limit) {
                std::fprintf(stderr, "dtm_scsi_open: Device name longer than %zu characters: %s\n",
                             device_name_limit, value);
                return -1;
            }
            out->device = value;
        } else if (option.compare(0, 10, "dirchange=") == 0) {
            out->dirchange = value[0] == '1' ? 1 : 0;
        } else if (option.compare(0, 6, "level=") == 0) {
            out->level = std::atoi(value);
        } else if (option.compare(0, 4, "retr") == 0) {
            if (value != nullptr)
                out->retries = std::atoi(value);
        } else {
            report_unknown_option(options, option.c_str());
        }
        if (end == text.size())
            break;
    }
    return 0;
}

void dtm_open(std::unique_ptr<dtm_handle>* command, std::unique_ptr<dtm_handle>* data, const char* setup)
{
    *command = std::make_unique<dtm_handle>();
    *data = std::make_unique<dtm_handle>();
    (*command)->path = dtm_command_path;
    (*data)->path = dtm_data_path;

    // A bare "SCSI" has no comma, and the null options text then selects the defaults.
    const char* comma = std::strchr(setup, ',');
    if (std::strncmp(setup, "SCSI", 4) != 0) {
        std::fputs("dtm_open: Setup incorrect, check in manual\n", stderr);
        std::fprintf(stderr, "dtm_open: Was     : %s\n", setup);
        std::fputs("dtm_open: Example : SCSI,dev=/dev/nrst1\n", stderr);
        isp_panic(nullptr);
    }

    dtm_scsi_options options;
    if (dtm_parse_scsi_options(comma != nullptr ? comma + 1 : nullptr, &options) != 0)
        isp_panic(nullptr);

    std::unique_ptr<irix::record_device> node = irix::record_device::open(options.device.c_str());
    if (node == nullptr) {
        ::sleep(1);
        node = irix::record_device::open(options.device.c_str());
    }
    const int error = errno;
    if (sv_debug & 8) {
        std::fprintf(stderr, "dtm_scsi_open: device    %s\n", options.device.c_str());
        std::fprintf(stderr, "dtm_scsi_open: dirchange %d\n", options.dirchange);
        std::fprintf(stderr, "dtm_scsi_open: level     %d\n", options.level);
        std::fprintf(stderr, "dtm_scsi_open: retries   %d\n", options.retries);
        std::fprintf(stderr, "dtm_scsi_open: file      %d\n", node != nullptr ? node->descriptor() : -1);
    }
    if (node == nullptr) {
        std::fprintf(stderr, "dtm_scsi_open: Failure to open SCSI device %s\n", options.device.c_str());
        std::fprintf(stderr, "dtm_scsi_open: %s\n", std::strerror(error));
        isp_panic(nullptr);
    }

    // Both handles get the same raw pointer; moving the unique_ptr afterwards changes the owner
    // and not the address, so the pointers stay valid.
    for (dtm_handle* handle : {command->get(), data->get()}) {
        handle->type = 0;
        handle->last_direction = dtm_none;
        handle->device_node = node.get();
        handle->level = options.level;
        handle->dirchange = options.dirchange;
        handle->transfer_id = 0;
        handle->retries = options.retries;
        handle->device = options.device;
    }
    (*command)->owned = std::move(node);
}

// Closing the command handle releases the node for both paths, so the data handle must not be used
// after that. Closing the data handle just drops its borrowed pointer, as its owned is empty.
int dtm_close(dtm_handle* handle)
{
    if (handle->type != 0) {
        std::fprintf(stderr, "dtm_close: Wrong transfer type %d\n", handle->type);
        isp_panic(nullptr);
    }
    if (sv_debug & 8)
        std::fprintf(stderr, "dtm_scsi_close (%d): closing device\n", descriptor_of(handle));
    handle->owned.reset();
    handle->device_node = nullptr;
    return 0;
}

ssize_t dtm_host2isp(dtm_handle* handle, const void* buffer, std::size_t n)
{
    if (handle->type != 0) {
        std::fprintf(stderr, "dtm_host2isp: Wrong transfer type %d\n", handle->type);
        isp_panic(nullptr);
    }
    const std::size_t level = static_cast<std::size_t>(handle->level);
    const int fd = descriptor_of(handle);
    // At the default level, 2048 bytes still make a command and 2049 are the smallest data record.
    // The check comes before the transfer, so a record of the wrong size does not reach the
    // device.
    if (handle->path == dtm_command_path && n > level) {
        std::fprintf(stderr, "dtm_scsi_host2isp (%d): Size for SCSI cmd illegal %zu\n", fd, n);
        isp_panic(nullptr);
    } else if (handle->path == dtm_data_path && n <= level) {
        std::fprintf(stderr, "dtm_scsi_host2isp (%d): Size for SCSI data illegal %zu\n", fd, n);
        isp_panic(nullptr);
    }
    return transfer(handle, "dtm_scsi_host2isp", buffer, n, dtm_sent,
                    [&] { return handle->device_node->send(buffer, n); });
}

// Takes either kind of record on either handle; the length received decides. A count of 0 does not
// get as far as the return, since transfer repeats empty reads until the attempts run out and then
// calls sv_fatal.
int dtm_isp2host(dtm_handle* handle, void* buffer, std::size_t n)
{
    if (handle->type != 0) {
        std::fprintf(stderr, "dtm_isp2host: Wrong transfer type %d\n", handle->type);
        isp_panic(nullptr);
    }
    const ssize_t got = transfer(handle, "dtm_scsi_isp2host", buffer, n, dtm_received,
                                 [&] { return handle->device_node->receive(buffer, n); });
    if (got < 0)
        return -1;
    return got > handle->level ? 1 : 0;
}

int dtm_info(const dtm_handle* handle, int code)
{
    if (handle == nullptr) {
        std::fputs("dtm_info(): Called with NULL handle\n", stderr);
        sv_fatal(lost_device_status);
    }
    if (code == 1)
        return command_block_size;
    std::fprintf(stderr, "dtm_info(): Illegal code %d\n", code);
    return -1;
}

int dtm_scsi_rewind(dtm_handle* handle)
{
    const int fd = descriptor_of(handle);
    if (handle->device_node->rewind() < 0) {
        std::fprintf(stderr, "dtm_scsi_rewind: ioctl failure: %s\n", std::strerror(errno));
        return -1;
    }
    if (sv_debug & 8)
        std::fprintf(stderr, "dtm_scsi_rewind (%d): done (ioctl)\n", fd);
    return 0;
}

}  // namespace orvex
