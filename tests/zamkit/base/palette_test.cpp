// Palettes: sharing by attributes, re-filing when a key attribute changes,
// reference counts, the graphics context they carry (read back with
// XGetGCValues and by drawing), and the text names of their modes.
#include "resourcetest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtablepalette.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>
#include <zamkit/render/region.h>

#include <cstring>
#include <string>
#include <vector>

namespace palette_test {

namespace {

// Xlib fills in the fields named by the mask; the others stay zero from the initialiser. Clip
// masks cannot be read back this way, so the clip tests look at drawn pixels instead.
XGCValues gcValues(Display* x, const ZamPalette* palette, unsigned long mask)
{
    XGCValues values{};
    XGetGCValues(x, palette->getGC(), mask, &values);
    return values;
}

// Each test opens its own display, so the counts and cache lookups below start from that display's
// own palettes. The display pointer used for X calls belongs to the display object and is not
// closed here.
class Palettes : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }
    // Asks for a palette by its two colours and leaves the other attributes null, for the display
    // to fill in. This creates the palette when the cache has none.
    ZamPalette* shared(ZamColor* background, ZamColor* foreground)
    {
        return display_->getPalette(background, foreground, nullptr, nullptr, nullptr, nullptr, 0,
                                    ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    }
    // Looks in the cache without creating anything. Unlike shared, it has to name the real
    // defaults, since those are what the palettes are filed under.
    ZamPalette* found(ZamColor* background, ZamColor* foreground) const
    {
        return display_->getPaletteCache()->findPalette(
            background, foreground, display_->getSolidPattern(), nullptr,
            display_->getDefaultFont(), display_->getSolidLineStyle(), 0, ZamFillPattern,
            ZamArcPie, ZamEvenOddRule);
    }
    // Fills a 4 by 4 bitmap of the screen depth in black, then fills it
    // again with the palette, and answers the pixel at 1, 1.
    unsigned long drawnPixel(const ZamPalette* palette)
    {
        ZamBitmap target(display_.get(), 4, 4, 24);
        // X allows a graphics context only on drawables of the depth it was made for, so this one
        // is created from the target itself.
        GC clear = XCreateGC(x_, target.getDrawable(), 0, nullptr);
        XSetForeground(x_, clear, 0);
        // A pixel that the palette's clip or plane mask holds back therefore reads as 0.
        XFillRectangle(x_, target.getDrawable(), clear, 0, 0, 4, 4);
        XFreeGC(x_, clear);
        XFillRectangle(x_, target.getDrawable(), palette->getGC(), 0, 0, 4, 4);
        return zamtest::PixelAt(x_, target.getDrawable(), 1, 1);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
};

TEST_F(Palettes, SameAttributesGiveOnePalette)
{
    ZamColor* red = display_->getColor("red", 0);
    ZamPalette* first = shared(nullptr, red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->isShared(), 1);
    // Getting a palette does not count as holding it; a caller that keeps it calls lock.
    EXPECT_EQ(first->getCount(), 0);
    EXPECT_EQ(shared(nullptr, red), first);
    // These three are changed in place on the shared palette, so whoever else asks for the same
    // attributes gets them too.
    first->setMode(ZamModeXor);
    first->setOverwrite(1);
    first->setPlaneMask(7);
    EXPECT_EQ(shared(nullptr, red), first) << "mode, overwrite and mask are no key";
    // All defaults: the display's default palette.
    EXPECT_EQ(shared(nullptr, nullptr), display_->getDefaultPalette());
}

TEST_F(Palettes, NullsTakeTheDisplayDefaults)
{
    ZamPalette* palette = shared(nullptr, nullptr);
    EXPECT_STREQ(palette->getName(), "default");
    EXPECT_EQ(palette->getBackground(), display_->getDefaultBackground());
    EXPECT_EQ(palette->getForeground(), display_->getDefaultForeground());
    EXPECT_EQ(palette->getFont(), display_->getDefaultFont());
    EXPECT_EQ(palette->getPattern(), display_->getSolidPattern());
    EXPECT_EQ(palette->getLineStyle(), display_->getSolidLineStyle());
    EXPECT_EQ(palette->getColorPattern(), nullptr);
    // The same defaults must have reached the graphics context, not just the getters. With
    // overwrite off, drawing is clipped by child windows.
    XGCValues values = gcValues(x_, palette, GCForeground | GCBackground | GCFillStyle |
                                                 GCLineStyle | GCFunction | GCSubwindowMode);
    EXPECT_EQ(values.foreground, display_->getDefaultForeground()->getIndex());
    EXPECT_EQ(values.background, display_->getDefaultBackground()->getIndex());
    EXPECT_EQ(values.fill_style, FillSolid);
    EXPECT_EQ(values.line_style, LineSolid);
    EXPECT_EQ(values.function, GXcopy);
    EXPECT_EQ(values.subwindow_mode, ClipByChildren);
}

TEST_F(Palettes, ChangingAKeyAttributeRefilesThePalette)
{
    ZamColor* red = display_->getColor("red", 0);
    ZamColor* blue = display_->getColor("blue", 0);
    ZamPalette* palette = shared(nullptr, red);
    // Holds the palette through the changes below, so that the unLock further down is the one that
    // releases it.
    palette->lock();
    EXPECT_EQ(red->getCount(), 1);
    EXPECT_EQ(found(display_->getDefaultBackground(), red), palette);
    // The foreground is part of the key, so the palette has to leave its old place in the cache
    // and be filed again. Without that, a search for red would return a palette that now draws in
    // blue.
    palette->setForeground(blue);
    EXPECT_EQ(found(display_->getDefaultBackground(), red), nullptr);
    EXPECT_EQ(found(display_->getDefaultBackground(), blue), palette);
    EXPECT_EQ(gcValues(x_, palette, GCForeground).foreground, blue->getIndex());
    EXPECT_EQ(blue->getCount(), 1);

    // Swaps the colours, so blue becomes the background. Both are key attributes, and the palette
    // must be found under the swapped pair.
    palette->invert();
    EXPECT_EQ(palette->getForeground(), display_->getDefaultBackground());
    EXPECT_EQ(palette->getBackground(), blue);
    EXPECT_EQ(found(blue, display_->getDefaultBackground()), palette);
    XGCValues values = gcValues(x_, palette, GCForeground | GCBackground);
    EXPECT_EQ(values.background, blue->getIndex());
    EXPECT_EQ(values.foreground, display_->getDefaultBackground()->getIndex());
    // The last reference goes, and the shared palette with it; the pointer must not be used from
    // here on. Its reference to blue goes too, which empties blue's place in the colour table.
    palette->unLock();
    EXPECT_EQ(found(blue, display_->getDefaultBackground()), nullptr);
    EXPECT_EQ(display_->getColorTable()->find("blue"), nullptr)
        << "the palette let go of the last reference to blue";
}

TEST_F(Palettes, SharedPalettesGoWithTheirLastHolderPrivateOnesDoNot)
{
    ZamColor* green = display_->getColor("green", 0);
    // Keeps green alive after the shared palette is gone. Its count runs 1 here, 2 with the shared
    // palette, 1 after that one goes, 2 with the private palette, 1 after the delete.
    green->lock();
    ZamPalette* palette = shared(green, nullptr);
    // Taken after the palette was made, so its departure shows as one entry fewer.
    unsigned long entries = display_->getPaletteCache()->entryCount();
    palette->lock();
    palette->unLock();
    EXPECT_EQ(display_->getPaletteCache()->entryCount(), entries - 1);

    auto* own = new ZamPalette(display_.get(), green, nullptr, nullptr, nullptr);
    EXPECT_EQ(own->isShared(), 0);
    EXPECT_EQ(own->getPattern(), nullptr) << "stored as given";
    EXPECT_EQ(display_->getPaletteCache()->entryCount(), entries - 1) << "never in the cache";
    // Falling back to a count of zero does not delete a private palette; whoever made it must do
    // that.
    own->lock();
    own->unLock();
    EXPECT_EQ(own->getCount(), 0);
    EXPECT_EQ(green->getCount(), 2);
    delete own;
    EXPECT_EQ(green->getCount(), 1);
    green->unLock();
}

TEST_F(Palettes, PrivateCopies)
{
    ZamPalette* source = shared(display_->getColor("white", 0), display_->getColor("black", 0));
    source->setName("source");
    source->setMode(ZamModeXor);
    ZamRegion clip(ZamRect(1, 2, 3, 4));
    source->setClip(&clip);
    ZamPalette copy(source);
    EXPECT_EQ(copy.isShared(), 0);
    EXPECT_EQ(copy.getName(), nullptr);
    // The copy needs a context of its own, or its setters would change what the source draws.
    EXPECT_NE(copy.getGC(), source->getGC());
    EXPECT_EQ(copy.getForeground(), source->getForeground());
    EXPECT_EQ(copy.getMode(), ZamModeXor);
    // Made with the plain foreground until its mode is set again.
    EXPECT_EQ(gcValues(x_, &copy, GCForeground).foreground, source->getForeground()->getIndex());
    // The function is already xor while the foreground is still the plain pixel, not the one
    // combined with the background that setting the mode gives.
    EXPECT_EQ(gcValues(x_, &copy, GCFunction).function, GXxor);
}

TEST_F(Palettes, GraphicsContextFollowsTheSetters)
{
    auto* palette = new ZamPalette(display_.get());
    ZamLineStyle* dash = display_->getLineStyle("dash");
    palette->setLineStyle(dash, 3);
    XGCValues values = gcValues(x_, palette, GCLineStyle | GCLineWidth | GCCapStyle);
    EXPECT_EQ(values.line_style, LineOnOffDash);
    EXPECT_EQ(values.line_width, 3);
    EXPECT_EQ(values.cap_style, CapButt);
    // One of these three references is the palette's. It is given back when the style changes to
    // solid, which is why the count at the end is 2.
    EXPECT_EQ(dash->getCount(), 3);
    palette->setLineStyle(nullptr, 1);
    EXPECT_EQ(palette->getLineStyle(), dash) << "a null style keeps the current one";
    palette->setLineStyle(display_->getSolidLineStyle(), 0);
    EXPECT_EQ(gcValues(x_, palette, GCLineStyle).line_style, LineSolid);

    palette->setPattern(display_->getPattern("gray"));
    // An opaque stipple paints the clear bits of the pattern in the background colour; the mask
    // style below leaves those pixels untouched. A solid pattern needs neither and goes back to a
    // plain fill.
    EXPECT_EQ(gcValues(x_, palette, GCFillStyle).fill_style, FillOpaqueStippled);
    palette->setFillStyle(ZamFillMaskPattern);
    EXPECT_EQ(gcValues(x_, palette, GCFillStyle).fill_style, FillStippled);
    palette->setPattern(display_->getSolidPattern());
    palette->setFillStyle(ZamFillPattern);
    EXPECT_EQ(gcValues(x_, palette, GCFillStyle).fill_style, FillSolid);

    palette->setArcMode(ZamArcChord);
    palette->setFillRule(ZamWindingRule);
    palette->setOverwrite(1);
    values = gcValues(x_, palette, GCArcMode | GCFillRule | GCSubwindowMode);
    EXPECT_EQ(values.arc_mode, ArcChord);
    EXPECT_EQ(values.fill_rule, WindingRule);
    // Overwrite draws through child windows, the opposite of the default ClipByChildren.
    EXPECT_EQ(values.subwindow_mode, IncludeInferiors);

    ZamFont* font = display_->getFont("fixed");
    palette->setFont(font);
    EXPECT_EQ(palette->getFont(), font);
    delete palette;
    EXPECT_EQ(dash->getCount(), 2);
}

TEST_F(Palettes, ColourPatternsTileOnlyAtTheScreenDepth)
{
    unsigned char bytes[] = {1, 2, 3, 4};
    ZamColorPattern deep(display_.get(), 2, 2, 8, bytes);
    unsigned char bits[] = {1, 2};
    ZamColorPattern flat(display_.get(), 2, 2, 1, bits);
    ZamPalette* palette = display_->getPalette(nullptr, nullptr, nullptr, &flat, nullptr,
                                               nullptr, 0, ZamFillColorPattern, ZamArcPie,
                                               ZamEvenOddRule);
    // X reports errors late, so this makes the server deal with the new context before the checks.
    display_->sync();
    ASSERT_NE(palette->getGC(), nullptr);
    EXPECT_EQ(gcValues(x_, palette, GCFillStyle).fill_style, FillTiled);
    palette->setColorPattern(&deep);
    // The tile is two pixels wide, so the pixel at 1, 1 comes from byte 1 * 2 + 1 = 3, which holds
    // 4.
    EXPECT_EQ(drawnPixel(palette), 4u);
    // Nobody has locked the palette, so it is deleted directly, while the two patterns it was
    // given are still in scope.
    delete palette;
}

TEST_F(Palettes, PlaneMaskStartsWithEveryPlane)
{
    ZamColor* red = display_->getColor("red", 0);
    ZamPalette* palette = shared(nullptr, red);
    EXPECT_EQ(palette->getPlaneMask(), ZamPalette::allPlanes);
    // The field is an unsigned long, which can be wider than the palette's own unsigned int mask,
    // so only the low 32 bits are compared.
    EXPECT_EQ(gcValues(x_, palette, GCPlaneMask).plane_mask & 0xFFFFFFFFUL, 0xFFFFFFFFUL);
    EXPECT_EQ(drawnPixel(palette), red->getIndex());

    // Saving the mask, masking, and restoring gives every plane back.
    unsigned int saved = palette->getPlaneMask();
    // Leaves a single plane, a clear difference from the full mask that has to be restored.
    palette->setPlaneMask(1);
    EXPECT_EQ(gcValues(x_, palette, GCPlaneMask).plane_mask, 1u);
    palette->setPlaneMask(saved);
    EXPECT_EQ(drawnPixel(palette), red->getIndex()) << "the red planes are drawn again";

    // Asking for 16 planes is a change from every plane.
    palette->setPlaneMask(65535);
    EXPECT_EQ(gcValues(x_, palette, GCPlaneMask).plane_mask, 65535u);
    // The target starts at 0 and planes outside the mask are not written, so only the low 16 bits
    // of red can arrive.
    EXPECT_EQ(drawnPixel(palette), red->getIndex() & 0xFFFF);
}

TEST_F(Palettes, RectangleClips)
{
    ZamColor* white = display_->getColor("white", 0);
    ZamPalette* palette = shared(nullptr, white);
    // Zero width with a height of 5 still covers nothing. Such a rectangle must not be taken to
    // mean no clip; a null pointer says that.
    ZamRect empty(0, 0, 0, 5);
    palette->setClip(&empty);
    EXPECT_EQ(drawnPixel(palette), 0u) << "an empty rectangle clips everything away";
    ZamRect corner(0, 0, 1, 1);
    palette->setClip(&corner);
    EXPECT_EQ(drawnPixel(palette), 0u) << "1, 1 lies outside";
    // The cast picks the rectangle form of setClip, since a bare null would also fit the region
    // form.
    palette->setClip(static_cast<const ZamRect*>(nullptr));
    EXPECT_EQ(drawnPixel(palette), white->getIndex());

    // A mask bitmap clips by its bits at its origin.
    unsigned char bits[] = {0x00, 0x02};
    ZamBitmap mask(display_.get(), 2, 2, 1, bits, 1, 8);
    // With its origin at 0, 0 the one set bit of the mask lies over pixel 1, 1, so that pixel is
    // drawn. Moving the origin to 1, 1 puts the clear bit 0, 0 there instead and the set bit at 2,
    // 2.
    palette->setClip(0, 0, &mask);
    EXPECT_EQ(palette->hasMaskClip(), 1);
    EXPECT_EQ(drawnPixel(palette), white->getIndex());
    palette->setClipOrigin(1, 1);
    EXPECT_EQ(drawnPixel(palette), 0u);
    // The mask bitmap goes at the end of the test while the palette stays in the cache, so the
    // clip is dropped first.
    palette->setClip(static_cast<const ZamRect*>(nullptr));
}

TEST(EightBitPalettes, XorAndEquivDrawWithForegroundXorBackground)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    Display* x = display->getXDisplay();
    // Pixels 5 and 3 are chosen so that the combined value stands out: 5 xor 3 is 6. Drawing 6
    // with xor over the background 3 gives the foreground 5, and drawing it again gives 3 back.
    auto* foreground = new ZamColor(display.get(), 5UL, 0, 0);
    auto* background = new ZamColor(display.get(), 3UL, 0, 0);
    ZamPalette* palette = display->getPalette(background, foreground, nullptr, nullptr, nullptr,
                                              nullptr, 0, ZamFillPattern, ZamArcPie,
                                              ZamEvenOddRule);
    // Keeps the shared palette alive while its foreground is replaced further down; the matching
    // unLock releases it.
    palette->lock();
    struct Case
    {
        ZamDrawMode mode;
        int function;
        unsigned long foreground;
    };
    // Only xor and equiv use the combined pixel 6. Copy comes right after xor to show that the
    // plain 5 is put back. A mode outside the known values, here 42, draws as copy.
    const Case cases[] = {
        {ZamModeXor, GXxor, 6},         {ZamModeCopy, GXcopy, 5},
        {ZamModeEquiv, GXequiv, 6},     {ZamModeOr, GXor, 5},
        {ZamModeAnd, GXand, 5},         {ZamModeInvert, GXinvert, 5},
        {ZamModeCopyInverted, GXcopyInverted, 5}, {ZamModeOrInverted, GXorInverted, 5},
        {ZamModeAndInverted, GXandInverted, 5},   {static_cast<ZamDrawMode>(42), GXcopy, 5},
    };
    for (const Case& c : cases) {
        palette->setMode(c.mode);
        XGCValues values = gcValues(x, palette, GCFunction | GCForeground);
        EXPECT_EQ(values.function, c.function) << c.mode;
        EXPECT_EQ(values.foreground, c.foreground) << c.mode;
    }
    // Goes back to xor first, so the check below can tell the plain pixel from the combined one.
    palette->setMode(ZamModeXor);
    // The foreground setter sets the plain pixel, whatever the mode.
    palette->setForeground(display->getColor("black", 0));
    EXPECT_EQ(gcValues(x, palette, GCForeground).foreground,
              display->getColor("black", 0)->getIndex());
    palette->unLock();
}

TEST_F(Palettes, NamedPalettes)
{
    ZamPalette* zeta = shared(display_->getColor("red", 0), nullptr);
    ZamPalette* alpha = shared(display_->getColor("blue", 0), nullptr);
    zeta->setName("zeta");
    alpha->setName("Alpha");
    // Names are found regardless of case, and an unknown one answers null instead of creating a
    // palette.
    EXPECT_EQ(display_->getPalette("ALPHA"), alpha);
    EXPECT_EQ(display_->getPalette("DEFAULT"), display_->getDefaultPalette());
    EXPECT_EQ(display_->getPalette("none"), nullptr);
    unsigned long count = 99;
    const char** names = display_->getNamedPalettes(count);
    ASSERT_NE(names, nullptr);
    std::vector<std::string> listed(names, names + count);
    // The names come back sorted, not in the order of creation, where zeta was first. The default
    // palette is listed too, under its own name.
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "default", "zeta"}));
    EXPECT_EQ(display_->getDefaultPalette()->getCount(), 1);
}

