// An RLA file is reached scanline by scanline through its offset table, so
// the reader seeks once per row and decodes each channel record into a row
// of the active window's width.  Every count in the file is checked against
// the storage it is about to fill before anything is written.
#include <orvex/formats/rla_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/row_buffers.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <unistd.h>

namespace orvex {

namespace rla {

// Writes a run packet wherever three equal bytes start and gathers everything else into literal
// packets. The row 5 5 5 5 9 becomes 3 5 255 9: four fives, then one literal.
int encode(const unsigned char* row, unsigned char* out, int n)
{
    int o = 0;
    int i = 0;
    while (i < n) {
        const int remaining = n - i;
        if (remaining >= 3 && row[i] == row[i + 1] && row[i + 1] == row[i + 2]) {
            int run = 3;
            // The cap of 127 keeps the count byte at 126 or less; a longer run goes on as a new
            // packet in the next turn of the outer loop.
            while (i + run < n && row[i + run] == row[i + run - 1] && run < 127)
                ++run;
            out[o++] = static_cast<unsigned char>(run - 1);
            out[o++] = row[i];
            i += run;
            continue;
        }
        // The byte at i is known not to start a run, so a literal packet holds at least one byte.
        // It grows until three equal bytes follow, the packet is full or the row ends; the length
        // test comes first so that at is not read past the row.
        int k = 1;
        for (;;) {
            const unsigned char* at = row + i + k;
            if (n - (i + k) >= 3 && at[0] == at[1] && at[1] == at[2])
                break;
            if (k >= 127 || k >= remaining)
                break;
            ++k;
        }
        // One literal gives 255 and 127 give 129, so the encoder does not produce 128, although
        // decode takes it as 128 literals.
        out[o++] = static_cast<unsigned char>(256 - k);
        std::memcpy(out + o, row + i, static_cast<std::size_t>(k));
        o += k;
        i += k;
    }
    return o;
}

int decode(const unsigned char* in, unsigned char* out, int n, int width)
{
    // Here o counts bytes produced and i bytes consumed, and both limits are tested before each
    // copy. Data that stops on a packet boundary is no error here even when it fills less than
    // width, so the caller has to compare the answer with the width it expects.
    int o = 0;
    int i = 0;
    while (i < n) {
        const int c = in[i++];
        if (c < 128) {
            if (i >= n || o + c + 1 > width)
                return -1;
            std::memset(out + o, in[i++], static_cast<std::size_t>(c) + 1);
            o += c + 1;
        } else {
            const int k = 256 - c;
            if (i + k > n || o + k > width)
                return -1;
            std::memcpy(out + o, in + i, static_cast<std::size_t>(k));
            i += k;
            o += k;
        }
    }
    return o;
}

}  // namespace rla

namespace {

constexpr int header_size = 740;
// A record's byte count is a signed 16-bit number.
constexpr int record_limit = 32767;
// Widest row whose record always fits record_limit: encode adds at most one
// count byte per 127 bytes.
constexpr int widest_row = 32000;

int be16s(const unsigned char* p)
{
    // The cast brings back the sign: bytes FF FF give -1, which window edges may hold.
    return static_cast<std::int16_t>(p[0] << 8 | p[1]);
}

void put16(unsigned char* p, int value)
{
    p[0] = static_cast<unsigned char>(value >> 8);
    p[1] = static_cast<unsigned char>(value);
}

void put_text(unsigned char* field, const char* text)
{
    // No terminator is copied; the zero-filled header supplies it. The text must fit its field.
    std::memcpy(field, text, std::strlen(text));
}

// Edges are inclusive, so left 0 and right 639 make a width of 640. Reversed edges give a width or
// height below 1, which the reader has to refuse before using it as a size.
struct window {
    int left, right, bottom, top;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

window window_at(const unsigned char* p)
{
    return {be16s(p), be16s(p + 2), be16s(p + 4), be16s(p + 6)};
}

// The blocks come from malloc and calloc, so they must go back through free and not delete[].
struct free_deleter {
    void operator()(void* p) const { std::free(p); }
};
using block = std::unique_ptr<unsigned char[], free_deleter>;

// Reads one channel record of a scanline and expands it into row.
int read_record(byte_reader& in, unsigned char* record, unsigned char* row, int width, int y)
{
    // A negative count reads no bytes and is reported below as damage. The largest positive one is
    // 32767, exactly the room that the caller sets aside for record.
    const int count = static_cast<std::int16_t>(in.be16());
    if (in.ended() || !in.read(record, count < 0 ? 0 : static_cast<std::size_t>(count))) {
        wprint("rla file incomplete!\n");
        return -7;
    }
    // The sign test comes first, and the row must come out at exactly width bytes; a shorter one
    // would leave samples of the previous scanline in the plane.
    if (count < 0 || rla::decode(record, row, count, width) != width) {
        wprint("rla scanline %d is damaged!\n", y);
        return -5;
    }
    return 0;
}

}  // namespace

int read_rla_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    byte_reader in;
    if (!in.open(name)) {
        wprint("cannot open rla file %s for read.\n", name);
        return -1;
    }
    unsigned char header[header_size];
    if (!in.read(header, sizeof header)) {
        wprint("error reading rla header!\n");
        return -2;
    }
    const window image = window_at(header);
    const window active = window_at(header + 8);
    // A non-zero matte count selects four channels, however many matte channels the header names.
    const bool matte = be16s(header + 22) != 0;
    *width = image.width();
    *height = image.height();
    *depth = matte ? 4 : 3;
    const int d = *depth;
    if (!header_size_fits(name, image.width(), image.height(), d))
        return -2;
    // The size check above looks at the image window alone. Without this one, a reversed active
    // window would turn into a huge size_t in the allocations below.
    if (active.width() < 1 || active.height() < 1) {
        wprint("rla active window %d..%d x %d..%d is empty!\n", active.left, active.right, active.bottom, active.top);
        return -2;
    }

