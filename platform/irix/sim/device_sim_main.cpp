// irix_device_sim: plays one recorder, frame store or video board on a Unix
// socket, so that orvex's drivers can be run and tested without the machine.
//
//   irix_device_sim MACHINE SOCKET [--log FILE] [--fault KIND[:WHAT]]
//                   [--fault-count N] [--block-size N] [--standard 525|625]
//
// MACHINE is abekas, quickframe, mountaingate, accom-scsi or accom-gio.  The
// socket appears once the simulator accepts connections; it serves one
// connection at a time until it is killed.  Frames written are kept in
// memory and read back by later requests.  Every command block and transfer
// is logged, one line each, to FILE: "cdb 2A 00 ... out 699904" for a SCSI
// command, "write 512 at 0" for a byte-addressed transfer, "command goto 12"
// for a recorder's text command.
//
// A fault makes the simulator answer matching requests badly: busy (status
// BUSY), nosel (no response to select), notready (CHECK CONDITION, Not
// Ready), error (CHECK CONDITION, Hardware Error) or short (half the data).
// WHAT narrows it to one SCSI opcode (hex) or to "read" or "write"; N to the
// first N matching requests.
#include <platform/irix/dsreq.h>
#include <platform/irix/sim_protocol.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

std::FILE* log_file = nullptr;

void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_line(const char* format, ...)
{
    if (log_file == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_file, format, arguments);
    va_end(arguments);
    std::fputc('\n', log_file);
    std::fflush(log_file);
}

std::uint32_t big32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void put_big32(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
}

// The answer to one SCSI command as a machine gives it.
struct scsi_answer {
    std::uint8_t status = irix::STA_GOOD;
    std::uint8_t sense_key = 0;
    std::uint32_t transferred = 0;
};

scsi_answer check_condition(std::uint8_t key)
{
    scsi_answer a;
    a.status = irix::STA_CHECK;
    a.sense_key = key;
    return a;
}

constexpr std::uint8_t illegal_request = 5;

class machine {
public:
    virtual ~machine() = default;
    // data holds what went out, or receives what comes in (sized to the
    // request's length).
    virtual scsi_answer scsi(const irix::sim_request&, bytes&) { return check_condition(illegal_request); }
    // Byte-addressed transfers: the count moved or -errno.
    virtual long read(std::uint64_t, bytes&) { return -EINVAL; }
    virtual long write(std::uint64_t, const bytes&) { return -EINVAL; }
};

// Frames by number, each created on first use.
class frame_store {
public:
    explicit frame_store(std::size_t frame_size) : frame_size_(frame_size) {}
    bytes& operator[](long number)
    {
        bytes& frame = frames_[number];
        frame.resize(frame_size_);
        return frame;
    }

private:
    std::size_t frame_size_;
    std::map<long, bytes> frames_;
};

// Block-addressed storage of the disk-like machines.
class block_disk {
public:
    explicit block_disk(std::uint32_t block_size) : block_size_(block_size) {}
    void read(std::uint32_t block, bytes& data, std::size_t count) const
    {
        for (std::size_t i = 0; block_size_ > 0 && i < count; i += block_size_) {
            auto found = blocks_.find(block + static_cast<std::uint32_t>(i / block_size_));
            std::size_t piece = std::min<std::size_t>(block_size_, count - i);
            if (found != blocks_.end())
                std::memcpy(data.data() + i, found->second.data(), piece);
            else
                std::memset(data.data() + i, 0, piece);
        }
    }
    void write(std::uint32_t block, const bytes& data, std::size_t count)
    {
        for (std::size_t i = 0; block_size_ > 0 && i < count; i += block_size_) {
            bytes& stored = blocks_[block + static_cast<std::uint32_t>(i / block_size_)];
            stored.resize(block_size_);
            std::memcpy(stored.data(), data.data() + i, std::min<std::size_t>(block_size_, count - i));
        }
    }

private:
    std::uint32_t block_size_;
    std::map<std::uint32_t, bytes> blocks_;
};

// The Abekas disk recorder: frames as runs of blocks and the 25-byte mode
// page that sets the window.
class abekas : public machine {
public:
    abekas(std::uint32_t block_size, bool standard525) : block_size_(block_size), standard525_(standard525), disk_(block_size) {}

