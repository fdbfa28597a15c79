/*
 * Keeps a graphics context in step with the attributes it draws with: a setter stores the new
 * value and then passes it to the display, which works on the context. Constructors settle the
 * defaults and end in make, which locks the colours, font and line style before the display builds
 * the context; the destructor releases them after it. Setters of key attributes run through
 * refile, so a shared palette leaves the cache before the change and enters it again afterwards.
 * Plane mask, overwrite, draw mode and clip bypass refile. The functions at the end turn enum
 * values into names and back by table position.
 */
#include <zamkit/base/palette.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtablepalette.h>
#include <zamkit/base/linestyle.h>

#include <cstring>
#include <strings.h>
#include <utility>

ZamPalette::ZamPalette(ZamDisplay* display)
    : ZamResource(display), background_(display->getDefaultBackground()),
      foreground_(display->getDefaultForeground()), font_(display->getDefaultFont()),
      pattern_(display->getSolidPattern()), lineStyle_(display->getSolidLineStyle())
{
    make();
}

ZamPalette::ZamPalette(ZamDisplay* display, ZamColor* background, ZamColor* foreground,
                       ZamFont* font, ZamPattern* pattern)
    : ZamResource(display), background_(background ? background : display->getDefaultBackground()),
      foreground_(foreground ? foreground : display->getDefaultForeground()),
      font_(font ? font : display->getDefaultFont()), pattern_(pattern),
      lineStyle_(display->getSolidLineStyle())
{
    make();
}

// Pointers and settings are copied, then make takes this copy's own references, so either palette
// may be destroyed first. Neither shared_ nor gc_ is copied: the copy of a shared palette is
// private and gets its own context.
ZamPalette::ZamPalette(const ZamPalette* other)
    : ZamResource(other->display_), background_(other->background_),
      foreground_(other->foreground_), font_(other->font_), colorPattern_(other->colorPattern_),
      pattern_(other->pattern_), lineStyle_(other->lineStyle_), lineWidth_(other->lineWidth_),
      drawMode_(other->drawMode_), fillStyle_(other->fillStyle_), planeMask_(other->planeMask_),
      arcMode_(other->arcMode_), fillRule_(other->fillRule_), overwrite_(other->overwrite_),
      clipRegion_(other->clipRegion_), maskClip_(other->maskClip_)
{
    make();
}

// Setting shared_ turns on the cache steps in refile and the deletion in unLock.
ZamPalette::ZamPalette(ZamDisplay* display, ZamColor* background, ZamColor* foreground,
                       ZamFont* font, ZamPattern* pattern, ZamColorPattern* colorPattern,
                       ZamLineStyle* lineStyle, unsigned short lineWidth, int overwrite,
                       ZamFillStyle fillStyle, ZamArcMode arcMode, ZamFillRule fillRule)
    : ZamResource(display), shared_(1),
      background_(background ? background : display->getDefaultBackground()),
      foreground_(foreground ? foreground : display->getDefaultForeground()),
      font_(font ? font : display->getDefaultFont()), colorPattern_(colorPattern),
      pattern_(pattern), lineStyle_(lineStyle ? lineStyle : display->getSolidLineStyle()),
      lineWidth_(lineWidth), fillStyle_(fillStyle), arcMode_(arcMode), fillRule_(fillRule),
      overwrite_(overwrite)
{
    make();
}

// The locks taken here pair with the unLock calls in the destructor. A resource that arrives later
// is locked by exchange instead, so each held pointer stands for one reference.
void ZamPalette::make()
{
    if (background_)
        background_->lock();
    if (foreground_)
        foreground_->lock();
    if (font_)
        font_->lock();
    if (lineStyle_)
        lineStyle_->lock();
    display_->makePalette(this);
}

// The order matters: the cache entry is removed while the key attributes are still those it was
// filed under, and the resources are unlocked last, because an unLock may destroy them.
ZamPalette::~ZamPalette()
{
    if (gc_)
        display_->freePalette(this);
    display_->removePalette(this);
    clipRegion_ = ZamRegion();
    if (background_)
        background_->unLock();
    if (foreground_)
        foreground_->unLock();
    if (font_)
        font_->unLock();
    if (lineStyle_)
        lineStyle_->unLock();
}

