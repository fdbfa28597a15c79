// ZamGadgetContainer's keyboard focus and event dispatch.
//
// The focus order is the explicit chain of next and previous names when
// one leads to a graphic that can take the focus, else the reading order
// of the graphics' boxes: top to bottom, then left to right, the later
// graphic of the list first among equals.  Chains are walked with a list
// of the graphics visited, so that a loop of names ends the walk.
//
// Keys go to the focus only when it also took the key's press: a release
// that follows a focus change stays undelivered.  A press chooses the
// graphic that then gets the drags and the release wherever they happen.
#include <zamkit/panels/gadgetcontainer.h>

#include <zamkit/base/display.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/eventplayer.h>
#include <zamkit/render/region.h>

#include <algorithm>
#include <vector>

namespace {

// Tab with Shift reads as the tab character, or as X's ISO_Left_Tab.
constexpr unsigned short keyLeftTab = 0xFE20;

// The list is copied, so a loop over the result does not depend on the container's own array
// staying unchanged. The pointers are only borrowed: the copy keeps no graphic alive.
std::vector<ZamGraphic*> objectsOf(const ZamGadgetContainer* container)
{
    unsigned long count = 0;
    ZamGraphic* const* objects = container->getObjects(count);
    return std::vector<ZamGraphic*>(objects, objects + count);
}

} // namespace

// Null answers 0, because dynamic_cast of a null pointer gives null. Callers may therefore pass
// the result of contains() straight in.
int ZamIsMenuBar(const ZamGraphic* graphic)
{
    return dynamic_cast<const ZamMenuBar*>(graphic) != nullptr;
}

namespace {

void abortToolTip(const ZamView* view, const ZamGraphic* graphic)
{
    if (ZamToolTip::IsEnabled())
        ZamToolTip::Abort(view, graphic);
}

} // namespace

// Null answers 0, so callers need no test of their own before asking about a graphic found at a
// point.
int ZamGadgetContainer::isReachable(const ZamGraphic* graphic) const
{
    if (!graphic || !graphic->isSensitive() || !isVisible(graphic))
        return 0;
    const auto* gadget = dynamic_cast<const ZamGadget*>(graphic);
    // Only gadgets have an active state. Other graphics pass on being sensitive and visible.
    return !gadget || gadget->isActive();
}

// A gadget decides for itself through isFocusable. Another graphic qualifies only when the
// container holds an interactor for it, since that is what would handle its keys. Menu bars are
// not excluded here, so the Tab walks test for them separately.
int ZamGadgetContainer::canTakeFocus(const ZamGraphic* graphic) const
{
    if (!isReachable(graphic))
        return 0;
    if (const auto* gadget = dynamic_cast<const ZamGadget*>(graphic))
        return gadget->isFocusable();
    return getObjectInteractor(graphic) != nullptr;
}

// The box is taken without a transformer, so the reading order compares the graphics' own
// coordinates and does not use the view's current transformation.
ZamRect ZamGadgetContainer::focusBox(const ZamGraphic* graphic) const
{
    ZamRect box;
    graphic->boundingBox(box, nullptr);
    return box;
}

// The order.

ZamGraphic* ZamGadgetContainer::followFocusChain(const ZamGraphic* graphic,
                                                 const ZamSymbol* key) const
{
    // The starting graphic counts as visited, so a chain leading back to it ends with null and is
    // not offered as its own successor.
    std::vector<const ZamGraphic*> visited{graphic};
    for (const ZamGraphic* at = graphic;;) {
        // The cast is unchecked: whatever is stored under a focus key must be a ZamSymbol. A
        // missing property or a name that no object bears ends the walk.
        auto* name = static_cast<const ZamSymbol*>(at->getProperty(key));
        ZamGraphic* next = name ? getObject(name->getName()) : nullptr;
        if (!next || std::find(visited.begin(), visited.end(), next) != visited.end())
            return nullptr;
        if (!ZamIsMenuBar(next) && canTakeFocus(next))
            return next;
        // A graphic that cannot take the focus is stepped over by its own names. With A naming B
        // and B naming C, an insensitive B leads the walk from A to C.
        visited.push_back(next);
        at = next;
    }
}

