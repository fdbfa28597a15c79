// The toggle looks.  All three place the check mark and the label the
// same way (the mark at the left edge, or at the right when the label
// goes left of it) and clip to the toggle's box.  Motif draws with the
// relief drawing and the gadget's look palettes, which the gadget invert
// exchanges to sink an on toggle; the Windows looks draw with the look's
// own palettes, and their rings from small built-in bitmaps.  The press
// and highlight flags are shared by all toggles of a look, as there is one
// pointer and one keyboard.
#include <zamkit/gadgets/togglelfhandler.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/event.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cctype>

namespace {

// Motif's armed toggle, the Windows looks' pressed one.
bool armed = false;
// True only while the button is held and the pointer is over the toggle. Drags compare it with the
// pointer's place so that they act only on a crossing, and the release reads it to decide whether
// the click counts.
bool pressed = false;

// Unsigned subtraction that stops at 0. A box narrower than its mark would otherwise wrap to a
// huge width: minus(10, 18) gives 0.
unsigned int minus(unsigned int a, unsigned int b)
{
    return a > b ? a - b : 0;
}

// The corner moves in by the full amount even when the size has already stopped at 0, so callers
// test the size of the mark first where an empty shape matters.
ZamRect inset(const ZamRect& r, unsigned int by)
{
    return ZamRect(r.x + static_cast<int>(by), r.y + static_cast<int>(by),
                   minus(r.width, 2 * by), minus(r.height, 2 * by));
}

// The box clipped by the caller's region.
ZamRegion clipOf(const ZamRect& box, const ZamRegion* clip)
{
    // Without a caller's region the box alone is the limit, so drawing never leaves the toggle
    // either way.
    if (!clip)
        return ZamRegion(box);
    // Works on a copy, because intersection changes the region in place and the caller's must stay
    // as it was.
    ZamRegion region(*clip);
    region.intersection(box);
    return region;
}

// The far edges count as inside: a box at x 10 that is 20 wide takes event x from 10 to 30.
bool inside(const ZamRect& box, const ZamEvent& event)
{
    return box.x <= event.x && static_cast<long>(event.x) <= static_cast<long>(box.x) + box.width &&
           box.y <= event.y && static_cast<long>(event.y) <= static_cast<long>(box.y) + box.height;
}

// Redraws only the part the toggle reports as its highlight region, through the holder's buffer.
// Change the highlight or the state before calling it, since the drawing shows whatever is set at
// that moment.
void redrawHighlight(const ZamToggle* toggle)
{
    ZamGadgetHolder* holder = toggle->getHolder();
    // A toggle without a holder has nowhere to draw; its flags stay changed and nothing is shown.
    if (!holder)
        return;
    ZamRegion region;
    toggle->computeHighlightRegion(region, holder->getTransformer());
    holder->bufferedDraw(region);
}

// Called once the key has been accepted, so any code other than space or Return is the mnemonic.
// Only the mnemonic moves the focus to the toggle.
void focusOnMnemonic(ZamToggle* toggle, const ZamEvent& event)
{
    if (event.data.code == ' ' || event.data.code == ZamKeyReturn)
        return;
    if (ZamGadgetHolder* holder = toggle->getHolder())
        holder->setFocus(toggle, 1);
}

// The Windows rings and dots: rows of 8 or 16 bits, least significant
// bit first, first byte left.
unsigned char largeDotRows[] = {0x3c, 0x7e, 0xff, 0xff, 0xff, 0xff, 0x7e, 0x3c};
unsigned char largeThickRows[] = {0xc0, 0x03, 0xf0, 0x0f, 0xfc, 0x3f, 0x3c, 0x3c, 0x0e, 0x70, 0x0e,
                                  0x70, 0x07, 0xe0, 0x07, 0xe0, 0x07, 0xe0, 0x07, 0xe0, 0x0e, 0x70,
                                  0x0e, 0x70, 0x3c, 0x3c, 0xfc, 0x3f, 0xf0, 0x0f, 0xc0, 0x03};
unsigned char largeThinRows[] = {0xc0, 0x03, 0x70, 0x0e, 0x1c, 0x38, 0x04, 0x20, 0x06, 0x60, 0x02,
                                 0x40, 0x03, 0xc0, 0x01, 0x80, 0x01, 0x80, 0x03, 0xc0, 0x02, 0x40,
                                 0x06, 0x60, 0x04, 0x20, 0x1c, 0x38, 0x70, 0x0e, 0xc0, 0x03};
// The drawing copies only the 7 by 7 corner of this 8 by 8 bitmap.
unsigned char smallDotRows[] = {0x1c, 0x3e, 0xff, 0xff, 0xff, 0x3e, 0x1c, 0x00};
// Filled up to 16 rows of two bytes because the bitmap is made with side 16; the drawing copies
// only its 13 by 13 corner. The thin ring below is laid out the same way.
unsigned char smallThickRows[] = {0xe0, 0x00, 0xf8, 0x03, 0x1c, 0x07, 0x0e, 0x0e, 0x06, 0x0c, 0x03,
                                  0x18, 0x03, 0x18, 0x03, 0x18, 0x06, 0x0c, 0x0e, 0x0e, 0x1c, 0x07,
                                  0xf8, 0x03, 0xe0, 0x00, 0, 0, 0, 0, 0, 0};
unsigned char smallThinRows[] = {0xe0, 0x00, 0x18, 0x03, 0x04, 0x04, 0x02, 0x08, 0x02, 0x08, 0x01,
                                 0x10, 0x01, 0x10, 0x01, 0x10, 0x02, 0x08, 0x02, 0x08, 0x04, 0x04,
                                 0x18, 0x03, 0xe0, 0x00, 0, 0, 0, 0, 0, 0};

// The rows must hold side * side / 8 bytes: 8 for side 8, 32 for side 16. The bitmap comes back
// with one lock, which the caller must give back with unLock.
ZamBitmap* makeBitmap(ZamDisplay* display, unsigned int side, unsigned char* rows)
{
    auto* bitmap = new ZamBitmap(display, side, side, 1, rows, 1, static_cast<unsigned short>(side));
    bitmap->lock();
    return bitmap;
}

} // namespace

