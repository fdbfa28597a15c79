// Reading goes scanline by scanline: samples are turned into bytes through a
// table indexed by the raw sample value (one table access a sample, and no
// raw value can index outside it), into the shared row buffers, and joined
// into the frame row.  Rows wider than the row buffers are done in pieces.
#include <orvex/formats/tiff_image.h>

#include <orvex/formats/image_fit.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/pending_file.h>
#include <orvex/formats/row_buffers.h>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace orvex {

namespace {

constexpr std::uint16_t top_left = ORIENTATION_TOPLEFT;
constexpr tmsize_t strip_bytes = 8192;

// libtiff reports through process-wide handlers: its errors join the tool's
// messages; its warnings (unknown tags and the like) are not the user's
// concern.
void log_library_error(const char* module, const char* format, va_list values)
{
    char text[message_limit];
    std::vsnprintf(text, sizeof text, format, values);
    if (module != nullptr)
        wprint("%s: %s\n", module, text);
    else
        wprint("%s\n", text);
}

void route_library_messages()
{
    static const bool routed = [] {
        TIFFSetErrorHandler(log_library_error);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)routed;
}

struct tiff_closer {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using tiff_file = std::unique_ptr<TIFF, tiff_closer>;

template <class T>
T field_or(TIFF* tif, ttag_t tag, T absent)
{
    T value;
    return TIFFGetField(tif, tag, &value) ? value : absent;
}

struct tiff_layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bits = 1;
    int samples = 1;
    int photometric = PHOTOMETRIC_MINISBLACK;
    bool separate = false;
    int depth = 4;  // bytes a pixel in the frame
};

// Tables from raw sample value to byte, and the scanlines, kept from frame
// to frame.
std::vector<unsigned char> sample_map, red_map, green_map, blue_map;
std::vector<unsigned char> scanlines;

bool read_layout(TIFF* tif, tiff_layout& t)
{
    t.bits = field_or<std::uint16_t>(tif, TIFFTAG_BITSPERSAMPLE, 1);
    if (t.bits != 1 && t.bits != 2 && t.bits != 4 && t.bits != 8 && t.bits != 16) {
        wprint("read_tiff_image: Can't handle %d-bit pictures\n", t.bits);
        return false;
    }
    t.samples = field_or<std::uint16_t>(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    if (t.samples != 1 && t.samples != 3 && t.samples != 4) {
        wprint("read_tiff_image: Can't handle %d-channel images\n", t.samples);
        return false;
    }
    t.depth = t.samples == 1 ? 4 : t.samples;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.height);
    t.separate = field_or<std::uint16_t>(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == PLANARCONFIG_SEPARATE;

    std::uint16_t photometric;
    if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) {
        t.photometric = photometric;
    } else {
        t.photometric = t.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
        wprint("No \"PhotometricInterpretation\" tag, assuming %s.\n", t.samples == 1 ? "min-is-black" : "RGB");
    }
    if (t.photometric > PHOTOMETRIC_PALETTE) {
        wprint("read_tiff_image: Can't handle photometric interpretation %d\n", t.photometric);
        return false;
    }
    if (t.photometric == PHOTOMETRIC_RGB && t.samples == 1) {
        wprint("read_tiff_image: Can't handle 1-channel RGB images\n");
        return false;
    }
    if (TIFFIsTiled(tif)) {
        wprint("read_tiff_image: Can't handle tiled images\n");
        return false;
    }
    return true;
}

// Grey and RGB samples from MinSampleValue..MaxSampleValue to 0..255 (the
// other way round for min-is-white); palette indices to the colour map's
// colours, its 16-bit entries scaled to 8 bits.
bool build_maps(TIFF* tif, const tiff_layout& t)
{
    const std::size_t values = std::size_t(1) << t.bits;
    if (t.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t *red, *green, *blue;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) {
            wprint("Missing required \"Colormap\" tag.\n");
            return false;
        }
        for (auto [map, entries] : {std::pair{&red_map, red}, {&green_map, green}, {&blue_map, blue}}) {
            map->resize(values);
            for (std::size_t i = 0; i < values; ++i)
                (*map)[i] = static_cast<unsigned char>(std::min(255L, entries[i] * 256L / 65535));
        }
        return true;
    }
    long low = field_or<std::uint16_t>(tif, TIFFTAG_MINSAMPLEVALUE, 0);
    long high = field_or<std::uint16_t>(tif, TIFFTAG_MAXSAMPLEVALUE, static_cast<std::uint16_t>(values - 1));
    if (high <= low) {
        wprint("read_tiff_image: bad sample range %ld to %ld\n", low, high);
        return false;
    }
    long range = high - low;
    bool inverted = t.photometric == PHOTOMETRIC_MINISWHITE;
    sample_map.resize(values);
    for (std::size_t i = 0; i < values; ++i) {
        long s = std::clamp(static_cast<long>(i), low, high) - low;
        sample_map[i] = static_cast<unsigned char>(255 * (inverted ? range - s : s) / range);
    }
    return true;
}

