// ZamTextField: its data, text, positions, geometry, drawing and
// persistence.  Measuring, drawing, word location and copying work on the
// message (the translation of a read-only field's key); editing works on
// the stored text.
//
// One text geometry serves drawing, pointing and scrolling: the text area
// is the text box less the thickness and a 3-pixel margin on each side,
// the text starts at the display start and at an x the alignment gives.
// Scrolling and transforming take the margins off the untransformed box
// and then map the area, drawing and pointing map the box first; the two
// agree for the translations containers use.
#include <zamkit/panels/textfield.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/textfieldlfhandler.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

// The module initializer at the end of the file assigns _classinfo, by which handler() finds the
// look, so it has to run before a field is constructed.
ZAM_DEFINE_CLASS_INFO(ZamTextField, ZamGraphicClassInfo);

// The word marks are shared by all fields, not kept in each: setSelection on one field adjusts
// them whichever field set them.
int ZamTextField::IsSelectingWord = 0;
ZamTextField* ZamTextField::_blinkingField = nullptr;
short ZamTextField::WordStart = 0;
short ZamTextField::WordEnd = 0;

namespace {

// Characters not listed here, such as the underscore, count as part of a word, so "foo_bar" is one
// word.
const char separators[] = ".,;:-=+/()[]{}<>*&%!|'";

bool isSeparator(char c)
{
    // The terminator counts as a separator, which lets the scans in locateWord stop at the end
    // without a length test. The cast is needed because isspace is undefined for negative
    // characters.
    return c == '\0' || std::isspace(static_cast<unsigned char>(c)) ||
           std::strchr(separators, c) != nullptr;
}

bool isBlank(char c)
{
    // The terminator is not a blank, so a forward scan over blanks also ends there.
    return c != '\0' && std::isspace(static_cast<unsigned char>(c));
}

char* copyText(const char* text)
{
    // The text must not be null. The copy comes from new[], includes the terminator and belongs to
    // the caller, who frees it with delete[].
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

short clampPosition(long position, long length)
{
    // Compared as long before the cast: with length 5, a position of 12 becomes 5 and -1 becomes
    // 0.
    return static_cast<short>(std::max(0L, std::min(position, length)));
}

// Swaps the palette in a slot for the candidate, keeping one lock.
void replacePalette(ZamPalette*& slot, ZamPalette* candidate)
{
    // Returning early for the same palette keeps the lock count at one. Otherwise the new palette
    // is locked before the old one is released; the candidate must not be null.
    if (slot == candidate)
        return;
    candidate->lock();
    if (slot)
        slot->unLock();
    slot = candidate;
}

} // namespace

// Construction.

ZamTextField::ZamTextField(ZamDisplay* display, const char* text, const ZamRect& rect,
                           unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, rect, thickness, palette)
{
    // The reading constructor tests these bits to learn whether the stream holds an alignment and
    // a maximum length. write() puts out both, so the bits have to be set on every field.
    _flags |= alignmentFlag | maxLengthFlag;
    // An empty text comes first so that _text is never null, also when the given text is null or
    // refused. A text that is too long is refused whole, not cut.
    _text = copyText("");
    if (text && std::strlen(text) <= static_cast<std::size_t>(maxLength)) {
        delete[] _text;
        _text = copyText(text);
    } else if (text) {
        ZamWarning("ZamTextField: a text of more than %d characters is refused", maxLength);
    }
    _cursorPosition = static_cast<short>(messageLength());
    makePalette();
}

ZamTextField::ZamTextField(ZamDisplay* display, const ZamPoint& point, const char* text,
                           unsigned short thickness, ZamPalette* palette)
    : ZamTextField(display, text, ZamRect(point.x, point.y, 1, 1), thickness, palette)
{
    // The 1 × 1 rectangle passed on is only a start; the size can be worked out once the text and
    // the palette's font are in place.
    fitToLabel();
}

ZamTextField::ZamTextField(ZamInputFile& file, ZamPalette* palette, unsigned short noRead)
    : ZamGadget(file, palette)
{
    // The bits as they came from the file are kept before both are forced on. They say which
    // numbers follow; reading one that is absent would swallow the next value.
    const unsigned int read = _flags;
    _flags |= alignmentFlag | maxLengthFlag;
    _text = copyText("");
    makePalette();
    // The field is already usable here, with an empty text and its palettes made.
    if (noRead)
        return;
    std::istream& in = file.stream();
    if (read & alignmentFlag) {
        long alignment = ZamPosLeft;
        in >> alignment;
        _alignment = static_cast<ZamPosition>(alignment);
    }
    if (read & maxLengthFlag) {
        long length = -1;
        in >> length;
        _maxLength = static_cast<short>(length);
    }
    unsigned short start = 0;
    in >> start;
    if (!in)
        return;
    if (const char* text = ZamReadString(in))
        setLabel(text, 0);
    // Must follow setLabel, which puts the display start back to 0. The value is cut to maxLength
    // before the cast to short, and setTextPosition then limits it to the message.
    setTextPosition(static_cast<short>(std::min<unsigned short>(start, maxLength)));
}

ZamTextField::ZamTextField(const ZamTextField& source)
    : ZamGadget(source), _cursorPosition(source._cursorPosition),
      _displayStart(source._displayStart), _cursorShown(source._cursorShown),
      _alignment(source._alignment), _maxLength(source._maxLength)
{
    _flags |= alignmentFlag | maxLengthFlag;
    _text = copyText(source._text);
    // The copy gets palettes through makePalette rather than taking over the source's pointers,
    // because each field's destructor releases one lock on each palette it holds. The selection is
    // not copied.
    makePalette();
}

ZamTextField::~ZamTextField()
{
    delete[] _text;
    if (_highlightPalette)
        _highlightPalette->unLock();
    if (_defaultPalette)
        _defaultPalette->unLock();
    // The timer is bound to the field's display, which may go next.
    if (_blinkingField == this) {
        _blinkingField = nullptr;
        StopBlinking();
    }
}

ZamGraphic* ZamTextField::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamTextField(file, palette, 0);
}

