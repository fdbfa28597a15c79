// How a string list answers input, in its normal mode (any number of
// items selected, up to the limit) and its exclusive mode (one at most),
// the auto-scroll timer, and the interactors.
//
// Every change of selection goes through iCallSelect, iCallUnSelect and
// iCallDoIt, so that a panel's interactor can change it; after a user's
// change the list calls doSelect, the selection callback.
//
// While the pointer is dragged outside a list, a timer (one per mode for
// the whole program) scrolls it every 50 ms by handing it the key and drag
// events that a user would give.  A callback may delete the list under
// the timer: the list's destructor stops the timers bound to it, and a
// timer stopped while it delivers its events deletes itself when they are
// done.
#include <zamkit/panels/stringlist.h>

#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/stringlistinteractor.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int scrollPeriod = 50;

// One timer a mode, shared by all lists of the program; null while no auto-scroll runs. stopTimer
// clears the pointer, and a drag outside a list makes a timer only when it is null.
ZamStrLstTimer* normalTimer = nullptr;
// The item the pointer last touched in normal mode. It belongs to no particular list and outlives
// label changes, so the button-up code checks it against the count before using it.
short normalLast = 0;
ZamStrLstTimer* exclusiveTimer = nullptr;
short exclusiveLast = 0;
// The item under the last press in exclusive mode. A double click acts on this one, not on the
// position in its own event.
short pressedItem = 0;
// Set by a double click so that the button-up after it skips doSelect; the next press clears it.
int doubleClicked = 0;

// Null when the list has no holder or its interactor is of another kind; the iCall methods then
// work on the list directly.
ZamHStringListInteractor* interactorOf(const ZamStringList* list)
{
    ZamGadgetHolder* holder = list->getHolder();
    return holder ? dynamic_cast<ZamHStringListInteractor*>(holder->getHGadgetInteractor(list))
                  : nullptr;
}

} // namespace

// The timer.

ZamStrLstTimer::ZamStrLstTimer(ZamStringList* list, unsigned int direction, unsigned short button)
    : ZamTimer(list->getDisplay(), 1, 0, nullptr, nullptr), _list(list), _direction(direction),
      _button(button)
{
    // Each run gives one tick, and doIt starts the next only when its events have been handled, so
    // a slow callback cannot make ticks pile up.
    setOneShot(1);
    run(0, scrollPeriod);
}

void ZamStrLstTimer::doIt()
{
    // Tells stopTimer, through isDelivering, that doIt is still on the stack and the object must
    // not be deleted yet.
    _running = 1;
    if (_list && _list->isExclusive())
        doItExclusive();
    else
        step(true);
    // A handler may have called orphan during the tick. This test has to come before run(), and
    // nothing may touch a member after the delete.
    if (!_list) {
        // Stopped while it delivered its events.
        delete this;
        return;
    }
    run();
    _running = 0;
}

// Needs no drag event: in exclusive mode the arrow key itself moves the selection, while in normal
// mode it moves only the focus mark and the drag does the selecting.
void ZamStrLstTimer::doItExclusive()
{
    step(false);
}

void ZamStrLstTimer::step(bool withDrag)
{
    // Kept in a local because the handlers called below can orphan the timer, which sets _list to
    // null.
    ZamStringList* list = _list;
    // The offset is unsigned, so a step to the left stops at 0 instead of wrapping: 25 becomes 15,
    // and 7 becomes 0.
    if (_direction & right)
        list->changeOffset(list->getOffset() + 10, 1);
    else if ((_direction & left) && list->getOffset())
        list->changeOffset(list->getOffset() > 10 ? list->getOffset() - 10 : 0, 1);
    // A pointer that is only to the left or right moves the offset and sends no events.
    if (!(_direction & (above | below)))
        return;
    const unsigned short item = (_direction & below)
                                    ? static_cast<unsigned short>(list->getLastVisibleItem(nullptr))
                                    : list->getFirstItem();
    ZamRect box;
    // The box is measured before the key is sent. If rows 5 to 9 show and the key scrolls the list
    // by one, the box of item 9 then holds item 10, so a drag at its centre reaches the item that
    // has just come into view.
    list->itemBBox(item, box, list->getTransformer());
    ZamEvent key;
    key.type = ZamEvKeyDown;
    key.data.code = (_direction & below) ? ZamKeyDown : ZamKeyUp;
    list->handleEvent(key);
    // _list is null here if the key's handling stopped the timer; the list may then be gone, so no
    // drag is sent.
    if (!withDrag || !_list)
        return;
    ZamEvent drag;
    drag.type = ZamEvButtonDragged;
    // The button of the user's own drag, so that the tick does the same work: button 1 selects and
    // button 2 unselects.
    drag.data.code = _button;
    drag.x = box.x + static_cast<int>(box.width / 2);
    drag.y = box.y + static_cast<int>(box.height / 2);
    list->handleEvent(drag);
}

