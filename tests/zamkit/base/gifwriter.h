// A GIF writer for the GIF reader's tests: images of colour indices with
// or without global and local tables, a graphic control extension,
// interlacing, and real LZW compression that either clears the table when
// it is full (as most encoders do) or goes on with the full table.
#ifndef TESTS_ZAMKIT_BASE_GIFWRITER_H
#define TESTS_ZAMKIT_BASE_GIFWRITER_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gifwriter {

struct Image
{
    unsigned int width = 1;
    unsigned int height = 1;
    // Row after row, top first; written in pass order when interlaced.
    std::vector<uint8_t> indices;
    int version = 89;
    std::vector<uint32_t> globalTable; // 0xRRGGBB; empty: none
    std::vector<uint32_t> localTable;  // empty: none
    unsigned int background = 0;
    int transparentIndex = -1; // -1: no graphic control extension
    bool interlaced = false;
    int minCodeSize = 2;
    bool clearWhenFull = true;
};

inline std::vector<unsigned int> RowOrder(unsigned int height, bool interlaced)
{
    std::vector<unsigned int> rows;
    if (!interlaced) {
        for (unsigned int y = 0; y < height; y++)
            rows.push_back(y);
        return rows;
    }
    const unsigned int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; pass++)
        for (unsigned int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

// The LZW code stream of the pixels, packed least significant bit first.
inline std::string Compress(const std::vector<uint8_t>& pixels, int minCodeSize, bool clearWhenFull)
{
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    int codeSize = minCodeSize + 1;
    auto emit = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        count += codeSize;
        while (count >= 8) {
            out.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::map<std::pair<int, int>, int> table;
    int next = clear + 2;
    emit(clear);
    int prefix = -1;
    for (uint8_t pixel : pixels) {
        if (prefix < 0) {
            prefix = pixel;
            continue;
        }
        auto found = table.find({prefix, pixel});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        emit(prefix);
        if (next < 4096) {
            table[{prefix, pixel}] = next++;
            if (next > (1 << codeSize) && codeSize < 12)
                codeSize++;
        }
        if (clearWhenFull && next >= 4095) {
            emit(clear);
            table.clear();
            next = clear + 2;
            codeSize = minCodeSize + 1;
        }
        prefix = pixel;
    }
    if (prefix >= 0) {
        emit(prefix);
        // The reader adds an entry for this code too, and may widen the
        // code that ends the data.
        if (next < 4096 && ++next > (1 << codeSize) && codeSize < 12)
            codeSize++;
    }
    emit(end);
    if (count > 0)
        out.push_back(static_cast<char>(bits & 0xFF));
    return out;
}

inline void PutTable(std::string& gif, const std::vector<uint32_t>& table)
{
    for (uint32_t rgb : table) {
        gif.push_back(static_cast<char>(rgb >> 16));
        gif.push_back(static_cast<char>(rgb >> 8));
        gif.push_back(static_cast<char>(rgb));
    }
}

inline int SizeBits(std::size_t entries)
{
    int bits = 0;
    while ((2u << bits) < entries)
        bits++;
    return bits;
}

inline void Put16(std::string& gif, unsigned int value)
{
    gif.push_back(static_cast<char>(value & 0xFF));
    gif.push_back(static_cast<char>(value >> 8));
}

// The file up to and including the image's data sub-blocks and the
// trailer ";".
inline std::string Write(const Image& image)
{
    std::string gif = image.version == 87 ? "GIF87a" : "GIF89a";
    Put16(gif, image.width);
    Put16(gif, image.height);
    int globalBits = SizeBits(image.globalTable.size());
    gif.push_back(static_cast<char>(image.globalTable.empty() ? globalBits : 0x80 | globalBits));
    gif.push_back(static_cast<char>(image.background));
    gif.push_back(0);
    std::vector<uint32_t> global = image.globalTable;
    global.resize(image.globalTable.empty() ? 0 : 2u << globalBits);
    PutTable(gif, global);
    if (image.transparentIndex >= 0) {
        gif += std::string("!\xF9\x04\x01\x00\x00", 6);
        gif.push_back(static_cast<char>(image.transparentIndex));
        gif.push_back(0);
    }
    gif.push_back(',');
    Put16(gif, 0);
    Put16(gif, 0);
    Put16(gif, image.width);
    Put16(gif, image.height);
    int localBits = SizeBits(image.localTable.size());
    int flags = (image.interlaced ? 0x40 : 0) | (image.localTable.empty() ? 0 : 0x80 | localBits);
    gif.push_back(static_cast<char>(flags));
    std::vector<uint32_t> local = image.localTable;
    local.resize(image.localTable.empty() ? 0 : 2u << localBits);
    PutTable(gif, local);
    std::vector<uint8_t> ordered;
    for (unsigned int y : RowOrder(image.height, image.interlaced))
        for (unsigned int x = 0; x < image.width; x++)
            ordered.push_back(image.indices[y * image.width + x]);
    gif.push_back(static_cast<char>(image.minCodeSize));
    std::string data = Compress(ordered, image.minCodeSize, image.clearWhenFull);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.push_back(static_cast<char>(n));
        gif += data.substr(at, n);
    }
    gif.push_back(0);
    gif.push_back(';');
    return gif;
}

} // namespace gifwriter

#endif
