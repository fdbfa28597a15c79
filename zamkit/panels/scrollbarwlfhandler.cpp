// The scroll bars of the two Windows looks.  Both fill the track in the
// look's scroll-bar colour, darken the paged part while a page press or a
// page key is held, draw the thumb as a button box, blink the focused bar's
// thumb every 500 ms and snap a drag back when the pointer strays more than
// 20 pixels from the track.  They differ in the thumb (as long as an arrow
// in Windows, proportional in Windows 95), in the arrows (glyph bitmaps on
// flat boxes, vector arrows on button boxes) and in a few palettes, which
// the Windows 95 handler gives through the protected hooks.
//
// The arrow glyphs are bitmaps of the display, found by name, so that every
// Windows handler of a display shares them and the last one to let them go
// frees them; a handler made afterwards builds them anew.
#include <zamkit/panels/scrollbarlfhandler.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

#include <algorithm>
#include <cstdint>

namespace {

// The look's default sizes, as the Windows looks number them.
enum SizeIndex
{
    HorizontalArrow = 0,
    HorizontalHeight = 1,
    VerticalWidth = 2,
    VerticalArrow = 3,
    HorizontalThumb = 4,
    VerticalThumb = 5
};

// Rows of bytes, least significant bit leftmost.
struct Glyph
{
    // The name is the key under which the display keeps the bitmap; width and height describe the
    // large form alone.
    const char* name;
    unsigned int width, height;
    // Two bytes a row, since these glyphs are 9 or 10 pixels wide: ten rows fill the 20 bytes,
    // nine rows use 18. The small form has seven one-byte rows and is built 7 by 7, whatever width
    // and height say.
    unsigned char large[20];
    unsigned char small[7];
};

// Down, up, right, left.
Glyph glyphs[4] = {
    {"wscrldbm", 9, 10,
     {0x38, 0, 0x38, 0, 0x38, 0, 0x38, 0, 0x38, 0, 0xff, 1, 0xfe, 0, 0x7c, 0, 0x38, 0, 0x10, 0},
     {0x1c, 0x1c, 0x1c, 0x7f, 0x3e, 0x1c, 0x08}},
    {"wscrlubm", 9, 10,
     {0x10, 0, 0x38, 0, 0x7c, 0, 0xfe, 0, 0xff, 1, 0x38, 0, 0x38, 0, 0x38, 0, 0x38, 0, 0x38, 0},
     {0x08, 0x1c, 0x3e, 0x7f, 0x1c, 0x1c, 0x1c}},
    {"wscrlrbm", 10, 9,
     {0x20, 0, 0x60, 0, 0xe0, 0, 0xff, 1, 0xff, 3, 0xff, 1, 0xe0, 0, 0x60, 0, 0x20, 0},
     {0x08, 0x18, 0x3f, 0x7f, 0x3f, 0x18, 0x08}},
    {"wscrllbm", 10, 9,
     {0x10, 0, 0x18, 0, 0x1c, 0, 0xfe, 3, 0xff, 3, 0xfe, 3, 0x1c, 0, 0x18, 0, 0x10, 0},
     {0x08, 0x0c, 0x7e, 0x7f, 0x7e, 0x0c, 0x08}},
};

// Indices into glyphs and, through the constructor's loop, into glyphs_. The enumerators must keep
// the order of the table, or drawArrow picks the wrong glyph.
enum GlyphIndex
{
    GlyphDown,
    GlyphUp,
    GlyphRight,
    GlyphLeft
};

// Length in the scrolling direction. It expects a rectangle the right way up, not a transposed
// one.
long along(const ZamRect& r, bool vertical)
{
    return vertical ? r.height : r.width;
}

// The part of the track after (page forward) or before (page backward) the
// slider, one pixel in from its long sides.
ZamRect pagedArea(ZamScrollBarParts parts, int pressed, bool vertical)
{
    // The parts are a copy, so turning them leaves the caller's alone; the result is turned back
    // at the end.
    if (vertical)
        ZamScrollBarTransposeParts(parts);
    const ZamRect& track = parts.track;
    const ZamRect& slider = parts.slider;
    // A track two pixels thick or less has nothing between its edges; without the test the
    // unsigned subtraction would wrap.
    const unsigned int height = track.height > 2 ? track.height - 2 : 0;
    const long trackEnd = static_cast<long>(track.x) + track.width;
    const long sliderEnd = static_cast<long>(slider.x) + slider.width;
    ZamRect paged;
    // With a track from 16 to 84 and a slider from 42 to 58, page forward gives 58 to 84 and page
    // backward 16 to 42, each 26 long. Anything but PageForward counts as backward, so the caller
    // has to test for a page press first.
    if (pressed == ZamScrollBar::PageForward)
        paged = ZamRect(static_cast<int>(sliderEnd), track.y + 1,
                        static_cast<unsigned int>(std::max(trackEnd - sliderEnd, 0L)), height);
    else
        paged = ZamRect(track.x, track.y + 1,
                        static_cast<unsigned int>(std::max(slider.x - static_cast<long>(track.x), 0L)),
                        height);
    return vertical ? ZamScrollBarTranspose(paged) : paged;
}

// Moves the corner in by offset and takes by off both lengths, stopping at 0. Offset 2 with 4 off
// leaves two pixels on each side; offset 3 with 4 off is the same size, one pixel further right
// and down.
ZamRect shrunk(const ZamRect& r, int offset, unsigned int by)
{
    return ZamRect(r.x + offset, r.y + offset, r.width > by ? r.width - by : 0,
                   r.height > by ? r.height - by : 0);
}

// The palettes that draw off screen, in copy mode for the while.
class CopyMode
{
public:
    explicit CopyMode(std::initializer_list<const ZamPalette*> palettes)
    {
        // Null palettes are passed over and entries beyond the fifth are ignored; drawArrow hands
        // in five.
        for (const ZamPalette* palette : palettes)
            if (palette && count_ < 5) {
                palettes_[count_] = palette;
                modes_[count_++] = palette->getMode();
                palette->setMode(ZamModeCopy);
            }
    }
    // Runs at the end of drawArrow's inner block, before the finished picture goes to the port.
    ~CopyMode()
    {
        for (int i = 0; i < count_; i++)
            palettes_[i]->setMode(modes_[i]);
    }
    // A copy would put the modes back a second time, perhaps over a later change.
    CopyMode(const CopyMode&) = delete;
    CopyMode& operator=(const CopyMode&) = delete;

private:
    const ZamPalette* palettes_[5] = {};
    ZamDrawMode modes_[5] = {};
    int count_ = 0;
};

} // namespace

