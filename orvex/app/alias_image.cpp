// The header is five big-endian 16-bit fields: width, height, x offset,
// y offset and bits per pixel.  A packet is four bytes: a count of 1 to 255
// and the pixel's blue, green and red.
#include <orvex/app/alias_image.h>

#include <orvex/app/byte_reader.h>
#include <orvex/app/image_fit.h>
#include <orvex/app/message_log.h>

#include <cstdint>
#include <cstdio>

namespace orvex {

namespace {

constexpr int header_size = 10;
constexpr int packet_size = 4;
// The count is a single byte.
constexpr int longest_run = 255;
constexpr int largest_size = 0x7FFF;  // sizes are read as signed 16-bit

// The high byte comes first: 0x01 0x02 is 258. From 0x8000 up the result is negative, 0xFFFF being
// -1, so callers must check a size before use.
int signed16(const unsigned char* p)
{
    return static_cast<std::int16_t>(p[0] << 8 | p[1]);
}

// Collects a row's packets and writes them in blocks.
class packet_writer {
public:
    // The file stays the caller's, who must call flush() after the last packet and before closing
    // it.
    explicit packet_writer(std::FILE* file) : file_(file) {}

    // The count must be 1 to 255 to fit its byte. The pixel comes in as red, green, blue and is
    // stored in reverse.
    void put(int count, const unsigned char* rgb)
    {
        // The buffer is a whole number of packets, so it fills up exactly and equality is enough.
        if (used_ == sizeof packets_)
            flush();
        unsigned char* p = packets_ + used_;
        p[0] = static_cast<unsigned char>(count);
        p[1] = rgb[2];
        p[2] = rgb[1];
        p[3] = rgb[0];
        used_ += packet_size;
    }

    // An error is remembered, not returned, so the row loop can run on and the writer asks
    // failed() once at the end.
    void flush()
    {
        if (used_ > 0 && std::fwrite(packets_, used_, 1, file_) != 1)
            failed_ = true;
        used_ = 0;
    }

    bool failed() const { return failed_; }

private:
    std::FILE* file_;
    unsigned char packets_[packet_size * 2048];
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Compares three bytes, so pixels that differ just in a fourth one share a run.
bool same_colour(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// One frame row as packets: each change of colour, and each 255 equal
// pixels, ends a packet.
void putalias(packet_writer& out, const unsigned char* row, int width, int depth)
{
    int stride = depth == 4 ? 4 : 3;
    // Starting on the first pixel makes it match itself, which counts it as 1.
    const unsigned char* current = row;
    int count = 0;
    for (int x = 0; x < width; ++x) {
        const unsigned char* pixel = row + x * stride;
        if (same_colour(pixel, current)) {
            // After a full run the count is 0 but the colour stays: 300 equal pixels give packets
            // of 255 and 45.
            if (++count == longest_run) {
                out.put(count, current);
                count = 0;
            }
        } else {
            if (count != 0)
                out.put(count, current);
            current = pixel;
            count = 1;
        }
    }
    // Ends the row's last run here, as the reader refuses a run that crosses into the next row.
    if (count != 0)
        out.put(count, current);
}

int read_failed(const char* what, const char* name)
{
    wprint("read_alias_image: %s in %s\n", what, name);
    return -1;
}

}  // namespace

// Returns 0, or -1 after a message. The buffer must hold width * height * 3 bytes; on a bad packet
// the pixels before it have already been written.
int read_alias_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    byte_reader file(name);
    if (!file.is_open()) {
        wprint("read_alias_image: can't open %s\n", name);
        return -1;
    }
    const unsigned char* header = file.take(header_size);
    if (header == nullptr)
        return read_failed("no complete header", name);
    // The offsets and the bits per pixel are not looked at.
    int w = signed16(header);
    int h = signed16(header + 2);
    *width = w;
    *height = h;
    *depth = 3;
    if (!image_fits(name, w, h, 3))
        return -1;

    unsigned char* pixel = buffer;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const unsigned char* packet = file.take(packet_size);
            if (packet == nullptr)
                return read_failed("unexpected end of data", name);
            int count = packet[0];
            // At pixel 8 of a row of 10, a run of 3 is refused because 2 pixels are left. A count
            // of 0 would keep x from ever advancing.
            if (count == 0 || count > w - x) {
                wprint("read_alias_image: bad run of %d pixels at pixel %d of row %d in %s\n", count, x, y, name);
                return -1;
            }
            for (int i = 0; i < count; ++i, pixel += 3) {
                pixel[0] = packet[3];
                pixel[1] = packet[2];
                pixel[2] = packet[1];
            }
            x += count;
        }
    return 0;
}

// A fourth channel is dropped. The checks come before the file is opened, since opening it with
// "wb" empties an existing one.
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
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        wprint("write_alias_image: can't open %s\n", name);
        return -1;
    }
    // A width of 640 is stored as the bytes 2 and 128. The depth is 24 for four-byte pixels too.
    const int fields[] = {width, height, 0, height - 1, 24};
    unsigned char header[header_size];
    for (int i = 0; i < 5; ++i) {
        header[2 * i] = static_cast<unsigned char>(fields[i] >> 8);
        header[2 * i + 1] = static_cast<unsigned char>(fields[i]);
    }
    // A failure here does not return at once, so that the file is closed in one place below.
    bool written = std::fwrite(header, sizeof header, 1, file) == 1;
    packet_writer out(file);
    std::size_t row_bytes = static_cast<std::size_t>(width) * (depth == 4 ? 4 : 3);
    for (int y = 0; y < height; ++y)
        putalias(out, buffer + y * row_bytes, width, depth);
    out.flush();
    // The stream writes its last block only when closed, so a full disk may
    // show only there.
    written = std::fclose(file) == 0 && written && !out.failed();
    if (!written) {
        wprint("write_alias_image: error writing %s\n", name);
        return -1;
    }
    return 0;
}

}  // namespace orvex