// Common.

ZamToggleLFHandler::ZamToggleLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler,
                                       unsigned short checkSize, unsigned short spacing)
    : ZamObjectLFHandler(display, lookFeelHandler), checkSize_(checkSize), spacing_(spacing)
{
}

// Splits the toggle's box into mark and label; the draw and highlight methods of all looks start
// from it, so they agree on where the mark is. With a box of 100 by 20 at 0,0, a mark of 16 and a
// gap of 10, the mark goes to 0,2 and the label to x 26, 74 wide. With the label on the left, the
// mark goes to x 84 and the label starts at 0.
ZamToggleLFHandler::Layout ZamToggleLFHandler::layoutOf(const ZamToggle* toggle,
                                                        const ZamTransformer* t) const
{
    Layout layout;
    toggle->boundingBox(layout.box, t);
    const ZamRect& b = layout.box;
    const unsigned int cs = toggle->getCheckSize(0);
    const bool right = toggle->getLabelPosition() == ZamPosRight;
    // The sums are done in int so that a mark larger than the box gets a negative offset instead
    // of wrapping: height 10 with a mark of 16 gives 5 - 8 = -3, and the clip region cuts off what
    // sticks out.
    layout.check = ZamRect(right ? b.x : b.x + static_cast<int>(b.width) - static_cast<int>(cs),
                           b.y + static_cast<int>(b.height / 2) - static_cast<int>(cs / 2), cs, cs);
    const unsigned int gap = spacing_;
    // The label keeps the full height of the box and leaves the vertical placing to the drawing
    // calls. Its width falls to 0 when mark and gap use up the box.
    layout.label = ZamRect(right ? b.x + static_cast<int>(cs + gap) : b.x, b.y,
                           minus(b.width, cs + gap), b.height);
    return layout;
}

void ZamToggleLFHandler::drawLabel(const ZamToggle* toggle, ZamPort* port,
                                   const ZamPalette* text, const ZamRect& rect,
                                   const ZamRegion* clip) const
{
    // Bitmap and text are not exclusive: both go into the same rectangle with the same alignment,
    // the text over the bitmap.
    if (ZamBitmap* bitmap = toggle->getBitmap())
        display_->drawBitmap(port, text, bitmap, rect, clip, toggle->getAlignment(), 0);
    if (toggle->getLabel())
        display_->drawMnemonicLabel(port, text, display_->getMessage(toggle->getLabel()), rect,
                                    clip, toggle->getAlignment(), 1);
}

