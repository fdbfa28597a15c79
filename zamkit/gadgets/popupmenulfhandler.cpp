// The popup-menu look handlers.  Geometry is one walk shared by the looks
// (an item's slot is its height plus the look's step, a separator's its
// height alone); each look paints its frame, the highlight and the marks.
// Nothing is kept between calls: the menu's items, palettes and selection
// are read anew each time, so a change of look or of items shows at once.
#include <zamkit/gadgets/popupmenulfhandler.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

#include <algorithm>

// Measures popup menus, finds the item under a point, places submenus and paints, for three looks.
// Each look supplies a layout of insets, step and column widths, and the shared geometry is
// derived from it, so a changed number moves measuring, hit testing and painting together.
// Painting does the frame first, then cuts the clip to the item area and lets forItems call the
// look's painter slot by slot from the top. The Windows 95 handler builds on the Windows one.
// Drawing sets clips, colours and fonts on palettes that outlive the call, so each change has to
// be undone before returning.
ZAM_LOOK_MODULE(z221mlfmenu, z221menu, ZamPopupMenu, ZamLookMotif,
                CreatePopupMenuMLFHandler, ZamPopupMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfmenu, z221menu, ZamPopupMenu, ZamLookWindows,
                CreatePopupMenuWLFHandler, ZamPopupMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmenu, z221menu, ZamPopupMenu, ZamLookWindows95,
                CreatePopupMenuW95LFHandler, ZamPopupMenuW95LFHandler)

namespace {

// Stops at the first item that passes the test; an empty menu gives false.
bool AnyItem(const ZamPopupMenu* menu, bool (*test)(const ZamMenuItem&))
{
    for (unsigned short i = 0; i < menu->getCount(); i++)
        if (test(*menu->getItem(i)))
            return true;
    return false;
}

bool IsChecked(const ZamMenuItem& item) { return item._checked != 0; }
bool HasSubmenu(const ZamMenuItem& item) { return item._submenu != nullptr; }

// Subtracts without letting the unsigned size wrap: Shrunk(10, 4) is 6, while Shrunk(3, 4) is 0
// rather than a huge width.
unsigned int Shrunk(unsigned int size, int by) { return size > unsigned(by) ? size - by : 0; }

// What the items may paint: the item area, within the caller's clip.
ZamRegion DrawingRegion(const ZamRect& area, const ZamRegion* clip)
{
    // A null clip means no restriction, so the whole item area may be painted.
    if (!clip)
        return ZamRegion(area);
    ZamRegion region(*clip);
    region.intersection(area);
    return region;
}

// The Windows check mark, 16 x 16, made once per display under the name
// "check" (a bitmap of that name already there is used as it is) and
// locked for the display's life.
const ZamBitmap* GetCheckBitmap(ZamDisplay* display)
{
    // The lookup by name is what keeps this to one bitmap per display: the bitmap made below is
    // named "check", so the next call finds it here.
    if (ZamBitmap* bitmap = display->getBitmap("check"))
        return bitmap;
    static const unsigned short rows[16] = {0x0000, 0x0000, 0x0000, 0x0010, 0x0010, 0x0030,
                                            0x0020, 0x0060, 0x0c40, 0x06c0, 0x0280, 0x0380,
                                            0x0100, 0x0000, 0x0000, 0x0000};
    // Rows padded to 32 bits, the most significant bit leftmost.
    unsigned char data[16 * 4] = {};
    for (int i = 0; i < 16; i++) {
        // The high byte goes first to keep the leftmost pixels first. Bytes 2 and 3 of each
        // four-byte row stay zero from the initializer and are only padding.
        data[i * 4] = static_cast<unsigned char>(rows[i] >> 8);
        data[i * 4 + 1] = static_cast<unsigned char>(rows[i] & 0xff);
    }
    auto* bitmap = new ZamBitmap(display, 16, 16, 1, data, 0, 32);
    bitmap->setName("check");
    bitmap->lock();
    return bitmap;
}

} // namespace

