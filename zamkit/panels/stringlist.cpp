// ZamStringList: its data, labels, selection, scrolling, geometry,
// drawing and persistence.
//
// Labels are stored as given and translated through the message database
// only to be measured and drawn.  The label and flag arrays grow one item
// at a time and never shrink when an item goes; only the first count
// entries are used.
//
// One row is the font height, the spacing and 3 pixels; the list's height
// is kept to whole rows plus the 3-pixel gap above the first one.
// Scrolling by rows copies the rows that stay visible and draws only the
// strip that was uncovered.
#include <zamkit/panels/stringlist.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/scratch.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

ZAM_DEFINE_CLASS_INFO(ZamStringList, ZamGraphicClassInfo);

namespace {

char* copyText(const char* text)
{
    // A null label becomes an empty string, so no stored entry is null and the strlen and strcmp
    // calls on labels need no check.
    if (!text)
        text = "";
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void replacePalette(ZamPalette*& slot, ZamPalette* candidate)
{
    // The candidate must not be null. The same palette again changes nothing, which keeps one lock
    // per slot; otherwise the new palette is locked before the old one is released.
    if (slot == candidate)
        return;
    candidate->lock();
    if (slot)
        slot->unLock();
    slot = candidate;
}

} // namespace

// Construction.

ZamStringList::ZamStringList(ZamDisplay* display, const ZamPoint& point,
                             const char* const* labels, unsigned short count,
                             unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, thickness, palette)
{
    _flags |= spacingFlag;
    if (count && labels)
        setLabels(labels, count, 1);
    // The wider of the translated and the untranslated labels.
    const ZamFont* font = _palette->getFont();
    // setLabels has already measured the translated labels, so this pass can only raise _maxWidth.
    for (unsigned short i = 0; i < _count; i++)
        _maxWidth = std::max<unsigned int>(
            _maxWidth, static_cast<unsigned int>(font->stringWidth(
                           _labels[i], static_cast<int>(std::strlen(_labels[i])))));
    // The rectangle is sized to show all the labels: with thickness 2, a widest label of 100 and 5
    // rows of 18 pixels it is 100 + 4 + 6 = 110 wide and 90 + 4 + 3 = 97 high.
    _drawrect = ZamRect(point.x, point.y, _maxWidth + 2u * thickness + 6,
                        _count * pitch() + 2u * thickness + 3);
    makePalette();
}

ZamStringList::ZamStringList(ZamDisplay* display, const ZamRect& rect, const char* const* labels,
                             unsigned short count, unsigned short thickness,
                             ZamPalette* palette)
    : ZamGadget(display, rect, thickness, palette)
{
    _flags |= spacingFlag;
    if (count && labels)
        setLabels(labels, count, 1);
    normaliseHeight();
    computeMaxWidth();
    makePalette();
}

ZamStringList::ZamStringList(ZamInputFile& file, ZamPalette* palette) : ZamGadget(file, palette)
{
    // The flags read by the base class tell whether the data holds a spacing field. They are kept
    // here because the flag is set unconditionally at the end of this constructor.
    const unsigned int read = _flags;
    std::istream& in = file.stream();
    unsigned short first = 0;
    int exclusive = 0;
    unsigned int spacing = 0;
    unsigned int offset = 0;
    unsigned short count = 0;
    in >> first >> exclusive;
    // The fields are read in the order in which write puts them out; data without the flag has no
    // spacing number, and the spacing is then 0.
    if (read & spacingFlag)
        in >> spacing;
    in >> offset >> count;
    _firstItem = first;
    _exclusive = exclusive != 0;
    _spacing = spacing;
    _offset = offset;
    if (in && count > 0) {
        char** labels = new char*[count];
        unsigned short got = 0;
        while (got < count) {
            const char* label = ZamReadString(in);
            if (!label || !in)
                break;
            // Each label is copied into its own new[] block, because the list takes these strings
            // over and releases them with delete[].
            labels[got++] = copyText(label);
        }
        // The labels are taken all or none: if 5 are announced and only 3 can be read, the 3 are
        // freed, the failure is reported and the list stays empty.
        if (got < count) {
            file.fail("ZamStringList", "%u labels announced, %u read", count, got);
            for (unsigned short i = 0; i < got; i++)
                delete[] labels[i];
            delete[] labels;
        } else {
            // With copy 0 the list takes over both the array and its strings, so nothing is freed
            // here.
            setLabels(labels, count, 0);
        }
    }
    normaliseHeight();
    computeMaxWidth();
    makePalette();
    _flags |= spacingFlag;
}

ZamStringList::ZamStringList(const ZamStringList& source)
    : ZamGadget(source), _firstItem(source._firstItem), _exclusive(source._exclusive),
      _selectionLimit(source._selectionLimit), _offset(source._offset),
      _maxWidth(source._maxWidth), _spacing(source._spacing),
      _highlightPalette(source._highlightPalette), _defaultPalette(source._defaultPalette),
      _focusItem(0)
{
    // The copy shares the palettes with the source and takes its own lock on each, matching the
    // unLock in its destructor.
    if (_highlightPalette)
        _highlightPalette->lock();
    if (_defaultPalette)
        _defaultPalette->lock();
    // The labels are duplicated, so either list can be changed or destroyed without the other. The
    // selection is not carried over: the new flags all start at 0.
    if (source._count)
        setLabels(source._labels, source._count, 1);
}

ZamStringList::~ZamStringList()
{
    ForgetTimers(this);
    freeLabels();
    if (_highlightPalette)
        _highlightPalette->unLock();
    if (_defaultPalette)
        _defaultPalette->unLock();
}

ZamGraphic* ZamStringList::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamStringList(file, palette);
}

