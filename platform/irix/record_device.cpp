// Three kinds of node stand behind a record device.  A Unix socket reaches a
// simulator: each request is one SOCK_SEQPACKET message (an operation byte and
// its operands) and each answer one message that starts with the result, so
// record boundaries survive the trip.  A SCSI generic node gets the
// sequential-access commands themselves through SG_IO, in variable-block mode
// so that each command moves exactly one record.  Any other device node is
// taken for a tape-class driver that already maps read and write onto records.
#include <platform/irix/record_device.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/mtio.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace irix {

namespace {

// Closes its descriptor exactly once, when the device that holds it is destroyed. Copying is
// deleted because two owners would close the same number twice, and the second close could hit a
// descriptor opened since.
class owned_descriptor {
public:
    explicit owned_descriptor(int fd) : fd_(fd) {}
    ~owned_descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    owned_descriptor(const owned_descriptor&) = delete;
    owned_descriptor& operator=(const owned_descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Turns a reply's result word into the call's result and errno.
ssize_t result_of(std::int32_t word)
{
    // A word of 512 is returned as 512; a word of -5 sets errno to 5 and returns -1.
    if (word >= 0)
        return word;
    errno = -word;
    return -1;
}

// Every operation is one request followed by one answer on the same connection. Calls must not
// overlap, since nothing in an answer tells which request it belongs to.
class socket_device : public record_device {
public:
    explicit socket_device(int fd) : fd_(fd) {}

    ssize_t send(const void* buffer, std::size_t n) override
    {
        unsigned char op = record_protocol::send_op;
        // Gathering the operation byte and the record into one message spares a copy. The cast is
        // needed because iovec has no const form; sendmsg only reads the buffer.
        iovec parts[2] = {{&op, 1}, {const_cast<void*>(buffer), n}};
        if (!request(parts, 2))
            return -1;
        return answer(nullptr, 0);
    }

    ssize_t receive(void* buffer, std::size_t n) override
    {
        unsigned char message[5] = {record_protocol::receive_op};
        const std::uint32_t maximum = static_cast<std::uint32_t>(n);
        // The operand starts at the odd offset 1, so it is copied bytewise rather than stored
        // through a pointer.
        std::memcpy(message + 1, &maximum, sizeof maximum);
        iovec parts[1] = {{message, sizeof message}};
        if (!request(parts, 1))
            return -1;
        return answer(buffer, n);
    }

    int rewind() override
    {
        unsigned char op = record_protocol::rewind_op;
        iovec parts[1] = {{&op, 1}};
        if (!request(parts, 1))
            return -1;
        return answer(nullptr, 0) < 0 ? -1 : 0;
    }

    int descriptor() const override { return fd_.get(); }

private:
    bool request(iovec* parts, int count)
    {
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<std::size_t>(count);
        ssize_t sent;
        // A signal before anything is sent just repeats the call. MSG_NOSIGNAL makes a closed peer
        // show up as EPIPE instead of killing the process with SIGPIPE.
        do
            sent = ::sendmsg(fd_.get(), &message, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        return sent >= 0;
    }

    // The simulator's answer: the result word, then up to n bytes of record.
    ssize_t answer(void* buffer, std::size_t n)
    {
        std::int32_t word = 0;
        iovec parts[2] = {{&word, sizeof word}, {buffer, n}};
        msghdr message{};
        message.msg_iov = parts;
        // Without a buffer only the result word is read. With one, the kernel drops whatever part
        // of the message exceeds n, while the word still carries the length the simulator
        // reported.
        message.msg_iovlen = buffer != nullptr ? 2 : 1;
        ssize_t got;
        do
            got = ::recvmsg(fd_.get(), &message, 0);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return -1;
        // A closed connection gives 0 bytes here, which is not an error to recvmsg and leaves
        // errno alone.
        if (got < static_cast<ssize_t>(sizeof word)) {
            errno = EPIPE;  // the simulator has gone
            return -1;
        }
        return result_of(word);
    }

    owned_descriptor fd_;
};

// Sequential-access commands of the SCSI standard.
constexpr unsigned char rewind_command = 0x01;
constexpr unsigned char read6_command = 0x08;
constexpr unsigned char write6_command = 0x0A;
// Keeps a record shorter than the requested length from being reported as a CHECK CONDITION.
constexpr unsigned char suppress_length_error = 0x02;  // SILI
// Applies to each command, the rewind included: two minutes.
constexpr unsigned sg_timeout_ms = 120000;

class generic_scsi_device : public record_device {
public:
    explicit generic_scsi_device(int fd) : fd_(fd) {}

    ssize_t send(const void* buffer, std::size_t n) override
    {
        // The zero in byte 1 leaves the fixed-block bit clear, so the length counts the bytes of
        // one record, not blocks.
        unsigned char cdb[6] = {write6_command, 0, 0, 0, 0, 0};
        if (!set_length(cdb, n))
            return -1;
        return execute(cdb, SG_DXFER_TO_DEV, const_cast<void*>(buffer), n);
    }

    ssize_t receive(void* buffer, std::size_t n) override
    {
        unsigned char cdb[6] = {read6_command, suppress_length_error, 0, 0, 0, 0};
        if (!set_length(cdb, n))
            return -1;
        return execute(cdb, SG_DXFER_FROM_DEV, buffer, n);
    }

    int rewind() override
    {
        unsigned char cdb[6] = {rewind_command, 0, 0, 0, 0, 0};
        return execute(cdb, SG_DXFER_NONE, nullptr, 0) < 0 ? -1 : 0;
    }

    int descriptor() const override { return fd_.get(); }

private:
    // The transfer length of READ(6) and WRITE(6) has 24 bits.
    static bool set_length(unsigned char* cdb, std::size_t n)
    {
        if (n > 0xFFFFFF) {
            errno = EINVAL;
            return false;
        }
        // Most significant byte first: 699904 is 0x0AAE00 and fills the bytes with 0A, AE and 00.
        cdb[2] = static_cast<unsigned char>(n >> 16);
        cdb[3] = static_cast<unsigned char>(n >> 8);
        cdb[4] = static_cast<unsigned char>(n);
        return true;
    }

    // Runs one six-byte command and waits for it to finish. The result is the count of bytes
    // moved, or -1 with errno set.
    ssize_t execute(unsigned char* cdb, int direction, void* buffer, std::size_t n)
    {
        unsigned char sense[32] = {};
        sg_io_hdr_t io{};
        io.interface_id = 'S';
        io.cmdp = cdb;
        io.cmd_len = 6;
        io.dxfer_direction = direction;
        io.dxferp = buffer;
        io.dxfer_len = static_cast<unsigned>(n);
        io.sbp = sense;
        io.mx_sb_len = sizeof sense;
        io.timeout = sg_timeout_ms;
        if (::ioctl(fd_.get(), SG_IO, &io) < 0)
            return -1;
        // A successful ioctl only means that the command was carried out to an end. The device's
        // refusal arrives in these status fields and becomes EIO; the sense bytes are not passed
        // on.
        if (io.status != 0 || io.host_status != 0 || (io.driver_status & ~SG_INFO_OK_MASK & 0x0F) != 0) {
            errno = EIO;
            return -1;
        }
        // The residue is what was asked for but not moved: a 512-byte record read with n of 65536
        // leaves 65024, and 512 is returned.
        return static_cast<ssize_t>(n) - io.resid;
    }

    owned_descriptor fd_;
};

// Leaves everything to the driver behind the node. An interrupted call is not repeated here but
// returns -1 with EINTR.
class tape_device : public record_device {
public:
    explicit tape_device(int fd) : fd_(fd) {}

    ssize_t send(const void* buffer, std::size_t n) override { return ::write(fd_.get(), buffer, n); }
    ssize_t receive(void* buffer, std::size_t n) override { return ::read(fd_.get(), buffer, n); }
    int rewind() override
    {
        mtop operation{};
        operation.mt_op = MTREW;
        operation.mt_count = 1;
        return ::ioctl(fd_.get(), MTIOCTOP, &operation);
    }
    int descriptor() const override { return fd_.get(); }

private:
    owned_descriptor fd_;
};

std::unique_ptr<record_device> open_socket(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The limit counts the terminating null, so a path that passes this test fits the strcpy
    // below.
    if (std::strlen(path) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    std::strcpy(address.sun_path, path);
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        // close may change errno, and the caller needs the reason connect failed.
        int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    return std::make_unique<socket_device>(fd);
}

}  // namespace

std::unique_ptr<record_device> record_device::open(const char* path)
{
    struct stat info {};
    if (::stat(path, &info) < 0)
        return nullptr;
    if (S_ISSOCK(info.st_mode))
        return open_socket(path);
    // Checked before opening, so a regular file or directory is never opened for writing.
    if (!S_ISCHR(info.st_mode) && !S_ISBLK(info.st_mode)) {
        errno = ENODEV;
        return nullptr;
    }
    int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int version = 0;
    // Only a SCSI generic driver answers this request, and version 30000 (3.0.0) is the first with
    // the sg_io_hdr interface that execute relies on. A node that fails the test is driven as a
    // tape. Either way the new device takes over the descriptor.
    if (::ioctl(fd, SG_GET_VERSION_NUM, &version) == 0 && version >= 30000)
        return std::make_unique<generic_scsi_device>(fd);
    return std::make_unique<tape_device>(fd);
}

}  // namespace irix
