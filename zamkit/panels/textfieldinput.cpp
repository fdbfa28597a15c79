// How a text field answers input: one dispatch over the event types, the
// key bindings (printable keys through check, control keys through
// handleControl, both reachable by a program through the field's view
// interactor), selection by characters, words and the whole text, the
// clipboard, and the focus with its blinking cursor.
//
// One blink timer serves every field: it is made at a focus-in, toggles
// the cursor of the field that has the focus every 500 ms, and is
// destroyed at the focus-out, or with the field that blinks.
#include <zamkit/panels/textfield.h>

#include <zamkit/base/cursor.h>
#include <zamkit/base/display.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/textfieldinteractor.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int blinkPeriod = 500;

// Owned here: the focus-in branch of handleEvent makes it, and StopBlinking deletes it and sets
// this back to null, which is how the next focus-in knows to make a new one.
ZamBlinkTimer* blinkTimer = nullptr;
// The key press being handled, and what the last one answered.
ZamEvent* currentKeyEvent = nullptr;
// Kept after the press so that the key-up event gives the same answer: a release counts as handled
// exactly when the last key-down did. It is shared by all fields, not held per field.
int lastKeyResult = 0;

// Every look other than Motif counts as a Windows look here. The answer decides the Insert
// bindings, the selection at a focus change and whether releasing a mouse button touches the
// clipboard.
bool windowsLook(const ZamDisplay* display)
{
    return display->getCurrentLook() != ZamLookMotif;
}

// Null when the field has no holder, or when the holder's interactor for it is of another class.
// The iCall methods then fall back on the field's own methods.
ZamHTextFieldInteractor* interactorOf(const ZamTextField* field)
{
    ZamGadgetHolder* holder = field->getHolder();
    return holder ? dynamic_cast<ZamHTextFieldInteractor*>(holder->getHGadgetInteractor(field))
                  : nullptr;
}

// The far edges count as inside: a box at x 10 with width 20 takes x from 10 to 30, both included.
// The casts keep the comparison signed, so coordinates left of or above the origin compare
// correctly.
bool containsEdges(const ZamRect& box, int x, int y)
{
    return x >= box.x && x <= box.x + static_cast<int>(box.width) && y >= box.y &&
           y <= box.y + static_cast<int>(box.height);
}

// Codes 0 to 31 and 127 to 159. handleKeyDown keeps these from being inserted as text and lets
// them go on to the control bindings, where 1 acts like Home and 8 like BackSpace.
bool isControlCharacter(unsigned short key)
{
    return key < 32 || (key >= 127 && key < 160);
}

} // namespace

// May be called when no timer exists. It leaves _blinkingField as it is, which the focus-in branch
// relies on: that branch sets the field first and may then replace the timer.
void ZamTextField::StopBlinking()
{
    if (!blinkTimer)
        return;
    blinkTimer->suspend();
    delete blinkTimer;
    blinkTimer = nullptr;
}

ZamBlinkTimer::ZamBlinkTimer(ZamDisplay* display) : ZamTimer(display, 0, blinkPeriod, nullptr, nullptr)
{
    setOneShot(1);
}

// The timer is one-shot, so each tick must arm the next one. With no blinking field it returns
// before run, and the blinking ends by itself.
void ZamBlinkTimer::doIt()
{
    ZamTextField* field = ZamTextField::_blinkingField;
    if (!field)
        return;
    // Toggles from the cursor's present state, so a cursor just shown by a focus-in is hidden by
    // the first tick after it.
    field->showCursor(!field->isCursorShown(), 1);
    run(0, blinkPeriod);
}

