// Palettes of a display: the shared palette cache, and the graphics
// contexts that carry each palette's attributes to the X server.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtablepalette.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>
#include <zamkit/base/scratch.h>
#include <zamkit/render/device.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// The table is indexed by the mode itself, so its entries must stay in the order of the
// ZamDrawMode values, ending with the one for ZamModeEquiv. A mode outside that range draws as
// GXcopy instead of reading beyond the table.
int xFunction(ZamDrawMode mode)
{
    static const int functions[] = {GXcopy,          GXor,           GXand,
                                    GXxor,           GXinvert,       GXcopyInverted,
                                    GXorInverted,    GXandInverted,  GXequiv};
    return mode >= 0 && mode <= ZamModeEquiv ? functions[mode] : GXcopy;
}

// A null colour counts as pixel 0, so callers can pass an optional colour without testing it.
unsigned long pixelOf(const ZamColor* color)
{
    return color ? color->getIndex() : 0;
}

// A font structure's id; a font set has none to give a graphics context.
Font fontId(const ZamFont* font)
{
    // The answer 0 tells makePalette and setFont to leave the font of the context alone.
    return font && font->getXFontStruct() ? font->getXFontStruct()->fid : 0;
}

// A tile must have the depth of the drawables the context serves.
Pixmap tileOf(const ZamColorPattern* pattern, unsigned short screenDepth)
{
    // X rejects a tile whose depth differs from that of the context. On 0, makePalette leaves
    // GCTile out of its mask and setColorPattern keeps the tile already set.
    if (!pattern || !pattern->getBitmap() || pattern->getBitmap()->depth() != screenDepth)
        return 0;
    return pattern->getBitmap()->getDrawable();
}

Pixmap stippleOf(const ZamPattern* pattern)
{
    return pattern && pattern->getBitmap() ? pattern->getBitmap()->getDrawable() : 0;
}

// Dash lists of X need at least one dash; a style without dashes draws
// solid lines.
bool isDashed(const ZamLineStyle* style, const ZamLineStyle* solid)
{
    return style && style != solid && style->getDashCount() > 0;
}

// Call this only for a style that passed isDashed, since X refuses an empty dash list. The cast
// changes nothing but the signedness of the bytes.
void setDashes(Display* x, GC gc, const ZamLineStyle* style)
{
    XSetDashes(x, gc, style->getDashOffset(), reinterpret_cast<const char*>(style->getDashes()),
               style->getDashCount());
}

// The solid pattern filled as a pattern is plain colour.
int xFillStyle(ZamFillStyle fillStyle, bool solidPattern)
{
    // Only the default branch looks at solidPattern; tiled and masked fills keep their style even
    // with the solid pattern. With ZamFillPattern, the solid pattern gives FillSolid and another
    // pattern gives FillOpaqueStippled, which paints the 0 bits of the stipple in the background
    // colour.
    switch (fillStyle) {
    case ZamFillColorPattern: return FillTiled;
    case ZamFillMaskPattern: return FillStippled;
    default: return solidPattern ? FillSolid : FillOpaqueStippled;
    }
}

int xArcMode(ZamArcMode arcMode)
{
    return arcMode == ZamArcPie ? ArcPieSlice : ArcChord;
}

int xFillRule(ZamFillRule fillRule)
{
    return fillRule == ZamEvenOddRule ? EvenOddRule : WindingRule;
}

} // namespace

