// GIF decoding.  The blocks before the first image are walked for the
// transparent index of a graphic control extension; the image's data
// sub-blocks are decoded as they are read, code by code, so that nothing
// beyond one sub-block is buffered and nothing is read past the data.
#include <zamkit/base/giffile.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/bitmapfile.h>
#include <zamkit/base/bitmapio.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/pixelrowwriter.h>

#include <cstring>
#include <istream>

namespace {

// Stands in for a missing colour table; index i uses entry i mod 16.
constexpr uint8_t defaultColors[16][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {200, 200, 200},
    {100, 100, 100}, {100, 100, 255}, {100, 255, 100}, {100, 255, 255},
    {255, 100, 100}, {255, 100, 255}, {255, 255, 100}, {255, 255, 255}};

constexpr int tableCodes = 4096;

// A byte of a header or colour table; the end of the stream reads as 255.
int byteOf(std::istream& stream)
{
    int c = stream.get();
    return c == EOF ? 0xFF : c;
}

// A 16-bit number, least significant byte first; a stream that ends
// inside it is left failed.
unsigned short readShort(std::istream& stream)
{
    unsigned char bytes[2] = {};
    stream.read(reinterpret_cast<char*>(bytes), 2);
    return static_cast<unsigned short>(bytes[0] | bytes[1] << 8);
}

// Skips data sub-blocks up to and including the empty one that ends them.
void skipSubBlocks(std::istream& stream)
{
    for (int size; (size = stream.get()) > 0;)
        if (!stream.ignore(size))
            return;
}

// The codes of an image's data: sub-blocks read as they are needed, codes
// packed least significant bit first.
class GifCodeReader
{
public:
    explicit GifCodeReader(std::istream& stream) : stream_(stream) {}

    // -1 when the data ends before the code does.
    int readCode(int size)
    {
        while (bitCount_ < size) {
            int byte = nextByte();
            if (byte < 0)
                return -1;
            bits_ |= static_cast<uint32_t>(byte) << bitCount_;
            bitCount_ += 8;
        }
        int code = static_cast<int>(bits_ & ((1u << size) - 1));
        bits_ >>= size;
        bitCount_ -= size;
        return code;
    }

    // Leaves the stream after the data's terminating sub-block.
    void finish()
    {
        if (ended_)
            return;
        if (left_ && !stream_.ignore(left_))
            return;
        skipSubBlocks(stream_);
    }

private:
    int nextByte()
    {
        if (ended_)
            return -1;
        if (left_ == 0) {
            int size = stream_.get();
            if (size <= 0) {
                ended_ = true;
                return -1;
            }
            left_ = size;
        }
        int c = stream_.get();
        if (c == EOF) {
            ended_ = true;
            return -1;
        }
        left_--;
        return c;
    }

    std::istream& stream_;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
    int left_ = 0;
    bool ended_ = false;
};

// Where decoded pixels go: row after row, or in the four passes of an
// interlaced image (rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3 ...).
class GifPixelCursor
{
public:
    GifPixelCursor(uint8_t* pixels, unsigned int width, unsigned int height, bool interlaced)
        : pixels_(pixels), width_(width), height_(height), interlaced_(interlaced),
          left_(static_cast<unsigned long>(width) * height), rowStart_(pixels)
    {
    }

    bool full() const { return left_ == 0; }
    // Indices beyond a byte are no colour of any table.
    void put(unsigned int index)
    {
        rowStart_[column_] = static_cast<uint8_t>(index < 256 ? index : 0);
        left_--;
        if (++column_ == width_ && left_) {
            column_ = 0;
            nextRow();
        }
    }

private:
    void nextRow()
    {
        static const unsigned int start[4] = {0, 4, 2, 1};
        static const unsigned int step[4] = {8, 8, 4, 2};
        if (!interlaced_) {
            row_++;
        } else {
            row_ += step[pass_];
            // A pass whose first row is already past the image is skipped.
            while (row_ >= height_ && pass_ < 3)
                row_ = start[++pass_];
        }
        rowStart_ = pixels_ + static_cast<unsigned long>(row_) * width_;
    }

