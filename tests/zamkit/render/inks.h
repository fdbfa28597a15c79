// Helper of the relief, label and look tests: palettes of distinct colours,
// each standing for one letter, so that what they draw reads back as a map
// of letters ('.' for the background the port was painted with, '?' for
// any other pixel).
#ifndef TESTS_ZAMKIT_RENDER_INKS_H
#define TESTS_ZAMKIT_RENDER_INKS_H

#include "drawtest.h"

#include <zamkit/base/color.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zamtest {

class Inks
{
public:
    // The background every map starts from.
    static constexpr unsigned long paper = 0x102030;

    explicit Inks(ZamDisplay* display) : display_(display) {}

    // A shared palette that draws in the colour, its background black.
    ZamPalette* add(char letter, const char* colour)
    {
        ZamColor* color = display_->getColor(colour, 0);
        letters_[color->getIndex()] = letter;
        return display_->getPalette(display_->getColor("black", 0), color, nullptr, nullptr,
                                    nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                    ZamEvenOddRule);
    }
    // A letter for a colour that palettes made elsewhere draw in.
    void name(char letter, const ZamColor* color) { letters_[color->getIndex()] = letter; }

    // A 24-bit bitmap painted with the paper.
    std::unique_ptr<ZamBitmap> sheet(unsigned int width, unsigned int height) const
    {
        auto port = std::make_unique<ZamBitmap>(display_, width, height, 24);
        Paint(port.get(), paper);
        return port;
    }
    // The map of what the drawing leaves on a fresh sheet of the size.
    template <typename Draw>
    std::vector<std::string> drawn(unsigned int width, unsigned int height, Draw draw) const
    {
        auto port = sheet(width, height);
        draw(port.get());
        return map(port.get());
    }

    std::vector<std::string> map(const ZamPort* port, const ZamRect& rect) const
    {
        return Rows(port, rect, [this](unsigned long pixel) {
            if (pixel == paper)
                return '.';
            auto found = letters_.find(pixel);
            return found == letters_.end() ? '?' : found->second;
        });
    }
    std::vector<std::string> map(const ZamPort* port) const
    {
        return map(port, ZamRect(0, 0, port->getWidth(), port->getHeight()));
    }

private:
    ZamDisplay* display_;
    std::map<unsigned long, char> letters_;
};

// Records the calls of a dump device, each drawing call followed by the
// letter of the palette it drew with.
class InkedDevice : public RecordingDevice
{
public:
    explicit InkedDevice(std::map<const ZamPalette*, char> letters) : letters_(std::move(letters))
    {
    }

    using RecordingDevice::drawPolyLine;
    using RecordingDevice::fillPolyLine;

    void fillPolyLine(const ZamPalette* palette, unsigned long count,
                      const ZamPoint* points) const override
    {
        RecordingDevice::fillPolyLine(palette, count, points);
        ink(palette);
    }
    void drawPolyLine(const ZamPalette* palette, unsigned long count,
                      const ZamPoint* points) const override
    {
        RecordingDevice::drawPolyLine(palette, count, points);
        ink(palette);
    }
    void drawSegments(const ZamPalette* palette, unsigned long count, const ZamPoint* from,
                      const ZamPoint* to) const override
    {
        RecordingDevice::drawSegments(palette, count, from, to);
        ink(palette);
    }
    void drawPoint(const ZamPalette* palette, const ZamPoint& p) const override
    {
        RecordingDevice::drawPoint(palette, p);
        ink(palette);
    }
    void drawLine(const ZamPalette* palette, const ZamPoint& a, const ZamPoint& b) const override
    {
        RecordingDevice::drawLine(palette, a, b);
        ink(palette);
    }
    void fillRectangle(const ZamPalette* palette, const ZamRect& r) const override
    {
        RecordingDevice::fillRectangle(palette, r);
        ink(palette);
    }
    void drawRectangle(const ZamPalette* palette, const ZamRect& r) const override
    {
        RecordingDevice::drawRectangle(palette, r);
        ink(palette);
    }

private:
    void ink(const ZamPalette* palette) const
    {
        auto found = letters_.find(palette);
        calls.back() += std::string(" : ") + (found == letters_.end() ? '?' : found->second);
    }

    std::map<const ZamPalette*, char> letters_;
};

} // namespace zamtest

#endif
