// The string-list looks.  The list draws its rows itself; the handlers
// give the frame, the boxes, the selection fill and the focus mark.  Each
// fill and outline is clipped to its box cut by the caller's clip, and
// the clip is taken off the palette afterwards.
#include <zamkit/panels/stringlistlfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// Callers subtract margins in signed long, so a box smaller than its frame arrives here as a
// negative number and becomes 0. A width of 4 with a thickness of 3 gives 4 - 6 = -2; cast
// straight to unsigned it would wrap to a huge width.
unsigned int atLeastZero(long value)
{
    return value > 0 ? static_cast<unsigned int>(value) : 0;
}

// Only background and foreground come from the first palette. Font, pattern, line and fill
// settings come from the second, so text in the look's colours keeps the font that the rows are
// measured with.
ZamPalette* recoloured(ZamDisplay* display, const ZamPalette* colours, const ZamPalette* palette)
{
    return display->getPalette(colours->getBackground(), colours->getForeground(),
                               palette->getPattern(), palette->getColorPattern(),
                               palette->getFont(), palette->getLineStyle(),
                               palette->getLineWidth(), palette->getFillStyle(),
                               palette->getArcMode(), palette->getFillRule());
}

int fontHeight(const ZamStringList* list)
{
    const ZamFont* font = list->getPalette()->getFont();
    return font->getAscent() + font->getDescent();
}

} // namespace

// Works on a copy of the list's rectangle; a null transformer leaves it in the list's own
// coordinates.
ZamRect ZamStringListLFHandler::boxOf(const ZamStringList* list, const ZamTransformer* t) const
{
    ZamRect box = list->getRect();
    if (t)
        t->apply(box);
    return box;
}

int ZamStringListLFHandler::rowTop(const ZamStringList* list, unsigned short item,
                                   const ZamRect& box) const
{
    // Signed, because an item scrolled off above the first one shown has a negative k. With box.y
    // 10, thickness 2, pitch 16 and first item 5, item 7 lands at 10 + 2 + 2 × 16 = 44 and item 4
    // at -4.
    const long k = static_cast<long>(item) - list->getFirstItem();
    return static_cast<int>(box.y + list->getThickness() + k * static_cast<long>(list->pitch()));
}

void ZamStringListLFHandler::fillWithin(ZamPort* port, const ZamPalette* palette,
                                        const ZamRect& rect, const ZamRect& area,
                                        const ZamRegion* clip, bool outline) const
{
    // A copy, so that the intersection does not shrink the caller's region. Without a clip the
    // area alone is the limit.
    ZamRegion region = clip ? *clip : ZamRegion(area);
    region.intersection(area);
    palette->setClip(&region);
    if (outline)
        display_->drawRectangle(port, palette, rect);
    else
        display_->fillRectangle(port, palette, rect);
    // The palette may belong to the look and serve other lists too, so a clip left on it would cut
    // their drawing. The cast picks the rectangle overload of setClip, as a bare nullptr would fit
    // the region one as well.
    palette->setClip(static_cast<const ZamRect*>(nullptr));
}

// Motif.

void ZamStringListMLFHandler::drawFrame(const ZamStringList* list, ZamPort* port,
                                        const ZamTransformer* t, const ZamRegion* clip) const
{
    display_->drawReliefRectangle(port, list->getPalette(), list->_invertedPalette,
                                  list->_bottomShadowPalette, list->_topShadowPalette,
                                  boxOf(list, t), list->getThickness(), clip);
}

// Takes off the thickness alone. The 3-pixel margin of itemBBox lies inside this box and leaves
// the room in which drawFocusItem puts its frame.
void ZamStringListMLFHandler::internalBBox(const ZamStringList* list, ZamRect& rect,
                                           const ZamTransformer* t) const
{
    const ZamRect b = boxOf(list, t);
    const long th = list->getThickness();
    rect = ZamRect(b.x + static_cast<int>(th), b.y + static_cast<int>(th),
                   atLeastZero(static_cast<long>(b.width) - 2 * th),
                   atLeastZero(static_cast<long>(b.height) - 2 * th));
}