// Compares without regard to case. Codes from ZamKeyF0 up are turned away before tolower sees
// them, and the cast to unsigned char keeps a mnemonic above 127 from reaching it as a negative
// number. A toggle without a mnemonic gives 0 and matches no key.
bool ZamToggleLFHandler::isMnemonic(const ZamToggle* toggle, const ZamEvent& event)
{
    const char mnemonic = toggle->getMnemonic();
    return mnemonic && event.data.code < ZamKeyF0 &&
           std::tolower(static_cast<unsigned char>(mnemonic)) ==
               std::tolower(static_cast<int>(event.data.code));
}

// Motif.

ZamToggleMLFHandler::ZamToggleMLFHandler(ZamDisplay* display,
                                         ZamLookFeelHandler* lookFeelHandler)
    : ZamToggleLFHandler(display, lookFeelHandler, 16, 10)
{
}

void ZamToggleMLFHandler::draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    const Layout layout = layoutOf(toggle, t);
    const ZamRegion region = clipOf(layout.box, clip);
    // The inverted palette fills the mark in both states. Only a coloured toggle that is on
    // replaces it with its check palette, so when off it looks like a plain one.
    const ZamPalette* fill = toggle->_invertedPalette;
    if (auto* colored = dynamic_cast<const ZamColoredToggle*>(toggle))
        if (toggle->getState())
            fill = colored->getCheckPalette();
    if (toggle->isRadio())
        display_->drawReliefDiamond(port, toggle->getPalette(), fill, toggle->_topShadowPalette,
                                    toggle->_bottomShadowPalette, layout.check,
                                    toggle->getThickness(), &region);
    else
        display_->drawReliefRectangle(port, toggle->getPalette(), fill,
                                      toggle->_topShadowPalette, toggle->_bottomShadowPalette,
                                      layout.check, toggle->getThickness(), &region);
    const ZamPalette* text =
        toggle->isSensitive() ? toggle->getPalette() : toggle->_insensitivePalette;
    // Stands until the end of the method, so the label is drawn while it is in force. The relief
    // calls above take the region directly.
    ZamPaletteClip clips(&region, {text});
    drawLabel(toggle, port, text, layout.label, &region);
}

void ZamToggleMLFHandler::drawFocus(const ZamToggle* toggle, ZamPort* port,
                                    const ZamPalette* palette, const ZamTransformer* t,
                                    const ZamRegion* clip) const
{
    // The qualified call picks ZamGraphic's version without virtual dispatch; a plain call would
    // land in ZamToggle's own override instead.
    toggle->ZamGraphic::drawFocus(port, palette, t, clip);
}

void ZamToggleMLFHandler::computeFocusRegion(const ZamToggle* toggle, ZamRegion& region,
                                             const ZamTransformer* t) const
{
    // Must stay paired with drawFocus: both use ZamGraphic's version, so the region covers the
    // focus that is drawn.
    toggle->ZamGraphic::computeFocusRegion(region, t);
}

void ZamToggleMLFHandler::computeHighlightRegion(const ZamToggle* toggle, ZamRegion& region,
                                                 const ZamTransformer* t) const
{
    // One pixel more than the mark on every side: a mark of 16 at 0,2 gives 18 by 18 at -1,1. The
    // width serves for the height too, as the mark is square.
    const ZamRect check = layoutOf(toggle, t).check;
    region.add(ZamRect(check.x - 1, check.y - 1, check.width + 2, check.width + 2));
}

// The state turns at the press, not at the release. Dragging out turns it back, dragging in turns
// it again, and the release only reports. So getState already gives the new value while the button
// is down, but callbacks run only after a release inside. Returns 1 for events it takes and 0 for
// those it leaves to others.
int ZamToggleMLFHandler::handleEvent(ZamToggle* toggle, ZamEvent& event) const
{
    auto flip = [toggle] {
        toggle->invert(0);
        toggle->reDraw();
    };
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        flip();
        armed = true;
        return 1;
    case ZamEvButtonDragged: {
        ZamRect box;
        toggle->boundingBox(box, nullptr);
        const bool in = inside(box, event);
        // Flips only when the pointer crosses the edge. Flipping on each drag event would make the
        // toggle flicker and leave its state to the number of events.
        if (armed != in) {
            armed = in;
            flip();
        }
        return 1;
    }
    case ZamEvButtonUp:
        if (armed) {
            // Cleared before activate, which must stay the last use of the toggle because a
            // callback may delete it. A release after dragging out finds the flag already false
            // and does nothing, the state having been turned back by the drag.
            armed = false;
            toggle->activate();
        }
        return 1;
    case ZamEvKeyDown:
        // Tab is left unhandled on press and release alike, so it stays free for others to use.
        if (event.data.code == ZamKeyTab)
            return 0;
        if (event.data.code != ' ' && event.data.code != ZamKeyReturn &&
            !isMnemonic(toggle, event))
            return 0;
        // A held key turns it once.
        if (event.count)
            return 1;
        // The focus moves before the flip and the callbacks, as the toggle may be gone after
        // activate.
        focusOnMnemonic(toggle, event);
        flip();
        toggle->activate();
        return 1;
    case ZamEvKeyUp:
        // The press has done the work, so a release changes nothing; it is still taken, except for
        // Tab.
        return event.data.code != ZamKeyTab;
    default:
        return 0;
    }
}