ZamGraphic* ZamTextField::copy() const
{
    return new ZamTextField(*this);
}

void ZamTextField::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    std::ostream& out = file.stream();
    // The order must match the reading constructor: alignment, maximum length, display start,
    // text. The stored text is written, not the message, so a read-only field keeps its key and
    // not a translation.
    out << ' ' << static_cast<long>(_alignment) << ' ' << _maxLength << ' ' << _displayStart
        << ' ';
    ZamWriteString(out, _text);
}

const char* ZamTextField::getDefaultInteractor() const
{
    return "TextField";
}

// Text and values.

const char* ZamTextField::getMessage() const
{
    // For an editable field this is the field's own buffer, which replaceText deletes, so the
    // pointer must not be kept across a change of text.
    return isEditable() ? _text : getDisplay()->getMessage(_text);
}

int ZamTextField::messageLength() const
{
    return static_cast<int>(std::strlen(getMessage()));
}

void ZamTextField::labelChanged()
{
    callCallbacks(ZamGraphic::_sCallbackSymbol);
}

bool ZamTextField::replaceText(const char* text)
{
    // A refused text leaves the old one in place, and the false result makes internalSetLabel stop
    // before it touches selection or cursor.
    if (std::strlen(text) > static_cast<std::size_t>(maxLength)) {
        ZamWarning("ZamTextField: a text of more than %d characters is refused", maxLength);
        return false;
    }
    // Copied before the old buffer is deleted, since the new text may point into it.
    char* copy = copyText(text);
    delete[] _text;
    _text = copy;
    return true;
}