// Null arguments are replaced by the display's defaults before the search, so that passing null
// and passing the default itself lead to the same cached palette. The colour pattern has no
// default and may stay null. A new palette is not put into the cache here; makePalette does that
// for shared ones.
ZamPalette* ZamDisplay::getPalette(ZamColor* background, ZamColor* foreground,
                                   ZamPattern* pattern, ZamColorPattern* colorPattern,
                                   ZamFont* font, ZamLineStyle* lineStyle,
                                   unsigned short lineWidth, ZamFillStyle fillStyle,
                                   ZamArcMode arcMode, ZamFillRule fillRule)
{
    background = background ? background : defaultBackground_;
    foreground = foreground ? foreground : defaultForeground_;
    pattern = pattern ? pattern : getSolidPattern();
    font = font ? font : defaultFont_;
    lineStyle = lineStyle ? lineStyle : getSolidLineStyle();
    if (ZamPalette* found = paletteCache_->findPalette(background, foreground, pattern,
                                                       colorPattern, font, lineStyle, lineWidth,
                                                       fillStyle, arcMode, fillRule))
        return found;
    // The constructor takes the font before the pattern, unlike findPalette and this method's own
    // parameters.
    return new ZamPalette(this, background, foreground, font, pattern, colorPattern, lineStyle,
                          lineWidth, 0, fillStyle, arcMode, fillRule);
}

// Looks through the whole cache for a name, ignoring case and skipping unnamed palettes. If
// several palettes share the name, the first one visited wins, so the answer then depends on the
// order of the table.
ZamPalette* ZamDisplay::getPalette(const char* name)
{
    // The lambda below captures nothing, so the name goes in and the match comes out through the
    // untyped argument of mapHash.
    struct Search
    {
        const char* name;
        ZamPalette* found;
    } search{name, nullptr};
    if (!name)
        return nullptr;
    paletteCache_->mapHash(
        [](const void*, void* value, void* arg) {
            auto* s = static_cast<Search*>(arg);
            auto* palette = static_cast<ZamPalette*>(value);
            if (!s->found && palette->getName() && strcasecmp(palette->getName(), s->name) == 0)
                s->found = palette;
        },
        &search);
    return search.found;
}

