// The scrolled view.  The clip window tells the view when a window is
// added to it or removed, so the view learns of its child however the
// child is made; the child's resize callback keeps it from leaving a gap
// at the left or top of the clip window.
#include <zamkit/panels/scrolledview.h>

#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/view.h>

#include <algorithm>

// The window through which the child is seen; it passes the notices of
// its children on to the scrolled view.
class ZamClipView : public ZamView
{
public:
    ZamClipView(ZamScrolledView* parent, const ZamRect& r) : ZamView(parent, r, 1) {}
    // The constructor accepts only a ZamScrolledView as parent, so this call ends in
    // ZamScrolledView::childNotifyAdd, which sets the bars' ranges from the new child and hooks
    // its resize callback.
    void childNotifyAdd(ZamAbstractView* child) override { getParent()->childNotifyAdd(child); }
    void childNotifyRemove(ZamAbstractView* child) override
    {
        getParent()->childNotifyRemove(child);
    }
};

// The bars are made before the clip window because computeBBoxes subtracts their cross sizes to
// find the room left for it. Their real places and lengths come from that same computation, so
// they can start as plain squares.
ZamScrolledView::ZamScrolledView(ZamAbstractView* parent, const ZamRect& r)
    : ZamGadgetContainer(parent, r, 0, 1)
{
    _vertical = makeBar(ZamVertical);
    _horizontal = makeBar(ZamHorizontal);
    ZamRect clip, vertical, horizontal;
    computeBBoxes(clip, vertical, horizontal);
    _clip = new ZamClipView(this, clip);
    _vertical->moveResize(vertical);
    _horizontal->moveResize(horizontal);
    addObject(_vertical, 0);
    addObject(_horizontal, 0);
    setFocus(nullptr, 1);
    allowFocus(0);
    // There is no child yet, so size and visible extent are both the clip window's and the bars
    // start with nothing to scroll.
    adjustScrollbars(0);
}

unsigned int ZamScrolledView::barSize() const
{
    const ZamLookFeelHandler* look = getDisplay()->getLookFeelHandler();
    return look ? look->getDefaultSize(2) : 16;
}

ZamScrollBar* ZamScrolledView::makeBar(ZamPosition direction)
{
    const unsigned int size = barSize();
    // Of this square only the width of a vertical bar and the height of a horizontal one matter
    // later: computeBBoxes reads them back, and the layout sets the other side.
    return new ZamScrollBar(getDisplay(), ZamRect(0, 0, size, size), direction, 2,
                            getDisplay()->getDefaultPalette());
}

ZamView* ZamScrolledView::getClipView() const
{
    return _clip;
}

ZamAbstractView* ZamScrolledView::getChild() const
{
    ZamLink* link = _clip && _clip->getChildren() ? _clip->getChildren()->first() : nullptr;
    // A child that is leaving is still in the list, so it is passed over; the next one, if there
    // is one, then counts as the scrolled child.
    for (; link; link = link->next)
        if (link->value != _leaving)
            return static_cast<ZamAbstractView*>(link->value);
    return nullptr;
}

// Layout.

void ZamScrolledView::computeBBoxes(ZamRect& clip, ZamRect& vertical, ZamRect& horizontal) const
{
    // For a 200 by 100 view with 16-pixel bars at the right and bottom, clip is (0, 0, 184, 84),
    // vertical (184, 0, 16, 84) and horizontal (0, 84, 184, 16). With the vertical bar on the
    // left, clip and horizontal start at x 16 and vertical at x 0.
    ZamRect box;
    const unsigned int vw = _vertical ? (_vertical->boundingBox(box, nullptr), box.width) : 0;
    const unsigned int hh = _horizontal ? (_horizontal->boundingBox(box, nullptr), box.height) : 0;
    const unsigned int w = getWidth(), h = getHeight();
    clip.x = (_placement & 0x1) ? static_cast<int>(vw) : 0;
    clip.y = (_placement & 0x2) ? static_cast<int>(hh) : 0;
    // The comparison keeps the unsigned subtraction from wrapping to a huge size: a view no larger
    // than its bar still gets a clip window 1 pixel wide or high.
    clip.width = w > vw ? w - vw : 1;
    clip.height = h > hh ? h - hh : 1;
    vertical = horizontal = ZamRect();
    if (_vertical)
        vertical = ZamRect((_placement & 0x1) ? 0 : static_cast<int>(w - vw), clip.y, vw,
                           clip.height);
    if (_horizontal)
        horizontal = ZamRect(clip.x, (_placement & 0x2) ? 0 : static_cast<int>(h - hh),
                             clip.width, hh);
}

