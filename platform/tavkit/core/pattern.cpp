// Patterns are the GUI toolkit's, found by name on the director's display,
// and the half-tones of 3D faces, which are the layer's own.  The layer's
// object only names one, so one object serves every display.  3D drawing
// tiles a GUI pattern's bits, read once from the server, over GL's 32 by
// 32 stipple.
#include "core/stipple.h"

#include <tav/director.h>
#include <tav/pattern.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/display.h>
#include <zamkit/base/pattern.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>

namespace {

using Stipple = std::array<unsigned char, 128>;

// The half-tones: every other pixel, one in four, one in eight.
struct HalfTone
{
    const char* name;
    int step;
};
const HalfTone halfTones[] = {{"3d_grey1", 2}, {"3d_grey2", 4}, {"3d_grey3", 8}};

const HalfTone* halfTone(const char* name)
{
    for (const HalfTone& h : halfTones)
        if (std::strcmp(name, h.name) == 0)
            return &h;
    return nullptr;
}

void setBit(Stipple& s, int row, int column)
{
    s[size_t(row * 4 + column / 8)] |= (unsigned char)(0x80 >> (column % 8));
}

// Pixels on a diagonal lattice, so that the grey shows no stripes.
Stipple halfToneStipple(int step)
{
    Stipple s{};
    for (int row = 0; row < 32; row++)
        for (int column = 0; column < 32; column++)
            if ((column + row * (step == 2 ? 1 : step / 2 + 1)) % step == 0)
                setBit(s, row, column);
    return s;
}

// The GUI pattern's bits tiled over the stipple; false when the server
// gives none.
bool tiledStipple(ZamDisplay* display, const char* name, Stipple& s)
{
    ZamPattern* pattern = display ? display->getPattern(name) : nullptr;
    if (!pattern || !pattern->getWidth() || !pattern->getHeight())
        return false;
    unsigned long size = 0;
    unsigned char* bits = pattern->getBitmapData(size);
    unsigned width = pattern->getWidth(), height = pattern->getHeight();
    unsigned row = (width + 7) / 8;
    if (!bits || size < row * height) {
        if (bits)
            ZamFree(bits);
        return false;
    }
    s.fill(0);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const unsigned char* line = bits + (unsigned(31 - y) % height) * row;
            unsigned column = unsigned(x) % width;
            if (line[column / 8] & (0x80 >> (column % 8)))
                setBit(s, y, x);
        }
    ZamFree(bits);
    return true;
}

} // namespace

TavPattern* TavDirector::pattern(const char* name)
{
    if (!name || (!halfTone(name) && (!display_ || !display_->getPattern(name))))
        return nullptr;
    static auto* patterns = new std::map<std::string, TavPattern>;
    return &patterns->try_emplace(name, name).first->second;
}

const unsigned char* tavkit::faceStipple(TavDirector* director, const TavPattern* pattern)
{
    if (!pattern)
        return nullptr;
    static auto* made = new std::map<std::string, Stipple>;
    static auto* solid = new std::map<std::string, bool>;
    std::string name = pattern->getName();
    if (solid->count(name))
        return nullptr;
    auto found = made->find(name);
    if (found != made->end())
        return found->second.data();
    Stipple s{};
    if (const HalfTone* h = halfTone(name.c_str()))
        s = halfToneStipple(h->step);
    else if (!tiledStipple(director ? director->display() : nullptr, name.c_str(), s) ||
             std::all_of(s.begin(), s.end(), [](unsigned char b) { return b == 0xFF; })) {
        (*solid)[name] = true;
        return nullptr;
    }
    return made->emplace(name, s).first->second.data();
}
