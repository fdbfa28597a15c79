// The button looks.  The three share the geometry of the box and its
// inside and differ in how they draw: Motif through the relief drawing
// with the gadget's look palettes, the Windows looks through the look's
// own gadget box and palettes.  A Windows button with the display's
// default colours draws in the look's button colours, changing the
// foreground of its shared text palette only for the length of a draw.
#include <zamkit/gadgets/buttonlfhandler.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/messagelabellfhandler.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// Paints a button's box, contents, focus and default mark, and reports the regions that the two
// marks occupy. In the Windows looks draw runs drawFrame and then drawInside, which takes its
// rectangle from contentOf and ends with drawButtonFocus when the button has the focus; Windows 95
// inherits this sequence and replaces its steps. Motif paints box and contents in one method and
// leaves the focus to a separate drawFocus call. The handlers keep nothing about a button between
// calls, but they do set clips and colours on palettes that outlive the draw.
unsigned int minus(unsigned int a, unsigned int b)
{
    return a > b ? a - b : 0;
}

// Draws with the clip region set on the palette, when one is given.
template <typename Draw>
void clipped(const ZamPalette* palette, const ZamRegion* clip, Draw draw)
{
    if (clip)
        palette->setClip(clip);
    draw();
    // A clip stays on the palette until it is taken off, and the look's palettes serve other
    // buttons too, so it is removed after the draw. The cast picks the ZamRect overload, since a
    // bare nullptr would fit the ZamRegion one just as well.
    if (clip)
        palette->setClip(static_cast<const ZamRect*>(nullptr));
}

// Draws with the palette's foreground replaced for the length of the draw.
template <typename Draw>
void inForeground(const ZamPalette* palette, const ZamColor* color, Draw draw)
{
    ZamDisplay* display = palette->getDisplay();
    display->setForeground(palette, color);
    draw();
    display->setForeground(palette, palette->getForeground());
}

bool hasText(const ZamButton* button)
{
    // A label without a name and one with an empty name both count as no text.
    const char* text = button->getLabel().getName();
    return text && *text;
}

ZamRect grown(const ZamRect& r, int by)
{
    // The origin moves out by the distance and the size grows by twice that, so the rectangle
    // keeps its centre: 60x20 at (10,10) grown by 4 becomes 68x28 at (6,6).
    return ZamRect(r.x - by, r.y - by, r.width + 2u * static_cast<unsigned int>(by),
                   r.height + 2u * static_cast<unsigned int>(by));
}

// The four 2-pixel bands of a ring, or the whole rectangle when low.
void addRing(ZamRegion& region, const ZamRect& r, const ZamRect& top, const ZamRect& bottom,
             const ZamRect& left, const ZamRect& right)
{
    if (r.height < 8) {
        region.add(r);
        return;
    }
    region.add(top);
    region.add(bottom);
    region.add(left);
    region.add(right);
}

} // namespace

ZamRect ZamButtonLFHandler::boxOf(const ZamButton* button, const ZamTransformer* t)
{
    ZamRect box = button->getRect();
    // Without a transformer the rectangle stays in the button's own coordinates. The box is a
    // copy, so the button is not moved.
    if (t)
        t->apply(box);
    return box;
}

void ZamButtonLFHandler::invert(ZamButton* button, int arg) const
{
    // The qualified name bypasses virtual dispatch, so an override in ZamButton that forwards to
    // this handler cannot end up calling itself.
    button->ZamGadget::invert(arg);
}

// Motif.

void ZamButtonMLFHandler::draw(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    const ZamRect box = boxOf(button, t);
    const unsigned int th = button->getThickness();
    display_->drawReliefRectangle(port, button->getPalette(), button->_invertedPalette,
                                  button->_topShadowPalette, button->_bottomShadowPalette, box,
                                  button->getThickness(), clip);
    // The sizes are unsigned, so a box thinner than its two borders would give a huge inside
    // below. With thickness 2, a 60x20 box leaves 56x16 at an offset of 2, and a box 3 wide stops
    // here with only its relief drawn.
    if (box.width < 2 * th || box.height < 2 * th)
        return;
    const ZamRect inner(box.x + static_cast<int>(th), box.y + static_cast<int>(th),
                        box.width - 2 * th, box.height - 2 * th);
    const ZamPalette* text =
        button->isSensitive() ? button->getPalette() : button->_insensitivePalette;
    if (ZamBitmap* bitmap = button->getBitmap()) {
        // A one-plane bitmap or one with a mask lets the background show through. computeMask is
        // the last resort, called only when the depth is not 1 and there is no mask yet.
        const int transparent =
            bitmap->depth() == 1 || bitmap->getMask() || bitmap->computeMask();
        display_->drawBitmap(port, text, bitmap, inner, clip, ZamPosCenter, transparent);
    }
    if (hasText(button))
        button->getLabel().draw(port, text, inner, clip);
}