// Gives the bare height, without the look's step; callers add the step themselves, and only for
// items that are not separators. The index must be below the menu's count, as it is not checked
// here.
unsigned int ZamPopupMenuLFHandler::itemHeight(const ZamPopupMenu* menu,
                                               unsigned short index) const
{
    unsigned int w = 0, h = 0;
    menu->getItem(index)->sizes(menu->getPalette(), w, h, 1);
    return h;
}

// The menu's box is taken through the transformer first and the insets are subtracted afterwards,
// so the insets stay in pixels whatever the transformer does. A box smaller than its insets gives
// a zero size.
ZamRect ZamPopupMenuLFHandler::itemArea(const ZamPopupMenu* menu, const ZamTransformer* t) const
{
    const Layout l = layout(menu);
    ZamRect box;
    menu->boundingBox(box, t);
    return ZamRect(box.x + l.left, box.y + l.top, Shrunk(box.width, l.left + l.right),
                   Shrunk(box.height, l.top + l.bottom));
}

// Cuts the check column off the left and the remaining columns off the right, leaving the part
// where labels go. With a check column of 16 and columns of 23, an area at x 1 and 125 wide
// becomes x 17 and 102 wide, with 7 pixels left at the right for the submenu arrow.
ZamRect ZamPopupMenuLFHandler::reducedArea(const ZamPopupMenu* menu, const ZamRect& area) const
{
    const Layout l = layout(menu);
    return ZamRect(area.x + int(l.checkColumn), area.y, Shrunk(area.width, int(l.columns)),
                   area.height);
}

// The widest accelerator is handed to each item's draw, so that all items work from the same
// accelerator width.
unsigned int ZamPopupMenuLFHandler::acceleratorWidth(const ZamPopupMenu* menu) const
{
    unsigned int widest = 0;
    for (unsigned short i = 0; i < menu->getCount(); i++)
        widest = std::max(widest, menu->getItem(i)->getAcceleratorSize(menu->getPalette()));
    return widest;
}

// Calls paint with the index, the top of the slot and the bare height. With a step of 2 and
// heights 20, 5 (a separator) and 20, starting at 1, the tops are 1, 23 and 28. A return inside
// paint ends that item only, not the walk.
template <typename Paint>
void ZamPopupMenuLFHandler::forItems(const ZamPopupMenu* menu, int top, const ZamRegion* clip,
                                     Paint paint) const
{
    const unsigned int step = layout(menu).step;
    int y = top;
    for (unsigned short i = 0; i < menu->getCount(); i++) {
        // Slots only go downwards, so the walk can end once a top lies below the clip. Slots above
        // the clip are still passed to paint, which is why the painters test for intersection
        // themselves.
        if (clip && y > clip->boundingBox().y + int(clip->boundingBox().height))
            return;
        const unsigned int h = itemHeight(menu, i);
        paint(i, y, h);
        y += int(h + (menu->getItem(i)->_kind == ZamSeparatorItem ? 0 : step));
    }
}

// Returns the first item whose slot bottom is at or below the point; x is not looked at. With tops
// 1, 23 and 28 and a last bottom at 50, y 23 gives item 0 and y 24 gives item 1. A point above the
// area gives item 0, one below it gives the last item, and -1 comes only from an empty menu.
short ZamPopupMenuLFHandler::pointToPosition(const ZamPopupMenu* menu, const ZamPoint& p,
                                             const ZamTransformer* t) const
{
    if (!menu->getCount())
        return -1;
    const unsigned int step = layout(menu).step;
    int bottom = itemArea(menu, t).y;
    for (unsigned short i = 0; i < menu->getCount(); i++) {
        bottom += int(itemHeight(menu, i) +
                      (menu->getItem(i)->_kind == ZamSeparatorItem ? 0 : step));
        if (bottom >= p.y)
            return static_cast<short>(i);
    }
    return static_cast<short>(menu->getCount() - 1);
}