void ZamStringListMLFHandler::itemBBox(const ZamStringList* list, unsigned short item,
                                       ZamRect& rect, const ZamTransformer* t) const
{
    const ZamRect b = boxOf(list, t);
    const long th = list->getThickness();
    // The 6 is the 3-pixel margin on both sides: a box 100 wide with thickness 2 leaves 100 - 4 -
    // 6 = 90. The item's height is the font height plus the spacing, not the pitch, and nothing
    // here cuts an item that lies outside the list.
    const long width = static_cast<long>(b.width) - 2 * th - 6;
    rect = ZamRect(b.x + static_cast<int>(th) + 3, rowTop(list, item, b) + 3,
                   width < 1 ? 0 : static_cast<unsigned int>(width),
                   static_cast<unsigned int>(fontHeight(list)) + list->getSpacing());
}

void ZamStringListMLFHandler::drawSelection(ZamStringList* list, ZamPort* port,
                                            const ZamTransformer* t, const ZamRect& item,
                                            const ZamRegion* clip,
                                            const ZamPalette** text) const
{
    const ZamRect b = boxOf(list, t);
    // Three pixels more than the frame, the same margin as in itemBBox, so that the fill of a
    // partly scrolled row stays out of the ring kept for the focus mark.
    const long inset = list->getThickness() + 3;
    const ZamRect area(b.x + static_cast<int>(inset), b.y + static_cast<int>(inset),
                       atLeastZero(static_cast<long>(b.width) - 2 * inset),
                       atLeastZero(static_cast<long>(b.height) - 2 * inset));
    // The fill takes the foreground of the list's palette, so the text has to change to the
    // inverted palette or it would vanish into the fill.
    fillWithin(port, list->getPalette(), item, area, clip, false);
    *text = list->_invertedPalette;
}

void ZamStringListMLFHandler::computeFocusItemRect(ZamRect& rect, const ZamStringList* list,
                                                   unsigned short item,
                                                   const ZamTransformer* t) const
{
    ZamRect box;
    itemBBox(list, item, box, t);
    // Undoes the 3-pixel margin of itemBBox, which puts the left and right edges on those of
    // internalBBox: x goes from b.x + thickness + 3 back to b.x + thickness.
    rect = ZamRect(box.x - 3, box.y - 3, box.width + 6, box.height + 6);
}

void ZamStringListMLFHandler::drawFocusItem(const ZamStringList* list, unsigned short item,
                                            ZamPort* port, const ZamTransformer* t,
                                            const ZamRegion* clip) const
{
    ZamRect inner;
    internalBBox(list, inner, t);
    ZamRect focus;
    computeFocusItemRect(focus, list, item, t);
    const ZamPalette* palette = display_->getDefaultPalette();
    fillWithin(port, palette, focus, inner, clip, true);
    // A second outline one pixel further in makes the frame two pixels wide. The sizes are
    // unsigned, so they are tested before 2 is taken off.
    const ZamRect in(focus.x + 1, focus.y + 1, focus.width > 2 ? focus.width - 2 : 0,
                     focus.height > 2 ? focus.height - 2 : 0);
    fillWithin(port, palette, in, inner, clip, true);
}

const ZamPalette* ZamStringListMLFHandler::getTextPalette(ZamStringList* list) const
{
    return list->getPalette();
}

// Windows.

