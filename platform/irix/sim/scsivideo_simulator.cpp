// scsivideo_simulator: a SCSI/Video device on a Unix socket, for tests and for
// running orvex without the hardware.
//
//   scsivideo_simulator --socket PATH [--log FILE] [options]
//
// It listens on a SOCK_SEQPACKET socket and serves one host connection at a
// time, keeping its pages from one connection to the next.  Records up to the
// command level (2048 bytes) are command blocks: each command is carried out
// and each query answered, and the reply block carries the firmware code in
// word 0 and the block id it answers.  Longer records are data blocks of the
// transfer last started (atom 0 attribute 5): pages written and read, a JPEG
// stream recorded or displayed, firmware downloaded.  Every command, record
// and rewind is logged, one line each.
//
// Options: --firmware N (12), --size WxH (720x486), --pages N (100),
// --bits 8|10, --fps N (25), --genlock 0|1 (1), --dram 0|1 (1),
// --edit-ahead FRAMES (40): how far ahead of the VTR an edit point is set,
// --preroll-ms N (200), --vtr-step N: the VTR moves N frames at each reading
// of its position or timecode instead of in real time, --jpeg-frames N (2), --jpeg-start HEX (FFD8): first
// two bytes of the recorded stream, --jpeg-header N (600): its header's
// length, --jpeg-ac N (0), --jpeg-sink FILE: where
// the JPEG data sent to the device is kept, --debug-text TEXT,
// and faults: --fail-transfers N (the next N records fail with EIO),
// --fail-after N (the first N records go through before those failures),
// --wrong-block-id, --refuse A:B (atom A attribute B answers result 5),
// --vtr-error N (reported once a preroll starts), --pin A:B=V (a query of
// atom A attribute B always answers V).
#include <platform/irix/record_device.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace protocol = irix::record_protocol;
using clock_type = std::chrono::steady_clock;
using bytes = std::vector<unsigned char>;

constexpr std::size_t command_level = 2048;
constexpr std::size_t data_block = 64512;
// Set in a command word, this bit asks for an attribute's value instead of setting it. run_block
// strips it before its look-ups, so a refused key covers both the query and the command.
constexpr std::uint32_t query_bit = 0x80000000u;
constexpr std::int32_t refused_result = 5;

// Packs both numbers into one word, atom in the upper half: key(5, 0x0D) is 0x0005000D. That is a
// command word without query_bit, so run_block can compare the two directly, and constexpr lets it
// label the cases in answer and command.
constexpr std::uint32_t key(int atom, int attribute)
{
    return static_cast<std::uint32_t>(atom) << 16 | static_cast<std::uint32_t>(attribute);
}

struct options {
    std::string socket_path;
    std::string log_path;
    int firmware = 12;
    int width = 720;
    int height = 486;
    int pages = 100;
    int bits = 8;
    // main raises this to at least 1, because vtr_timecode divides by it.
    int fps = 25;
    int genlock = 1;
    int dram = 1;
    int edit_ahead = 40;
    int preroll_ms = 200;
    int vtr_step = 0;
    int jpeg_frames = 2;
    int jpeg_start = 0xFFD8;
    int jpeg_ac = 0;
    // main raises this to at least 2, since canned_jpeg writes the two start bytes into the header
    // without testing its length.
    int jpeg_header = 600;
    std::string jpeg_sink;
    std::string debug_text = "SCSI/Video simulator";
    int fail_transfers = 0;
    int fail_after = 0;
    bool wrong_block_id = false;
    std::vector<std::uint32_t> refused;
    int vtr_error = 0;
    std::map<std::uint32_t, std::int32_t> pinned;
};