// Sums the slots up to and including the index, then steps back by the item's own height and the
// step. For heights 20, 5 (a separator) and 20 with a step of 2 from y 1, item 2 ends at 50 and
// its box starts at 28. An index out of range leaves rect as the caller passed it, so callers must
// initialize it or check the index.
void ZamPopupMenuLFHandler::itemBBox(const ZamPopupMenu* menu, unsigned short index,
                                     ZamRect& rect, const ZamTransformer* t) const
{
    if (index >= menu->getCount())
        return;
    const unsigned int step = layout(menu).step;
    const ZamRect area = itemArea(menu, t);
    int bottom = area.y;
    for (unsigned short i = 0; i <= index; i++)
        bottom += int(itemHeight(menu, i) +
                      (menu->getItem(i)->_kind == ZamSeparatorItem ? 0 : step));
    const unsigned int h = itemHeight(menu, index) + step;
    rect = ZamRect(area.x, bottom - int(h), area.width, h);
}

// Adds up the same slots as forItems, so a change to the slot rule must be made in both. The check
// and submenu columns are not part of this width; computeBBox adds them.
void ZamPopupMenuLFHandler::sizes(const ZamPopupMenu* menu, unsigned int& w,
                                  unsigned int& h) const
{
    const Layout l = layout(menu);
    unsigned int widest = 0, total = 0;
    for (unsigned short i = 0; i < menu->getCount(); i++) {
        unsigned int iw = 0, ih = 0;
        menu->getItem(i)->sizes(menu->getPalette(), iw, ih, 1);
        widest = std::max(widest, iw);
        total += ih + (menu->getItem(i)->_kind == ZamSeparatorItem ? 0 : l.step);
    }
    w = widest + l.extraWidth;
    h = total + l.extraHeight;
}

// Asks the menu for its sizes rather than calling this handler's sizes directly, then widens the
// result by the look's columns.
void ZamPopupMenuLFHandler::computeBBox(const ZamPopupMenu* menu, unsigned int& w,
                                        unsigned int& h) const
{
    menu->sizes(w, h);
    w += layout(menu).columns;
}

int ZamPopupMenuLFHandler::escapeKeyDown(ZamPopupMenu* menu, ZamEvent& event) const
{
    // Only a menu bar's pull-down passes Escape up.
    menu->hide();
    // The cast also fails for a menu with no parent, so such a menu, like a submenu of another
    // popup, only hides itself. The event counts as handled in either case.
    if (dynamic_cast<ZamMenuBar*>(menu->getParentMenu()))
        _ZamSendMenuUp(menu, event);
    return 1;
}

// Unlike Escape, this passes the event up whatever the parent is, so a chain of open menus can
// close as a whole. The menu hides itself before the event leaves it.
int ZamPopupMenuLFHandler::F10KeyDown(ZamPopupMenu* menu, ZamEvent& event) const
{
    menu->hide();
    _ZamSendMenuUp(menu, event);
    return 1;
}

// Leaves p untouched when the index is out of range (-1 included), when the item has no submenu or
// when the submenu is already shown, so the caller has to tell those cases apart.
void ZamPopupMenuLFHandler::subMenuShowPoint(const ZamPopupMenu* menu, short index,
                                             ZamPoint& p) const
{
    if (index < 0 || index >= menu->getCount())
        return;
    const ZamPopupMenu* submenu = menu->getItem(index)->_submenu;
    if (!submenu || submenu->isShown())
        return;
    ZamRect item, holder;
    itemBBox(menu, static_cast<unsigned short>(index), item, nullptr);
    if (menu->getHolder())
        menu->getHolder()->globalBBox(holder);
    const Layout l = layout(menu);
    // The item's box is relative to the holder, so the holder's global position is added. With an
    // item at x 1 and 100 wide, a holder at 200 and a showDx of -7, x becomes 294, which makes the
    // submenu overlap its parent by 7 pixels.
    p.x = item.x + int(item.width) + holder.x + l.showDx;
    p.y = item.y + holder.y + l.showDy;
}

ZamColor* ZamPopupMenuLFHandler::getBackground(const ZamPopupMenu* menu) const
{
    return menu->getPalette()->getBackground();
}

// Motif ----------------------------------------------------------------

