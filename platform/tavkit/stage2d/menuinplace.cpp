// A popup menu drawn in place on its stage, as an editor shows a menu it
// edits: the items go down a column inside a relief of the menu's
// thickness, a text item as its label (a bitmap item as its bitmap, or its
// file's name while the bitmap cannot be read), an actor item as its
// actor's gadget drawn at the row's start, a separator as an etched
// line, a checked item with a mark before it.  The selected item is drawn
// on the shadow colour, as a string list draws its selection.  Rows are
// laid out in the stage's coordinates from the menu's corner, so that the
// role finds the item under a press without the gadget.
#include "stage2d/clippedfill.h"

#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/menu.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// Room around a row's content, and the width kept for the check mark.
constexpr int rowMargin = 2;
constexpr int markWidth = 14;
constexpr int separatorHeight = 6;

ZamFont* fontOf(const TavPopupMenu* menu)
{
    ZamDisplay* display = menu->director()->display();
    return display ? display->getDefaultPalette()->getFont() : nullptr;
}

std::string shownText(const TavMenuItem& item)
{
    return item.getBitmapName()[0] ? item.getBitmapName() : item.getText();
}

int rowHeight(const TavPopupMenu* menu, const TavMenuItem& item)
{
    if (item.isSeparator())
        return separatorHeight;
    ZamFont* font = fontOf(menu);
    int height = font ? font->getAscent() + font->getDescent() : 12;
    if (item.getActor())
        height = std::max(height, item.getActor()->bbox2d().height);
    else if (item.getBitmap())
        height = std::max(height, item.getBitmap()->height());
    return height + 2 * rowMargin;
}

int rowWidth(const TavPopupMenu* menu, const TavMenuItem& item)
{
    if (item.isSeparator())
        return 0;
    if (item.getActor())
        return item.getActor()->bbox2d().width;
    if (item.getBitmap())
        return item.getBitmap()->width();
    ZamDisplay* display = menu->director()->display();
    std::string text = shownText(item);
    return display ? display->mnemonicLabelSize(text.c_str(), fontOf(menu))
                   : 8 * int(text.size());
}

} // namespace

void TavPopupMenu::fitToContents()
{
    int width = 0, height = 0;
    for (const auto& item : items_) {
        width = std::max(width, rowWidth(this, *item));
        height += rowHeight(this, *item);
    }
    int inset = int(thickness_);
    moveResize2d(Tav2dRect(rect_.x, rect_.y, width + markWidth + 2 * (rowMargin + inset),
                           std::max(1, height + 2 * inset)));
}

void TavPopupMenu::shown(int on)
{
    if (on && (rect_.width <= 0 || rect_.height <= 0))
        fitToContents();
}

Tav2dRect TavPopupMenu::placedItemBox(unsigned index) const
{
    if (index >= items_.size())
        return Tav2dRect();
    int inset = int(thickness_);
    int y = rect_.y + inset;
    for (unsigned i = 0; i < index; i++)
        y += rowHeight(this, *items_[i]);
    return Tav2dRect(rect_.x + inset, y, std::max(1, rect_.width - 2 * inset),
                     rowHeight(this, *items_[index]));
}

long TavPopupMenu::placedItemAt(const Tav2dPoint& point) const
{
    for (unsigned i = 0; i < items_.size(); i++)
        if (placedItemBox(i).contains(point.x, point.y))
            return long(i);
    return -1;
}

void TavPopupMenu::select(long index)
{
    selected_ = short(index >= 0 && index < long(items_.size()) ? index : -1);
    lookChanged();
}

void TavPopupMenu::setItemFlag(unsigned index, unsigned flag, int on)
{
    if (TavMenuItem* item = getItem(index)) {
        item->setFlag(flag, on);
        rebuild();
        lookChanged();
    }
}

void TavPopupMenu::setItemCallbackName(unsigned index, const char* name)
{
    if (TavMenuItem* item = getItem(index))
        item->setCallbackName(name);
}

void TavPopupMenu::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect box;
    g->boundingBox(box, t);
    const int dx = box.x - rect_.x, dy = box.y - rect_.y;
    tavkit::fillInside(display, port, g->_invertedPalette, box, clip);
    display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                 g->_bottomShadowPalette, box, (unsigned short)thickness_, clip);
    // Rows that no longer fit inside the relief (items added since the
    // menu was sized) wait for the menu to be fitted again.
    const int bottom = rect_.y + rect_.height - int(thickness_);
    for (unsigned i = 0; i < items_.size(); i++) {
        const TavMenuItem& item = *items_[i];
        Tav2dRect b = placedItemBox(i);
        if (b.y + b.height > bottom)
            break;
        ZamRect row(b.x + dx, b.y + dy, unsigned(b.width), unsigned(b.height));
        if (item.isSeparator()) {
            int y = row.y + row.height / 2;
            display->drawLine(port, g->_bottomShadowPalette, ZamPoint(row.x, y),
                              ZamPoint(row.x + int(row.width) - 1, y));
            display->drawLine(port, g->_topShadowPalette, ZamPoint(row.x, y + 1),
                              ZamPoint(row.x + int(row.width) - 1, y + 1));
            continue;
        }
        if (selected_ == long(i))
            tavkit::fillInside(display, port, g->_topShadowPalette, row, clip);
        if (item.isChecked())
            display->fillRectangle(port, g->getPalette(),
                                   ZamRect(row.x + rowMargin + 2, row.y + int(row.height) / 2 - 3,
                                           6, 6));
        ZamRect content(row.x + markWidth + rowMargin, row.y,
                        unsigned(std::max(1, int(row.width) - markWidth - rowMargin)), row.height);
        int sensitive = !(item.getFlags() & TavMenuInsensitive);
        if (Tav2dActor* actor = item.getActor()) {
            ZamGadget* shown = actor->gadget();
            ZamRect own;
            shown->boundingBox(own, nullptr);
            ZamTransformer there(ZamPoint(content.x - own.x,
                                          content.y + (int(content.height) - int(own.height)) / 2 -
                                              own.y));
            shown->draw(port, &there, clip);
        } else if (item.getBitmap())
            display->drawBitmap(port, g->getPalette(), item.getBitmap()->zam(), content, clip,
                                ZamPosLeft, 1);
        else
            display->drawMnemonicLabel(port, g->getPalette(), labelText(shownText(item)).c_str(),
                                       content, clip, ZamPosLeft, sensitive);
    }
}

// TavPopupMenuRole.

int TavPopupMenuRole::input2d(TavActor* actor, const TavEvent& event, TavStage*)
{
    auto* menu = dynamic_cast<TavPopupMenu*>(actor);
    if (!menu || event.type != TavEvButtonDown || event.button != button)
        return 0;
    long index = menu->placedItemAt(event.point());
    if (index < 0 || !isSelectable(menu->getItem(unsigned(index))))
        return 0;
    menu->select(index);
    menu->fire(0);
    return 1;
}

int TavPopupMenuRole::isSelectable(TavMenuItem* item) const
{
    return item && !item->isSeparator() &&
           !(item->getFlags() & (TavMenuInsensitive | TavMenuReadOnly));
}
