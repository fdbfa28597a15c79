// TavStringList draws itself in its gadget's look palettes: a sunken relief,
// the rows of items inside it, the selected ones in the colours that the
// GUI toolkit's lists give a selection in the display's look, and the
// scroll bars it shows along the right side and the bottom, each a trough
// with a thumb as long as the part it shows.  Rows are as high as the font
// or the tallest bitmap; the bitmaps of the items stand in one column, as
// wide as the widest, so that the labels line up.
//
// Record, after TavReliefRectangle's (files of the first version hold none
// and the items without their bitmaps and layout):
//   TavStringList count ("label" "bitmap") ... selectedCount index ...
//                 labelPosition space exclusive horizontalBar verticalBar
#include "stage2d/clippedfill.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/stream.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned long largestList = 100000;
constexpr int barWidth = 14;
// Rows the wheel scrolls a notch.
constexpr int wheelStep = 3;

ZamRect boxOf(const ZamGadget* gadget, const ZamTransformer* t)
{
    ZamRect r;
    gadget->boundingBox(r, t);
    return r;
}

int readFlag(TavIStream& in, const char* what)
{
    int flag = 0;
    if (in.get(flag) && flag != 0 && flag != 1)
        in.fail("%s flag %d is neither 0 nor 1", what, flag);
    return flag;
}

// The palettes of a selected item's row and of its text, as the GUI
// toolkit's lists show a selected item: in the Motif look the list's
// colours exchanged, in the Windows looks the highlight's colours.
void selectionPalettes(const ZamGadget* g, ZamDisplay* display, const ZamPalette*& fill,
                       const ZamPalette*& text)
{
    const auto* windows =
        dynamic_cast<const ZamWindowsLFHandler*>(display->getLookFeelHandler());
    if (!windows) {
        fill = g->getPalette();
        text = g->_invertedPalette;
        return;
    }
    fill = windows->getSelectionPalette();
    const ZamPalette* colours = windows->getHighlightTextPalette();
    const ZamPalette* own = g->getPalette();
    text = display->getPalette(colours->getBackground(), colours->getForeground(), nullptr, nullptr,
                               own->getFont(), own->getLineStyle(), own->getLineWidth(),
                               own->getFillStyle(), own->getArcMode(), own->getFillRule());
}

// Where the thumb of a bar stands in its trough, of the length, when the
// part from..to of the whole (fractions of it) shows: its start and its
// length, never so short that it cannot be caught.
void thumbIn(unsigned length, double from, double to, int& start, unsigned& span)
{
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    start = int(length * from);
    span = std::min(length, unsigned(std::max(6.0, length * (to - from))));
}

} // namespace

TavStringList::TavStringList(TavDirector* director, const Tav2dRect& rect, unsigned count,
                             const char* const* items)
    : TavReliefRectangle(director, rect, -2, 1)
{
    setItems(count, items);
}

TavStringList::TavStringList(TavIStream& in) : TavReliefRectangle(in, 1, -2, 1)
{
    readItems(in);
}

TavStringList::TavStringList(const TavStringList& other)
    : TavReliefRectangle(other), items_(other.items_), top_(other.top_), left_(other.left_),
      exclusive_(other.exclusive_), labelPosition_(other.labelPosition_), space_(other.space_),
      hBar_(other.hBar_), vBar_(other.vBar_)
{
    for (Item& item : items_)
        if (item.bitmap)
            item.bitmap->lock();
}

TavStringList::~TavStringList()
{
    for (Item& item : items_)
        hold(item, nullptr);
}

void TavStringList::hold(Item& item, TavBitmap* bitmap)
{
    if (bitmap)
        bitmap->lock();
    if (item.bitmap)
        item.bitmap->unLock();
    item.bitmap = bitmap;
    item.bitmapName = bitmap ? bitmap->getName() : "";
}

void TavStringList::readItems(TavIStream& in)
{
    unsigned long count = 0, selected = 0;
    in.expect("TavStringList");
    in.getCount(count, largestList);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        Item item;
        in.getString(item.label);
        if (in.version >= 2)
            in.getString(item.bitmapName);
        if (in.ok() && !item.bitmapName.empty() && in.director && in.director->xDisplay())
            if ((item.bitmap = TavBitmap::read(in.director, item.bitmapName.c_str())))
                item.bitmap->lock();
        items_.push_back(item);
    }
    // The first version holds one index, -1 for none.
    auto select = [&](long index, long least) {
        if (index < least || index >= long(items_.size()))
            in.fail("selected item %ld is not in the list", index);
        else if (index >= 0)
            items_[std::size_t(index)].selected = true;
    };
    if (in.version < 2) {
        long index = -1;
        if (in.get(index))
            select(index, -1);
        return;
    }
    in.getCount(selected, largestList);
    for (unsigned long i = 0; i < selected && in.ok(); i++) {
        long index = -1;
        if (in.get(index))
            select(index, 0);
    }
    unsigned space = 0;
    in.get(labelPosition_);
    in.get(space);
    exclusive_ = readFlag(in, "exclusive");
    hBar_ = readFlag(in, "scroll bar");
    vBar_ = readFlag(in, "scroll bar");
    if (in.ok() && ((labelPosition_ != TavLeft && labelPosition_ != TavRight) || space > 65535))
        in.fail("list layout %d %u is out of range", labelPosition_, space);
    space_ = (unsigned short)space;
}