// Gives the names of the cached palettes that have one, sorted, and writes their number to count.
// The strings still belong to the palettes. When there is no array the result is null and count is
// not written.
const char** ZamDisplay::getNamedPalettes(unsigned long& count) const
{
    unsigned long entries = 0;
    void** palettes = paletteCache_->convertToArray(entries, 0);
    if (!palettes)
        return nullptr;
    // The array of palettes is reused for the names, so no second allocation is needed. It may
    // have more slots than count tells.
    auto** names = static_cast<const char**>(static_cast<void*>(palettes));
    unsigned long named = 0;
    // The write position never passes the read position, so no palette pointer is overwritten
    // before it is read. With three palettes of which the second is unnamed, slots 0 and 1 receive
    // the first and third names and named ends at 2.
    for (unsigned long i = 0; i < entries; i++)
        if (const char* name = static_cast<ZamPalette*>(palettes[i])->getName())
            names[named++] = name;
    // Bytes are compared, so upper case letters sort before lower case ones, although getPalette
    // ignores case.
    std::sort(names, names + named,
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    count = named;
    return names;
}

// Builds the graphics context from the fields of the palette, which must be complete before the
// call.
int ZamDisplay::makePalette(ZamPalette* palette)
{
    palette->display_ = this;
    XGCValues values{};
    // These values are set for every palette. Tile, stipple and font join the mask below only when
    // they exist, because X would take an id of 0 for a bad resource.
    unsigned long mask = GCFunction | GCPlaneMask | GCForeground | GCBackground | GCLineWidth |
                         GCLineStyle | GCFillStyle | GCFillRule | GCArcMode | GCSubwindowMode |
                         GCGraphicsExposures;
    values.function = xFunction(palette->drawMode_);
    values.plane_mask = palette->planeMask_;
    values.foreground = pixelOf(palette->foreground_);
    values.background = pixelOf(palette->background_);
    values.line_width = palette->lineWidth_;
    bool dashed = isDashed(palette->lineStyle_, getSolidLineStyle());
    values.line_style = dashed ? LineOnOffDash : LineSolid;
    // The solid pattern is recognised by its address, so another pattern with all bits set is
    // still drawn as a stipple.
    values.fill_style = xFillStyle(palette->fillStyle_, palette->pattern_ == getSolidPattern());
    values.fill_rule = xFillRule(palette->fillRule_);
    values.arc_mode = xArcMode(palette->arcMode_);
    if (Pixmap tile = tileOf(palette->colorPattern_, screenDepth_)) {
        values.tile = tile;
        mask |= GCTile;
    }
    if (Pixmap stipple = stippleOf(palette->pattern_)) {
        values.stipple = stipple;
        mask |= GCStipple;
    }
    if (Font font = fontId(palette->font_)) {
        values.font = font;
        mask |= GCFont;
    }
    values.subwindow_mode = palette->overwrite_ ? IncludeInferiors : ClipByChildren;
    values.graphics_exposures = True;
    // A context made for the root window serves only drawables of the same screen and depth.
    palette->gc_ = XCreateGC(xdisplay_, rootWindow_, mask, &values);
    // XGCValues has room for a single dash length, so a full dash list needs its own request once
    // the context exists.
    if (dashed)
        setDashes(xdisplay_, palette->gc_, palette->lineStyle_);
    // Unshared palettes stay out of the cache, and removePalette applies the same test.
    if (palette->shared_ && paletteCache_)
        paletteCache_->insert(palette);
    return 1;
}

// Releases only the context; the cache entry is the business of removePalette.
void ZamDisplay::freePalette(ZamPalette* palette)
{
    XFreeGC(xdisplay_, palette->gc_);
    palette->gc_ = nullptr;
}

void ZamDisplay::removePalette(ZamPalette* palette)
{
    if (paletteCache_ && palette->shared_)
        paletteCache_->remove(static_cast<const ZamPalette*>(palette));
}

// Like the setters after it, this changes the X context and not the fields of the palette, which
// is const here.
void ZamDisplay::setBackground(const ZamPalette* palette, const ZamColor* color) const
{
    XSetBackground(xdisplay_, palette->getGC(), pixelOf(color));
}

void ZamDisplay::setForeground(const ZamPalette* palette, const ZamColor* color) const
{
    XSetForeground(xdisplay_, palette->getGC(), pixelOf(color));
}

void ZamDisplay::setFont(const ZamPalette* palette, const ZamFont* font) const
{
    if (Font id = fontId(font))
        XSetFont(xdisplay_, palette->getGC(), id);
}

void ZamDisplay::setColorPattern(const ZamPalette* palette, const ZamColorPattern* pattern) const
{
    if (Pixmap tile = tileOf(pattern, screenDepth_))
        XSetTile(xdisplay_, palette->getGC(), tile);
}

// The fill style is set again because moving to or from the solid pattern changes it. It is worked
// out from the pattern stored in the palette, not from the argument, so the palette must already
// hold the new pattern.
void ZamDisplay::setPattern(const ZamPalette* palette, const ZamPattern* pattern) const
{
    setFillStyle(palette, palette->getFillStyle());
    // Plain colour needs no stipple.
    if (palette->getPattern() == getSolidPattern() && palette->getFillStyle() == ZamFillPattern)
        return;
    if (Pixmap stipple = stippleOf(pattern))
        XSetStipple(xdisplay_, palette->getGC(), stipple);
}

void ZamDisplay::setFillStyle(const ZamPalette* palette, ZamFillStyle fillStyle) const
{
    XSetFillStyle(xdisplay_, palette->getGC(),
                  xFillStyle(fillStyle, palette->getPattern() == getSolidPattern()));
}

void ZamDisplay::setLineStyle(const ZamPalette* palette, const ZamLineStyle* style,
                              const unsigned short width) const
{
    GC gc = palette->getGC();
    if (!isDashed(style, getSolidLineStyle())) {
        XSetLineAttributes(xdisplay_, gc, width, LineSolid, CapButt, JoinMiter);
        return;
    }
    // CapButt and JoinMiter are the X defaults, so lines keep the caps and joins of a context
    // fresh from makePalette.
    XSetLineAttributes(xdisplay_, gc, width, LineOnOffDash, CapButt, JoinMiter);
    setDashes(xdisplay_, gc, style);
}

void ZamDisplay::setOverwrite(const ZamPalette* palette, int overwrite) const
{
    XSetSubwindowMode(xdisplay_, palette->getGC(), overwrite ? IncludeInferiors : ClipByChildren);
}

// Xor and equiv draw with foreground XOR background, so that drawing twice
// restores the background.
void ZamDisplay::setMode(const ZamPalette* palette, ZamDrawMode mode) const
{
    // X reads only the two fields named in the mask below, so the others can stay unset.
    XGCValues values;
    values.function = xFunction(mode);
    // The plain pixel is taken anew each time, so leaving xor mode also restores the normal
    // foreground. With foreground 5 and background 3 the xor context gets 6: drawn over 3 it shows
    // 5, and drawn again it gives back 3.
    values.foreground = pixelOf(palette->getForeground());
    if (mode == ZamModeXor || mode == ZamModeEquiv)
        values.foreground ^= pixelOf(palette->getBackground());
    XChangeGC(xdisplay_, palette->getGC(), GCFunction | GCForeground, &values);
}

// During a dump the rectangle goes to the dump device and the X context is left as it is. A null
// rectangle removes the clipping.
void ZamDisplay::setClip(const ZamPalette* palette, const ZamRect* rect) const
{
    if (isDumping()) {
        dumpDevice_->setClip(rect);
        return;
    }
    GC gc = palette->getGC();
    if (!rect) {
        XSetClipMask(xdisplay_, gc, None);
        return;
    }
    XRectangle clip;
    clip.x = static_cast<short>(rect->x);
    clip.y = static_cast<short>(rect->y);
    clip.width = static_cast<unsigned short>(rect->width);
    clip.height = static_cast<unsigned short>(rect->height);
    // A count of 0 makes X clip away all drawing, which is what an empty rectangle means, unlike a
    // null one. The origin 0, 0 also undoes an offset left by an earlier clip mask.
    XSetClipRectangles(xdisplay_, gc, 0, 0, &clip, rect->isEmpty() ? 0 : 1, Unsorted);
}

// The mask is placed with its top left corner at x, y. A null mask turns clipping off, but the new
// origin stays in the context.
void ZamDisplay::setClip(const ZamPalette* palette, long x, long y, const ZamBitmap* mask) const
{
    GC gc = palette->getGC();
    XSetClipOrigin(xdisplay_, gc, static_cast<int>(x), static_cast<int>(y));
    XSetClipMask(xdisplay_, gc, mask ? mask->getDrawable() : None);
}

void ZamDisplay::setClipOrigin(const ZamPalette* palette, long x, long y) const
{
    XSetClipOrigin(xdisplay_, palette->getGC(), static_cast<int>(x), static_cast<int>(y));
}

void ZamDisplay::setPlaneMask(const ZamPalette* palette, unsigned int mask) const
{
    XSetPlaneMask(xdisplay_, palette->getGC(), mask);
}

void ZamDisplay::setArcMode(const ZamPalette* palette, ZamArcMode arcMode) const
{
    XSetArcMode(xdisplay_, palette->getGC(), xArcMode(arcMode));
}

void ZamDisplay::setFillRule(const ZamPalette* palette, ZamFillRule fillRule) const
{
    XSetFillRule(xdisplay_, palette->getGC(), xFillRule(fillRule));
}

void ZamDisplay::flush() const
{
    XFlush(xdisplay_);
}

// Waits until the server has handled all requests, while flush only sends them. False keeps the
// events already queued.
void ZamDisplay::sync() const
{
    XSync(xdisplay_, False);
}

// When on, Xlib waits after each request, so that an error is reported at the call that caused it,
// at a high cost in speed.
void ZamDisplay::synchronize(int on) const
{
    XSynchronize(xdisplay_, on);
}
