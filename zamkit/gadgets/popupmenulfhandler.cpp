// The popup-menu look handlers.  Geometry is one walk shared by the looks
// (an item's slot is its height plus the look's step, a separator's its
// height alone); each look paints its frame, the highlight and the marks.
// Nothing is kept between calls: the menu's items, palettes and selection
// are read anew each time, so a change of look or of items shows at once.
#include <zamkit/gadgets/popupmenulfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/region.h>

#include <algorithm>

ZAM_LOOK_MODULE(z221mlfmenu, z221menu, ZamPopupMenu, ZamLookMotif,
                CreatePopupMenuMLFHandler, ZamPopupMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfmenu, z221menu, ZamPopupMenu, ZamLookWindows,
                CreatePopupMenuWLFHandler, ZamPopupMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfmenu, z221menu, ZamPopupMenu, ZamLookWindows95,
                CreatePopupMenuW95LFHandler, ZamPopupMenuW95LFHandler)

namespace {

bool AnyItem(const ZamPopupMenu* menu, bool (*test)(const ZamMenuItem&))
{
    for (unsigned short i = 0; i < menu->getCount(); i++)
        if (test(*menu->getItem(i)))
            return true;
    return false;
}

bool IsChecked(const ZamMenuItem& item) { return item._checked != 0; }
bool HasSubmenu(const ZamMenuItem& item) { return item._submenu != nullptr; }

unsigned int Shrunk(unsigned int size, int by) { return size > unsigned(by) ? size - by : 0; }

} // namespace

unsigned int ZamPopupMenuLFHandler::itemHeight(const ZamPopupMenu* menu,
                                               unsigned short index) const
{
    unsigned int w = 0, h = 0;
    menu->getItem(index)->sizes(menu->getPalette(), w, h, 1);
    return h;
}

ZamRect ZamPopupMenuLFHandler::itemArea(const ZamPopupMenu* menu, const ZamTransformer* t) const
{
    const Layout l = layout(menu);
    ZamRect box;
    menu->boundingBox(box, t);
    return ZamRect(box.x + l.left, box.y + l.top, Shrunk(box.width, l.left + l.right),
                   Shrunk(box.height, l.top + l.bottom));
}

ZamRect ZamPopupMenuLFHandler::reducedArea(const ZamPopupMenu* menu, const ZamRect& area) const
{
    const Layout l = layout(menu);
    return ZamRect(area.x + int(l.checkColumn), area.y, Shrunk(area.width, int(l.columns)),
                   area.height);
}

unsigned int ZamPopupMenuLFHandler::acceleratorWidth(const ZamPopupMenu* menu) const
{
    unsigned int widest = 0;
    for (unsigned short i = 0; i < menu->getCount(); i++)
        widest = std::max(widest, menu->getItem(i)->getAcceleratorSize(menu->getPalette()));
    return widest;
}

template <typename Paint>
void ZamPopupMenuLFHandler::forItems(const ZamPopupMenu* menu, int top, const ZamRegion* clip,
                                     Paint paint) const
{
    const unsigned int step = layout(menu).step;
    int y = top;
    for (unsigned short i = 0; i < menu->getCount(); i++) {
        if (clip && y > clip->boundingBox().y + int(clip->boundingBox().height))
            return;
        const unsigned int h = itemHeight(menu, i);
        paint(i, y, h);
        y += int(h + (menu->getItem(i)->_kind == ZamSeparatorItem ? 0 : step));
    }
}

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

void ZamPopupMenuLFHandler::computeBBox(const ZamPopupMenu* menu, unsigned int& w,
                                        unsigned int& h) const
{
    sizes(menu, w, h);
    w += layout(menu).columns;
}

int ZamPopupMenuLFHandler::escapeKeyDown(ZamPopupMenu* menu, ZamEvent& event) const
{
    // Only a menu bar's pull-down passes Escape up.
    menu->hide();
    if (dynamic_cast<ZamMenuBar*>(menu->getParentMenu()))
        _ZamSendMenuUp(menu, event);
    return 1;
}

int ZamPopupMenuLFHandler::F10KeyDown(ZamPopupMenu* menu, ZamEvent& event) const
{
    menu->hide();
    _ZamSendMenuUp(menu, event);
    return 1;
}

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