// Words in command blocks and in the JPEG stream are big-endian whatever the machine: bytes 00 05
// 00 0D read as 0x0005000D. The result word and the receive length of the socket messages go in
// the machine's own order instead.
std::uint32_t get_word(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void put_word(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Puts two decimal digits into one byte, one per nibble: 25 gives 2 << 4 | 5, which is 0x25. It
// holds for 0 to 99.
int bcd(int v)
{
    return (v / 10) << 4 | v % 10;
}

// The recorded JPEG stream: a header (600 bytes unless told otherwise), per frame two fields and the
// 260-byte frame end, then the frame table and the "DVS100" trailer, padded
// with 0xFF to whole data blocks.
bytes canned_jpeg(const options& o, int frames, int width, int height)
{
    // With one frame and the 600-byte header, two fields of 30006 bytes and the 260-byte frame end
    // put the table at offset 60872. Its 16 bytes and the 64-byte trailer bring the stream to
    // 60952, and the fill takes it to one block of 64512.
    bytes s(static_cast<std::size_t>(o.jpeg_header), 0x11);
    s[0] = static_cast<unsigned char>(o.jpeg_start >> 8);
    s[1] = static_cast<unsigned char>(o.jpeg_start);
    std::vector<std::uint32_t> table;
    for (int f = 0; f < frames; ++f) {
        for (int field = 0; field < 2; ++field) {
            const std::size_t start = s.size();
            const unsigned char head[4] = {0xFF, 0xFF, 0xFF, 0xDA};
            s.insert(s.end(), head, head + 4);
            // The payload stays within 1 to 200, so no byte of it can be taken for the 0xFF that
            // opens a marker.
            for (int i = 0; i < 30000; ++i)
                s.push_back(static_cast<unsigned char>((i * 7 + f * 13 + field) % 200 + 1));
            s.push_back(0xFF);
            s.push_back(0xD9);
            table.push_back(static_cast<std::uint32_t>(start));
            table.push_back(static_cast<std::uint32_t>(s.size() - start));
        }
        // A JPEG comment segment: its length 0x00FE is 254 and counts its own two bytes, so 252
        // bytes follow. With the four closing bytes that makes 4 + 252 + 4 = 260.
        const unsigned char comment[4] = {0xFF, 0xFE, 0x00, 0xFE};
        s.insert(s.end(), comment, comment + 4);
        s.insert(s.end(), 252, 0);
        const unsigned char fill[4] = {0xFF, 0xFF, 0xFF, 0xE2};
        s.insert(s.end(), fill, fill + 4);
    }
    const std::size_t table_offset = s.size();
    for (std::uint32_t v : table) {
        unsigned char w[4];
        put_word(w, v);
        s.insert(s.end(), w, w + 4);
    }
    unsigned char trailer[64] = {};
    std::memcpy(trailer, "DVS100", 6);
    put_word(trailer + 16, static_cast<std::uint32_t>(width));
    put_word(trailer + 20, static_cast<std::uint32_t>(height));
    put_word(trailer + 24, static_cast<std::uint32_t>(frames));
    put_word(trailer + 28, static_cast<std::uint32_t>(table_offset));
    put_word(trailer + 32, static_cast<std::uint32_t>(o.jpeg_header));
    put_word(trailer + 36, static_cast<std::uint32_t>(o.jpeg_ac));
    trailer[63] = 0x01;  // the stream ends on a byte that is not fill
    s.insert(s.end(), trailer, trailer + 64);
    // At least four bytes of fill end the last block: that is how the host
    // knows the stream has ended.
    s.resize((s.size() + 4 + data_block - 1) / data_block * data_block, 0xFF);
    return s;
}

class device {
public:
    // The options are held by reference and the log by pointer, so both must outlive the device. A
    // null log is allowed and turns note off.
    device(const options& o, std::FILE* log)
        : o_(o), log_(log), pass_left_(o.fail_after), fail_left_(o.fail_transfers)
    {
    }

    // One request of the host; returns the answer message.
    bytes serve(const unsigned char* message, std::size_t n)
    {
        if (n == 0)
            return result(-EINVAL);
        // The first byte picks the operation and the rest is its argument: the record for a send,
        // a four-byte maximum for a receive. A receive too short to hold the maximum is served
        // with 0 and gets the length word alone.
        switch (message[0]) {
        case protocol::send_op:
            return take(message + 1, n - 1);
        case protocol::receive_op: {
            std::uint32_t maximum = 0;
            if (n >= 5)
                std::memcpy(&maximum, message + 1, sizeof maximum);
            return give(maximum);
        }
        case protocol::rewind_op:
            note("rewind");
            return result(0);
        default:
            return result(-EINVAL);
        }
    }

private:
    static bytes result(std::int32_t word)
    {
        bytes out(sizeof word);
        std::memcpy(out.data(), &word, sizeof word);
        return out;
    }

    void note(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (log_ == nullptr)
            return;
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(log_, format, arguments);
        va_end(arguments);
        std::fputc('\n', log_);
        std::fflush(log_);
    }

    // Sends and receives draw on the same two counters. With fail_after 2 and fail_transfers 1,
    // the first two records pass, the third fails and later ones pass.
    bool injected_failure(const char* what, std::size_t n)
    {
        if (fail_left_ <= 0)
            return false;
        if (pass_left_ > 0) {
            --pass_left_;
            return false;
        }
        --fail_left_;
        note("record %s %zu failed EIO", what, n);
        return true;
    }

    bytes take(const unsigned char* record, std::size_t n)
    {
        // A failed send is dropped before anything is carried out, so the host can send the same
        // block again without its commands running twice.
        if (injected_failure("send", n))
            return result(-EIO);
        note("record send %zu", n);
        if (n <= command_level)
            run_block(record, n);
        else
            store_data(record, n);
        return result(static_cast<std::int32_t>(n));
    }

    bytes give(std::size_t maximum)
    {
        // Tested before reply_ is taken, so a reply whose receive failed is still there for the
        // next one.
        if (injected_failure("receive", maximum))
            return result(-EIO);
        bytes record;
        // A pending reply goes out before transfer data, and the swap empties reply_ so that it
        // goes out once. Otherwise the host gets full data blocks: a page of 699840 bytes takes
        // eleven, the last with 54720 bytes and then zeros. Receives past the end give blocks of
        // zeros.
        if (!reply_.empty()) {
            record.swap(reply_);
        } else {
            record.assign(data_block, 0);
            if (outgoing_at_ < outgoing_.size()) {
                const std::size_t k = std::min(data_block, outgoing_.size() - outgoing_at_);
                std::copy_n(outgoing_.begin() + static_cast<std::ptrdiff_t>(outgoing_at_), k, record.begin());
                outgoing_at_ += k;
            }
        }
        note("record receive %zu", record.size());
        // The length word tells the record's full size even where only maximum bytes of it follow;
        // the rest is not kept for a later receive.
        const std::size_t k = std::min(record.size(), maximum);
        const std::int32_t length = static_cast<std::int32_t>(record.size());
        bytes out(sizeof length + k);
        std::memcpy(out.data(), &length, sizeof length);
        std::memcpy(out.data() + sizeof length, record.data(), k);
        return out;
    }

    void store_data(const unsigned char* record, std::size_t n)
    {
        // These streams come without a length known beforehand, so they are counted instead of
        // stored in a page. The sink file is opened to append and closed for each record, so it
        // can be read between records.
        if (sinking_) {
            received_ += n;
            if (transfer_type_ == 32 && !o_.jpeg_sink.empty())
                if (std::FILE* sink = std::fopen(o_.jpeg_sink.c_str(), "ab")) {
                    std::fwrite(record, 1, n, sink);
                    std::fclose(sink);
                }
            note("%s bytes %zu", transfer_type_ == 32 ? "jpeg" : "firmware", received_);
            return;
        }
        if (incoming_ == nullptr) {
            note("data without a transfer");
            return;
        }
        // Bytes beyond the size start_transfer gave the page are dropped, so a last record padded
        // to a whole block cannot overrun it: with 54720 bytes of room, a record of 64512 stores
        // 54720.
        const std::size_t room = incoming_->size() > incoming_at_ ? incoming_->size() - incoming_at_ : 0;
        const std::size_t k = std::min(n, room);
        std::copy_n(record, k, incoming_->begin() + static_cast<std::ptrdiff_t>(incoming_at_));
        incoming_at_ += k;
    }

    void run_block(const unsigned char* block, std::size_t n)
    {
        // The reply is as long as the block it answers and replaces one the host has not fetched.
        // A block under 64 bytes lacks a whole header and is answered with zeros only.
        reply_.assign(n, 0);
        if (n < 64) {
            note("short command block %zu", n);
            return;
        }
        const std::uint32_t count = get_word(block + 4);
        const std::uint32_t id = get_word(block + 12);
        note("block %u commands %u", id, count);
        put_word(reply_.data(), static_cast<std::uint32_t>(o_.firmware));
        put_word(reply_.data() + 12, o_.wrong_block_id ? id + 1 : id);
        // Commands are pairs of words from byte 64 on, and the reply puts outcome and value at the
        // same offsets. The loop ends at the count or at the last pair that fits whole, whichever
        // comes first: a 2048-byte block holds 248 pairs, whatever its count says.
        for (std::uint32_t k = 0; k < count && 72 + 8 * k <= n; ++k) {
            const std::uint32_t code = get_word(block + 64 + 8 * k);
            const std::uint32_t parameter = get_word(block + 68 + 8 * k);
            std::int32_t value = 0;
            std::int32_t outcome = 0;
            const std::uint32_t which = code & ~query_bit;
            if (std::find(o_.refused.begin(), o_.refused.end(), which) != o_.refused.end()) {
                outcome = refused_result;
                value = 0x7777;
                note("refused %02x:%04x", which >> 16, which & 0xFFFF);
            } else if (code & query_bit) {
                value = answer(which);
                note("query %02x:%04x = %d", which >> 16, which & 0xFFFF, value);
            } else {
                note("cmd %02x:%04x = %d", which >> 16, which & 0xFFFF, static_cast<std::int32_t>(parameter));
                command(which, static_cast<std::int32_t>(parameter));
            }
            put_word(reply_.data() + 64 + 8 * k, static_cast<std::uint32_t>(outcome));
            put_word(reply_.data() + 68 + 8 * k, static_cast<std::uint32_t>(value));
        }
    }

    std::int32_t attribute(std::uint32_t which) const
    {
        auto found = attributes_.find(which);
        return found != attributes_.end() ? found->second : 0;
    }

    // The VTR's position in frames; advance is a reading by the host, which
    // moves a VTR that steps by readings.
    int vtr_position(bool advance = false)
    {
        // A VTR not yet told to roll stands at 0, and a rolling one starts from 90000, which is
        // one hour at 25 frames a second. In real time, 2000 ms at that rate give 90000 + 50.
        if (!rolling_)
            return 0;
        if (o_.vtr_step > 0) {
            if (advance)
                vtr_steps_ += o_.vtr_step;
            return 90000 + vtr_steps_;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - rolled_at_);
        return 90000 + static_cast<int>(elapsed.count() * o_.fps / 1000);
    }

    // Preroll exists only in real time: a VTR that moves by readings is ready at once, since the
    // clock plays no part in its position.
    bool prerolling() const
    {
        return rolling_ && o_.vtr_step == 0 && clock_type::now() - rolled_at_ < std::chrono::milliseconds(o_.preroll_ms);
    }

    // Hours go in the lowest byte and frames in the highest. At 25 fps, position 90030 is 1 hour,
    // 0 minutes, 1 second and 5 frames, so the word is 0x05010001.
    std::int32_t vtr_timecode()
    {
        const int p = vtr_position(true);
        const int frames = p % o_.fps, seconds = p / o_.fps % 60, minutes = p / o_.fps / 60 % 60;
        const int hours = p / o_.fps / 3600 % 24;
        return bcd(hours) | bcd(minutes) << 8 | bcd(seconds) << 16 | bcd(frames) << 24;
    }

    std::int32_t answer(std::uint32_t which)
    {
        // A pinned value returns before the switch, so pinning a key also stops its side effects,
        // such as raising the counter or moving a stepping VTR.
        auto pinned = o_.pinned.find(which);
        if (pinned != o_.pinned.end())
            return pinned->second;
        switch (which) {
        case key(0, 7):
            return ++counter_;
        // The debug text is fetched piecemeal: 0:9 rewinds it and gives its length, then each 0:8
        // gives one character, and 0 past the end.
        case key(0, 9):
            debug_at_ = 0;
            return static_cast<std::int32_t>(o_.debug_text.size());
        case key(0, 8):
            return debug_at_ < o_.debug_text.size() ? static_cast<unsigned char>(o_.debug_text[debug_at_++]) : 0;
        case key(0, 5):
        case key(0, 0x12):
        case key(0, 0x13):
        case key(0, 0x21):
            return 0;
        case key(1, 1):
            return position_;
        case key(2, 0x12):
        case key(3, 2):
        case key(4, 9):
            return o_.width;
        case key(2, 0x13):
        case key(3, 3):
            return o_.height;
        case key(3, 4):
            return o_.pages;
        case key(2, 0x15):
            return o_.fps;
        case key(2, 0x27):
            return o_.bits;
        case key(8, 1):
            return o_.dram;
        case key(8, 3):
            return o_.genlock;
        case key(5, 2):
            return rolling_ ? o_.vtr_error : 0;
        case key(5, 0x0D):
            return prerolling() ? 1 : 0;
        // Only the edit started last can answer 1, and it does so while the VTR is short of the
        // edit point plus the value of 5:17. With the point at 90050 and 5:17 at 10, that is up to
        // position 90059. Asking does not move a stepping VTR, so the host must read position or
        // timecode to get past it.
        case key(5, 0x0E):
        case key(5, 0x0F):
            return editing_ == which && vtr_position() < edit_point_ + attribute(key(5, 0x17)) ? 1 : 0;
        case key(5, 0x12):
            return vtr_timecode();
        case key(5, 0x13):
            return vtr_position(true);
        case key(5, 0x14):
            return edit_point_;
        default:
            return attribute(which);
        }
    }

    void command(std::uint32_t which, std::int32_t value)
    {
        // Stored ahead of the switch, and for keys without a case too: that is how start_transfer
        // or a later query finds what the host set.
        attributes_[which] = value;
        switch (which) {
        case key(0, 5):
            start_transfer();
            break;
        case key(0, 0x22):
            position_ = value;
            break;
        case key(5, 0x0D):
            rolling_ = true;
            rolled_at_ = clock_type::now();
            break;
        case key(5, 0x0E):
        case key(5, 0x0F):
            // The two edit commands share one edit point, so a new edit replaces the one before.
            // At position 90010 with 40 frames of edit-ahead, the point becomes 90050.
            editing_ = which;
            edit_point_ = vtr_position() + o_.edit_ahead;
            break;
        default:
            break;
        }
    }

    void start_transfer()
    {
        // The transfer is described by the atom 4 attributes as they stand now, so the host must
        // set them before 0:5. Those it leaves out keep their value from the transfer before.
        const int direction = attribute(key(4, 3));
        transfer_type_ = attribute(key(4, 2));
        const int xsize = attribute(key(4, 5)), ysize = attribute(key(4, 6));
        const int page = attribute(key(4, 8));
        // Two bytes a pixel, so 720 x 486 is 699840 bytes. Type 1 halves that to 349920, and ten
        // bits raise the full size by a third to 933120. Types 64 and 65 take xsize * 4 instead,
        // whatever the height and depth. Negative sizes count as zero.
        std::size_t size = static_cast<std::size_t>(std::max(0, xsize)) * 2 * static_cast<std::size_t>(std::max(0, ysize));
        if (transfer_type_ == 1)
            size /= 2;
        if (o_.bits == 10)
            size = size * 4 / 3;
        if (transfer_type_ == 64 || transfer_type_ == 65)
            size = static_cast<std::size_t>(std::max(0, xsize)) * 4;
        note("transfer %s type %d size %d x %d page %d", direction == 0 ? "to device" : "to host", transfer_type_,
             xsize, ysize, page);
        // What the last transfer left is cleared first, so its unread data cannot reach the host
        // as part of this one.
        incoming_ = nullptr;
        sinking_ = false;
        incoming_at_ = 0;
        received_ = 0;
        outgoing_.clear();
        outgoing_at_ = 0;
        if (transfer_type_ == 32) {
            if (direction == 1)
                outgoing_ = canned_jpeg(o_, std::max(1, attribute(key(4, 7))), o_.width, o_.height);
            else
                sinking_ = true;
        } else if (transfer_type_ == 33) {
            sinking_ = true;
        } else if (direction == 0) {
            // The old page is wiped as the transfer starts, so one cut short leaves zeros in the
            // part not written. incoming_ may point into the map because std::map does not move
            // its elements when others are added.
            bytes& stored = pages_[page];
            stored.assign(size, 0);
            incoming_ = &stored;
        } else {
            // A page not yet written reads as 0x80 bytes. One stored at another size is cut or
            // filled with 0x80 to the size asked for now, in a copy, so pages_ keeps the original.
            auto found = pages_.find(page);
            outgoing_ = found != pages_.end() ? found->second : bytes(size, 0x80);
            outgoing_.resize(size, 0x80);
        }
    }

    const options& o_;
    std::FILE* log_;
    int pass_left_;
    int fail_left_;
    std::map<std::uint32_t, std::int32_t> attributes_;
    std::map<int, bytes> pages_;
    bytes reply_;
    bytes outgoing_;
    std::size_t outgoing_at_ = 0;
    bytes* incoming_ = nullptr;
    std::size_t incoming_at_ = 0;
    std::size_t received_ = 0;
    bool sinking_ = false;
    int transfer_type_ = 0;
    std::int32_t counter_ = 0;
    std::size_t debug_at_ = 0;
    int position_ = 0;
    bool rolling_ = false;
    int vtr_steps_ = 0;
    clock_type::time_point rolled_at_;
    std::uint32_t editing_ = 0;
    int edit_point_ = 0;
};

volatile std::sig_atomic_t stopping = 0;
int listening = -1;

// A stop that lands between the loop's test and accept() would leave accept
// waiting for a host that never comes: shutting the listener down wakes it.
void stop(int)
{
    stopping = 1;
    if (listening >= 0)
        ::shutdown(listening, SHUT_RDWR);
}

// Reads A:B when value is null, as for --refuse, and A:B=V otherwise, as for --pin. strtol works
// with base 0, so 5:0x12=100 gives key 0x00050012 and value 100. Text left after the last number
// is a failure, though *which has been written by then.
bool parse_key(const char* text, std::uint32_t* which, std::int32_t* value)
{
    char* end = nullptr;
    const long atom = std::strtol(text, &end, 0);
    if (*end != ':')
        return false;
    const long attr = std::strtol(end + 1, &end, 0);
    *which = key(static_cast<int>(atom), static_cast<int>(attr));
    if (value == nullptr)
        return *end == '\0';
    if (*end != '=')
        return false;
    *value = static_cast<std::int32_t>(std::strtol(end + 1, &end, 0));
    return *end == '\0';
}

int usage(const char* why)
{
    std::fprintf(stderr, "scsivideo_simulator: %s\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--wrong-block-id") {
            o.wrong_block_id = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage(("missing value after " + name).c_str());
        const char* value = argv[++i];
        const int number = std::atoi(value);
        if (name == "--socket") o.socket_path = value;
        else if (name == "--log") o.log_path = value;
        else if (name == "--firmware") o.firmware = number;
        else if (name == "--size") {
            if (std::sscanf(value, "%dx%d", &o.width, &o.height) != 2)
                return usage("--size takes WIDTHxHEIGHT");
        } else if (name == "--pages") o.pages = number;
        else if (name == "--bits") o.bits = number;
        else if (name == "--fps") o.fps = std::max(1, number);
        else if (name == "--genlock") o.genlock = number;
        else if (name == "--dram") o.dram = number;
        else if (name == "--edit-ahead") o.edit_ahead = number;
        else if (name == "--preroll-ms") o.preroll_ms = number;
        else if (name == "--vtr-step") o.vtr_step = number;
        else if (name == "--jpeg-frames") o.jpeg_frames = number;
        else if (name == "--jpeg-start") o.jpeg_start = static_cast<int>(std::strtol(value, nullptr, 16));
        else if (name == "--jpeg-ac") o.jpeg_ac = number;
        else if (name == "--jpeg-header") o.jpeg_header = std::max(2, number);
        else if (name == "--jpeg-sink") o.jpeg_sink = value;
        else if (name == "--debug-text") o.debug_text = value;
        else if (name == "--fail-transfers") o.fail_transfers = number;
        else if (name == "--fail-after") o.fail_after = number;
        else if (name == "--vtr-error") o.vtr_error = number;
        else if (name == "--refuse" || name == "--pin") {
            std::uint32_t which = 0;
            std::int32_t pinned = 0;
            if (!parse_key(value, &which, name == "--pin" ? &pinned : nullptr))
                return usage(("bad " + name + " " + value).c_str());
            if (name == "--pin") o.pinned[which] = pinned;
            else o.refused.push_back(which);
        } else {
            return usage(("unknown option " + name).c_str());
        }
    }
    if (o.socket_path.empty())
        return usage("--socket PATH is required");

    std::FILE* log = nullptr;
    if (!o.log_path.empty() && (log = std::fopen(o.log_path.c_str(), "a")) == nullptr) {
        std::perror(o.log_path.c_str());
        return 1;
    }

    // The socket is bound under another name and given its own once it
    // listens, so that a host that finds it can connect at once.
    const std::string unready = o.socket_path + ".new";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The limit applies to the temporary name, four characters longer than the one given, and >=
    // leaves room for the closing null.
    if (unready.size() >= sizeof address.sun_path)
        return usage("socket path too long");
    std::strcpy(address.sun_path, unready.c_str());
    ::unlink(unready.c_str());
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        ::listen(listener, 4) < 0 || ::rename(unready.c_str(), o.socket_path.c_str()) < 0) {
        std::perror(o.socket_path.c_str());
        ::unlink(unready.c_str());
        return 1;
    }

    // Set before the handlers are installed, so that stop finds the listener from the first signal
    // on.
    listening = listener;
    struct sigaction action {};
    // sa_flags stays 0, without SA_RESTART, so a signal makes a waiting recv return with an error
    // and the loops get to test stopping.
    action.sa_handler = stop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    // One device serves all connections, which is how pages, attributes and the VTR's state
    // outlast a host.
    device simulated(o, log);
    // The operation byte comes ahead of the record, so the buffer must be longer than the largest
    // record: recv on a SOCK_SEQPACKET socket throws away what does not fit.
    bytes message(protocol::largest_record + 16);
    while (!stopping) {
        const int host = ::accept(listener, nullptr, nullptr);
        if (host < 0)
            continue;
        while (!stopping) {
            const ssize_t n = ::recv(host, message.data(), message.size(), 0);
            if (n <= 0)
                break;
            const bytes answer = simulated.serve(message.data(), static_cast<std::size_t>(n));
            // MSG_NOSIGNAL turns a host that has gone into an error here; without it SIGPIPE would
            // end the simulator.
            if (::send(host, answer.data(), answer.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        ::close(host);
    }
    ::unlink(o.socket_path.c_str());
    return 0;
}