namespace {

// Stops the timer of a mode; one stopped inside its own run deletes
// itself when the run ends.
void stopTimer(ZamStrLstTimer*& timer)
{
    if (!timer)
        return;
    ZamStrLstTimer* stopped = timer;
    // Cleared before the timer is dealt with, so a later drag makes a new timer instead of
    // steering one that is about to delete itself.
    timer = nullptr;
    stopped->suspend();
    // Deleting a timer that is delivering would free the object whose doIt and step are still
    // running.
    if (stopped->isDelivering())
        stopped->orphan();
    else
        delete stopped;
}

// Letters, digits, punctuation and blanks search the labels.
bool isSearchKey(const ZamEvent& event)
{
    const unsigned short code = event.data.code;
    // The bound also protects the calls below, since std::isalnum and std::ispunct are defined
    // only for values of an unsigned char and EOF. Keys with Meta or Mod4 are refused, and the
    // handlers then return 0 for them.
    if (code >= 256 || (event.modifiers & (ZamModMeta | ZamModMod4)))
        return false;
    return std::isalnum(code) || std::ispunct(code) || code == ' ';
}

} // namespace

// Both modes are checked because setExclusive can change the mode while a timer is bound. A timer
// bound to another list goes on running.
void ZamStringList::ForgetTimers(const ZamStringList* list)
{
    if (normalTimer && normalTimer->getList() == list)
        stopTimer(normalTimer);
    if (exclusiveTimer && exclusiveTimer->getList() == list)
        stopTimer(exclusiveTimer);
}

// Helpers of both modes.

int ZamStringList::isItem(short position) const
{
    // Also refuses items scrolled off above the first visible one. With 10 items and _firstItem 4,
    // positions 4 to 9 pass, while 3 and 10 fail.
    return position >= 0 && position < static_cast<int>(_count) && position >= _firstItem;
}

int ZamStringList::pointerInside(const ZamEvent& event) const
{
    const ZamRect rect = transformedRect(getTransformer());
    // All four edges count as inside, which matches the strict comparisons in dragDirection: a
    // point outside gets at least one direction bit. With y 10 and height 100, 110 is inside and
    // 111 is below.
    return event.x >= rect.x && event.x <= rect.x + static_cast<int>(rect.width) &&
           event.y >= rect.y && event.y <= rect.y + static_cast<int>(rect.height);
}

unsigned int ZamStringList::dragDirection(const ZamEvent& event) const
{
    const ZamRect rect = transformedRect(getTransformer());
    // A vertical and a horizontal bit can be set together. Below and to the right gives 1 | 4 = 5,
    // and a tick then moves the offset and also sends a key.
    unsigned int direction = 0;
    if (event.y > rect.y + static_cast<int>(rect.height))
        direction |= ZamStrLstTimer::below;
    if (event.y < rect.y)
        direction |= ZamStrLstTimer::above;
    if (event.x > rect.x + static_cast<int>(rect.width))
        direction |= ZamStrLstTimer::right;
    if (event.x < rect.x)
        direction |= ZamStrLstTimer::left;
    return direction;
}

void ZamStringList::moveFocus(short item)
{
    // highlightFocusItem is not told which item to mark, so the old mark has to go before
    // _focusItem changes.
    highlightFocusItem(0);
    _focusItem = item;
    highlightFocusItem(1);
}

// Clears the first selected item only, which is enough where one at most is selected; with none
// selected it does nothing.
void ZamStringList::unselectSelected()
{
    const short selected = getFirstSelectedItem();
    if (selected != -1)
        iCallUnSelect(static_cast<unsigned short>(selected));
}