void TavStringList::writeItems(TavOStream& out) const
{
    out.word("TavStringList").put(count());
    for (const Item& item : items_)
        out.putString(item.label.c_str()).putString(item.bitmapName.c_str());
    unsigned selected = unsigned(std::count_if(items_.begin(), items_.end(),
                                               [](const Item& i) { return i.selected; }));
    out.put(selected);
    for (std::size_t i = 0; i < items_.size(); i++)
        if (items_[i].selected)
            out.put(unsigned(i));
    out.put(labelPosition_).put(unsigned(space_)).put(exclusive_).put(hBar_).put(vBar_);
    out.newline();
}

void TavStringList::write(TavOStream& out) const
{
    TavReliefRectangle::write(out);
    writeItems(out);
}

// Items.

const char* TavStringList::getLabel(unsigned i) const
{
    return i < items_.size() ? items_[i].label.c_str() : nullptr;
}

TavBitmap* TavStringList::getBitmap(unsigned i) const
{
    return i < items_.size() ? items_[i].bitmap : nullptr;
}

void TavStringList::setItems(unsigned count, const char* const* labels, TavBitmap* const* bitmaps)
{
    for (Item& item : items_)
        hold(item, nullptr);
    items_.clear();
    for (unsigned i = 0; i < count && labels; i++) {
        items_.emplace_back();
        items_.back().label = labels[i] ? labels[i] : "";
        hold(items_.back(), bitmaps ? bitmaps[i] : nullptr);
    }
    top_ = 0;
    left_ = 0;
    changes_++;
    lookChanged();
}

void TavStringList::addItem(const char* label, TavBitmap* bitmap)
{
    items_.emplace_back();
    items_.back().label = label ? label : "";
    hold(items_.back(), bitmap);
    lookChanged();
}

void TavStringList::setItem(unsigned i, const char* label, TavBitmap* bitmap)
{
    if (i >= items_.size())
        return;
    items_[i].label = label ? label : "";
    hold(items_[i], bitmap);
    lookChanged();
}

void TavStringList::removeItem(unsigned i)
{
    if (i >= items_.size())
        return;
    hold(items_[i], nullptr);
    items_.erase(items_.begin() + i);
    changes_++;
    setTop(top_);
}

void TavStringList::empty()
{
    setItems(0, nullptr);
}

// Selection.

long TavStringList::getFirstSelectedItem() const
{
    auto first = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
    return first == items_.end() ? -1 : long(first - items_.begin());
}

int TavStringList::isItemSelected(unsigned i) const
{
    return i < items_.size() && items_[i].selected;
}

void TavStringList::setSelectedItem(long i, int fire)
{
    for (std::size_t j = 0; j < items_.size(); j++)
        items_[j].selected = long(j) == i;
    lookChanged();
    if (fire && i >= 0 && i < long(items_.size()))
        this->fire(1);
}

void TavStringList::setExclusive(int on)
{
    exclusive_ = on != 0;
    // An exclusive list keeps its first selected item alone.
    if (exclusive_)
        setSelectedItem(getFirstSelectedItem(), 0);
}

// Layout.

void TavStringList::labelBitmapSpace(unsigned short space)
{
    space_ = space;
    lookChanged();
}

void TavStringList::labelBitmapPosition(int position)
{
    if (position != TavLeft && position != TavRight)
        return;
    labelPosition_ = position;
    lookChanged();
}

void TavStringList::showScrollBar(int position)
{
    (position == TavHorizontal ? hBar_ : vBar_) = 1;
    lookChanged();
}

void TavStringList::hideScrollBar(int position)
{
    (position == TavHorizontal ? hBar_ : vBar_) = 0;
    if (position == TavHorizontal)
        left_ = 0;
    lookChanged();
}

int TavStringList::hasScrollBar(int position) const
{
    return position == TavHorizontal ? hBar_ : position == TavVertical ? vBar_ : 0;
}

int TavStringList::lineHeight() const
{
    const ZamPalette* palette = gadget_ ? gadget_->getPalette() : nullptr;
    ZamFont* font = palette ? palette->getFont() : nullptr;
    int height = font ? font->getAscent() + font->getDescent() : 12;
    for (const Item& item : items_)
        if (item.bitmap)
            height = std::max(height, item.bitmap->height());
    return height + 2;
}