    scsi_answer scsi(const irix::sim_request& r, bytes& data) override
    {
        scsi_answer a;
        switch (r.cdb[0]) {
        case 0x00:
            return a;
        case 0x25: {
            std::uint8_t answer[8];
            put_big32(answer, 4000000);
            put_big32(answer + 4, block_size_);
            return give(answer, sizeof answer, data);
        }
        case 0x1A: {
            std::uint8_t answer[25];
            std::memcpy(answer, page_, sizeof answer);
            std::uint32_t size = 2u * (page_[12] << 8 | page_[13]) * (page_[14] << 8 | page_[15]);
            answer[5] = static_cast<std::uint8_t>(size >> 16);
            answer[6] = static_cast<std::uint8_t>(size >> 8);
            answer[7] = static_cast<std::uint8_t>(size);
            answer[22] = standard525_ ? 0x80 : 0x00;
            return give(answer, sizeof answer, data);
        }
        case 0x15:
            std::memcpy(page_, data.data(), std::min<std::size_t>(data.size(), sizeof page_));
            a.transferred = static_cast<std::uint32_t>(data.size());
            return a;
        case 0x28:
        case 0x2A: {
            std::uint32_t block = big32(r.cdb + 2);
            std::size_t count = static_cast<std::size_t>(r.cdb[7] << 8 | r.cdb[8]) * block_size_;
            count = std::min(count, data.size());
            if (r.cdb[0] == 0x28)
                disk_.read(block, data, count);
            else
                disk_.write(block, data, count);
            a.transferred = static_cast<std::uint32_t>(count);
            return a;
        }
        default:
            return check_condition(illegal_request);
        }
    }

private:
    static scsi_answer give(const std::uint8_t* answer, std::size_t size, bytes& data)
    {
        scsi_answer a;
        std::size_t n = std::min(size, data.size());
        std::memcpy(data.data(), answer, n);
        a.transferred = static_cast<std::uint32_t>(n);
        return a;
    }

    std::uint32_t block_size_;
    bool standard525_;
    std::uint8_t page_[25] = {};
    block_disk disk_;
};

// The QuickFrame: a data area from block 1000 and a control block at 10 that
// stores the area at a position or fetches a position into it.
class quickframe : public machine {
public:
    scsi_answer scsi(const irix::sim_request& r, bytes& data) override
    {
        if (r.cdb[0] == 0x00)
            return {};
        if (r.cdb[0] != 0x28 && r.cdb[0] != 0x2A)
            return check_condition(illegal_request);
        std::uint32_t block = big32(r.cdb + 2);
        std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(r.cdb[7] << 8 | r.cdb[8]) * 512, data.size());
        scsi_answer a;
        a.transferred = static_cast<std::uint32_t>(count);
        if (block == control_block && r.cdb[0] == 0x2A && count >= 8) {
            long position = static_cast<long>(big32(data.data() + 4));
            if (data[0] == 2)
                fields_[position] = area_;
            else if (data[0] == 1)
                area_ = stored(position);
            else
                return check_condition(illegal_request);
            log_line("%s position %ld", data[0] == 2 ? "store" : "fetch", position);
            return a;
        }
        if (block < area_block || (block - area_block) * 512 + count > area_.size())
            return check_condition(illegal_request);
        std::uint8_t* at = area_.data() + (block - area_block) * 512;
        if (r.cdb[0] == 0x28)
            std::memcpy(data.data(), at, count);
        else
            std::memcpy(at, data.data(), count);
        return a;
    }

private:
    // A position never stored holds zeros.
    const bytes& stored(long position)
    {
        bytes& field = fields_[position];
        field.resize(area_size);
        return field;
    }

    static constexpr std::uint32_t control_block = 10;
    static constexpr std::uint32_t area_block = 1000;
    static constexpr std::size_t area_size = 810 * 512;
    bytes area_ = bytes(area_size);
    std::map<long, bytes> fields_;
};

// The MountainGate VDR: one frame in with WRITE(6), the same out with READ(6).
class mountaingate : public machine {
public:
    scsi_answer scsi(const irix::sim_request& r, bytes& data) override
    {
        scsi_answer a;
        switch (r.cdb[0]) {
        case 0x00:
            return a;
        case 0x08:
            frame_.resize(data.size());
            std::memcpy(data.data(), frame_.data(), data.size());
            a.transferred = static_cast<std::uint32_t>(data.size());
            return a;
        case 0x0A:
            frame_ = data;
            a.transferred = static_cast<std::uint32_t>(data.size());
            return a;
        default:
            return check_condition(illegal_request);
        }
    }

private:
    bytes frame_;
};

// A frame number from a recorder's text command "goto N".
bool parse_goto(const std::string& text, long* number)
{
    char* end = nullptr;
    if (text.compare(0, 5, "goto ") != 0)
        return false;
    *number = std::strtol(text.c_str() + 5, &end, 10);
    return end != text.c_str() + 5;
}

