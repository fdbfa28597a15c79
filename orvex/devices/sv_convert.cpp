// The conversions walk the device buffer a 32-bit word at a time, as the
// device packs 10-bit samples three to a word; 8-bit samples are four to a
// word.  The 8-bit range options are table lookups, built once; the 16-bit
// ones are arithmetic.  A 16-bit sample keeps its value left-aligned, so an
// 8-bit v becomes v x 256 and a 10-bit v becomes v x 64.
#include <orvex/devices/sv_convert.h>

#include <orvex/devices/sv_handle.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace orvex {

namespace {

using table = std::array<unsigned char, 256>;

// Converts frames between the device's packing and the host's sample formats. Callers size the
// host side with sv_host_bytes(), and the two convert functions then walk both buffers, choosing a
// path from the format, the kind in the upper half of mode and the device's bit depth. On the way
// to the device, apply_range() first changes the host samples in place. Where both layouts agree
// nothing is copied, and the caller's buffer is used directly.
struct range_tables {
    table clamp_chroma, clamp_luma, scale_chroma, scale_luma;
    range_tables()
    {
        for (int v = 0; v < 256; ++v) {
            clamp_chroma[v] = static_cast<unsigned char>(std::clamp(v, 16, 240));
            clamp_luma[v] = static_cast<unsigned char>(std::clamp(v, 16, 235));
            // Scaling maps 0 to 16 and 255 to 224 + 16 = 240 for chroma, and 255 to 219 + 16 = 235
            // for luma, the same ends as the clamp tables.
            scale_chroma[v] = static_cast<unsigned char>(v * 225 / 256 + 16);
            scale_luma[v] = static_cast<unsigned char>(v * 220 / 256 + 16);
        }
    }
};

const range_tables& ranges()
{
    // Built on the first call, which C++ makes once even with several threads. Only the 8-bit
    // range options get here.
    static const range_tables tables;
    return tables;
}

int kind_of(int mode)
{
    // The mask drops the sign bits that shifting a negative mode would bring in.
    return (mode >> 16) & 0xFFFF;
}

bool word_kind(int mode)
{
    return kind_of(mode) == sv_kind_words_64 || kind_of(mode) == sv_kind_words_65;
}

// The high byte comes first whatever the host's byte order; put16() is its inverse.
unsigned sample16(const unsigned char* p)
{
    return unsigned{p[0]} << 8 | p[1];
}

void put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

// Forces the samples, in (chroma, luma) pairs, into the video range.
// Answers false for an option that is neither clamp nor scale.
bool apply_range(unsigned char* host, std::size_t samples, int format, int option)
{
    if (option == 0)
        return true;
    if (option != sv_range_clamp && option != sv_range_scale)
        return false;
    const bool clamp = option == sv_range_clamp;
    if (format == 0) {
        const table& chroma = clamp ? ranges().clamp_chroma : ranges().scale_chroma;
        const table& luma = clamp ? ranges().clamp_luma : ranges().scale_luma;
        // Works on whole pairs, so an odd last sample stays unchanged: five 10-bit words hold 15
        // samples, and 14 are treated.
        for (std::size_t i = 0; i + 1 < samples; i += 2) {
            host[i] = chroma[host[i]];
            host[i + 1] = luma[host[i + 1]];
        }
        return true;
    }
    for (std::size_t i = 0; i + 1 < samples; i += 2) {
        unsigned char* c = host + 2 * i;
        unsigned char* y = c + 2;
        if (clamp) {
            put16(c, std::clamp(sample16(c), 0x1000u, 0xF000u));
            put16(y, std::clamp(sample16(y), 0x1000u, 0xEB00u));
        } else {
            // The largest input, 0xFFFF, gives 0xF0FF for chroma and 0xEBFF for luma, so the sum
            // still fits in 16 bits.
            put16(c, sample16(c) * 225 / 256 + 0x1000);
            put16(y, sample16(y) * 220 / 256 + 0x1000);
        }
    }
    return true;
}

}  // namespace

// The answer 0 means that there is no such conversion. For 12 device bytes, 10-bit video gives 9
// host bytes in format 0 and 18 in format 1; 8-bit video gives 12 and 24.
std::size_t sv_host_bytes(std::size_t device_bytes, int video_bits, int mode)
{
    const std::size_t words = device_bytes / 4;
    const int format = mode & sv_format_mask;
    if (word_kind(mode))
        return format == 1 ? words * 2 : format == 3 || format == 4 ? device_bytes : 0;
    if (format == 0)
        return video_bits == 10 ? words * 3 : device_bytes;
    if (format == 1)
        return video_bits == 10 ? words * 6 : words * 8;
    return 0;
}

