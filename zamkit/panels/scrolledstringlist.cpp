// ZamScrolledStringList.  The list part is the string list's rectangle;
// the bars lie next to it where the look puts them and are moved with it.
// Every change of labels, first item, offset or size goes through
// adjustScrollBars, which adds and removes the bars shown as needed and
// gives the bars the list's numbers; the bars' main callbacks bring their
// values back to the list.
//
// Events: a press fixes the part (list or bar) that takes the drags,
// release and clicks that follow, and the release of a press on a bar is
// reported through scrollBarChanged.
#include <zamkit/panels/scrolledstringlist.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledstringlistinteractor.h>
#include <zamkit/panels/scrolledstringlistlfhandler.h>
#include <zamkit/render/event.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

ZAM_DEFINE_CLASS_INFO(ZamScrolledStringList, ZamGraphicClassInfo);

// The list that last took an event. The view interactor is given only a container and a bar, and
// finds the list through this pointer.
ZamScrolledStringList* ZamScrolledStringList::_cStringList = nullptr;

namespace {

// The bar's box without a transformer, so its real thickness. A null bar is allowed and gives a
// default rectangle.
ZamRect ownBox(const ZamScrollBar* bar)
{
    ZamRect box;
    if (bar)
        bar->boundingBox(box, nullptr);
    return box;
}

// Right and bottom edges count as inside: a box 10 wide at 0 also takes x = 10.
bool containsEdges(const ZamRect& box, int x, int y)
{
    return x >= box.x && x <= box.x + static_cast<int>(box.width) && y >= box.y &&
           y <= box.y + static_cast<int>(box.height);
}

} // namespace

// The list is handed to the callback as plain data, so the bar must not outlive it. The caller
// owns the bar and has to store it; it has no holder yet.
ZamScrollBar* MakeListScrollBar(ZamScrolledStringList* list, const ZamRect& rect,
                                ZamPosition orientation, unsigned short thickness,
                                ZamPalette* palette)
{
    auto* bar = new ZamScrollBar(list->getDisplay(), rect, orientation, thickness, palette);
    bar->addCallback(ZamGraphic::_callbackSymbol,
                     orientation == ZamVertical ? VScrollBarCB : HScrollBarSB, list);
    return bar;
}

void VScrollBarCB(ZamGraphic* graphic, void* data)
{
    auto* bar = static_cast<ZamScrollBar*>(graphic);
    auto* list = static_cast<ZamScrolledStringList*>(data);
    // This test ends the circle between bar and list. setFirstItem updates the bar and then
    // announces the bar's new value; by then both agree, and a callback that comes back stops
    // here.
    if (bar->getValue() != list->getFirstItem())
        list->setFirstItem(static_cast<unsigned short>(std::max(bar->getValue(), 0L)), 1);
}

void HScrollBarSB(ZamGraphic* graphic, void* data)
{
    auto* bar = static_cast<ZamScrollBar*>(graphic);
    auto* list = static_cast<ZamScrolledStringList*>(data);
    if (bar->getValue() == static_cast<long>(list->getOffset()))
        return;
    // The boxes are computed under the bar's transformer. Of the three only the list's is redrawn.
    ZamRect box;
    ZamRect vertical;
    ZamRect horizontal;
    list->computeBBox(box, vertical, horizontal, bar->getTransformer());
    // The offset is cut to its low 16 bits.
    list->setOffset(static_cast<unsigned int>(bar->getValue()) & 0xFFFF);
    if (ZamGadgetHolder* holder = bar->getHolder())
        holder->bufferedDraw(box);
}

// Construction.

ZamScrolledStringList::ZamScrolledStringList(ZamDisplay* display, const ZamPoint& point,
                                             const char* const* labels, unsigned short count,
                                             unsigned short thickness, ZamPalette* palette)
    : ZamStringList(display, point, labels, count, thickness, palette)
{
    // The bars have to exist before adjustScrollBars, which gives numbers to those present and may
    // remove one that is shown only as needed.
    _vertical = makeBar(ZamVertical);
    _horizontal = makeBar(ZamHorizontal);
    adjustScrollBars();
}

