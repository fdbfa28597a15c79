/*
 * Represents X colours, converts between RGB and HSV, and derives the shades for relief drawing.
 * The display allocates and frees the colour cells, while a mutable colour writes its own cell
 * through storeCell. RGB is the only form stored: HSV getters compute from it and HSV setters
 * convert back to it, so each HSV change passes through both conversions. Setters for components
 * and name do nothing on an immutable colour.
 */
#include <zamkit/base/color.h>

#include <zamkit/base/display.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

ZamColor::ZamColor(ZamDisplay* display, const char* name, int isMutable)
    : ZamResource(display), mutable_(isMutable)
{
    // The name goes in first because makeNamedColor is handed nothing but the colour. storeName is
    // used since setName ignores immutable colours.
    storeName(name);
    display->makeNamedColor(this);
}

ZamColor::ZamColor(ZamDisplay* display, unsigned short red, unsigned short green,
                   unsigned short blue, int isMutable)
    : ZamResource(display), mutable_(isMutable), red_(red), green_(green), blue_(blue)
{
    if (mutable_) {
        display->makeMutableColor(this);
        return;
    }
    storeName(componentName(red, green, blue).c_str());
    display->makeColor(this);
}

std::string ZamColor::componentName(unsigned short red, unsigned short green,
                                    unsigned short blue)
{
    char name[16];
    // Four hex digits a component: 65535, 32768, 0 gives "#FFFF80000000", 13 characters and the
    // terminator in a buffer of 16.
    std::snprintf(name, sizeof name, "#%04X%04X%04X", red, green, blue);
    return name;
}

ZamColor::ZamColor(ZamDisplay* display, unsigned long pixel, int isMutable, Colormap colormap)
    : ZamResource(display), mutable_(isMutable),
      colormap_(colormap ? colormap : display->getColormap()), pixel_(pixel)
{
    XColor color;
    color.pixel = pixel;
    // The server is asked for the components of the given pixel, which must be valid in colormap_.
    XQueryColor(display->getXDisplay(), colormap_, &color);
    red_ = color.red;
    green_ = color.green;
    blue_ = color.blue;
    setName("external color");
}

ZamColor::~ZamColor()
{
    if (mutable_)
        display_->removeMutableColor(this);
    else
        display_->removeColor(this);
    if (!isBad())
        display_->freeColor(this);
}

void ZamColor::getRGB(unsigned short& red, unsigned short& green, unsigned short& blue) const
{
    red = red_;
    green = green_;
    blue = blue_;
}

// The flags choose which components the server changes; the others in the structure are ignored.
// The cell must be writable, which is why the setters test mutable_ first.
void ZamColor::storeCell(int flags)
{
    XColor color;
    color.pixel = pixel_;
    color.red = red_;
    color.green = green_;
    color.blue = blue_;
    color.flags = static_cast<char>(flags);
    XStoreColor(display_->getXDisplay(), colormap_, &color);
}

void ZamColor::setRed(unsigned short red)
{
    if (!mutable_)
        return;
    red_ = red;
    storeCell(DoRed);
}

void ZamColor::setGreen(unsigned short green)
{
    if (!mutable_)
        return;
    green_ = green;
    storeCell(DoGreen);
}

void ZamColor::setBlue(unsigned short blue)
{
    if (!mutable_)
        return;
    blue_ = blue;
    storeCell(DoBlue);
}

void ZamColor::setRGB(unsigned short red, unsigned short green, unsigned short blue)
{
    if (!mutable_)
        return;
    red_ = red;
    green_ = green;
    blue_ = blue;
    // One store for all three components keeps half-changed colours off the screen.
    storeCell(DoRed | DoGreen | DoBlue);
}

void ZamColor::getHSV(float& hue, float& saturation, float& value) const
{
    ZamRGBToHSV(red_, green_, blue_, hue, saturation, value);
}

float ZamColor::getHue() const
{
    float h, s, v;
    getHSV(h, s, v);
    return h;
}

float ZamColor::getSaturation() const
{
    float h, s, v;
    getHSV(h, s, v);
    return s;
}

float ZamColor::getValue() const
{
    float h, s, v;
    getHSV(h, s, v);
    return v;
}

void ZamColor::setHSV(float hue, float saturation, float value)
{
    if (!mutable_)
        return;
    unsigned short r, g, b;
    ZamHSVToRGB(hue, saturation, value, r, g, b);
    setRGB(r, g, b);
}

void ZamColor::setHue(float hue)
{
    if (!mutable_)
        return;
    // Written as a negation so that NaN becomes 0 along with the negative values.
    if (!(hue >= 0))
        hue = 0;
    // Subtracting 360 while the hue is above 360, without a loop that a
    // huge hue would never leave.
    if (hue > 360) {
        // 725 becomes 5, while 720 becomes 360 and not 0.
        hue = std::fmod(hue, 360.0f);
        if (hue == 0)
            hue = 360;
    }
    float h, s, v;
    getHSV(h, s, v);
    setHSV(hue, s, v);
}