TEST_F(Palettes, TheCacheRefusesItsGenericOperations)
{
    zamtest::Messages messages;
    // The calls go through the base class on purpose. This cache files palettes by their
    // attributes, so the operations taking a single key report a fatal message, answer 0 or null
    // and leave the entries alone.
    ZamHashTable* cache = display_->getPaletteCache();
    unsigned long entries = cache->entryCount();
    cache->insert("key", nullptr);
    EXPECT_EQ(cache->remove(static_cast<const void*>(display_->getDefaultPalette())), 0);
    EXPECT_EQ(cache->find(display_->getDefaultPalette()), nullptr);
    EXPECT_EQ(cache->entryCount(), entries);
    // One message for each call, in the order of the calls.
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"Not Implemented Insert for ZamHashTablePalette",
                                        "Not Implemented Remove for ZamHashTablePalette",
                                        "Not Implemented Find for ZamHashTablePalette"}));
}

TEST(PaletteNames, TextNamesOfModes)
{
    struct Case
    {
        const char* text;
        int fillStyle, arcMode, fillRule;
    };
    // Each text goes through all three converters, so a name of one kind must give 0 in the other
    // two. Case and a leading "Zam" do not matter, and a name that is not recognised gives 0, the
    // same answer as the first mode of its kind.
    const Case cases[] = {
        {"zamfillcolorpattern", 2, 0, 0}, {"FILLCOLORPATTERN", 2, 0, 0},
        {"FillMaskPattern", 1, 0, 0},     {"Zam", 0, 0, 0},
        {"ZamArcChord", 0, 1, 0},         {"arcpie", 0, 0, 0},
        {"WindingRule", 0, 0, 1},         {"zamWINDINGRULE", 0, 0, 1},
        {"nonsense", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZamStringToFillStyle(c.text), c.fillStyle) << c.text;
        EXPECT_EQ(ZamStringToArcMode(c.text), c.arcMode) << c.text;
        EXPECT_EQ(ZamStringToFillRule(c.text), c.fillRule) << c.text;
    }
    EXPECT_STREQ(ZamFillStyleToString(ZamFillColorPattern), "FillColorPattern");
    // The value 3 is one past the last fill style, 2. Values outside the range, below it as well,
    // answer null, so the result needs a check before it is printed.
    EXPECT_EQ(ZamFillStyleToString(static_cast<ZamFillStyle>(3)), nullptr);
    EXPECT_STREQ(ZamArcModeToString(ZamArcChord), "ArcChord");
    EXPECT_EQ(ZamArcModeToString(static_cast<ZamArcMode>(2)), nullptr);
    EXPECT_STREQ(ZamFillRuleToString(ZamEvenOddRule), "EvenOddRule");
    EXPECT_EQ(ZamFillRuleToString(static_cast<ZamFillRule>(-1)), nullptr);
}

} // namespace

}  // namespace palette_test
