// The scroll-bar look handlers' common part and the Motif look.  Every look
// computes a vertical bar as the horizontal bar of the transposed rectangle
// (x and y, width and height exchanged) and transposes the parts back, so
// that each rule is written once.
//
// Motif draws a sunken trough in the bar's selection colour, relief arrows
// that sink while pressed and a raised slider, all with the gadget's look
// palettes; the arrows and the slider scale with the bar.  The Windows
// looks are in scrollbarwlfhandler.cpp.
#include <zamkit/panels/scrollbarlfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlook.h>
#include <zamkit/render/event.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// Every scroll-bar handler alive, so that a bar being destroyed reaches the
// timers of looks other than the current one.  A plain list: handlers of
// displays that outlive main are destroyed after every static object.
ZamScrollBarLFHandler* firstHandler = nullptr;

} // namespace

// Shared geometry.

ZamRect ZamScrollBarTranspose(const ZamRect& r)
{
    // The exchange is its own inverse, so the same function takes a vertical bar into the
    // horizontal frame and its parts back out: (10, 20, 17 wide, 200 high) becomes (20, 10, 200
    // wide, 17 high), and a second call restores it.
    return ZamRect(r.y, r.x, r.height, r.width);
}

// The result is in the horizontal frame when vertical is set, so its width runs along the bar.
// Parts computed from it must go through ZamScrollBarTransposeParts before they are drawn or
// compared with a pointer position.
ZamRect ZamScrollBarBox(const ZamScrollBar* bar, const ZamTransformer* t, bool vertical)
{
    ZamRect r;
    bar->boundingBox(r, t);
    return vertical ? ZamScrollBarTranspose(r) : r;
}

void ZamScrollBarTransposeParts(ZamScrollBarParts& parts)
{
    for (ZamRect* r : {&parts.decrement, &parts.track, &parts.increment, &parts.slider})
        *r = ZamScrollBarTranspose(*r);
}

// The common part.

ZamScrollBarLFHandler::ZamScrollBarLFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler)
    : ZamObjectLFHandler(display, lookFeelHandler), nextHandler_(firstHandler)
{
    // Pushes the handler on the front of the list; nextHandler_ already holds the old head from
    // the initializer. The back link lets the destructor unlink without a search.
    if (firstHandler)
        firstHandler->previousHandler_ = this;
    firstHandler = this;
}

ZamScrollBarLFHandler::~ZamScrollBarLFHandler()
{
    // A null previousHandler_ means that this handler is the head, so the head itself has to move
    // on. Handlers may be destroyed in any order.
    if (previousHandler_)
        previousHandler_->nextHandler_ = nextHandler_;
    else
        firstHandler = nextHandler_;
    if (nextHandler_)
        nextHandler_->previousHandler_ = previousHandler_;
}

void ZamScrollBarLFHandler::DestroyTimers(const ZamScrollBar* bar)
{
    // The loop reads nextHandler_ after the call returns, so a destroyTimer override must not
    // destroy its own handler.
    for (ZamScrollBarLFHandler* handler = firstHandler; handler; handler = handler->nextHandler_)
        handler->destroyTimer(bar);
}

// Motif.

