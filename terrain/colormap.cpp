// Colour-map files are read with the standard formatted input under the
// "C" locale, so any white space separates the numbers; the read stops at
// the first entry that is missing or not a number, and the map is then
// marked invalid instead of being used half-read.
#include "colormap.h"

#include <tav/director.h>

#include <cmath>
#include <fstream>
#include <locale>

ColorMap::ColorMap(const char* path) : name_(path ? path : "")
{
    if (!path)
        return;
    std::ifstream in(path);
    if (!in) {
        TavError("## Can't read the colormap %s.\n", path);
        return;
    }
    in.imbue(std::locale::classic());
    unsigned i = 0;
    for (; i < Size; i++) {
        float r, g, b;
        if (!(in >> r >> g >> b))
            break;
        colors_[i] = TavRGB(r, g, b);
    }
    if (i < Size) {
        TavError("## Bad colormap %s: entry %u of %d is missing or not a number.\n", path, i + 1,
                 int(Size));
        return;
    }
    valid_ = 1;
}

ColorMap* ColorMap::find(TavDirector* director, const char* name)
{
    const char* path = director->findInPath(name);
    if (!path) {
        TavError("## Can't find file %s.\n## Check your TAVPATH or TAVHOME variables.\n", name);
        return nullptr;
    }
    auto* map = new ColorMap(path);
    if (!map->isValid()) {
        delete map;
        return nullptr;
    }
    return map;
}

ColorMap* ColorMap::greyRamp()
{
    auto* map = new ColorMap;
    for (unsigned i = 0; i < Size; i++) {
        float v = float(i) / (Size - 1);
        map->colors_[i] = TavRGB(v, v, v);
    }
    map->valid_ = 1;
    return map;
}

unsigned ColorMap::indexOf(double scaled)
{
    double k = std::floor(scaled);
    // NaN fails both tests and lands on the last entry like other outliers.
    if (k >= 0 && k <= 254)
        return unsigned(k);
    return Size - 1;
}
