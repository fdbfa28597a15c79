// A SOFTIMAGE packet covers a whole scanline of the channels its mask names,
// in the order red, green, blue, alpha.  Both directions work on four byte
// planes of one scanline; the reader checks every count against the plane
// before it fills it, and fails the frame when the file ends or a group
// passes the end of its row.
#include <orvex/formats/softimage_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/row_buffers.h>

#include <cstring>
#include <string>

namespace orvex {

namespace {

const unsigned char magic[4] = {0x53, 0x80, 0xF6, 0x34};
const char credit[] = "Written by orvex, the image-sequence tool";
// The position of a bit is also its plane number, and the order here is the order of a packet's
// bytes within a pixel.
constexpr int channel_bits[4] = {0x80, 0x40, 0x20, 0x10};  // red, green, blue, alpha
// Four channels named at most once each need no more than four packets.
constexpr int max_packets = 4;

enum coding { uncompressed = 0, pure_run_length = 1, mixed_run_length = 2 };

// One descriptor: its coding and the planes of the channels it names.
struct packet {
    int coding = 0;
    int channels = 0;
    unsigned char* planes[4] = {};
};

using planes = unsigned char[4][row_buffer_length];

// Decodes into the planes that a packet points to, and keeps a reference to the caller's
// byte_reader, which must outlive it. Running out of data still answers true, so the caller has to
// test ended() before it uses the row. The planes must hold at least width bytes; that is not
// checked here.
class softimage_reader {
public:
    softimage_reader(byte_reader& in, int width) : in_(in), width_(width) {}

    // Decodes one packet of a scanline; false when a group passes the row.
    bool decode(const packet& p)
    {
        switch (p.coding) {
        case uncompressed:
            return read_uncompressed(p);
        case pure_run_length:
            return read_pure(p);
        // Codings above 2 are refused before a packet is built, so what remains here is the mixed
        // one.
        default:
            return read_mixed(p);
        }
    }

private:
    void read_pixel(const packet& p, int x)
    {
        for (int c = 0; c < p.channels; ++c)
            p.planes[c][x] = static_cast<unsigned char>(in_.get());
    }

    // Takes one value for each channel and repeats it n times. The values are consumed even when n
    // is 0, which keeps the input moving.
    void fill(const packet& p, int x, int n)
    {
        for (int c = 0; c < p.channels; ++c)
            std::memset(p.planes[c] + x, static_cast<unsigned char>(in_.get()), static_cast<std::size_t>(n));
    }

    bool read_uncompressed(const packet& p)
    {
        for (int x = 0; x < width_ && !in_.ended(); ++x)
            read_pixel(p, x);
        return true;
    }

    bool read_pure(const packet& p)
    {
        for (int x = 0; x < width_ && !in_.ended();) {
            // At width 10 and x 8, a run of 5 is cut to 2. A count of 0 leaves x where it is, but
            // the bytes taken from the file bring the loop to an end.
            int n = in_.get();
            // A run is cut at the end of its row, as one longer than the row always was.
            if (n > width_ - x)
                n = width_ - x;
            fill(p, x, n < 0 ? 0 : n);
            x += n < 0 ? 0 : n;
        }
        return true;
    }

    bool read_mixed(const packet& p)
    {
        for (int x = 0; x < width_ && !in_.ended();) {
            int c = in_.get();
            if (c < 0)
                break;
            // Counts below 128 announce c + 1 separate pixels. Unlike a pure run, a group that
            // passes the row is refused and not cut, here and for runs below.
            if (c < 128) {
                if (x + c + 1 > width_)
                    return false;
                for (int i = 0; i <= c; ++i)
                    read_pixel(p, x + i);
                x += c + 1;
                continue;
            }
            // Above 128 the byte itself holds the run length, 129 for 2 pixels up to 255 for 128;
            // 128 means that a 16-bit length follows.
            int n = c == 128 ? in_.be16() : c - 127;
            // Stops before a length cut short by the end of the file is used.
            if (in_.ended())
                break;
            if (x + n > width_)
                return false;
            fill(p, x, n);
            x += n;
        }
        return true;
    }