void ZamPopupMenuMLFHandler::setSelectionCursor(const ZamPopupMenu*, ZamContainer* view) const
{
    if (ZamCursor* cursor = display_->getCursor("right_ptr"))
        view->setCursor(cursor);
}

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
    const ZamRect reduced = reducedArea(menu, area);
    const unsigned int accel = acceleratorWidth(menu);
    const int insensitive = !menu->isSensitive();
    forItems(menu, area.y, clip, [&](unsigned short i, int y, unsigned int h) {
        const ZamMenuItem* item = menu->getItem(i);
        if (i == menu->getSelection())
            display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                          menu->_topShadowPalette, menu->_bottomShadowPalette,
                                          ZamRect(area.x, y, area.width, h + 2 * th),
                                          menu->getThickness(), clip);
        const ZamRect rect = item->_kind == ZamSeparatorItem
                                 ? ZamRect(area.x, y, area.width, h)
                                 : ZamRect(reduced.x + th + 5, y + th,
                                           Shrunk(reduced.width, 2 * th + 10), h);
        const ZamPalette* palette = item->_sensitive && !insensitive
                                        ? menu->getPalette()
                                        : menu->_insensitivePalette;
        item->draw(port, palette ? palette : menu->getPalette(), menu->_topShadowPalette,
                   menu->_bottomShadowPalette, rect, accel, clip);
        if (item->_checked) {
            const unsigned int side = std::min(h / 2, 8u);
            display_->drawReliefRectangle(
                port, menu->getPalette(), menu->_invertedPalette, menu->_bottomShadowPalette,
                menu->_topShadowPalette,
                ZamRect(area.x + th + int(16 - side) / 2, y + th + int(h - side) / 2, side, side),
                menu->getThickness(), clip);
        }
        if (item->_submenu) {
            const int x0 = reduced.x + int(reduced.width) - th;
            const int c = y + th + int(h / 2);
            ZamPoint points[3] = {ZamPoint(x0, c - 5), ZamPoint(x0 + 9, c), ZamPoint(x0, c + 5)};
            const bool selected = i == menu->getSelection();
            display_->drawReliefPolygon(
                port, menu->_invertedPalette,
                selected ? menu->_bottomShadowPalette : menu->_topShadowPalette,
                selected ? menu->_topShadowPalette : menu->_bottomShadowPalette, 3, points, 2,
                clip);
        }
    });
}

// Windows --------------------------------------------------------------

ZamPopupMenuLFHandler::Layout ZamPopupMenuWLFHandler::layout(const ZamPopupMenu*) const
{
    return Layout{1, 1, 1, 1, 2, 16, 23, 4, 2, -7, 0};
}

void ZamPopupMenuWLFHandler::setSelectionCursor(const ZamPopupMenu*, ZamContainer* view) const
{
    if (ZamCursor* cursor = display_->getCursor("default"))
        view->setCursor(cursor);
}

void ZamPopupMenuWLFHandler::drawItems(const ZamPopupMenu* menu, ZamPort* port,
                                       const ZamRect& area, const ZamRegion* clip,
                                       int highlightStep) const
{
    const ZamRect reduced = reducedArea(menu, area);
    const unsigned int accel = acceleratorWidth(menu);
    const int insensitive = !menu->isSensitive();
    ZamPalette* highlight = const_cast<ZamPopupMenu*>(menu)->getWHighlight();
    forItems(menu, area.y, clip, [&](unsigned short i, int y, unsigned int h) {
        const ZamMenuItem* item = menu->getItem(i);
        const bool selected = i == menu->getSelection();
        if (item->_kind == ZamSeparatorItem) {
            display_->drawLine(port, menu->getPalette(), ZamPoint(area.x, y + int(h / 2)),
                               ZamPoint(area.x + int(area.width), y + int(h / 2)));
            return;
        }
        if (selected && highlight)
            display_->fillRectangle(port, highlight, ZamRect(area.x, y, area.width,
                                                             h + unsigned(highlightStep)));
        const ZamPalette* palette = selected && highlight ? highlight
                                    : item->_sensitive && !insensitive
                                        ? menu->getPalette()
                                        : menu->_insensitivePalette;
        if (!palette)
            palette = menu->getPalette();
        item->draw(port, palette, menu->_topShadowPalette, menu->_bottomShadowPalette,
                   ZamRect(reduced.x, y, Shrunk(reduced.width, 2), h), accel, clip);
        if (item->_submenu) {
            const int r = reduced.x + int(reduced.width);
            const int c = y + int(h / 2);
            ZamPoint points[3] = {ZamPoint(r, c - 4), ZamPoint(r + 5, c + 1), ZamPoint(r, c + 6)};
            display_->fillPolyLine(port, palette, 3, points);
        }
    });
}

void ZamPopupMenuWLFHandler::draw(const ZamPopupMenu* menu, ZamPort* port,
                                  const ZamTransformer* t, const ZamRegion* clip,
                                  int frame) const
{
    ZamRect box;
    menu->boundingBox(box, t);
    display_->drawOutlineRectangle(port, menu->getPalette(), menu->_invertedPalette, box, clip);
    if (frame)
        display_->drawRectangle(port, menu->getPalette(),
                                ZamRect(box.x, box.y, Shrunk(box.width, 1), Shrunk(box.height, 1)));
    drawItems(menu, port, itemArea(menu, t), clip, 2);
}

// Windows 95 -----------------------------------------------------------

ZamPopupMenuLFHandler::Layout ZamPopupMenuW95LFHandler::layout(const ZamPopupMenu*) const
{
    return Layout{3, 6, 3, 3, 2, 16, 28, 8, 10, -5, 0};
}

void ZamPopupMenuW95LFHandler::draw(const ZamPopupMenu* menu, ZamPort* port,
                                    const ZamTransformer* t, const ZamRegion* clip,
                                    int frame) const
{
    ZamRect box;
    menu->boundingBox(box, t);
    if (frame)
        display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                      menu->_topShadowPalette, menu->_bottomShadowPalette, box,
                                      2, clip);
    else
        display_->drawOutlineRectangle(port, menu->getPalette(), menu->_invertedPalette, box,
                                       clip);
    drawItems(menu, port, itemArea(menu, t), clip, 0);
}