    uint8_t* pixels_;
    unsigned int width_;
    unsigned int height_;
    bool interlaced_;
    unsigned long left_;
    uint8_t* rowStart_;
    unsigned int column_ = 0;
    unsigned int row_ = 0;
    unsigned int pass_ = 0;
};

// LZW decoding with the variable code size of GIF, from minCodeSize + 1 up
// to 12 bits.  A full table is used as it is until the next clear code.
// Damaged data (a first code that is no colour, a code beyond the next
// free one) ends the decoding like the end of the data.
void decode(GifCodeReader& reader, int minCodeSize, GifPixelCursor& out)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    uint16_t prefix[tableCodes];
    uint16_t suffix[tableCodes];
    // The longest string has one character per table code, plus one.
    uint16_t stack[tableCodes + 1];
    int codeSize = minCodeSize + 1;
    int limit = 1 << codeSize;
    int nextFree = clear + 2;
    int oldCode = -1;
    int firstChar = 0;
    while (!out.full()) {
        int code = reader.readCode(codeSize);
        if (code < 0 || code == end)
            return;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            limit = 1 << codeSize;
            nextFree = clear + 2;
            oldCode = -1;
            continue;
        }
        if (oldCode < 0) {
            if (code > clear)
                return;
            out.put(static_cast<unsigned int>(code));
            oldCode = firstChar = code;
            continue;
        }
        if (code > nextFree)
            return;
        int incoming = code;
        int depth = 0;
        if (code == nextFree) {
            stack[depth++] = static_cast<uint16_t>(firstChar);
            code = oldCode;
        }
        // Every table code's prefix is an older code, so the walk ends at
        // a root, within the table's size.
        while (code >= clear) {
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        firstChar = code;
        stack[depth++] = static_cast<uint16_t>(code);
        while (depth > 0 && !out.full())
            out.put(stack[--depth]);
        if (nextFree < tableCodes) {
            prefix[nextFree] = static_cast<uint16_t>(oldCode);
            suffix[nextFree] = static_cast<uint16_t>(firstChar);
            if (++nextFree >= limit && codeSize < 12) {
                codeSize++;
                limit <<= 1;
            }
        }
        oldCode = incoming;
    }
}

} // namespace

ZamGifFile::ZamGifFile(std::istream& stream, ZamDisplay* display, int report)
    : report_(report), indices_(nullptr, ZamFree)
{
    read(stream, display);
}

ZamGifFile::~ZamGifFile() = default;

void ZamGifFile::error(const char* text)
{
    if (report_)
        ZamFatalError("ZamGifFile() - %s", text);
    indices_.reset();
}

void ZamGifFile::readColorMap(std::istream& stream, ColorTable& table, unsigned int size)
{
    table.size = size;
    for (unsigned int i = 0; i < size; i++)
        for (int c = 0; c < 3; c++)
            table.rgb[i][c] = static_cast<uint8_t>(byteOf(stream));
}