void ZamTextField::internalSetLabel(const char* text, int redraw)
{
    // Given its own buffer, the field has nothing to change: selection and cursor stay and no
    // callback runs.
    if (text == _text) {
        if (redraw)
            reDraw();
        return;
    }
    if (text && !replaceText(text))
        return;
    // A null text empties the field in place; the buffer always has room for the terminator.
    if (!text)
        _text[0] = '\0';
    // Equal ends mean no selection, so this makes no selection request. The cursor is then only
    // pulled back to the end of a shorter text, never moved forward, and the callbacks run after
    // both.
    setSelection(-1, -1);
    const short length = static_cast<short>(std::strlen(_text));
    if (_cursorPosition > length)
        _cursorPosition = length;
    labelChanged();
    if (redraw)
        reDraw();
}

void ZamTextField::setLabel(const char* text, int redraw)
{
    internalSetLabel(text, redraw);
    _displayStart = 0;
}

void ZamTextField::setValue(long value, int redraw)
{
    // Enough for a 64-bit long, whose longest form has 20 characters including the sign.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", value);
    setLabel(buffer, redraw);
}

void ZamTextField::setValue(float value, const char* format, int redraw)
{
    // Measured first, so that a wide format is refused by setLabel rather
    // than cut short.
    const char* used = format ? format : "%.f";
    // Gives the length without the terminator, or a negative number on failure, which leaves the
    // label as it is. The format must take one double; the default "%.f" shows no decimals, so 3.7
    // becomes "4".
    const int length = std::snprintf(nullptr, 0, used, static_cast<double>(value));
    if (length < 0)
        return;
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(&text[0], text.size() + 1, used, static_cast<double>(value));
    setLabel(text.c_str(), redraw);
}

int ZamTextField::getIntValue() const
{
    // Reads the leading number of the message: "12 mm" gives 12, and a text that does not start
    // with a number gives 0.
    return std::atoi(getMessage());
}

float ZamTextField::getFloatValue() const
{
    return static_cast<float>(std::atof(getMessage()));
}

void ZamTextField::fitToLabel()
{
    const ZamFont* font = _palette->getFont();
    const char* message = getMessage();
    // The reverse of textArea: a text 40 wide in a field of thickness 2 needs 40 + 4 + 6 = 50,
    // from which textArea gets 40 again. The whole text then fits, so the display start goes back
    // to 0.
    _drawrect.width = static_cast<unsigned int>(
        textWidth(message, static_cast<int>(std::strlen(message))) + 2 * _thickness + 6);
    _drawrect.height =
        static_cast<unsigned int>(font->getAscent() + font->getDescent() + 2 * _thickness);
    _displayStart = 0;
}

// Positions.

void ZamTextField::setCursorPosition(short position)
{
    // Only moves the cursor; a caller that wants it in view has to call ensureVisible as well.
    _cursorPosition = clampPosition(position, messageLength());
}

void ZamTextField::setTextPosition(short position)
{
    _displayStart = clampPosition(position, messageLength());
}

void ZamTextField::showCursor(int shown, int redraw)
{
    _cursorShown = shown;
    // The state is kept even without a holder, but then there is nothing to draw on.
    if (redraw && _holder) {
        ZamRect box;
        getTextBBox(box);
        _holder->bufferedDraw(box);
    }
}

void ZamTextField::getTextBBox(ZamRect& rect) const
{
    // Drawing, pointing and scrolling all start from this box, so a change here moves them
    // together.
    rect = _drawrect;
}

int ZamTextField::textWidth(const char* text, int length) const
{
    return length > 0 ? _palette->getFont()->stringWidth(text, length) : 0;
}

ZamRect ZamTextField::textArea(const ZamRect& box) const
{
    // Signed, so that a box smaller than its margins gives 0 and does not wrap. A box of 100 × 20
    // with thickness 2 gives 90 × 16, set in by 5 and 2.
    const long width = static_cast<long>(box.width) - 2L * _thickness - 6;
    const long height = static_cast<long>(box.height) - 2L * _thickness;
    return ZamRect(box.x + _thickness + 3, box.y + _thickness,
                   static_cast<unsigned int>(std::max(width, 0L)),
                   static_cast<unsigned int>(std::max(height, 0L)));
}

