// The GIF reader is one pass over the file: the header and logical screen,
// then a loop over blocks in which extensions are skipped and each image is
// decoded into an index raster and expanded into the frame buffer.  The LZW
// decoder works through fixed 4096-entry tables and guards every byte it puts
// into the raster, so no code sequence can write outside it.
#include <orvex/formats/gif_reader.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orvex {

namespace {

constexpr int max_colours = 256;
constexpr int lzw_codes = 4096;

using colour_map = unsigned char[max_colours][3];

// Maps a colour value 0..255 to its gamma-corrected value, rounded to nearest: 0 and 255 stay as
// they are, 128 becomes 79. The table is filled on the first call and shared by later ones.
const std::uint16_t* gamma_table()
{
    static std::uint16_t table[max_colours];
    static bool built = false;
    if (!built) {
        const double exponent = 1.7f;  // the single-precision value, as the writer inverts it
        for (int i = 0; i < max_colours; ++i)
            table[i] = static_cast<std::uint16_t>(std::floor(255.0 * std::pow(i / 255.0, exponent) + 0.5));
        built = true;
    }
    return table;
}

// The LZW decompressor of one image.  Codes come least significant bit
// first; the code width grows with the table up to 12 bits, after which the
// table stays full until the encoder sends a clear code.
class lzw_decoder {
public:
    lzw_decoder(int minimum_size, unsigned char* raster, long size)
        : clear_(1 << minimum_size), minimum_size_(minimum_size), raster_(raster), size_(size)
    {
        // Roots stand for themselves. The entries above them hold no meaning yet; expand() defines
        // each one before a code may refer to it.
        for (int i = 0; i < lzw_codes; ++i) {
            suffix_[i] = static_cast<unsigned char>(i);
            prefix_[i] = 0;
        }
        reset();
    }

    // Feeds one data sub-block; false once the end code or a refused code
    // has stopped decoding.
    bool feed(const unsigned char* data, int count)
    {
        // Bits left over stay in the accumulator between calls, since a code may straddle two
        // sub-blocks. At most 11 bits wait when a byte is added, so 32 bits are ample. With 3-bit
        // codes, byte 0x8C yields code 4, then code 1, and leaves two bits.
        for (int i = 0; i < count; ++i) {
            accumulator_ |= static_cast<std::uint32_t>(data[i]) << bits_;
            bits_ += 8;
            while (bits_ >= width_) {
                int code = static_cast<int>(accumulator_ & static_cast<std::uint32_t>(mask_));
                accumulator_ >>= width_;
                bits_ -= width_;
                // The end code lies below next_, so expand() would take it for a table entry; it
                // has to be caught here.
                if (code == clear_ + 1)
                    return false;
                // expand() may change width_ and mask_, so the bits of this code are removed
                // beforehand, with the old width.
                if (expand(code) != 0) {
                    refused_ = true;
                    return false;
                }
            }
        }
        return true;
    }

    long position() const { return position_; }
    bool full() const { return position_ >= size_; }
    // Whether a code beyond the table stopped decoding: what follows it
    // cannot be decoded, so the raster is not the picture.
    bool refused() const { return refused_; }

private:
    // Old table entries need no clearing, because next_ bounds the codes accepted. The accumulator
    // is kept: the codes after a clear follow in the same bit stream. A minimum size of 2 gives
    // clear code 4, end code 5, first free entry 6 and 3-bit codes.
    void reset()
    {
        width_ = minimum_size_ + 1;
        mask_ = (1 << width_) - 1;
        next_ = clear_ + 2;
        previous_ = -1;
    }

    void put(unsigned char index)
    {
        if (position_ < size_)
            raster_[position_] = index;
        // Counts on past the end of the raster, so decode_raster() can report how long the data
        // really was.
        ++position_;
    }