ZamGraphic* ZamStringList::copy() const
{
    return new ZamStringList(*this);
}

void ZamStringList::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    std::ostream& out = file.stream();
    // The spacing is written every time; the constructors that build a list from labels or from a
    // file set spacingFlag, which tells the reader to expect it. A change of order here must be
    // made in the reading constructor too.
    out << ' ' << _firstItem << ' ' << (_exclusive ? 1 : 0) << ' ' << _spacing << ' ' << _offset
        << ' ' << _count;
    for (unsigned short i = 0; i < _count; i++) {
        out << '\n';
        ZamWriteString(out, _labels[i]);
    }
}

const char* ZamStringList::getDefaultInteractor() const
{
    return "StringList";
}

// Labels.

void ZamStringList::freeLabels()
{
    // Strings and arrays are released with delete[], so whatever is handed to setLabels without
    // copying must come from new[].
    for (unsigned short i = 0; i < _count; i++)
        delete[] _labels[i];
    delete[] _labels;
    delete[] _selected;
    _labels = nullptr;
    _selected = nullptr;
    _count = 0;
    _capacity = 0;
}

void ZamStringList::reserve(unsigned int n)
{
    if (n <= _capacity)
        return;
    char** labels = new char*[n];
    // The new flags are zeroed, so entries beyond _count start unselected. Only the pointers move
    // to the new array; the label strings stay where they are, and pointers to them from getLabel
    // remain valid.
    int* selected = new int[n]();
    for (unsigned short i = 0; i < _count; i++) {
        labels[i] = _labels[i];
        selected[i] = _selected[i];
    }
    delete[] _labels;
    delete[] _selected;
    _labels = labels;
    _selected = selected;
    _capacity = n;
}

const char* ZamStringList::getLabel(unsigned short position) const
{
    return position < _count ? _labels[position] : nullptr;
}

void ZamStringList::setLabels(const char* const* labels, unsigned short count, int copy)
{
    // The old labels go first, so the caller must not pass this list's own labels or array.
    freeLabels();
    if (count && labels) {
        // Copying reserves the whole array at once instead of growing it for each label. Without
        // copying, the caller's array becomes the list's own and only the selection flags are
        // allocated.
        if (copy) {
            reserve(count);
            for (unsigned short i = 0; i < count; i++)
                _labels[i] = copyText(labels[i]);
        } else {
            _labels = const_cast<char**>(labels);
            _selected = new int[count]();
            _capacity = count;
        }
        _count = count;
    }
    computeMaxWidth();
    _offset = 0;
    _focusItem = 0;
    _firstItem = 0;
}

void ZamStringList::addLabel(const char* label)
{
    insertLabel(_count, label);
}

void ZamStringList::insertLabel(unsigned short position, const char* label)
{
    if (_count >= maxCount) {
        ZamWarning("ZamStringList: a list holds at most %u items", maxCount);
        return;
    }
    // A position past the end appends, which is how addLabel works. The shift below runs from the
    // end downwards so that no entry is overwritten before it has moved: inserting at 1 in a list
    // of 3 moves 2 to 3, then 1 to 2.
    position = std::min(position, _count);
    reserve(_count + 1u);
    for (unsigned short i = _count; i > position; i--) {
        _labels[i] = _labels[i - 1];
        _selected[i] = _selected[i - 1];
    }
    _labels[position] = copyText(label);
    _selected[position] = 0;
    _count++;
    // A new label can only make the list wider, so it alone is measured; the others need no second
    // look.
    widenMaxWidth(_labels[position]);
}

