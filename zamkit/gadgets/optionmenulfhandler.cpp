// The option-menu look handlers.  Every look draws the chosen label
// (nothing for an index that names no item).  Motif draws a relief button
// with a bar marker; the Windows looks share the text field, its focus
// highlight and the arrow geometry that the list's drag tracking tests,
// and differ in the frame and in how the arrow button is painted: the
// Windows look composes it off-screen and copies it in one piece, the
// Windows 95 look draws it in place.
#include <zamkit/gadgets/optionmenulfhandler.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

#include <algorithm>
#include <initializer_list>

// Paints option menus and answers geometry questions for three looks without keeping anything
// about a menu: every call is handed the menu and reads its selection, list, palettes and flags
// afresh. The only thing a handler here caches is the Windows arrow bitmap. Windows drawing splits
// the bounding box into field and arrow, fills the field, lets drawText add the label, and paints
// the arrow button last. drawText calls drawFocusBox virtually, which is how the Windows 95 look
// changes the focus box while sharing the text code. The look's palettes are not the menu's own,
// so the off-screen drawing puts back the modes it changes.
ZAM_LOOK_MODULE(z221mlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookMotif,
                CreateOptionMenuMLFHandler, ZamOptionMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows,
                CreateOptionMenuWLFHandler, ZamOptionMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows95,
                CreateOptionMenuW95LFHandler, ZamOptionMenuW95LFHandler)

namespace {

// Sizes are unsigned, so a plain subtraction would wrap to a huge value: 5 less 2 gives 3, but 2
// less 4 gives 0.
unsigned int Shrunk(unsigned int size, int by) { return size > unsigned(by) ? size - by : 0; }

// Halves rounding towards minus infinity, where plain division rounds towards zero: 9 gives 4 and
// -3 gives -2, not -1. Centring needs this when the glyph is larger than its button.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

bool Empty(const ZamRect& r) { return !r.width || !r.height; }

// A null clip means no clipping, so everything meets it.
bool Meets(const ZamRect& r, const ZamRegion* clip) { return !clip || clip->intersects(r); }

// The origin of the menu's view on the screen; (0, 0) without a holder.
ZamPoint ViewOrigin(const ZamOptionMenu* menu)
{
    ZamRect global;
    if (menu->getHolder())
        menu->getHolder()->globalBBox(global);
    return ZamPoint(global.x, global.y);
}

// The rectangle within the caller's clip.
ZamRegion Within(const ZamRect& rect, const ZamRegion* clip)
{
    if (!clip)
        return ZamRegion(rect);
    // Works on a copy because intersection changes the region in place and the caller's clip must
    // stay as it was.
    ZamRegion region(*clip);
    region.intersection(rect);
    return region;
}

// The built-in arrows, least significant bit leftmost.
unsigned char smallArrowRows[] = {0x1c, 0x1c, 0x1c, 0x7f, 0x3e, 0x1c, 0x08, 0x00, 0x7f};
// Nine pixels do not fit in one byte, so each of the 12 rows takes two bytes, 24 in all.
unsigned char largeArrowRows[] = {0x38, 0x00, 0x38, 0x00, 0x38, 0x00, 0x38, 0x00,
                                  0x38, 0x00, 0xff, 0x01, 0xfe, 0x00, 0x7c, 0x00,
                                  0x38, 0x00, 0x10, 0x00, 0x00, 0x00, 0xff, 0x01};

} // namespace

// Motif ----------------------------------------------------------------