// One pass keeps the best candidate so far. Going forward from a box at x 50, y 10, candidates at
// (80, 10) and (10, 40) both qualify, and (80, 10) wins because its y is smaller. Going backward
// from the same box, both are skipped.
ZamGraphic* ZamGadgetContainer::nearestInReadingOrder(const ZamGraphic* from, int direction) const
{
    // Box a comes before box b in the walk's direction.
    auto precedes = [direction](const ZamRect& a, const ZamRect& b) {
        // Multiplying by the direction reverses both comparisons, so a single test serves both
        // walks. Only equal y values let x decide: a box one unit lower comes later however far
        // left it is.
        return direction * (a.y - b.y) < 0 || (a.y == b.y && direction * (a.x - b.x) < 0);
    };
    const ZamRect fromBox = from ? focusBox(from) : ZamRect();
    ZamGraphic* best = nullptr;
    ZamRect bestBox;
    for (ZamGraphic* candidate : objectsOf(this)) {
        if (candidate == from || ZamIsMenuBar(candidate) || !canTakeFocus(candidate))
            continue;
        const ZamRect box = focusBox(candidate);
        // Boxes that lie behind the start are dropped. Without a start nothing is dropped, and the
        // result is the outermost graphic of the walk.
        if (from && precedes(box, fromBox))
            continue;
        // The later of equal boxes wins.
        if (!best || !precedes(bestBox, box)) {
            best = candidate;
            bestBox = box;
        }
    }
    return best;
}

// An explicit first mark wins over position. The reading order is consulted only when no graphic
// carries the mark.
ZamGraphic* ZamGadgetContainer::getFirstFocusGraphic() const
{
    for (ZamGraphic* graphic : objectsOf(this))
        if (graphic->isFirstFocusGraphic())
            return graphic;
    return nearestInReadingOrder(nullptr, 1);
}

ZamGraphic* ZamGadgetContainer::getLastFocusGraphic() const
{
    for (ZamGraphic* graphic : objectsOf(this))
        if (graphic->isLastFocusGraphic())
            return graphic;
    return nearestInReadingOrder(nullptr, -1);
}

ZamGraphic* ZamGadgetContainer::getNextFocusGraphic(ZamGraphic* graphic) const
{
    if (objectsOf(this).empty())
        return nullptr;
    if (!graphic)
        return getFirstFocusGraphic();
    // The last mark is tested before the chain, so it ends the walk even when the graphic still
    // names a successor. The null tells moveFocusAfter to go to the next holder or wrap around.
    if (graphic->isLastFocusGraphic())
        return nullptr;
    if (ZamGraphic* next = followFocusChain(graphic, ZamGraphic::_nextFocusSymbol))
        return next;
    return nearestInReadingOrder(graphic, 1);
}

// Mirrors getNextFocusGraphic: null starts from the last graphic, a first mark ends the walk, and
// explicit previous names come before the reading order.
ZamGraphic* ZamGadgetContainer::getPreviousFocusGraphic(ZamGraphic* graphic) const
{
    if (objectsOf(this).empty())
        return nullptr;
    if (!graphic)
        return getLastFocusGraphic();
    if (graphic->isFirstFocusGraphic())
        return nullptr;
    if (ZamGraphic* previous = followFocusChain(graphic, ZamGraphic::_prevFocusSymbol))
        return previous;
    return nearestInReadingOrder(graphic, -1);
}

// Giving and moving the focus.

int ZamGadgetContainer::allowFocus(int allow)
{
    _focusAllowed = allow != 0;
    return _focusAllowed;
}