int ZamTextField::handleEvent(ZamEvent& event)
{
    const int filtered = ZamGetTextFieldHooks().filterEvent(this, event);
    if (filtered == 0)
        return 0;
    if (filtered == 2)
        return 1;
    switch (event.type) {
    // Only an editable field whose port is a view changes the pointer shape. Otherwise the move is
    // reported as unhandled.
    case ZamEvPointerMoved: {
        ZamRect box;
        getTextBBox(box);
        auto* view = dynamic_cast<ZamAbstractView*>(getPort());
        if (!isEditable() || !view || !containsEdges(box, event.x, event.y))
            return 0;
        view->setCursor(getDisplay()->getCursor("xterm"));
        return 1;
    }
    case ZamEvButtonDown:
        return handleButtonDown(event);
    case ZamEvButtonDragged:
        return handleButtonDragged(event);
    case ZamEvButtonUp:
        return handleButtonUp(event);
    case ZamEvDoubleClick:
        return handleDoubleClick(event);
    case ZamEvMultiClick:
        return event.count == 3 ? handleTripleClick(event) : 0;
    case ZamEvKeyDown:
        // The event belongs to the caller, so the pointer is valid only during this call and is
        // cleared right after. killRight reads it to learn whether Shift was down, and must expect
        // null when it is called from elsewhere.
        currentKeyEvent = &event;
        lastKeyResult = handleKeyDown(event);
        currentKeyEvent = nullptr;
        return lastKeyResult;
    case ZamEvKeyUp:
        return lastKeyResult;
    case ZamEvFocusIn:
        // A read-only field gets the cursor shown below but never becomes the blinking field, so
        // it starts no timer.
        if (isEditable()) {
            _blinkingField = this;
            // A timer is tied to the display it was made with. When the focus arrives in a field
            // on another display, the old timer is destroyed and a new one made for this display.
            if (blinkTimer && blinkTimer->getDisplay() != getDisplay())
                StopBlinking();
            if (!blinkTimer)
                blinkTimer = new ZamBlinkTimer(getDisplay());
            blinkTimer->run(0, blinkPeriod);
        }
        // A focus that came with the pointer leaves the selection alone.
        if (windowsLook(getDisplay()) && event.data.code != 1) {
            // The length is that of the message shown, not of _text, since a read-only field may
            // show a translation of another length.
            setSelection(0, static_cast<short>(messageLength()));
            _cursorPosition = static_cast<short>(messageLength());
            showCursor(1, 1);
        } else if (!_cursorShown) {
            showCursor(1, 1);
        }
        return 1;
    case ZamEvFocusOut:
        StopBlinking();
        _blinkingField = nullptr;
        // An empty selection at the cursor replaces the highlighted one. In the Motif look the
        // selection outlives the focus.
        if (windowsLook(getDisplay()))
            setSelection(_cursorPosition, _cursorPosition);
        showCursor(0, 1);
        return 1;
    case ZamEvSelectionLost:
        setSelection(_cursorPosition, _cursorPosition);
        reDraw();
        return 1;
    default:
        return 0;
    }
}

// Keys.

int ZamTextField::handleKeyDown(ZamEvent& event)
{
    // The order of the tests matters. Return and Tab come first, then text, then selection keys,
    // and what is left goes to handleControl. The result 0 means the key was not used.
    const unsigned short key = event.data.code;
    const unsigned short modifiers = event.modifiers;
    if (key == ZamKeyReturn) {
        iCallValidate();
        return 1;
    }
    if (key == ZamKeyTab)
        return 0;
    // A read-only field skips this branch, as does a key pressed with Mod4 or Meta. Such keys fall
    // through to the control bindings below, which do nothing with an ordinary letter.
    if (isEditable() && key < 512 && !isControlCharacter(key) &&
        !(modifiers & (ZamModMod4 | ZamModMeta))) {
        // A refusal by check still counts as handled, but without scrolling or redrawing. check
        // itself only edits the text and the cursor, so both steps are done here.
        if (!iCallCheck(key))
            return 1;
        ensureVisible(_cursorPosition, nullptr);
        reDraw();
        return 1;
    }
    if ((key == ZamKeyLeft || key == ZamKeyRight || key == ZamKeyHome || key == ZamKeyEnd) &&
        (modifiers & (ZamModShift | ZamModControl)))
        return handleSelectionKey(event);
    // Control wins over Shift when both are down. A plain Insert is left unhandled, and in the
    // Motif look the key goes on to handleControl instead.
    if (key == ZamKeyInsert && windowsLook(getDisplay())) {
        if (modifiers & ZamModControl) {
            copyToClipboard();
            return 1;
        }
        if (modifiers & ZamModShift) {
            pasteFromClipboard(1);
            return 1;
        }
        return 0;
    }
    // The selection must still be in place while handleControl runs, because the delete and copy
    // bindings work on it. Only afterwards is it collapsed to the new cursor position.
    if (iCallHandleControl(key)) {
        const short c = _cursorPosition;
        setSelection(c, c);
        ensureVisible(c, nullptr);
        reDraw();
        return 1;
    }
    return 0;
}

