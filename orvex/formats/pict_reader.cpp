// The reader is a loop over opcodes.  Opcodes that only draw are skipped by
// the lengths of one table; the pixel-map opcodes are decoded row by row
// through two fixed 32 KB rows (packed and unpacked) and the shared 16-bit
// row buffers.  Every count read from the file is checked against the row it
// is about to fill, and a file that ends early fails at the next row or
// opcode.
#include <orvex/formats/pict_image.h>

#include <orvex/formats/byte_stream.h>
#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/row_buffers.h>
#include <orvex/formats/softimage_image.h>

#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

constexpr int row_limit = 32768;

struct opcode_entry {
    int opcode;
    const char* name;
    int length;  // bytes to skip; -1 when the opcode cannot be skipped
};

const opcode_entry optab[] = {
    {0x0000, "NOP", 0},
    {0x00A0, "shortComment", 2},
    {0x0001, "clipRgn", 10},
    {0x0002, "bkPat", 9},
    {0x0004, "txFace", 1},
    {0x0007, "pnSize", 4},
    {0x0009, "pnPat", 8},
    {0x000A, "FillPat", 8},
    {0x000C, "Origin", 4},
    {0x0030, "frameRect", 8},
    {0x0031, "paintRect", 8},
    {0x0032, "eraseRect", 8},
    {0x0033, "invertRect", 8},
    {0x0034, "fillRect", 8},
    {0x0038, "frameSameRect", 0},
    {0x0039, "paintSameRect", 0},
    {0x003A, "eraseSameRect", 0},
    {0x003B, "invertSameRect", 0},
    {0x003C, "fillSameRect", 0},
    {0x004D, "Apple reserved 1", 0},
    {0x0040, "frameRRect", 8},
    {0x0041, "paintRRect", 8},
    {0x0042, "eraseRRect", 8},
    {0x0043, "invertRRect", 8},
    {0x0044, "fillRRect", 8},
    {0x0048, "frameSameRRect", 0},
    {0x0049, "paintSameRRect", 0},
    {0x004A, "eraseSameRRect", 0},
    {0x004B, "invertSameRRect", 0},
    {0x004C, "fillSameRRect", 0},
    {0x0080, "frameRgn", 10},
    {0x0081, "paintRgn", 10},
    {0x0082, "eraseRgn", 10},
    {0x0083, "invertRgn", 10},
    {0x0084, "fillRgn", 10},
    {0x0088, "frameSameRgn", 0},
    {0x0089, "paintSameRgn", 0},
    {0x008A, "eraseSameRgn", 0},
    {0x008B, "invertSameRgn", 0},
    {0x008C, "fillSameRgn", 0},
    {0x001E, "DefHilite", 0},
    {0x0003, "txFont", -1},
    {0x0005, "txMode", -1},
    {0x0006, "spExtra", -1},
    {0x0008, "pnMode", -1},
    {0x000B, "ovSize", -1},
    {0x000D, "txSize", -1},
    {0x000E, "fgColor", -1},
    {0x000F, "bkColor", -1},
    {0x0010, "txRatio", -1},
    {0x0020, "line", -1},
    {0x0021, "line_from", -1},
    {0x0022, "short_line", -1},
    {0x0023, "short_line_from", -1},
    {0x0028, "long_text", -1},
    {0x0029, "DH_text", -1},
    {0x002A, "DV_text", -1},
    {0x002B, "DHDV_text", -1},
    {0x0050, "frameOval", -1},
    {0x0051, "paintOval", -1},
    {0x0052, "eraseOval", -1},
    {0x0053, "invertOval", -1},
    {0x0054, "fillOval", -1},
    {0x0058, "frameSameOval", -1},
    {0x0059, "paintSameOval", -1},
    {0x005A, "eraseSameOval", -1},
    {0x005B, "invertSameOval", -1},
    {0x005C, "fillSameOval", -1},
    {0x0060, "frameArc", -1},
    {0x0061, "paintArc", -1},
    {0x0062, "eraseArc", -1},
    {0x0063, "invertArc", -1},
    {0x0064, "fillArc", -1},
    {0x0068, "frameSameArc", -1},
    {0x0069, "paintSameArc", -1},
    {0x006A, "eraseSameArc", -1},
    {0x006B, "invertSameArc", -1},
    {0x006C, "fillSameArc", -1},
    {0x0070, "framePoly", -1},
    {0x0071, "paintPoly", -1},
    {0x0072, "erasePoly", -1},
    {0x0073, "invertPoly", -1},
    {0x0074, "fillPoly", -1},
    {0x0078, "frameSamePoly", -1},
    {0x0079, "paintSamePoly", -1},
    {0x007A, "eraseSamePoly", -1},
    {0x007B, "invertSamePoly", -1},
    {0x007C, "fillSamePoly", -1},
};