// Windows.

ZamToggleWLFHandler::ZamToggleWLFHandler(ZamDisplay* display,
                                         ZamLookFeelHandler* lookFeelHandler)
    : ZamToggleWLFHandler(
          display, lookFeelHandler,
          static_cast<const ZamWindowsLFHandler*>(lookFeelHandler)->isSmall() ? 13 : 16)
{
}

// Takes the mark size from the caller, so a derived look can fix its own without the isSmall
// question. The spacing of 5 is written out again in focusRect, and the two must be changed
// together.
ZamToggleWLFHandler::ZamToggleWLFHandler(ZamDisplay* display,
                                         ZamLookFeelHandler* lookFeelHandler,
                                         unsigned short checkSize)
    : ZamToggleLFHandler(display, lookFeelHandler, checkSize, 5)
{
    makeBitmaps();
}

// Makes both sets whatever the look's own size, because a toggle may carry its own check size: one
// set to 16 needs the large ring even where the look uses 13.
void ZamToggleWLFHandler::makeBitmaps()
{
    largeDot_ = makeBitmap(display_, 8, largeDotRows);
    largeThick_ = makeBitmap(display_, 16, largeThickRows);
    largeThin_ = makeBitmap(display_, 16, largeThinRows);
    smallDot_ = makeBitmap(display_, 8, smallDotRows);
    smallThick_ = makeBitmap(display_, 16, smallThickRows);
    smallThin_ = makeBitmap(display_, 16, smallThinRows);
}

ZamToggleWLFHandler::~ZamToggleWLFHandler()
{
    // Gives back the one lock that makeBitmap took on each.
    for (ZamBitmap* bitmap : {largeDot_, largeThick_, largeThin_, smallDot_, smallThick_, smallThin_})
        bitmap->unLock();
}