int ZamGadgetContainer::pressTakesFocus(const ZamEvent& press) const
{
    // A press on no graphic answers 1, and so does one on a menu bar that is insensitive or
    // hidden, since such a bar cannot act on it.
    ZamGraphic* target = contains(ZamPoint(press.x, press.y));
    return !ZamIsMenuBar(target) || !isReachable(target);
}

void ZamGadgetContainer::setFocus(ZamGraphic* graphic, int redraw)
{
    ZamRegion region(8);
    // A panel not shown yet only chooses the graphic: the keys are its own
    // once it is shown and the user or its modal wait gives them to it.
    if (graphic && !ZamIsMenuBar(graphic) && isViewable())
        ZamAbstractView::setFocus(nullptr);
    if (graphic == _focus || !_focusAllowed)
        return;
    // Only reachability is required here, not canTakeFocus. Callers that must respect
    // focusability, such as dispatchPress, test it first.
    if (graphic && !isReachable(graphic))
        return;
    _requestedFocus = graphic;
    if (graphic)
        abortToolTip(this, graphic);
    // The old graphic's area is gathered while _focus still names it, and the new one's after
    // _focus has changed, so that one redraw at the end covers both.
    if (_focus) {
        if (redraw)
            addFocusRegion(region);
        sendFocusOut(_focus);
    }
    // A focus-out handler may have asked for another graphic.
    if (_focusDetail == focusForward)
        graphic = _requestedFocus;
    _focus = graphic;
    if (graphic) {
        sendFocusIn(graphic);
        if (redraw)
            addFocusRegion(region);
    }
    if (redraw && region.count() != 0)
        reDraw(&region);
    // A menu bar does not replace _lastFocus, so the graphic used before it can get the focus
    // back. Setting null does clear _lastFocus, which focusOut has to make up for.
    if (!graphic || !ZamIsMenuBar(graphic))
        _lastFocus = graphic;
}

// The graphic's event handling runs first, then the gadget's own hook. The detail goes into both
// data fields, and any type other than ZamEvFocusIn calls focusOut.
void ZamGadgetContainer::sendFocusEvent(ZamGraphic* graphic, int type)
{
    ZamEvent event;
    event.type = type;
    event.data.code = static_cast<unsigned short>(_focusDetail);
    event.data.value = static_cast<uint32_t>(_focusDetail);
    handleEvent(graphic, event);
    if (auto* gadget = dynamic_cast<ZamGadget*>(graphic)) {
        if (type == ZamEvFocusIn)
            gadget->focusIn();
        else
            gadget->focusOut();
    }
}

void ZamGadgetContainer::sendFocusIn(ZamGraphic* graphic)
{
    sendFocusEvent(graphic, ZamEvFocusIn);
}

void ZamGadgetContainer::sendFocusOut(ZamGraphic* graphic)
{
    sendFocusEvent(graphic, ZamEvFocusOut);
}

void ZamGadgetContainer::moveFocusAfter(int redraw)
{
    ZamGraphic* next = getNextFocusGraphic(_focus);
    // The detail must be set before setFocus, because the focus events carry it and setFocus tests
    // it for the forward direction.
    _focusDetail = focusForward;
    if (next) {
        setFocus(next, redraw);
    } else if (getHolder()->_next) {
        getHolder()->_next->moveFocusFirst();
    } else {
        // With no next graphic and no next holder the focus wraps: from C in A, B, C it returns to
        // A. A lone graphic is its own first, so nothing happens and it gets no needless focus
        // events.
        ZamGraphic* first = getNextFocusGraphic(nullptr);
        if (first && first != _focus)
            setFocus(first, redraw);
    }
}

void ZamGadgetContainer::moveFocusBefore(int redraw)
{
    ZamGraphic* previous = getPreviousFocusGraphic(_focus);
    _focusDetail = focusBackward;
    if (previous) {
        setFocus(previous, redraw);
    } else if (getHolder()->_previous) {
        getHolder()->_previous->moveFocusLast();
    } else {
        ZamGraphic* last = getPreviousFocusGraphic(nullptr);
        if (last && last != _focus)
            setFocus(last, redraw);
    }
}