ZamPopupMenuLFHandler::Layout ZamPopupMenuMLFHandler::layout(const ZamPopupMenu* menu) const
{
    const int t = menu->getThickness();
    const unsigned int check = AnyItem(menu, IsChecked) ? 16 : 0;
    const unsigned int sub = AnyItem(menu, HasSubmenu) ? 13 : 0;
    return Layout{t, t, t, t, 2u * t, check, check + sub, 4u * t, 2u * t, -3, -t};
}

// When the display has no such cursor, the view keeps the one it has.
void ZamPopupMenuMLFHandler::setSelectionCursor(const ZamPopupMenu*, ZamContainer* view) const
{
    if (ZamCursor* cursor = display_->getCursor("right_ptr"))
        view->setCursor(cursor);
}

// Paints the frame, then for each item the highlight, the label and the marks, in that order,
// since each is drawn over the one before. The items use the region cut to the item area, so they
// cannot paint over the frame.
void ZamPopupMenuMLFHandler::draw(const ZamPopupMenu* menu, ZamPort* port,
                                  const ZamTransformer* t, const ZamRegion* clip, int) const
{
    const int th = menu->getThickness();
    ZamRect box;
    menu->boundingBox(box, t);
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  menu->_topShadowPalette, menu->_bottomShadowPalette, box,
                                  menu->getThickness(), clip);
    const ZamRect area = itemArea(menu, t);
    const ZamRegion region = DrawingRegion(area, clip);
    const ZamRect reduced = reducedArea(menu, area);
    const unsigned int accel = acceleratorWidth(menu);
    const int insensitive = !menu->isSensitive();
    forItems(menu, area.y, &region, [&](unsigned short i, int y, unsigned int h) {
        const ZamMenuItem* item = menu->getItem(i);
        const bool selected = i == menu->getSelection();
        const ZamRect highlight(area.x, y, area.width, h + 2 * th);
        if (selected && region.intersects(highlight))
            display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                          menu->_topShadowPalette, menu->_bottomShadowPalette,
                                          highlight, menu->getThickness(), &region);
        // A separator spans the full area at the top of its slot. Other items are moved down by
        // the thickness and indented by the thickness plus 5 on both sides, which keeps the label
        // inside the highlight's border.
        const ZamRect rect = item->_kind == ZamSeparatorItem
                                 ? ZamRect(area.x, y, area.width, h)
                                 : ZamRect(reduced.x + th + 5, y + th,
                                           Shrunk(reduced.width, 2 * th + 10), h);
        if (region.intersects(ZamRect(area.x, y, area.width, h + 2 * th))) {
            // An item is drawn as insensitive when either it or the whole menu is. The insensitive
            // palette may be null, and the menu's own palette then stands in.
            const ZamPalette* palette = item->_sensitive && !insensitive
                                            ? menu->getPalette()
                                            : menu->_insensitivePalette;
            item->draw(port, palette ? palette : menu->getPalette(), menu->_topShadowPalette,
                       menu->_bottomShadowPalette, rect, accel, &region);
        }
        if (item->_checked) {
            // The square is half the item's height, at most 8, and is centred in the 16-pixel
            // check column. With a height of 20 and a thickness of 2, the side is 8 and the square
            // starts 6 pixels from the area's left and 8 below the slot's top. The shadow palettes
            // are swapped relative to the frame, so it looks pressed in.
            const unsigned int side = std::min(h / 2, 8u);
            const ZamRect square(area.x + th + int(16 - side) / 2, y + th + int(h - side) / 2,
                                 side, side);
            if (region.intersects(square))
                display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                              menu->_bottomShadowPalette,
                                              menu->_topShadowPalette, square,
                                              menu->getThickness(), &region);
        }
        if (item->_submenu) {
            // The arrow starts one thickness inside the reduced area and points 9 pixels to the
            // right, into the submenu column. Its shadows trade places when the item is selected.
            const int x0 = reduced.x + int(reduced.width) - th;
            const int c = y + th + int(h / 2);
            ZamPoint points[3] = {ZamPoint(x0, c - 5), ZamPoint(x0 + 9, c), ZamPoint(x0, c + 5)};
            display_->drawReliefPolygon(
                port, menu->_invertedPalette,
                selected ? menu->_bottomShadowPalette : menu->_topShadowPalette,
                selected ? menu->_topShadowPalette : menu->_bottomShadowPalette, 3, points, 2,
                &region);
        }
    });
}