const ZamWindowsLFHandler* ZamStringListWLFHandler::look() const
{
    // The cast holds because the handlers of this class and its subclass are registered only for
    // the two Windows looks.
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

const ZamPalette* ZamStringListWLFHandler::fillPalette(const ZamStringList* list) const
{
    // A list with colours of its own is filled through the inverted palette, whose foreground is
    // the list's background.
    return list->useDefaultColors() ? look()->getWindowPalette() : list->_invertedPalette;
}

void ZamStringListWLFHandler::drawFrame(const ZamStringList* list, ZamPort* port,
                                        const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect b;
    list->boundingBox(b, t);
    const ZamPalette* fill = fillPalette(list);
    // With no thickness the outline is drawn in the fill's own palette, so no border shows but the
    // box is still covered to its edge.
    const ZamPalette* outline = list->getThickness() ? look()->getFramePalette() : fill;
    display_->drawOutlineRectangle(port, outline, fill, b, clip);
}

void ZamStringListWLFHandler::internalBBox(const ZamStringList* list, ZamRect& rect,
                                           const ZamTransformer* t) const
{
    const ZamRect b = boxOf(list, t);
    // At least one pixel is kept at top and bottom even without a frame, and the height loses 3
    // more. A height of 60 gives 60 - 2 - 3 = 55 for thickness 0 and 60 - 4 - 3 = 53 for thickness
    // 2. The sides use inset() instead of the thickness.
    const long m = list->getThickness() ? list->getThickness() : 1;
    const int in = inset();
    rect = ZamRect(b.x + in, b.y + static_cast<int>(m),
                   atLeastZero(static_cast<long>(b.width) - 2 * in),
                   atLeastZero(static_cast<long>(b.height) - 2 * m - 3));
}

void ZamStringListWLFHandler::itemBBox(const ZamStringList* list, unsigned short item,
                                       ZamRect& rect, const ZamTransformer* t) const
{
    const ZamRect b = boxOf(list, t);
    const int in = inset();
    const long width = static_cast<long>(b.width) - 2 * in;
    // The height is the whole pitch, so that neighbouring rows touch without a gap.
    rect = ZamRect(b.x + in, rowTop(list, item, b), width < 1 ? 0 : static_cast<unsigned int>(width),
                   list->pitch());
}

void ZamStringListWLFHandler::drawSelection(ZamStringList* list, ZamPort* port,
                                            const ZamTransformer* t, const ZamRect& item,
                                            const ZamRegion* clip,
                                            const ZamPalette** text) const
{
    ZamRect inner;
    internalBBox(list, inner, t);
    const long th = list->getThickness();
    const long reach = selectionReach();
    // Widens the item by thickness and reach on both sides and raises its top by 3, while the
    // bottom stays put: y - 3 plus height + 3 is still y + height. With thickness 1 and reach 2
    // the fill starts 3 pixels to the left and is 6 wider. Clipping to the inner box keeps the
    // excess off the frame.
    const ZamRect fill(item.x - static_cast<int>(th + reach), item.y - 3,
                       atLeastZero(static_cast<long>(item.width) + 2 * th + 2 * reach),
                       atLeastZero(static_cast<long>(item.height) + 3));
    fillWithin(port, look()->getSelectionPalette(), fill, inner, clip, false);
    // Without a highlight palette the caller's text palette is left as it was.
    if (const ZamPalette* highlight = list->getWHighlight())
        *text = highlight;
}

void ZamStringListWLFHandler::computeFocusItemRect(ZamRect& rect, const ZamStringList* list,
                                                   unsigned short item,
                                                   const ZamTransformer* t) const
{
    itemBBox(list, item, rect, t);
}

void ZamStringListWLFHandler::drawFocusItem(const ZamStringList* list, unsigned short item,
                                            ZamPort* port, const ZamTransformer* t,
                                            const ZamRegion* clip) const
{
    ZamRect inner;
    internalBBox(list, inner, t);
    ZamRect box;
    itemBBox(list, item, box, t);
    // A selected item gets the same box outlined twice. The focus palette has to come second, as
    // the later outline lies on top.
    if (list->isSelected(item))
        fillWithin(port, look()->getHighlightFocusPalette(), box, inner, clip, true);
    fillWithin(port, look()->getFocusPalette(), box, inner, clip, true);
}

const ZamPalette* ZamStringListWLFHandler::getTextPalette(ZamStringList* list) const
{
    // Falls through to the list's own palette both when the list has its own colours and when no
    // default palette could be made.
    if (list->useDefaultColors())
        if (const ZamPalette* palette = list->getWDefault())
            return palette;
    return list->getPalette();
}

ZamPalette* ZamStringListWLFHandler::makeHighlight(const ZamPalette* palette) const
{
    return recoloured(display_, look()->getHighlightTextPalette(), palette);
}

ZamPalette* ZamStringListWLFHandler::makeDefault(const ZamPalette* palette) const
{
    return recoloured(display_, look()->getTextPalette(), palette);
}

void ZamStringListWLFHandler::setMode(ZamStringList* list, ZamDrawMode mode) const
{
    // The look's palettes are shared, so a mode set here also holds for other lists drawn through
    // this handler. The list's two palettes may be null, hence the test.
    for (const ZamPalette* palette :
         {look()->getWindowPalette(), look()->getTextPalette(), look()->getFramePalette(),
          look()->getSelectionPalette(), look()->getButtonFacePalette(), list->getWHighlight(),
          list->getWDefault()})
        if (palette)
            palette->setMode(mode);
}

void ZamStringListWLFHandler::setOverwrite(ZamStringList* list, int overwrite) const
{
    // The same palettes as in setMode; a palette added to one loop belongs in the other as well.
    for (const ZamPalette* palette :
         {look()->getWindowPalette(), look()->getTextPalette(), look()->getFramePalette(),
          look()->getSelectionPalette(), look()->getButtonFacePalette(), list->getWHighlight(),
          list->getWDefault()})
        if (palette)
            palette->setOverwrite(overwrite);
}

// Windows 95.

void ZamStringListW95LFHandler::drawFrame(const ZamStringList* list, ZamPort* port,
                                          const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect b;
    list->boundingBox(b, t);
    const ZamPalette* fill = fillPalette(list);
    if (clip)
        fill->setClip(clip);
    // Fills from 2 pixels inside each edge, which matches inset(): a width of 100 leaves 96. The
    // border is drawn afterwards, and only for a list with a thickness.
    display_->fillRectangle(port, fill,
                            ZamRect(b.x + 2, b.y + 2, atLeastZero(static_cast<long>(b.width) - 4),
                                    atLeastZero(static_cast<long>(b.height) - 4)));
    if (list->getThickness())
        static_cast<const ZamWindows95LFHandler*>(lookFeelHandler_)->drawFrame(port, b, clip);
    // The fill may be the look's window palette, so the clip must not stay on it.
    if (clip)
        fill->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamStringListW95LFHandler::setMode(ZamStringList* list, ZamDrawMode mode) const
{
    // The base call covers the palettes common to both Windows looks; the loop adds those of the
    // relief. The button face is in both, and setting it twice gives the same mode.
    ZamStringListWLFHandler::setMode(list, mode);
    for (const ZamPalette* palette : {look()->getButtonHighlightPalette(),
                                      look()->getButtonShadowPalette(),
                                      look()->getButtonFacePalette()})
        palette->setMode(mode);
}

// The module and factory names given here must match the declarations in the header.
ZAM_LOOK_MODULE(z221mlfslist, z221slist, ZamStringList, ZamLookMotif, CreateStringListMLFHandler,
                ZamStringListMLFHandler)
ZAM_LOOK_MODULE(z221wlfslist, z221slist, ZamStringList, ZamLookWindows,
                CreateStringListWLFHandler, ZamStringListWLFHandler)
ZAM_LOOK_MODULE(z221w95lfslist, z221slist, ZamStringList, ZamLookWindows95,
                CreateStringListW95LFHandler, ZamStringListW95LFHandler)