int ZamTextField::textOrigin(const ZamRect& area) const
{
    const char* message = getMessage();
    // The whole message is measured, not just the part shown. With an area at x 5 and 90 wide, a
    // text of 40 starts at 5 + 90 - 40 - 3 = 52 when right aligned and at 5 + 45 - 20 = 30 when
    // centred. A text that fills the area starts at its left edge whatever the alignment.
    const int whole = textWidth(message, static_cast<int>(std::strlen(message)));
    const int available = static_cast<int>(area.width);
    if (_alignment == ZamPosRight && whole < available)
        return area.x + available - whole - 3;
    if (_alignment == ZamPosCenter && whole < available)
        return area.x + available / 2 - whole / 2;
    return area.x;
}

ZamRect ZamTextField::mappedTextBox(const ZamTransformer* t) const
{
    ZamRect box;
    getTextBBox(box);
    // A null transformer means the field's own one; if that is null too, the box stays unmapped.
    if (!t)
        t = getTransformer();
    if (t)
        t->apply(box);
    return box;
}

short ZamTextField::pointToPosition(const ZamPoint& point, const ZamTransformer* t) const
{
    const ZamRect area = textArea(mappedTextBox(t));
    const int x0 = textOrigin(area);
    const char* message = getMessage();
    const int length = static_cast<int>(std::strlen(message));
    const int start = _displayStart;
    for (int i = 0; i < length; i++) {
        // The right edge of character i. Characters scrolled off lie to the left of x0: with start
        // 3, character 2 ends at x0 and character 0 ends at x0 less the width of characters 1 and
        // 2.
        const int edge = i >= start ? x0 + textWidth(message + start, i - start + 1)
                                    : x0 - textWidth(message + i + 1, start - i - 1);
        // The first character ending beyond the point gives the position before it. With 10-pixel
        // characters from x0 = 20, a point at 34 passes the edge 30, meets 40 and gives 1. A point
        // beyond the text gives its length.
        if (edge > point.x)
            return static_cast<short>(i);
    }
    return static_cast<short>(length);
}

void ZamTextField::ensureVisible(short position, const ZamTransformer* t)
{
    if (position < 0)
        return;
    // A position at or before the display start is brought in by scrolling back to it, with no
    // need to measure.
    if (position <= _displayStart) {
        _displayStart = position;
        return;
    }
    ZamRect box;
    getTextBBox(box);
    ZamRect area = textArea(box);
    if (!t)
        t = getTransformer();
    if (t)
        t->apply(area);
    const int available = static_cast<int>(area.width);
    const char* message = getMessage();
    const int length = static_cast<int>(std::strlen(message));
    auto rest = [&](int from, int count) { return textWidth(message + from, count); };
    // Scrolls back while the rest of the text leaves the area partly empty, as after a deletion.
    // With 10-pixel characters, length 10, an area of 45 and start 8, the rest grows from 20 to 50
    // and the start stops at 5.
    if (rest(_displayStart, length - _displayStart) < available)
        while (_displayStart > 0 && rest(_displayStart, length - _displayStart) < available)
            _displayStart--;
    // Runs last so that the position wins over filling the area: in that example position 10 is 50
    // away from start 5, more than 45, so the start moves on to 6.
    while (_displayStart < position && rest(_displayStart, position - _displayStart) > available)
        _displayStart++;
}

void ZamTextField::locateWord(short position, short& start, short& end) const
{
    const char* m = getMessage();
    const int length = static_cast<int>(std::strlen(m));
    // The position may equal the length; m[q] is then the terminator and the result is an empty
    // range at the end.
    const int q = std::max(0, std::min<int>(position, length));
    int s = q;
    int e = q;
    const char c = m[q];
    if (isBlank(c)) {
        while (s > 0 && isBlank(m[s - 1]))
            s--;
        while (isBlank(m[e]))
            e++;
    } else if (isSeparator(c)) {
        if (c != '\0')
            e = q + 1;
    } else {
        // Stops on the separator before the word or at 0, hence the step forward that follows. In
        // "ab, cd", position 5 goes back to the blank at 3 and gives 4 to 6, end excluded;
        // position 2, the comma, gives 2 to 3.
        while (s > 0 && !isSeparator(m[s]))
            s--;
        if (isSeparator(m[s]))
            s++;
        while (!isSeparator(m[e]))
            e++;
    }
    start = static_cast<short>(s);
    end = static_cast<short>(e);
}