    const int rows = active.height();
    const int columns = active.width();
    block offsets(static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(rows) * 4)));
    if (!offsets) {
        wprint("read_rla_image: offset malloc failed!\n");
        return -1;
    }
    if (!in.read(offsets.get(), static_cast<std::size_t>(rows) * 4)) {
        wprint("read_rla_image: offset table read failed!\n");
        return -4;
    }
    // One block holds four planes of columns bytes and, after them, the raw record: 640 columns
    // take 2560 + 32767 = 35327 bytes. The fourth plane is there even when the file has no matte.
    block storage(static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(columns) * 4 + record_limit)));
    if (!storage) {
        wprint("read_rla_image: malloc failed!\n");
        return -6;
    }
    unsigned char* channel[4];
    for (int c = 0; c < 4; ++c)
        channel[c] = storage.get() + static_cast<std::size_t>(columns) * c;
    unsigned char* record = storage.get() + static_cast<std::size_t>(columns) * 4;

    const std::size_t row_bytes = static_cast<std::size_t>(image.width()) * d;
    // Clearing is skipped when the active window covers the whole image, since each pixel is then
    // overwritten. With image columns 0..99 and active columns 10..89, the columns 0..9 and 90..99
    // keep the zeros set here.
    const bool covered = active.left <= image.left && active.right >= image.right &&
                         active.bottom <= image.bottom && active.top >= image.top;
    if (!covered)
        std::memset(buffer, 0, row_bytes * static_cast<std::size_t>(image.height()));

    // The part of each active scanline that lies within the window.
    const int first = active.left > image.left ? active.left : image.left;
    // When the windows do not meet sideways, last is less than first and the copy loop below does
    // nothing.
    const int last = active.right < image.right ? active.right : image.right;
    const int channels = matte ? 4 : 3;
    for (int y = active.bottom; y <= active.top; ++y) {
        // Scanlines above or below the image are skipped before the seek, so their table entries
        // are not used.
        if (y < image.bottom || y > image.top)
            continue;
        const unsigned char* entry = offsets.get() + static_cast<std::size_t>(y - active.bottom) * 4;
        // The first byte is widened to unsigned before the shift, because a value of 128 or more
        // shifted by 24 would overflow int.
        const long offset = static_cast<long>(static_cast<std::uint32_t>(entry[0]) << 24 | entry[1] << 16 |
                                              entry[2] << 8 | entry[3]);
        // The seek reaches the red record; the other channels are read straight on from there, in
        // file order.
        if (!in.seek(offset)) {
            wprint("rla file incomplete!\n");
            return -7;
        }
        for (int c = 0; c < channels; ++c) {
            int result = read_record(in, record, channel[c], columns, y);
            if (result != 0)
                return result;
        }
        // Scanlines count upwards and buffer rows downwards: with top 479, scanline 479 lands in
        // row 0 and scanline 0 in row 479.
        unsigned char* out = buffer + row_bytes * static_cast<std::size_t>(image.top - y) +
                             static_cast<std::size_t>(first - image.left) * d;
        // Here x counts from the left edge of the active window, where the decoded planes begin.
        // If that window starts at -5 and the image at 0, copying starts at sample 5.
        for (int x = first - active.left; x <= last - active.left; ++x) {
            for (int c = 0; c < d; ++c)
                out[c] = channel[c][x];
            out += d;
        }
    }
    return 0;
}