    byte_reader& in_;
    const int width_;
};

std::string file_name(const char* name)
{
    // Only the reader adds the suffix; the writer opens the name as given. The size test makes a
    // bare ".pic" count as a name without suffix.
    std::string full = name;
    if (full.size() > 4 && full.compare(full.size() - 4, 4, ".pic") == 0)
        return full;
    return full + ".pic";
}

struct descriptor {
    int coding;
    int mask;
};

// Reads the header and the descriptors (up to one more than a picture can
// use); false when this is no SOFTIMAGE picture.
bool read_header(byte_reader& in, int* width, int* height, descriptor* descriptors, int* count)
{
    // PICT stands at byte 88, behind 4 bytes of magic, 4 of version and 80 of comment; version and
    // comment are not examined.
    unsigned char head[92];
    if (!in.read(head, sizeof head) || std::memcmp(head, magic, 4) != 0 || std::memcmp(head + 88, "PICT", 4) != 0)
        return false;
    *width = static_cast<std::int16_t>(in.be16());
    *height = static_cast<std::int16_t>(in.be16());
    if (!in.skip(8))
        return false;
    *count = 0;
    unsigned char d[4];
    // A fifth descriptor is read so that count passes max_packets and storable_channels refuses
    // the picture; the caller's array has room for it. If the file ends before the first
    // descriptor, count stays 0 and is refused there as well.
    while (*count <= max_packets && in.read(d, 4)) {
        descriptors[(*count)++] = {d[2] & 0x0F, d[3]};
        // A zero first byte marks the last descriptor.
        if (d[0] == 0)
            break;
    }
    return true;
}

// The number of channels the descriptors name, a channel named twice
// counting twice.
int find_depth(const descriptor* descriptors, int count)
{
    // Masks 0xE0 and 0x10 give 4, but 0xE0 twice gives 6. The sum is fit to be a buffer depth only
    // once storable_channels has accepted the descriptors, which leaves 3 or 4.
    int depth = 0;
    for (int i = 0; i < count; ++i)
        for (int bit : channel_bits)
            depth += (descriptors[i].mask & bit) != 0;
    return depth;
}

// Red, green and blue named once each, alpha at most once.
bool storable_channels(const descriptor* descriptors, int count)
{
    int named = 0;
    for (int i = 0; i < count; ++i) {
        // Masks 0xE0 and 0x90 share the red bit and are refused, since the second packet would
        // overwrite the first one's plane.
        if ((named & descriptors[i].mask & 0xF0) != 0)
            return false;
        named |= descriptors[i].mask & 0xF0;
    }
    return (named & 0xE0) == 0xE0 && count <= max_packets;
}

// Codes one scanline of k planes in a single pass, holding back pixels until it is known whether
// they form a run. With one plane, 7 7 7 2 3 becomes 130 7 1 2 3: a run of three, then two raw
// pixels.
void write_mixed(byte_writer& out, const unsigned char* const* plane, int k, int width)
{
    // Pixels are equal only when all k channels agree, so a change in one colour ends a run of the
    // whole group.
    auto same = [&](int a, int b) {
        for (int c = 0; c < k; ++c)
            if (plane[c][a] != plane[c][b])
                return false;
        return true;
    };
    auto put_pixel = [&](int x) {
        for (int c = 0; c < k; ++c)
            out.put8(plane[c][x]);
    };
    auto put_raw = [&](int first, int n) {
        // With n from 1 to 128 the count byte stays within 0 to 127.
        out.put8(static_cast<unsigned>(n - 1));
        for (int x = first; x < first + n; ++x)
            put_pixel(x);
    };
    auto put_run = [&](int x, int n) {
        // Lengths 2 to 127 give the bytes 129 to 254; from 128 on, the three-byte form is used.
        if (n < 128) {
            out.put8(static_cast<unsigned>(n + 127));
        } else {
            out.put8(128);
            out.be16(static_cast<unsigned>(n));
        }
        put_pixel(x);
    };

    // Pending pixels are always the count pixels from start; in run mode
    // they are all equal.
    int start = 0;
    int count = 0;
    bool run = false;
    for (int x = 0; x < width; ++x) {
        if (count == 0) {
            start = x;
            count = 1;
        } else if (count == 1) {
            // The second pixel decides the mode, which also replaces a run flag left over from the
            // previous group.
            run = same(x, start);
            count = 2;
        } else if (!run) {
            if (!same(x, x - 1)) {
                // 128 pixels are the most a raw count byte can express; with count at 0 the next
                // pixel starts a new group.
                if (++count == 128) {
                    put_raw(start, 128);
                    count = 0;
                }
            } else {
                // The previous pixel was already pending as raw, but belongs to the new run. For 1
                // 2 3 3, the raw group 1 2 goes out and the run starts at the first 3 with count
                // 2.
                put_raw(start, count - 1);
                start = x - 1;
                count = 2;
                run = true;
            }
        } else if (same(x, start)) {
            // The 16-bit length holds no more than this. Rows from write_softi_image, at most 8192
            // pixels wide, do not reach it.
            if (++count == 65535) {
                put_run(start, count);
                count = 0;
            }
        } else {
            put_run(start, count);
            start = x;
            count = 1;
        }
    }
    // A single pixel goes out raw whatever run says, because the flag may still be set from the
    // run before it. A count of 0 means that the last group was already written.
    if (count == 1 || (count > 1 && !run))
        put_raw(start, count);
    else if (count > 1)
        put_run(start, count);
}

}  // namespace

// Widens bytes without scaling, so 255 stays 255; the answer is 0 for any n.
int ctos(const unsigned char* bytes, std::uint16_t* samples, int n)
{
    for (int i = 0; i < n; ++i)
        samples[i] = bytes[i];
    return 0;
}

int read_softi_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    const std::string path = file_name(name);
    byte_reader in;
    descriptor descriptors[max_packets + 1];
    int count = 0;
    if (!in.open(path.c_str()) || !read_header(in, width, height, descriptors, &count)) {
        wprint("Unable to read SOFTIMAGE image %s. Stopping.\n", name);
        return 1;
    }
    *depth = find_depth(descriptors, count);
    // The planes below hold row_buffer_length bytes each, so this has to come before decoding.
    if (*width > row_buffer_length) {
        wprint("Problem reading SOFTIMAGE image %s. Its width is %d, but the maximum width in ORVEX is %d\n", name,
               *width, row_buffer_length);
        return 1;
    }
    // Must precede the loop that fills packets: it limits count to the size of that array.
    if (!storable_channels(descriptors, count)) {
        wprint("Problem reading SOFTIMAGE image %s: its packets must name red, green and blue once, and may name "
               "alpha\n",
               name);
        return 1;
    }
    planes plane;
    packet packets[max_packets];
    for (int i = 0; i < count; ++i) {
        if (descriptors[i].coding > mixed_run_length) {
            wprint("Problem reading SOFTIMAGE image %s: unknown packet coding %d\n", name, descriptors[i].coding);
            return 1;
        }
        packets[i].coding = descriptors[i].coding;
        // Appends the named planes in channel order, so packets share the four planes without
        // overlapping.
        for (int c = 0; c < 4; ++c)
            if ((descriptors[i].mask & channel_bits[c]) != 0)
                packets[i].planes[packets[i].channels++] = plane[c];
    }
    if (!header_size_fits(name, *width, *height, *depth))
        return 1;