void ZamOptionMenuMLFHandler::draw(const ZamOptionMenu* menu, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect r;
    menu->boundingBox(r, t);
    const int th = menu->getThickness();
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  menu->_topShadowPalette, menu->_bottomShadowPalette, r,
                                  menu->getThickness(), clip);
    // Stops when the relief leaves no interior. The sizes below are unsigned and would wrap
    // otherwise: thickness 2 needs a width and height of at least 5.
    if (2 * th >= int(r.width) || 2 * th >= int(r.height))
        return;
    const ZamRect inner(r.x + th, r.y + th, r.width - 2 * th, r.height - 2 * th);
    // Leaves room for the marker: 16 wide with 8 to its right makes 24, and its height of 8 fits
    // within 9. Smaller buttons show the bare relief, without marker or label.
    if (inner.width < 24 || inner.height < 9)
        return;
    // For an interior 100 wide the marker starts at offset 76 and ends at 92, leaving 8 before the
    // right edge. Vertically it is centred, 4 above the middle and 4 below.
    const ZamRect marker(inner.x + int(inner.width) - 24, inner.y + int(inner.height) / 2 - 4, 16,
                         8);
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  menu->_topShadowPalette, menu->_bottomShadowPalette, marker,
                                  menu->getThickness(), clip);
    if (!menu->getPopup()->getCount() || !menu->getLabel())
        return;
    const ZamFont* font = menu->getPalette()->getFont();
    const int fontHeight = font->getAscent() + font->getDescent();
    // The label keeps 4 pixels from the left edge and 4 from the marker: with the marker at offset
    // 76 it is 68 wide, from 4 to 72. In a narrow interior of 30 the marker sits at offset 6 and
    // the difference is -2, so the width is held at 0 before the conversion to unsigned.
    const ZamRect text(inner.x + 4, inner.y + int(inner.height) / 2 - fontHeight / 2,
                       unsigned(std::max(marker.x - inner.x - 8, 0)),
                       std::min(unsigned(fontHeight), inner.height));
    // An insensitive menu without an insensitive palette falls back to its normal one.
    const ZamPalette* palette = menu->isSensitive() || !menu->_insensitivePalette
                                    ? menu->getPalette()
                                    : menu->_insensitivePalette;
    const char* label = display_->getMessage(menu->getLabel());
    if (*label)
        display_->drawMnemonicLabel(port, palette, label, text, clip, ZamPosCenter, 0);
}

void ZamOptionMenuMLFHandler::drawFocus(const ZamOptionMenu* menu, ZamPort* port,
                                        const ZamPalette* palette, const ZamTransformer* t,
                                        const ZamRegion* clip) const
{
    // The call names ZamGadget to bypass the virtual override in ZamOptionMenu, which stands for
    // the look's focus and could lead straight back here.
    menu->ZamGadget::drawFocus(port, palette, t, clip);
}

void ZamOptionMenuMLFHandler::computeFocusRegion(const ZamOptionMenu* menu, ZamRegion& region,
                                                 const ZamTransformer* t) const
{
    menu->ZamGadget::computeFocusRegion(region, t);
}

// The chosen item's middle level with the button's; a choice naming no
// item puts the list's top at the button's middle.
void ZamOptionMenuMLFHandler::computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const
{
    ZamRect box;
    menu->boundingBox(box, menu->getTransformer());
    const ZamPoint origin = ViewOrigin(menu);
    ZamRect item;
    const ZamOptionMenuPopup* popup = menu->getPopup();
    // The range is tested before the cast, since a selection of -1 would turn into a large
    // unsigned index.
    if (menu->getSelected() >= 0 && menu->getSelected() < popup->getCount())
        popup->itemBBox(static_cast<unsigned short>(menu->getSelected()), item, nullptr);
    p.x = origin.x + box.x;
    // The item box is in the list's own coordinates, so its middle is subtracted from the
    // button's. With a button 25 high and an item at 40 that is 20 high, the list's top lands at
    // 13 - 40 - 10 = -37 from the button's top, and the item's middle falls at 13 again.
    p.y = origin.y + box.y + int(box.height) - int(box.height) / 2 - item.y - int(item.height) / 2;
}

// Windows --------------------------------------------------------------

ZamOptionMenuWLFHandler::~ZamOptionMenuWLFHandler()
{
    // Pairs with the lock taken in arrowBitmap; a handler that never drew an arrow holds nothing.
    if (arrow_)
        arrow_->unLock();
}