ZamScrolledStringList::ZamScrolledStringList(ZamDisplay* display, const ZamRect& rect,
                                             const char* const* labels, unsigned short count,
                                             unsigned short thickness, ZamPalette* palette)
    : ZamStringList(display, rect, labels, count, thickness, palette)
{
    _vertical = makeBar(ZamVertical);
    _horizontal = makeBar(ZamHorizontal);
    adjustScrollBars();
}

ZamScrolledStringList::ZamScrolledStringList(ZamInputFile& file, ZamPalette* palette)
    : ZamStringList(file, palette)
{
    // The base constructor has read its own part; two letters follow, first the vertical bar's,
    // then the horizontal one's, in the form that write gives them.
    std::istream& in = file.stream();
    char codes[2] = {0, 0};
    for (char& code : codes) {
        in >> std::ws;
        const int c = in.get();
        // A file that ends too soon is reported, and the list is left without bars.
        if (c == EOF) {
            file.fail("ZamScrolledStringList", "scroll-bar codes missing");
            return;
        }
        code = static_cast<char>(c);
    }
    const unsigned short asNeeded[2] = {verticalAsNeeded, horizontalAsNeeded};
    const unsigned short side[2] = {verticalLeft, horizontalTop};
    bool shown[2] = {false, false};
    // Lower case puts the bar left or on top. The letter a means shown as needed, y shown and n
    // not shown. So "A y" is a vertical bar on the right when needed and a horizontal bar on top.
    for (int i = 0; i < 2; i++) {
        const char c = codes[i];
        if (c == 'y' || c == 'a' || c == 'n')
            _barFlags |= side[i];
        if (c == 'A' || c == 'a')
            _barFlags |= asNeeded[i];
        shown[i] = c == 'Y' || c == 'y';
    }
    // Bars are made once both flags are complete, since the look places them from the list's
    // state. A bar shown as needed is not made here; adjustScrollBars decides on it.
    if (shown[0])
        _vertical = makeBar(ZamVertical);
    if (shown[1])
        _horizontal = makeBar(ZamHorizontal);
    adjustScrollBars();
}

// Copies the list and the flags but makes bars of its own, since each list deletes its bars.
ZamScrolledStringList::ZamScrolledStringList(const ZamScrolledStringList& source)
    : ZamStringList(source), _barFlags(source._barFlags)
{
    bool made = false;
    for (ZamPosition orientation : {ZamVertical, ZamHorizontal}) {
        const ZamScrollBar* original = source.getScrollBar(orientation);
        if (!original)
            continue;
        const ZamRect own = ownBox(original);
        // The new bar starts at the origin in the original's size, is stored in the list and then
        // moved to where the look puts it. No holder is set, unlike in makeBar; setHolder passes
        // one on later.
        ZamScrollBar* bar = MakeListScrollBar(this, ZamRect(0, 0, own.width, own.height),
                                              orientation, _thickness, _palette);
        (orientation == ZamVertical ? _vertical : _horizontal) = bar;
        ZamRect place;
        scrollBarBBox(orientation, place);
        bar->moveResize(place);
        made = true;
    }
    if (made)
        adjustScrollBars();
}

ZamScrolledStringList::~ZamScrolledStringList()
{
    // The list owns its bars; deleting a null one does nothing.
    delete _vertical;
    delete _horizontal;
    // Otherwise the view interactor would go on to call a list that is gone.
    if (_cStringList == this)
        _cStringList = nullptr;
}

ZamGraphic* ZamScrolledStringList::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamScrolledStringList(file, palette);
}

ZamGraphic* ZamScrolledStringList::copy() const
{
    return new ZamScrolledStringList(*this);
}

void ZamScrolledStringList::write(ZamOutputFile& file) const
{
    ZamStringList::write(file);
    std::ostream& out = file.stream();
    // As needed wins over shown: whether such a bar is visible at the moment is not written,
    // because reading works it out again. A vertical bar as needed on the right and a horizontal
    // one shown at the bottom give " A Y".
    auto code = [this](unsigned short asNeeded, unsigned short side, const ZamScrollBar* bar) {
        const char letter = (_barFlags & asNeeded) ? 'a' : (bar ? 'y' : 'n');
        return (_barFlags & side) ? letter : static_cast<char>(std::toupper(letter));
    };
    out << ' ' << code(verticalAsNeeded, verticalLeft, _vertical) << ' '
        << code(horizontalAsNeeded, horizontalTop, _horizontal);
}

