// ZamSimpleGraphic's palette handling.  Every attribute setter copies the
// ten key attributes of the current palette, changes one, and asks the
// display for the shared palette that has them; the new palette is locked
// before the old one is let go, so that getting the same one back never
// frees it.
#include <zamkit/graphics/simplegraphic.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>

#include <cstdlib>

// A graphic's drawing state is one palette pointer, and the lock taken by a constructor is given
// back by the destructor. Attribute changes go through a temporary Attributes copy to exchange(),
// and from there to setPalette(), which moves the lock from the old palette to the new. The draw
// mode, overwrite flag, plane mask and temporary inversion skip that path and act on the held
// palette directly. drawPalette() only lends the graphic another palette for one draw() call.
// applyResources() gathers the named resources in one Attributes copy and exchanges once at the
// end.
ZAM_DEFINE_CLASS_INFO(ZamSimpleGraphic, ZamPropClassInfo);

// The pointers are borrowed from the palette they were read from and no lock is taken on them, so
// a copy is meant to live only from reading one palette to looking up the next.
struct ZamSimpleGraphic::Attributes
{
    // The palette is read without a test, so it must not be null.
    explicit Attributes(const ZamPalette* p)
        : background(p->getBackground()), foreground(p->getForeground()),
          pattern(p->getPattern()), colorPattern(p->getColorPattern()), font(p->getFont()),
          lineStyle(p->getLineStyle()), lineWidth(p->getLineWidth()),
          fillStyle(p->getFillStyle()), arcMode(p->getArcMode()), fillRule(p->getFillRule())
    {
    }

    ZamPalette* palette(ZamDisplay* display) const
    {
        return display->getPalette(background, foreground, pattern, colorPattern, font, lineStyle,
                                   lineWidth, fillStyle, arcMode, fillRule);
    }

    ZamColor* background;
    ZamColor* foreground;
    ZamPattern* pattern;
    ZamColorPattern* colorPattern;
    ZamFont* font;
    ZamLineStyle* lineStyle;
    unsigned short lineWidth;
    ZamFillStyle fillStyle;
    ZamArcMode arcMode;
    ZamFillRule fillRule;
};

// The display is used only when no palette is given; with a palette it is not touched.
ZamSimpleGraphic::ZamSimpleGraphic(ZamDisplay* display, ZamPalette* palette)
    : _palette(palette ? palette : display->getDefaultPalette())
{
    _palette->lock();
}

ZamSimpleGraphic::ZamSimpleGraphic(const ZamSimpleGraphic& source)
    : ZamGraphic(source), _palette(source._palette)
{
    // Both graphics now share one palette, and each destructor unlocks it once, so the copy needs
    // a lock of its own.
    _palette->lock();
}

ZamSimpleGraphic::ZamSimpleGraphic(ZamInputFile&, ZamPalette* palette) : _palette(palette)
{
    _palette->lock();
}

ZamSimpleGraphic::~ZamSimpleGraphic()
{
    if (_palette)
        _palette->unLock();
}

ZamDisplay* ZamSimpleGraphic::getDisplay() const
{
    return _palette ? _palette->getDisplay() : nullptr;
}

// Needs a current palette, because the lookup goes to that palette's display. When the display
// returns no palette the graphic keeps the one it has, unchanged.
void ZamSimpleGraphic::exchange(const Attributes& attributes)
{
    if (ZamPalette* palette = attributes.palette(_palette->getDisplay()))
        setPalette(palette);
}

void ZamSimpleGraphic::setPalette(ZamPalette* palette)
{
    // A null palette is ignored, so a graphic cannot lose its palette through this call. The same
    // palette again leaves the lock as it is.
    if (!palette || palette == _palette)
        return;
    palette->lock();
    if (_palette)
        _palette->unLock();
    _palette = palette;
}

// Each setter changes one attribute; an unchanged value keeps the palette.
#define ZAM_PALETTE_SETTER(Setter, Type, field, getter)                        \
    void ZamSimpleGraphic::Setter(Type value)                                  \
    {                                                                          \
        if (!_palette || _palette->getter() == value)                          \
            return;                                                            \
        Attributes attributes(_palette);                                       \
        attributes.field = value;                                              \
        exchange(attributes);                                                  \
    }