// The blink timer.

ZamWSBTimer::ZamWSBTimer(ZamDisplay* display, const ZamScrollBar* bar)
    : ZamTimer(display, 0, 500, nullptr, nullptr), _bar(bar)
{
}

// One tick of the blink. The phase takes effect when drawTrackAndThumb reads it, so each flip is
// followed by a redraw of the thumb's rectangle.
void ZamWSBTimer::doIt()
{
    if (!_bar)
        return;
    // The phase flips before the holder is looked up, so it goes on alternating while the bar has
    // no holder.
    _phase = 1 - _phase;
    ZamGadgetHolder* holder = _bar->getHolder();
    if (!holder)
        return;
    ZamRect decrement, track, increment, slider;
    _bar->computeBBox(decrement, track, increment, slider, holder->getTransformer());
    holder->bufferedDraw(slider);
}

// Construction.

ZamScrollBarWLFHandler::ZamScrollBarWLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler)
    : ZamScrollBarLFHandler(display, lookFeelHandler)
{
    const bool small = look()->isSmall();
    for (int i = 0; i < 4; i++) {
        Glyph& glyph = glyphs[i];
        ZamBitmap* bitmap = display->getBitmap(glyph.name);
        // A bitmap found under the name is used as it is, so the choice between small and large
        // counts only for the handler that builds it.
        if (!bitmap) {
            bitmap = small ? new ZamBitmap(display, 7, 7, 1, glyph.small, 1, 8)
                           : new ZamBitmap(display, glyph.width, glyph.height, 1, glyph.large, 1, 8);
            bitmap->setName(glyph.name);
        }
        // One lock per glyph, found or built, matched by one unLock in the destructor.
        bitmap->lock();
        glyphs_[i] = bitmap;
    }
}

ZamScrollBarWLFHandler::~ZamScrollBarWLFHandler()
{
    // The timer goes without a last redraw of the thumb, unlike in stopFocus.
    delete blinkTimer_;
    if (grayedPalette_)
        grayedPalette_->unLock();
    for (ZamBitmap* glyph : glyphs_)
        glyph->unLock();
}