const char* ZamScrolledStringList::getDefaultInteractor() const
{
    // Has to match the name under which z221vsclint registers the view interactor.
    return "ScrolledStringList";
}

// Bars.

const ZamScrolledStringListLFHandler* ZamScrolledStringList::scrolledHandler() const
{
    // Asked for anew at each use, so a change of look takes effect at once. The result may be
    // null, and callers test it.
    return static_cast<const ZamScrolledStringListLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamScrolledStringList::_classinfo));
}

ZamScrollBar* ZamScrolledStringList::getScrollBar(ZamPosition orientation) const
{
    return orientation == ZamVertical ? _vertical : _horizontal;
}

void ZamScrolledStringList::scrollBarBBox(ZamPosition orientation, ZamRect& rect) const
{
    // Without a handler rect keeps what the caller put in it.
    if (const ZamScrolledStringListLFHandler* h = scrolledHandler())
        h->scrollBarBBox(this, orientation, rect);
}

ZamScrollBar* ZamScrolledStringList::makeBar(ZamPosition orientation)
{
    ZamRect place;
    scrollBarBBox(orientation, place);
    // The bar is returned, not stored: the caller assigns it to its member. It gets the list's
    // holder at once, because bars can be made long after the list was put into one.
    ZamScrollBar* bar = MakeListScrollBar(this, place, orientation, _thickness, _palette);
    bar->setHolder(_holder);
    return bar;
}

// To be called after a change of the list's rectangle or of a bar's side, since the bars do not
// follow by themselves.
void ZamScrolledStringList::placeBars()
{
    for (ZamPosition orientation : {ZamVertical, ZamHorizontal})
        if (ZamScrollBar* bar = getScrollBar(orientation)) {
            ZamRect place;
            scrollBarBBox(orientation, place);
            bar->moveResize(place);
        }
}

void ZamScrolledStringList::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    bbox = _drawrect;
    if (t)
        t->apply(bbox);
    // The bars' thickness is added after the transformation and unscaled. A list of 100 by 80 at 0
    // with a 16-pixel bar on the left gives x = -16 and width 116.
    if (_vertical) {
        const unsigned int width = ownBox(_vertical).width;
        if (_barFlags & verticalLeft)
            bbox.x -= static_cast<int>(width);
        bbox.width += width;
    }
    if (_horizontal) {
        const unsigned int height = ownBox(_horizontal).height;
        if (_barFlags & horizontalTop)
            bbox.y -= static_cast<int>(height);
        bbox.height += height;
    }
}

// The outer rectangle that is kept while bars come and go inside it.
ZamRect ZamScrolledStringList::wholeBox() const
{
    ZamRect box;
    boundingBox(box, nullptr);
    return box;
}

void ZamScrolledStringList::computeBBox(ZamRect& list, ZamRect& vertical, ZamRect& horizontal,
                                        const ZamTransformer* t) const
{
    list = _drawrect;
    if (t)
        t->apply(list);
    ZamRect* boxes[2] = {&vertical, &horizontal};
    const ZamPosition orientations[2] = {ZamVertical, ZamHorizontal};
    for (int i = 0; i < 2; i++) {
        if (!getScrollBar(orientations[i])) {
            // Only the width is set for a missing bar, so test that before using the rest of the
            // box.
            boxes[i]->width = 0;
            continue;
        }
        scrollBarBBox(orientations[i], *boxes[i]);
        if (t)
            t->apply(*boxes[i]);
    }
}

void ZamScrolledStringList::showScrollBar(ZamPosition orientation)
{
    // A bar shown as needed is not forced: the request is ignored, though the numbers are brought
    // up to date.
    if (orientation == ZamVertical && !(_barFlags & verticalAsNeeded) && !_vertical)
        _vertical = makeBar(ZamVertical);
    else if (orientation != ZamVertical && !(_barFlags & horizontalAsNeeded) && !_horizontal)
        _horizontal = makeBar(ZamHorizontal);
    adjustScrollBars();
}