// The first label from the position on (then from the top) that starts
// with the key's character; -1 when none.
int ZamStringList::searchKey(const ZamEvent& event, short from)
{
    const int c = event.data.code;
    const int start = from < 0 ? 0 : from;
    for (int k = 0; k < _count; k++) {
        // Wraps round so that each label is tried once: with 5 labels and start 3 the order is 3,
        // 4, 0, 1, 2. An empty list does not enter the loop, so there is no division by zero.
        const int i = (start + k) % _count;
        // The cast keeps characters above 127 from reaching std::toupper as negative values, for
        // which it is undefined. Case is ignored, and only the first character counts.
        if (std::toupper(static_cast<unsigned char>(_labels[i][0])) == std::toupper(c))
            return i;
    }
    return -1;
}

// Prior, Next, Home and End: the first item they scroll to, or -1 when
// the key does nothing.
int ZamStringList::handleScrollKeys(ZamEvent& event, short& newFirst, short& last)
{
    const unsigned short key = event.data.code;
    last = getLastVisibleItem(getTransformer());
    const long first = _firstItem;
    long target;
    if (key == ZamKeyPrior || key == ZamKeyNext) {
        // Already at the top or the bottom. newFirst is left untouched, so callers must test the
        // result before using it.
        if ((key == ZamKeyPrior && first == 0) || (key == ZamKeyNext && last >= _count - 1))
            return -1;
        // Pages overlap by one row. With 10 to 14 showing, Prior gives 2 * 10 - 14 = 6, so 6 to 10
        // show, and Next gives 14, so 14 to 18 show.
        target = key == ZamKeyPrior ? 2 * first - last : last;
        target = std::max(target, 0L);
        // The count less the rows showing, which is the first item of a full last page. With 30
        // items and 10 to 14 showing it is 30 - 14 + 10 - 1 = 25.
        const long limit = static_cast<long>(_count) - last + first - 1;
        if (target >= limit)
            target = limit;
    } else {
        const long rows = last - first + 1;
        // End also goes to the first item of the last full page; when every item fits, the list
        // stays where it is.
        target = key == ZamKeyHome ? 0 : (rows < _count ? _count - rows : first);
    }
    newFirst = static_cast<short>(std::max(target, 0L));
    return 1;
}

// Normal mode.