void ZamStringList::removeLabel(unsigned short position)
{
    if (position >= _count)
        return;
    delete[] _labels[position];
    for (unsigned short i = position; i + 1 < _count; i++) {
        _labels[i] = _labels[i + 1];
        _selected[i] = _selected[i + 1];
    }
    _count--;
    // The removed label may have been the widest, so the width has to be found again from all that
    // remain.
    computeMaxWidth();
}

void ZamStringList::setLabel(unsigned short position, const char* label)
{
    if (position >= _count)
        return;
    // The copy is made before the old text is freed, so the label's own current text may be passed
    // in.
    char* copy = copyText(label);
    delete[] _labels[position];
    _labels[position] = copy;
    computeMaxWidth();
}

void ZamStringList::removeSelections()
{
    // Kept labels are packed towards the front in one pass. kept never exceeds i, so an entry is
    // read before its place is reused: with items 0 and 2 of 4 selected, 1 moves to 0 and 3 to 1,
    // and _count becomes 2.
    unsigned short kept = 0;
    for (unsigned short i = 0; i < _count; i++) {
        if (_selected[i]) {
            delete[] _labels[i];
        } else {
            _labels[kept] = _labels[i];
            _selected[kept] = 0;
            kept++;
        }
    }
    _count = kept;
    if (kept == 0) {
        delete[] _labels;
        delete[] _selected;
        _labels = nullptr;
        _selected = nullptr;
        _capacity = 0;
    }
    computeMaxWidth();
}

short ZamStringList::getPosition(const char* label, short start) const
{
    if (!label || start < 0 || start >= static_cast<int>(_count))
        return -1;
    // The comparison is with the stored text, not its translation, and starts at start itself; to
    // find the next duplicate, pass the last result plus 1.
    for (int i = start; i < _count; i++)
        if (std::strcmp(_labels[i], label) == 0)
            return static_cast<short>(i);
    return -1;
}

void ZamStringList::computeMaxWidth()
{
    _maxWidth = 0;
    for (unsigned short i = 0; i < _count; i++)
        widenMaxWidth(_labels[i]);
    clampOffset();
}

void ZamStringList::widenMaxWidth(const char* label)
{
    // The width that counts is that of the text draw will show, so the translation is measured. A
    // negative width from the font is taken as 0 before the unsigned conversion.
    const char* text = getDisplay()->getMessage(label);
    const int width = _palette->getFont()->stringWidth(text, static_cast<int>(std::strlen(text)));
    _maxWidth = std::max<unsigned int>(_maxWidth, static_cast<unsigned int>(std::max(width, 0)));
    clampOffset();
}

// Selection.

int ZamStringList::isSelected(unsigned short position) const
{
    return position < _count ? _selected[position] : 0;
}

void ZamStringList::setSelected(unsigned short position, int selected, int redraw)
{
    if (position >= _count || (_selected[position] != 0) == (selected != 0))
        return;
    const ZamTransformer* t = getTransformer();
    ZamRect box;
    itemBBox(position, box, t);
    // The damage gathers the rows whose look changes, so that one buffered draw at the end covers
    // them all.
    ZamRegion damage(box);
    // In an exclusive list the old selection is cleared before the new one is set, so at most one
    // item is left selected by this call.
    if (selected && _exclusive)
        for (unsigned short i = 0; i < _count; i++)
            if (_selected[i]) {
                _selected[i] = 0;
                itemBBox(i, box, t);
                damage.add(box);
            }
    if (selected)
        _selected[position] = selectionLimitReached() ? 0 : 1;
    else
        _selected[position] = 0;
    const ZamStringListLFHandler* h = handler();
    if (h && h->focusFollowSelection()) {
        const short previous = _focusItem;
        _focusItem = (!selected && _exclusive) ? -1 : static_cast<short>(position);
        // When the mark moves to another item, the row it leaves has to be repainted as well, or
        // the old mark would stay on the screen.
        if (redraw && _focusItem != previous && _holder && _focusItem >= 0 && isItem(previous)) {
            itemBBox(static_cast<unsigned short>(previous), box, t);
            damage.add(box);
        }
    }
    if (redraw && _holder)
        _holder->bufferedDraw(damage);
}