void ZamGifFile::read(std::istream& stream, ZamDisplay* display)
{
    char signature[6] = {};
    stream.read(signature, sizeof signature);
    if (std::memcmp(signature, "GIF87a", 6) == 0)
        version_ = 87;
    else if (std::memcmp(signature, "GIF89a", 6) == 0)
        version_ = 89;
    else
        return error("not a GIF file");

    // Logical screen descriptor: the screen size and aspect are not used.
    stream.ignore(4);
    int flags = byteOf(stream);
    int background = byteOf(stream);
    stream.ignore(1);
    ColorTable global;
    if (flags & 0x80)
        readColorMap(stream, global, 2u << (flags & 7));

    int transparentIndex = -1;
    int block = stream.get();
    while (block == '!') {
        int label = stream.get();
        if (label == 0xF9) {
            // Graphic control: packed flags, delay, transparent index.
            int size = stream.get();
            uint8_t fields[255] = {};
            if (size > 0 && stream.read(reinterpret_cast<char*>(fields), size) && size >= 4 &&
                (fields[0] & 1))
                transparentIndex = fields[3];
            if (size > 0)
                skipSubBlocks(stream);
        } else {
            skipSubBlocks(stream);
        }
        block = stream.get();
    }
    if (block == ';')
        return error("no image data found in GIF file");
    if (block != ',')
        return error("Unknown block type found in file.");

    // Image descriptor: the position on the screen is not used.
    stream.ignore(4);
    width_ = readShort(stream);
    height_ = readShort(stream);
    int imageFlags = stream.get();
    if (!stream || width_ == 0 || height_ == 0)
        return error("no image data found in GIF file");
    if (!ZamBitmapSizeAllowed(width_, height_))
        return error("not enough memory for 'data'");
    ColorTable local;
    if (imageFlags & 0x80)
        readColorMap(stream, local, 2u << (imageFlags & 7));

    int minCodeSize = stream.get();
    unsigned long count = static_cast<unsigned long>(width_) * height_;
    indices_.reset(static_cast<uint8_t*>(ZamMalloc(count)));
    if (!indices_)
        return error("not enough memory for 'data'");
    std::memset(indices_.get(), 0, count);
    GifCodeReader reader(stream);
    // Codes are at most 12 bits wide.
    if (minCodeSize >= 1 && minCodeSize <= 11) {
        GifPixelCursor cursor(indices_.get(), width_, height_, (imageFlags & 0x40) != 0);
        decode(reader, minCodeSize, cursor);
    }
    reader.finish();
    mapColors(display, local.size ? local : global, global, background, transparentIndex);
}

void ZamGifFile::mapColors(ZamDisplay* display, const ColorTable& active, const ColorTable& global,
                           int background, int transparentIndex)
{
    unsigned short depth = display->getScreenDepth();
    auto valueOf = [&](const uint8_t* rgb) -> uint32_t {
        auto red = static_cast<unsigned short>(rgb[0] * 257);
        auto green = static_cast<unsigned short>(rgb[1] * 257);
        auto blue = static_cast<unsigned short>(rgb[2] * 257);
        if (depth > 8)
            return ZamPixelRowWriter::valueOf(red, green, blue);
        ZamColor* color = matchFileColor(display, red, green, blue);
        colors_.push_back(color);
        return ZamPixelRowWriter::valueOf(color, depth);
    };
    // An entry of a table, or of the default colours without one.
    auto entryOf = [](const ColorTable& table, int index) -> const uint8_t* {
        if (!table.size)
            return defaultColors[index % 16];
        return table.rgb[static_cast<unsigned int>(index) < table.size ? index : 0];
    };

    unsigned int known = active.size ? active.size : 16;
    for (unsigned int i = 0; i < known; i++)
        values_[i] = valueOf(entryOf(active, static_cast<int>(i)));
    for (unsigned int i = known; i < 256; i++)
        values_[i] = active.size ? values_[0] : values_[i % 16];

    // The background colour belongs to the global table.
    if (&active == &global)
        special_ = values_[background];
    else
        special_ = valueOf(entryOf(global, background));
    if (transparentIndex >= 0 &&
        (!active.size || static_cast<unsigned int>(transparentIndex) < active.size)) {
        transparent_ = 1;
        special_ = values_[transparentIndex];
    }
}

ZamBitmap* ZamReadGIFBitmap(ZamDisplay* display, std::istream& stream)
{
    ZamGifFile gif(stream, display, 0);
    if (!gif.hasImage())
        return nullptr;
    auto* bitmap =
        new ZamBitmap(display, gif.getWidth(), gif.getHeight(), display->getScreenDepth());
    for (ZamColor* color : gif.getColors())
        bitmap->useColor(color);
    ZamPixelRowWriter writer(bitmap, gif.getWidth());
    if (!writer.put(0, 0, gif.getHeight(), gif.getIndices(), gif.getPixelValues())) {
        delete bitmap;
        return nullptr;
    }
    if (gif.getVersion() == 87 || gif.isTransparent())
        bitmap->setTransparentPixel(gif.getSpecialPixel());
    return bitmap;
}
