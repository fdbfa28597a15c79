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
    // Holds the GUI toolkit's font while it lives, so that a gadget that
    // lets go of it leaves it to the others.
    TavRasterFont(ZamFont* font, const char* name);
    ~TavRasterFont();
    TavRasterFont(const TavRasterFont&) = delete;
    TavRasterFont& operator=(const TavRasterFont&) = delete;
    const char* getName() const { return name_.c_str(); }
    // What a name of the GUI toolkit's form ("%family-size-styles") tells:
    // the family (null for a font named otherwise), the size in points (0
    // then) and the style bits.
    const char* family() const { return family_.empty() ? nullptr : family_.c_str(); }
    int size() const { return size_; }
    int style() const { return style_; }
    // In pixels.
    int width(const char* text) const;
    int height() const;
    ZamFont* zam() const { return font_; }

private:
    ZamFont* font_;
    std::string name_;
    std::string family_;
    int size_ = 0;
    int style_ = 0;
};

#endif