void ZamScrolledStringList::hideScrollBar(ZamPosition orientation)
{
    // The list's rectangle stays as it is, so the outer box gets smaller by the bar. A bar shown
    // as needed cannot be hidden this way.
    if (orientation == ZamVertical && _vertical && !(_barFlags & verticalAsNeeded)) {
        delete _vertical;
        _vertical = nullptr;
    } else if (orientation != ZamVertical && _horizontal && !(_barFlags & horizontalAsNeeded)) {
        delete _horizontal;
        _horizontal = nullptr;
    }
}

void ZamScrolledStringList::moveScrollBar(ZamPosition which, ZamPosition where)
{
    const int vw = static_cast<int>(ownBox(_vertical).width);
    const int hh = static_cast<int>(ownBox(_horizontal).height);
    if (which == ZamVertical) {
        // The list makes way so that the outer box stays put: with a bar 16 wide, a list at 0
        // moves to 16 and the outer box still starts at 0. The side is recorded even without a
        // bar, for one made later.
        if (where == ZamPosLeft && !(_barFlags & verticalLeft)) {
            _barFlags |= verticalLeft;
            if (_vertical)
                _drawrect.x += vw;
        } else if (where != ZamPosLeft && (_barFlags & verticalLeft)) {
            _barFlags &= static_cast<unsigned short>(~verticalLeft);
            if (_vertical)
                _drawrect.x -= vw;
        }
    } else {
        // The same for the horizontal bar, with its height and the y coordinate.
        if (where == ZamPosTop && !(_barFlags & horizontalTop)) {
            _barFlags |= horizontalTop;
            if (_horizontal)
                _drawrect.y += hh;
        } else if (where != ZamPosTop && (_barFlags & horizontalTop)) {
            _barFlags &= static_cast<unsigned short>(~horizontalTop);
            if (_horizontal)
                _drawrect.y -= hh;
        }
    }
    placeBars();
}

ZamPosition ZamScrolledStringList::whereIsScrollBar(ZamPosition orientation) const
{
    if (orientation == ZamVertical)
        return (_barFlags & verticalLeft) ? ZamPosLeft : ZamPosRight;
    return (_barFlags & horizontalTop) ? ZamPosTop : ZamPosBottom;
}

void ZamScrolledStringList::scrollBarShowAsNeeded(int vertical, int horizontal)
{
    const unsigned short old = _barFlags;
    // Both flags are cleared and set afresh, while the bits for the sides are kept.
    _barFlags = static_cast<unsigned short>(
        (_barFlags & ~(verticalAsNeeded | horizontalAsNeeded)) | (vertical ? verticalAsNeeded : 0) |
        (horizontal ? horizontalAsNeeded : 0));
    if (_barFlags != old)
        adjustScrollBars();
}

void ZamScrolledStringList::getScrollBarShowAsNeeded(int& vertical, int& horizontal) const
{
    vertical = (_barFlags & verticalAsNeeded) ? 1 : 0;
    horizontal = (_barFlags & horizontalAsNeeded) ? 1 : 0;
}

void ZamScrolledStringList::adjustScrollBars()
{
    const long rows = rowsThatFit(_drawrect);
    // Comes before the bars are used below, because it may create or delete either of them.
    adjustScrollBarVisibility();
    if (_vertical) {
        // The range is the number of labels and the slider size the number of rows. With 30 labels
        // and 10 rows there are 20 values to travel, an arrow moves by 1 and a page by 9, which
        // keeps one row in view.
        _vertical->setValues(0, _count, _firstItem, rows);
        const long range =
            _vertical->getMaximum() - _vertical->getMinimum() - _vertical->getSliderSize();
        _vertical->setIncrement(range < 2 ? range : 1);
        _vertical->setPageIncrement(std::min(rows - 1, range));
    }
    if (_horizontal) {
        // The full width is the widest label plus both borders and 6 pixels, the same sum as need
        // in adjustScrollBarVisibility; change them together. A label width of 200 and a thickness
        // of 2 give 210; in a list 100 wide that leaves 110 to travel, in steps of 10 and pages of
        // 50.
        _horizontal->setValues(0, static_cast<long>(_maxWidth) + 2L * _thickness + 6, _offset,
                               static_cast<long>(_drawrect.width));
        const long range =
            _horizontal->getMaximum() - _horizontal->getMinimum() - _horizontal->getSliderSize();
        _horizontal->setIncrement(std::min(range, _horizontal->getMaximum() >= 11 ? 10L : 1L));
        _horizontal->setPageIncrement(std::min(static_cast<long>(_drawrect.width / 2), range));
    }
}