void ZamStringList::select(unsigned short position)
{
    setSelected(position, 1, 1);
}

void ZamStringList::unSelect(unsigned short position)
{
    setSelected(position, 0, 1);
}

void ZamStringList::deSelectAll()
{
    // Only the flags change; a caller that wants the rows repainted has to do so itself.
    for (unsigned short i = 0; i < _count; i++)
        _selected[i] = 0;
}

short ZamStringList::getFirstSelectedItem() const
{
    for (unsigned short i = 0; i < _count; i++)
        if (_selected[i])
            return static_cast<short>(i);
    return -1;
}

const char* ZamStringList::getSelection() const
{
    const short first = getFirstSelectedItem();
    return first < 0 ? nullptr : _labels[first];
}

const char* const* ZamStringList::getSelections(unsigned short& count) const
{
    count = 0;
    for (unsigned short i = 0; i < _count; i++)
        if (_selected[i])
            count++;
    if (!count)
        return nullptr;
    // One extra slot holds the closing null. The entries point to the list's own strings, so they
    // are good only until those labels are changed or removed.
    void** array = ZamAllocPointers(count + 1u);
    unsigned short n = 0;
    for (unsigned short i = 0; i < _count; i++)
        if (_selected[i])
            array[n++] = _labels[i];
    array[n] = nullptr;
    return reinterpret_cast<const char* const*>(array);
}

void ZamStringList::setSelectionLimit(short limit)
{
    // A negative limit means none. Going from no limit to a limit, or to a lower one, clears the
    // whole selection rather than picking which items to keep; raising the limit keeps it.
    if (limit >= 0 && (_selectionLimit < 0 || limit < _selectionLimit))
        deSelectAll();
    _selectionLimit = limit;
}

int ZamStringList::selectionLimitReached() const
{
    // An exclusive list ignores the limit, since setSelected has already cleared the other items.
    // With a limit of 0 in a list that is not exclusive, nothing can be selected.
    if (_exclusive || _selectionLimit < 0 || !_selected)
        return 0;
    int selected = 0;
    for (unsigned short i = 0; i < _count; i++)
        if (_selected[i])
            selected++;
    return selected >= _selectionLimit;
}

// Geometry and scrolling.

unsigned int ZamStringList::pitch() const
{
    const ZamFont* font = _palette->getFont();
    return static_cast<unsigned int>(font->getAscent() + font->getDescent()) + _spacing + 3;
}

unsigned int ZamStringList::rowsThatFit(const ZamRect& rect) const
{
    // The frame on both sides and the 3-pixel gap do not count, and a partial row is dropped:
    // height 97, thickness 2 and pitch 18 give 90 / 18 = 5 rows.
    const long inner = static_cast<long>(rect.height) - 2L * _thickness - 3;
    return inner > 0 ? static_cast<unsigned int>(inner) / pitch() : 0;
}

void ZamStringList::normaliseHeight()
{
    const long inner = std::max(static_cast<long>(_drawrect.height) - 2L * _thickness, 0L);
    // With pitch 18 and thickness 2, a height of 100 has 96 inside, rounded to 90, and becomes 90
    // + 4 + 3 = 97. Applying it again gives 97 once more, so it can be called after every change
    // of size, font or spacing.
    const long rounded = inner - inner % static_cast<long>(pitch());
    _drawrect.height = static_cast<unsigned int>(rounded + 2L * _thickness + 3);
}

unsigned int ZamStringList::largestOffset() const
{
    // This is how far the widest label, with its frame and margins, sticks out of the rectangle:
    // 200 + 4 + 6 in a width of 150 gives 60. A list wide enough for its labels gives 0, so it
    // cannot be shifted.
    const long most = static_cast<long>(_maxWidth) + 2L * _thickness + 6 -
                      static_cast<long>(_drawrect.width);
    return most > 0 ? static_cast<unsigned int>(most) : 0;
}

void ZamStringList::clampOffset()
{
    _offset = std::min(_offset, largestOffset());
}

void ZamStringList::setOffset(unsigned int offset)
{
    _offset = std::min(offset, largestOffset());
}

void ZamStringList::changeOffset(unsigned int offset, int redraw)
{
    const unsigned int old = _offset;
    setOffset(offset);
    // The comparison is with the clamped value, so asking for more when already at the far end
    // causes no redraw.
    if (redraw && _offset != old)
        reDraw();
}