// The Accom recorder as a SCSI disk: a command block at byte 0 and one frame
// window per line standard, both showing the frame of the last "goto".
class accom_scsi : public machine {
public:
    long write(std::uint64_t offset, const bytes& data) override
    {
        if (offset == 0 && data.size() == 512) {
            std::string text(reinterpret_cast<const char*>(data.data()), strnlen(reinterpret_cast<const char*>(data.data()), 512));
            log_line("command %s", text.c_str());
            if (!parse_goto(text, &current_))
                return -EINVAL;
            return static_cast<long>(data.size());
        }
        bytes* frame = window(offset, data.size());
        if (frame == nullptr)
            return -ENXIO;
        std::memcpy(frame->data() + (offset - start(offset)), data.data(), data.size());
        return static_cast<long>(data.size());
    }

    long read(std::uint64_t offset, bytes& data) override
    {
        bytes* frame = window(offset, data.size());
        if (frame == nullptr)
            return -ENXIO;
        std::memcpy(data.data(), frame->data() + (offset - start(offset)), data.size());
        return static_cast<long>(data.size());
    }

private:
    static constexpr std::uint64_t start525 = 671907840, size525 = 699904;
    static constexpr std::uint64_t start625 = 663961600, size625 = 829952;

    static std::uint64_t start(std::uint64_t offset) { return offset >= start525 ? start525 : start625; }

    bytes* window(std::uint64_t offset, std::size_t count)
    {
        if (offset >= start525 && offset + count <= start525 + size525)
            return &frames525_[current_];
        if (offset >= start625 && offset + count <= start625 + size625)
            return &frames625_[current_];
        return nullptr;
    }

    long current_ = 0;
    frame_store frames525_{size525};
    frame_store frames625_{size625};
};

// The Accom recorder on its GIO board: 4096-byte packed text commands, each
// answered by a 4096-byte block, and whole frames of 32-bit pixels.
class accom_gio : public machine {
public:
    long write(std::uint64_t, const bytes& data) override
    {
        if (data.size() == block) {
            std::string text;
            for (std::size_t i = 0; i + 1 < block && data[i] == 0x5F && data[i + 1] == 0x5F; i += 4) {
                if (i + 2 >= block || data[i + 2] == 0)
                    break;
                text += static_cast<char>(data[i + 2]);
                if (i + 3 >= block || data[i + 3] == 0)
                    break;
                text += static_cast<char>(data[i + 3]);
            }
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            log_line("command %s", text.c_str());
            answer_pending_ = true;
            return parse_goto(text, &current_) ? static_cast<long>(block) : -EINVAL;
        }
        if (data.size() != size525 && data.size() != size625)
            return -EINVAL;
        store(data.size())[current_] = data;
        return static_cast<long>(data.size());
    }

    long read(std::uint64_t, bytes& data) override
    {
        if (data.size() == block) {
            if (!answer_pending_)
                return -EIO;
            answer_pending_ = false;
            std::memset(data.data(), 0, block);
            std::memcpy(data.data(), "__OK", 4);
            return static_cast<long>(block);
        }
        if (data.size() != size525 && data.size() != size625)
            return -EINVAL;
        bytes& frame = store(data.size())[current_];
        frame.resize(data.size());  // a frame never written reads as zeros
        data = frame;
        return static_cast<long>(data.size());
    }

private:
    static constexpr std::size_t block = 4096, size525 = 1400832, size625 = 1662976;

    std::map<long, bytes>& store(std::size_t size) { return size == size525 ? frames525_ : frames625_; }

    long current_ = 0;
    bool answer_pending_ = false;
    std::map<long, bytes> frames525_, frames625_;
};

// Which requests answer badly, and how.
struct fault {
    std::string kind;     // empty: none
    int opcode = -1;      // a SCSI opcode only
    char transfer = 0;    // 'R' or 'W' only
    long remaining = -1;  // -1: every matching request

    bool applies(const irix::sim_request& r)
    {
        if (kind.empty() || remaining == 0)
            return false;
        if (opcode >= 0 && (r.kind != 'S' || r.cdb[0] != opcode))
            return false;
        if (transfer != 0 && r.kind != static_cast<std::uint32_t>(transfer))
            return false;
        if (remaining > 0)
            --remaining;
        return true;
    }
};

void log_request(const irix::sim_request& r)
{
    if (r.kind != 'S') {
        log_line("%s %u at %llu", r.kind == 'R' ? "read" : "write", r.length,
                 static_cast<unsigned long long>(r.offset));
        return;
    }
    std::string text = "cdb";
    char hex[4];
    for (std::uint32_t i = 0; i < r.cdb_length && i < sizeof r.cdb; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", r.cdb[i]);
        text += hex;
    }
    const char* direction = r.direction == irix::sim_in ? "in" : r.direction == irix::sim_out ? "out" : "none";
    log_line("%s %s %u", text.c_str(), direction, r.length);
}