// Selection.

void ZamTextField::setSelection(short start, short end)
{
    // Stored as given, without a check against the text, so removeSelection and drawText cut both
    // ends to the length themselves.
    _selectionStart = start;
    _selectionEnd = end;
    // Pulls a mark into the new selection, leaving -1, which stands for unset. For 3 to 7, a mark
    // at 1 becomes 3 and one at 9 becomes 7. The maximum with 0 keeps a set mark from turning into
    // -1 when the selection is cleared.
    auto bring = [start, end](short& value) {
        if (value == -1)
            return;
        if (value < start)
            value = std::max<short>(start, 0);
        if (value > end)
            value = std::max<short>(end, 0);
    };
    bring(_anchor);
    bring(WordStart);
    bring(WordEnd);
    if (start != end && _holder)
        _holder->selectionRequest(this);
}

void ZamTextField::removeSelection()
{
    if (_selectionStart >= _selectionEnd)
        return;
    const std::size_t length = std::strlen(_text);
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(_selectionStart), length);
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(_selectionEnd), length);
    // The ranges may overlap, hence memmove; the extra 1 takes the terminator along. Removing 2 to
    // 4 from "abcdef" moves "ef" and its terminator, 6 - 4 + 1 = 3 bytes, and leaves "abef".
    std::memmove(_text + start, _text + end, length - end + 1);
    labelChanged();
    _cursorPosition = static_cast<short>(start);
    setSelection(_cursorPosition, _cursorPosition);
    // Starting from 0 lets ensureVisible scroll forward only as far as the cursor needs.
    _displayStart = 0;
    ensureVisible(_cursorPosition, nullptr);
}

// Editing state and look.

void ZamTextField::setEditable(int editable)
{
    // The flag has the opposite sense, so a cleared bit means editable. Changing it also changes
    // what getMessage returns, and with it the text that positions are measured in.
    if (editable)
        _flags &= ~readOnlyFlag;
    else
        _flags |= readOnlyFlag;
}

void ZamTextField::setChangeFocusOnValidation(int change)
{
    if (change)
        _flags &= ~keepFocusFlag;
    else
        _flags |= keepFocusFlag;
}

const ZamTextFieldLFHandler* ZamTextField::handler() const
{
    // Looked up by ZamTextField's own class info, so a subclass gets the same handler. The result
    // may be null, which the callers that rely on it test for.
    return static_cast<const ZamTextFieldLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamTextField::_classinfo));
}

void ZamTextField::makePalette()
{
    const ZamTextFieldLFHandler* h = handler();
    if (!h)
        return;
    // Both palettes derive from _palette and have to be made again when it changes. If the look
    // makes no highlight palette, the ones already held stay as they are.
    ZamPalette* highlight = h->makeHighlight(_palette);
    if (!highlight)
        return;
    replacePalette(_highlightPalette, highlight);
    if (ZamPalette* fresh = h->makeDefault(_palette))
        replacePalette(_defaultPalette, fresh);
}

ZamPalette* ZamTextField::getWHighlight()
{
    // A second try for a field whose palette could not be made earlier; the result can still be
    // null.
    if (!_highlightPalette)
        makePalette();
    return _highlightPalette;
}

ZamPalette* ZamTextField::getWDefault()
{
    if (!_defaultPalette)
        makePalette();
    return _defaultPalette;
}

void ZamTextField::setFont(ZamFont* font)
{
    // The base class goes first, because makePalette derives its palettes from the _palette it
    // leaves behind.
    ZamGadget::setFont(font);
    makePalette();
}