ZamRect ZamStringList::transformedRect(const ZamTransformer* t) const
{
    ZamRect rect = _drawrect;
    if (t)
        t->apply(rect);
    return rect;
}

short ZamStringList::getLastVisibleItem(const ZamTransformer* t) const
{
    const long rows = rowsThatFit(transformedRect(t));
    // At least _firstItem is returned, even if not one whole row fits. The result is not held to
    // _count, so in a short list it can name a row with no item.
    return static_cast<short>(std::max<long>(_firstItem + rows - 1, _firstItem));
}

short ZamStringList::pointToPosition(const ZamPoint& point, const ZamTransformer* t) const
{
    const ZamRect rect = transformedRect(t);
    const long top = rect.y + _thickness + 3;
    // With rect.y 10, thickness 2 and pitch 18, top is 15, and a point at y 52 gives 37 / 18 = 2
    // rows below _firstItem. The result is not limited to existing items, so callers have to check
    // it.
    return static_cast<short>((point.y - top) / static_cast<long>(pitch()) + _firstItem);
}

void ZamStringList::itemBBox(unsigned short position, ZamRect& rect,
                             const ZamTransformer* t) const
{
    if (const ZamStringListLFHandler* h = handler())
        h->itemBBox(this, position, rect, t);
}

void ZamStringList::ensureVisible(unsigned short position, int redraw)
{
    const short last = getLastVisibleItem(getTransformer());
    if (position < _firstItem)
        setFirstItem(position, redraw);
    else if (position > last)
        setFirstItem(static_cast<unsigned short>(_firstItem + position - last), redraw);
}

void ZamStringList::adjustFirstVisible(const ZamTransformer* t)
{
    const unsigned int rows = rowsThatFit(transformedRect(t));
    // There is nothing to do while the items still fill the rows. With 10 items, 4 rows and
    // _firstItem at 8 the last rows would be blank, so the first item becomes 10 - 4 = 6.
    if (_firstItem == 0 || _count >= _firstItem + rows)
        return;
    setFirstItem(static_cast<unsigned short>(_count < rows ? 0 : _count - rows), 0);
}

void ZamStringList::setFirstItem(unsigned short position, int redraw)
{
    if (_count == 0 || position == _firstItem)
        return;
    const unsigned short old = _firstItem;
    _firstItem = std::min<unsigned short>(position, static_cast<unsigned short>(_count - 1));
    // Without redraw or a holder the new position is kept and simply shows at the next draw.
    if (!redraw || !_holder)
        return;
    ZamPort* port = _holder->getPort();
    ZamBitmap* bitmap = _holder->getBitmap();
    const ZamTransformer* t = _holder->getTransformer();
    const ZamStringListLFHandler* h = handler();
    if (!port || !h)
        return;
    ZamRect inner;
    h->internalBBox(this, inner, t);
    const int x = inner.x;
    const int y = inner.y;
    const unsigned int w = inner.width;
    const unsigned int ht = inner.height;
    const unsigned int d =
        static_cast<unsigned int>(std::abs(static_cast<int>(_firstItem) - old)) * pitch();
    auto drawOn = [&](ZamPort* target, const ZamRegion* clip) {
        // The holder's bitmap, if there is one, is drawn along with the window so that the two
        // keep the same picture.
        if (bitmap)
            draw(bitmap, t, clip);
        draw(target, t, clip);
    };
    // When the shift is at least the inner height, no old row stays visible, so there is nothing
    // to copy.
    if (d >= ht) {
        drawOn(port, nullptr);
        return;
    }
    ZamRect strip;
    ZamRect from;
    ZamPoint to(x, y);
    // Scrolling forward moves the picture up and uncovers the bottom; scrolling back does the
    // opposite. With an inner height of 93, pitch 18 and a step of 2 rows, d is 36: 57 pixels are
    // copied from y + 36 to y, and the strip runs from y + 51 to the bottom, overlapping the copy
    // by 6.
    if (_firstItem > old) {
        strip = ZamRect(x, y + static_cast<int>(ht - d) - 6, w, d + 6);
        from = ZamRect(x, y + static_cast<int>(d), w, ht - d);
    } else {
        strip = ZamRect(x, y, w, d + 6);
        from = ZamRect(x, y, w, ht - d);
        to = ZamPoint(x, y + static_cast<int>(d));
    }
    // The copy has to replace the pixels whatever drawing mode the palette is in, and the rows
    // drawn afterwards need the old mode back.
    const ZamDrawMode mode = _palette->getMode();
    _palette->setMode(ZamModeCopy);
    getDisplay()->copyArea(port, _palette, port, from, to);
    if (bitmap)
        getDisplay()->copyArea(bitmap, _palette,
                               bitmap, from, to);
    _palette->setMode(mode);
    const ZamRegion region(strip);
    drawOn(port, &region);
}