// Windows --------------------------------------------------------------

const ZamWindowsLFHandler* ZamPopupMenuWLFHandler::look() const
{
    return static_cast<const ZamWindowsLFHandler*>(lookFeelHandler_);
}

// Compares colour objects, not shades: a menu counts as using the default only while its palette
// holds the display's own default background.
bool ZamPopupMenuWLFHandler::usesDefaultBackground(const ZamPopupMenu* menu) const
{
    return menu->getPalette()->getBackground() == display_->getDefaultBackground();
}

// Both columns are always reserved, so checking an item never changes the width. For a widest item
// of 100, the menu is 100 + 4 + 23 = 127 wide, the area 125 and the reduced area 102, and draw
// takes off 2 more to give the item its 100.
ZamPopupMenuLFHandler::Layout ZamPopupMenuWLFHandler::layout(const ZamPopupMenu*) const
{
    return Layout{1, 1, 1, 1, 2, 16, 23, 4, 2, -7, 0};
}

void ZamPopupMenuWLFHandler::setSelectionCursor(const ZamPopupMenu*, ZamContainer* view) const
{
    if (ZamCursor* cursor = display_->getCursor("default"))
        view->setCursor(cursor);
}

// With the default background, a framed menu is filled with the look's menu palette, and a fill
// uses a palette's foreground; that is why a foreground is returned as the background here.
ZamColor* ZamPopupMenuWLFHandler::getBackground(const ZamPopupMenu* menu) const
{
    return usesDefaultBackground(menu) ? look()->getMenuPalette()->getForeground()
                                       : menu->getPalette()->getBackground();
}

// The change lands on the look's palettes, not on the menu's, so it affects everything else that
// draws with them until the mode is set back. The menu argument is not used.
void ZamPopupMenuWLFHandler::setMode(ZamPopupMenu*, ZamDrawMode mode) const
{
    for (const ZamPalette* palette : sharedPalettes())
        if (palette)
            palette->setMode(mode);
}

void ZamPopupMenuWLFHandler::setOverwrite(ZamPopupMenu*, int overwrite) const
{
    for (const ZamPalette* palette : sharedPalettes())
        if (palette)
            palette->setOverwrite(overwrite);
}

std::vector<const ZamPalette*> ZamPopupMenuWLFHandler::sharedPalettes() const
{
    return {look()->getFramePalette(), look()->getMenuPalette(), look()->getSelectionPalette()};
}