// Edits the text and moves the cursor with redraw off; handleKeyDown scrolls and redraws once when
// this returns 1. The bindings that change the text return 0 in a read-only field, while movement
// and copying still work there.
int ZamTextField::handleControl(unsigned short key)
{
    const short length = static_cast<short>(messageLength());
    switch (key) {
    case 1:
    case ZamKeyHome:
        _cursorPosition = 0;
        return 1;
    case 5:
    case ZamKeyEnd:
        _cursorPosition = length;
        return 1;
    case 2:
    case ZamKeyLeft:
        // May ask for -1 at the start of the text, or for one past the end in the next binding.
        // setCursorPosition clamps to the text, so no test is needed here.
        setCursorPosition(static_cast<short>(_cursorPosition - 1));
        return 1;
    case 6:
    case ZamKeyRight:
        setCursorPosition(static_cast<short>(_cursorPosition + 1));
        return 1;
    case 11:
        if (!isEditable())
            return 0;
        // Removes from the cursor to the end: with "hello world" and the cursor at 5, "hello"
        // stays. With nothing to remove it rings the bell, but the key still counts as handled.
        if (_cursorPosition >= static_cast<short>(std::strlen(_text)))
            getDisplay()->bell(0);
        else
            internalSetLabel(std::string(_text, static_cast<std::size_t>(_cursorPosition)).c_str(),
                             0);
        return 1;
    case 21:
        if (!isEditable())
            return 0;
        if (_cursorPosition <= 0) {
            getDisplay()->bell(0);
        } else {
            // The tail is copied into a string first, so internalSetLabel is not given a pointer
            // into the very text it replaces. The cursor then goes to 0, where the kept tail
            // begins.
            internalSetLabel(std::string(_text + _cursorPosition).c_str(), 0);
            _cursorPosition = 0;
        }
        return 1;
    case 4:
    case ZamKeyDelete:
        if (!isEditable())
            return 0;
        killRight();
        return 1;
    case 8:
    case ZamKeyBackSpace:
        if (!isEditable())
            return 0;
        killLeft();
        return 1;
    case 3:
        copyToClipboard();
        return 1;
    case 24:
        copyToClipboard();
        if (!isEditable())
            return 0;
        killLeft();
        return 1;
    case 22:
        pasteFromClipboard(1);
        return 1;
    default:
        return 0;
    }
}

// Replaces the selection with the character, or inserts it at the cursor when nothing is selected.
// A full field drops the character and still returns 1, so the key does not travel further.
int ZamTextField::check(unsigned short key)
{
    const std::size_t length = std::strlen(_text);
    // Selected characters will be replaced, so they do not count against the limit. With a limit
    // of 10, a text of 10 and 3 selected, 10 - 3 = 7 is below 10 and the key is accepted.
    const long selected = _selectionEnd - _selectionStart;
    if (_maxLength >= 0 && static_cast<long>(length) - selected >= _maxLength)
        return 1;
    // Room for one more character even without a limit set.
    if (_selectionStart >= _selectionEnd && length >= static_cast<std::size_t>(maxLength))
        return 1;
    // Keys up to 511 get here from handleKeyDown, and only the low byte is stored.
    const char c = static_cast<char>(key % 256);
    std::size_t at;
    std::size_t resume;
    // The kept text is [0, at) and [resume, length). Without a selection both are the cursor, or
    // the end of the text if the cursor is negative. For "abcdef" with 2 to 4 selected, at is 2
    // and resume 4, so typing x gives "abxef" with the cursor at 3.
    if (_selectionStart == _selectionEnd || _selectionStart < 0 || _selectionEnd < 0) {
        at = _cursorPosition < 0 ? length
                                 : std::min(length, static_cast<std::size_t>(_cursorPosition));
        resume = at;
    } else {
        at = std::min(length, static_cast<std::size_t>(std::max<short>(_selectionStart, 0)));
        // Never below at, so a selection stored with its end before its start removes nothing and
        // no character is doubled.
        resume = std::max(at, std::min(length, static_cast<std::size_t>(_selectionEnd)));
    }
    std::string result(_text, at);
    result += c;
    result.append(_text + resume);
    internalSetLabel(result.c_str(), 0);
    _cursorPosition = static_cast<short>(at + 1);
    return 1;
}

