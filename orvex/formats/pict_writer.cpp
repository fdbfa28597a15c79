// The writer streams the picture through a counting byte writer, so the
// picture's size is known at the end and filled in by seeking back to its
// two fields.
#include <orvex/formats/pict_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/row_buffers.h>

#include <cstring>

namespace orvex {

namespace {

// Row bytes (4 a pixel) must fit the 15 bits that the format gives them.
constexpr int widest_picture = 8191;
constexpr int widest_row = 4 * widest_picture;

int pack(const unsigned char* in, unsigned char* out, int n, int threshold)
{
    int o = 0;
    auto literal = [&](int from, int to) {
        while (from < to) {
            int length = to - from < 127 ? to - from : 127;
            out[o++] = static_cast<unsigned char>(length - 1);
            std::memcpy(out + o, in + from, static_cast<std::size_t>(length));
            o += length;
            from += length;
        }
    };
    auto repeat = [&](unsigned char value, int length) {
        while (length > 0) {
            int part = length < 128 ? length : 128;
            out[o++] = static_cast<unsigned char>(257 - part);
            out[o++] = value;
            length -= part;
        }
    };

    int pending = 0;  // start of the bytes not yet packed
    int p = 0;
    while (p <= n - threshold) {
        bool run = true;
        for (int i = 1; i < threshold && run; ++i)
            run = in[p + i] == in[p];
        if (!run) {
            ++p;
            continue;
        }
        literal(pending, p);
        int end = p + threshold;
        while (end < n && in[end] == in[p])
            ++end;
        repeat(in[p], end - p);
        p = pending = end;
    }
    if (pending < p || n - p == threshold - 1) {
        literal(pending, n);
        return o;
    }
    // Fewer bytes than a run needs are left after a run: equal neighbours
    // go out together, a lone byte as a literal of one.
    while (p < n) {
        int end = p + 1;
        while (end < n && in[end] == in[p])
            ++end;
        repeat(in[p], end - p);
        p = end;
    }
    return o;
}

class pict_writer {
public:
    int write(const char* name, const unsigned char* buffer, int width, int height, int depth);

private:
    void rect(int top, int left, int bottom, int right)
    {
        out_.be16(static_cast<unsigned>(top));
        out_.be16(static_cast<unsigned>(left));
        out_.be16(static_cast<unsigned>(bottom));
        out_.be16(static_cast<unsigned>(right));
    }
    void pixel_map(const unsigned char* buffer, int width, int height, int depth);

    byte_writer out_;
    unsigned char planes_[widest_row];
    unsigned char packed_[widest_row + widest_row / 127 + 2];
};

void pict_writer::pixel_map(const unsigned char* buffer, int width, int height, int depth)
{
    const int row_bytes = 4 * width;
    out_.be16(0x009A);
    out_.be32(0x000000FF);  // base address
    out_.be16(static_cast<unsigned>(row_bytes) | 0x8000);
    rect(0, 0, height, width);
    out_.be16(0);           // pixel map version
    out_.be16(4);           // pack type: each component packed separately
    out_.be32(0);           // pack size
    out_.be32(0x00480000);  // 72 dpi across
    out_.be32(0x00480000);  // and down
    out_.be16(16);          // direct RGB
    out_.be16(32);          // pixel size
    out_.be16(static_cast<unsigned>(depth));
    out_.be16(8);           // component size
    out_.fill(0, 12);       // plane bytes, colour table, reserved
    rect(0, 0, height, width);
    rect(0, 0, height, width);
    out_.be16(0x0040);  // dither copy

    // Component planes in the order alpha, red, green, blue at depth 4: the
    // plane of pixel byte c is the next one, alpha's the first.
    unsigned char* plane[4];
    for (int c = 0; c < depth; ++c)
        plane[c] = planes_ + (depth == 4 ? (c + 1) % 4 : c) * width;
    const int n = depth * width;
    for (int y = 0; y < height; ++y) {
        split_planes(buffer + static_cast<std::size_t>(y) * width * depth, width, depth, plane);
        const int packed = depth == 4 ? packbits4chan(planes_, packed_, 8 * n) : packbits(planes_, packed_, 8 * n);
        if (row_bytes < 251)
            out_.put8(static_cast<unsigned>(packed));
        else
            out_.be16(static_cast<unsigned>(packed));
        out_.write(packed_, static_cast<std::size_t>(packed));
    }
    if (out_.written() % 2 != 0)
        out_.put8(0);
}

int pict_writer::write(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    if (depth != 3 && depth != 4) {
        wprint("write_pict_image: can't write a picture of depth %d\n", depth);
        return -1;
    }
    if (width > widest_picture || height > 32767 || !frame_fits(width, height, depth)) {
        wprint("write_pict_image: a picture of %d x %d pixels can't be written\n", width, height);
        return -1;
    }
    if (!out_.open(name)) {
        wprint("Can't open pict output file %s\n", name);
        return 1;
    }
    out_.fill(0, 512);
    out_.be16(0);  // picture size, filled in at the end
    rect(0, 0, height, width);
    out_.be16(0x0011);
    out_.be16(0x02FF);
    out_.be16(0x0C00);
    out_.be32(0);  // picture size again, filled in at the end
    out_.be32(0);
    out_.be32(0);
    out_.be32(static_cast<std::uint32_t>(height) << 16);
    out_.be32(static_cast<std::uint32_t>(width) << 16);
    out_.be32(0);
    out_.be16(0x0001);  // clip region: the whole picture
    out_.be16(10);
    rect(0, 0, height, width);
    pixel_map(buffer, width, height, depth);
    out_.be16(0x00FF);

    const long size = out_.written() - 512;
    out_.seek(512);
    out_.be16(static_cast<unsigned>(size & 0xFFFF));
    out_.seek(528);
    out_.be32(static_cast<std::uint32_t>(size));
    if (!out_.close()) {
        wprint("write_pict_image: error on write\n");
        wprint("Unable to write data for PICT file. Not enough file space?\n");
        return -1;
    }
    return 0;
}

}  // namespace

int packbits(const unsigned char* in, unsigned char* out, int nbits)
{
    return pack(in, out, (nbits + 7) / 8, 3);
}

int packbits4chan(const unsigned char* in, unsigned char* out, int nbits)
{
    return pack(in, out, (nbits + 7) / 8, 4);
}

int write_pict_image(const char* name, const unsigned char* buffer, int width, int height, int depth, int)
{
    // The row planes are large; one writer serves every call.
    static pict_writer writer;
    return writer.write(name, buffer, width, height, depth);
}

}  // namespace orvex