void ZamScrolledStringList::adjustScrollBarVisibility()
{
    if (!(_barFlags & (verticalAsNeeded | horizontalAsNeeded)))
        return;
    // A list too low for its borders and 3 more pixels counts as having no rows, so any label at
    // all calls for the bar.
    const unsigned int rows =
        _drawrect.height > 2u * _thickness + 3 ? rowsThatFit(_drawrect) : 0;
    if (_barFlags & verticalAsNeeded) {
        if (rows < _count && !_vertical) {
            // The outer box is taken before the bar exists, and the list then gives up the bar's
            // width: 100 becomes 84 with a bar of 16. The width never drops below 1.
            const ZamRect whole = wholeBox();
            _vertical = makeBar(ZamVertical);
            const unsigned int width = ownBox(_vertical).width;
            _drawrect.width = width >= whole.width ? 1 : whole.width - width;
        } else if (rows >= _count && _vertical) {
            // The other way round, the outer box is measured while the bar still counts, so that
            // the list gets back its width: 84 and 16 make 100.
            const ZamRect whole = wholeBox();
            delete _vertical;
            _vertical = nullptr;
            _drawrect.width = whole.width;
        }
    }
    bool horizontalChanged = false;
    if (_barFlags & horizontalAsNeeded) {
        // This comes after the vertical bar, which may just have taken width. A list 100 wide that
        // needs 90 is wide enough, but a vertical bar of 16 leaves 84 and calls for a horizontal
        // bar too.
        const unsigned int need = _maxWidth + 2u * _thickness + 6;
        if (_drawrect.width < need && !_horizontal) {
            const ZamRect whole = wholeBox();
            _horizontal = makeBar(ZamHorizontal);
            const unsigned int height = ownBox(_horizontal).height;
            _drawrect.height = height >= whole.height ? 1 : whole.height - height;
            horizontalChanged = true;
        } else if (_drawrect.width >= need && _horizontal) {
            const ZamRect whole = wholeBox();
            delete _horizontal;
            _horizontal = nullptr;
            _drawrect.height = whole.height;
            horizontalChanged = true;
        }
    }
    if (_drawrect.height > 2u * _thickness)
        normaliseHeight();
    placeBars();
    // A horizontal bar that came or went changed the height, and with it the rows, so the vertical
    // bar has to be decided again. A pass that leaves the horizontal bar as it is ends the
    // recursion.
    if (horizontalChanged)
        adjustScrollBarVisibility();
}

// Keeping the bars in step.

void ZamScrolledStringList::setLabels(const char* const* labels, unsigned short count, int copy)
{
    // The base class changes the labels first, because the bars are worked out from the new count
    // and the new widest label. The other label methods keep this order.
    ZamStringList::setLabels(labels, count, copy);
    adjustScrollBars();
}

void ZamScrolledStringList::addLabel(const char* label)
{
    ZamStringList::addLabel(label);
    adjustScrollBars();
}

void ZamScrolledStringList::insertLabel(unsigned short position, const char* label)
{
    ZamStringList::insertLabel(position, label);
    adjustScrollBars();
}

void ZamScrolledStringList::setLabel(unsigned short position, const char* label)
{
    ZamStringList::setLabel(position, label);
    adjustScrollBars();
}

void ZamScrolledStringList::removeLabel(unsigned short position)
{
    ZamStringList::removeLabel(position);
    // The first item is put right before the bars are adjusted, since adjustScrollBars copies it
    // into the vertical bar.
    adjustFirstVisible(nullptr);
    adjustScrollBars();
}

void ZamScrolledStringList::removeSelections()
{
    ZamStringList::removeSelections();
    adjustFirstVisible(nullptr);
    adjustScrollBars();
}