int ZamTextField::validate()
{
    // The attribute is applied even for a field without a holder; the focus move and the callbacks
    // need one. The callbacks run last, after the focus has moved, and neither this method nor
    // handleKeyDown uses the field's members afterwards.
    applyAttribute("ZamTextFieldValueAttribute", _text, nullptr);
    if (!_holder)
        return 1;
    if (getChangeFocusOnValidation())
        _holder->moveFocusAfter(1);
    _holder->callCallbacks(ZamGraphic::_callbackSymbol, this);
    return 1;
}

// Gives the view interactor the first say, so a program can override the check. The default
// interactor leads back to the field's check, not to this method, which would call itself without
// end. The other two iCall methods work the same way.
int ZamTextField::iCallCheck(unsigned short key)
{
    if (ZamHTextFieldInteractor* interactor = interactorOf(this))
        return interactor->check(this, key);
    return check(key);
}

int ZamTextField::iCallValidate()
{
    if (ZamHTextFieldInteractor* interactor = interactorOf(this))
        return interactor->validate(this);
    return validate();
}

int ZamTextField::iCallHandleControl(unsigned short key)
{
    if (ZamHTextFieldInteractor* interactor = interactorOf(this))
        return interactor->handleControl(this, key);
    return handleControl(key);
}

// Without Control, Shift extends the selection by a character or to an end of the text. With
// Control, Left and Right go by words, and Shift decides between extending the selection and just
// moving. The cursor marks the end of the selection that moves.
int ZamTextField::handleSelectionKey(ZamEvent& event)
{
    const unsigned short key = event.data.code;
    const bool shift = (event.modifiers & ZamModShift) != 0;
    const bool control = (event.modifiers & ZamModControl) != 0;
    const int length = messageLength();
    const int c = _cursorPosition;
    int s = _selectionStart;
    int e = _selectionEnd;
    // No selection yet: start from an empty one at the cursor, so that the cases below need not
    // treat -1 apart.
    if (s < 0)
        s = e = c;
    if (!control) {
        int ns = s;
        int ne = e;
        int nc = c;
        if (s == e) {
            switch (key) {
            case ZamKeyLeft: ns = nc = s - 1; break;
            case ZamKeyRight: ne = nc = e + 1; break;
            case ZamKeyHome: ns = nc = 0; break;
            default: ne = nc = length; break;
            }
        } else if (c == e) {
            // The cursor is at the end, so the start stays fixed. Home crosses over it: with 3 to
            // 7 selected and the cursor at 7, the selection becomes 0 to 3 and the cursor 0.
            switch (key) {
            case ZamKeyLeft: ne = nc = e - 1; break;
            case ZamKeyRight: ne = nc = e + 1; break;
            case ZamKeyHome: ns = 0; ne = s; nc = 0; break;
            default: ne = nc = length; break;
            }
        } else if (c == s) {
            // The mirror case, with the end fixed. End crosses over it: with 3 to 7 selected, the
            // cursor at 3 and a length of 12, the selection becomes 7 to 12.
            switch (key) {
            case ZamKeyLeft: ns = nc = s - 1; break;
            case ZamKeyRight: ns = nc = s + 1; break;
            case ZamKeyHome: ns = nc = 0; break;
            default: ns = e; ne = nc = length; break;
            }
        }
        // The steps above may leave -1 or length + 1 at the ends of the text. setSelection stores
        // what it is given, so the clamping has to happen here.
        setSelection(static_cast<short>(std::max(ns, 0)), static_cast<short>(std::min(ne, length)));
        _cursorPosition = static_cast<short>(nc < 0 ? 0 : std::min(nc, length));
    } else if (key == ZamKeyRight || key == ZamKeyLeft) {
        short ws = 0;
        short we = 0;
        int ns;
        int ne;
        int nc;
        if (key == ZamKeyRight) {
            locateWord(static_cast<short>(c), ws, we);
            if (e == c) {
                ns = std::max(s, 0);
                ne = nc = std::min<int>(we, length);
            } else {
                // Shrinking from the left stops at the fixed end, even where the word runs past
                // it, so the start never passes the end.
                ns = nc = std::min<int>(we, e);
                ne = e;
            }
        } else {
            // Looks at the character before the cursor. At the start of a word, the cursor's own
            // position would find that same word and the cursor would not move.
            locateWord(static_cast<short>(c - 1), ws, we);
            if (s == c) {
                ns = nc = std::max<int>(ws, 0);
                ne = std::min(e, length);
            } else {
                ns = s;
                // With 2 to 9 selected, the cursor at 9 and a word from 5 to 9, this leaves 2 to
                // 5. A word that begins before 2 would stop at 2.
                ne = nc = std::max<int>(s, ws);
            }
        }
        nc = std::max(0, std::min(nc, length));
        if (shift)
            setSelection(static_cast<short>(ns), static_cast<short>(ne));
        else
            setSelection(static_cast<short>(nc), static_cast<short>(nc));
        _cursorPosition = static_cast<short>(nc);
    }
    ensureVisible(_cursorPosition, nullptr);
    reDraw();
    return 1;
}