// Serves one request; false when the connection is over.
bool serve(int fd, machine& m, fault& f)
{
    irix::sim_request r{};
    if (!irix::sim_receive(fd, &r, sizeof r) || r.length > irix::sim_max_length)
        return false;
    bytes data(r.length);
    bool outgoing = r.kind == 'W' || (r.kind == 'S' && r.direction == irix::sim_out);
    if (outgoing && !irix::sim_receive(fd, data.data(), data.size()))
        return false;
    log_request(r);
    const bool faulty = f.applies(r);
    irix::sim_reply reply{};
    bytes in;

    if (r.kind == 'S') {
        scsi_answer a;
        if (faulty && f.kind == "busy")
            a.status = irix::STA_BUSY;
        else if (faulty && f.kind == "nosel")
            reply.result = irix::DSRT_NOSEL;
        else if (faulty && f.kind == "notready")
            a = check_condition(2);
        else if (faulty && f.kind == "error")
            a = check_condition(4);
        else
            a = m.scsi(r, data);
        if (faulty && f.kind == "short") {
            a.transferred /= 2;
            reply.result = irix::DSRT_SHORT;
        }
        if (a.status == irix::STA_CHECK) {
            reply.result = irix::DSRT_SENSE;
            reply.sense_length = 18;
            reply.sense[0] = 0x70;
            reply.sense[2] = a.sense_key;
            reply.sense[7] = 10;
        }
        reply.status = a.status;
        reply.transferred = reply.result == irix::DSRT_NOSEL ? 0 : a.transferred;
        if (r.direction == irix::sim_in)
            in.assign(data.begin(), data.begin() + reply.transferred);
    } else {
        long moved;
        if (faulty && f.kind != "short")
            moved = -EIO;
        else if (r.kind == 'R')
            moved = m.read(r.offset, data);
        else
            moved = m.write(r.offset, data);
        if (faulty && moved > 0)
            moved /= 2;
        reply.result = static_cast<std::int32_t>(moved);
        if (r.kind == 'R' && moved > 0)
            in.assign(data.begin(), data.begin() + moved);
        reply.transferred = static_cast<std::uint32_t>(in.size());
    }
    return irix::sim_send(fd, &reply, sizeof reply) && irix::sim_send(fd, in.data(), in.size());
}

int usage()
{
    std::fputs("usage: irix_device_sim abekas|quickframe|mountaingate|accom-scsi|accom-gio SOCKET"
               " [--log FILE] [--fault KIND[:WHAT]] [--fault-count N] [--block-size N] [--standard 525|625]\n",
               stderr);
    return 2;
}

int listen_on(const std::string& path)
{
    // Bound under a passing name and renamed once listening, so that a
    // client never finds a socket that refuses it.
    std::string passing = path + ".starting";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (passing.size() >= sizeof address.sun_path)
        return -1;
    std::strcpy(address.sun_path, passing.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    unlink(passing.c_str());
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
        rename(passing.c_str(), path.c_str()) != 0)
        return -1;
    return fd;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string kind = argv[1];
    const std::string path = argv[2];
    fault f;
    std::uint32_t block_size = 512;
    bool standard525 = true;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--log") {
            log_file = std::fopen(value.c_str(), "a");
        } else if (option == "--fault") {
            std::size_t colon = value.find(':');
            f.kind = value.substr(0, colon);
            if (colon != std::string::npos) {
                std::string what = value.substr(colon + 1);
                if (what == "read" || what == "write")
                    f.transfer = what == "read" ? 'R' : 'W';
                else
                    f.opcode = static_cast<int>(std::strtol(what.c_str(), nullptr, 16));
            }
        } else if (option == "--fault-count") {
            f.remaining = std::atol(value.c_str());
        } else if (option == "--block-size") {
            block_size = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--standard") {
            standard525 = value != "625";
        } else {
            return usage();
        }
    }

    std::unique_ptr<machine> m;
    if (kind == "abekas")
        m = std::make_unique<abekas>(block_size, standard525);
    else if (kind == "quickframe")
        m = std::make_unique<quickframe>();
    else if (kind == "mountaingate")
        m = std::make_unique<mountaingate>();
    else if (kind == "accom-scsi")
        m = std::make_unique<accom_scsi>();
    else if (kind == "accom-gio")
        m = std::make_unique<accom_gio>();
    else
        return usage();

    std::signal(SIGPIPE, SIG_IGN);
    int listener = listen_on(path);
    if (listener < 0) {
        std::perror("irix_device_sim");
        return 1;
    }
    for (;;) {
        int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        while (serve(fd, *m, f)) {
        }
        close(fd);
    }
}