int ZamStringList::handleEvent(ZamEvent& event)
{
    // Focus events are handled before the modes part, so both modes share this code. A list with
    // no focus item yet starts at its first visible one.
    if (event.type == ZamEvFocusIn) {
        if (_count == 0 || _focusItem < 0)
            _focusItem = static_cast<short>(_firstItem);
        setFocus(1);
        highlightFocusItem(1);
        return 1;
    }
    if (event.type == ZamEvFocusOut) {
        setFocus(0);
        highlightFocusItem(0);
        return 1;
    }
    if (_exclusive)
        return handleExclusive(event);
    const short pos = pointToPosition(ZamPoint(event.x, event.y), getTransformer());
    switch (event.type) {
    case ZamEvButtonDown:
        if (event.data.code != 1)
            return 0;
        if (!isItem(pos))
            return 1;
        // Recorded before the limit is tested, so on release the focus can go to an item whose
        // selection was refused.
        normalLast = pos;
        if (!isSelected(static_cast<unsigned short>(pos))) {
            if (selectionLimitReached())
                return 1;
            iCallSelect(static_cast<unsigned short>(pos));
        } else {
            iCallUnSelect(static_cast<unsigned short>(pos));
        }
        doSelect();
        return 1;
    case ZamEvButtonDragged:
        if (pointerInside(event)) {
            // The timer's own drag events lie inside the list. Without the isDelivering test the
            // first tick would stop the timer that sent it.
            if (normalTimer && !normalTimer->isDelivering())
                stopTimer(normalTimer);
        } else {
            const unsigned int direction = dragDirection(event);
            if (normalTimer)
                normalTimer->setDirection(direction);
            else
                normalTimer = new ZamStrLstTimer(this, direction, event.data.code);
        }
        if (isItem(pos)) {
            const auto item = static_cast<unsigned short>(pos);
            normalLast = pos;
            // Testing the present state first means that moving about within one item calls
            // doSelect once, not at each motion event.
            if (event.data.code == 1 && !isSelected(item) && !selectionLimitReached()) {
                iCallSelect(item);
                doSelect();
            } else if (event.data.code == 2 && isSelected(item)) {
                iCallUnSelect(item);
                doSelect();
            }
        }
        // Wider than isItem: rows above _firstItem are accepted too, so that ensureVisible can
        // scroll up to them.
        if (pos >= 0 && pos < static_cast<int>(_count)) {
            normalLast = pos;
            ensureVisible(static_cast<unsigned short>(pos), 1);
        }
        return 1;
    case ZamEvButtonUp:
        stopTimer(normalTimer);
        // Skipped when the look's focus follows the selection. The recorded item may come from a
        // longer list or from before labels were removed, hence the fall back to 0. There is no
        // doSelect here because the press and the drags have already called it.
        if (handler() && !handler()->focusFollowSelection())
            moveFocus(normalLast < static_cast<int>(_count) ? normalLast : 0);
        return 1;
    case ZamEvDoubleClick:
        if (!isItem(pos))
            return 1;
        // At the selection limit nothing more is selected, but the action still runs.
        if (!selectionLimitReached())
            iCallSelect(static_cast<unsigned short>(pos));
        iCallDoIt();
        return 1;
    case ZamEvKeyDown:
        break;
    default:
        return 0;
    }

    const unsigned short key = event.data.code;
    switch (key) {
    case ZamKeyReturn:
        iCallDoIt();
        return 1;
    case ZamKeyTab:
        return 0;
    case ZamKeyUp:
        highlightFocusItem(0);
        if (_focusItem > 0)
            _focusItem--;
        highlightFocusItem(1);
        if (_focusItem < static_cast<int>(_firstItem))
            setFirstItem(static_cast<unsigned short>(_firstItem - 1), 1);
        return 1;
    case ZamKeyDown:
        highlightFocusItem(0);
        if (_focusItem < static_cast<int>(_count) - 1)
            _focusItem++;
        highlightFocusItem(1);
        // The timer relies on this when it drags below the list: once the focus passes the last
        // visible row the list scrolls by one, and the drag that follows finds the next item.
        if (_focusItem > getLastVisibleItem(getTransformer()))
            setFirstItem(static_cast<unsigned short>(_firstItem + 1), 1);
        return 1;
    case ZamKeyPrior:
    case ZamKeyNext:
    case ZamKeyHome:
    case ZamKeyEnd: {
        if (_count == 0)
            return 1;
        short newFirst = 0;
        short last = 0;
        if (handleScrollKeys(event, newFirst, last) < 0 || newFirst == _firstItem)
            return 1;
        // The mark is off while setFirstItem copies the visible rows, so the old mark is not
        // carried along with them. Only the focus moves; the selection stays as it is.
        highlightFocusItem(0);
        if (key == ZamKeyHome)
            _focusItem = 0;
        else if (key == ZamKeyEnd)
            _focusItem = static_cast<short>(_count - 1);
        else
            _focusItem = newFirst;
        setFirstItem(static_cast<unsigned short>(newFirst), 1);
        highlightFocusItem(1);
        return 1;
    }
    default: {
        if (!isSearchKey(event))
            return 0;
        // Starting after the focus item lets a repeated key step through the matches. With
        // "alpha", "beta", "apple" and the focus on 0, "a" goes to 2 and a second "a" wraps back
        // to 0.
        const int found = searchKey(event, static_cast<short>(_focusItem + 1));
        if (found >= 0 && found != _focusItem) {
            ensureVisible(static_cast<unsigned short>(found), 1);
            moveFocus(static_cast<short>(found));
        }
        return 1;
    }
    }
}

// Exclusive mode.

