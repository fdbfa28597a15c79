// The colour services of a display.  Shared colours live in the colour
// table under their name; mutable colours in the mutable colour list.  A
// colour without a name (one wrapping a pixel made elsewhere) is in
// neither, and several colours may share a name when they were made
// directly, so a colour leaves the table by its name and its own entry.
#include <zamkit/base/display.h>

#include <zamkit/base/color.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>

#include <cstring>
#include <string>

namespace {

// "#abc" becomes "#aaaabbbbcccc" and "#a1b2c3" "#aa11bb22cc33": each digit
// of the short forms is repeated in place, unchanged.  Other names are
// used as they are.
std::string widenColorName(const char* name)
{
    std::size_t length = std::strlen(name);
    if (name[0] != '#' || (length != 4 && length != 7))
        return name;
    int repeat = length == 4 ? 4 : 2;
    std::string wide = "#";
    for (std::size_t i = 1; i < length; i++)
        wide.append(repeat, name[i]);
    return wide;
}

// A new colour, or null (and the colour destroyed) when it is bad.
ZamColor* keepGood(ZamColor* color)
{
    if (color->isBad()) {
        delete color;
        return nullptr;
    }
    return color;
}

} // namespace

ZamColor* ZamDisplay::getColor(const char* name, int isMutable)
{
    if (!name)
        return nullptr;
    std::string wide = widenColorName(name);
    if (!isMutable) {
        if (auto* found = static_cast<ZamColor*>(colors_->find(wide.c_str())))
            return found;
    }
    return keepGood(new ZamColor(this, wide.c_str(), isMutable));
}

ZamColor* ZamDisplay::getColor(unsigned short red, unsigned short green, unsigned short blue,
                               int isMutable)
{
    if (!isMutable) {
        std::string name = ZamColor::componentName(red, green, blue);
        if (auto* found = static_cast<ZamColor*>(colors_->find(name.c_str())))
            return found;
    }
    return keepGood(new ZamColor(this, red, green, blue, isMutable));
}

ZamColor* ZamDisplay::getColor(float hue, float saturation, float value, int isMutable)
{
    unsigned short r, g, b;
    ZamHSVToRGB(hue, saturation, value, r, g, b);
    return getColor(r, g, b, isMutable);
}

ZamColor* ZamDisplay::getNearestColor(unsigned short red, unsigned short green,
                                      unsigned short blue, unsigned long* distance)
{
    struct Search
    {
        unsigned short r, g, b;
        ZamColor* best;
        unsigned long bestDistance;
    } search{red, green, blue, nullptr, 1};
    colors_->mapHash(
        [](const void*, void* value, void* arg) {
            auto* s = static_cast<Search*>(arg);
            if (s->bestDistance == 0 && s->best)
                return;
            auto* color = static_cast<ZamColor*>(value);
            unsigned long d = color->getDistance(s->r, s->g, s->b);
            if (!s->best || d < s->bestDistance) {
                s->best = color;
                s->bestDistance = d;
            }
        },
        &search);
    if (distance)
        *distance = search.bestDistance;
    return search.best;
}

ZamColor* ZamDisplay::getNearestColor(float hue, float saturation, float value,
                                      unsigned long* distance)
{
    unsigned short r, g, b;
    ZamHSVToRGB(hue, saturation, value, r, g, b);
    return getNearestColor(r, g, b, distance);
}

void ZamDisplay::pixelToRGB(unsigned long pixel, unsigned short& red, unsigned short& green,
                            unsigned short& blue) const
{
    XColor color;
    color.pixel = pixel;
    XQueryColor(xdisplay_, colormap_, &color);
    red = color.red;
    green = color.green;
    blue = color.blue;
}

void ZamDisplay::colorTable(unsigned short count, unsigned short* red, unsigned short* green,
                            unsigned short* blue) const
{
    XColor colors[256];
    for (unsigned long i = 0; i < 256; i++)
        colors[i].pixel = i;
    XQueryColors(xdisplay_, colormap_, colors, 256);
    for (unsigned short i = 0; i < count && i < 256; i++) {
        red[i] = colors[i].red;
        green[i] = colors[i].green;
        blue[i] = colors[i].blue;
    }
}

int ZamDisplay::makeNamedColor(ZamColor* color)
{
    XColor parsed;
    const char* name = color->getName();
    if (!name || !XParseColor(xdisplay_, colormap_, name, &parsed)) {
        color->pixel_ = ZamColor::badPixel;
        color->red_ = color->green_ = color->blue_ = 0;
        return 0;
    }
    color->red_ = parsed.red;
    color->green_ = parsed.green;
    color->blue_ = parsed.blue;
    return color->mutable_ ? makeMutableColor(color) : makeColor(color);
}

int ZamDisplay::makeColor(ZamColor* color)
{
    color->colormap_ = colormap_;
    color->allocated_ = 1;
    XColor cell;
    cell.red = color->red_;
    cell.green = color->green_;
    cell.blue = color->blue_;
    if (!XAllocColor(xdisplay_, colormap_, &cell)) {
        color->pixel_ = ZamColor::badPixel;
        return 0;
    }
    // The colour keeps the components asked for, not the server's.
    color->pixel_ = cell.pixel;
    if (color->getName() && colors_)
        colors_->insert(color->getName(), color);
    return 1;
}

int ZamDisplay::makeMutableColor(ZamColor* color)
{
    unsigned long pixel;
    if (!XAllocColorCells(xdisplay_, colormap_, False, nullptr, 0, &pixel, 1)) {
        color->pixel_ = ZamColor::badPixel;
        return 0;
    }
    color->colormap_ = colormap_;
    color->allocated_ = 1;
    color->pixel_ = pixel;
    color->storeCell(DoRed | DoGreen | DoBlue);
    if (mutableColors_)
        mutableColors_->insert(color, 0);
    return 1;
}

void ZamDisplay::freeColor(ZamColor* color)
{
    if (screenDepth_ > 1 && color->allocated_) {
        unsigned long pixel = color->pixel_;
        XFreeColors(xdisplay_, color->colormap_, &pixel, 1, 0);
    }
}

void ZamDisplay::removeColor(ZamColor* color)
{
    if (colors_ && color->getName())
        colors_->removeEntry(color->getName(), color);
}

void ZamDisplay::removeMutableColor(ZamColor* color)
{
    if (mutableColors_)
        mutableColors_->remove(color);
}