void ZamPopupMenuWLFHandler::draw(const ZamPopupMenu* menu, ZamPort* port,
                                  const ZamTransformer* t, const ZamRegion* clip,
                                  int frame) const
{
    const ZamPalette* framePalette = look()->getFramePalette();
    // A background of the menu's own wins in both cases; only a menu with the default background
    // takes the look's menu fill when framed, or its window fill when not.
    const ZamPalette* fill = !usesDefaultBackground(menu) ? menu->_invertedPalette
                             : frame                      ? look()->getMenuPalette()
                                                          : look()->getWindowPalette();
    ZamRect box;
    menu->boundingBox(box, t);
    display_->drawOutlineRectangle(port, framePalette, fill, box, clip);
    if (frame) {
        // The rectangle call takes no region, so the clip is put on the palette for the length of
        // this block. The same pattern is used below for each drawing call without a region
        // argument.
        ZamPaletteClip clipped(clip, {framePalette});
        display_->drawRectangle(port, framePalette,
                                ZamRect(box.x, box.y, Shrunk(box.width, 1), Shrunk(box.height, 1)));
    }

    const ZamRect area = itemArea(menu, t);
    const ZamRegion region = DrawingRegion(area, clip);
    const ZamRect reduced = reducedArea(menu, area);
    const unsigned int accel = acceleratorWidth(menu);
    const int insensitive = !menu->isSensitive();
    // The getter is not const, hence the cast. The result may be null, and a selected item then
    // falls back to its ordinary palette.
    ZamPalette* highlight = const_cast<ZamPopupMenu*>(menu)->getWHighlight();
    const ZamBitmap* check = GetCheckBitmap(display_);
    forItems(menu, area.y, &region, [&](unsigned short i, int y, unsigned int h) {
        const ZamMenuItem* item = menu->getItem(i);
        const bool selected = i == menu->getSelection();
        if (!region.intersects(ZamRect(area.x, y, area.width, h + 2)))
            return;
        if (item->_kind == ZamSeparatorItem) {
            ZamPaletteClip clipped(&region, {framePalette});
            display_->drawLine(port, framePalette, ZamPoint(area.x, y + int(h / 2)),
                               ZamPoint(area.x + int(area.width), y + int(h / 2)));
            return;
        }
        // The bar must be filled before the item is drawn, or it would cover the label. It is the
        // height plus the step of 2, so it fills the slot.
        if (selected) {
            const ZamPalette* selection = look()->getSelectionPalette();
            ZamPaletteClip clipped(&region, {selection});
            display_->fillRectangle(port, selection, ZamRect(area.x, y, area.width, h + 2));
        }
        // Selection is tested first, so a selected item takes the highlight palette even when it
        // is insensitive.
        const ZamPalette* palette = selected && highlight            ? highlight
                                    : item->_sensitive && !insensitive ? menu->getPalette()
                                                                       : menu->_insensitivePalette;
        if (!palette)
            palette = menu->getPalette();
        item->draw(port, palette, menu->_topShadowPalette, menu->_bottomShadowPalette,
                   ZamRect(reduced.x, y, Shrunk(reduced.width, 2), h), accel, &region);
        // The reduced area starts 16 pixels into the item area, so this puts the bitmap at the
        // area's left edge, in the check column.
        if (item->_checked && check)
            display_->drawBitmap(port, palette, check, ZamRect(reduced.x - 16, y, 16, h), &region,
                                 ZamPosLeft, 1);
        if (item->_submenu) {
            // The arrow begins where the reduced area ends and reaches 5 pixels into the 7 left
            // for it. For a slot at y 1 with height 20, the middle is 11 and the arrow runs from 7
            // to 17.
            const int r = reduced.x + int(reduced.width);
            const int c = y + int(h / 2);
            ZamPoint points[3] = {ZamPoint(r, c - 4), ZamPoint(r + 5, c + 1), ZamPoint(r, c + 6)};
            ZamPaletteClip clipped(&region, {palette});
            display_->fillPolyLine(port, palette, 3, points);
        }
    });
}

// Windows 95 -----------------------------------------------------------

ZamPopupMenuLFHandler::Layout ZamPopupMenuW95LFHandler::layout(const ZamPopupMenu*) const
{
    return Layout{3, 6, 3, 3, 2, 16, 28, 8, 10, -5, 0};
}

// The base call must stay qualified, since a plain call would recurse without end. The added
// palettes are ones this look's own drawing uses.
std::vector<const ZamPalette*> ZamPopupMenuW95LFHandler::sharedPalettes() const
{
    std::vector<const ZamPalette*> palettes = ZamPopupMenuWLFHandler::sharedPalettes();
    palettes.insert(palettes.end(),
                    {look()->getButtonFacePalette(), look()->getButtonHighlightPalette(),
                     look()->getButtonShadowPalette(), look()->getMenuTextPalette()});
    return palettes;
}