void ZamScrolledStringList::setFirstItem(unsigned short position, int redraw)
{
    // An unchanged position does nothing, so no value change is announced for it either.
    if (position == _firstItem)
        return;
    ZamStringList::setFirstItem(position, redraw);
    // The bar gets the new value before it is redrawn and before its change is announced;
    // otherwise VScrollBarCB would see the old value and set the list back. The call may also
    // remove the bar, which is why _vertical is tested afterwards.
    adjustScrollBars();
    if (redraw && _vertical && _holder)
        _vertical->reDraw();
    if (_vertical)
        _vertical->iCallValueChanged();
}

void ZamScrolledStringList::changeOffset(unsigned int offset, int redraw)
{
    const unsigned int old = _offset;
    ZamStringList::changeOffset(offset, redraw);
    adjustScrollBars();
    // The comparison is with the offset that was stored, not with the one asked for, so a request
    // that changes nothing is not announced.
    if (_offset == old || !_horizontal)
        return;
    if (redraw && _holder)
        _horizontal->reDraw();
    _horizontal->iCallValueChanged();
}

// Does nothing here. It is called when no interactor takes the release of a bar, and by the view
// interactor's default.
void ZamScrolledStringList::scrollBarChanged(ZamScrollBar*, ZamPosition) {}

// Gadget operations.

void ZamScrolledStringList::setThickness(unsigned short thickness)
{
    ZamStringList::setThickness(thickness);
    // The bars take the new thickness before they are placed and before the numbers, which include
    // the borders, are worked out.
    for (ZamScrollBar* bar : {_vertical, _horizontal})
        if (bar)
            bar->setThickness(thickness);
    placeBars();
    adjustScrollBars();
}

void ZamScrolledStringList::setFont(ZamFont* font)
{
    ZamStringList::setFont(font);
    // New row heights and label widths change what fits, so places and numbers are both renewed.
    placeBars();
    adjustScrollBars();
}

void ZamScrolledStringList::setPalette(ZamPalette* palette)
{
    ZamGadget::setPalette(palette);
    const ZamScrolledStringListLFHandler* h = scrolledHandler();
    // The look decides whether the bars follow the list's colours. Without a handler they keep
    // their own.
    if (h && h->propagateColors())
        for (ZamScrollBar* bar : {_vertical, _horizontal})
            if (bar)
                bar->setPalette(palette);
}

void ZamScrolledStringList::setBackground(ZamColor* color)
{
    ZamGadget::setBackground(color);
    const ZamScrolledStringListLFHandler* h = scrolledHandler();
    if (h && h->propagateColors())
        for (ZamScrollBar* bar : {_vertical, _horizontal})
            if (bar)
                bar->setBackground(color);
}

void ZamScrolledStringList::setForeground(ZamColor* color)
{
    ZamGadget::setForeground(color);
    const ZamScrolledStringListLFHandler* h = scrolledHandler();
    if (h && h->propagateColors())
        for (ZamScrollBar* bar : {_vertical, _horizontal})
            if (bar)
                bar->setForeground(color);
}

void ZamScrolledStringList::setMode(ZamDrawMode mode)
{
    ZamStringList::setMode(mode);
    // Unlike the colours, the mode reaches the bars whatever the look says.
    for (ZamScrollBar* bar : {_vertical, _horizontal})
        if (bar)
            bar->setMode(mode);
}

void ZamScrolledStringList::setOverwrite(int overwrite)
{
    ZamStringList::setOverwrite(overwrite);
    for (ZamScrollBar* bar : {_vertical, _horizontal})
        if (bar)
            bar->setOverwrite(overwrite);
}

void ZamScrolledStringList::setHolder(ZamGadgetHolder* holder)
{
    ZamGadget::setHolder(holder);
    // Bars that exist now follow the list into its holder; later ones get it in makeBar.
    for (ZamScrollBar* bar : {_vertical, _horizontal})
        if (bar)
            bar->setHolder(holder);
}

void ZamScrolledStringList::initLook()
{
    ZamGadget::initLook();
    // The new look may put the bars elsewhere or give them another size.
    placeBars();
    const ZamScrolledStringListLFHandler* h = scrolledHandler();
    // If the look does not pass colours on, the bars go back to the display's default colours,
    // dropping any that an earlier look had given them.
    const ZamPalette* colours =
        h && h->propagateColors() ? _palette : getDisplay()->getDefaultPalette();
    for (ZamScrollBar* bar : {_vertical, _horizontal})
        if (bar) {
            bar->setBackground(colours->getBackground());
            bar->setForeground(colours->getForeground());
        }
}