    int expand(int code)
    {
        if (code == clear_) {
            reset();
            return 0;
        }
        // Right after a clear only the roots are defined.
        if (previous_ < 0 && code >= next_) {
            wprint("Code %d too large for %d\n", code, next_);
            return -1;
        }
        // The first code after a clear is a root and adds no entry, as there is no earlier string
        // to extend.
        if (previous_ < 0) {
            put(suffix_[code]);
            previous_ = code;
            first_ = static_cast<unsigned char>(code);
            return 0;
        }
        if (code > next_) {
            wprint("Code %d too large for %d\n", code, next_);
            return -1;
        }
        int depth = 0;
        int current = code;
        // The code names the entry about to be made: the previous string followed by its own first
        // index. After a clear with minimum size 2, code 1 and then code 6 take this path; the
        // second puts 1, 1 and defines entry 6 as prefix 1, suffix 1.
        if (code == next_) {
            stack_[depth++] = first_;
            current = previous_;
        }
        // Each entry's prefix is an older code, so the walk ends within the
        // table's size.
        while (current > clear_ && depth < lzw_codes) {
            stack_[depth++] = suffix_[current];
            current = prefix_[current];
        }
        // The walk ends at a root, the first index of the string. It completes the new entry and
        // is kept for a following code equal to next_.
        first_ = suffix_[current];
        stack_[depth++] = first_;
        if (next_ < lzw_codes) {
            prefix_[next_] = static_cast<std::uint16_t>(previous_);
            suffix_[next_] = first_;
            ++next_;
            // Codes widen when next_ reaches a power of two: at 8, mask 7 becomes 15 and the width
            // goes from 3 to 4. At 4096 the width stays at 12.
            if ((next_ & mask_) == 0 && next_ < lzw_codes) {
                mask_ = mask_ << 1 | 1;
                ++width_;
            }
        }
        previous_ = code;
        // The walk collected the string from its last index to its first, so it is popped in
        // reverse.
        while (depth > 0)
            put(stack_[--depth]);
        return 0;
    }

    const int clear_;
    const int minimum_size_;
    unsigned char* const raster_;
    const long size_;
    long position_ = 0;
    int width_ = 0;
    int mask_ = 0;
    int next_ = 0;
    // -1 means that no code has followed the last clear.
    int previous_ = -1;
    unsigned char first_ = 0;
    std::uint32_t accumulator_ = 0;
    int bits_ = 0;
    bool refused_ = false;
    std::uint16_t prefix_[lzw_codes];
    unsigned char suffix_[lzw_codes];
    // One place more than the table: the walk stops at 4096 entries and the root is still pushed
    // after it.
    unsigned char stack_[lzw_codes + 1];
};

class gif_reader {
public:
    int read(const char* name, unsigned char* buffer, int* width, int* height);

private:
    bool check_header();
    bool read_screen();
    bool read_map(colour_map map, int entries);
    void load_colormap(const colour_map map, int entries);
    void skip_extension();
    void skip_sub_blocks();
    int read_picture(unsigned char* buffer, int* width, int* height);
    bool decode_raster(unsigned char* raster, int width, int height);
    void store_picture(const unsigned char* raster, bool interlaced, int width, int height,
                       unsigned char* buffer) const;

    const char* name_ = "";
    byte_reader in_;
    // Kept as read, without gamma, so it can be loaded again for a later image after a local map
    // has replaced the colour tables.
    colour_map global_map_ = {};
    bool has_global_map_ = false;
    int global_entries_ = 0;
    unsigned char red_[max_colours] = {};
    unsigned char green_[max_colours] = {};
    unsigned char blue_[max_colours] = {};
};

bool gif_reader::check_header()
{
    unsigned char header[6];
    if (!in_.read(header, sizeof header) || std::memcmp(header, "GIF", 3) != 0) {
        wprint("Input file is not a GIF file\n");
        return false;
    }
    if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0) {
        // The header bytes have no terminator, so the version is copied with one for the message.
        char version[4] = {static_cast<char>(header[3]), static_cast<char>(header[4]),
                           static_cast<char>(header[5]), 0};
        wprint("Unknown GIF version number: %s\n", version);
        return false;
    }
    return true;
}

