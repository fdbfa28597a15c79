// The option-menu look handlers.  Both draw the chosen label (nothing for
// an index that names no item) beside a marker; they differ in the frame,
// the marker and where the list opens.
#include <zamkit/gadgets/optionmenulfhandler.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/graphics/gadgetholder.h>

ZAM_LOOK_MODULE(z221mlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookMotif,
                CreateOptionMenuMLFHandler, ZamOptionMenuMLFHandler)
ZAM_LOOK_MODULE(z221wlfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows,
                CreateOptionMenuWLFHandler, ZamOptionMenuWLFHandler)
ZAM_LOOK_MODULE(z221w95lfoptmenu, z221optmenu, ZamOptionMenu, ZamLookWindows95,
                CreateOptionMenuW95LFHandler, ZamOptionMenuW95LFHandler)

namespace {

// The origin of the menu's view on the screen; (0, 0) without a holder.
ZamPoint ViewOrigin(const ZamOptionMenu* menu)
{
    ZamRect global;
    if (menu->getHolder())
        menu->getHolder()->globalBBox(global);
    return ZamPoint(global.x, global.y);
}

void DrawLabel(ZamDisplay* display, const ZamOptionMenu* menu, ZamPort* port,
               const ZamRect& where, ZamPosition position)
{
    const char* label = menu->getLabel();
    if (!label)
        return;
    const ZamFont* font = menu->getPalette()->getFont();
    const int baseline = where.y + (int(where.height) + font->getAscent() - font->getDescent()) / 2;
    const int x = position == ZamPosCenter ? where.x + int(where.width) / 2 : where.x;
    display->drawString(port, menu->getPalette(), ZamPoint(x, baseline), label, -1, position);
}

} // namespace

void ZamOptionMenuMLFHandler::draw(const ZamOptionMenu* menu, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect box;
    menu->boundingBox(box, t);
    const int th = menu->getThickness();
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  menu->_topShadowPalette, menu->_bottomShadowPalette, box,
                                  menu->getThickness(), clip);
    if (box.width < 24u + 2 * th || box.height < 9u + 2 * th)
        return;
    const int mid = box.y + int(box.height) / 2;
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  menu->_topShadowPalette, menu->_bottomShadowPalette,
                                  ZamRect(box.x + int(box.width) - th - 19, mid - 3, 14, 6), 2,
                                  clip);
    DrawLabel(display_, menu, port,
              ZamRect(box.x + th, box.y + th, box.width - 2 * th - 24, box.height - 2 * th),
              ZamPosCenter);
}

void ZamOptionMenuMLFHandler::computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const
{
    ZamRect box;
    menu->boundingBox(box, menu->getTransformer());
    const ZamPoint origin = ViewOrigin(menu);
    ZamRect item;
    const ZamOptionMenuPopup* popup = menu->getPopup();
    if (menu->getSelected() >= 0 && menu->getSelected() < popup->getCount())
        popup->itemBBox(static_cast<unsigned short>(menu->getSelected()), item, nullptr);
    p.x = origin.x + box.x;
    p.y = origin.y + box.y + int(box.height) - int(box.height) / 2 - item.y - int(item.height) / 2;
}

void ZamOptionMenuWLFHandler::draw(const ZamOptionMenu* menu, ZamPort* port,
                                   const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamRect box;
    menu->boundingBox(box, t);
    display_->drawOutlineRectangle(port, menu->getPalette(), menu->_invertedPalette, box, clip);
    if (box.width < 24 || box.height < 4)
        return;
    // The drop-down button, drawn pressed while the pointer is on it.
    const ZamRect arrow(box.x + int(box.width) - 18, box.y + 2, 16, box.height - 4);
    const int pressed = menu->isArrowPressed();
    display_->drawReliefRectangle(port, menu->getPalette(), menu->_invertedPalette,
                                  pressed ? menu->_bottomShadowPalette : menu->_topShadowPalette,
                                  pressed ? menu->_topShadowPalette : menu->_bottomShadowPalette,
                                  arrow, 2, clip);
    const int cx = arrow.x + 8 + pressed, cy = arrow.y + int(arrow.height) / 2 + pressed;
    ZamPoint glyph[3] = {ZamPoint(cx - 4, cy - 2), ZamPoint(cx + 4, cy - 2), ZamPoint(cx, cy + 2)};
    display_->fillPolyLine(port, menu->getPalette(), 3, glyph);
    DrawLabel(display_, menu, port, ZamRect(box.x + 4, box.y + 2, box.width - 24, box.height - 4),
              ZamPosLeft);
}

void ZamOptionMenuWLFHandler::computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const
{
    ZamRect box;
    menu->boundingBox(box, menu->getTransformer());
    const ZamPoint origin = ViewOrigin(menu);
    p.x = origin.x + box.x;
    p.y = origin.y + box.y + int(box.height);
}