const ZamWindowsLFHandler* ZamOptionMenuWLFHandler::look() const
{
    // The cast relies on the look modules above, which register this handler and its derived one
    // for the Windows looks only.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

unsigned int ZamOptionMenuWLFHandler::getMarkerWidth() const
{
    return lookFeelHandler_->getDefaultSize(0);
}

const ZamBitmap* ZamOptionMenuWLFHandler::arrowBitmap() const
{
    if (arrow_)
        return arrow_;
    // A bitmap registered with the display wins over the built-in arrows. The choice is made once,
    // so one registered after the first draw is not picked up by this handler.
    if (ZamBitmap* registered = display_->getBitmap("woptionbm"))
        arrow_ = registered;
    else if (look()->isSmall())
        arrow_ = new ZamBitmap(display_, 7, 9, 1, smallArrowRows, 1, 8);
    else
        arrow_ = new ZamBitmap(display_, 9, 12, 1, largeArrowRows, 1, 8);
    // The lock is taken on registered and built-in bitmaps alike, so the destructor can release
    // either in the same way.
    arrow_->lock();
    return arrow_;
}

void ZamOptionMenuWLFHandler::itemsBBox(const ZamOptionMenu* menu, ZamRect& text, ZamRect& arrow,
                                        const ZamTransformer* t) const
{
    ZamRect r;
    menu->boundingBox(r, t);
    const unsigned int m = getMarkerWidth();
    // With a box 100 wide at 0 and a marker width of 16, the arrow covers columns 84 to 99 and the
    // text 0 to 84, so their outlines meet in column 84. In a box narrower than the marker the
    // arrow is cut to the box, and the text gets width 0.
    arrow = ZamRect(r.x + int(r.width) - int(m), r.y, m, r.height);
    arrow.intersection(r);
    text = r;
    text.width = m - 1 < r.width ? r.width - m + 1 : 0;
}

int ZamOptionMenuWLFHandler::inArrow(const ZamOptionMenu* menu, const ZamPoint& p) const
{
    ZamRect text, arrow;
    // Uses the menu's own transformer, so the point must be in the same coordinates as the view
    // that holds the menu.
    itemsBBox(menu, text, arrow, menu->getTransformer());
    return arrow.x <= p.x && p.x <= arrow.x + int(arrow.width) && arrow.y <= p.y &&
           p.y <= arrow.y + int(arrow.height);
}

void ZamOptionMenuWLFHandler::computeFocusRegion(const ZamOptionMenu* menu, ZamRegion& region,
                                                 const ZamTransformer* t) const
{
    ZamRect box;
    menu->boundingBox(box, t);
    region.add(box);
}

void ZamOptionMenuWLFHandler::computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const
{
    ZamRect box;
    menu->boundingBox(box, menu->getTransformer());
    const ZamPoint origin = ViewOrigin(menu);
    p.x = origin.x + box.x;
    // The list starts on the first row below the button: a box at 10 with height 24 ends at row 33
    // and gives 34.
    p.y = origin.y + box.y + int(box.height);
}

// Besides the menu's two text palettes this changes palettes belonging to the look, so the mode
// also reaches other drawing done with them until it is set back.
void ZamOptionMenuWLFHandler::setMode(ZamOptionMenu* menu, ZamDrawMode mode) const
{
    for (const ZamPalette* palette : std::initializer_list<const ZamPalette*>{
             look()->getWindowPalette(), look()->getTextPalette(), look()->getSelectionPalette(),
             look()->getButtonTextPalette(), menu->getWHighlight(), menu->getWDefault()})
        if (palette)
            palette->setMode(mode);
}

void ZamOptionMenuWLFHandler::setOverwrite(ZamOptionMenu* menu, int overwrite) const
{
    // The menu's highlight and default palettes can be null, hence the test in the loop.
    for (const ZamPalette* palette : std::initializer_list<const ZamPalette*>{
             look()->getWindowPalette(), look()->getTextPalette(), look()->getSelectionPalette(),
             look()->getButtonTextPalette(), look()->getButtonShadowPalette(),
             menu->getWHighlight(), menu->getWDefault()})
        if (palette)
            palette->setOverwrite(overwrite);
}

namespace {

// Asks the display for a palette that differs from the given one in its two colours only; font,
// pattern, line and fill settings carry over.
ZamPalette* WithColours(ZamDisplay* display, ZamColor* background, ZamColor* foreground,
                        const ZamPalette* palette)
{
    return display->getPalette(background, foreground, palette->getPattern(),
                               palette->getColorPattern(), palette->getFont(),
                               palette->getLineStyle(), palette->getLineWidth(),
                               palette->getFillStyle(), palette->getArcMode(),
                               palette->getFillRule());
}

} // namespace

ZamPalette* ZamOptionMenuWLFHandler::makeHighlight(const ZamPalette* palette) const
{
    // The background is the selection palette's foreground because drawFocusBox fills with that
    // foreground; the label's background then matches the box behind it.
    return WithColours(display_, look()->getSelectionPalette()->getForeground(),
                       look()->getHighlightTextPalette()->getForeground(), palette);
}

ZamPalette* ZamOptionMenuWLFHandler::makeDefault(const ZamPalette* palette) const
{
    // The same pairing for the unfocused field, which is filled with the window palette's
    // foreground.
    return WithColours(display_, look()->getWindowPalette()->getForeground(),
                       look()->getTextPalette()->getForeground(), palette);
}

void ZamOptionMenuWLFHandler::drawFocusBox(const ZamOptionMenu*, ZamPort* port,
                                           const ZamRect& rect, const ZamRegion* clip) const
{
    const ZamPalette* fill = look()->getSelectionPalette();
    const ZamPalette* box = look()->getHighlightFocusPalette();
    const ZamPalette* focus = look()->getFocusPalette();
    // The two outlines follow the fill on the same rectangle, so they must be drawn after it or it
    // would cover them.
    ZamPaletteClip clipped(clip, {fill, box, focus});
    display_->fillRectangle(port, fill, rect);
    display_->drawRectangle(port, box, rect);
    display_->drawRectangle(port, focus, rect);
}

void ZamOptionMenuWLFHandler::drawText(const ZamOptionMenu* menu, ZamPort* port,
                                       const ZamTransformer* t, const ZamRegion* clip) const
{
    // The palette getters are not const because they make their palettes on demand, so a const
    // draw has to cast.
    auto* mutableMenu = const_cast<ZamOptionMenu*>(menu);
    const ZamPalette* palette = menu->useDefaultColors() ? mutableMenu->getWDefault() : nullptr;
    if (!palette)
        palette = menu->getPalette();
    ZamRect text, arrow;
    itemsBBox(menu, text, arrow, t);
    if (!menu->getPopup()->getCount() || !menu->getLabel())
        return;
    // Later choices override earlier ones: default colours or the menu's palette first, then the
    // insensitive palette, then the highlight when the menu has the focus.
    if (!menu->isSensitive() && menu->_insensitivePalette)
        palette = menu->_insensitivePalette;
    const int th = menu->getThickness();
    // Demands room for the border on both sides and the label's two 3-pixel margins. With
    // thickness 2 the text must be more than 4 high and 10 wide.
    if (int(text.height) <= 2 * th || int(text.width) <= 2 * th + 6)
        return;
    const ZamRect inner(text.x + th, text.y + th, Shrunk(text.width, 2 * th),
                        Shrunk(text.height, 2 * th));
    // Clipping to the interior keeps a long label off the border and the arrow button.
    const ZamRegion region = Within(inner, clip);
    if (menu->hasFocus()) {
        drawFocusBox(menu, port, inner, &region);
        if (const ZamPalette* highlight = mutableMenu->getWHighlight())
            palette = highlight;
    }
    // A field 85 wide with thickness 2 has an interior of 81, which leaves 75 for the label.
    const ZamRect where(inner.x + 3, inner.y, Shrunk(inner.width, 6), inner.height);
    display_->drawMnemonicLabel(port, palette, display_->getMessage(menu->getLabel()), where,
                                &region, ZamPosLeft, 0);
}

void ZamOptionMenuWLFHandler::draw(const ZamOptionMenu* menu, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect text, arrow;
    itemsBBox(menu, text, arrow, t);
    const ZamPalette* frame = look()->getFramePalette();
    if (!Empty(text) && Meets(text, clip)) {
        const ZamPalette* fill =
            menu->useDefaultColors() ? look()->getWindowPalette() : menu->_invertedPalette;
        // With thickness 0 the outline takes the fill's palette, so the field keeps its size but
        // shows no border.
        const ZamPalette* outline = menu->getThickness() ? frame : fill;
        display_->drawOutlineRectangle(port, outline, fill, text, clip);
        drawText(menu, port, t, clip);
    }
    if (Empty(arrow) || !Meets(arrow, clip))
        return;

    // The button is composed off-screen and copied in one piece, so that
    // it never shows half drawn; a dump device sees only the copy.
    const bool dumping = display_->isDumping();
    if (dumping)
        display_->stopDump();
    ZamBitmap button(display_, arrow.width, arrow.height, display_->getScreenDepth());
    const ZamPalette* face = look()->getButtonFacePalette();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    const ZamPalette* dark = look()->getButtonShadowPalette();
    const ZamPalette* glyph = look()->getButtonTextPalette();
    const ZamPalette* palettes[] = {frame, face, light, dark, glyph};
    ZamDrawMode modes[5];
    for (int i = 0; i < 5; i++) {
        modes[i] = palettes[i]->getMode();
        // The new bitmap has no meaningful contents to combine with, so the parts are composed in
        // copy mode whatever mode the palettes were in.
        palettes[i]->setMode(ZamModeCopy);
    }
    const int pressed = menu->isArrowPressed();
    const bool swapped = menu->isInverted();
    look()->drawThumbBox(&button, frame, face, swapped ? dark : light, swapped ? light : dark,
                         ZamRect(0, 0, arrow.width, arrow.height), 2, pressed, nullptr);
    const ZamBitmap* bitmap = arrowBitmap();
    const int shift = pressed ? 1 : 0;
    // Centres the glyph and moves it one pixel right and down while pressed. A bitmap 7 wide in a
    // button 16 wide goes to 9 / 2 = 4, or 5 when pressed.
    display_->copyTransparentArea(
        &button, glyph, bitmap, ZamRect(0, 0, bitmap->getWidth(), bitmap->getHeight()),
        ZamPoint(HalfDown(int(arrow.width) - int(bitmap->getWidth())) + shift,
                 HalfDown(int(arrow.height) - int(bitmap->getHeight())) + shift));
    // The modes go back before the copy below, so that the copy to the port runs in the frame
    // palette's own mode.
    for (int i = 0; i < 5; i++)
        palettes[i]->setMode(modes[i]);
    if (dumping)
        display_->restartDump();
    const ZamRegion region = Within(arrow, clip);
    ZamPaletteClip clipped(&region, {frame});
    display_->copyArea(port, frame, &button, ZamRect(0, 0, arrow.width, arrow.height),
                       ZamPoint(arrow.x, arrow.y));
}

// Windows 95 -----------------------------------------------------------

void ZamOptionMenuW95LFHandler::itemsBBox95(const ZamOptionMenu* menu, ZamRect& text,
                                            ZamRect& arrow, const ZamTransformer* t) const
{
    ZamRect r;
    menu->boundingBox(r, t);
    const unsigned int m = getMarkerWidth();
    // For a box 100 by 24 at the origin and a marker width of 16, the arrow is 16 by 20 at (82,
    // 2), and the text is 82 by 22 at (1, 1).
    arrow = ZamRect(r.x + int(r.width) - int(m) - 2, r.y + 2, m, Shrunk(r.height, 4));
    arrow.intersection(r);
    const unsigned int w = m < r.width ? r.width - m : 0;
    text = ZamRect(r.x + 1, r.y + 1, Shrunk(w, 2), Shrunk(r.height, 2));
}

void ZamOptionMenuW95LFHandler::drawFocusBox(const ZamOptionMenu* menu, ZamPort* port,
                                             const ZamRect& rect, const ZamRegion* clip) const
{
    ZamOptionMenuWLFHandler::drawFocusBox(
        menu, port, ZamRect(rect.x + 1, rect.y + 1, Shrunk(rect.width, 2), Shrunk(rect.height, 2)),
        clip);
}

void ZamOptionMenuW95LFHandler::draw(const ZamOptionMenu* menu, ZamPort* port,
                                     const ZamTransformer* t, const ZamRegion* clip) const
{
    const auto* look95 = static_cast<const ZamWindows95LFHandler*>(look());
    ZamRect r;
    menu->boundingBox(r, t);
    ZamRect text, arrow;
    itemsBBox95(menu, text, arrow, t);
    // Thickness 0 drops the frame, but itemsBBox95 keeps the same insets either way.
    if (menu->getThickness())
        look95->drawFrame(port, r, clip);
    if (!Empty(text) && Meets(text, clip)) {
        const ZamPalette* fill =
            menu->useDefaultColors() ? look()->getWindowPalette() : menu->_invertedPalette;
        {
            // The fill is inset by one more pixel: text columns 1 to 82 are filled from 2 to 81,
            // which ends just before an arrow starting at 82. The inner block ends this clip
            // before drawText sets up its own.
            ZamPaletteClip clipped(clip, {fill});
            display_->fillRectangle(port, fill,
                                    ZamRect(text.x + 1, text.y + 1, Shrunk(text.width, 2),
                                            Shrunk(text.height, 2)));
        }
        // drawText measures the field with itemsBBox and the menu's thickness, not with the
        // rectangle filled above; its focus box comes from this class's override.
        drawText(menu, port, t, clip);
    }
    if (Empty(arrow) || !Meets(arrow, clip))
        return;
    const int pressed = menu->isArrowPressed();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    const ZamPalette* dark = look()->getButtonShadowPalette();
    // Swapping the light and dark edges while pressed makes the button look sunken.
    look95->drawThumbBox(port, look()->getFramePalette(), look()->getButtonFacePalette(),
                         pressed ? dark : light, pressed ? light : dark, arrow, 0, pressed, clip);
    ZamRect glyph(arrow.x + 2, arrow.y + 2, Shrunk(arrow.width, 4), Shrunk(arrow.height, 1));
    if (!menu->isSensitive()) {
        const ZamRect etched(glyph.x + 1, glyph.y + 1, glyph.width, glyph.height);
        // The light arrow goes first, one pixel right and down, and the dark one over it, which
        // gives the etched look of a disabled button. Reversing the order would let the light
        // arrow cover the dark one.
        look()->drawArrow(port, etched, ZamPosBottom, light, clip);
        look()->drawArrow(port, glyph, ZamPosBottom, dark, clip);
        return;
    }
    // The arrow moves one pixel with the pressed button; an insensitive menu has returned already
    // and never shifts.
    if (pressed) {
        glyph.x++;
        glyph.y++;
    }
    look()->drawArrow(port, glyph, ZamPosBottom, look()->getButtonTextPalette(), clip);
}
