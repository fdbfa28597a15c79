// The director's line styles.  A style is only a name that the canvas
// turns into the display's dash pattern when it draws, so one object per
// name serves every director; the display says which names exist.  3D
// drawing turns the same dashes into GL's 16-bit stipple, each bit
// standing for as many pixels as the dashes need to fit.
#include "core/stipple.h"

#include <tav/director.h>
#include <tav/linestyle.h>

#include <zamkit/base/display.h>
#include <zamkit/base/linestyle.h>

#include <map>
#include <string>

TavLineStyle* TavDirector::lineStyle(const char* name)
{
    if (!name || !display_ || !display_->getLineStyle(name))
        return nullptr;
    static auto* styles = new std::map<std::string, TavLineStyle>;
    return &styles->try_emplace(name, name).first->second;
}

unsigned short tavkit::lineStipple(TavDirector* director, const TavLineStyle* style, int& factor)
{
    factor = 1;
    ZamDisplay* display = director ? director->display() : nullptr;
    const ZamLineStyle* dashes = style && display ? display->getLineStyle(style->getName())
                                                  : nullptr;
    unsigned count = dashes ? dashes->getDashCount() : 0;
    if (!count)
        return 0xFFFF;
    unsigned total = 0;
    for (unsigned i = 0; i < count; i++)
        total += dashes->getDashes()[i];
    // An odd count repeats once more with on and off swapped, as X does.
    unsigned cycle = count % 2 ? 2 * total : total;
    if (!cycle)
        return 0xFFFF;
    factor = int((cycle + 15) / 16);
    // Whether the pixel that far into the cycle is on.
    auto on = [&](unsigned at) {
        for (unsigned i = 0;; i++) {
            unsigned length = dashes->getDashes()[i % count];
            if (at < length)
                return i % 2 == 0;
            at -= length;
        }
    };
    // A cycle shorter than the stipple repeats along it, as it does along
    // the line.
    unsigned short bits = 0;
    for (unsigned bit = 0; bit < 16; bit++)
        if (on(bit * unsigned(factor) % cycle))
            bits |= (unsigned short)(1u << bit);
    return bits ? bits : 0xFFFF;
}