int TavStringList::bitmapWidth() const
{
    int width = 0;
    for (const Item& item : items_)
        if (item.bitmap)
            width = std::max(width, item.bitmap->width());
    return width;
}

Tav2dRect TavStringList::itemsRect() const
{
    int inset = (hasBorder() ? std::abs(thickness()) : 0) + 1;
    return Tav2dRect(rect_.x + inset, rect_.y + inset,
                     std::max(1, rect_.width - 2 * inset - (vBar_ ? barWidth : 0)),
                     std::max(1, rect_.height - 2 * inset - (hBar_ ? barWidth : 0)));
}

int TavStringList::rows() const
{
    return std::max(1, itemsRect().height / lineHeight());
}

void TavStringList::setTop(long top)
{
    top_ = std::clamp(top, 0L, std::max(0L, long(items_.size()) - rows()));
    lookChanged();
}

int TavStringList::itemsWidth() const
{
    const ZamPalette* palette = gadget_ ? gadget_->getPalette() : nullptr;
    ZamFont* font = palette ? palette->getFont() : nullptr;
    int widest = 0;
    for (const Item& item : items_)
        widest = std::max(widest, font ? int(font->stringWidth(item.label.c_str(),
                                                               int(item.label.size())))
                                       : 0);
    int bitmaps = bitmapWidth();
    return 4 + widest + (bitmaps ? bitmaps + space_ : 0);
}

void TavStringList::fitScrollBars()
{
    const int hadH = hBar_, hadV = vBar_;
    // The horizontal bar takes a row, which may call for the vertical
    // bar, which narrows the items: two rounds settle both.
    for (int round = 0; round < 2; round++) {
        vBar_ = long(items_.size()) > rows();
        hBar_ = itemsWidth() > itemsRect().width;
    }
    left_ = std::clamp(left_, 0, std::max(0, itemsWidth() - itemsRect().width));
    top_ = std::clamp(top_, 0L, std::max(0L, long(items_.size()) - rows()));
    if (hBar_ != hadH || vBar_ != hadV)
        lookChanged();
}

void TavStringList::fitToContents()
{
    int inset = (hasBorder() ? std::abs(thickness()) : 0) + 1;
    int width = itemsWidth() + 2 * inset + (vBar_ ? barWidth : 0);
    int height = std::max(1, int(items_.size())) * lineHeight() + 2 * inset +
                 (hBar_ ? barWidth : 0);
    moveResize2d(Tav2dRect(rect_.x, rect_.y, width, height));
}

Tav2dRect TavStringList::itemBox(unsigned i) const
{
    Tav2dRect area = itemsRect();
    int line = lineHeight();
    int y = area.y + int(long(i) - top_) * line;
    if (long(i) < top_ || i >= items_.size() || y + line > area.y + area.height)
        return Tav2dRect();
    return Tav2dRect(area.x, y, area.width, line);
}

void TavStringList::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect box = boxOf(g, t);
    // The rest is laid out in the stage's coordinates, moved to the box.
    const int dx = box.x - rect_.x, dy = box.y - rect_.y;
    tavkit::fillInside(display, port, g->_invertedPalette, box, clip);
    drawRelief(port, box, clip);
    Tav2dRect area = itemsRect();
    const ZamRect itemsBox(area.x + dx, area.y + dy, unsigned(area.width), unsigned(area.height));
    ZamRegion inside(clip ? *clip : ZamRegion(itemsBox));
    inside.intersection(itemsBox);
    int line = lineHeight();
    int bitmaps = bitmapWidth();
    for (long i = top_; i < long(items_.size()) && (i - top_ + 1) * line <= area.height; i++) {
        const Item& item = items_[std::size_t(i)];
        ZamRect row(area.x + dx, area.y + dy + int(i - top_) * line, unsigned(area.width),
                    unsigned(line));
        const ZamPalette* palette = g->getPalette();
        if (item.selected) {
            const ZamPalette* fill = nullptr;
            selectionPalettes(g, display, fill, palette);
            tavkit::fillInside(display, port, fill, row, &inside);
        }
        int x = row.x + 2 - left_;
        int labelWidth = palette->getFont()
                             ? int(palette->getFont()->stringWidth(item.label.c_str(),
                                                                   int(item.label.size())))
                             : 0;
        int labelX = labelPosition_ == TavRight && bitmaps ? x + bitmaps + space_ : x;
        int bitmapX = labelPosition_ == TavRight ? x : x + labelWidth + space_;
        if (item.bitmap)
            display->drawBitmap(port, palette, item.bitmap->zam(),
                                ZamRect(bitmapX, row.y, unsigned(item.bitmap->width()), row.height),
                                &inside, ZamPosLeft, 1);
        display->drawLabel(port, palette, item.label.c_str(), 0,
                           ZamRect(labelX, row.y, unsigned(std::max(1, labelWidth + 2)),
                                   row.height),
                           &inside, ZamPosLeft);
    }
    // The bars: a sunken trough, the thumb raised in it.
    auto bar = [&](const ZamRect& trough, double from, double to, bool across) {
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_bottomShadowPalette,
                                     g->_topShadowPalette, trough, 1, clip);
        ZamRect thumb = trough;
        int start = 0;
        unsigned span = 0;
        thumbIn(across ? trough.width : trough.height, from, to, start, span);
        if (across)
            thumb.x += start, thumb.width = span;
        else
            thumb.y += start, thumb.height = span;
        display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_topShadowPalette,
                                     g->_bottomShadowPalette, thumb, 2, clip);
    };
    double all = std::max<std::size_t>(1, items_.size());
    if (vBar_)
        bar(ZamRect(area.x + area.width + dx, area.y + dy, barWidth, unsigned(area.height)),
            top_ / all, (top_ + rows()) / all, false);
    if (hBar_) {
        double wide = std::max({1, itemsWidth(), area.width + left_});
        bar(ZamRect(area.x + dx, area.y + area.height + dy, unsigned(area.width), barWidth),
            left_ / wide, (left_ + area.width) / wide, true);
    }
}