const ZamWindowsLFHandler* ZamToggleWLFHandler::look() const
{
    // The cast is unchecked: this handler must be created with a Windows look, as the
    // constructor's isSmall question also assumes.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

void ZamToggleWLFHandler::drawText(const ZamToggle* toggle, ZamPort* port, const ZamRect& rect,
                                   const ZamRegion* clip) const
{
    const ZamPalette* text =
        toggle->isSensitive() ? toggle->getPalette() : toggle->_insensitivePalette;
    ZamPaletteClip clips(clip, {text});
    drawLabel(toggle, port, text, rect, clip);
}

void ZamToggleWLFHandler::draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    const Layout layout = layoutOf(toggle, t);
    const ZamRegion region = clipOf(layout.box, clip);
    // A toggle with colours of its own draws its frame in its own palette, otherwise the look's
    // frame palette is used. A coloured toggle changes only the cross or dot below; its ring or
    // box keeps the frame colour.
    const ZamPalette* frame =
        toggle->useDefaultColors() ? look()->getFramePalette() : toggle->getPalette();
    const ZamPalette* check = frame;
    if (auto* colored = dynamic_cast<const ZamColoredToggle*>(toggle))
        check = colored->getCheckPalette();
    const ZamRect& r = layout.check;
    const unsigned int cs = r.width;
    const bool on = toggle->getState();
    {
        // The inner block ends this clip before drawText opens another. The two can concern the
        // same palette, since frame and text are both the toggle's own when it does not use
        // default colours.
        ZamPaletteClip clips(&region, {frame, check});
        if (!toggle->isRadio()) {
            display_->drawRectangle(port, frame, r);
            if (toggle->isHighlighted())
                display_->drawRectangle(port, frame, inset(r, 1));
            // The cross runs from offset 1 to cs - 2, inside the frame: 1 to 11 for a mark of 13.
            // At 3 it shrinks to a single point, and below that the ends would fall on or outside
            // the frame.
            if (on && cs >= 3) {
                const int far = static_cast<int>(cs) - 2;
                display_->drawLine(port, check, ZamPoint(r.x + 1, r.y + 1),
                                   ZamPoint(r.x + far, r.y + far));
                display_->drawLine(port, check, ZamPoint(r.x + 1, r.y + far),
                                   ZamPoint(r.x + far, r.y + 1));
            }
        } else if (cs == 13 || cs == 16) {
            // Bitmaps exist for 13 and 16 only; a radio mark of another size is drawn with arcs in
            // the last branch.
            const bool large = cs == 16;
            const ZamBitmap* ring = toggle->isHighlighted() ? (large ? largeThick_ : smallThick_)
                                                            : (large ? largeThin_ : smallThin_);
            // Copies just the cs by cs corner, as the small ring sits in a 16 by 16 bitmap. The
            // transparent copy leaves the background inside the ring alone.
            display_->copyTransparentArea(port, frame, ring, ZamRect(0, 0, cs, cs),
                                          ZamPoint(r.x, r.y));
            if (on) {
                // Each dot size is chosen so that the rest divides evenly and the dot sits in the
                // centre: (16 - 8) / 2 = 4 and (13 - 7) / 2 = 3.
                const unsigned int dot = large ? 8 : 7;
                const int at = static_cast<int>((cs - dot) / 2);
                display_->copyTransparentArea(port, check, large ? largeDot_ : smallDot_,
                                              ZamRect(0, 0, dot, dot),
                                              ZamPoint(r.x + at, r.y + at));
            }
        } else {
            display_->drawArc(port, frame, r, 0, 360);
            if (toggle->isHighlighted())
                display_->drawArc(port, frame, inset(r, 1), 0, 360);
            // The dot keeps a margin of 2 in small marks and 3 from 14 up: a mark of 10 gets a dot
            // of 6, one of 20 a dot of 14. At 4 or less nothing would be left of it.
            if (on && cs > 4)
                display_->fillArc(port, check, inset(r, cs < 14 ? 2 : 3), 0, 360);
        }
    }
    drawText(toggle, port, layout.label, &region);
}

// Finds the rectangle around the label's text, or around the bitmap when there is no text; with
// both, the text decides. drawFocus and computeFocusRegion both rely on it, so what is redrawn
// matches what is drawn.
ZamRect ZamToggleWLFHandler::focusRect(const ZamToggle* toggle, const ZamTransformer* t) const
{
    ZamRect r;
    toggle->boundingBox(r, t);
    const int cs = static_cast<int>(toggle->getCheckSize(0));
    int tw = 0;
    int th = 0;
    if (toggle->getLabel()) {
        const ZamFont* font = toggle->getPalette()->getFont();
        // Measures the translated message, not the key, because the message is what gets drawn.
        tw = display_->mnemonicLabelSize(display_->getMessage(toggle->getLabel()),
                                         toggle->getPalette()->getFont());
        th = font ? font->getAscent() + font->getDescent() : 0;
    } else if (const ZamBitmap* bitmap = toggle->getBitmap()) {
        tw = static_cast<int>(bitmap->getWidth());
        th = static_cast<int>(bitmap->getHeight());
    } else {
        // The empty size tells both callers that there is nothing to outline.
        return ZamRect(r.x, r.y, 0, 0);
    }
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    const bool labelRight = toggle->getLabelPosition() == ZamPosRight;
    int offset = 0;
    // The offset is counted from the left of the whole box, so mark and spacing must be added or
    // taken off by hand. With a mark of 13 and the label on the right, left alignment starts at 13
    // + 5 = 18.
    switch (toggle->getAlignment()) {
    case ZamPosRight:
        offset = labelRight ? w - tw : w - tw - cs - 5;
        break;
    case ZamPosLeft:
        offset = labelRight ? cs + 5 : 0;
        break;
    case ZamPosCenter:
        offset = labelRight ? (w + cs - tw + 9) / 2 : (w - cs - tw - 5) / 2;
        break;
    default:
        break;
    }
    // Two pixels more than the text in each direction, but not larger than the box, and never
    // negative before the cast to unsigned.
    const int width = std::max(0, std::min(w, tw + 2));
    const int height = std::max(0, std::min(h, th + 2));
    // The + 1 puts an odd spare pixel above: a box 21 high with a rectangle of 16 starts at (21 -
    // 16 + 1) / 2 = 3.
    return ZamRect(r.x + offset, r.y + (h - height + 1) / 2, static_cast<unsigned int>(width),
                   static_cast<unsigned int>(height));
}