int ZamStringList::handleExclusive(ZamEvent& event)
{
    const short pos = pointToPosition(ZamPoint(event.x, event.y), getTransformer());
    switch (event.type) {
    case ZamEvButtonDown:
        doubleClicked = 0;
        if (event.data.code != 1)
            return 0;
        if (isItem(pos)) {
            pressedItem = pos;
            // A press on the selected item unselects it, so the list can be left with none
            // selected. For another item the old selection is dropped first, so that two are not
            // selected at once. doSelect waits for the button to come up.
            if (isSelected(static_cast<unsigned short>(pos))) {
                iCallUnSelect(static_cast<unsigned short>(pos));
            } else {
                exclusiveLast = pos;
                unselectSelected();
                iCallSelect(static_cast<unsigned short>(pos));
            }
        }
        return 1;
    case ZamEvButtonDragged:
        if (event.data.code != 1)
            return 0;
        // Outside the list the drag selects nothing itself; the timer's keys move the selection.
        // The button passed is 0 because these ticks send no drag.
        if (!pointerInside(event)) {
            const unsigned int direction = dragDirection(event);
            if (exclusiveTimer)
                exclusiveTimer->setDirection(direction);
            else
                exclusiveTimer = new ZamStrLstTimer(this, direction, 0);
            return 1;
        }
        stopTimer(exclusiveTimer);
        if (pos == getFirstSelectedItem())
            return 1;
        if (isItem(pos)) {
            if (isSelected(static_cast<unsigned short>(pos))) {
                iCallUnSelect(static_cast<unsigned short>(pos));
            } else {
                exclusiveLast = pos;
                unselectSelected();
                iCallSelect(static_cast<unsigned short>(pos));
            }
        }
        if (pos >= 0 && pos < static_cast<int>(_count))
            ensureVisible(static_cast<unsigned short>(pos), 1);
        return 1;
    case ZamEvButtonUp:
        stopTimer(exclusiveTimer);
        if (handler() && !handler()->focusFollowSelection())
            moveFocus(exclusiveLast < static_cast<int>(_count) ? exclusiveLast : 0);
        // One call for the whole gesture: a press on 2 dragged on to 5 reports once, on release.
        // After a double click iCallDoIt has taken its place.
        if (!doubleClicked)
            doSelect();
        return 1;
    case ZamEvDoubleClick:
        doubleClicked = 1;
        if (event.data.code != 1)
            return 0;
        if (isItem(pressedItem)) {
            // A press toggles the item, so the click pair may have left it unselected. It is
            // selected again here so that the action finds a selection.
            if (getFirstSelectedItem() == -1)
                iCallSelect(static_cast<unsigned short>(pressedItem));
            iCallDoIt();
        }
        return 1;
    case ZamEvKeyDown:
        break;
    default:
        return 0;
    }

    const unsigned short key = event.data.code;
    const short sel = getFirstSelectedItem();
    switch (key) {
    case ZamKeyReturn:
        iCallDoIt();
        return 1;
    case ZamKeyTab:
        return 0;
    case ZamKeyUp:
    case ZamKeyDown: {
        if (_count == 0)
            return 1;
        // With nothing selected sel is -1, and either arrow leads to item 0: Up gives -2, raised
        // to 0, and Down gives 0. With 5 items and 4 selected, Down gives 5, lowered to 4, which
        // equals sel, so no callback runs.
        const long wanted = key == ZamKeyUp ? sel - 1L : sel + 1L;
        const short n = static_cast<short>(std::max(0L, std::min<long>(wanted, _count - 1)));
        if (n == sel)
            return 1;
        unselectSelected();
        iCallSelect(static_cast<unsigned short>(n));
        exclusiveLast = n;
        moveFocus(n);
        // While the timer scrolls, the callback is held back; the button-up that ends the drag
        // makes the one call.
        if (!(exclusiveTimer && exclusiveTimer->isDelivering()))
            doSelect();
        if (n > getLastVisibleItem(getTransformer()))
            setFirstItem(static_cast<unsigned short>(_firstItem + 1), 1);
        if (n < static_cast<int>(_firstItem))
            setFirstItem(static_cast<unsigned short>(_firstItem - 1), 1);
        return 1;
    }
    case ZamKeyPrior:
    case ZamKeyNext:
    case ZamKeyHome:
    case ZamKeyEnd: {
        if (_count == 0)
            return 1;
        short newFirst = 0;
        short last = 0;
        if (handleScrollKeys(event, newFirst, last) < 0)
            return 1;
        // With nothing selected, paging counts from the first visible item.
        const short current = sel == -1 ? static_cast<short>(_firstItem) : sel;
        long target;
        if (key == ZamKeyHome)
            target = 0;
        else if (key == ZamKeyEnd)
            target = _count - 1;
        else
            target = key == ZamKeyPrior ? current - (last - _firstItem)
                                        : current + (last - _firstItem);
        target = std::max(0L, std::min<long>(target, _count - 1));
        const bool paging = key == ZamKeyPrior || key == ZamKeyNext;
        // Home and End compare with sel, not current, so that with nothing selected Home still
        // selects item 0 when the list is already at the top.
        if (target != (paging ? current : sel)) {
            if (paging)
                iCallUnSelect(static_cast<unsigned short>(current));
            else
                unselectSelected();
            iCallSelect(static_cast<unsigned short>(target));
            if (paging)
                exclusiveLast = static_cast<short>(target);
            moveFocus(static_cast<short>(target));
            doSelect();
        }
        // Separate from the change of selection: Home must still scroll up when item 0 is selected
        // but out of view.
        if (newFirst != _firstItem)
            setFirstItem(static_cast<unsigned short>(newFirst), 1);
        return 1;
    }
    default: {
        if (!isSearchKey(event))
            return 0;
        // As in normal mode the search begins after the current item, but here the match becomes
        // the selection, and doSelect is called at each key that finds another item.
        const int found = searchKey(event, static_cast<short>(sel + 1));
        if (found >= 0 && found != sel) {
            ensureVisible(static_cast<unsigned short>(found), 1);
            unselectSelected();
            iCallSelect(static_cast<unsigned short>(found));
            moveFocus(static_cast<short>(found));
            doSelect();
        }
        return 1;
    }
    }
}