// An unchecked cast: the handler has to be made with a Windows look and feel handler, and the
// constructor already relies on it.
const ZamWindowsLFHandler* ZamScrollBarWLFHandler::look() const
{
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

// Geometry.

void ZamScrollBarWLFHandler::computeParts(const ZamScrollBar* bar, const ZamRect& r,
                                          unsigned int c, bool vertical,
                                          ZamScrollBarParts& parts) const
{
    // Everything here is laid out as a horizontal bar. For a vertical one r comes transposed, and
    // the flag merely picks the look's sizes. The length is taken from r, the thickness from c.
    const long a = lookFeelHandler_->getDefaultSize(vertical ? VerticalArrow : HorizontalArrow);
    const long x = r.x;
    const long w = r.width;
    if (2 * a >= w) {
        // No room: two half-width arrows, and the whole bar as the slider.
        parts.slider = r;
        // With 31 pixels and arrows of 16, each half is 15 long and the second starts at 16, so
        // the odd pixel lies between them. The track is not set on this path; the drawing code
        // works out the same condition as its room flag.
        parts.decrement = ZamRect(r.x, r.y, r.width / 2, r.height);
        parts.increment = ZamRect(static_cast<int>(x + w / 2 + w % 2), r.y, r.width / 2, r.height);
        return;
    }
    const auto side = static_cast<unsigned int>(a);
    parts.decrement = ZamRect(r.x, r.y, side, c);
    parts.increment = ZamRect(static_cast<int>(x + w - a), r.y, side, c);
    parts.track = ZamRect(static_cast<int>(x + a), r.y, static_cast<unsigned int>(w - 2 * a), c);
    // A provisional thumb at the track's start, as long as an arrow; placeThumb moves, resizes or
    // drops it.
    parts.slider = ZamRect(parts.track.x, r.y, side, c);
    placeThumb(bar, r, vertical, parts);
}

void ZamScrollBarWLFHandler::placeThumb(const ZamScrollBar* bar, const ZamRect& r, bool vertical,
                                        ZamScrollBarParts& parts) const
{
    const long a = parts.slider.width;
    const long m = lookFeelHandler_->getDefaultSize(vertical ? VerticalThumb : HorizontalThumb);
    const long tl = parts.track.width;
    // The thumb needs a bar longer than both arrows and the look's thumb size together. A width of
    // 0 tells drawTrackAndThumb that there is none.
    if (static_cast<long>(r.width) <= 2 * a + m) {
        parts.slider.width = 0;
        return;
    }
    // The number of values the thumb can travel. If the slider size takes up the whole range there
    // is no travel: the thumb stays at the track's start, and the division below is not reached
    // with 0.
    const long span = bar->getMaximum() - bar->getSliderSize() - bar->getMinimum();
    if (span <= 0)
        return;
    // Wide, and kept inside the track, whatever the range.
    const std::int64_t offset = static_cast<std::int64_t>(tl - m) *
                                (bar->getValue() - bar->getMinimum()) / span;
    // For a bar of 100 at 0, arrows and thumb of 16, range 0 to 100, slider size 20 and value 40,
    // the track is 68 long, the offset 52 * 40 / 80 = 26 and the thumb starts at 42. The limit
    // matters when the look's thumb size is smaller than the arrow: the offset could then reach tl
    // - m, beyond tl - a, the last place where the thumb fits.
    parts.slider.x = static_cast<int>(parts.track.x + std::min<std::int64_t>(offset, tl - a));
}

ZamScrollBarParts ZamScrollBarWLFHandler::partsOf(const ZamScrollBar* bar,
                                                  const ZamTransformer* t, bool vertical) const
{
    // Drawing, hit testing and the public boxes all get their parts here, so they agree. The box
    // comes transposed for a vertical bar, is laid out as a horizontal one, and the parts are
    // turned back.
    const ZamRect r = ZamScrollBarBox(bar, t, vertical);
    // A bar of default size takes its thickness from the look. Another takes it from its box,
    // where the height is the thickness in both orientations because of the transposition.
    const unsigned int c =
        bar->usesDefaultSize()
            ? lookFeelHandler_->getDefaultSize(vertical ? VerticalWidth : HorizontalHeight)
            : r.height;
    ZamScrollBarParts parts;
    computeParts(bar, r, c, vertical, parts);
    if (vertical)
        ZamScrollBarTransposeParts(parts);
    return parts;
}

void ZamScrollBarWLFHandler::computeBBoxH(const ZamScrollBar* bar, ZamRect& decrement,
                                          ZamRect& track, ZamRect& increment, ZamRect& slider,
                                          const ZamTransformer* t) const
{
    const ZamScrollBarParts parts = partsOf(bar, t, false);
    decrement = parts.decrement;
    track = parts.track;
    increment = parts.increment;
    slider = parts.slider;
}

void ZamScrollBarWLFHandler::computeBBoxV(const ZamScrollBar* bar, ZamRect& decrement,
                                          ZamRect& track, ZamRect& increment, ZamRect& slider,
                                          const ZamTransformer* t) const
{
    const ZamScrollBarParts parts = partsOf(bar, t, true);
    decrement = parts.decrement;
    track = parts.track;
    increment = parts.increment;
    slider = parts.slider;
}

unsigned int ZamScrollBarWLFHandler::getCurrentSize(const ZamScrollBar* bar) const
{
    // The orientation alone decides; the bar's present box does not enter.
    return getDefaultSize(bar->getOrientation());
}

unsigned int ZamScrollBarWLFHandler::getDefaultSize(ZamPosition orientation) const
{
    return lookFeelHandler_->getDefaultSize(orientation == ZamVertical ? VerticalWidth
                                                                       : HorizontalHeight);
}

// Input.

int ZamScrollBarWLFHandler::isValidPosition(const ZamScrollBar* bar, const ZamPoint& point,
                                            const ZamTransformer* t) const
{
    const ZamRect track = partsOf(bar, t, bar->isVertical()).track;
    // Without a track there is nothing to stay close to, so no position is valid.
    if (along(track, bar->isVertical()) == 0)
        return 0;
    // A track of 68 by 16 at (16, 0) accepts points in a zone of 108 by 56 at (-4, -20). The
    // distance is taken from the track, not from the whole bar.
    const ZamRect zone(track.x - 20, track.y - 20, track.width + 40, track.height + 40);
    return zone.containsPoint(point);
}

// Nonzero when the held part has nothing more to do: an arrow at its end of the range, or a page
// press whose thumb has got to position. That position is a value on the bar's scale, not a pixel.
int ZamScrollBarWLFHandler::stopTimer(const ZamScrollBar* bar, long position) const
{
    const long value = bar->getValue();
    const long minimum = bar->getMinimum();
    const long end = bar->getMaximum() - bar->getSliderSize();
    switch (bar->getPressedPart()) {
    case ZamScrollBar::DecrementArrow:
        return value == minimum;
    case ZamScrollBar::IncrementArrow:
        return value == end;
    case ZamScrollBar::PageForward: {
        if (value == end)
            return 1;
        // Forward, the thumb has reached the point once it covers it: its
        // length is measured in values on the bar's own scale.
        const bool vertical = bar->isVertical();
        // No transformer is needed, since what counts is the ratio of thumb to free track.
        const ZamScrollBarParts parts = partsOf(bar, nullptr, vertical);
        const long thumb = along(parts.slider, vertical);
        const long room = along(parts.track, vertical) - thumb;
        // A thumb that fills the track cannot move, and the division below needs a positive room.
        if (room <= 0)
            return 1;
        // With a thumb of 16, a free track of 52 and values from 0 to 80, the thumb covers 16 * 80
        // / 52 = 24 values. At value 30 paging therefore stops for any position up to 54.
        const std::int64_t covered = static_cast<std::int64_t>(thumb) * (end - minimum) / room;
        return value + covered >= position;
    }
    case ZamScrollBar::PageBackward:
        // Backward, the leading edge of the thumb is the value itself, so no length enters.
        return value == minimum || position >= value;
    default:
        return 0;
    }
}

// The focus and its blink.

void ZamScrollBarWLFHandler::createTimer(const ZamScrollBar* bar) const
{
    // An existing timer is kept even if it belongs to another bar; initFocus removes such a one
    // first.
    if (!blinkTimer_)
        blinkTimer_ = new ZamWSBTimer(bar->getDisplay(), bar);
}

void ZamScrollBarWLFHandler::initFocus(const ZamScrollBar* bar) const
{
    // The handler has a single timer. The bar that blinked before is drawn plain and loses it, or
    // createTimer would leave the old bar blinking.
    if (blinkTimer_ && blinkTimer_->getScrollBar() != bar)
        stopFocus(blinkTimer_->getScrollBar());
    createTimer(bar);
    blinkTimer_->run();
}

// The argument is ignored: whichever bar holds the timer is stopped.
void ZamScrollBarWLFHandler::stopFocus(const ZamScrollBar*) const
{
    if (!blinkTimer_)
        return;
    blinkTimer_->suspend();
    const ZamScrollBar* blinking = blinkTimer_->getScrollBar();
    if (blinkTimer_->getPhase() == 1) {
        // In phase 1 the gray patch may be on the screen. The phase is reset before the redraw,
        // while the timer still exists, so that the thumb is painted without it.
        blinkTimer_->setPhase(0);
        if (ZamGadgetHolder* holder = blinking->getHolder()) {
            ZamRect decrement, track, increment, slider;
            blinking->computeBBox(decrement, track, increment, slider, holder->getTransformer());
            holder->bufferedDraw(slider);
        }
    }
    delete blinkTimer_;
    blinkTimer_ = nullptr;
}

void ZamScrollBarWLFHandler::destroyTimer(const ZamScrollBar* bar)
{
    // Another bar's timer is left alone. The timer keeps a plain pointer to its bar and uses it at
    // each tick, so a bar has to be taken out here before it is destroyed.
    if (blinkTimer_ && blinkTimer_->getScrollBar() == bar) {
        delete blinkTimer_;
        blinkTimer_ = nullptr;
    }
}

ZamPalette* ZamScrollBarWLFHandler::getGrayedPalette(const ZamScrollBar* bar) const
{
    ZamColor* background = bar->_invertedPalette->getForeground();
    ZamColor* foreground = bar->_bottomShadowPalette->getForeground();
    // The palette is kept for as long as bars ask for the same two colours; a bar with others
    // replaces it.
    if (grayedPalette_ && grayedPalette_->getBackground() == background &&
        grayedPalette_->getForeground() == foreground)
        return grayedPalette_;
    ZamPalette* palette = display_->getPalette(background, foreground, display_->getPattern("gray"),
                                               nullptr, nullptr, nullptr, 0, ZamFillPattern,
                                               ZamArcPie, ZamEvenOddRule);
    // The new palette is locked before the old one is let go, so one that is both is not released
    // in between.
    palette->lock();
    if (grayedPalette_)
        grayedPalette_->unLock();
    grayedPalette_ = palette;
    return palette;
}

void ZamScrollBarWLFHandler::drawFocus(const ZamScrollBar* bar, ZamPort* port, const ZamPalette*,
                                       const ZamTransformer* t, const ZamRegion* clip) const
{
    // The focus has no drawing of its own: the palette passed in is unused, and the inside of the
    // bar is redrawn in the current blink phase.
    bar->drawInternal(port, t, clip);
}

void ZamScrollBarWLFHandler::computeFocusRegion(const ZamScrollBar* bar, ZamRegion& region,
                                                const ZamTransformer* t) const
{
    const ZamRect slider = partsOf(bar, t, bar->isVertical()).slider;
    if (!slider.isEmpty())
        region.add(slider);
}

// Palettes.

void ZamScrollBarWLFHandler::setMode(ZamScrollBar*, ZamDrawMode mode) const
{
    // The bar is not consulted. The mode is set on the look's palettes, so it also reaches
    // whatever else draws with them.
    const ZamWindowsLFHandler* l = look();
    for (const ZamPalette* palette :
         {l->getButtonHighlightPalette(), l->getButtonShadowPalette(), l->getButtonFacePalette(),
          l->getButtonTextPalette(), l->getFramePalette(), l->getScrollBarPalette()})
        palette->setMode(mode);
}

void ZamScrollBarWLFHandler::setOverwrite(ZamScrollBar*, int overwrite) const
{
    const ZamWindowsLFHandler* l = look();
    for (const ZamPalette* palette :
         {l->getButtonHighlightPalette(), l->getButtonShadowPalette(), l->getButtonFacePalette(),
          l->getButtonTextPalette(), l->getFramePalette(), l->getScrollBarPalette()})
        palette->setOverwrite(overwrite);
}

const ZamPalette* ZamScrollBarWLFHandler::facePalette(const ZamScrollBar* bar) const
{
    // A foreground equal to the display's default means the bar was given no colour of its own,
    // and the look's button face is used.
    return bar->getPalette()->getForeground() == display_->getDefaultForeground()
               ? look()->getButtonFacePalette()
               : bar->getPalette();
}

const ZamPalette* ZamScrollBarWLFHandler::narrowFace(const ZamScrollBar*) const
{
    return look()->getButtonFacePalette();
}

ZamScrollBarWLFHandler::TrackStyle ZamScrollBarWLFHandler::trackStyle(
    const ZamScrollBar* bar) const
{
    // In order: a frame round the bar, the palette of the paged part, and how much the blink patch
    // is smaller than the thumb. At an offset of 2, taking 6 off a 16-pixel thumb leaves a patch
    // of 10, with margins of 2 and 4.
    return {true, bar->_bottomShadowPalette, 6};
}

// Drawing.

void ZamScrollBarWLFHandler::drawTrackAndThumb(const ZamScrollBar* bar, ZamPort* port,
                                               const ZamRect& r, const ZamScrollBarParts& parts,
                                               bool room, const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* l = look();
    const TrackStyle style = trackStyle(bar);
    const bool vertical = bar->isVertical();
    // As with the face, a background other than the default counts as the bar's own colour and
    // wins over the look's.
    const ZamPalette* track = bar->getPalette()->getBackground() == display_->getDefaultBackground()
                                  ? l->getScrollBarPalette()
                                  : bar->_invertedPalette;
    {
        // The fill covers the whole bar, arrows included, so the arrows have to be drawn
        // afterwards or be kept out by the clip. The braces end the palettes' clip before the next
        // one is set.
        ZamPaletteClip clips(clip, {track, l->getFramePalette()});
        display_->fillRectangle(port, track, r);
        if (style.frame)
            display_->drawRectangle(port, l->getFramePalette(), r);
    }
    const int pressed = bar->getPressedPart();
    // The comparison takes in PageForward and the parts numbered after it, so it depends on the
    // order of that enumeration.
    if (pressed >= ZamScrollBar::PageForward && room) {
        ZamPaletteClip clips(clip, {style.paged});
        display_->fillRectangle(port, style.paged, pagedArea(parts, pressed, vertical));
    }
    const ZamRect& slider = parts.slider;
    if (along(slider, vertical) == 0 || !room || (clip && !clip->intersects(slider)))
        return;
    l->drawThumbBox(port, l->getFramePalette(), facePalette(bar), l->getButtonHighlightPalette(),
                    l->getButtonShadowPalette(), slider, 2, 0, clip);
    // The test for more than 6 pixels keeps at least one pixel of the patch after the largest
    // inset, 6. Phase and bar are both checked because the timer may belong to another bar.
    if (bar->hasFocus() && blinkTimer_ && blinkTimer_->getScrollBar() == bar &&
        blinkTimer_->getPhase() == 1 && slider.width > 6 && slider.height > 6) {
        const ZamPalette* grayed = getGrayedPalette(bar);
        ZamPaletteClip clips(clip, {grayed});
        display_->fillRectangle(port, grayed, shrunk(slider, 2, style.blinkInset));
    }
}

void ZamScrollBarWLFHandler::drawBar(const ZamScrollBar* bar, ZamPort* port,
                                     const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* l = look();
    const bool vertical = bar->isVertical();
    ZamRect r;
    bar->boundingBox(r, t);
    // A bar under 9 pixels long becomes one plain box, with neither arrows nor thumb.
    if (along(r, vertical) < 9) {
        l->drawThumbBox(port, l->getFramePalette(), narrowFace(bar), l->getButtonHighlightPalette(),
                        l->getButtonShadowPalette(), r, 2, 0, clip);
        return;
    }
    const ZamScrollBarParts parts = partsOf(bar, t, vertical);
    const long arrow =
        lookFeelHandler_->getDefaultSize(vertical ? VerticalArrow : HorizontalArrow);
    // The same condition as in computeParts, the other way round; the two must agree, because
    // without room the parts hold no track.
    const bool room = along(r, vertical) > 2 * arrow;
    // First the track, which fills the whole bar, then the arrows on top of it.
    drawTrackAndThumb(bar, port, r, parts, room, clip);
    const int pressed = bar->getPressedPart();
    if (!clip || clip->intersects(parts.decrement))
        drawArrow(bar, port, parts.decrement, vertical, false,
                  pressed == ZamScrollBar::DecrementArrow, clip);
    if (!clip || clip->intersects(parts.increment))
        drawArrow(bar, port, parts.increment, vertical, true,
                  pressed == ZamScrollBar::IncrementArrow, clip);
}

void ZamScrollBarWLFHandler::drawInternalBar(const ZamScrollBar* bar, ZamPort* port,
                                             const ZamTransformer* t,
                                             const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* l = look();
    const bool vertical = bar->isVertical();
    ZamRect r;
    bar->boundingBox(r, t);
    if (along(r, vertical) < 9) {
        l->drawThumbBox(port, l->getFramePalette(), narrowFace(bar), l->getButtonHighlightPalette(),
                        l->getButtonShadowPalette(), r, 2, 0, clip);
        return;
    }
    const ZamScrollBarParts parts = partsOf(bar, t, vertical);
    // The arrows are not redrawn here. Limiting the clip to the track keeps the fill of the whole
    // bar in drawTrackAndThumb from painting over them.
    ZamRegion region(parts.track);
    if (clip) {
        region = *clip;
        region.intersection(parts.track);
    }
    const long arrow =
        lookFeelHandler_->getDefaultSize(vertical ? VerticalArrow : HorizontalArrow);
    drawTrackAndThumb(bar, port, r, parts, along(r, vertical) > 2 * arrow, &region);
}

void ZamScrollBarWLFHandler::drawH(const ZamScrollBar* bar, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    drawBar(bar, port, t, clip);
}

void ZamScrollBarWLFHandler::drawV(const ZamScrollBar* bar, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    drawBar(bar, port, t, clip);
}

void ZamScrollBarWLFHandler::drawInternalH(const ZamScrollBar* bar, ZamPort* port,
                                           const ZamTransformer* t, const ZamRegion* clip) const
{
    drawInternalBar(bar, port, t, clip);
}

void ZamScrollBarWLFHandler::drawInternalV(const ZamScrollBar* bar, ZamPort* port,
                                           const ZamTransformer* t, const ZamRegion* clip) const
{
    drawInternalBar(bar, port, t, clip);
}

// A flat box with the glyph, made off screen at the look's size: copied in
// place when the bar has exactly that size, else stretched onto the arrow
// and framed.
void ZamScrollBarWLFHandler::drawArrow(const ZamScrollBar* bar, ZamPort* port,
                                       const ZamRect& box, bool vertical, bool increment,
                                       bool pressed, const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* l = look();
    const unsigned int length =
        lookFeelHandler_->getDefaultSize(vertical ? VerticalArrow : HorizontalArrow);
    const unsigned int cross =
        lookFeelHandler_->getDefaultSize(vertical ? VerticalWidth : HorizontalHeight);
    const ZamRect standard(0, 0, vertical ? cross : length, vertical ? length : cross);
    if (box.isEmpty() || standard.isEmpty())
        return;
    // The picture can be copied unscaled only if the box, too, has the standard size: half-width
    // arrows on a short bar do not.
    const bool inPlace =
        bar->usesDefaultSize() && box.width == standard.width && box.height == standard.height;
    const ZamBitmap* glyph =
        glyphs_[vertical ? (increment ? GlyphDown : GlyphUp) : (increment ? GlyphRight : GlyphLeft)];
    const ZamPalette* text = l->getButtonTextPalette();

    // A running dump is stopped while the off-screen picture is drawn and resumed before the
    // result goes to the port.
    const bool dumping = display_->isDumping();
    if (dumping)
        display_->stopDump();
    auto* picture = new ZamBitmap(display_, standard.width, standard.height,
                                  display_->getScreenDepth());
    picture->lock();
    {
        CopyMode copying({l->getFramePalette(), text, l->getButtonFacePalette(),
                          l->getButtonHighlightPalette(), l->getButtonShadowPalette()});
        l->drawThumbBox(picture, l->getFramePalette(), l->getButtonFacePalette(),
                        l->getButtonHighlightPalette(), l->getButtonShadowPalette(), standard, 2,
                        pressed, nullptr);
        // The glyph moves one pixel right and down with a pressed button.
        const int at = pressed ? 6 : 5;
        display_->copyTransparentArea(picture, text, glyph,
                                      ZamRect(0, 0, glyph->getWidth(), glyph->getHeight()),
                                      ZamPoint(at, at));
    }
    if (dumping)
        display_->restartDump();
    if (inPlace) {
        ZamPaletteClip clips(clip, {text});
        display_->copyArea(port, text, picture, standard, ZamPoint(box.x, box.y));
    } else {
        // The stretched copy takes a single rectangle as its limit, so the clip is reduced to its
        // bounding box.
        const ZamRect* limit = clip ? &clip->boundingBox() : nullptr;
        display_->copyStretchedBitmap(port, text, box, picture, limit);
        // The frame in the picture was scaled with the rest, so it is drawn again along the real
        // box.
        ZamPaletteClip clips(clip, {l->getFramePalette()});
        display_->drawRectangle(port, l->getFramePalette(), box);
    }
    // Gives back the lock taken above; the picture is not kept from one drawing to the next.
    picture->unLock();
}

// Windows 95.

void ZamScrollBarW95LFHandler::placeThumb(const ZamScrollBar* bar, const ZamRect& r, bool,
                                          ZamScrollBarParts& parts) const
{
    const long tw = parts.track.width;
    parts.slider = parts.track;
    // Five pixels is the shortest thumb, so a shorter track gets none.
    if (tw < 5) {
        parts.slider.width = 0;
        return;
    }
    const long range = bar->getMaximum() - bar->getMinimum();
    long s = bar->getSliderSize();
    // Everything is in view: the thumb keeps the whole track.
    if (s >= range)
        return;
    // A track of 68, a range of 100 and a slider size of 20 give 13.6, cut to 13. At value 40 the
    // thumb then starts 55 * 40 / 80 = 27 pixels into the track.
    long length = static_cast<long>(static_cast<double>(tw) *
                                    (static_cast<double>(s) / static_cast<double>(range)));
    if (length < 5) {
        length = 5;
        // The slider size is raised to what five pixels stand for, so that the free track and the
        // free range still correspond. For a range of 1000 on a track of 68 it becomes 73.
        s = range * 5 / tw;
    }
    const long tx = parts.track.x;
    long p = tx;
    // A 5-pixel track makes the lengthened slider the whole range: it stays
    // at the track's start.
    if (range - s > 0)
        p = tx + static_cast<long>(static_cast<double>(tw - length) *
                                   (static_cast<double>(bar->getValue() - bar->getMinimum()) /
                                    static_cast<double>(range - s)));
    // After lengthening, the value can exceed the reduced range. With size 10 in that range of
    // 1000, the last value 990 gives 63 * 990 / 927 = 67, which is brought back to 63.
    p = std::max(std::min(p, tx + tw - length), tx);
    parts.slider = ZamRect(static_cast<int>(p), r.y, static_cast<unsigned int>(length), r.height);
}

ZamScrollBarWLFHandler::TrackStyle ZamScrollBarW95LFHandler::trackStyle(
    const ZamScrollBar*) const
{
    // No frame, and 4 off the thumb at an offset of 2 centres the blink patch with two pixels on
    // each side.
    return {false, look()->getButtonShadowPalette(), 4};
}

const ZamPalette* ZamScrollBarW95LFHandler::narrowFace(const ZamScrollBar* bar) const
{
    // A short bar keeps its own colour here, where the base handler uses the look's face.
    return facePalette(bar);
}

void ZamScrollBarW95LFHandler::drawArrow(const ZamScrollBar* bar, ZamPort* port,
                                         const ZamRect& box, bool vertical, bool increment,
                                         bool pressed, const ZamRegion* clip) const
{
    const ZamWindowsLFHandler* l = look();
    const ZamPalette* light = l->getButtonHighlightPalette();
    const ZamPalette* dark = l->getButtonShadowPalette();
    // Exchanging light and dark edges makes the box look sunk; the shared palettes themselves are
    // not changed.
    if (pressed)
        std::swap(light, dark);
    l->drawThumbBox(port, l->getFramePalette(), facePalette(bar), light, dark, box, 2, pressed,
                    clip);
    const ZamPosition direction = vertical ? (increment ? ZamPosBottom : ZamPosTop)
                                           : (increment ? ZamPosRight : ZamPosLeft);
    // Pressed, the arrow keeps its size and moves one pixel right and down.
    const int offset = pressed ? 3 : 2;
    l->drawArrow(port, shrunk(box, offset, 4), direction, l->getButtonTextPalette(), clip);
}