// The palette handed in is ignored; the look's focus palette draws the rectangle.
void ZamToggleWLFHandler::drawFocus(const ZamToggle* toggle, ZamPort* port, const ZamPalette*,
                                    const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect r = focusRect(toggle, t);
    if (r.width == 0 || r.height == 0)
        return;
    const ZamPalette* focus = look()->getFocusPalette();
    ZamPaletteClip clips(clip, {focus});
    display_->drawRectangle(port, focus, r);
}

void ZamToggleWLFHandler::computeFocusRegion(const ZamToggle* toggle, ZamRegion& region,
                                             const ZamTransformer* t) const
{
    const ZamRect r = focusRect(toggle, t);
    if (r.width && r.height)
        region.add(r);
}

void ZamToggleWLFHandler::computeHighlightRegion(const ZamToggle* toggle, ZamRegion& region,
                                                 const ZamTransformer* t) const
{
    const ZamRect check = layoutOf(toggle, t).check;
    const unsigned int side = minus(check.width, 2);
    // Leaves out the outermost line of the mark: 13 gives 11 by 11, offsets 1 to 11. In a check
    // box that holds the second frame line and the whole cross, which is what a highlight or a
    // change of state alters.
    region.add(ZamRect(check.x + 1, check.y + 1, side, side));
}

// Unlike Motif, a press only highlights, and the state turns at the release. A drag out takes the
// highlight off and the release then does nothing, so the state never shows a click that was not
// finished.
int ZamToggleWLFHandler::handleEvent(ZamToggle* toggle, ZamEvent& event) const
{
    auto highlight = [toggle](int on) {
        toggle->setHighlight(on);
        redrawHighlight(toggle);
    };
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        // The press redraws the whole toggle; later steps redraw only the highlight region.
        toggle->setHighlight(1);
        toggle->reDraw();
        pressed = true;
        return 1;
    case ZamEvButtonDragged: {
        ZamRect box;
        toggle->boundingBox(box, toggle->getTransformer());
        const bool in = inside(box, event);
        if (pressed != in) {
            pressed = in;
            highlight(in);
        }
        return 1;
    }
    case ZamEvButtonUp:
        if (pressed) {
            pressed = false;
            // Highlight and state change first, so that one redraw shows both; activate comes last
            // because a callback may delete the toggle.
            toggle->setHighlight(0);
            toggle->invert(0);
            redrawHighlight(toggle);
            toggle->activate();
        }
        return 1;
    case ZamEvKeyDown:
        if (event.data.code == ZamKeyTab)
            return 0;
        // A space is taken only while the toggle is not highlighted, so its repeats while held are
        // returned as unhandled. The mnemonic test leaves out the space, or a label with a space
        // as its mnemonic would get round that. Return and the mnemonic are taken on each repeat,
        // which merely sets the highlight again.
        if (!((event.data.code == ' ' && !toggle->isHighlighted()) ||
              event.data.code == ZamKeyReturn ||
              (event.data.code != ' ' && isMnemonic(toggle, event))))
            return 0;
        focusOnMnemonic(toggle, event);
        highlight(1);
        return 1;
    case ZamEvKeyUp:
        if (event.data.code == ZamKeyTab)
            return 0;
        if (event.data.code != ' ' && event.data.code != ZamKeyReturn &&
            !isMnemonic(toggle, event))
            return 0;
        // The release does the turning, so however often a held key repeats, the state changes
        // once and the callbacks run once.
        toggle->setHighlight(0);
        toggle->invert(0);
        redrawHighlight(toggle);
        toggle->activate();
        return 1;
    default:
        return 0;
    }
}

// Windows 95.

ZamToggleW95LFHandler::ZamToggleW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler)
    : ZamToggleWLFHandler(display, lookFeelHandler, 13)
{
}

// The toggle is not used: the mode goes to the look's window and text palettes, which fill the
// mark and draw the check under default colours. They belong to the look, so other drawing with
// them changes too. setOverwrite works the same way.
void ZamToggleW95LFHandler::setMode(ZamToggle*, ZamDrawMode mode) const
{
    look()->getWindowPalette()->setMode(mode);
    look()->getTextPalette()->setMode(mode);
}