void ZamStringList::fitToContents()
{
    computeMaxWidth();
    _drawrect.width = _maxWidth + 2u * _thickness + 6;
    _drawrect.height = _count * pitch() + 2u * _thickness + 3;
}

void ZamStringList::applyTransform(const ZamTransformer* t)
{
    // The base class changes the rectangle first; height, offset and first item are then fitted to
    // it in that order, since the number of rows depends on the rounded height.
    ZamGadget::applyTransform(t);
    normaliseHeight();
    clampOffset();
    const unsigned int rows = rowsThatFit(_drawrect);
    // The first item is pulled back so that the last rows are not blank: with 10 items and 6 rows
    // it can be at most 4. When all items fit it is 0.
    if (_count > rows && _count - rows < _firstItem)
        _firstItem = static_cast<unsigned short>(_count - rows);
    else if (_count <= rows)
        _firstItem = 0;
}

void ZamStringList::setSpacing(unsigned int spacing)
{
    _spacing = spacing;
    // The spacing is part of the pitch, so the old height may no longer hold whole rows.
    normaliseHeight();
}

void ZamStringList::setThickness(unsigned short thickness)
{
    ZamGadget::setThickness(thickness);
    normaliseHeight();
}

void ZamStringList::setFont(ZamFont* font)
{
    ZamGadget::setFont(font);
    normaliseHeight();
    makePalette();
}

void ZamStringList::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (const ZamStringListLFHandler* h = handler())
        h->setMode(this, mode);
}

void ZamStringList::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (const ZamStringListLFHandler* h = handler())
        h->setOverwrite(this, overwrite);
}

// Focus mark and palettes.

void ZamStringList::highlightFocusItem(int on)
{
    if (on && !hasFocus())
        return;
    // An index left over from a longer list, or none at all, is replaced by the first visible
    // item, or by -1 if the list is empty.
    if (_focusItem < 0 || _focusItem >= static_cast<int>(_count))
        _focusItem = _count ? static_cast<short>(_firstItem) : -1;
    if (_focusItem == -1 || !_holder)
        return;
    const short item = _focusItem;
    // The draw code marks the row equal to _focusItem, so the index is set to -1 while the row is
    // repainted without its mark. It is put back afterwards, so the list remembers the item for
    // the next time the mark is turned on.
    if (!on)
        _focusItem = -1;
    ZamRect rect;
    if (const ZamStringListLFHandler* h = handler()) {
        h->computeFocusItemRect(rect, this, static_cast<unsigned short>(item), getTransformer());
        _holder->bufferedDraw(rect);
    }
    if (!on)
        _focusItem = item;
}

const ZamStringListLFHandler* ZamStringList::handler() const
{
    // The cast is unchecked, so the handler registered for this class must be a
    // ZamStringListLFHandler. Callers test for null before using it.
    return static_cast<const ZamStringListLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamStringList::_classinfo));
}

void ZamStringList::makePalette()
{
    const ZamStringListLFHandler* h = handler();
    if (!h)
        return;
    // Both palettes are derived from _palette, so they have to be made again when it changes. If
    // no highlight can be made, both slots stay as they were.
    ZamPalette* highlight = h->makeHighlight(_palette);
    if (!highlight)
        return;
    replacePalette(_highlightPalette, highlight);
    if (ZamPalette* fresh = h->makeDefault(_palette))
        replacePalette(_defaultPalette, fresh);
}

ZamPalette* ZamStringList::getWHighlight()
{
    // The palette is made on first need; the result can still be null if the handler is missing or
    // makes none.
    if (!_highlightPalette)
        makePalette();
    return _highlightPalette;
}

ZamPalette* ZamStringList::getWDefault()
{
    if (!_defaultPalette)
        makePalette();
    return _defaultPalette;
}

// Callbacks.

void ZamStringList::doIt()
{
    callCallbacks(ZamGraphic::_callbackSymbol);
}