void ZamButtonMLFHandler::drawFocus(const ZamButton* button, ZamPort* port,
                                    const ZamPalette* palette, const ZamTransformer* t,
                                    const ZamRegion* clip) const
{
    // Only a default button needs its own focus, because the default ring already lies around it;
    // the two outlines go outside that ring. Other buttons use the plain graphic focus, and
    // computeFocusRegion makes the same choice, so the two tests must stay alike.
    if (!button->isDefault()) {
        button->ZamGraphic::drawFocus(port, palette, t, clip);
        return;
    }
    ZamRect r;
    button->boundingBox(r, t);
    clipped(palette, clip, [&] {
        display_->drawRectangle(port, palette, grown(r, 8));
        display_->drawRectangle(port, palette, grown(r, 7));
    });
}

void ZamButtonMLFHandler::computeFocusRegion(const ZamButton* button, ZamRegion& region,
                                             const ZamTransformer* t) const
{
    if (!button->isDefault()) {
        button->ZamGraphic::computeFocusRegion(region, t);
        return;
    }
    ZamRect r;
    button->boundingBox(r, t);
    // Growing by 6 puts the bands where drawFocus draws its outlines at 8 and 7. For a box at x
    // 100 the grown rectangle starts at 94, and the left band covers columns 92 and 93, which are
    // 100 - 8 and 100 - 7. These numbers depend on those in drawFocus.
    r = grown(r, 6);
    addRing(region, r, ZamRect(r.x - 2, r.y - 2, r.width + 4, 2),
            ZamRect(r.x - 2, r.y + static_cast<int>(r.height) + 1, r.width + 4, 2),
            ZamRect(r.x - 2, r.y, 2, r.height),
            ZamRect(r.x + static_cast<int>(r.width) + 1, r.y, 2, r.height));
}

void ZamButtonMLFHandler::drawButtonAsDefault(const ZamButton* button, ZamPort* port,
                                              const ZamTransformer* t,
                                              const ZamRegion* clip) const
{
    // The ring takes its corners from the box grown by 4: a 60x20 box at (10,10) gives corners
    // from (6,6) to (74,34). computeDefaultButtonRegion uses the same distance.
    const ZamRect ring = grown(boxOf(button, t), 4);
    const int right = ring.x + static_cast<int>(ring.width);
    const int bottom = ring.y + static_cast<int>(ring.height);
    ZamPoint points[] = {ZamPoint(ring.x, ring.y), ZamPoint(right, ring.y),
                         ZamPoint(right, bottom), ZamPoint(ring.x, bottom)};
    // Light and dark trade places here so that the ring looks sunken. Once a press has exchanged
    // the button's own shadow palettes, the swap below cancels that exchange and the ring keeps
    // its look while the button goes in.
    const ZamPalette* light = button->_bottomShadowPalette;
    const ZamPalette* dark = button->_topShadowPalette;
    if (button->isInverted())
        std::swap(light, dark);
    display_->drawReliefPolyline(port, light, dark, 4, points, 1, 1, clip);
}

void ZamButtonMLFHandler::computeDefaultButtonRegion(const ZamButton* button, ZamRegion& region,
                                                     const ZamTransformer* t) const
{
    ZamRect r;
    button->boundingBox(r, t);
    r = grown(r, 4);
    // The far bands start one pixel before the ring's right and bottom coordinates, so that they
    // include the line itself: with a ring from y 6 and height 28, the bottom band covers rows 33
    // and 34, and the line runs at 34.
    addRing(region, r, ZamRect(r.x, r.y, r.width, 2),
            ZamRect(r.x, r.y + static_cast<int>(r.height) - 1, r.width, 2),
            ZamRect(r.x, r.y, 2, r.height),
            ZamRect(r.x + static_cast<int>(r.width) - 1, r.y, 2, r.height));
}