namespace {

// The parts of a horizontal bar (x, y, w, h) of thickness t.  A slider is
// kept inside the track however short the track or the range make it.
ZamScrollBarParts motifParts(const ZamScrollBar* bar, const ZamRect& r)
{
    ZamScrollBarParts parts;
    const long x = r.x;
    const long y = r.y;
    const long w = r.width;
    const long h = r.height;
    const long t = bar->getThickness();
    // Too thin for relief on both sides: both arrows and the slider take the whole box and the
    // track stays as constructed. Past this test w and h are at least 4t + 1, so a below cannot go
    // negative before its cast to unsigned.
    if (4 * t >= w || 4 * t >= h) {
        parts.decrement = parts.increment = parts.slider = r;
        return parts;
    }
    // A short bar, whose half length is no more than its height, shrinks its arrows to fit side by
    // side and centres them across the bar. With t = 2, a 30 x 17 bar gets arrows of 30 / 2 - 4 =
    // 11 at y + 3, while a 200 x 17 bar gets the full 17 - 4 = 13 at y + 2.
    const bool shortBar = w / 2 <= h;
    const long a = shortBar ? w / 2 - 2 * t : h - 2 * t;
    const long ay = shortBar ? y + (h - a) / 2 : y + t;
    const auto side = static_cast<unsigned int>(a);
    parts.decrement = ZamRect(static_cast<int>(x + t), static_cast<int>(ay), side, side);
    parts.increment = ZamRect(static_cast<int>(x + w - a - t), static_cast<int>(ay), side, side);
    // The track runs from the end of one full-size arrow to the start of the other. For the 200 x
    // 17 bar at x = 0 the arrows cover 2 to 15 and 185 to 198, and the track starts at 15 with
    // width 200 - 34 + 4 = 170. On a short bar the difference can fall below zero, hence the
    // floor.
    const long tw = std::max(w - 2 * h + 2 * t, 0L);
    const long th = h - 2 * t;
    parts.track = ZamRect(static_cast<int>(x + h - t), static_cast<int>(y + t),
                          static_cast<unsigned int>(tw), static_cast<unsigned int>(th));
    // A short bar has no room to show a position: the slider is a fixed mark of 2t + 1 pixels at
    // the middle, whatever the value, range and slider size.
    if (shortBar) {
        parts.slider = ZamRect(static_cast<int>(x + w / 2 - t), static_cast<int>(y + t),
                               static_cast<unsigned int>(2 * t + 1), static_cast<unsigned int>(th));
        return parts;
    }
    const long tx = parts.track.x;
    const long range = bar->getMaximum() - bar->getMinimum();
    long s = bar->getSliderSize();
    if (s >= range || tw < 2) {
        // The whole track less a pixel at each end, or all of a track too
        // short to spare them.
        const long inset = tw < 2 ? 0 : 1;
        parts.slider = ZamRect(static_cast<int>(tx + inset), parts.track.y,
                               static_cast<unsigned int>(tw - 2 * inset), parts.track.height);
        return parts;
    }
    // The slider's share of the track less a pixel at each end. With a track of 170, a range of
    // 100 and a slider size of 20, the length is 168 x 0.2, cut to 33.
    long length = static_cast<long>(static_cast<double>(tw - 2) *
                                    (static_cast<double>(s) / static_cast<double>(range)));
    // A slider widened to the minimum covers more of the range than its size says, so s becomes
    // the amount it now covers and the travel below is scaled to that. With t = 2 and a size of 1
    // in 100, the length goes from 1 to 5 and s becomes 500 / 170 = 2.
    if (length <= 2 * t) {
        length = 2 * t + 1;
        s = range * length / tw;
    }
    length = std::min(length, tw);
    long p = tx + 1;
    // The value's fraction of the travel, after the one-pixel margin. For the slider of 33 at
    // value 40 from a minimum of 0, p = 15 + 135 x 40 / 80 + 1 = 83; at value 80 it is 151, and
    // the slider ends at 184, a pixel before the track does.
    if (range - s > 0)
        p = tx + static_cast<long>(static_cast<double>(tw - length - 2) *
                                   (static_cast<double>(bar->getValue() - bar->getMinimum()) /
                                    static_cast<double>(range - s))) +
            1;
    // Once s has been raised, the last values can lie beyond range - s and would push the slider
    // past the track. The outer max makes the track's start win when the two limits meet.
    p = std::max(std::min(p, tx + tw - length), tx);
    parts.slider = ZamRect(static_cast<int>(p), parts.track.y, static_cast<unsigned int>(length),
                           parts.track.height);
    return parts;
}

ZamScrollBarParts motifParts(const ZamScrollBar* bar, const ZamTransformer* t, bool vertical)
{
    ZamScrollBarParts parts = motifParts(bar, ZamScrollBarBox(bar, t, vertical));
    if (vertical)
        ZamScrollBarTransposeParts(parts);
    return parts;
}

// The same test as at the top of motifParts, and the two must agree: otherwise the drawing code
// would paint arrows and slider over the whole bar. It is symmetric in width and height, so the
// box need not be transposed.
bool tooThin(const ZamScrollBar* bar, const ZamRect& r)
{
    const unsigned int t4 = 4u * bar->getThickness();
    return t4 >= r.width || t4 >= r.height;
}

void drawTrough(const ZamDisplay* display, const ZamScrollBar* bar, ZamPort* port,
                const ZamRect& r, const ZamRegion* clip)
{
    display->drawReliefRectangle(port, bar->getPalette(), bar->_selectionPalette,
                                 bar->_bottomShadowPalette, bar->_topShadowPalette, r,
                                 bar->getThickness(), clip);
}

// The shadows are passed in the opposite order to drawTrough, which is what makes the slider look
// raised and the trough sunken.
void drawSlider(const ZamDisplay* display, const ZamScrollBar* bar, ZamPort* port,
                const ZamRect& r, const ZamRegion* clip)
{
    display->drawReliefRectangle(port, bar->getPalette(), bar->_invertedPalette,
                                 bar->_topShadowPalette, bar->_bottomShadowPalette, r,
                                 bar->getThickness(), clip);
}

} // namespace

