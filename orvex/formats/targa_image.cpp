// A Targa file is an 18-byte header (16-bit fields little-endian), an
// identification field and a colour map, both skipped, then the pixels, by
// default from the bottom row up.  Run-length packets may run across the end
// of a row, so the reader decodes into the row buffers chunk by chunk and
// stores each row as it completes.
#include <orvex/formats/targa_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/row_buffers.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

constexpr int header_size = 18;
constexpr unsigned right_to_left = 0x10;  // image descriptor bits
constexpr unsigned top_to_bottom = 0x20;

// parse_header fills this by position, so the order of the fields must match the order of its
// list.
struct targa_header {
    int id_length;
    int image_type;
    int map_length;  // signed in the file
    int map_entry_bits;
    int width;  // signed in the file
    int height;
    int pixel_bits;
    unsigned descriptor;
};

int unsigned16(const unsigned char* p)
{
    // The low byte comes first: bytes 0x80 0x02 give 128 + 2 * 256 = 640.
    return p[0] | p[1] << 8;
}

int signed16(const unsigned char* p)
{
    // Going through the 16-bit type carries the sign over, so 0xFFFF becomes -1 and not 65535.
    return static_cast<std::int16_t>(unsigned16(p));
}

targa_header parse_header(const unsigned char* h)
{
    // Byte 1 and the fields at offsets 3 and 8 to 11 are not kept; whether there is a colour map
    // to skip is judged from its length alone.
    return {h[0], h[2], signed16(h + 5), h[7], signed16(h + 12), signed16(h + 14), h[16], h[17]};
}