int TavStringList::handle2d(ZamEvent& event)
{
    if (!hasFlag(TavSensitive))
        return 0;
    Tav2dRect area = itemsRect();
    const double all = double(std::max<std::size_t>(1, items_.size()));
    // The thumb follows the pointer that caught it until the release.
    if (event.type == ZamEvButtonDragged && grab_ >= 0) {
        setTop(std::lround((event.y - grab_ - area.y) * all / std::max(1, area.height)));
        return 1;
    }
    if (event.type == ZamEvButtonUp && grab_ >= 0) {
        grab_ = -1;
        return 1;
    }
    if (event.type != ZamEvButtonDown && event.type != ZamEvDoubleClick &&
        event.type != ZamEvMultiClick)
        return 0;
    // The wheel's quick notches come as double and multiple clicks too.
    if (event.xEvent && event.xEvent->type == ButtonPress &&
        (event.xEvent->xbutton.button == Button4 || event.xEvent->xbutton.button == Button5)) {
        setTop(top_ + (event.xEvent->xbutton.button == Button4 ? -wheelStep : wheelStep));
        return 1;
    }
    if (vBar_ && event.x >= area.x + area.width) {
        // On the thumb a press catches it; above it a page up, below it a
        // page down.
        int start = 0;
        unsigned span = 0;
        thumbIn(unsigned(area.height), top_ / all, (top_ + rows()) / all, start, span);
        const int thumb = area.y + start;
        if (event.y >= thumb && event.y < thumb + int(span))
            grab_ = event.y - thumb;
        else
            setTop(top_ + (event.y < thumb ? -rows() : rows()));
        return 1;
    }
    if (hBar_ && event.y >= area.y + area.height) {
        left_ = std::clamp(left_ + (event.x < area.x + area.width / 2 ? -1 : 1) * area.width / 2,
                           0, std::max(0, itemsWidth() - area.width));
        lookChanged();
        return 1;
    }
    // A quick second click on the row whose first click changed the items
    // (a file dialog's folder entered) would fall on an item the user never
    // clicked: it belongs to the first one, whose work is done.  The double
    // clicks of the event loop count every quick press in the window, so a
    // first click elsewhere, or on another row, makes it a first click here.
    const long row = (event.y - area.y) / lineHeight();
    const bool follows = event.type != ZamEvButtonDown && clicked_ && row == clickRow_ &&
                         event.time - clickTime_ < ZamGetDoubleClickPeriod();
    clicked_ = true;
    clickRow_ = row;
    clickTime_ = event.time;
    if (!follows)
        changesAtPress_ = changes_;
    else if (changesAtPress_ != changes_)
        return 1;
    long i = top_ + row;
    if (event.y < area.y || i < 0 || i >= long(items_.size()))
        return 1;
    Item& item = items_[std::size_t(i)];
    // A quick click on the item already picked chooses it, also when its
    // first click followed another quick one and counts as a double.
    bool again = event.type != ZamEvButtonDown && item.selected;
    if (exclusive_ || again)
        setSelectedItem(i, 0);
    else
        item.selected = !item.selected;
    lookChanged();
    TavTrace("list \"%s\" %ld \"%s\"", getName(), i, item.label.c_str());
    if (again)
        worked();
    else
        fire(1);
    return 1;
}