const opcode_entry* find_opcode(int opcode)
{
    for (const opcode_entry& e : optab)
        if (e.opcode == opcode)
            return &e;
    return nullptr;
}

int getskip(int opcode)
{
    const opcode_entry* e = find_opcode(opcode);
    return e != nullptr ? e->length : -2;
}

const char* getname(int opcode)
{
    const opcode_entry* e = find_opcode(opcode);
    return e != nullptr ? e->name : "UNKNOWN";
}

// Regions carry their size in their first word; the clip and region
// opcodes skip that many bytes rather than assume a rectangle.
bool is_region_opcode(int opcode)
{
    return opcode == 0x0001 || (opcode >= 0x0080 && opcode <= 0x0084);
}

struct rectangle {
    int top, left, bottom, right;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// PackBits over units of unit bytes: a count byte c below 128 is followed by
// c + 1 literal units, one of 128 or more by one unit repeated 257 - c
// times.  Output stops at capacity; whatever it does not reach is zero.
void unpack(const unsigned char* in, int n, unsigned char* out, int capacity, int unit)
{
    int i = 0;
    int o = 0;
    while (i < n && o < capacity) {
        const int c = in[i++];
        if (c < 128) {
            const int length = (c + 1) * unit;
            if (i + length > n)
                wprint("small unpack error %d\n", n - (i + length));
            const int copy = i + length > n ? n - i : length;
            const int room = capacity - o < copy ? capacity - o : copy;
            std::memcpy(out + o, in + i, static_cast<std::size_t>(room));
            o += room;
            i += length;
        } else {
            if (i + unit > n) {
                wprint("small unpack error %d\n", n - (i + unit));
                break;
            }
            for (int r = 0; r < 257 - c && o + unit <= capacity; ++r, o += unit)
                std::memcpy(out + o, in + i, static_cast<std::size_t>(unit));
            i += unit;
        }
    }
    if (o < capacity)
        std::memset(out + o, 0, static_cast<std::size_t>(capacity - o));
}

void pix15tos(const unsigned char* in, int n)
{
    for (int x = 0; x < n; ++x) {
        const int v = in[2 * x] << 8 | in[2 * x + 1];
        rbuf[x] = static_cast<std::uint16_t>(((v >> 10) & 31) * 255 / 31);
        gbuf[x] = static_cast<std::uint16_t>(((v >> 5) & 31) * 255 / 31);
        bbuf[x] = static_cast<std::uint16_t>((v & 31) * 255 / 31);
    }
}

class pict_reader {
public:
    int read(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

private:
    rectangle read_rect()
    {
        rectangle r;
        r.top = static_cast<std::int16_t>(in_.be16());
        r.left = static_cast<std::int16_t>(in_.be16());
        r.bottom = static_cast<std::int16_t>(in_.be16());
        r.right = static_cast<std::int16_t>(in_.be16());
        return r;
    }
    bool ran_out()
    {
        if (in_.ended())
            wprint("premature EOF\n");
        return in_.ended();
    }
    int read_opcodes();
    int read_version();
    int read_pixel_map(int opcode);
    bool read_row(int opcode, bool direct, int row_length, int unpacked, int unit);
    void maprow(int n, int bits);

    const char* name_ = "";
    byte_reader in_;
    unsigned char* buffer_ = nullptr;
    int* width_ = nullptr;
    int* height_ = nullptr;
    int* depth_ = nullptr;
    int version_ = 1;
    rectangle frame_ = {};
    int imgxsize_ = 0;
    int imgysize_ = 0;
    int gotbits_ = 0;
    unsigned char red_[256] = {};
    unsigned char green_[256] = {};
    unsigned char blue_[256] = {};
    unsigned char pbuf2_[row_limit];
    unsigned char obuf_[row_limit];
};

void pict_reader::maprow(int n, int bits)
{
    const int mask = (1 << bits) - 1;
    for (int x = 0; x < n; ++x) {
        const long bit = static_cast<long>(x) * bits;
        const int index = obuf_[bit / 8] >> (8 - bits - bit % 8) & mask;
        rbuf[x] = red_[index];
        gbuf[x] = green_[index];
        bbuf[x] = blue_[index];
    }
}

int pict_reader::read_version()
{
    const int version = in_.get();
    if (version != 1 && version != 2) {
        wprint("strange PICT version - %d", version);
        return 1;
    }
    if (version == 2) {
        if (in_.get() != 0xFF) {
            wprint("version2 bad val1\n");
            return 1;
        }
        if (in_.be16() != 0x0C00) {
            wprint("version2 bad val2\n");
            return 1;
        }
        in_.skip(24);
        version_ = 2;
    }
    return 0;
}

// Reads one row into obuf_: a packed row (of units of unit bytes) unpacked
// to unpacked bytes, or, for an indexed map whose rows are not packed,
// row_length bytes as they stand.
bool pict_reader::read_row(int opcode, bool direct, int row_length, int unpacked, int unit)
{
    const bool packed = direct || (row_length >= 8 && opcode != 0x0090 && opcode != 0x0091);
    if (!packed) {
        in_.read(obuf_, static_cast<std::size_t>(row_length));
        std::memset(obuf_ + row_length, 0, static_cast<std::size_t>(row_limit - row_length));
        return !ran_out();
    }
    const bool short_count = row_length < 251;
    int count = short_count ? in_.get() : in_.be16();
    // Writers of direct maps disagree on when a row's count takes two bytes:
    // the format says from row bytes (four a pixel) of 251, some writers
    // from more than 200 bytes of components.  A count that no row of this
    // length packs to was written the other way: a one-byte count below 2
    // is the high byte of two, and a two-byte count beyond the longest row
    // is a one-byte count with the first packed byte.
    int first_byte = -1;
    if (direct && short_count && count >= 0 && count < 2) {
        count = count << 8 | in_.get();
    } else if (direct && !short_count && count > unpacked + unpacked / 128 + 1 && count >> 8 >= 2) {
        first_byte = count & 0xFF;
        count >>= 8;
    }
    if (ran_out())
        return false;
    if (count > row_limit) {
        wprint("read_pict_image: packed row of %d bytes is too long\n", count);
        return false;
    }
    const int already = first_byte >= 0 ? 1 : 0;
    if (already)
        pbuf2_[0] = static_cast<unsigned char>(first_byte);
    in_.read(pbuf2_ + already, static_cast<std::size_t>(count - already));
    if (ran_out())
        return false;
    unpack(pbuf2_, count, obuf_, unpacked, unit);
    return true;
}

int pict_reader::read_pixel_map(int opcode)
{
    const bool direct = opcode == 0x009A || opcode == 0x009B;
    if (direct)
        in_.skip(4);  // base address
    const int row_bytes = in_.be16();
    const bool pixel_map = direct || (row_bytes & 0x8000) != 0;
    const int row_length = row_bytes & 0x7FFF;
    const rectangle bounds = read_rect();
    int pack_type = 0;
    int pixel_size = 1;
    int components = 1;
    if (pixel_map) {
        const int version = in_.be16();
        if (version != 0) {
            wprint("strange version %d\n", version);
            return 1;
        }
        pack_type = in_.be16();
        in_.skip(12);
        const int pixel_type = in_.be16();
        pixel_size = in_.be16();
        components = in_.be16();
        in_.skip(14);
        if (direct && pixel_type != 16) {
            wprint("read_pict_image: pixeltype must be 16\n");
            return 1;
        }
        if (!direct && pixel_type != 0) {
            wprint("read_pict_image: pixeltype must be 0 if hasmap\n");
            return 1;
        }
        if ((direct && components != 3 && components != 4) || (!direct && components != 1)) {
            wprint("read_pict_image: strange cmpcount %d\n", components);
            return 1;
        }
        if (direct && pixel_size == 32 && pack_type != 4) {
            wprint("read_pict_image: packtype must be 4 for 32 bit img\n");
            return 1;
        }
        if (direct && pixel_size == 16 && pack_type != 3) {
            wprint("read_pict_image: packtype must be 3 for 16 bit img\n");
            return 1;
        }
        const bool indexed_size = pixel_size == 1 || pixel_size == 2 || pixel_size == 4 || pixel_size == 8;
        if ((direct && pixel_size != 16 && pixel_size != 32) || (!direct && !indexed_size)) {
            wprint("read_pict_image: strange pixel size %d\n", pixel_size);
            return 1;
        }
        if (!direct) {
            in_.skip(6);  // seed and flags
            const int entries = in_.be16() + 1;
            if (entries > 256) {
                wprint("ctsize too big %d\n", entries);
                return 1;
            }
            for (int i = 0; i < entries; ++i) {
                in_.be16();  // the entry's value is not used: entries come in order
                red_[i] = static_cast<unsigned char>(in_.be16() >> 8);
                green_[i] = static_cast<unsigned char>(in_.be16() >> 8);
                blue_[i] = static_cast<unsigned char>(in_.be16() >> 8);
            }
        }
    } else {
        // A bitmap: clear bits are white, set bits black.
        red_[0] = green_[0] = blue_[0] = 255;
        red_[1] = green_[1] = blue_[1] = 0;
    }
    in_.skip(18);  // source and destination rectangles, transfer mode
    if (opcode == 0x0091 || opcode == 0x0099 || opcode == 0x009B) {
        const int region = in_.be16();
        in_.skip(region > 2 ? static_cast<std::size_t>(region - 2) : 0);
    }
    if (ran_out())
        return 1;

    const int map_width = bounds.width();
    const int rows = bounds.height();
    // What one row unpacks to.
    const int unpacked = !direct ? row_length : pixel_size == 16 ? 2 * map_width : components * map_width;
    if (map_width < 1 || map_width > row_buffer_length || rows < 0 || unpacked > row_limit ||
        (!direct && (static_cast<long>(map_width) * pixel_size + 7) / 8 > row_length)) {
        wprint("read_pict_image: pixel map of %d x %d pixels in rows of %d bytes can't be read\n", map_width, rows,
               row_length);
        return 1;
    }

    // A pixel map within the frame (a whole picture, or one band of it) goes
    // where its bounds put it.  One that does not fit, such as a map of
    // finer resolution than its frame, grows the image and is stored from
    // the top-left corner.
    int left = bounds.left - frame_.left;
    int top = bounds.top - frame_.top;
    if (left < 0 || top < 0 || left + map_width > imgxsize_ || top + rows > imgysize_) {
        left = top = 0;
        if (bounds.bottom > imgysize_)
            imgysize_ = bounds.bottom;
        if (bounds.right > imgxsize_)
            imgxsize_ = bounds.right;
    }
    const int width = imgxsize_ > map_width ? imgxsize_ : map_width;
    const int height = imgysize_ > rows ? imgysize_ : rows;
    const int depth = direct ? components : 3;
    *width_ = width;
    *height_ = height;
    *depth_ = depth;
    if (!header_size_fits(name_, width, height, depth))
        return 1;
    const std::size_t row_size = static_cast<std::size_t>(width) * depth;
    if (gotbits_ == 0 && (map_width < width || rows < height))
        std::memset(buffer_, 0, row_size * static_cast<std::size_t>(height));
    unsigned char* const origin = buffer_ + row_size * static_cast<std::size_t>(top) +
                                  static_cast<std::size_t>(left) * depth;

    for (int k = 0; k < rows; ++k) {
        if (!read_row(opcode, direct, row_length, unpacked, direct && pixel_size == 16 ? 2 : 1))
            return 1;
        if (!direct) {
            maprow(map_width, pixel_size);
        } else if (pixel_size == 16) {
            pix15tos(obuf_, map_width);
        } else {
            const unsigned char* plane = obuf_;
            if (components == 4) {
                ctos(plane, abuf, map_width);
                plane += map_width;
            }
            ctos(plane, rbuf, map_width);
            ctos(plane + map_width, gbuf, map_width);
            ctos(plane + 2 * map_width, bbuf, map_width);
        }
        if (top + k < height)
            join_rows(origin + row_size * static_cast<std::size_t>(k), map_width, depth);
    }
    ++gotbits_;
    return 0;
}

int pict_reader::read(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    name_ = name;
    version_ = 1;
    gotbits_ = 0;
    buffer_ = buffer;
    width_ = width;
    height_ = height;
    depth_ = depth;
    if (!in_.open(name)) {
        wprint("read_pict_image: can't open input file %s\n", name);
        return 1;
    }
    int result = read_opcodes();
    in_.close();
    return result;
}

int pict_reader::read_opcodes()
{
    in_.skip(512);
    in_.be16();  // picture size
    frame_ = read_rect();
    imgysize_ = frame_.height();
    imgxsize_ = frame_.width();

    for (;;) {
        if (ran_out())
            return 1;
        const int opcode = version_ == 1 ? in_.get() : in_.be16();
        if (ran_out())
            return 1;
        const long start = in_.consumed();
        switch (opcode) {
        case 0x0011:
            if (read_version() != 0)
                return 1;
            break;
        case 0x0090:
        case 0x0091:
        case 0x0098:
        case 0x0099:
        case 0x009A:
        case 0x009B:
            if (read_pixel_map(opcode) != 0)
                return 1;
            break;
        case 0x00A1: {
            in_.skip(2);
            const int length = in_.be16();
            in_.skip(static_cast<std::size_t>(length));
            break;
        }
        case 0x00FF:
            if (gotbits_ == 0) {
                wprint("no pixel rectangles found\n");
                return 1;
            }
            return 0;
        default: {
            int length = getskip(opcode);
            if (is_region_opcode(opcode)) {
                const int size = in_.be16();
                length = size > 2 ? size - 2 : 0;
            }
            if (length == -1) {
                wprint("can't skip opcode [%s]\n", getname(opcode));
                return 1;
            }
            if (length < 0) {
                wprint(version_ == 2 ? "unknown PICT2 op 0x%04x\n" : "unknown PICT op 0x%04x\n", opcode);
                return 1;
            }
            in_.skip(static_cast<std::size_t>(length));
            break;
        }
        }
        if (version_ == 2 && (in_.consumed() - start) % 2 != 0)
            in_.get();
    }
}

}  // namespace

int read_pict_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    // The two fixed rows are large; one reader serves every call.
    static pict_reader reader;
    return reader.read(name, buffer, width, height, depth);
}

}  // namespace orvex