void ZamScrolledStringList::applyTransform(const ZamTransformer* t)
{
    // The outer box is transformed, not the list, and the bars then take their unscaled thickness
    // out of it. A list 100 wide with a bar of 16 makes 116; doubled that is 232, which leaves the
    // list 216.
    ZamRect whole = wholeBox();
    if (t)
        t->apply(whole);
    // A strong reduction could give 0; the sizes are kept at 1 or more.
    whole.width = std::max(whole.width, 1u);
    whole.height = std::max(whole.height, 1u);
    if (_vertical) {
        const unsigned int width = ownBox(_vertical).width;
        if (_barFlags & verticalLeft)
            whole.x += static_cast<int>(width);
        whole.width = width >= whole.width ? 1 : whole.width - width;
    }
    if (_horizontal) {
        const unsigned int height = ownBox(_horizontal).height;
        if (_barFlags & horizontalTop)
            whole.y += static_cast<int>(height);
        whole.height = height >= whole.height ? 1 : whole.height - height;
    }
    _drawrect = whole;
    normaliseHeight();
    placeBars();
    clampOffset();
    // A taller list must not end in empty rows. With 30 labels, 12 rows and a first item of 25,
    // the first item becomes 18; if all labels fit, it becomes 0.
    const unsigned int rows = rowsThatFit(_drawrect);
    if (rows < _count && _count - rows < _firstItem)
        _firstItem = static_cast<unsigned short>(_count - rows);
    else if (rows >= _count)
        _firstItem = 0;
    // Last, because the bars copy the rectangle, offset and first item settled above.
    adjustScrollBars();
}

void ZamScrolledStringList::draw(ZamPort* port, const ZamTransformer* t,
                                 const ZamRegion* clip) const
{
    checkLook();
    ZamStringList::draw(port, t, clip);
    for (ZamPosition orientation : {ZamVertical, ZamHorizontal}) {
        const ZamScrollBar* bar = getScrollBar(orientation);
        if (!bar)
            continue;
        ZamRect place;
        scrollBarBBox(orientation, place);
        if (t)
            t->apply(place);
        if (clip && !clip->intersects(place))
            continue;
        // Without a transformer the bar already lies where it belongs and is drawn in its own
        // coordinates.
        if (!t) {
            bar->draw(port, nullptr, clip);
            continue;
        }
        // The bar is drawn through a transformer that maps its own box onto the transformed place,
        // so that it fills just that rectangle.
        ZamTransformer onto;
        ZamComputeTransformer(ownBox(bar), place, onto);
        bar->draw(port, &onto, clip);
    }
}

// Events.

int ZamScrolledStringList::handleEvent(ZamEvent& event)
{
    // Set before anything is passed on, because the interactors called during this event may need
    // the list.
    _cStringList = this;
    ZamRect list;
    ZamRect vertical;
    ZamRect horizontal;
    computeBBox(list, vertical, horizontal, getTransformer());
    switch (event.type) {
    case ZamEvButtonDown:
        // The vertical bar is tested first, so it wins on a point that both boxes contain.
        if (_vertical && containsEdges(vertical, event.x, event.y)) {
            _pressedPart = VerticalPart;
            _vertical->handleEvent(event);
        } else if (_horizontal && containsEdges(horizontal, event.x, event.y)) {
            _pressedPart = HorizontalPart;
            _horizontal->handleEvent(event);
        } else {
            _pressedPart = ListPart;
            ZamStringList::handleEvent(event);
        }
        return 1;
    case ZamEvButtonUp:
    case ZamEvButtonDragged:
    case ZamEvDoubleClick:
    case ZamEvMultiClick: {
        // The bit is tested rather than the whole value, since setInList can set it beside a bar's
        // part; the list then takes the event.
        if (_pressedPart & ListPart) {
            ZamStringList::handleEvent(event);
            return 1;
        }
        // Here the part must match exactly. The bar may have been removed since the press, when it
        // is shown as needed; the event then counts as handled and goes nowhere.
        ZamScrollBar* bar = _pressedPart == VerticalPart     ? _vertical
                            : _pressedPart == HorizontalPart ? _horizontal
                                                             : nullptr;
        if (!bar)
            return 1;
        // The bar handles the release first, so whoever is told of it finds the bar's final value.
        bar->handleEvent(event);
        if (event.type == ZamEvButtonUp)
            iCallScrollBarChanged(bar, bar == _vertical ? ZamVertical : ZamHorizontal);
        return 1;
    }
    case ZamEvKeyUp:
    case ZamEvKeyDown:
    case ZamEvFocusIn:
    case ZamEvFocusOut:
        // Keys and focus go to the list, whichever part was pressed last.
        return ZamStringList::handleEvent(event);
    default:
        return 0;
    }
}

