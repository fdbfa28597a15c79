// ZamPalette: the bundle of attributes the toolkit draws with (colours,
// font, pattern, colour pattern, line style and width, fill style, arc
// mode, fill rule, draw mode, overwrite, plane mask and clip), carried by
// one X graphics context made on the root window, so that it serves every
// drawable of the screen depth.
//
// Shared palettes come from ZamDisplay::getPalette, which finds them by ten key
// attributes in the display's palette cache; a shared palette moves to the
// bucket of its new attributes whenever a key attribute changes, and destroys
// itself with its last unLock.  The first three constructors make private
// palettes, which stay out of the cache and belong to their maker.  A palette
// holds one reference on its colours, font and line style; patterns are
// referenced without a count.
#ifndef ZAMKIT_BASE_PALETTE_H
#define ZAMKIT_BASE_PALETTE_H

#include <zamkit/base/resource.h>
#include <zamkit/render/region.h>

#include <X11/Xlib.h>

class ZamBitmap;
class ZamColor;
class ZamColorPattern;
class ZamFont;
class ZamLineStyle;
class ZamPattern;

enum ZamFillStyle : int
{
    // The 1-bit pattern, pixels outside it in the background colour.
    ZamFillPattern = 0,
    // The 1-bit pattern, pixels outside it untouched.
    ZamFillMaskPattern = 1,
    // The colour pattern as a tile.
    ZamFillColorPattern = 2
};

enum ZamArcMode : int
{
    ZamArcPie = 0,
    ZamArcChord = 1
};

enum ZamFillRule : int
{
    ZamEvenOddRule = 0,
    ZamWindingRule = 1
};

// The raster operation; xor and equiv draw with foreground XOR background,
// so that drawing twice restores the background.
enum ZamDrawMode : int
{
    ZamModeCopy = 0,
    ZamModeOr = 1,
    ZamModeAnd = 2,
    ZamModeXor = 3,
    ZamModeInvert = 4,
    ZamModeCopyInverted = 5,
    ZamModeOrInverted = 6,
    ZamModeAndInverted = 7,
    ZamModeEquiv = 8
};

class ZamPalette : public ZamResource
{
public:
    // The plane mask of a new palette: every plane.
    static constexpr unsigned int allPlanes = 0xFFFFFFFFu;

    // Private palettes.  Null colours and font take the display's defaults;
    // the second form stores the pattern as given, null included.
    explicit ZamPalette(ZamDisplay* display);
    ZamPalette(ZamDisplay* display, ZamColor* background, ZamColor* foreground, ZamFont* font,
               ZamPattern* pattern);
    // A private copy with every attribute and the clip, but no name.
    explicit ZamPalette(const ZamPalette* other);
    // A shared palette, filed in the display's cache.  Null colours, font
    // and line style take the display's defaults.
    ZamPalette(ZamDisplay* display, ZamColor* background, ZamColor* foreground, ZamFont* font,
               ZamPattern* pattern, ZamColorPattern* colorPattern, ZamLineStyle* lineStyle,
               unsigned short lineWidth, int overwrite, ZamFillStyle fillStyle, ZamArcMode arcMode,
               ZamFillRule fillRule);
    ~ZamPalette() override;

    // A private palette is never destroyed by unLock.
    void unLock() override;
    int isShared() const { return shared_; }
    GC getGC() const { return gc_; }

    // Key attributes: a shared palette is filed again after each change.
    // Null and unchanged values are ignored.
    void invert();
    void setBackground(ZamColor* color);
    void setForeground(ZamColor* color);
    void setFont(ZamFont* font);
    void setPattern(ZamPattern* pattern);
    void setColorPattern(ZamColorPattern* pattern);
    void setLineStyle(ZamLineStyle* style, unsigned short width);
    void setFillStyle(ZamFillStyle fillStyle);
    void setArcMode(ZamArcMode arcMode);
    void setFillRule(ZamFillRule fillRule);

    // Attributes outside the key: the palette keeps its place in the cache.
    void setPlaneMask(unsigned int mask);
    void setOverwrite(int overwrite) const;
    void setMode(ZamDrawMode mode) const;
    // Clips by a rectangle or a region (null removes the clip); the palette
    // records nothing.
    void setClip(const ZamRect* rect) const;
    void setClip(const ZamRegion* region) const;
    // Clips by a depth-1 mask placed at x, y.
    void setClip(long x, long y, const ZamBitmap* mask) const;
    void setClipOrigin(long x, long y) const;

    ZamColor* getBackground() const { return background_; }
    ZamColor* getForeground() const { return foreground_; }
    ZamFont* getFont() const { return font_; }
    ZamColorPattern* getColorPattern() const { return colorPattern_; }
    ZamPattern* getPattern() const { return pattern_; }
    ZamLineStyle* getLineStyle() const { return lineStyle_; }
    unsigned short getLineWidth() const { return lineWidth_; }
    ZamDrawMode getMode() const { return drawMode_; }
    ZamFillStyle getFillStyle() const { return fillStyle_; }
    unsigned int getPlaneMask() const { return planeMask_; }
    ZamArcMode getArcMode() const { return arcMode_; }
    ZamFillRule getFillRule() const { return fillRule_; }
    int getOverwrite() const { return overwrite_; }
    const ZamRegion& getClipRegion() const { return clipRegion_; }
    int hasMaskClip() const { return maskClip_; }

private:
    friend class ZamDisplay;

    // Locks the held resources and makes the graphics context.
    void make();
    // Takes a shared palette out of the cache around a change of its key.
    template <typename Change>
    void refile(Change change);

    int shared_ = 0;
    ZamColor* background_;
    ZamColor* foreground_;
    ZamFont* font_;
    ZamColorPattern* colorPattern_ = nullptr;
    ZamPattern* pattern_;
    ZamLineStyle* lineStyle_;
    unsigned short lineWidth_ = 0;
    mutable ZamDrawMode drawMode_ = ZamModeCopy;
    ZamFillStyle fillStyle_ = ZamFillPattern;
    unsigned int planeMask_ = allPlanes;
    ZamArcMode arcMode_ = ZamArcPie;
    ZamFillRule fillRule_ = ZamEvenOddRule;
    mutable int overwrite_ = 0;
    mutable ZamRegion clipRegion_;
    mutable int maskClip_ = 0;
    GC gc_ = nullptr;
};

// The names used by data files: "FillPattern", "FillMaskPattern",
// "FillColorPattern"; "ArcPie", "ArcChord"; "EvenOddRule", "WindingRule".
// A leading "Zam" is skipped and case ignored; an unknown name gives 0.
ZamFillStyle ZamStringToFillStyle(const char* name);
ZamArcMode ZamStringToArcMode(const char* name);
ZamFillRule ZamStringToFillRule(const char* name);
// Null for a value outside the table.
const char* ZamFillStyleToString(ZamFillStyle fillStyle);
const char* ZamArcModeToString(ZamArcMode arcMode);
const char* ZamFillRuleToString(ZamFillRule fillRule);

#endif