// Windows.

const ZamWindowsLFHandler* ZamButtonWLFHandler::look() const
{
    // The cast is unchecked. It holds because the modules at the end of the file register this
    // class and its subclass for the two Windows looks only.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

void ZamButtonWLFHandler::boxPalettes(const ZamButton* button, const ZamPalette*& face,
                                      const ZamPalette*& top, const ZamPalette*& bottom) const
{
    // With default colours the face belongs to the look, otherwise to the button. Highlight and
    // shadow come from the look in both cases, and exchanging them makes a pressed box look
    // sunken.
    face = button->useDefaultColors() ? look()->getButtonFacePalette() : button->_invertedPalette;
    top = look()->getButtonHighlightPalette();
    bottom = look()->getButtonShadowPalette();
    if (button->isInverted())
        std::swap(top, bottom);
}

bool ZamButtonWLFHandler::contentOf(const ZamButton* button, const ZamTransformer* t,
                                    ZamRect& content)
{
    const ZamRect box = boxOf(button, t);
    // The content starts 3 pixels in whether pressed or not; a pressed button gets a width and
    // height 2 larger, which moves centred content by one pixel. In a box 60 wide the content is
    // 54 wide with its middle at 30, and when pressed it is 56 wide with its middle at 31.
    const unsigned int a = button->isInverted() ? 2 : 4;
    const unsigned int b = button->isInverted() ? 4 : 2;
    // Checked before the subtractions below, which are unsigned and would wrap for a box under 2
    // pixels.
    if (box.width < 4 || box.height < 4)
        return false;
    const unsigned int w1 = box.width - 2;
    const unsigned int h1 = box.height - 2;
    if (w1 <= b || h1 <= b)
        return false;
    content = ZamRect(box.x + 3, box.y + 3, w1 - a, h1 - a);
    return true;
}

void ZamButtonWLFHandler::drawBitmap(const ZamButton* button, ZamPort* port,
                                     const ZamPalette* palette, const ZamRect& rect,
                                     const ZamRegion* clip) const
{
    ZamBitmap* bitmap = button->getBitmap();
    if (!bitmap)
        return;
    // The same rule as in the Motif look: depth 1 or a mask makes the bitmap transparent, and a
    // mask is computed only when neither holds.
    const int transparent = bitmap->depth() == 1 || bitmap->getMask() || bitmap->computeMask();
    display_->drawBitmap(port, palette, bitmap, rect, clip, ZamPosCenter, transparent);
}

void ZamButtonWLFHandler::draw(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const
{
    // The frame comes first because the contents lie on the face it draws. Both calls are virtual,
    // so Windows 95 changes the steps without overriding draw.
    drawFrame(button, port, t, clip);
    drawInside(button, port, t, clip);
}

void ZamButtonWLFHandler::setMode(ZamButton*, ZamDrawMode mode) const
{
    // These palettes belong to the look, not to the button, which is why the button argument is
    // unused: the setting reaches whatever else draws with them.
    look()->getButtonTextPalette()->setMode(mode);
    look()->getGrayTextPalette()->setMode(mode);
}

void ZamButtonWLFHandler::setOverwrite(ZamButton*, int overwrite) const
{
    look()->getButtonTextPalette()->setOverwrite(overwrite);
    look()->getGrayTextPalette()->setOverwrite(overwrite);
}

void ZamButtonWLFHandler::computeFocusRegion(const ZamButton* button, ZamRegion& region,
                                             const ZamTransformer* t) const
{
    ZamRect r;
    button->boundingBox(r, t);
    // The focus lies inside the box and is drawn by drawInside, so the region is the whole
    // bounding box rather than a ring around it.
    region.add(r);
}

void ZamButtonWLFHandler::drawButtonAsDefault(const ZamButton* button, ZamPort* port,
                                              const ZamTransformer* t,
                                              const ZamRegion* clip) const
{
    const ZamPalette* frame = look()->getFramePalette();
    // The outline is 1 pixel out, and computeDefaultButtonRegion grows its box by the same 1.
    // Windows 95 inherits that region for its square outline, so all three distances must change
    // together.
    clipped(frame, clip,
            [&] { display_->drawRoundRectangle(port, frame, grown(boxOf(button, t), 1), 3); });
}

void ZamButtonWLFHandler::computeDefaultButtonRegion(const ZamButton* button, ZamRegion& region,
                                                     const ZamTransformer* t) const
{
    ZamRect r;
    button->boundingBox(r, t);
    region.add(grown(r, 1));
}

void ZamButtonWLFHandler::drawFrame(const ZamButton* button, ZamPort* port,
                                    const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect box = boxOf(button, t);
    const ZamPalette* frame = look()->getFramePalette();
    clipped(frame, clip, [&] { display_->drawRoundRectangle(port, frame, box, 2); });
    // A tiny box keeps just its outline. The test also protects the unsigned subtraction of 2 in
    // the next rectangle.
    if (box.width < 4 || box.height < 4)
        return;
    const ZamRect inner(box.x + 1, box.y + 1, box.width - 2, box.height - 2);
    const ZamPalette* face;
    const ZamPalette* top;
    const ZamPalette* bottom;
    boxPalettes(button, face, top, bottom);
    // The box is drawn at most 2 thick, however large the button's own thickness: 1 stays 1, while
    // 5 becomes 2.
    const unsigned short thickness = std::min<unsigned short>(button->getThickness(), 2);
    look()->drawGadget(port, frame, face, top, bottom, inner, thickness, button->isInverted(),
                       clip);
}

void ZamButtonWLFHandler::drawInside(const ZamButton* button, ZamPort* port,
                                     const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect content;
    // A button too small for contents shows no focus either, since the focus is drawn at the end
    // of this method.
    if (!contentOf(button, t, content))
        return;
    const ZamPalette* text =
        button->isSensitive() ? button->getPalette() : button->_insensitivePalette;
    auto drawContent = [&] {
        // The bitmap goes first so that the text stays readable on top of it; both are placed in
        // the same rectangle.
        drawBitmap(button, port, text, content, clip);
        if (hasText(button))
            button->getLabel().draw(port, text, content, clip);
    };
    if (button->useDefaultColors())
        inForeground(text, look()->getButtonTextPalette()->getForeground(), drawContent);
    else
        drawContent();
    // Drawn last and outside the colour change, because the focus has a palette of its own.
    if (button->hasFocus())
        drawButtonFocus(button, port, t, clip);
}

void ZamButtonWLFHandler::drawButtonFocus(const ZamButton* button, ZamPort* port,
                                          const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect box = boxOf(button, t);
    const unsigned int s = button->isInverted() ? 4 : 6;
    // The area matches contentOf, with 4 taken off when pressed and 6 otherwise, so the focus
    // moves along with the text. minus stops at 0 where a plain subtraction would wrap.
    ZamRect r(box.x + 3, box.y + 3, minus(box.width, s), minus(box.height, s));
    unsigned int cw = 0;
    unsigned int ch = 0;
    // A text takes precedence over a bitmap for the size, even though both are drawn. With
    // neither, cw stays 0 and the focus surrounds the whole area.
    if (hasText(button)) {
        const char* text = button->getLabel().translation(display_);
        ZamFont* font = button->getPalette()->getFont();
        cw = static_cast<unsigned int>(display_->mnemonicLabelSize(text, font)) + 4;
        ch = static_cast<unsigned int>(font->stringHeight(text, -1)) + 2;
    } else if (ZamBitmap* bitmap = button->getBitmap()) {
        cw = bitmap->getWidth() + 4;
        ch = bitmap->getHeight() + 4;
    }
    if (cw) {
        // Odd sizes are rounded up to even and then limited to the area, which also keeps the
        // subtractions below from wrapping. A text 31 wide gives 35, then 36; centred in an area
        // of 54 it starts (54 - 36) / 2 = 9 pixels in.
        cw = std::min(cw + (cw & 1), r.width);
        ch = std::min(ch + (ch & 1), r.height);
        r.y += static_cast<int>((r.height - ch) / 2);
        const ZamPosition position = button->getLabel().getPosition();
        if (position == ZamPosCenter)
            r.x += static_cast<int>((r.width - cw) / 2);
        else if (position == ZamPosRight)
            r.x += static_cast<int>(r.width - cw);
        r.width = cw;
        r.height = ch;
    }
    const ZamPalette* focus = look()->getFocusPalette();
    clipped(focus, clip, [&] { display_->drawRectangle(port, focus, r); });
}

// Windows 95.

void ZamButtonW95LFHandler::drawButtonAsDefault(const ZamButton* button, ZamPort* port,
                                                const ZamTransformer* t,
                                                const ZamRegion* clip) const
{
    const ZamPalette* frame = look()->getFramePalette();
    clipped(frame, clip,
            [&] { display_->drawRectangle(port, frame, grown(boxOf(button, t), 1)); });
}

void ZamButtonW95LFHandler::drawFrame(const ZamButton* button, ZamPort* port,
                                      const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamPalette* face;
    const ZamPalette* top;
    const ZamPalette* bottom;
    boxPalettes(button, face, top, bottom);
    // No separate outline is drawn here, so the box gets the full rectangle and a fixed thickness
    // of 2, whatever the button's own thickness is.
    look()->drawGadget(port, look()->getFramePalette(), face, top, bottom, boxOf(button, t), 2,
                       button->isInverted(), clip);
}

void ZamButtonW95LFHandler::drawInside(const ZamButton* button, ZamPort* port,
                                       const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect content;
    if (!contentOf(button, t, content))
        return;
    // The normal palette serves insensitive buttons too, because the engraving, not another
    // palette, marks them. The bitmap is drawn the same way in both states.
    const ZamPalette* text = button->getPalette();
    auto drawContent = [&] {
        drawBitmap(button, port, text, content, clip);
        if (!hasText(button))
            return;
        if (button->isSensitive())
            button->getLabel().draw(port, text, content, clip);
        else
            ZamDrawEngravedString(button->getLabel(), look(), port, text, content, clip);
    };
    if (button->useDefaultColors())
        inForeground(text, look()->getButtonTextPalette()->getForeground(), drawContent);
    else
        drawContent();
    if (button->hasFocus())
        drawButtonFocus(button, port, t, clip);
}

void ZamButtonW95LFHandler::drawButtonFocus(const ZamButton* button, ZamPort* port,
                                            const ZamTransformer* t,
                                            const ZamRegion* clip) const
{
    const ZamRect box = boxOf(button, t);
    // The inset does not depend on the pressed state, so this frame stays in place while the
    // contents move.
    const ZamRect r(box.x + 3, box.y + 3, minus(box.width, 6), minus(box.height, 6));
    // Below 2 pixels the lines would run backwards past the rectangle's own edge.
    if (r.width <= 1 || r.height <= 1)
        return;
    const int w = static_cast<int>(r.width) - 1;
    const int h = static_cast<int>(r.height) - 1;
    const ZamPalette* focus = look()->getFocusPalette();
    clipped(focus, clip, [&] {
        // Each line starts one pixel away from a corner and ends at the next, so no line begins on
        // a corner and (r.x, r.y) lies on none of them.
        display_->drawLine(port, focus, ZamPoint(r.x + 1, r.y), ZamPoint(r.x + w, r.y));
        display_->drawLine(port, focus, ZamPoint(r.x, r.y + 1), ZamPoint(r.x, r.y + h));
        display_->drawLine(port, focus, ZamPoint(r.x + w - 1, r.y + h), ZamPoint(r.x, r.y + h));
        display_->drawLine(port, focus, ZamPoint(r.x + w, r.y + h - 1), ZamPoint(r.x + w, r.y));
    });
}

// Each module ties one look to one handler class. The cast in look() relies on the pairing of the
// W and W95 handlers with Windows looks.
ZAM_LOOK_MODULE(z221mlfbutton, z221button, ZamButton, ZamLookMotif,
                CreateButtonMLFHandler, ZamButtonMLFHandler)
ZAM_LOOK_MODULE(z221wlfbutton, z221button, ZamButton, ZamLookWindows,
                CreateButtonWLFHandler, ZamButtonWLFHandler)
ZAM_LOOK_MODULE(z221w95lfbutton, z221button, ZamButton, ZamLookWindows95,
                CreateButtonW95LFHandler, ZamButtonW95LFHandler)