void ZamScrolledStringList::iCallScrollBarChanged(ZamScrollBar* bar, ZamPosition orientation)
{
    // An interactor of the scrolled-list kind takes the report. Without a holder, or with an
    // interactor of another kind, the list's own method is called.
    ZamGadgetHolder* holder = _holder;
    auto* interactor =
        holder ? dynamic_cast<ZamHScrolledStringListInteractor*>(holder->getHGadgetInteractor(this))
               : nullptr;
    if (interactor)
        interactor->scrollBarChanged(this, bar, orientation);
    else
        scrollBarChanged(bar, orientation);
}

void ZamScrolledStringList::setInList(int in)
{
    // Changes the list's bit alone; a bar's part recorded at the press stays.
    if (in)
        _pressedPart |= ListPart;
    else
        _pressedPart &= static_cast<unsigned short>(~ListPart);
}

// Interactors.

void ZamVHScrolledStringListInteractor::select(ZamStringList* list, unsigned short position)
{
    // Carries a holder's call over to the view's interactor, which works with the container
    // instead. The const is cast away because the view's method takes a changeable transformer.
    _view->select(ZamContainer::getContainer(list),
                  const_cast<ZamTransformer*>(list->getTransformer()), list, position);
}

void ZamVHScrolledStringListInteractor::unSelect(ZamStringList* list, unsigned short position)
{
    _view->unSelect(ZamContainer::getContainer(list),
                    const_cast<ZamTransformer*>(list->getTransformer()), list, position);
}

void ZamVHScrolledStringListInteractor::doIt(ZamStringList* list)
{
    _view->doIt(ZamContainer::getContainer(list), list);
}

void ZamVHScrolledStringListInteractor::scrollBarChanged(ZamScrolledStringList* list,
                                                         ZamScrollBar* bar,
                                                         ZamPosition orientation)
{
    // The list itself is not passed on; the view's default gets it back from _cStringList.
    _view->scrollBarChanged(ZamContainer::getContainer(list), bar, orientation);
}

ZamViewScrolledStringListInteractor::ZamViewScrolledStringListInteractor()
    : ZamViewStringListInteractor(new ZamVHScrolledStringListInteractor(this))
{
}

const char* ZamViewScrolledStringListInteractor::objectClassName() const
{
    return ZamScrolledStringList::_classinfo->getName();
}

void ZamViewScrolledStringListInteractor::scrollBarChanged(ZamContainer*, ZamScrollBar* bar,
                                                           ZamPosition orientation)
{
    // The pointer is null once the list that took the last event has been destroyed; the report is
    // then dropped.
    if (ZamScrolledStringList* list = ZamScrolledStringList::_cStringList)
        list->scrollBarChanged(bar, orientation);
}

ZamViewObjectInteractor* CreateViewScrolledStringListInteractor()
{
    // One interactor made at the first call and shared by all views; it is not deleted.
    static ZamViewScrolledStringListInteractor* interactor =
        new ZamViewScrolledStringListInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221vsclint)
{
    // The class information must exist first, because objectClassName reads the name from it.
    z221sclist();
    ZamRegisterViewInteractor("ScrolledStringList", CreateViewScrolledStringListInteractor);
}

ZAM_MODULE_INITIALIZER(z221sclist)
{
    // The base class and the scroll bar are set up first: ZamStringList::_classinfo is passed as
    // the parent just below.
    z221slist();
    z221scrollb();
    ZamScrolledStringList::_classinfo = new ZamGraphicClassInfo(
        "ZamScrolledStringList", ZamStringList::_classinfo, ZamScrolledStringList::read);
}