int write_rla_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    // At 32000 bytes a row, literals need 252 count bytes, 32252 in all, which the signed record
    // count can hold.
    if ((depth != 3 && depth != 4) || !frame_fits(width, height, depth) || width > widest_row || height > 32767) {
        wprint("write_rla_image: can't store %d x %d pixels of depth %d!\n", width, height, depth);
        return -1;
    }
    byte_writer out;
    if (!out.open(name)) {
        wprint("cannot open rla for write!\n");
        return -2;
    }

    unsigned char header[header_size] = {};
    // Both windows get the same right and top edges, 639 and 479 for a 640 x 480 image; left and
    // bottom stay zero from the initialiser.
    for (int window_start : {0, 8}) {
        put16(header + window_start + 2, width - 1);
        put16(header + window_start + 6, height - 1);
    }
    put16(header + 16, 1);   // frame number
    put16(header + 20, 3);   // colour channels
    // This holds at depth 3 as well, so a frame written with three channels is read back with
    // depth 4 and a zero matte.
    put16(header + 22, 1);   // matte channels
    put_text(header + 28, "2.2");
    put_text(header + 44, "0.670 0.330");
    put_text(header + 68, "0.210 0.710");
    put_text(header + 92, "0.140 0.080");
    put_text(header + 116, "0.310 0.316");
    put_text(header + 144, "unknown");
    put_text(header + 272, "converted dump file");
    char host[33] = {};
    gethostname(host, 32);
    std::memcpy(header + 464, host, 32);
    put_text(header + 496, "unknown");
    std::time_t now = std::time(nullptr);
    char when[32];
    if (ctime_r(&now, when) != nullptr) {
        // From the fixed ctime layout this takes month, day, hour and minute, then the blank and
        // the year, leaving out the weekday and the seconds.
        std::memcpy(header + 528, when + 4, 12);
        std::memcpy(header + 528 + 12, when + 19, 5);
    }
    put_text(header + 548, "user defined");
    put_text(header + 580, "rgb");
    out.write(header, sizeof header);

    block offsets(static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(height), 4)));
    if (!offsets) {
        wprint("write_rla_image: offset malloc failed!\n");
        return -3;
    }
    // The zeros only reserve the table's place, so that the records start behind it; the real
    // offsets are known after the rows are written.
    out.write(offsets.get(), static_cast<std::size_t>(height) * 4);
    if (out.failed()) {
        wprint("write_rla_image: offset table write failed!\n");
        return -4;
    }
    // Four planes of width bytes, and twice the width for the record, the most that encode can
    // produce.
    block storage(static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * 6)));
    if (!storage) {
        wprint("write_rla_image: malloc failed!\n");
        return -6;
    }
    unsigned char* channel[4];
    for (int c = 0; c < 4; ++c)
        channel[c] = storage.get() + static_cast<std::size_t>(width) * c;
    unsigned char* record = storage.get() + static_cast<std::size_t>(width) * 4;
    // split_planes fills only depth planes, so at depth 3 this one clearing serves all rows.
    std::memset(channel[3], 0, static_cast<std::size_t>(width));

    const std::size_t row_bytes = static_cast<std::size_t>(width) * depth;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = buffer + row_bytes * static_cast<std::size_t>(height - 1 - y);
        split_planes(row, width, depth, channel);
        // The position has to be taken before the row's first record goes out, as the reader seeks
        // to exactly this byte.
        const long position = out.position();
        unsigned char* entry = offsets.get() + static_cast<std::size_t>(y) * 4;
        entry[0] = static_cast<unsigned char>(position >> 24);
        entry[1] = static_cast<unsigned char>(position >> 16);
        entry[2] = static_cast<unsigned char>(position >> 8);
        entry[3] = static_cast<unsigned char>(position);
        for (unsigned char* plane : channel) {
            int count = rla::encode(plane, record, width);
            out.be16(static_cast<unsigned>(count));
            out.write(record, static_cast<std::size_t>(count));
        }
    }
    // Goes back over the reserved zeros with the finished table. The close that follows is the
    // only check on what was written since the table was first put out.
    out.seek(header_size);
    out.write(offsets.get(), static_cast<std::size_t>(height) * 4);
    if (!out.close()) {
        wprint("write_rla_image: write to %s failed!\n", name);
        return -5;
    }
    return 0;
}

}  // namespace orvex