// Maps count samples of a scanline, every stride-th from sample first on,
// into out.
void map_samples(const unsigned char* line, int bits, std::size_t first, int stride, int count,
                 const unsigned char* map, std::uint16_t* out)
{
    switch (bits) {
    case 8:
        line += first;
        for (int i = 0; i < count; ++i)
            out[i] = map[line[std::size_t(i) * stride]];
        break;
    case 16:
        // libtiff hands 16-bit samples over in the host's byte order.
        for (int i = 0; i < count; ++i) {
            std::uint16_t v;
            std::memcpy(&v, line + 2 * (first + std::size_t(i) * stride), 2);
            out[i] = map[v];
        }
        break;
    default: {
        // Packed samples, the first in the high bits of each byte.
        const std::size_t per_byte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int i = 0; i < count; ++i) {
            std::size_t k = first + std::size_t(i) * stride;
            int shift = 8 - bits * static_cast<int>(k % per_byte + 1);
            out[i] = map[(line[k / per_byte] >> shift) & mask];
        }
    }
    }
}

// Decodes pixels x0 .. x0 + count - 1 of one scanline holding every channel
// (or, for grey and palette images, the first) into the rows.
void decode_piece(const tiff_layout& t, const unsigned char* line, std::uint32_t x0, int count)
{
    const std::size_t first = std::size_t(x0) * (t.separate ? 1 : t.samples);
    const int stride = t.separate ? 1 : t.samples;
    switch (t.photometric) {
    case PHOTOMETRIC_RGB: {
        std::uint16_t* rows[] = {rbuf, gbuf, bbuf, abuf};
        for (int c = 0; c < t.samples; ++c)
            map_samples(line, t.bits, first + c, stride, count, sample_map.data(), rows[c]);
        break;
    }
    case PHOTOMETRIC_PALETTE:
        map_samples(line, t.bits, first, stride, count, red_map.data(), rbuf);
        map_samples(line, t.bits, first, stride, count, green_map.data(), gbuf);
        map_samples(line, t.bits, first, stride, count, blue_map.data(), bbuf);
        std::fill(abuf, abuf + count, 255);
        break;
    default:
        map_samples(line, t.bits, first, stride, count, sample_map.data(), rbuf);
        for (std::uint16_t* row : {gbuf, bbuf, abuf})
            std::copy(rbuf, rbuf + count, row);
    }
}

// Stores the low bytes of count samples as channel c of the pixels of a
// frame row.
void store_channel(unsigned char* pixels, int c, int depth, const std::uint16_t* samples, int count)
{
    pixels += c;
    for (int i = 0; i < count; ++i, pixels += depth)
        *pixels = static_cast<unsigned char>(samples[i]);
}

// The frame row of the first scanline and the step to the next.
std::pair<long, long> row_order(TIFF* tif, std::uint32_t height)
{
    std::uint16_t orientation = field_or<std::uint16_t>(tif, TIFFTAG_ORIENTATION, top_left);
    switch (orientation) {
    case ORIENTATION_TOPLEFT:
        break;
    case ORIENTATION_BOTLEFT:
        return {long(height) - 1, -1};
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_LEFTBOT:
    case ORIENTATION_RIGHTBOT:
        wprint("Warning, using bottom-left orientation.\n");
        return {long(height) - 1, -1};
    default:
        wprint("Warning, using top-left orientation.\n");
    }
    return {0, 1};
}