void ZamGadgetContainer::moveFocusFirst()
{
    if (ZamGraphic* first = getNextFocusGraphic(nullptr))
        setFocus(first, 1);
}

void ZamGadgetContainer::moveFocusLast()
{
    if (ZamGraphic* last = getPreviousFocusGraphic(nullptr))
        setFocus(last, 1);
}

// The sender's detail replaces the one set by dispatchToObjects. Focus by pointer goes only to a
// focusable graphic under the pointer and does not fall back on _lastFocus. Otherwise the last
// graphic is restored, or the walk starts at the first.
void ZamGadgetContainer::focusIn(ZamEvent& event)
{
    _focusDetail = static_cast<int>(event.data.value);
    if (_focusDetail == focusByPointer) {
        ZamGraphic* graphic = lastRecordedContains(ZamPoint(event.x, event.y), event);
        if (graphic && canTakeFocus(graphic))
            setFocus(graphic, 1);
    } else if (_lastFocus && _focusAllowed) {
        setFocus(_lastFocus, 1);
    } else if (_focusAllowed) {
        moveFocusAfter(1);
    }
}

void ZamGadgetContainer::focusOut(ZamEvent& event)
{
    _focusDetail = static_cast<int>(event.data.value);
    if (!_focus)
        return;
    // setFocus(nullptr) clears _lastFocus, so the graphic to restore is saved beforehand and put
    // back afterwards. When a menu bar has the focus, the graphic used before it is saved instead.
    ZamGraphic* keep = ZamIsMenuBar(_focus) ? _lastFocus : _focus;
    setFocus(nullptr, 1);
    _lastFocus = keep;
}

void ZamGadgetContainer::drawFocus(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    if (_focus)
        _focus->drawFocus(port, port->getDisplay()->getDefaultPalette(), t, clip);
}

// Selection and mnemonics.

void ZamGadgetContainer::selectionRequest(const ZamGraphic* graphic)
{
    // A repeated request by the current owner makes no new request to the view.
    if (graphic == _selectionOwner)
        return;
    ZamAbstractView::selectionRequest();
    _selectionOwner = const_cast<ZamGraphic*>(graphic);
}

// Only the current owner can clear the member, so a late call from a former owner does not disturb
// its successor.
void ZamGadgetContainer::cleanSelection(const ZamGraphic* graphic)
{
    if (graphic == _selectionOwner)
        _selectionOwner = nullptr;
}

ZamGraphic* ZamGadgetContainer::internalHandleMnemonic(char mnemonic) const
{
    return handleMnemonic(mnemonic);
}

ZamGraphic* ZamGadgetContainer::handleMnemonic(char mnemonic) const
{
    for (ZamGraphic* graphic : objectsOf(this)) {
        auto* menuBar = dynamic_cast<ZamMenuBar*>(graphic);
        // matchMnemonic can answer 0 for a match, so the test is for a negative result, not for
        // zero.
        if (menuBar && menuBar->matchMnemonic(mnemonic) >= 0)
            return graphic;
    }
    return nullptr;
}

// Dispatch.

int ZamGadgetContainer::deliver(ZamGraphic* graphic, ZamEvent& event, int type)
{
    // The type is changed on a copy, because dispatchMotion goes on to use the same event for the
    // enter notice and then as a plain motion.
    ZamEvent copy = event;
    copy.type = type;
    return handleEvent(graphic, copy);
}

