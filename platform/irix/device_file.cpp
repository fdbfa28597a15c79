// A simulator keeps no position of its own: the position of each simulator
// connection lives here, and every transfer carries it.  Transfers of a
// simulator go in pieces of at most sim_max_length bytes.
#include <platform/irix/device_file.h>

#include <platform/irix/sim_protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <unordered_map>

namespace irix {

namespace {

// The stored value is the connection's next offset, and the mere presence of a descriptor is what
// is_simulator tests. connect_socket makes the entry and device_close removes it. The static is
// built on first use.
std::unordered_map<int, off_t>& simulator_positions()
{
    static std::unordered_map<int, off_t> positions;
    return positions;
}

int connect_socket(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating null, so a name as long as the array is already
    // refused; this keeps the strcpy below in bounds.
    if (std::strlen(path) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::strcpy(address.sun_path, path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may set errno itself, so the reason connect failed is saved across it.
        int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    // Entered only once connected; from here on the descriptor takes the simulator road in seek,
    // read and write.
    simulator_positions()[fd] = 0;
    return fd;
}

// One positioned transfer of a simulator; the count or -1 with errno.
long simulator_transfer(int fd, char kind, void* buffer, std::size_t count)
{
    // A reference into the map, so advancing it below also moves the start of the next transfer.
    // Looking up an unknown descriptor would create an entry, hence the callers test is_simulator
    // first.
    off_t& position = simulator_positions()[fd];
    std::size_t done = 0;
    while (done < count) {
        std::uint32_t piece = static_cast<std::uint32_t>(std::min<std::size_t>(count - done, sim_max_length));
        sim_request request{};
        request.kind = static_cast<std::uint32_t>(kind);
        request.direction = kind == 'W' ? sim_out : sim_in;
        request.length = piece;
        request.offset = static_cast<std::uint64_t>(position);
        unsigned char* at = static_cast<unsigned char*>(buffer) + done;
        sim_reply reply{};
        // Order on the wire: request, then the data of a write, then the reply; the data of a read
        // follows the reply. The chain stops at the first failure, so no reply is awaited for a
        // request that did not go out.
        if (!sim_send(fd, &request, sizeof request) || (kind == 'W' && !sim_send(fd, at, piece)) ||
            !sim_receive(fd, &reply, sizeof reply)) {
            errno = EIO;
            // Pieces already moved outweigh the error: their count is returned, and the position
            // has advanced past them.
            return done > 0 ? static_cast<long>(done) : -1;
        }
        if (reply.result < 0) {
            // A negative result carries a negated errno value.
            errno = -reply.result;
            return done > 0 ? static_cast<long>(done) : -1;
        }
        // Clamped to the piece, so that a larger answer cannot write past the caller's buffer or
        // push done beyond count.
        std::uint32_t moved = std::min<std::uint32_t>(static_cast<std::uint32_t>(reply.result), piece);
        if (kind == 'R' && !sim_receive(fd, at, moved)) {
            errno = EIO;
            return done > 0 ? static_cast<long>(done) : -1;
        }
        done += moved;
        position += moved;
        // A short piece, zero included, ends the transfer without an error, much as the end of a
        // file would.
        if (moved < piece)
            break;
    }
    return static_cast<long>(done);
}

}  // namespace

// A stream socket may take only part of the data: if 4 of 10 bytes go, the next round sends 6 from
// at + 4. MSG_NOSIGNAL turns a closed peer into a false return instead of a SIGPIPE.
bool sim_send(int fd, const void* data, std::size_t count)
{
    const char* at = static_cast<const char*>(data);
    while (count > 0) {
        ssize_t sent = send(fd, at, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        at += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool sim_receive(int fd, void* data, std::size_t count)
{
    char* at = static_cast<char*>(data);
    while (count > 0) {
        ssize_t got = recv(fd, at, count, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the peer closed the connection before the full count came, which leaves the
        // message incomplete.
        if (got <= 0)
            return false;
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

int device_open(const char* path, int flags)
{
    struct stat about{};
    // stat follows symbolic links, so a link to a socket connects too. If stat fails, open runs
    // into the problem itself and sets errno. flags matter only on the open road.
    if (stat(path, &about) == 0 && S_ISSOCK(about.st_mode))
        return connect_socket(path);
    return open(path, flags | O_CLOEXEC);
}

int device_close(int fd)
{
    // Erased before close because the system reuses descriptor numbers: a stale entry would make a
    // later plain file pass for a simulator.
    simulator_positions().erase(fd);
    return close(fd);
}

bool is_simulator(int fd)
{
    return simulator_positions().count(fd) != 0;
}

bool is_ordinary_file(int fd)
{
    // Asks about the open descriptor, not a path, so renaming the file does not change the answer.
    // A failing fstat counts as not ordinary.
    struct stat about{};
    return fstat(fd, &about) == 0 && S_ISREG(about.st_mode);
}

off_t device_seek(int fd, off_t offset)
{
    if (!is_simulator(fd))
        return lseek(fd, offset, SEEK_SET);
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    // Nothing is sent; the new offset travels with the next request.
    simulator_positions()[fd] = offset;
    return offset;
}

long device_read(int fd, void* buffer, std::size_t count)
{
    if (is_simulator(fd))
        return simulator_transfer(fd, 'R', buffer, count);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = read(fd, static_cast<char*>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return done > 0 ? static_cast<long>(done) : -1;
        // End of the file or device: what was gathered so far is the answer, possibly 0.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

long device_write(int fd, const void* buffer, std::size_t count)
{
    // The cast is only for the shared signature; with kind 'W' the buffer is read and not written.
    if (is_simulator(fd))
        return simulator_transfer(fd, 'W', const_cast<void*>(buffer), count);
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return done > 0 ? static_cast<long>(done) : -1;
        done += static_cast<std::size_t>(put);
    }
    return static_cast<long>(done);
}

}  // namespace irix