void ZamScrolledView::relayout()
{
    ZamRect clip, vertical, horizontal;
    computeBBoxes(clip, vertical, horizontal);
    if (_clip)
        _clip->moveResize(clip);
    if (_vertical)
        _vertical->moveResize(vertical);
    if (_horizontal)
        _horizontal->moveResize(horizontal);
    reDraw(nullptr);
}

void ZamScrolledView::showScrollBar(ZamPosition direction)
{
    // Holding the address of the member lets one path serve both bars. A direction that is neither
    // leaves it null, and the call then only lays the view out again.
    ZamScrollBar** bar = direction == ZamVertical     ? &_vertical
                         : direction == ZamHorizontal ? &_horizontal
                                                      : nullptr;
    if (bar) {
        if (*bar)
            return;
        *bar = makeBar(direction);
        // setBackground reaches only the bars that exist at the time, so a bar made later has to
        // take the view's colour here.
        if (getBackground())
            (*bar)->setBackground(getBackground());
        addObject(*bar, 0);
    }
    relayout();
    // This has to follow the layout, because the visible extent given to the bars is the clip
    // window's new size.
    adjustScrollbars(0);
}

void ZamScrolledView::hideScrollBar(ZamPosition direction)
{
    ZamScrollBar** bar = direction == ZamVertical     ? &_vertical
                         : direction == ZamHorizontal ? &_horizontal
                                                      : nullptr;
    if (bar) {
        if (!*bar)
            return;
        // The member is cleared before the layout so that computeBBoxes counts this bar as 0 and
        // gives its strip to the clip window. The bar leaves the container before it is deleted,
        // so the container is not left with a pointer to it.
        ZamScrollBar* gone = *bar;
        *bar = nullptr;
        removeObject(gone, 0);
        delete gone;
    }
    relayout();
    adjustView();
}

void ZamScrolledView::moveScrollBar(ZamPosition direction, ZamPosition where)
{
    // One bit per direction records the side; a place other than ZamPosLeft or ZamPosTop clears
    // the bit and so means right or bottom.
    unsigned short bit = 0;
    bool set = false;
    if (direction == ZamVertical) {
        bit = 0x1;
        set = where == ZamPosLeft;
    } else if (direction == ZamHorizontal) {
        bit = 0x2;
        set = where == ZamPosTop;
    }
    if (bit) {
        if (((_placement & bit) != 0) == set)
            return;
        _placement = static_cast<unsigned short>(set ? _placement | bit : _placement & ~bit);
    }
    // The side is recorded even when no bar is shown; showScrollBar lays out with the same bits,
    // so the bar then appears where it was last put.
    if (_vertical || _horizontal)
        relayout();
}

ZamPosition ZamScrolledView::whereIsScrollBar(ZamPosition direction) const
{
    if (direction == ZamVertical)
        return (_placement & 0x1) ? ZamPosLeft : ZamPosRight;
    return (_placement & 0x2) ? ZamPosTop : ZamPosBottom;
}

// Ranges and values.

void ZamScrolledView::setRange(ZamScrollBar* bar, long size, long position, long visible)
{
    // The child's position is zero or negative while scrolled, so it is negated to give the bar's
    // value. A child 500 high at y -120 in a clip window 200 high gives the value 120.
    bar->setValues(0, size, -position, visible);
    const long range = bar->getMaximum() - bar->getMinimum() - bar->getSliderSize();
    bar->setPageIncrement(std::min(visible / 2, range));
    bar->setIncrement(std::min(visible / 10, range));
}

void ZamScrolledView::adjustScrollbars(int redraw)
{
    if (!_clip)
        return;
    ZamPoint at(0, 0);
    long w = _clip->getWidth(), h = _clip->getHeight();
    if (ZamAbstractView* child = getChild()) {
        child->position(at);
        w = child->getWidth();
        h = child->getHeight();
    }
    const struct
    {
        ZamScrollBar* bar;
        long size, position, visible;
    } bars[] = {{_vertical, h, at.y, static_cast<long>(_clip->getHeight())},
                {_horizontal, w, at.x, static_cast<long>(_clip->getWidth())}};
    for (const auto& b : bars) {
        if (!b.bar)
            continue;
        ZamRect decrement, track, increment, before, after;
        // The bar's rectangles are taken before and after the new values, and the track is redrawn
        // only if the last of them changed. This spares a repaint when a resize leaves the bar
        // looking the same.
        b.bar->computeBBox(decrement, track, increment, before, getTransformer());
        setRange(b.bar, b.size, b.position, b.visible);
        b.bar->computeBBox(decrement, track, increment, after, getTransformer());
        if (redraw && before != after)
            bufferedDraw(track);
    }
}