void ZamToggleW95LFHandler::setOverwrite(ZamToggle*, int overwrite) const
{
    look()->getWindowPalette()->setOverwrite(overwrite);
    look()->getTextPalette()->setOverwrite(overwrite);
}

void ZamToggleW95LFHandler::drawText(const ZamToggle* toggle, ZamPort* port,
                                     const ZamRect& rect, const ZamRegion* clip) const
{
    // Not const like the other palettes, because the insensitive label changes its foreground for
    // a while.
    ZamPalette* text = toggle->getPalette();
    ZamPaletteClip clips(clip, {text});
    // The bitmap is drawn alike whether the toggle is sensitive or not; only the text gets the
    // engraved look.
    if (ZamBitmap* bitmap = toggle->getBitmap())
        display_->drawBitmap(port, text, bitmap, rect, clip, toggle->getAlignment(), 0);
    if (!toggle->getLabel())
        return;
    const char* label = display_->getMessage(toggle->getLabel());
    if (toggle->isSensitive()) {
        display_->drawMnemonicLabel(port, text, label, rect, clip, toggle->getAlignment(), 1);
        return;
    }
    ZamColor* before = text->getForeground();
    // Holds the old colour while the palette carries others; without the lock, replacing it could
    // drop the last hold on it before it is put back.
    before->lock();
    // An insensitive label is drawn twice, first in the highlight colour one pixel down and right,
    // then in the shadow colour in its proper place. The order matters, as the second must cover
    // the first for the text to look engraved.
    display_->setForeground(text, look()->getButtonHighlightPalette()->getForeground());
    display_->drawMnemonicLabel(port, text, label,
                                ZamRect(rect.x + 1, rect.y + 1, rect.width, rect.height), clip,
                                toggle->getAlignment(), 1);
    display_->setForeground(text, look()->getButtonShadowPalette()->getForeground());
    display_->drawMnemonicLabel(port, text, label, rect, clip, toggle->getAlignment(), 1);
    // The palette is the toggle's own and must leave with its old foreground; only then may the
    // lock go.
    display_->setForeground(text, before);
    before->unLock();
}