// The count also drops for a private palette, but only a shared one deletes itself at zero. A
// caller must not use a shared palette after giving back its last reference.
void ZamPalette::unLock()
{
    if (--count_ == 0 && shared_)
        delete this;
}

template <typename Change>
void ZamPalette::refile(Change change)
{
    // The removal has to precede change(): the cache files by the key attributes, so once they
    // have changed the old bucket no longer matches them.
    if (shared_)
        display_->removePalette(this);
    change();
    // The insertion uses the new attributes. A private palette skips both cache steps and only
    // runs the change.
    if (shared_ && display_->getPaletteCache())
        display_->getPaletteCache()->insert(this);
}

namespace {

// Stores a locked resource in place of another: the new one gains a
// reference, the old one loses one (which may destroy it).
template <typename Resource>
void exchange(Resource*& held, Resource* given)
{
    // The new resource is locked before the old one is released, so it stays alive even if the old
    // one's destruction gives up references. By then held already points at the new one.
    given->lock();
    Resource* old = held;
    held = given;
    if (old)
        old->unLock();
}

} // namespace

void ZamPalette::invert()
{
    // The swap needs no lock or unLock, since the palette goes on holding the same two colours.
    // One refile covers both changes, so the palette is never filed with only one of them made.
    refile([this] {
        std::swap(background_, foreground_);
        display_->setBackground(this, background_);
        display_->setForeground(this, foreground_);
    });
}

void ZamPalette::setBackground(ZamColor* color)
{
    if (!color || color == background_)
        return;
    refile([&] {
        exchange(background_, color);
        display_->setBackground(this, color);
    });
}

void ZamPalette::setForeground(ZamColor* color)
{
    if (!color || color == foreground_)
        return;
    refile([&] {
        exchange(foreground_, color);
        display_->setForeground(this, color);
    });
}

void ZamPalette::setFont(ZamFont* font)
{
    if (!font || font == font_)
        return;
    refile([&] {
        exchange(font_, font);
        display_->setFont(this, font);
    });
}

void ZamPalette::setPattern(ZamPattern* pattern)
{
    if (!pattern || pattern == pattern_)
        return;
    refile([&] {
        // Patterns carry no reference here, so the pointer is simply replaced; the pattern must
        // outlive its use by this palette.
        pattern_ = pattern;
        display_->setPattern(this, pattern);
    });
}

void ZamPalette::setColorPattern(ZamColorPattern* pattern)
{
    if (!pattern || pattern == colorPattern_)
        return;
    refile([&] {
        colorPattern_ = pattern;
        display_->setColorPattern(this, pattern);
    });
}

// A null style keeps the current one: a palette always has a line style.
void ZamPalette::setLineStyle(ZamLineStyle* style, unsigned short width)
{
    // With a null style only the width can change: setLineStyle(nullptr, 3) on a palette of width
    // 0 keeps the style and stores 3.
    if (!style)
        style = lineStyle_;
    if (style == lineStyle_ && width == lineWidth_)
        return;
    refile([&] {
        // When only the width differs, the style is already held and its reference stays as it is.
        if (style != lineStyle_)
            exchange(lineStyle_, style);
        lineWidth_ = width;
        display_->setLineStyle(this, lineStyle_, lineWidth_);
    });
}

void ZamPalette::setFillStyle(ZamFillStyle fillStyle)
{
    if (fillStyle == fillStyle_)
        return;
    refile([&] {
        fillStyle_ = fillStyle;
        display_->setFillStyle(this, fillStyle);
    });
}

void ZamPalette::setArcMode(ZamArcMode arcMode)
{
    if (arcMode == arcMode_)
        return;
    refile([&] {
        arcMode_ = arcMode;
        display_->setArcMode(this, arcMode);
    });
}