bool gif_reader::read_map(colour_map map, int entries)
{
    return in_.read(map, static_cast<std::size_t>(entries) * 3);
}

bool gif_reader::read_screen()
{
    unsigned char screen[7];
    if (!in_.read(screen, sizeof screen)) {
        wprint("Error reading inputfile\n");
        return false;
    }
    has_global_map_ = (screen[4] & 0x80) != 0;
    // The low three bits give 2 to 256 entries: 0 means 2, 7 means 256, which just fills a
    // colour_map.
    global_entries_ = 2 << (screen[4] & 7);
    if (has_global_map_ && !read_map(global_map_, global_entries_)) {
        wprint("Error reading inputfile\n");
        return false;
    }
    return true;
}

// Entries from the given count up keep what an earlier map left, or 0.
void gif_reader::load_colormap(const colour_map map, int entries)
{
    const std::uint16_t* gamma = gamma_table();
    for (int i = 0; i < entries; ++i) {
        red_[i] = static_cast<unsigned char>(gamma[map[i][0]]);
        green_[i] = static_cast<unsigned char>(gamma[map[i][1]]);
        blue_[i] = static_cast<unsigned char>(gamma[map[i][2]]);
    }
}

void gif_reader::skip_sub_blocks()
{
    for (;;) {
        // A count of 0 ends the chain; -1 at the end of the file stops it too, and the caller's
        // next get() meets that end again.
        int count = in_.get();
        if (count <= 0 || !in_.skip(static_cast<std::size_t>(count)))
            return;
    }
}

void gif_reader::skip_extension()
{
    // The label byte is dropped unread, so extensions of every kind, such as delays or comments,
    // are passed over alike.
    if (in_.get() >= 0)
        skip_sub_blocks();
}

bool gif_reader::decode_raster(unsigned char* raster, int width, int height)
{
    const long size = static_cast<long>(width) * height;
    int minimum_size = in_.get();
    if (minimum_size < 0) {
        wprint("Error reading inputfile\n");
        return false;
    }
    // Up to 8 bits keeps each root within the byte that a raster pixel holds.
    if (minimum_size < 1 || minimum_size > 8) {
        wprint("Bad LZW code size %d in GIF image\n", minimum_size);
        return false;
    }
    lzw_decoder decoder(minimum_size, raster, size);
    unsigned char block[255];
    bool decoding = true;
    for (;;) {
        int count = in_.get();
        if (count <= 0)
            break;
        if (!in_.read(block, static_cast<std::size_t>(count)))
            break;
        // Sub-blocks are still read after decoding has stopped, so that the file stands at the
        // next block when the image is done.
        if (!decoding)
            continue;
        decoding = decoder.feed(block, count);
        // Looked at only between sub-blocks: an end code in the same block as the last pixel is
        // met by feed() first, and surplus indices in that block are counted but not stored.
        if (decoding && decoder.full()) {
            wprint("Raster full before eoi code\n");
            decoding = false;
        }
    }
    if (decoder.position() != size) {
        wprint("WARNING: wrong rastersize: %ld bytes\n", decoder.position());
        wprint("         instead of %ld bytes\n", size);
    }
    // A raster cut short by an invalid code fails as one cut short by the
    // end of the file does.
    if (decoder.refused())
        return false;
    // A short raster whose sub-blocks end properly is accepted with the warning above, and so is a
    // full one that lacks its terminator.
    if (in_.ended() && decoder.position() < size) {
        wprint("Error reading inputfile\n");
        return false;
    }
    return true;
}