void ZamToggleW95LFHandler::draw(const ZamToggle* toggle, ZamPort* port,
                                 const ZamTransformer* t, const ZamRegion* clip) const
{
    const Layout layout = layoutOf(toggle, t);
    const ZamRegion region = clipOf(layout.box, clip);
    const bool defaults = toggle->useDefaultColors();
    const ZamPalette* fill = defaults ? look()->getWindowPalette() : toggle->_invertedPalette;
    // While pressed, the inside of the mark takes the button text palette whatever the toggle's
    // colours.
    if (toggle->isHighlighted())
        fill = look()->getButtonTextPalette();
    const ZamPalette* check = defaults ? look()->getTextPalette() : toggle->getPalette();
    if (auto* colored = dynamic_cast<const ZamColoredToggle*>(toggle))
        check = colored->getCheckPalette();
    const ZamPalette* shadow = look()->getButtonShadowPalette();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    const ZamPalette* frame = look()->getFramePalette();
    const ZamPalette* face = look()->getButtonTextPalette();
    const ZamRect& r = layout.check;
    const int cs = static_cast<int>(r.width);
    const bool on = toggle->getState();
    if (!toggle->isRadio()) {
        {
            ZamPaletteClip clips(&region, {fill});
            display_->fillRectangle(port, fill, r);
        }
        // Drawn after the fill, which covers the whole mark and would wipe the frame out. The cast
        // needs a Windows 95 look.
        static_cast<const ZamWindows95LFHandler*>(look())->drawFrame(port, r, &region);
        if (on) {
            // An even size is made odd, 16 to 15, so that half of it falls on a middle pixel.
            const int w = cs % 2 ? cs : cs - 1;
            const int h = w;
            const int x = r.x;
            const int y = r.y;
            // For a mark of 13 the offsets are 5,9 then 9,5 then 9,3 then 5,7 then 3,5 then 3,7:
            // down to the low point, up the long right arm and back over the short left one.
            ZamPoint tick[] = {ZamPoint(x + w / 2 - 1, y + h - 4), ZamPoint(x + w - 4, y + h / 2 - 1),
                               ZamPoint(x + w - 4, y + 3), ZamPoint(x + w / 2 - 1, y + h / 2 + 1),
                               ZamPoint(x + 3, y + 5), ZamPoint(x + 3, y + h / 2 + 1)};
            ZamPaletteClip clips(&region, {check});
            display_->fillPolyLine(port, check, 6, tick);
            display_->drawPolyLine(port, check, 6, tick);
        }
    } else if (cs == static_cast<int>(getCheckSize()) && !display_->isDumping()) {
        // The offsets below are fixed pixels, so this branch serves only the look's own size, and
        // only when not dumping. Otherwise the arcs take over, as they follow the size of the
        // mark.
        ZamPaletteClip clips(&region, {fill, shadow, light, frame, face, check});
        // Comes first, because the rings are drawn over its edges. A mark of 13 gets a square of 8
        // at offset 2,2.
        display_->fillRectangle(port, fill, ZamRect(r.x + 2, r.y + 2, minus(r.width, 5),
                                                    minus(r.width, 5)));
        // Takes the ends in fours, x and y of the start and then of the end, counted from the
        // mark's corner. A list must be a multiple of four long and hold at most 24 numbers, since
        // the arrays have room for six segments.
        auto segments = [&](const ZamPalette* palette, std::initializer_list<int> ends) {
            ZamPoint from[6];
            ZamPoint to[6];
            unsigned long n = 0;
            for (auto e = ends.begin(); e != ends.end(); e += 4, n++) {
                from[n] = ZamPoint(r.x + e[0], r.y + e[1]);
                to[n] = ZamPoint(r.x + e[2], r.y + e[3]);
            }
            display_->drawSegments(port, palette, n, from, to);
        };
        // Shadow on the upper left and light on the lower right make the outer ring, which gives
        // the sunken look.
        segments(shadow, {4, 0, 7, 0, 3, 1, 2, 1, 1, 2, 1, 3, 0, 4, 0, 7, 1, 8, 1, 9, 8, 1, 9, 1});
        segments(light, {10, 2, 10, 3, 11, 4, 11, 7, 10, 8, 10, 9, 9, 10, 8, 10, 7, 11, 4, 11, 3,
                         10, 2, 10});
        // The inner ring is shared out the same way, frame palette on the upper left and face on
        // the lower right.
        segments(frame, {2, 8, 1, 7, 1, 7, 1, 4, 2, 3, 2, 2, 2, 2, 3, 2, 4, 1, 7, 1, 8, 2, 9, 2});
        segments(face, {2, 9, 3, 9, 4, 10, 7, 10, 8, 9, 9, 9, 9, 9, 9, 8, 10, 7, 10, 4, 10, 4, 9, 3});
        // Four rows, y 4 to 7, of 2, 4, 4 and 2 pixels: a dot of 4 by 4 without its corners.
        if (on)
            segments(check, {5, 4, 6, 4, 4, 5, 7, 5, 4, 6, 7, 6, 5, 7, 6, 7});
    } else {
        ZamPaletteClip clips(&region, {fill, shadow, light, frame, face, check});
        display_->fillArc(port, fill, r, 0, 360);
        // The ring is split at 45 and 225 degrees, giving shadow and light a half each as in the
        // segments above; the inner ring follows one pixel further in.
        display_->drawArc(port, shadow, r, 45, 180);
        display_->drawArc(port, light, r, 225, 180);
        display_->drawArc(port, frame, inset(r, 1), 45, 180);
        display_->drawArc(port, face, inset(r, 1), 225, 180);
        // A margin of 4 on each side leaves a dot of 8 in a mark of 16; the size stops at 0 for
        // marks of 5 to 8.
        if (on && cs > 4) {
            display_->drawArc(port, check, inset(r, 4), 0, 360);
            display_->fillArc(port, check, inset(r, 4), 0, 360);
        }
    }
    drawText(toggle, port, layout.label, &region);
}

// One entry for each look, pairing ZamToggle with its handler class. ZamColoredToggle has no entry
// of its own here, and the draw methods tell it apart with dynamic_cast.
ZAM_LOOK_MODULE(z221mlftoggle, z221toggle, ZamToggle, ZamLookMotif,
                CreateToggleMLFHandler, ZamToggleMLFHandler)
ZAM_LOOK_MODULE(z221wlftoggle, z221toggle, ZamToggle, ZamLookWindows,
                CreateToggleWLFHandler, ZamToggleWLFHandler)
ZAM_LOOK_MODULE(z221w95lftoggle, z221toggle, ZamToggle, ZamLookWindows95,
                CreateToggleW95LFHandler, ZamToggleW95LFHandler)