void ZamScrollBarMLFHandler::computeBBoxH(const ZamScrollBar* bar, ZamRect& decrement,
                                          ZamRect& track, ZamRect& increment, ZamRect& slider,
                                          const ZamTransformer* t) const
{
    const ZamScrollBarParts parts = motifParts(bar, t, false);
    decrement = parts.decrement;
    increment = parts.increment;
    slider = parts.slider;
    // On a bar too thin for parts, or too short to leave anything between the arrows, the caller's
    // track rectangle is left untouched, so it must be initialised before the call.
    if (!parts.track.isEmpty())
        track = parts.track;
}

void ZamScrollBarMLFHandler::computeBBoxV(const ZamScrollBar* bar, ZamRect& decrement,
                                          ZamRect& track, ZamRect& increment, ZamRect& slider,
                                          const ZamTransformer* t) const
{
    const ZamScrollBarParts parts = motifParts(bar, t, true);
    decrement = parts.decrement;
    increment = parts.increment;
    slider = parts.slider;
    if (!parts.track.isEmpty())
        track = parts.track;
}

void ZamScrollBarMLFHandler::drawBar(const ZamScrollBar* bar, ZamPort* port,
                                     const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect r;
    bar->boundingBox(r, t);
    // The trough covers the whole bar, so it goes first, and the arrows and slider are painted
    // over it. A bar too thin for parts ends up as a plain trough.
    drawTrough(display_, bar, port, r, clip);
    if (tooThin(bar, r))
        return;
    const bool vertical = bar->isVertical();
    const ZamScrollBarParts parts = motifParts(bar, t, vertical);
    const int pressed = bar->getPressedPart();
    auto arrow = [&](const ZamRect& box, ZamPosition direction, bool sunk) {
        if (clip && !clip->intersects(box))
            return;
        display_->drawReliefArrow(port, box, 2, direction, bar->_invertedPalette,
                                  sunk ? bar->_bottomShadowPalette : bar->_topShadowPalette,
                                  sunk ? bar->_topShadowPalette : bar->_bottomShadowPalette, clip);
    };
    arrow(parts.decrement, vertical ? ZamPosTop : ZamPosLeft,
          pressed == ZamScrollBar::DecrementArrow);
    arrow(parts.increment, vertical ? ZamPosBottom : ZamPosRight,
          pressed == ZamScrollBar::IncrementArrow);
    drawSlider(display_, bar, port, parts.slider, clip);
    // The insensitive palette goes over the finished bar, so it has to come last. The fill takes
    // no clip argument; the clip is therefore set on the palette beforehand.
    if (!bar->isSensitive()) {
        ZamPaletteClip clips(clip, {bar->_insensitivePalette});
        display_->fillRectangle(port, bar->_insensitivePalette, r);
    }
}

void ZamScrollBarMLFHandler::drawH(const ZamScrollBar* bar, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    drawBar(bar, port, t, clip);
}

void ZamScrollBarMLFHandler::drawV(const ZamScrollBar* bar, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    drawBar(bar, port, t, clip);
}

void ZamScrollBarMLFHandler::drawInternalBar(const ZamScrollBar* bar, ZamPort* port,
                                             const ZamTransformer* t,
                                             const ZamRegion* clip) const
{
    ZamRect r;
    bar->boundingBox(r, t);
    if (tooThin(bar, r)) {
        drawTrough(display_, bar, port, r, clip);
        return;
    }
    const ZamScrollBarParts parts = motifParts(bar, t, bar->isVertical());
    // Drawing is confined to the track, cut further by the caller's clip if there is one. The
    // trough is still drawn with the full box, so its relief edges fall outside the region and the
    // arrows are not painted over. The caller's region is const, hence the copy.
    ZamRegion region(parts.track);
    if (clip) {
        region = *clip;
        region.intersection(parts.track);
    }
    drawTrough(display_, bar, port, r, &region);
    if (region.intersects(parts.slider))
        drawSlider(display_, bar, port, parts.slider, &region);
}