bool read_pixels(TIFF* tif, const char* name, const tiff_layout& t, unsigned char* buffer)
{
    tmsize_t line_bytes = TIFFScanlineSize(tif);
    std::size_t samples_a_line = std::size_t(t.width) * (t.separate ? 1 : t.samples);
    if (line_bytes <= 0 || std::size_t(line_bytes) < (samples_a_line * t.bits + 7) / 8) {
        wprint("read_tiff_image: bad scanline size in %s\n", name);
        return false;
    }
    scanlines.resize(std::size_t(line_bytes));
    unsigned char* line = scanlines.data();
    const auto [first_row, step] = row_order(tif, t.height);
    const std::size_t row_bytes = std::size_t(t.width) * t.depth;

    // Compressed strips can only be read front to back, so separate planes
    // are read one after the other, each into its channel of the frame.
    // Grey and palette images use the first plane only.
    bool by_plane = t.separate && t.photometric == PHOTOMETRIC_RGB;
    int planes = by_plane ? t.samples : 1;
    for (int plane = 0; plane < planes; ++plane) {
        long y = first_row;
        for (std::uint32_t r = 0; r < t.height; ++r, y += step) {
            if (TIFFReadScanline(tif, line, r, static_cast<std::uint16_t>(plane)) < 0) {
                wprint("read_tiff_image: can't read scanline %u of %s\n", r, name);
                return false;
            }
            unsigned char* row = buffer + std::size_t(y) * row_bytes;
            for (std::uint32_t x0 = 0; x0 < t.width; x0 += row_buffer_length) {
                int count = static_cast<int>(std::min<std::uint32_t>(row_buffer_length, t.width - x0));
                unsigned char* pixels = row + std::size_t(x0) * t.depth;
                if (by_plane) {
                    map_samples(line, t.bits, x0, 1, count, sample_map.data(), rbuf);
                    store_channel(pixels, plane, t.depth, rbuf, count);
                } else {
                    decode_piece(t, line, x0, count);
                    join_rows(pixels, count, t.depth);
                }
            }
        }
    }
    return true;
}

}  // namespace

int read_tiff_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    route_library_messages();
    tiff_file tif(TIFFOpen(name, "r"));
    if (tif == nullptr) {
        wprint("read_tiff_image: can't open %s\n", name);
        return 1;
    }
    tiff_layout t;
    if (!read_layout(tif.get(), t) || !header_size_fits(name, t.width, t.height, t.depth))
        return 1;
    *width = static_cast<int>(t.width);
    *height = static_cast<int>(t.height);
    *depth = t.depth;
    if (!build_maps(tif.get(), t) || !read_pixels(tif.get(), name, t, buffer))
        return 1;
    return 0;
}

int write_tiff_image(const char* name, const unsigned char* buffer, int width, int height, int depth, int)
{
    if (!image_fits(name, width, height, depth))
        return 1;
    route_library_messages();
    pending_file file(name);
    const int fd = file.duplicate();
    tiff_file tif(fd >= 0 ? TIFFFdOpen(fd, name, "w") : nullptr);
    if (tif == nullptr) {
        if (fd >= 0)
            close(fd);
        wprint("write_tiff_image: can't open output file %s\n", name);
        return 1;
    }
    TIFF* t = tif.get();
    bool colour = depth >= 3;
    int samples = colour ? depth : 1;
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    if (samples == 4) {
        const std::uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &alpha);
    }
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(std::max<tmsize_t>(1, strip_bytes / TIFFScanlineSize(t))));

    // Without a predictor libtiff leaves the rows it is given unchanged.
    std::size_t row_bytes = std::size_t(width) * samples;
    for (int y = 0; y < height; ++y)
        if (TIFFWriteScanline(t, const_cast<unsigned char*>(buffer + y * row_bytes), static_cast<std::uint32_t>(y), 0) < 0) {
            wprint("write_tiff_image: error on write of scanline\n");
            return 1;
        }
    const bool flushed = TIFFFlush(t);
    const int error = errno;
    tif.reset();
    if (!flushed || !file.put_in_place()) {
        wprint("write_tiff_image: error writing %s: %s\n", name, std::strerror(flushed ? errno : error));
        return 1;
    }
    return 0;
}

}  // namespace orvex