void gif_reader::store_picture(const unsigned char* raster, bool interlaced, int width, int height,
                               unsigned char* buffer) const
{
    static const int pass_start[] = {0, 4, 2, 1};
    static const int pass_step[] = {8, 8, 4, 2};
    int pass = 0;
    int row = 0;
    // Decoded rows come in sequence; row is where each belongs on display. With height 10 the
    // interlaced order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (int decoded = 0; decoded < height; ++decoded) {
        if (interlaced) {
            // A loop, because a low picture can have passes without rows: with height 2, row goes
            // from 8 through 4 and 2 to 1.
            while (row >= height) {
                ++pass;
                row = pass_start[pass];
            }
        } else {
            row = decoded;
        }
        const unsigned char* index = raster + static_cast<long>(decoded) * width;
        unsigned char* out = buffer + static_cast<long>(row) * width * 3;
        for (int x = 0; x < width; ++x) {
            // An index is one byte and the tables have 256 entries, so any raster value can be
            // looked up.
            out[0] = red_[index[x]];
            out[1] = green_[index[x]];
            out[2] = blue_[index[x]];
            out += 3;
        }
        if (interlaced)
            row += pass_step[pass];
    }
}

int gif_reader::read_picture(unsigned char* buffer, int* width, int* height)
{
    unsigned char descriptor[9];
    if (!in_.read(descriptor, sizeof descriptor)) {
        wprint("Error reading inputfile\n");
        return -1;
    }
    // Sizes are stored low byte first: 0x40, 0x01 is 320. Bytes 0 to 3, the image's place on the
    // screen, are not used.
    const int w = descriptor[4] | descriptor[5] << 8;
    const int h = descriptor[6] | descriptor[7] << 8;
    const int flags = descriptor[8];
    *width = w;
    *height = h;

    if ((flags & 0x80) != 0) {
        const int entries = 2 << (flags & 7);
        wprint("   local colors: %d\n", entries);
        colour_map local;
        if (!read_map(local, entries)) {
            wprint("Error reading inputfile\n");
            return -1;
        }
        load_colormap(local, entries);
    } else if (has_global_map_) {
        load_colormap(global_map_, global_entries_);
    } else {
        wprint("No colormap present for image\n");
        return -1;
    }

    // Must come before the raster is allocated and before anything is stored in buffer.
    if (!header_size_fits(name_, w, h, 3))
        return -1;
    // Rows the raster does not reach keep colour 0 rather than old memory.
    auto* raster = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(w) * h, 1));
    if (raster == nullptr) {
        wprint("Not enough memory for image\n");
        return -1;
    }
    bool decoded = decode_raster(raster, w, h);
    if (decoded)
        store_picture(raster, (flags & 0x40) != 0, w, h, buffer);
    std::free(raster);
    return decoded ? 0 : -1;
}

int gif_reader::read(const char* name, unsigned char* buffer, int* width, int* height)
{
    name_ = name;
    if (!in_.open(name)) {
        wprint("Can't open %s\n", name);
        return -1;
    }
    if (!check_header() || !read_screen())
        return -1;
    bool found = false;
    for (;;) {
        int block = in_.get();
        // The end of the file is taken like the trailer byte 0x3B, so a file without one still
        // reads if it held an image.
        if (block < 0 || block == 0x3B)
            break;
        // Zero bytes between blocks are tolerated as padding.
        if (block == 0x00)
            continue;
        if (block == 0x21) {
            skip_extension();
        } else if (block == 0x2C) {
            // A later image that fails makes the whole read fail, even though an earlier one may
            // already be in buffer.
            if (read_picture(buffer, width, height) != 0)
                return -1;
            found = true;
        } else {
            wprint("Illegal GIF block type: %c\n", block);
            return -1;
        }
    }
    if (!found) {
        wprint("No image in GIF file %s\n", name);
        return -1;
    }
    return 0;
}

}  // namespace

int read_gif_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    // The reader's byte_reader closes the file when it goes, whichever way the read ends.
    gif_reader reader;
    if (reader.read(name, buffer, width, height) != 0)
        return -1;
    *depth = 3;
    return 0;
}

}  // namespace orvex