int ZamGadgetContainer::dispatchKey(ZamEvent& event)
{
    // The press records who had the focus. If Tab moves the focus from A to B, the release finds B
    // in _focus but A in _keyGraphic, so neither gets it.
    if (event.type == ZamEvKeyDown)
        _keyGraphic = _focus;
    if (!_focusAllowed && !_focus)
        return ZamContainer::dispatchToObjects(event);
    if (event.modifiers & ZamModMeta)
        if (ZamGraphic* menuBar = handleMnemonic(static_cast<char>(event.data.code & 0xFF))) {
            handleEvent(menuBar, event);
            return 1;
        }
    // The focus sees Tab before the panel does. A graphic that handles it keeps it, and the focus
    // does not move.
    if (_focus && _focus == _keyGraphic && handleEvent(_focus, event))
        return 1;
    const bool tab = event.data.code == ZamKeyTab || event.data.code == '\t' ||
                     event.data.code == keyLeftTab;
    const unsigned short buttons = ZamModButton1 | ZamModButton2 | ZamModButton3;
    // Only the press of Tab moves the focus, so its release does not move it a second time. Tab is
    // also ignored while a pointer button is held.
    if (event.type != ZamEvKeyDown || !tab || !_focusAllowed || (event.modifiers & buttons))
        return 0;
    if ((event.modifiers & ZamModShift) || event.data.code == keyLeftTab)
        moveFocusBefore(1);
    else
        moveFocusAfter(1);
    return 1;
}

int ZamGadgetContainer::dispatchPress(ZamEvent& event)
{
    _focusDetail = focusByPointer;
    // Cleared first, so that after a press that reaches no graphic, the drags and release do not
    // go to the target of an earlier press.
    _pressed = nullptr;
    ZamGraphic* target = (!_focusAllowed && _focus)
                             ? _focus
                             : lastRecordedContains(ZamPoint(event.x, event.y), event);
    // An insensitive, hidden or inactive graphic counts like empty space here. The focus is
    // dropped only when the panel has accelerators to receive the keys.
    if (!isReachable(target)) {
        // A press outside every graphic gives the keys to the accelerators.
        if (_accelerators.first())
            setFocus(nullptr, 1);
        return 0;
    }
    recordEvent(target, event);
    _pressed = target;
    if (canTakeFocus(target))
        setFocus(target, 1);
    return handleEvent(target, event);
}

int ZamGadgetContainer::dispatchMotion(ZamEvent& event)
{
    ZamGraphic* old = _pointed;
    ZamGraphic* now = contains(ZamPoint(event.x, event.y));
    if (now && !isVisible(now))
        now = nullptr;
    // Updated before the notices go out, so handlers already see the new state, and a graphic
    // removed by one of them can be cleared from the member.
    _pointed = now;
    const ZamPoint at(event.x, event.y);
    if (now != old) {
        if (old) {
            deliver(old, event, ZamEvLeaveGadget);
            abortToolTip(this, old);
            objectMouseLeave(old);
        }
        if (now) {
            recordEvent(now, event);
            deliver(now, event, ZamEvEnterGadget);
            if (now != _focus && ZamToolTip::IsEnabled())
                ZamToolTip::Init(this, now, at);
            objectMouseEnter(now);
        }
    }
    // The graphic may have left during the notifications.
    if (_pointed) {
        ZamGraphic* pointed = _pointed;
        const int handled = handleEvent(pointed, event);
        // The tool tip is restarted only if the handler left the same graphic pointed at. The
        // focused graphic gets none.
        if (_pointed == pointed && pointed != _focus && ZamToolTip::IsEnabled())
            ZamToolTip::Reinit(this, pointed, at);
        if (handled)
            return 1;
    }
    // The panel's cursor is set only when no graphic handled the motion, so a graphic that sets
    // its own must report the motion as handled.
    getDisplay()->setCursor(this, getCursor());
    return 0;
}

