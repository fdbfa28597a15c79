// TavRasterFont: a font of the X server, named as the GUI toolkit names
// them ("%courier-12-", "%helvetica-14-IB") or by family, size and style.
// The director makes one object per name; 2D actors and canvases draw
// with it.
#ifndef TAV_RASTERFONT_H
#define TAV_RASTERFONT_H

#include <string>

class ZamFont;

// Styles of raster fonts, as the GUI toolkit's.
enum { TavFontNormal = 0, TavFontBold = 1, TavFontUnderlined = 2, TavFontItalic = 4 };

class TavRasterFont
{
public:
    TavRasterFont(ZamFont* font, const char* name) : font_(font), name_(name) {}
    const char* getName() const { return name_.c_str(); }
    // In pixels.
    int width(const char* text) const;
    int height() const;
    ZamFont* zam() const { return font_; }

private:
    ZamFont* font_;
    std::string name_;
};

#endif