// Pointer attributes are compared by address, so another object that describes the same colour
// still goes to the display for a lookup. For example, setLineWidth(3) on a palette of width 1
// copies the ten attributes, sets the width to 3 and exchanges; a second setLineWidth(3) finds 3
// in the palette and returns before the copy.
ZAM_PALETTE_SETTER(setBackground, ZamColor*, background, getBackground)
ZAM_PALETTE_SETTER(setForeground, ZamColor*, foreground, getForeground)
ZAM_PALETTE_SETTER(setFont, ZamFont*, font, getFont)
ZAM_PALETTE_SETTER(setColorPattern, ZamColorPattern*, colorPattern, getColorPattern)
ZAM_PALETTE_SETTER(setPattern, ZamPattern*, pattern, getPattern)
ZAM_PALETTE_SETTER(setFillStyle, ZamFillStyle, fillStyle, getFillStyle)
ZAM_PALETTE_SETTER(setLineStyle, ZamLineStyle*, lineStyle, getLineStyle)
ZAM_PALETTE_SETTER(setLineWidth, unsigned short, lineWidth, getLineWidth)
ZAM_PALETTE_SETTER(setArcMode, ZamArcMode, arcMode, getArcMode)
ZAM_PALETTE_SETTER(setFillRule, ZamFillRule, fillRule, getFillRule)

#undef ZAM_PALETTE_SETTER

void ZamSimpleGraphic::setOverwrite(int overwrite)
{
    if (_palette)
        _palette->setOverwrite(overwrite);
}

void ZamSimpleGraphic::setMode(ZamDrawMode mode)
{
    if (_palette)
        _palette->setMode(mode);
}

void ZamSimpleGraphic::setPlaneMask(unsigned int mask)
{
    if (_palette)
        _palette->setPlaneMask(mask);
}

void ZamSimpleGraphic::invert(int temporary)
{
    if (!_palette)
        return;
    if (temporary) {
        _palette->invert();
        return;
    }
    // The swap is made in the copy, so other graphics that hold the old palette keep their
    // colours.
    Attributes attributes(_palette);
    std::swap(attributes.background, attributes.foreground);
    exchange(attributes);
}

void ZamSimpleGraphic::drawPalette(const ZamPalette* palette, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    // draw() takes its palette from the member, so the member is replaced for the length of the
    // call. The plain assignment, instead of setPalette(), leaves the lock on the graphic's own
    // palette and takes none on the lent one. The own pointer must be back before returning, since
    // the destructor unlocks whatever the member holds.
    auto* self = const_cast<ZamSimpleGraphic*>(this);
    ZamPalette* own = self->_palette;
    self->_palette = const_cast<ZamPalette*>(palette);
    draw(port, t, clip);
    self->_palette = own;
}

void ZamSimpleGraphic::applyResources(const char* containerName, const char* containerClass,
                                      const char* objectName, const char* objectClass,
                                      ZamDisplay* display)
{
    if (!display)
        display = getDisplay();
    if (!display)
        return;
    // The test is on the palette's identity, not its attributes. Once the exchange below has given
    // the graphic another palette, a later call takes this branch as long as the display's default
    // stays the same.
    if (_palette != display->getDefaultPalette()) {
        ZamGraphic::applyResources(containerName, containerClass, objectName, objectClass,
                                   display);
        return;
    }
    auto resource = [&](const char* name) {
        return display->getResource(name, objectName, objectClass, containerName, containerClass);
    };
    // A named palette only supplies the starting values, and the single resources below override
    // it. If it has line width 1 and the lineWidth resource is "3", the result has its other nine
    // attributes and width 3. A name the display doesn't know leaves the current palette as the
    // start.
    ZamPalette* start = _palette;
    if (const char* name = resource("palette"))
        if (ZamPalette* named = display->getPalette(name))
            start = named;
    Attributes attributes(start);
    // A named value replaces the attribute only when the display knows it.
    auto take = [](auto*& field, auto* found) {
        if (found)
            field = found;
    };
    if (const char* name = resource("background"))
        take(attributes.background, display->getColor(name, 0));
    if (const char* name = resource("foreground"))
        take(attributes.foreground, display->getColor(name, 0));
    if (const char* name = resource("font"))
        take(attributes.font, display->getFont(name));
    if (const char* name = resource("pattern"))
        take(attributes.pattern, display->getPattern(name));
    if (const char* name = resource("colorPattern"))
        take(attributes.colorPattern, display->getColorPattern(name));
    if (const char* name = resource("lineStyle"))
        take(attributes.lineStyle, display->getLineStyle(name));
    // From here on there is no null result to test, so a resource that is present replaces the
    // attribute whatever its text. atoi reads the leading number: "2" gives 2, and text without
    // one gives 0.
    if (const char* text = resource("lineWidth"))
        attributes.lineWidth = static_cast<unsigned short>(std::atoi(text));
    if (const char* text = resource("fillStyle"))
        attributes.fillStyle = ZamStringToFillStyle(text);
    if (const char* text = resource("arcMode"))
        attributes.arcMode = ZamStringToArcMode(text);
    if (const char* text = resource("fillRule"))
        attributes.fillRule = ZamStringToFillRule(text);
    // One lookup covers all the changes, so no palettes are requested for the steps between. If
    // the display answers with the current palette, setPalette() does nothing.
    exchange(attributes);
}