// Without a frame, this draws a plain outline with the window fill inside and ignores fill. With
// one, it draws two rings, each lighter at the top and left, and fills what they enclose: a box of
// 100 by 50 gets a fill of 96 by 46 starting at 2, 2.
void ZamPopupMenuW95LFHandler::drawFrame(const ZamRect& box, ZamPort* port,
                                         const ZamPalette* fill, const ZamRegion* clip,
                                         int frame) const
{
    const ZamPalette* framePalette = look()->getFramePalette();
    const int x = box.x, y = box.y, w = int(box.width), h = int(box.height);
    if (!frame) {
        const ZamPalette* window = look()->getWindowPalette();
        ZamPaletteClip clipped(clip, {framePalette, window});
        display_->drawRectangle(port, framePalette, box);
        display_->fillRectangle(port, window,
                                ZamRect(x + 1, y + 1, Shrunk(box.width, 2), Shrunk(box.height, 2)));
        return;
    }
    const ZamPalette* face = look()->getButtonFacePalette();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    const ZamPalette* dark = look()->getButtonShadowPalette();
    ZamPaletteClip clipped(clip, {face, framePalette, light, dark, fill});
    // The top and left lines stop one pixel short, so the corners they share with the right and
    // bottom lines take the darker colour.
    display_->drawLine(port, face, ZamPoint(x, y), ZamPoint(x + w - 2, y));
    display_->drawLine(port, face, ZamPoint(x, y), ZamPoint(x, y + h - 2));
    display_->drawLine(port, framePalette, ZamPoint(x, y + h - 1), ZamPoint(x + w - 1, y + h - 1));
    display_->drawLine(port, framePalette, ZamPoint(x + w - 1, y), ZamPoint(x + w - 1, y + h - 2));
    display_->drawLine(port, light, ZamPoint(x + 1, y + 1), ZamPoint(x + w - 3, y + 1));
    display_->drawLine(port, light, ZamPoint(x + 1, y + 2), ZamPoint(x + 1, y + h - 3));
    display_->drawLine(port, dark, ZamPoint(x + w - 2, y + 1), ZamPoint(x + w - 2, y + h - 3));
    display_->drawLine(port, dark, ZamPoint(x + 1, y + h - 2), ZamPoint(x + w - 2, y + h - 2));
    display_->fillRectangle(port, fill,
                            ZamRect(x + 2, y + 2, Shrunk(box.width, 4), Shrunk(box.height, 4)));
}

// Draws in whatever foreground the menu's palette has been given at that moment, so draw must set
// the item's colour before calling it. Passing a shifted area and y gives the light copy of an
// etched mark.
void ZamPopupMenuW95LFHandler::drawMarks(const ZamPopupMenu* menu, const ZamMenuItem* item,
                                         ZamPort* port, const ZamRect& reduced, int y,
                                         unsigned int h, const ZamRegion& region) const
{
    const ZamPalette* palette = menu->getPalette();
    ZamPaletteClip clipped(&region, {palette});
    if (item->_checked) {
        // Places the tick 4 pixels into the 16-pixel check column and centres its eight rows on
        // the item: with y 10 and height 20, it runs from 16 to 23.
        const int x0 = reduced.x - 12, y0 = y + int(h / 2) - 4;
        ZamPoint tick[7] = {ZamPoint(x0 + 7, y0),     ZamPoint(x0 + 2, y0 + 5),
                            ZamPoint(x0, y0 + 3),     ZamPoint(x0, y0 + 5),
                            ZamPoint(x0 + 2, y0 + 7), ZamPoint(x0 + 7, y0 + 2),
                            ZamPoint(x0 + 7, y0)};
        // The fill takes six points and closes itself; the outline needs the seventh, a repeat of
        // the first, to draw the last edge.
        display_->fillPolyLine(port, palette, 6, tick);
        display_->drawPolyLine(port, palette, 7, tick);
    }
    if (item->_submenu) {
        const int r = reduced.x + int(reduced.width);
        const int c = y + int(h / 2);
        ZamPoint points[3] = {ZamPoint(r, c - 4), ZamPoint(r + 4, c), ZamPoint(r, c + 4)};
        display_->fillPolyLine(port, palette, 3, points);
    }
}