void ZamColor::setSaturation(float saturation)
{
    if (!mutable_)
        return;
    // Hue is lost once a colour turns grey. Blue (240, 1, 1) set to saturation 0 becomes white,
    // whose hue reads as 0, so setting the saturation back to 1 gives red.
    float h, s, v;
    getHSV(h, s, v);
    setHSV(h, std::clamp(saturation, 0.0f, 1.0f), v);
}

void ZamColor::setValue(float value)
{
    if (!mutable_)
        return;
    float h, s, v;
    getHSV(h, s, v);
    setHSV(h, s, std::clamp(value, 0.0f, 1.0f));
}

void ZamColor::setName(const char* name)
{
    if (mutable_)
        storeName(name);
}

void ZamColor::setAlias(const char* alias)
{
    // Unlike the name, an alias can be changed on an immutable colour as well; null removes it.
    if (alias)
        alias_ = alias;
    else
        alias_.reset();
}

uint32_t ZamColor::getDistance(unsigned short red, unsigned short green, unsigned short blue) const
{
    auto square = [](unsigned short given, unsigned short own) {
        // Dropping two bits keeps each difference within 16383, so a square fits int32_t and the
        // sum, at most 805208067, fits uint32_t. The price is that components 0 and 3 count as
        // equal.
        int32_t d = static_cast<int32_t>(given >> 2) - static_cast<int32_t>(own >> 2);
        return static_cast<uint32_t>(d * d);
    };
    return square(red, red_) + square(green, green_) + square(blue, blue_);
}

void ZamRGBToHSV(unsigned short red, unsigned short green, unsigned short blue, float& hue,
                 float& saturation, float& value)
{
    float r = red / 65535.0f;
    float g = green / 65535.0f;
    float b = blue / 65535.0f;
    float v = std::max({r, g, b});
    float least = std::min({r, g, b});
    value = v;
    // Black would divide by zero, so its saturation is set to 0.
    saturation = v == 0 ? 0 : (v - least) / v;
    if (saturation == 0) {
        hue = 0;
        return;
    }
    // Greys have returned by now, so d is above 0. Yellow (1, 1, 0) is a tie that takes the green
    // branch: 2 + (0 - 1) / 1 = 1, which gives 60 degrees.
    float d = v - least;
    float h;
    // Ties for the largest component go to green before blue, never to red.
    if (r > g && r > b)
        h = (g - b) / d;
    else if (g > b)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h *= 60;
    // Only the red branch goes below 0, when blue exceeds green: (1, 0, 0.5) gives -30 and so 330.
    if (h < 0)
        h += 360;
    hue = h;
}

void ZamHSVToRGB(float hue, float saturation, float value, unsigned short& red,
                 unsigned short& green, unsigned short& blue)
{
    float s = std::isnan(saturation) ? 0 : std::clamp(saturation, 0.0f, 1.0f);
    float v = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    float h = std::isfinite(hue) ? std::fmod(hue, 360.0f) : 0;
    if (h < 0)
        h += 360;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would make the sector 6
    // and the colour black.
    if (h >= 360)
        h -= 360;
    float r, g, b;
    if (s == 0) {
        r = g = b = v;
    } else {
        h /= 60;
        // The sector i is 0 to 5 and f the position within it; q falls and t rises as f grows. Hue
        // 90 at full saturation and value gives i = 1, f = 0.5, q = 0.5, so (0.5, 1, 0).
        int i = static_cast<int>(std::floor(h));
        float f = h - i;
        float p = v * (1 - s);
        float q = v * (1 - s * f);
        float t = v * (1 - s * (1 - f));
        switch (i) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: r = g = b = 0; break;
        }
    }
    // The fraction is cut off, not rounded: 0.5 gives 32767, and 1 gives 65535.
    red = static_cast<unsigned short>(r * 65535);
    green = static_cast<unsigned short>(g * 65535);
    blue = static_cast<unsigned short>(b * 65535);
}

void ZamComputeReliefColors(const ZamColor* base, ZamColor*& light, ZamColor*& dark,
                            ZamColor*& dimmed)
{
    ZamDisplay* display = base->getDisplay();
    float h, s, v;
    base->getHSV(h, s, v);
    auto shade = [&](float saturation, float factor) {
        return display->getColor(h, saturation, std::min(v * factor, 1.0f), 0);
    };
    // For a bright base the light shade also loses saturation, because its value soon reaches the
    // cap: 0.8 * 1.4 is cut to 1, while dark gets about 0.57. A base of value 0.4 gives 0.64 and
    // 0.25. A black base leaves all three shades at value 0.
    if (v > 0.5f) {
        light = shade(s * 0.7f, 1.4f);
        dark = shade(s, 0.71428573f);
    } else {
        light = shade(s, 1.6f);
        dark = shade(s * 1.42f, 0.625f);
    }
    dimmed = shade(s, 0.8695652f);
    // A shade the display could not supply falls back to the default foreground.
    for (ZamColor** colour : {&light, &dark, &dimmed})
        if (!*colour)
            *colour = display->getDefaultForeground();
}