int ZamGadgetContainer::dispatchToObjects(ZamEvent& event)
{
    // The grab comes before everything else, including focus and selection events. The answer is 1
    // whatever the graphic returns, and neither _focusDetail nor _pointed is updated meanwhile.
    if (_grab) {
        handleEvent(_grab, event);
        return 1;
    }
    _focusDetail = focusAnyhow;
    switch (event.type) {
    case ZamEvKeyDown:
    case ZamEvKeyUp:
        return dispatchKey(event);
    case ZamEvButtonDown:
        return dispatchPress(event);
    case ZamEvButtonUp:
    case ZamEvButtonDragged:
        // _pressed stays set after the release, until the next press or until its graphic leaves.
        return _pressed ? handleEvent(_pressed, event) : 0;
    case ZamEvDoubleClick:
    case ZamEvMultiClick: {
        ZamGraphic* target = lastRecordedContains(ZamPoint(event.x, event.y), event);
        if (!isReachable(target))
            return 0;
        recordEvent(target, event);
        return handleEvent(target, event);
    }
    case ZamEvLeaveWindow: {
        ZamGraphic* old = _pointed;
        _pointed = nullptr;
        if (!old)
            return 0;
        const int handled = deliver(old, event, ZamEvLeaveGadget);
        abortToolTip(this, old);
        objectMouseLeave(old);
        return handled;
    }
    case ZamEvPointerMoved:
        return dispatchMotion(event);
    case ZamEvFocusIn:
        focusIn(event);
        return 0;
    case ZamEvFocusOut:
        focusOut(event);
        return 0;
    case ZamEvSelectionLost: {
        ZamGraphic* owner = _selectionOwner;
        // Cleared before the event is delivered: an owner that asks for the selection again from
        // its handler would otherwise still be found as the owner, and selectionRequest would
        // return without asking.
        _selectionOwner = nullptr;
        return owner ? handleEvent(owner, event) : 0;
    }
    default:
        return 0;
    }
}

void ZamGadgetContainer::objectMouseEnter(ZamGraphic* graphic)
{
    if (auto* gadget = dynamic_cast<ZamGadget*>(graphic))
        gadget->enterGadget();
}

void ZamGadgetContainer::objectMouseLeave(ZamGraphic* graphic)
{
    if (auto* gadget = dynamic_cast<ZamGadget*>(graphic))
        gadget->leaveGadget();
}

// Recording and replay.

// A replayed event that finds nothing under it was recorded on a graphic
// that has moved or changed size since: it is aimed at the same place of
// that graphic's box now.
ZamGraphic* ZamGadgetContainer::lastRecordedContains(const ZamPoint& p, ZamEvent& event) const
{
    if (ZamGraphic* graphic = contains(p))
        return graphic;
    ZamEventPlayer* player = ZamEventPlayer::getPlayer();
    ZamEventGadgetStruct* replayed = player ? player->getCurrentGadgetEvent() : nullptr;
    const char* name = replayed ? replayed->getObjectName() : nullptr;
    ZamGraphic* graphic = name ? getObject(name) : nullptr;
    if (!graphic)
        return nullptr;
    ZamRect box;
    graphic->boundingBox(box, getTransformer());
    // The replayed event carries its place as fractions of the box. With a box at x 40 of width
    // 200 and fx 0.25, event.x becomes 40 + 50 = 90. The caller's event is changed, so its later
    // delivery uses the new place.
    event.x = box.x + static_cast<int>(static_cast<float>(box.width) * replayed->fx);
    event.y = box.y + static_cast<int>(static_cast<float>(box.height) * replayed->fy);
    return graphic;
}

// The graphic must not be null, as its name is read before any test. Unnamed graphics are not
// recorded, because replay finds its target by name.
void ZamGadgetContainer::recordEvent(ZamGraphic* graphic, ZamEvent& event) const
{
    ZamEventPlayer* recorder = ZamEventPlayer::getRecorder();
    const char* name = graphic->getName();
    if (!recorder || !name || !*name)
        return;
    ZamRect box;
    graphic->boundingBox(box, getTransformer());
    recorder->addEventObject(name, &event, box);
}