// Routing through the interactor.

void ZamStringList::iCallSelect(unsigned short position)
{
    if (ZamHStringListInteractor* interactor = interactorOf(this))
        interactor->select(this, position);
    else
        select(position);
}

void ZamStringList::iCallUnSelect(unsigned short position)
{
    if (ZamHStringListInteractor* interactor = interactorOf(this))
        interactor->unSelect(this, position);
    else
        unSelect(position);
}

void ZamStringList::iCallDoIt()
{
    if (ZamHStringListInteractor* interactor = interactorOf(this))
        interactor->doIt(this);
    else
        doIt();
}

// Interactors.

void ZamVHStringListInteractor::select(ZamStringList* list, unsigned short position)
{
    // Adds the container and transformer that the view interactor's methods take. The cast is
    // needed because getTransformer gives a const pointer.
    _view->select(ZamContainer::getContainer(list),
                  const_cast<ZamTransformer*>(list->getTransformer()), list, position);
}

void ZamVHStringListInteractor::unSelect(ZamStringList* list, unsigned short position)
{
    _view->unSelect(ZamContainer::getContainer(list),
                    const_cast<ZamTransformer*>(list->getTransformer()), list, position);
}

void ZamVHStringListInteractor::doIt(ZamStringList* list)
{
    _view->doIt(ZamContainer::getContainer(list), list);
}

ZamViewStringListInteractor::ZamViewStringListInteractor()
    : ZamViewGadgetInteractor(new ZamVHStringListInteractor(this))
{
}

const char* ZamViewStringListInteractor::objectClassName() const
{
    return ZamStringList::_classinfo->getName();
}

void ZamViewStringListInteractor::select(ZamContainer*, ZamTransformer*, ZamStringList* list,
                                         unsigned short position)
{
    // Must call select and not iCallSelect, which would route back to this interactor and recurse
    // without end. The same holds for unSelect and doIt below.
    list->select(position);
}

void ZamViewStringListInteractor::unSelect(ZamContainer*, ZamTransformer*, ZamStringList* list,
                                           unsigned short position)
{
    list->unSelect(position);
}

void ZamViewStringListInteractor::doIt(ZamContainer*, ZamStringList* list)
{
    list->doIt();
}

ZamViewObjectInteractor* CreateViewStringListInteractor()
{
    // Made on the first call and then shared by all callers, so it should hold no state that
    // belongs to one list.
    static ZamViewStringListInteractor* interactor = new ZamViewStringListInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221vslinter)
{
    z221slist();
    // The name has to match what ZamStringList::getDefaultInteractor returns.
    ZamRegisterViewInteractor("StringList", CreateViewStringListInteractor);
}