int sv_convert_sv2host(unsigned char* host, const unsigned char* device, std::size_t device_bytes, int video_bits,
                       int mode)
{
    const std::size_t words = device_bytes / 4;
    const int format = mode & sv_format_mask;
    if (word_kind(mode)) {
        if (format == 3)
            return 0;
        if (format != 1)
            return sv_not_implemented;
        // Only the first two bytes of each device word carry data, so the host side is half as
        // long.
        for (std::size_t w = 0; w < words; ++w, device += 4, host += 2) {
            host[0] = device[0];
            host[1] = device[1];
        }
        return 0;
    }
    if ((format != 0 && format != 1) || (video_bits != 8 && video_bits != 10))
        return sv_not_implemented;
    if (format == 0 && video_bits == 8)
        return 0;  // the device wrote into the host buffer itself
    // Drops the fourth byte, which holds the low two bits of the three samples, and so cuts them
    // to 8 bits.
    if (format == 0) {
        for (std::size_t w = 0; w < words; ++w, device += 4, host += 3)
            std::copy_n(device, 3, host);
        return 0;
    }
    if (video_bits == 8) {
        for (std::size_t i = 0; i < words * 4; ++i, host += 2) {
            host[0] = device[i];
            host[1] = 0;
        }
        return 0;
    }
    // The fourth byte holds the low bits, first sample lowest. A sample of 0x2A7 arrives as 0xA9
    // plus low bits 3 and becomes 0xA9C0, which is 0x2A7 x 64.
    for (std::size_t w = 0; w < words; ++w, device += 4, host += 6) {
        const unsigned low = device[3];
        host[0] = device[0];
        host[1] = static_cast<unsigned char>((low & 3) * 64);
        host[2] = device[1];
        host[3] = static_cast<unsigned char>(((low >> 2) & 3) * 64);
        host[4] = device[2];
        host[5] = static_cast<unsigned char>(((low >> 4) & 3) * 64);
    }
    return 0;
}

int sv_convert_host2sv(unsigned char* host, unsigned char* device, std::size_t device_bytes, int video_bits,
                       int mode)
{
    const std::size_t words = device_bytes / 4;
    const int format = mode & sv_format_mask;
    if (word_kind(mode)) {
        if (format == 3)
            return 0;
        if (format != 1)
            return sv_not_implemented;
        for (std::size_t w = 0; w < words; ++w, device += 4, host += 2) {
            device[0] = host[0];
            device[1] = host[1];
            device[2] = device[3] = 0;
        }
        return 0;
    }
    if (format != 0 && format != 1)
        return sv_not_implemented;

    // Counts samples, not bytes: 12 device bytes hold 9 samples at 10 bits and 12 at 8 bits.
    const std::size_t samples = video_bits == 10 ? device_bytes / 4 * 3 : device_bytes;
    // An unknown option does not stop the conversion; the samples go over unchanged and the code
    // is returned at the end.
    int result = apply_range(host, samples, format, mode & 0xF00) ? 0 : sv_not_implemented;
    if (video_bits != 8 && video_bits != 10)
        return sv_not_implemented;

    // With 8-bit video nothing is copied: the host buffer, range already applied, is what gets
    // sent.
    if (format == 0) {
        if (video_bits == 10)
            for (std::size_t w = 0; w < words; ++w, device += 4, host += 3) {
                std::copy_n(host, 3, device);
                // An 8-bit sample has no low bits to supply.
                device[3] = 0;
            }
        return result;
    }
    if (video_bits == 8) {
        for (std::size_t i = 0; i < words * 4; ++i)
            device[i] = host[2 * i];
        return result;
    }
    for (std::size_t w = 0; w < words; ++w, device += 4, host += 6) {
        device[0] = host[0];
        device[1] = host[2];
        device[2] = host[4];
        // Gathers the top two bits of each low byte, the reverse of the reading loop: 0xC0, 0x40
        // and 0x80 give 3 + 4 + 0x20 = 0x27.
        device[3] = static_cast<unsigned char>((host[1] >> 6) | ((host[3] >> 4) & 0x0C) | ((host[5] >> 2) & 0x30));
    }
    return result;
}

}  // namespace orvex