void ZamScrolledView::adjustView()
{
    ZamAbstractView* child = getChild();
    if (!child)
        return;
    ZamPoint at;
    child->position(at);
    // This is the reverse of setRange: the bar's value 120 puts the child at -120. The comparison
    // below avoids a move when the child is already there.
    const long x = _horizontal ? -_horizontal->getValue() : 0;
    const long y = _vertical ? -_vertical->getValue() : 0;
    if ((_horizontal && x != at.x) || (_vertical && y != at.y))
        child->move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
}

void ZamScrolledView::reinitialize()
{
    if (ZamAbstractView* child = getChild()) {
        // The child has to move first, since adjustScrollbars derives the bars' values from its
        // position.
        child->move(ZamPoint(0, 0));
        adjustScrollbars(1);
    }
}

// Notices.

void ZamScrolledView::setBackground(ZamColor* color)
{
    ZamGadgetContainer::setBackground(color);
    if (_vertical)
        _vertical->setBackground(color);
    if (_horizontal)
        _horizontal->setBackground(color);
}

void ZamScrolledView::childNotifyAdd(ZamAbstractView* child)
{
    // _clip stays null until the constructor has finished building the clip window, so a notice
    // sent during that time stops here, as does a later one about the clip window itself.
    if (!_clip || child == _clip)
        return;
    ZamPoint at;
    child->position(at);
    if (_vertical)
        setRange(_vertical, child->getHeight(), at.y, _clip->getHeight());
    if (_horizontal)
        setRange(_horizontal, child->getWidth(), at.x, _clip->getWidth());
    reDraw(nullptr);
    if (auto* view = dynamic_cast<ZamView*>(child))
        view->setResizeCallback(childResized, this);
}

void ZamScrolledView::childNotifyRemove(ZamAbstractView* child)
{
    if (child == _clip) {
        // From here on the methods that need the clip window see null and return early, so notices
        // arriving during destruction do not touch it.
        _clip = nullptr;
        return;
    }
    if (auto* view = dynamic_cast<ZamView*>(child))
        view->removeResizeCallback(childResized, this);
    // The child is told before it leaves the clip window's list.
    _leaving = child;
    // With _leaving set, getChild skips this child, so the bars are set from the next child or
    // from the bare clip window. It is reset at once, because a stale pointer could hide a later
    // child at the same address.
    adjustScrollbars(1);
    _leaving = nullptr;
}

// A child that shrank slides back so that its right and bottom edges stay
// on the clip window's, or to the origin when it became the smaller.
void ZamScrolledView::childResized(ZamView* child, ZamRect& rect, void* arg)
{
    auto* self = static_cast<ZamScrolledView*>(arg);
    if (!self->_clip)
        return;
    // Each axis is treated alone. A child at -300 that shrank to 400 in a visible 200 ends at 100,
    // so it goes to 200 - 400 = -200; one that shrank to 150 goes to 0. A positive place also
    // becomes 0.
    auto clamp = [](long at, long size, long visible) {
        if (at > 0)
            return 0L;
        if (at < 0 && at + size < visible)
            return visible <= size ? visible - size : 0L;
        return at;
    };
    ZamPoint at;
    child->position(at);
    const long x = clamp(at.x, rect.width, self->_clip->getWidth());
    const long y = clamp(at.y, rect.height, self->_clip->getHeight());
    if (x != at.x || y != at.y)
        child->move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
    self->adjustScrollbars(1);
}

void ZamScrolledView::handleResize(ZamRect&)
{
    if (!_clip)
        return;
    ZamRect clip, vertical, horizontal;
    computeBBoxes(clip, vertical, horizontal);
    _clip->moveResize(clip);
    if (_vertical)
        _vertical->moveResize(vertical);
    if (_horizontal)
        _horizontal->moveResize(horizontal);
    // The bars first take the new clip size and the child's place; the child is then moved to
    // whatever values the bars ended up with, so the two agree before the redraw.
    adjustScrollbars(0);
    adjustView();
    reDraw(nullptr);
}

void ZamScrolledView::callCallbacks(const ZamSymbol* type, ZamGraphic* graphic)
{
    adjustView();
    ZamGadgetContainer::callCallbacks(type, graphic);
}