void ZamStringList::doSelect()
{
    ZamGraphicCallbackProc function = nullptr;
    const ZamSymbol* name = getCallbackName(ZamGraphic::_sCallbackSymbol);
    // A callback given by name is looked up in the holder; otherwise the gadget's own is used. If
    // the holder does not know the name, nothing is called.
    if (name && _holder)
        function = _holder->getCallback(name);
    else
        function = getCallback(ZamGraphic::_sCallbackSymbol);
    if (function)
        function(this, getProperty(ZamGraphic::_clientDataSymbol));
}

// Drawing.

void ZamStringList::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    auto* self = const_cast<ZamStringList*>(this);
    const ZamStringListLFHandler* h = handler();
    if (!h)
        return;
    checkLook();
    h->drawFrame(this, port, t, clip);
    if (_count == 0)
        return;
    const ZamRect b = transformedRect(t);
    const long iw = static_cast<long>(b.width) - 2L * _thickness;
    const long ih = static_cast<long>(b.height) - 2L * _thickness;
    const ZamRect interior(b.x + _thickness, b.y + _thickness,
                           static_cast<unsigned int>(std::max(iw, 0L)),
                           static_cast<unsigned int>(std::max(ih, 0L)));
    // Drawing is limited to the part of the clip inside the frame, or to the whole interior
    // without a clip. If nothing is left, the frame drawn above is all that was needed.
    ZamRegion items = clip ? *clip : ZamRegion(interior);
    items.intersection(interior);
    if (items.boundingBox().isEmpty())
        return;
    const ZamPalette* text = isSensitive() ? h->getTextPalette(self) : _insensitivePalette;
    const ZamFont* font = _palette->getFont();
    const int ascent = font->getAscent();
    const unsigned int fh = static_cast<unsigned int>(ascent + font->getDescent());
    const long p = static_cast<long>(pitch());
    const long y0 = interior.y + 3;
    const ZamRect& box = items.boundingBox();
    // Only rows touched by the damaged area are visited. With y0 15, pitch 18, _firstItem 0 and a
    // box from y 51 to 71, first is 36 / 18 = 2; n is 56 / 18 = 3, raised to 4 for the part row,
    // so items 2 and 3 are drawn.
    const long first = _firstItem + (std::max<long>(y0, box.y) - y0) / p;
    const long bottom = box.y + static_cast<long>(box.height);
    long n = _firstItem + (bottom - y0) / p;
    if ((bottom - y0) % p)
        n++;
    if (n <= 0)
        return;
    const long lastItem = std::min<long>(n - 1, _count - 1);
    const long firstItem = std::min<long>(first, _count - 1);
    const unsigned int itemWidth = interior.width > 6 ? interior.width - 6 : 0;
    for (long i = firstItem; i <= lastItem; i++) {
        const int y = static_cast<int>(y0 + (i - _firstItem) * p);
        const char* label = getDisplay()->getMessage(_labels[i]);
        const ZamRect itemBox(interior.x + 3, y, itemWidth, fh);
        // Each row starts with the normal text palette; drawSelection gets its address and can put
        // another in its place for the label of a selected row.
        const ZamPalette* palette = text;
        if (_selected[i])
            h->drawSelection(self, port, t, itemBox, clip, &palette);
        ZamRegion visible = items;
        // The text is clipped to its own row inside the damage, so a label that is too long or
        // shifted by _offset does not run over the frame or the margins.
        visible.intersection(itemBox);
        if (!visible.boundingBox().isEmpty()) {
            palette->setClip(&visible);
            getDisplay()->drawString(port, palette,
                                     ZamPoint(interior.x - static_cast<int>(_offset) + 3,
                                              y + ascent),
                                     label, -1, ZamPosLeft);
            // The palette is also used for other drawing, so the clip must not outlive this row.
            palette->setClip(static_cast<const ZamRect*>(nullptr));
        }
        if (i == _focusItem && hasFocus())
            h->drawFocusItem(this, static_cast<unsigned short>(i), port, t, clip);
    }
}

ZAM_MODULE_INITIALIZER(z221slist)
{
    // The base class has to be set up first, because its class info is passed as the parent of
    // this one. ZamStringList::read is registered here as the function that builds a list from an
    // input file.
    z221gadget();
    ZamStringList::_classinfo =
        new ZamGraphicClassInfo("ZamStringList", ZamGadget::_classinfo, ZamStringList::read);
}
