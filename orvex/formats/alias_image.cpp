// The header is five big-endian 16-bit fields: width, height, x offset,
// y offset and bits per pixel.  A packet is four bytes: a count of 1 to 255
// and the pixel's blue, green and red.
#include <orvex/formats/alias_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace orvex {

namespace {

constexpr int header_size = 10;
constexpr int packet_size = 4;
constexpr int longest_run = 255;
constexpr int largest_size = 0x7FFF;  // sizes are read as signed 16-bit

int signed16(const unsigned char* p)
{
    return static_cast<std::int16_t>(p[0] << 8 | p[1]);
}

bool same_colour(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// One frame row as packets: each change of colour, and each 255 equal
// pixels, ends a packet.  Answers the bytes written into out.
std::size_t putalias(unsigned char* out, const unsigned char* row, int width, int depth)
{
    unsigned char* packet = out;
    auto put = [&packet](int count, const unsigned char* rgb) {
        packet[0] = static_cast<unsigned char>(count);
        packet[1] = rgb[2];
        packet[2] = rgb[1];
        packet[3] = rgb[0];
        packet += packet_size;
    };
    int stride = depth == 4 ? 4 : 3;
    const unsigned char* current = row;
    int count = 0;
    for (int x = 0; x < width; ++x) {
        const unsigned char* pixel = row + x * stride;
        if (same_colour(pixel, current)) {
            if (++count == longest_run) {
                put(count, current);
                count = 0;
            }
        } else {
            if (count != 0)
                put(count, current);
            current = pixel;
            count = 1;
        }
    }
    if (count != 0)
        put(count, current);
    return static_cast<std::size_t>(packet - out);
}

// The packets of one row: at most one a pixel.
unsigned char packets[packet_size * largest_size];

int read_failed(const char* what, const char* name)
{
    wprint("read_alias_image: %s in %s\n", what, name);
    return -1;
}

}  // namespace

int read_alias_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    byte_reader file;
    if (!file.open(name)) {
        wprint("read_alias_image: can't open %s\n", name);
        return -1;
    }
    unsigned char header[header_size];
    if (!file.read(header, header_size))
        return read_failed("no complete header", name);
    int w = signed16(header);
    int h = signed16(header + 2);
    *width = w;
    *height = h;
    *depth = 3;
    if (!header_size_fits(name, w, h, 3))
        return -1;

    // Packets fill the picture as one stream of pixels: a run that passes
    // the end of a row goes on at the start of the next one.
    const long pixels = static_cast<long>(w) * h;
    unsigned char* pixel = buffer;
    for (long done = 0; done < pixels;) {
        unsigned char packet[packet_size];
        if (!file.read(packet, packet_size))
            return read_failed("unexpected end of data", name);
        int count = packet[0];
        if (count == 0 || count > pixels - done) {
            wprint("read_alias_image: bad run of %d pixels at pixel %ld of row %ld in %s\n", count, done % w,
                   done / w, name);
            return -1;
        }
        for (int i = 0; i < count; ++i, pixel += 3) {
            pixel[0] = packet[3];
            pixel[1] = packet[2];
            pixel[2] = packet[1];
        }
        done += count;
    }
    return 0;
}

int write_alias_image(const char* name, const unsigned char* buffer, int width, int height, int depth)
{
    if (depth != 3 && depth != 4) {
        wprint("write_alias_image: can't write an image of depth %d, only 3 or 4\n", depth);
        return -1;
    }
    if (!image_fits(name, width, height, depth))
        return -1;
    if (width > largest_size || height > largest_size) {
        wprint("write_alias_image: Image cannot be larger than %d pixels a side\n", largest_size);
        return -1;
    }
    byte_writer file;
    if (!file.open(name)) {
        wprint("write_alias_image: can't open %s\n", name);
        return -1;
    }
    for (int field : {width, height, 0, height - 1, 24})
        file.be16(static_cast<unsigned>(field));
    std::size_t row_bytes = static_cast<std::size_t>(width) * (depth == 4 ? 4 : 3);
    for (int y = 0; y < height; ++y)
        file.write(packets, putalias(packets, buffer + y * row_bytes, width, depth));
    if (!file.close()) {
        wprint("write_alias_image: error writing %s: %s\n", name, std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace orvex