// Removes the selection if there is one, otherwise the character before the cursor. It does
// nothing at the start of the text. It does not test for read-only; handleControl does that before
// calling.
void ZamTextField::killLeft()
{
    if (_selectionStart < _selectionEnd) {
        removeSelection();
        return;
    }
    const int p = _cursorPosition;
    const int length = static_cast<int>(std::strlen(_text));
    if (p <= 0 || p > length)
        return;
    std::string result(_text, static_cast<std::size_t>(p - 1));
    result.append(_text + p);
    internalSetLabel(result.c_str(), 0);
    _cursorPosition = static_cast<short>(p - 1);
    ensureVisible(static_cast<short>(p - 1), nullptr);
}

void ZamTextField::killRight()
{
    if (_selectionStart < _selectionEnd) {
        // Shift with the delete key cuts in the Windows looks, so the copy must come before the
        // selection is removed.
        if (currentKeyEvent && (currentKeyEvent->modifiers & ZamModShift) &&
            windowsLook(getDisplay()))
            copyToClipboard();
        removeSelection();
        return;
    }
    const int p = _cursorPosition;
    const int length = static_cast<int>(std::strlen(_text));
    if (length == 0 || p < 0 || p >= length)
        return;
    std::string result(_text, static_cast<std::size_t>(p));
    result.append(_text + p + 1);
    internalSetLabel(result.c_str(), 0);
    ensureVisible(static_cast<short>(p), nullptr);
}

void ZamTextField::copyToClipboard()
{
    // Copies from the message shown, because selection positions count characters of that text,
    // which in a read-only field may differ from _text. An empty selection leaves the clipboard
    // untouched.
    const char* m = getMessage();
    const int length = static_cast<int>(std::strlen(m));
    if (_selectionStart >= _selectionEnd || length == 0 || _selectionStart < 0)
        return;
    const int start = std::min<int>(_selectionStart, length);
    const int end = std::min<int>(_selectionEnd, length);
    getDisplay()->putClipboard(m + start, end - start);
}

void ZamTextField::pasteFromClipboard(int redraw)
{
    if (!isEditable())
        return;
    int n = 0;
    const char* pasted = getDisplay()->getClipboard(n);
    if (!pasted || n <= 0)
        return;
    // Stops at the first null byte within the n bytes given, so that the count agrees with the
    // text really inserted and the cursor lands right after it.
    const std::size_t count = strnlen(pasted, static_cast<std::size_t>(n));
    const std::size_t length = std::strlen(_text);
    // Positions are 16-bit: a text past maxLength would wrap them.
    if ((_maxLength >= 0 && static_cast<std::size_t>(_maxLength) < length + count) ||
        length + count > static_cast<std::size_t>(maxLength)) {
        getDisplay()->bell(0);
        return;
    }
    const std::size_t p = std::min(length, static_cast<std::size_t>(std::max<short>(_cursorPosition, 0)));
    std::string result(_text, p);
    result.append(pasted, count);
    result.append(_text + p);
    internalSetLabel(result.c_str(), 0);
    _cursorPosition = static_cast<short>(p + count);
    ensureVisible(_cursorPosition, nullptr);
    if (redraw)
        reDraw();
}

// Mouse.

int ZamTextField::handleButtonDown(ZamEvent& event)
{
    // Other buttons are taken but change nothing, neither the cursor nor the selection.
    if (event.data.code != 1)
        return 1;
    IsSelectingWord = 0;
    _cursorPosition = pointToPosition(ZamPoint(event.x, event.y), nullptr);
    setSelection(_cursorPosition, _cursorPosition);
    reDraw();
    return 1;
}

