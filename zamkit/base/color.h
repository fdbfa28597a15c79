// ZamColor: a colour of a display, found by name, by red, green and blue
// (16 bits each) or by hue, saturation and value.  A shared colour holds a
// read-only colormap cell and is filed under its name in the display's
// colour table; its name, components and pixel never change.  A mutable
// colour owns a private read-write cell whose components can be changed;
// it is never shared and is kept in the display's mutable colour list.
// A colour whose name did not parse or for which no cell could be had is
// bad: its pixel is ZamColor::badPixel.
#ifndef ZAMKIT_BASE_COLOR_H
#define ZAMKIT_BASE_COLOR_H

#include <zamkit/base/resource.h>

#include <X11/Xlib.h>

#include <cstdint>

class ZamColor : public ZamResource
{
public:
    static constexpr unsigned long badPixel = 0xFFFFFFFFUL;

    // By name (X colour names and #RGB forms); the name is kept even for a
    // mutable colour.
    ZamColor(ZamDisplay* display, const char* name, int isMutable);
    // By components; a shared colour is named "#RRRRGGGGBBBB" in upper-case
    // hexadecimal, a mutable one has no name.
    ZamColor(ZamDisplay* display, unsigned short red, unsigned short green, unsigned short blue,
             int isMutable);
    // Wraps a pixel allocated elsewhere (in the display's colormap when the
    // colormap is 0): it is never freed nor filed in any table.  A mutable
    // one is named "external color".
    ZamColor(ZamDisplay* display, unsigned long pixel, int isMutable, Colormap colormap);
    ~ZamColor() override;

    unsigned long getIndex() const { return pixel_; }
    int isBad() const { return pixel_ == badPixel; }
    int isMutable() const { return mutable_; }
    Colormap getColormap() const { return colormap_; }
    int isAllocated() const { return allocated_; }

    // Components.  The setters change only a mutable colour, writing its
    // cell at once; on a shared colour they are ignored.
    void getRGB(unsigned short& red, unsigned short& green, unsigned short& blue) const;
    void setRed(unsigned short red);
    void setGreen(unsigned short green);
    void setBlue(unsigned short blue);
    void setRGB(unsigned short red, unsigned short green, unsigned short blue);
    // Hue in degrees 0..360, saturation and value 0..1.
    void getHSV(float& hue, float& saturation, float& value) const;
    float getHue() const;
    float getSaturation() const;
    float getValue() const;
    void setHSV(float hue, float saturation, float value);
    // A negative hue becomes 0, one above 360 wraps.
    void setHue(float hue);
    // Clamped to 0..1.
    void setSaturation(float saturation);
    void setValue(float value);

    // Renames only a mutable colour: a shared colour's name is its key.
    void setName(const char* name) override;
    // A second name for the user; no table is keyed by it.
    void setAlias(const char* alias);
    const char* getAlias() const { return alias_ ? alias_->c_str() : nullptr; }

    // The sum of the squared differences of the components, each taken
    // with its two low bits dropped.
    uint32_t getDistance(unsigned short red, unsigned short green, unsigned short blue) const;

private:
    friend class ZamDisplay;

    // "#RRRRGGGGBBBB", the name of a shared colour made from components.
    static std::string componentName(unsigned short red, unsigned short green,
                                     unsigned short blue);
    void storeCell(int flags);

    int mutable_;
    unsigned short red_ = 0;
    unsigned short green_ = 0;
    unsigned short blue_ = 0;
    Colormap colormap_ = 0;
    int allocated_ = 0;
    std::optional<std::string> alias_;
    unsigned long pixel_ = badPixel;
};

// Hue in degrees 0..360, saturation and value 0..1.
void ZamRGBToHSV(unsigned short red, unsigned short green, unsigned short blue, float& hue,
                 float& saturation, float& value);
// Saturation and value are clamped to 0..1 and the hue wrapped into 0..360.
void ZamHSVToRGB(float hue, float saturation, float value, unsigned short& red,
                 unsigned short& green, unsigned short& blue);
// The light, dark and dimmed colours of a relief drawn in the base colour:
// shared colours of the base's display, unlocked; any the display cannot
// give is its default foreground.
void ZamComputeReliefColors(const ZamColor* base, ZamColor*& light, ZamColor*& dark,
                            ZamColor*& dimmed);

#endif