void ZamScrollBarMLFHandler::drawInternalH(const ZamScrollBar* bar, ZamPort* port,
                                           const ZamTransformer* t, const ZamRegion* clip) const
{
    drawInternalBar(bar, port, t, clip);
}

void ZamScrollBarMLFHandler::drawInternalV(const ZamScrollBar* bar, ZamPort* port,
                                           const ZamTransformer* t, const ZamRegion* clip) const
{
    drawInternalBar(bar, port, t, clip);
}

void ZamScrollBarMLFHandler::drawFocus(const ZamScrollBar* bar, ZamPort* port,
                                       const ZamPalette* palette, const ZamTransformer* t,
                                       const ZamRegion* clip) const
{
    // The qualified name calls the ZamGraphic version directly, bypassing virtual dispatch. An
    // override that asks its look handler would otherwise come straight back here.
    bar->ZamGraphic::drawFocus(port, palette, t, clip);
}

void ZamScrollBarMLFHandler::computeFocusRegion(const ZamScrollBar* bar, ZamRegion& region,
                                                const ZamTransformer* t) const
{
    bar->ZamGraphic::computeFocusRegion(region, t);
}

int ZamScrollBarMLFHandler::handleMiddleButton(ZamScrollBar* bar, ZamEvent& event) const
{
    const ZamTransformer* t = bar->getTransformer();
    const ZamScrollBarParts parts = motifParts(bar, t, bar->isVertical());
    ZamPoint point(event.x, event.y);
    // A press on an arrow is declined with 0, leaving it to the caller. A press elsewhere counts
    // as taken, even when the value does not change.
    if (parts.decrement.containsPoint(point) || parts.increment.containsPoint(point))
        return 0;
    // Moves the point back by half the slider, so that the position converted is that of the
    // slider's leading edge: with a slider 33 wide, a press at x = 100 is converted as x = 84.
    if (bar->getOrientation() == ZamHorizontal)
        point.x -= static_cast<int>(parts.slider.width / 2);
    else if (bar->isVertical())
        point.y -= static_cast<int>(parts.slider.height / 2);
    const long before = bar->getValue();
    const long value = bar->positionToValue(point, t);
    bar->setValue(value, 0);
    // The callback and the redraw follow a real change only, and run after setValue so that both
    // see the new value.
    if (value != before) {
        bar->iCallValueChanged();
        bar->reDraw();
    }
    return 1;
}

unsigned int ZamScrollBarMLFHandler::getCurrentSize(const ZamScrollBar* bar) const
{
    return bar->getSavedCrossSize();
}

void ZamScrollBarMLFHandler::invert(ZamScrollBar* bar, int) const
{
    // The exchange is made in the bar itself, so trough, arrows and slider all flip their relief
    // at the next drawing, and a second call restores them.
    std::swap(bar->_topShadowPalette, bar->_bottomShadowPalette);
}

int ZamScrollBarMLFHandler::stopTimer(const ZamScrollBar* bar, long) const
{
    const int part = bar->getPressedPart();
    const long value = bar->getValue();
    const bool atMinimum = value == bar->getMinimum();
    // The largest value is the maximum less the slider size: 80 for a range of 0 to 100 and a size
    // of 20. Each end stops just the steps towards it, so a bar at its minimum can still repeat
    // forwards.
    const bool atMaximum = value == bar->getMaximum() - bar->getSliderSize();
    return (atMinimum && (part == ZamScrollBar::DecrementArrow ||
                          part == ZamScrollBar::PageBackward)) ||
           (atMaximum &&
            (part == ZamScrollBar::IncrementArrow || part == ZamScrollBar::PageForward));
}

ZAM_LOOK_MODULE(z221mlfscrollb, z221scrollb, ZamScrollBar, ZamLookMotif,
                CreateScrollBarMLFHandler, ZamScrollBarMLFHandler)
ZAM_LOOK_MODULE(z221wlfscrollb, z221scrollb, ZamScrollBar, ZamLookWindows,
                CreateScrollBarWLFHandler, ZamScrollBarWLFHandler)
ZAM_LOOK_MODULE(z221w95lfscrollb, z221scrollb, ZamScrollBar, ZamLookWindows95,
                CreateScrollBarW95LFHandler, ZamScrollBarW95LFHandler)