// Bytes a colour-map entry takes, 0 for a size the format does not have.
int map_entry_bytes(int bits)
{
    switch (bits) {
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

// Bytes a pixel takes, 0 for a size the reader does not decode.
int pixel_bytes(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

std::uint16_t five_bits(unsigned v)
{
    // Masking here lets callers pass a pixel word that still has other channels above the five
    // bits. The scale maps 0 to 0, 16 to 131 and 31 to 255.
    return static_cast<std::uint16_t>((v & 31) * 255 / 31);
}

// Decodes count pixels into the row buffers from column on.
void decode_pixels(const unsigned char* in, int count, int pixel_bits, int column)
{
    // The caller keeps column + count within the image width, which is within the row buffers.
    // Only the 32-bit case fills a; the others leave abuf as it was, and their frames have depth
    // 3.
    std::uint16_t* r = rbuf + column;
    std::uint16_t* g = gbuf + column;
    std::uint16_t* b = bbuf + column;
    std::uint16_t* a = abuf + column;
    switch (pixel_bits) {
    case 32:
        for (int i = 0; i < count; ++i, in += 4) {
            b[i] = in[0];
            g[i] = in[1];
            r[i] = in[2];
            a[i] = in[3];
        }
        break;
    case 24:
        for (int i = 0; i < count; ++i, in += 3) {
            b[i] = in[0];
            g[i] = in[1];
            r[i] = in[2];
        }
        break;
    case 15:
    case 16:
        // The top bit (attribute or alpha) is not used.
        for (int i = 0; i < count; ++i, in += 2) {
            // Red is in bits 10 to 14, green in 5 to 9, blue in 0 to 4: 0x7C00 decodes to 255, 0,
            // 0.
            unsigned v = in[0] | in[1] << 8;
            r[i] = five_bits(v >> 10);
            g[i] = five_bits(v >> 5);
            b[i] = five_bits(v);
        }
        break;
    case 8:
        for (int i = 0; i < count; ++i)
            r[i] = g[i] = b[i] = in[i];
        break;
    }
}

// Repeats the pixel at column over the count - 1 columns after it.
void repeat_pixel(int column, int count)
{
    // All four rows are filled whatever the pixel size, so no pixel size is needed here. A count
    // of 1 gives an empty range and changes nothing.
    for (std::uint16_t* row : {rbuf, gbuf, bbuf, abuf})
        std::fill(row + column + 1, row + column + count, row[column]);
}

// Where the decoded rows go in the frame buffer.
class frame_rows {
public:
    frame_rows(unsigned char* buffer, const targa_header& header, int depth)
        : buffer_(buffer), width_(header.width), height_(header.height), depth_(depth),
          top_first_(header.descriptor & top_to_bottom), mirrored_(header.descriptor & right_to_left)
    {
    }

    // Stores the row buffers as file row i.
    void store(int i)
    {
        // The rows are reversed in place, so their contents are of no use afterwards; both readers
        // start the next row again from column 0.
        if (mirrored_)
            for (std::uint16_t* row : {rbuf, gbuf, bbuf, abuf})
                std::reverse(row, row + width_);
        // In a bottom-up file of 480 rows, file row 0 becomes frame row 479.
        int y = top_first_ ? i : height_ - 1 - i;
        join_rows(buffer_ + static_cast<std::size_t>(y) * width_ * depth_, width_, depth_);
    }

private:
    unsigned char* buffer_;
    int width_, height_, depth_;
    bool top_first_, mirrored_;
};

// The raw bytes of up to one row of pixels.
unsigned char cbuf[row_buffer_length * 4];

bool read_uncompressed(byte_reader& file, const targa_header& header, frame_rows& rows)
{
    // At most row_buffer_length * 4 bytes, the size of cbuf, because read_targa_image checks the
    // width and pixel size before calling.
    std::size_t row_bytes = static_cast<std::size_t>(header.width) * pixel_bytes(header.pixel_bits);
    for (int i = 0; i < header.height; ++i) {
        if (!file.read(cbuf, row_bytes))
            return false;
        decode_pixels(cbuf, header.width, header.pixel_bits, 0);
        rows.store(i);
    }
    return true;
}

bool read_run_length(byte_reader& file, const targa_header& header, frame_rows& rows)
{
    int bytes = pixel_bytes(header.pixel_bits);
    // The position outlives each packet, so a packet may start in the middle of a row where the
    // last one stopped.
    int row = 0, column = 0;
    while (row < header.height) {
        int packet = file.get();
        if (packet < 0)
            return false;
        bool run = packet & 0x80;
        // The low seven bits hold the count less one: 0x83 is a run of 4 pixels, 0x03 announces 4
        // separate pixels.
        int left = (packet & 0x7F) + 1;
        // A run is followed by a single pixel. The longest packet, 128 pixels of 4 bytes, takes
        // 512 bytes of cbuf.
        if (!file.read(cbuf, static_cast<std::size_t>(run ? 1 : left) * bytes))
            return false;
        const unsigned char* in = cbuf;
        // Pixels past the last row are dropped.
        while (left > 0 && row < header.height) {
            // Cuts the packet at the row's end: at column 8 of a 10-pixel row, 5 pixels are done
            // as 2 and then 3.
            int count = std::min(left, header.width - column);
            if (run) {
                // in stays put during a run, so the same pixel is decoded afresh at the start of
                // each further row the run reaches.
                decode_pixels(in, 1, header.pixel_bits, column);
                repeat_pixel(column, count);
            } else {
                decode_pixels(in, count, header.pixel_bits, column);
                in += count * bytes;
            }
            column += count;
            left -= count;
            if (column == header.width) {
                rows.store(row++);
                column = 0;
            }
        }
    }
    return true;
}

int read_error()
{
    wprint("read_targa_image: read error on input\n");
    return 1;
}

}  // namespace

int read_targa_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    byte_reader file;
    if (!file.open(name)) {
        wprint("Can't open targa input file %s\n", name);
        return -1;
    }
    unsigned char bytes[header_size];
    if (!file.read(bytes, header_size))
        return read_error();
    targa_header header = parse_header(bytes);
    // The identification field, the colour map and the pixels follow one another, so both skips
    // must be made in this order before any pixel is read.
    if (!file.skip(static_cast<std::size_t>(header.id_length)))
        return read_error();
    // With a length of zero or less nothing is skipped and the entry size is not checked. A map of
    // 256 entries of 24 bits skips 768 bytes.
    if (header.map_length > 0) {
        int entry = map_entry_bytes(header.map_entry_bits);
        if (entry == 0) {
            wprint("read_targa_image: bad map entry size %d\n", header.map_entry_bits);
            return 1;
        }
        if (!file.skip(static_cast<std::size_t>(header.map_length) * entry))
            return read_error();
    }
    // Grey images also become three-channel frames. The sizes are set before the checks below, so
    // the caller may receive them together with an answer of 1.
    int frame_depth = header.pixel_bits == 32 ? 4 : 3;
    *width = header.width;
    *height = header.height;
    *depth = frame_depth;

    bool compressed = header.image_type == 10 || header.image_type == 11;
    // The type only selects the coding. How a pixel is decoded depends on its bit count, so types
    // 2 and 3 are treated alike.
    if (!compressed && header.image_type != 2 && header.image_type != 3) {
        wprint("targa image type is %d. Only types 2, 3, 10 and 11 are supported\n", header.image_type);
        return 1;
    }
    if (pixel_bytes(header.pixel_bits) == 0) {
        wprint("read_targa_image: %d-bit pixels are not supported\n", header.pixel_bits);
        return 1;
    }
    // Must come before decoding, since the row buffers and cbuf hold no more than this many
    // pixels.
    if (header.width > row_buffer_length) {
        wprint("read_targa_image: Image cannot be wider than %d pixels\n", row_buffer_length);
        return 1;
    }
    if (!header_size_fits(name, header.width, header.height, frame_depth))
        return 1;

    frame_rows rows(buffer, header, frame_depth);
    // Rows reach the frame as they are decoded, so when the data ends early those before the break
    // are already in buffer.
    bool complete = compressed ? read_run_length(file, header, rows) : read_uncompressed(file, header, rows);
    return complete ? 0 : read_error();
}

int write_targa_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    if (depth != 3 && depth != 4) {
        wprint("write_targa_image: can't write an image of depth %d, only 3 or 4\n", depth);
        return 1;
    }
    if (width > row_buffer_length) {
        wprint("write_targa_image: Image cannot be wider than %d pixels\n", row_buffer_length);
        return 1;
    }
    if (!image_fits(name, width, height, depth))
        return 1;
    // The reader takes the height as signed, so 40000 would come back as -25536. The width needs
    // no such test, its limit being lower.
    if (height > 0x7FFF) {
        wprint("write_targa_image: Image cannot be taller than %d pixels\n", 0x7FFF);
        return 1;
    }
    byte_writer file;
    if (!file.open(name)) {
        wprint("Can't open targa output file %s\n", name);
        return 1;
    }
    // Type 2 is uncompressed colour, and the zero descriptor means left to right from the bottom
    // row, which the loop below must follow.
    const unsigned char header[header_size] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
        static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8),
        static_cast<unsigned char>(depth == 4 ? 32 : 24), 0};
    file.write(header, sizeof header);

    std::size_t row_bytes = static_cast<std::size_t>(width) * depth;
    for (int y = height - 1; y >= 0; --y) {
        const unsigned char* pixel = buffer + y * row_bytes;
        // Swaps red and blue, as the file stores blue first. The swap is made in cbuf because the
        // caller's frame is const.
        for (std::size_t i = 0; i < row_bytes; i += depth) {
            cbuf[i] = pixel[i + 2];
            cbuf[i + 1] = pixel[i + 1];
            cbuf[i + 2] = pixel[i];
            if (depth == 4)
                cbuf[i + 3] = pixel[i + 3];
        }
        file.write(cbuf, row_bytes);
    }
    // Results of the single writes are not looked at; the answer depends on close alone, and errno
    // is read straight after it.
    if (!file.close()) {
        wprint("write_targa_image: error writing %s: %s\n", name, std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace orvex