void ZamTextField::setPalette(ZamPalette* palette)
{
    ZamGadget::setPalette(palette);
    makePalette();
}

void ZamTextField::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (const ZamTextFieldLFHandler* h = handler())
        h->setMode(this, mode);
}

void ZamTextField::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (const ZamTextFieldLFHandler* h = handler())
        h->setOverwrite(this, overwrite);
}

void ZamTextField::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                             const ZamRegion* clip) const
{
    if (const ZamTextFieldLFHandler* h = handler())
        h->drawFocus(this, port, palette, t, clip);
}

void ZamTextField::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (const ZamTextFieldLFHandler* h = handler())
        h->computeFocusRegion(this, region, t);
}

void ZamTextField::applyTransform(const ZamTransformer* t)
{
    // Taken before the base class changes the rectangle: only a field that grew while scrolled has
    // new room for hidden text.
    const unsigned int oldWidth = _drawrect.width;
    ZamGadget::applyTransform(t);
    if (_displayStart > 0 && _drawrect.width > oldWidth) {
        ZamRect box;
        getTextBBox(box);
        const int available = static_cast<int>(textArea(box).width);
        const char* message = getMessage();
        const int length = static_cast<int>(std::strlen(message));
        auto rest = [&](int from) { return textWidth(message + from, length - from); };
        if (rest(_displayStart) < available) {
            while (_displayStart > 0) {
                _displayStart--;
                // One step too far is taken back, so that the rest of the text still fits. With
                // 10-pixel characters, length 10, room for 45 and start 8, the start goes to 5,
                // where 50 is too wide, and returns to 6.
                if (rest(_displayStart) > available) {
                    _displayStart++;
                    break;
                }
            }
        }
    }
    // The cursor is brought into view before the input-method hook is told, so that the hook meets
    // the final display start.
    ensureVisible(_cursorPosition, nullptr);
    ZamGetTextFieldHooks().configure(this, 0);
}

// Drawing.

void ZamTextField::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    const ZamTextFieldLFHandler* h = handler();
    // Stopping here also keeps drawText, which uses the handler without a test, from being reached
    // without one.
    if (!h)
        return;
    ZamRect box = _drawrect;
    if (t)
        t->apply(box);
    h->drawFrame(this, port, box, clip);
    drawText(port, t, clip);
}