void ZamPalette::setFillRule(ZamFillRule fillRule)
{
    if (fillRule == fillRule_)
        return;
    refile([&] {
        fillRule_ = fillRule;
        display_->setFillRule(this, fillRule);
    });
}

void ZamPalette::setPlaneMask(unsigned int mask)
{
    if (mask == planeMask_)
        return;
    // No refile is needed, because the mask is not part of the cache key.
    planeMask_ = mask;
    display_->setPlaneMask(this, mask);
}

void ZamPalette::setOverwrite(int overwrite) const
{
    if (overwrite == overwrite_)
        return;
    // The member is mutable, so code holding a const palette can switch this setting, as it can
    // the draw mode and the clip.
    overwrite_ = overwrite;
    display_->setOverwrite(this, overwrite);
}

void ZamPalette::setMode(ZamDrawMode mode) const
{
    if (mode == drawMode_)
        return;
    drawMode_ = mode;
    display_->setMode(this, mode);
}

void ZamPalette::setClip(const ZamRect* rect) const
{
    display_->setClip(this, rect);
}

void ZamPalette::setClip(const ZamRegion* region) const
{
    display_->setClip(this, region);
}

void ZamPalette::setClip(long x, long y, const ZamBitmap* mask) const
{
    // A bitmap mask is not recorded as a region. The flag tells that one is in force, and emptying
    // clipRegion_ keeps getClipRegion from answering an earlier clip.
    maskClip_ = 1;
    clipRegion_ = ZamRegion();
    display_->setClip(this, x, y, mask);
}

void ZamPalette::setClipOrigin(long x, long y) const
{
    // A moved origin would make a recorded region wrong, so the state is marked as for a mask.
    maskClip_ = 1;
    clipRegion_ = ZamRegion();
    display_->setClipOrigin(this, x, y);
}

namespace {

// The position in each table is the enum value, so the order must follow the enums in the header:
// "ArcChord" stands at 1, the value of ZamArcChord. A new enum value needs its name at the same
// position.
const char* const fillStyleNames[] = {"FillPattern", "FillMaskPattern", "FillColorPattern"};
const char* const arcModeNames[] = {"ArcPie", "ArcChord"};
const char* const fillRuleNames[] = {"EvenOddRule", "WindingRule"};

template <std::size_t N>
int nameIndex(const char* name, const char* const (&names)[N])
{
    if (!name)
        return 0;
    // "zamarcchord" is compared as "arcchord" and gives 1. The length test leaves a bare "Zam"
    // whole, so it is not cut to an empty name.
    if (std::strlen(name) > 3 && strncasecmp(name, "Zam", 3) == 0)
        name += 3;
    for (std::size_t i = 0; i < N; i++)
        if (strcasecmp(name, names[i]) == 0)
            return static_cast<int>(i);
    // An unknown name and a null one both give 0, which a caller cannot tell from the first name
    // of the table.
    return 0;
}

template <std::size_t N>
const char* indexName(int value, const char* const (&names)[N])
{
    // With the two arc modes, 1 gives "ArcChord", while 2 and -1 give null.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : nullptr;
}

} // namespace

ZamFillStyle ZamStringToFillStyle(const char* name)
{
    return static_cast<ZamFillStyle>(nameIndex(name, fillStyleNames));
}

ZamArcMode ZamStringToArcMode(const char* name)
{
    return static_cast<ZamArcMode>(nameIndex(name, arcModeNames));
}

ZamFillRule ZamStringToFillRule(const char* name)
{
    return static_cast<ZamFillRule>(nameIndex(name, fillRuleNames));
}

const char* ZamFillStyleToString(ZamFillStyle fillStyle)
{
    return indexName(fillStyle, fillStyleNames);
}

const char* ZamArcModeToString(ZamArcMode arcMode)
{
    return indexName(arcMode, arcModeNames);
}

const char* ZamFillRuleToString(ZamFillRule fillRule)
{
    return indexName(fillRule, fillRuleNames);
}