int ZamTextField::handleButtonDragged(ZamEvent& event)
{
    if (event.data.code != 1)
        return 1;
    const short p = pointToPosition(ZamPoint(event.x, event.y), getTransformer());
    // The first drag after a press fixes the anchor at the cursor the press has set. -1 means no
    // drag is under way, and the button release puts it back.
    if (_anchor == -1)
        _anchor = _cursorPosition;
    if (IsSelectingWord) {
        short ws = 0;
        short we = 0;
        locateWord(p, ws, we);
        // The word of the double click always stays selected. With that word at 4 to 8, dragging
        // onto a word at 0 to 3 selects 0 to 8 with the cursor at 0; dragging onto one at 9 to 12
        // selects 4 to 12 with the cursor at 12.
        if (WordStart > ws) {
            const short end = WordEnd;
            setSelection(ws, end);
            _cursorPosition = ws;
        } else {
            const short start = WordStart;
            setSelection(start, we);
            _cursorPosition = we;
        }
    } else {
        const short anchor = _anchor;
        // The pointer may be on either side of the anchor, so the two are put in order. The cursor
        // follows the pointer, not the larger end.
        setSelection(std::min(anchor, p), std::max(anchor, p));
        _anchor = anchor;
        _cursorPosition = p;
    }
    ensureVisible(_cursorPosition, nullptr);
    reDraw();
    return 1;
}

int ZamTextField::handleDoubleClick(ZamEvent&)
{
    IsSelectingWord = 1;
    short start = 0;
    short end = 0;
    // Uses the cursor, not the event's point, so it relies on an earlier press having placed the
    // cursor. The word is remembered for the drags that may follow.
    locateWord(_cursorPosition, start, end);
    WordStart = start;
    WordEnd = end;
    setSelection(start, end);
    _cursorPosition = end;
    reDraw();
    return 1;
}

int ZamTextField::handleTripleClick(ZamEvent&)
{
    if (!*_text)
        return 1;
    const short length = static_cast<short>(messageLength());
    setSelection(0, length);
    _cursorPosition = length;
    reDraw();
    return 1;
}

int ZamTextField::handleButtonUp(ZamEvent& event)
{
    _anchor = -1;
    // What follows is for the Motif look only: button 1 copies what was selected when it is
    // released, and button 2 pastes at the cursor, not at the pointer, if released within the
    // field.
    if (windowsLook(getDisplay()))
        return 1;
    if (event.data.code == 2 && isEditable()) {
        ZamRect box;
        boundingBox(box, getTransformer());
        if (containsEdges(box, event.x, event.y))
            pasteFromClipboard(1);
        else
            getDisplay()->bell(0);
    } else if (event.data.code == 1) {
        copyToClipboard();
    }
    return 1;
}

// Interactors.

int ZamVHTextFieldInteractor::check(ZamTextField* field, unsigned short key)
{
    // Passes the call from the holder's side to the view interactor, adding the container that the
    // field belongs to. A program that overrides the view methods thus learns both.
    return _view->check(ZamContainer::getContainer(field), field, key);
}

int ZamVHTextFieldInteractor::validate(ZamTextField* field)
{
    return _view->validate(ZamContainer::getContainer(field), field);
}

int ZamVHTextFieldInteractor::handleControl(ZamTextField* field, unsigned short key)
{
    return _view->handleControl(ZamContainer::getContainer(field), field, key);
}

ZamViewTextFieldInteractor::ZamViewTextFieldInteractor()
    : ZamViewGadgetInteractor(new ZamVHTextFieldInteractor(this))
{
}

const char* ZamViewTextFieldInteractor::objectClassName() const
{
    return ZamTextField::_classinfo->getName();
}

int ZamViewTextFieldInteractor::check(ZamContainer*, ZamTextField* field, unsigned short key)
{
    // The default only hands the key back to the field's virtual method, so a subclass of the
    // field and a replaced interactor can each change the behaviour.
    return field->check(key);
}

int ZamViewTextFieldInteractor::validate(ZamContainer*, ZamTextField* field)
{
    return field->validate();
}

int ZamViewTextFieldInteractor::handleControl(ZamContainer*, ZamTextField* field,
                                              unsigned short key)
{
    return field->handleControl(key);
}

ZamViewObjectInteractor* CreateViewTextFieldInteractor()
{
    // Made at the first call and shared from then on, so it must not keep the state of any one
    // field. Nothing here deletes it.
    static ZamViewTextFieldInteractor* interactor = new ZamViewTextFieldInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221vtfinter)
{
    z221textfd();
    ZamRegisterViewInteractor("TextField", CreateViewTextFieldInteractor);
}
