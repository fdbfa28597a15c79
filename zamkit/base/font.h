// ZamFont: a font of a display, named by a toolkit font name, an alias or
// an X font name, and shared like every resource.  A toolkit font name is
// "%family-size-styles[-foundry]": the family (no hyphen, at most 79
// characters), the pixel size 1..200, the style letters B, I and U in any
// case, and an optional foundry (at most 79 characters); "%helvetica-12-B"
// is bold 12-pixel helvetica.  A font made from an X font name has the
// system style and no family, size or foundry.
//
// A registered font stands in exactly one table of its display: the alias
// table under its alias when it has one, else the font table under its
// name.  The X font behind it is an X font set when one could be made,
// else an X font structure.
#ifndef ZAMKIT_BASE_FONT_H
#define ZAMKIT_BASE_FONT_H

#include <zamkit/base/resource.h>

#include <X11/Xlib.h>

#include <string>

class ZamDisplay;
struct ZamRect;

enum ZamFontStyle : unsigned int
{
    ZamNormalFontStyle = 0,
    ZamBoldFontStyle = 1,
    ZamUnderlinedFontStyle = 2,
    ZamItalicFontStyle = 4,
    // Made from an X font name: no family, size or foundry.
    ZamSystemFontStyle = 4096
};

inline ZamFontStyle operator|(ZamFontStyle a, ZamFontStyle b)
{
    return static_cast<ZamFontStyle>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}

class ZamFont : public ZamResource
{
public:
    // With the system style, name is the X font name and becomes the
    // resource name; otherwise it is the family, and the resource name is
    // the toolkit font name.  The font is not yet opened nor registered.
    ZamFont(ZamDisplay* display, const char* name, unsigned short size, ZamFontStyle style,
            const char* foundry);
    ~ZamFont() override;

    // Parts of the toolkit font name, in buffers that the next call of the
    // same function overwrites; null for a system font.
    const char* getFamily() const;
    const char* getFoundry() const;

    // Registration: renaming and aliasing move the font between the
    // display's two tables.
    void setName(const char* name) override;
    void setAlias(const char* alias);
    const char* getAlias() const { return alias_ ? alias_->c_str() : nullptr; }

    // Metrics, in pixels.
    int getAscent() const { return ascent_; }
    int getDescent() const { return descent_; }
    int getMinWidth() const { return minWidth_; }
    int getMaxWidth() const { return maxWidth_; }
    int isFixed() const { return minWidth_ == maxWidth_; }
    // The pixel size asked for; 0 for a system font.
    unsigned short getSize() const { return size_; }
    ZamFontStyle getStyle() const { return style_; }

    // Measures of texts, in pixels (fontmetrics.cpp).  A negative length
    // measures up to the terminating zero; a null or empty text measures 0.
    // Rectangles are relative to the start of the baseline, y negative
    // above it.  A font set measures the logical extents of a text, a font
    // structure its characters' metrics.

    // A fixed-width font answers its character width times the length.
    int stringWidth(const char* text, int length) const;
    int stringHeight(const char* text, int length) const;
    // The left bearing and the ascent of the text's ink; 0 for a font set.
    int xBaseString(const char* text, int length) const;
    int yBaseString(const char* text, int length) const;
    // The descent is how far the text reaches below the baseline.
    void sizes(const char* text, int length, unsigned& width, unsigned& height,
               unsigned& descent) const;
    // The text's logical extents (a zero rectangle for an empty text); a
    // font structure leaves the rectangle as it is.
    void bbox(ZamRect& rect, const char* text, int length) const;
    // The largest logical extent of any character of a font set.
    void bbox(ZamRect& rect) const;

    // Texts of 16-bit characters; a null text or a length below 1 measures
    // 0.  bbox is for font sets only, like the one above.
    void bbox(ZamRect& rect, const unsigned short* text, int length) const;
    void wcharSizes(const unsigned short* text, int length, unsigned& width, unsigned& height,
                    unsigned& descent) const;
    int wcharWidth(const unsigned short* text, int length) const;
    int wcharHeight(const unsigned short* text, int length) const;

    // The X side: a font set, or a font structure whose font id palettes
    // put in their graphics context.
    int isFontSet() const { return fontSet_; }
    XFontSet getXFontSet() const { return fontSet_ ? xfontSet_ : nullptr; }
    XFontStruct* getXFontStruct() const { return fontSet_ ? nullptr : xfont_; }
    int isOpen() const { return xfont_ || xfontSet_; }

private:
    friend class ZamDisplay;

    int ascent_ = 0;
    int descent_ = 0;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    unsigned short size_;
    ZamFontStyle style_;
    std::optional<std::string> alias_;
    int fontSet_ = 0;
    XFontStruct* xfont_ = nullptr;
    XFontSet xfontSet_ = nullptr;
};

// Toolkit font names.  Making answers 0, building nothing, when the name
// would exceed 127 characters.  Parsing answers 0 for a name that is no
// toolkit font name (no leading "%", no hyphen after the family, a size
// outside 1..200, a family or foundry longer than 79 characters).
int _ZamMakeZamFontName(const char* family, unsigned short size, ZamFontStyle style,
                        const char* foundry, std::string& name);
int _ZamParseZamFontName(const char* name, std::string& family, unsigned short& size,
                         ZamFontStyle& style, std::string& foundry);

// Program-wide settings of the X font names asked for: the resolution
// fields ("75-75") and the registry suffix ("-iso*").  The caller's text is
// kept, not copied; null restores the default.  Both answer the new value.
const char* ZamSetFontPointSize(const char* resolution);
const char* ZamSetFontEncoding(const char* suffix);
const char* ZamGetFontPointSize();
const char* ZamGetFontEncoding();
int ZamSetCurrentCharSet();

// The X font name for a family, pixel size (0: any size and style),
// resolution, style and foundry (null: any): the first of the server's
// matching names that is not scalable, else the first.  0 when none.
int findXFontName(ZamDisplay* display, const char* family, unsigned short size,
                  const char* resolution, ZamFontStyle style, const char* foundry,
                  std::string& xname);
// The choice among listed names: the first whose AVERAGE_WIDTH field does
// not begin with "0", else the first.
const char* ZamPickXFontName(char** names, int count);

// The font known under an alias, set up when the alias is new from the X
// resource, else the default name, else a copy of the display's default
// font.  Null for an empty alias or when nothing can be made.
ZamFont* ZamGetFontAlias(ZamDisplay* display, const char* alias, const char* resourceName,
                         const char* defaultName);

#endif