void ZamPopupMenuW95LFHandler::draw(const ZamPopupMenu* menu, ZamPort* port,
                                    const ZamTransformer* t, const ZamRegion* clip,
                                    int frame) const
{
    // The menu's palette draws in the look's menu font and colour for the
    // call when it uses the display's defaults.
    ZamPalette* palette = menu->getPalette();
    const ZamPalette* system = frame ? look()->getMenuTextPalette() : look()->getTextPalette();
    const bool defaultFont = palette->getFont() == display_->getDefaultFont();
    // A foreground chosen by the application is kept; only the display's default is replaced by
    // the look's text colour. Font and colour are decided separately, so a menu may keep one and
    // take the other.
    const ZamColor* foreground = palette->getForeground() == display_->getDefaultForeground()
                                     ? system->getForeground()
                                     : palette->getForeground();
    if (defaultFont)
        display_->setFont(palette, system->getFont());

    const ZamPalette* menuPalette = look()->getMenuPalette();
    // Also compared with menuPalette further down, to tell whether the menu lies on the look's own
    // fill.
    const ZamPalette* fill = usesDefaultBackground(menu) ? menuPalette : menu->_invertedPalette;
    ZamRect box;
    menu->boundingBox(box, t);
    drawFrame(box, port, fill, clip, frame);

    const ZamRect area = itemArea(menu, t);
    const ZamRegion region = DrawingRegion(area, clip);
    const ZamRect reduced = reducedArea(menu, area);
    const unsigned int accel = acceleratorWidth(menu);
    const int insensitive = !menu->isSensitive();
    ZamPalette* highlight = const_cast<ZamPopupMenu*>(menu)->getWHighlight();
    const ZamPalette* light = look()->getButtonHighlightPalette();
    const ZamPalette* dark = look()->getButtonShadowPalette();
    forItems(menu, area.y, &region, [&](unsigned short i, int y, unsigned int h) {
        const ZamMenuItem* item = menu->getItem(i);
        const bool selected = i == menu->getSelection();
        if (!region.intersects(ZamRect(area.x, y, area.width, h + 2)))
            return;
        if (item->_kind == ZamSeparatorItem) {
            // A dark line with a light one directly below it looks like a groove cut into the
            // menu.
            ZamPaletteClip clipped(&region, {light, dark});
            display_->drawLine(port, dark, ZamPoint(area.x, y),
                               ZamPoint(area.x + int(area.width) - 1, y));
            display_->drawLine(port, light, ZamPoint(area.x, y + 1),
                               ZamPoint(area.x + int(area.width) - 1, y + 1));
            return;
        }
        if (selected) {
            const ZamPalette* selection = look()->getSelectionPalette();
            ZamPaletteClip clipped(&region, {selection});
            display_->fillRectangle(port, selection, ZamRect(area.x, y, area.width, h));
        }
        const ZamRect rect(reduced.x, y, Shrunk(reduced.width, 2), h);
        if (!item->_sensitive || insensitive) {
            // Etched: a light copy one pixel down and right, then the
            // text in the shadow colour.
            if (!selected && fill == menuPalette) {
                display_->setForeground(palette, light->getForeground());
                const ZamRect shifted(rect.x + 1, rect.y + 1, rect.width, rect.height);
                item->draw(port, palette, light, dark, shifted, accel, &region);
                drawMarks(menu, item, port,
                          ZamRect(reduced.x + 1, reduced.y, reduced.width, reduced.height),
                          y + 1, h, region);
            }
            display_->setForeground(palette, dark->getForeground());
        } else if (selected && highlight) {
            display_->setForeground(palette, highlight->getForeground());
        } else {
            // Set again for each item, because the palette is shared by the whole walk and may
            // still hold the shadow or highlight colour of the item before.
            display_->setForeground(palette, foreground);
        }
        item->draw(port, palette, light, dark, rect, accel, &region);
        drawMarks(menu, item, port, reduced, y, h, region);
    });
    // Undoes the changes made for the call, relying on the palette still reporting its own colour
    // and font while the display draws with others. An early return added above would leave the
    // menu's palette with the last item's colour and the look's font.
    display_->setForeground(palette, palette->getForeground());
    if (defaultFont)
        display_->setFont(palette, palette->getFont());
}
