// The scrolled-list looks differ only in where the bars go and whose
// colours they wear.
#include <zamkit/panels/scrolledstringlistlfhandler.h>

#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledstringlist.h>

// Computes the rectangle of each bar from the list's own rectangle, the bar flags and a cross
// size: width for a vertical bar, height for a horizontal one. Both versions of scrollBarBBox get
// that size here, so an existing bar keeps its thickness and only its position and length follow
// the list. With no bar yet, the look's default size stands in, so a place can be worked out
// before the bar exists.
unsigned int ZamScrolledStringListLFHandler::crossSize(const ZamScrolledStringList* list,
                                                       ZamPosition orientation) const
{
    if (const ZamScrollBar* bar = list->getScrollBar(orientation)) {
        ZamRect box;
        bar->boundingBox(box, nullptr);
        return orientation == ZamVertical ? box.width : box.height;
    }
    return ZamScrollBar::getDefaultSize(display_, orientation);
}

void ZamScrolledStringListLFHandler::scrollBarBBox(const ZamScrolledStringList* list,
                                                   ZamPosition orientation, ZamRect& rect) const
{
    const ZamRect& r = list->getRect();
    const unsigned int c = crossSize(list, orientation);
    if (orientation == ZamVertical) {
        // For a list at x 10, 100 wide, and a bar 15 across, x is -5 on the left or 110 on the
        // right. The casts keep the sums signed, as coordinates may be negative.
        const bool left = list->getBarFlags() & ZamScrolledStringList::verticalLeft;
        rect = ZamRect(left ? r.x - static_cast<int>(c) : r.x + static_cast<int>(r.width), r.y,
                       c, r.height);
    } else {
        const bool top = list->getBarFlags() & ZamScrolledStringList::horizontalTop;
        rect = ZamRect(r.x, top ? r.y - static_cast<int>(c) : r.y + static_cast<int>(r.height),
                       r.width, c);
    }
}

void ZamScrolledStringListW95LFHandler::scrollBarBBox(const ZamScrolledStringList* list,
                                                      ZamPosition orientation,
                                                      ZamRect& rect) const
{
    const ZamRect& r = list->getRect();
    const int c = static_cast<int>(crossSize(list, orientation));
    if (orientation == ZamVertical) {
        const bool left = list->getBarFlags() & ZamScrolledStringList::verticalLeft;
        // With the same numbers the bar starts at -3 or 108. The height test stops the unsigned
        // subtraction from wrapping on lists under 4 high.
        rect = ZamRect(left ? r.x - c + 2 : r.x + static_cast<int>(r.width) - 2, r.y + 2,
                       static_cast<unsigned int>(c), r.height > 4 ? r.height - 4 : 0);
    } else {
        const bool top = list->getBarFlags() & ZamScrolledStringList::horizontalTop;
        rect = ZamRect(r.x + 2, top ? r.y - c + 2 : r.y + static_cast<int>(r.height) - 2,
                       r.width > 4 ? r.width - 4 : 0, static_cast<unsigned int>(c));
    }
}

// The Windows 95 handler inherits propagateColors from the Windows one, so only Motif returns 1.
ZAM_LOOK_MODULE(z221mlfsclist, z221sclist, ZamScrolledStringList, ZamLookMotif,
                CreateScrolledStringListMLFHandler, ZamScrolledStringListMLFHandler)
ZAM_LOOK_MODULE(z221wlfsclist, z221sclist, ZamScrolledStringList, ZamLookWindows,
                CreateScrolledStringListWLFHandler, ZamScrolledStringListWLFHandler)
ZAM_LOOK_MODULE(z221w95lfsclist, z221sclist, ZamScrolledStringList, ZamLookWindows95,
                CreateScrolledStringListW95LFHandler, ZamScrolledStringListW95LFHandler)