    const int w = *width;
    const int d = *depth;
    const unsigned char* const rows[4] = {plane[0], plane[1], plane[2], plane[3]};
    softimage_reader reader(in, w);
    // File and buffer both run from the top down, so rows are not flipped.
    for (int y = 0; y < *height; ++y) {
        for (int i = 0; i < count; ++i)
            if (!reader.decode(packets[i])) {
                wprint("Problem reading SOFTIMAGE image %s: row %d is damaged\n", name, y);
                return 1;
            }
        // Decoding does not report the end of the file as a failure, so it is caught here, before
        // a partly filled row reaches the buffer.
        if (in.ended()) {
            wprint("Problem reading SOFTIMAGE image %s: the file ends in row %d\n", name, y);
            return 1;
        }
        // All packets of the row must be decoded by now; the channel check ensures that the first
        // d planes were among their targets.
        join_planes(rows, w, d, buffer + static_cast<std::size_t>(y) * w * d);
    }
    return 0;
}

int write_softi_image(const char* name, const unsigned char* buffer, int width, int height, int depth,
                      int with_alpha)
{
    if (width > row_buffer_length) {
        wprint("Problem writing SOFTIMAGE image %s. Its width is %d, but the maximum width in ORVEX is %d\n", name,
               width, row_buffer_length);
        return 1;
    }
    // The reader takes the height as a signed 16-bit number, hence the limit.
    if ((depth != 3 && depth != 4) || height > 32767 || !frame_fits(width, height, depth)) {
        wprint("Unable to write SOFTIMAGE image %s of %d x %d pixels of depth %d. Stopping.\n", name, width, height,
               depth);
        return 1;
    }
    byte_writer out;
    if (!out.open(name)) {
        wprint("Unable to open file %s for writing softimage image. Stopping.\n", name);
        return 1;
    }
    const bool alpha = depth == 4 || with_alpha != 0;
    out.write(magic, 4);
    out.be32(0);  // version
    char comment[80] = {};
    // The terminator is copied too, and zeros fill the rest; a longer credit must still fit in 80
    // bytes.
    std::memcpy(comment, credit, sizeof credit);
    out.write(comment, sizeof comment);
    out.write("PICT", 4);
    out.be16(static_cast<unsigned>(width));
    out.be16(static_cast<unsigned>(height));
    out.be32(0);  // pixel aspect ratio
    out.be16(0);  // field mode
    out.be16(0);
    // The first byte is 1 only when the alpha descriptor follows, as the reader goes on until it
    // meets a zero.
    const unsigned char colour_packet[4] = {static_cast<unsigned char>(alpha ? 1 : 0), 8, mixed_run_length, 0xE0};
    const unsigned char alpha_packet[4] = {0, 8, mixed_run_length, 0x10};
    out.write(colour_packet, 4);
    if (alpha)
        out.write(alpha_packet, 4);

    planes plane;
    // At depth 3 split_planes leaves this plane alone, so an alpha packet asked for by with_alpha
    // carries zeros in each row.
    std::memset(plane[3], 0, static_cast<std::size_t>(width));
    unsigned char* const rows[4] = {plane[0], plane[1], plane[2], plane[3]};
    const unsigned char* colours[3] = {plane[0], plane[1], plane[2]};
    const unsigned char* alphas[1] = {plane[3]};
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = buffer + static_cast<std::size_t>(y) * width * depth;
        split_planes(row, width, depth, rows);
        // Packets go out in the order of their descriptors. Coding alpha separately lets a
        // constant alpha shrink to one run even where the colours vary.
        write_mixed(out, colours, 3, width);
        if (alpha)
            write_mixed(out, alphas, 1, width);
    }
    // The one check on all writes since the file was opened.
    if (!out.close()) {
        wprint("Unable to write data for SOFTIMAGE file %s. Not enough file space?\n", name);
        return 1;
    }
    return 0;
}

}  // namespace orvex