void ZamTextField::drawText(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    // The look handler's palette hooks make palettes on demand.
    auto* self = const_cast<ZamTextField*>(this);
    const ZamTextFieldLFHandler* h = handler();
    ZamRect box;
    getTextBBox(box);
    if (t)
        t->apply(box);
    // Compared without subtracting, as the sizes are unsigned. A field no larger than its margins
    // shows neither text nor cursor.
    if (box.width <= 2u * _thickness + 6 || box.height <= 2u * _thickness)
        return;
    const ZamRect area = textArea(box);
    const ZamFont* font = _palette->getFont();
    const int ascent = font->getAscent();
    const int descent = font->getDescent();
    const int x0 = textOrigin(area);
    // The baseline that centres the font's height in the area. With area.y 2, height 16, ascent 10
    // and descent 4 it is 2 + 8 + 7 - 4 = 13, so the text covers 3 to 17.
    const int y0 = area.y + static_cast<int>(area.height) / 2 + (ascent + descent) / 2 - descent;
    ZamPoint cursor(x0, y0);
    const char* m = getMessage();
    const int length = static_cast<int>(std::strlen(m));
    bool withCursor = _cursorShown != 0;
    if (length > 0) {
        const int start = std::min<int>(_displayStart, length);
        const char* shown = m + start;
        const int shownLength = length - start;
        const ZamPalette* text = isSensitive() ? h->getTextPalette(self) : _insensitivePalette;
        // A cursor scrolled off to the left is not drawn. In an empty text this test is skipped
        // and the cursor stands at the text origin.
        withCursor = withCursor && _cursorPosition >= 0 && _cursorPosition <= length &&
                     _cursorPosition >= start;
        if (withCursor)
            cursor.x += textWidth(shown, _cursorPosition - start);

        ZamRegion areaClip = clip ? *clip : ZamRegion(area);
        const ZamRegion* textClip = clip;
        // The area is added to the clip only when the text is too wide or too high for it;
        // otherwise the caller's clip, possibly null, is enough. The copy leaves the caller's
        // region unchanged.
        if (static_cast<int>(area.width) < textWidth(shown, shownLength) ||
            static_cast<int>(area.height) < ascent + descent) {
            areaClip.intersection(area);
            textClip = &areaClip;
        }
        const bool selected = _selectionStart < _selectionEnd && _selectionEnd > start;
        int offset = 0;
        int s = start;
        if (selected) {
            // Cuts the selection to the part shown: for 2 to 8 with display start 5, s is 5 and
            // the offset 0.
            s = std::min<int>(std::max<int>(_selectionStart, start), length);
            const int e = std::min<int>(_selectionEnd, length);
            offset = textWidth(shown, s - start);
            int width = textWidth(shown, e - start) - offset;
            // In some looks a selection that reaches the end of the text is filled up to the right
            // edge of the area. With the area at 5 and 90 wide, x0 5 and offset 20, the width is
            // 95 - 5 - 20 = 70.
            if (h->selectToEnd() && _selectionEnd >= length)
                width = area.x + static_cast<int>(area.width) - x0 - offset;
            const ZamPalette* fill = h->getHighLightPalette(this);
            if (width > 0) {
                if (textClip)
                    fill->setClip(textClip);
                getDisplay()->fillRectangle(port, fill,
                                            ZamRect(x0 + offset, y0 - ascent,
                                                    static_cast<unsigned int>(width),
                                                    static_cast<unsigned int>(ascent + descent)));
                if (textClip)
                    fill->setClip(static_cast<const ZamRect*>(nullptr));
            }
        }
        if (textClip)
            text->setClip(textClip);
        // The whole visible text is drawn over the fill in the normal palette, and the selected
        // part is then drawn again on top. Doing the fill later would cover the text.
        getDisplay()->drawString(port, text, ZamPoint(x0, y0), shown, shownLength, ZamPosLeft);
        if (textClip)
            text->setClip(static_cast<const ZamRect*>(nullptr));
        if (selected) {
            const int e = std::min<int>(_selectionEnd, length);
            h->drawSelectedText(self, port, textClip, ZamPoint(x0 + offset, y0), m + s,
                                static_cast<short>(e - s));
        }
    }
    if (withCursor && isEditable())
        h->drawCursor(this, cursor, port, t, clip);
}

// Registration and the default input-method hooks.

ZamTextFieldHooks& ZamGetTextFieldHooks()
{
    // Returned by reference, so hooks can be replaced in place. The defaults do nothing, which
    // lets applyTransform call configure without a test.
    static ZamTextFieldHooks hooks{_ZamTextFieldFilterEvent, _ZamTextFieldConfigure};
    return hooks;
}

int _ZamTextFieldFilterEvent(ZamTextField*, ZamEvent&)
{
    return 1;
}

void _ZamTextFieldConfigure(ZamTextField*, int) {}

int _ZamTextFilterEvent(void*, ZamEvent&)
{
    return 1;
}

void _ZamTextConfigure(void*, int) {}

void _ZamTextFieldResetLabel(ZamTextField*) {}

int _ZamInputContextSetFocus(void*, void*)
{
    return 1;
}

void _ZamInputContextSetSameFocus(void*, void*) {}

void _ZamSetIgnoreInputContext(void*, int) {}

ZAM_MODULE_INITIALIZER(z221textfd)
{
    // The gadget module has to run first, because its class info is passed on as the parent.
    z221gadget();
    ZamTextField::_classinfo =
        new ZamGraphicClassInfo("ZamTextField", ZamGadget::_classinfo, ZamTextField::read);
}
