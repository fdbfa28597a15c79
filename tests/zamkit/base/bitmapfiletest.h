// Helpers of the bitmap file tests: both test servers as a test parameter,
// pixels and their colours read back, files as bytes, and outside tools run
// with a time limit.
#ifndef TESTS_ZAMKIT_BASE_BITMAPFILETEST_H
#define TESTS_ZAMKIT_BASE_BITMAPFILETEST_H

#include "resourcetest.h"

#include "spawned_program.h"
#include "temporary_folder.h"

#include <zamkit/base/bitmap.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bitmapfiles {

// Tests run once on each server: "DISPLAY" (24-bit TrueColor) and
// "ZAM_DISPLAY8" (8-bit PseudoColor); a server that is not there skips.
class OnEachServer : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const char* name = std::getenv(GetParam());
        if (!name || !*name)
            GTEST_SKIP() << GetParam() << " is not set";
        display_ = zamtest::OpenDisplay(GetParam());
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }

    bool deep() const { return display_->getScreenDepth() > 8; }

    // The pixel values of a port, row after row.
    std::vector<unsigned long> pixels(const ZamPort* port) const
    {
        std::vector<unsigned long> values;
        XImage* image = XGetImage(x_, port->getDrawable(), 0, 0, port->getWidth(),
                                  port->getHeight(), AllPlanes, ZPixmap);
        if (!image)
            return values;
        for (unsigned int y = 0; y < port->getHeight(); y++)
            for (unsigned int x = 0; x < port->getWidth(); x++)
                values.push_back(XGetPixel(image, static_cast<int>(x), static_cast<int>(y)));
        XDestroyImage(image);
        return values;
    }

    // The colour of each pixel of a port as 0xRRGGBB from the high bytes.
    std::vector<uint32_t> colors(const ZamPort* port) const
    {
        std::vector<unsigned long> values = pixels(port);
        std::vector<XColor> cells(values.size());
        for (std::size_t i = 0; i < values.size(); i++)
            cells[i].pixel = values[i];
        if (!cells.empty())
            XQueryColors(x_, display_->getColormap(), cells.data(), static_cast<int>(cells.size()));
        std::vector<uint32_t> rgb;
        for (const XColor& cell : cells)
            rgb.push_back(static_cast<uint32_t>(cell.red >> 8) << 16 |
                          static_cast<uint32_t>(cell.green >> 8) << 8 | (cell.blue >> 8));
        return rgb;
    }

    // A bitmap of the screen depth whose pixels take the given colours
    // (0xRRGGBB), row after row.
    ZamBitmap* paint(unsigned int width, unsigned int height, const std::vector<uint32_t>& rgb)
    {
        auto* bitmap = new ZamBitmap(display_.get(), width, height, 8);
        GC gc = XCreateGC(x_, bitmap->getDrawable(), 0, nullptr);
        for (unsigned int i = 0; i < width * height; i++) {
            XColor cell{};
            cell.red = static_cast<unsigned short>((rgb[i] >> 16 & 0xFF) * 257);
            cell.green = static_cast<unsigned short>((rgb[i] >> 8 & 0xFF) * 257);
            cell.blue = static_cast<unsigned short>((rgb[i] & 0xFF) * 257);
            XAllocColor(x_, display_->getColormap(), &cell);
            XSetForeground(x_, gc, cell.pixel);
            XDrawPoint(x_, bitmap->getDrawable(), gc, static_cast<int>(i % width),
                       static_cast<int>(i / width));
        }
        XFreeGC(x_, gc);
        return bitmap;
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
};

inline std::string ServerName(const testing::TestParamInfo<const char*>& info)
{
    return std::string(info.param) == "DISPLAY" ? "Deep" : "EightBit";
}

#define ZAM_ON_EACH_SERVER(Suite)                                              \
    INSTANTIATE_TEST_SUITE_P(Servers, Suite,                                   \
                             testing::Values("DISPLAY", "ZAM_DISPLAY8"),       \
                             bitmapfiles::ServerName)

// For the checks that only a deep or only a colour-mapped screen can make:
// a suite of its own, run on that one server.
#define ZAM_ON_DEEP_SERVER(Suite)                                              \
    INSTANTIATE_TEST_SUITE_P(Servers, Suite, testing::Values("DISPLAY"),       \
                             bitmapfiles::ServerName)
#define ZAM_ON_8BIT_SERVER(Suite)                                              \
    INSTANTIATE_TEST_SUITE_P(Servers, Suite, testing::Values("ZAM_DISPLAY8"),  \
                             bitmapfiles::ServerName)

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a program (full path) under a 20 s limit; answers its standard
// output, and its exit status through the pointer.
inline std::string RunTool(const std::vector<std::string>& command, int* status = nullptr)
{
    std::vector<std::string> words = {"/usr/bin/timeout", "20"};
    words.insert(words.end(), command.begin(), command.end());
    std::string output = TemporaryName("zam-tool-");
    const int fd = mkstemp(output.data());
    if (fd < 0)
        return "";
    close(fd);
    const int result = RunProgram(Spawn(words).output(output));
    if (status)
        *status = result < 1000 ? result : -1;
    const std::string out = ReadBytes(output);
    unlink(output.c_str());
    return out;
}

// The pixels of a binary PPM (P6, maxval 255) as 0xRRGGBB.
inline std::vector<uint32_t> PpmPixels(const std::string& ppm, unsigned int* width = nullptr,
                                       unsigned int* height = nullptr)
{
    unsigned int w = 0, h = 0, maxval = 0;
    int consumed = 0;
    if (std::sscanf(ppm.c_str(), "P6 %u %u %u%n", &w, &h, &maxval, &consumed) != 3)
        return {};
    std::size_t at = static_cast<std::size_t>(consumed) + 1;
    std::vector<uint32_t> rgb;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h && at + 3 * i + 2 < ppm.size(); i++) {
        auto byte = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(ppm[at + 3 * i + k])); };
        rgb.push_back(byte(0) << 16 | byte(1) << 8 | byte(2));
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return rgb;
}

} // namespace bitmapfiles

#endif
