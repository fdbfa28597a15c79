// ZamMenuBar and its "MenuBar" interactor.  The bar keeps only its
// selection; the pull-down posted from it is its "G_menu" property, set by
// select and removed by unSelect, both reached through changeSelection and
// the container's hooks.  A pull-down takes the grab when it is posted, so
// while it is open every event reaches it first and comes up to the bar
// only when it is not the pull-down's: a drag or release off the menu, the
// arrows, Escape, F10, Meta and the Return that chose an item there.
//
// An item chosen in a pull-down is not called by the pull-down: it marks
// itself on the bar ("_MB_postm") and the bar calls it once it has dropped
// the pull-down and given the keyboard focus back.
#include <zamkit/gadgets/menubar.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/menubarlfhandler.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/shell.h>

#include <algorithm>
#include <istream>
#include <string>
#include <vector>

// Input enters through handleEvent, which turns a pointer position into a title index with
// pointToPosition and hands key presses to handleKeyDown. From there changeSelection, or step for
// the Left and Right arrows, drops the old title and takes up the new one. Both go through
// iCallUnSelect and iCallSelect, which prefer the holder's hooks and otherwise call the bar's own
// unSelect and select. The state shared by these steps is _selection, -1 when no title is chosen,
// and the menu property that shownMenu and SendMenuEvent read. A handler that closes the bar and
// then calls an item must read _selection first, because changeSelection(-1) clears it.
ZAM_DEFINE_CLASS_INFO(ZamMenuBar, ZamGraphicClassInfo);

namespace {

const ZamSymbol* PostedKey() { return ZamGetSymbol("_MB_postm", 1); }

// Closed on all four sides: a rectangle at x 10 with width 20 holds 10 up to and including 30.
bool Inside(const ZamRect& r, const ZamPoint& p)
{
    return r.x <= p.x && p.x <= r.x + int(r.width) && r.y <= p.y && p.y <= r.y + int(r.height);
}

// The view that holds the bar, or null.
ZamAbstractView* HolderView(const ZamMenuBar& bar)
{
    // Null also when the port is not a view, so callers need only the one test.
    return bar.getHolder() ? dynamic_cast<ZamAbstractView*>(bar.getHolder()->getPort()) : nullptr;
}

ZamContainer* ContainerOf(const ZamMenuBar* bar)
{
    // The cast gives null for a bar without a holder as well as for a holder of another kind, so
    // the hooks below can be handed a null container.
    auto* holder = dynamic_cast<ZamContainerGadgetHolder*>(bar->getHolder());
    return holder ? holder->getContainer() : nullptr;
}

// The event to the menu shown from the graphic, in its pop view's
// coordinates.
void SendMenuEvent(ZamGraphic* graphic, const ZamEvent& event)
{
    ZamPopupMenu* shown = _ZamGetMenu(graphic);
    // With no open pull-down the event is dropped here, so callers need not test for one first.
    if (!shown || !shown->isShown() || !shown->getView())
        return;
    ZamRect view;
    shown->getView()->boundingBox(view);
    ZamEvent copy = event;
    // The event's x and y are relative to the bar's view, so the pull-down's are worked out from
    // the global position: gx 250 over a view at 200 gives x 50.
    copy.x = event.gx - view.x;
    copy.y = event.gy - view.y;
    shown->handleInput(copy);
}

} // namespace

// Construction ---------------------------------------------------------

ZamMenuBar::ZamMenuBar(ZamDisplay* display, const ZamPoint& at, const char* const* labels,
                       unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, labels, thickness, palette)
{
    // The file constructor takes a clear itemsFlag as the sign of the older form, so a bar built
    // in memory sets it.
    _flags |= itemsFlag;
    sizeFromItems(at, 0);
}

ZamMenuBar::ZamMenuBar(ZamDisplay* display, const ZamRect& rect, const char* const* labels,
                       unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, labels, thickness, palette)
{
    _flags |= itemsFlag;
    // The rectangle is taken as it is: the titles are not measured and may need more room than it
    // has.
    _drawrect = rect;
}

ZamMenuBar::ZamMenuBar(ZamDisplay* display, const ZamPoint& at, ZamMenuItem* items,
                       unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, items, thickness, palette)
{
    _flags |= itemsFlag;
    sizeFromItems(at, 1);
}

ZamMenuBar::ZamMenuBar(ZamDisplay* display, const ZamRect& rect, ZamMenuItem* items,
                       unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, items, thickness, palette)
{
    _flags |= itemsFlag;
    _drawrect = rect;
}

ZamMenuBar::ZamMenuBar(ZamInputFile& file, ZamPalette* palette) : ZamAbstractMenu(file, palette, 1)
{
    // The flag is known only after the base constructor has read its part; a failed stream leaves
    // the bar as that constructor made it.
    if (file.stream() && !(_flags & itemsFlag))
        readOldForm(file);
}

void ZamMenuBar::sizeFromItems(const ZamPoint& at, int fromItems)
{
    const unsigned int delta = getDelta();
    const ZamFont* font = getPalette()->getFont();
    unsigned int width = 0;
    // Labels share one font line, so even a bar without titles gets a full line's height; items
    // start from 0 and the tallest one decides.
    unsigned int height = fromItems ? 0 : unsigned(font->getAscent() + font->getDescent());
    for (unsigned short i = 0; i < _count; i++) {
        unsigned int w = 0, h = 0;
        _items[i].sizes(getPalette(), w, h, fromItems);
        width += w + 2 * delta + getSpacing();
        if (fromItems)
            height = std::max(height, h);
    }
    const unsigned int t = _thickness;
    // With labels 30 and 40 wide, a delta of 6 and a thickness of 2, the titles take 42 + 52 = 94
    // and the bar is 94 + 12 + 4 + 2 = 112 wide. A font line of 13 makes it 13 + 8 + 2 = 23 high.
    _drawrect = ZamRect(at.x, at.y, width + 2 * delta + 2 * t + 2, height + 4 * t + 2);
}

void ZamMenuBar::readOldForm(ZamInputFile& file)
{
    std::istream& in = file.stream();
    // Set before the first return, so the bar counts as full form even when the count cannot be
    // read.
    _flags |= itemsFlag;
    makePalette();
    unsigned short count = 0;
    if (!(in >> count))
        return;
    // The declared count only bounds the loop: the items are what was read.
    std::vector<std::string> labels;
    for (unsigned short i = 0; i < count; i++) {
        const char* label = ZamReadString(in);
        // A label whose read failed is not kept: a count of 5 with three readable labels gives
        // three items.
        if (!in)
            break;
        labels.push_back(label);
    }
    auto* items = labels.empty() ? nullptr : new ZamMenuItem[labels.size()];
    for (std::size_t i = 0; i < labels.size(); i++)
        items[i].setLabel(labels[i].c_str());
    // The cast loses nothing, as the labels never outnumber count, itself an unsigned short. The
    // items must be in place before the next loop, which hangs the menus on them.
    replaceItems(items, static_cast<unsigned short>(labels.size()));
    for (unsigned short i = 0; i < _count && in; i++) {
        char mark = 0;
        // One mark stands for each title in order, and any character but Y means a title without a
        // menu. After a failed read the loop's own test of the stream ends it.
        if (!(in >> mark) || mark != 'Y')
            continue;
        ZamGraphic* graphic = file.readNext();
        auto* submenu = dynamic_cast<ZamPopupMenu*>(graphic);
        if (!submenu) {
            // A graphic of another kind is freed here and its title stays without a menu; deleting
            // null does nothing.
            delete graphic;
            continue;
        }
        _items[i].setMenu(submenu, 0);
        submenu->computeBBox();
    }
}

ZamGraphic* ZamMenuBar::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamMenuBar(file, palette);
}

// Geometry and drawing -------------------------------------------------

const ZamMenuBarLFHandler* ZamMenuBar::barHandler() const
{
    // The cast is unchecked, so a handler registered for this class must be a ZamMenuBarLFHandler.
    // Null passes through, and the callers test for it.
    return static_cast<const ZamMenuBarLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamMenuBar::_classinfo));
}

unsigned int ZamMenuBar::getDelta() const
{
    return unsigned(getPalette()->getFont()->stringWidth(" ", 1)) + _thickness;
}

void ZamMenuBar::setFlushingRight(int on)
{
    // The bit has the opposite sense of the argument: clear means flushed right.
    if (on)
        _flags &= ~notFlushingRightFlag;
    else
        _flags |= notFlushingRightFlag;
}

int ZamMenuBar::titleLeft(const ZamRect& area, unsigned short index, unsigned int& width) const
{
    const int gap = int(2 * getDelta() + getSpacing());
    int x = area.x;
    for (unsigned short i = 0; i < _count; i++) {
        unsigned int w = 0, h = 0;
        _items[i].sizes(getPalette(), w, h, 0);
        int left = x;
        // Only the last title is pushed right, and never left of its place in the row. In an area
        // from 0 to 200, a label 30 wide with a delta of 6 goes to 158; if the titles before it
        // already reach 170, it stays at 170 instead of covering them.
        if (i + 1 == _count && isFlushingRight())
            left = std::max(x, area.x + int(area.width) - int(w) - int(2 * getDelta()));
        if (i == index) {
            width = w;
            return left;
        }
        x += int(w) + gap;
    }
    // An index past the last title gives width 0 and the x where the row ends.
    width = 0;
    return x;
}

// The ordinate is not looked at, so handleEvent tests the point against the bar's box before it
// asks.
short ZamMenuBar::pointToPosition(const ZamPoint& p, const ZamTransformer* t) const
{
    const ZamMenuBarLFHandler* look = barHandler();
    if (!look || !_count)
        return -1;
    ZamRect area;
    boundingBox(area, t);
    look->itemArea(area, _thickness + 1, 2 * (_thickness + 1));
    if (p.x < area.x)
        return 0;
    const int gap = int(2 * getDelta() + getSpacing());
    for (unsigned short i = 0; i < _count; i++) {
        unsigned int w = 0;
        const int left = titleLeft(area, i, w);
        // Both ends count, so a point on a shared edge goes to the title on the left: with a gap
        // of 12 and labels 30 and 40 wide, the spans are 0 to 42 and 42 to 94, and 42 gives title
        // 0.
        if (left <= p.x && p.x <= left + int(w) + gap)
            return static_cast<short>(i);
    }
    return -1;
}

void ZamMenuBar::itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer* t) const
{
    // Without a handler rect keeps whatever the caller put in it.
    if (const ZamMenuBarLFHandler* look = barHandler())
        look->itemBBox(this, index, rect, t);
}

void ZamMenuBar::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamMenuBarLFHandler* look = barHandler())
        look->draw(this, port, clip, t);
}

void ZamMenuBar::setOverwrite(int overwrite)
{
    ZamAbstractMenu::setOverwrite(overwrite);
    if (const ZamMenuBarLFHandler* look = barHandler())
        look->setOverwrite(this, overwrite);
    if (_highlightPalette)
        _highlightPalette->setOverwrite(overwrite);
}

void ZamMenuBar::setMode(ZamDrawMode mode)
{
    ZamAbstractMenu::setMode(mode);
    if (const ZamMenuBarLFHandler* look = barHandler())
        look->setMode(this, mode);
    if (_highlightPalette)
        _highlightPalette->setMode(mode);
}

// Selection ------------------------------------------------------------

ZamPopupMenu* ZamMenuBar::shownMenu() const
{
    // The property can outlast the menu's time on screen, so being posted is not enough: buttonUp
    // deals with a posted menu that is already hidden.
    ZamPopupMenu* posted = _ZamGetMenu(this);
    return posted && posted->isShown() ? posted : nullptr;
}

void ZamMenuBar::changeSelection(short index)
{
    if (index >= _count)
        index = -1;
    // Choosing the current title again runs no hook and no callback. That is why buttonDown calls
    // the callbacks itself in that case, and why step, whose selectNext has already moved
    // _selection, cannot use this method.
    if (index == _selection)
        return;
    const short old = _selection;
    // Stored before the hooks run, so a hook or anything it calls already sees the new selection.
    _selection = index;
    if (old >= 0)
        iCallUnSelect(static_cast<unsigned short>(old));
    // Needed only when moving from one title to another; it falls between dropping the old
    // pull-down and posting the new one, as in step.
    if (old >= 0 && index >= 0)
        ZamSkipFocusInEvents(getDisplay());
    if (index >= 0)
        iCallSelect(static_cast<unsigned short>(index));
    // Both titles are redrawn after the hooks, when the selection and the pull-downs have settled.
    if (old >= 0)
        reDrawItem(static_cast<unsigned short>(old));
    if (index >= 0)
        reDrawItem(static_cast<unsigned short>(index));
    callHighlightCallbacks(index);
}

void ZamMenuBar::iCallSelect(unsigned short index)
{
    // A bar outside a holder, or one whose interactor is not a menu bar hook, falls through to its
    // own select.
    if (_holder)
        if (auto* hook =
                dynamic_cast<ZamHMenuBarInteractor*>(_holder->getHGadgetInteractor(this))) {
            hook->select(this, index);
            return;
        }
    select(index);
}

void ZamMenuBar::iCallUnSelect(unsigned short index)
{
    if (_holder)
        if (auto* hook =
                dynamic_cast<ZamHMenuBarInteractor*>(_holder->getHGadgetInteractor(this))) {
            hook->unSelect(this, index);
            return;
        }
    unSelect(index);
}

void ZamMenuBar::select(unsigned short index)
{
    if (index >= _count)
        return;
    ZamPopupMenu* submenu = _items[index]._submenu;
    if (!submenu) {
        // No pull-down will take the keys for this title, so the bar's view must have them for
        // Return, space and the arrows to arrive.
        _ZamRemapFocus(*this);
        return;
    }
    // Without a holder this stays at the origin, and the item's coordinates are used as they are.
    ZamRect holder(0, 0, 1, 1);
    if (_holder)
        _holder->globalBBox(holder);
    ZamRect item;
    itemBBox(index, item, getTransformer());
    // The property must be set for shownMenu and SendMenuEvent to find the pull-down once it is
    // open.
    _ZamSetMenu(this, submenu);
    ZamAbstractMenu::select(index);
    // The box is brought up to date first, since the menu's height decides on which side it opens.
    submenu->computeBBox();
    ZamRect menu;
    submenu->boundingBox(menu, nullptr);
    const int bottom = item.y + int(item.height) + holder.y;
    // Compared unsigned: a pull-down taller than the whole screen leaves
    // no room above either, and opens below.
    const unsigned int screen = unsigned(getDisplay()->getScreenHeight());
    // On a screen 1000 high with bottom at 850, a menu of 200 gives 800 < 850 and opens above. A
    // menu of 1200 wraps to a huge number, the test fails, and it opens below.
    if (screen - menu.height < unsigned(bottom))
        submenu->show(ZamPoint(item.x + holder.x, item.y + holder.y - int(menu.height)), 1);
    else
        submenu->show(ZamPoint(item.x + holder.x, bottom), 1);
}

void ZamMenuBar::unSelect(unsigned short index)
{
    // Cleared before the hide and whatever the index, so during the hide shownMenu already answers
    // null.
    _ZamSetMenu(this, nullptr);
    if (index < _count && _items[index]._submenu)
        _items[index]._submenu->hide();
}

short ZamMenuBar::selectNext()
{
    short s = _selection;
    for (unsigned short n = 0; n < _count; n++) {
        // Each title is tried at most once and the current one last, so a sole selectable title is
        // found again. With three titles, selection 2 and title 0 insensitive, it tries 0 and
        // settles on 1.
        s = static_cast<short>(s < 0 || s + 1 >= _count ? 0 : s + 1);
        if (isSelectable(&_items[s]))
            return _selection = s;
    }
    return _selection = -1;
}

short ZamMenuBar::selectPrevious()
{
    // No selection starts one past the end, so the first step lands on the last title: with three
    // titles, 3 becomes 2.
    short s = _selection < 0 ? static_cast<short>(_count) : _selection;
    for (unsigned short n = 0; n < _count; n++) {
        s = static_cast<short>(s <= 0 ? _count - 1 : s - 1);
        if (isSelectable(&_items[s]))
            return _selection = s;
    }
    return _selection = -1;
}

int ZamMenuBar::buttonDown(short index)
{
    ZamMenuItem* item = index >= 0 && index < _count ? &_items[index] : nullptr;
    if (item && isSelectable(item)) {
        if (index == _selection) {
            // A second press on the open title clears the pull-down's own
            // highlight and leaves it open.
            if (ZamPopupMenu* posted = _ZamGetMenu(this))
                posted->changeSelection(-1);
            callHighlightCallbacks(index);
        } else
            changeSelection(index);
    } else
        changeSelection(-1);
    // A press on an insensitive title clears the selection but still counts as used; only a press
    // on no title returns 0.
    return item != nullptr;
}

int ZamMenuBar::buttonUp()
{
    // With no pull-down posted, the release is what calls a title that has no menu.
    if (!_ZamGetMenu(this)) {
        const short s = _selection;
        if (s >= 0) {
            changeSelection(-1);
            // The hooks and highlight callbacks have run since s was read, so it is checked
            // against the count again before the item is touched.
            if (s < _count && !_items[s]._submenu) {
                _ZamRestoreFocus(*this);
                callSelectedItem(s);
            }
        }
        return 1;
    }
    if (_selection >= 0) {
        ZamPopupMenu* submenu = _items[_selection]._submenu;
        if (submenu && !submenu->isShown())
            changeSelection(-1);
    }
    // The pull-down stays open after a click on its title, now with an item highlighted for the
    // keyboard.
    highlightSubMenu(this);
    return 1;
}

void ZamMenuBar::popDownMenu()
{
    // Nothing is hidden here: callers have already done that with changeSelection(-1), and the
    // flush sends the pending drawing out before an item's callback can take its time.
    getDisplay()->flush();
}

// Input ----------------------------------------------------------------

ZamMenuItem* ZamMenuBar::matchAccelerator(ZamEvent& event, ZamPopupMenu** menu,
                                          short* index) const
{
    *menu = nullptr;
    *index = -1;
    if (event.type != ZamEvKeyDown)
        return nullptr;
    // Code 0 is F10 already rewritten by an earlier call, so a second look at the same event still
    // matches.
    if (event.data.code == ZamKeyF0 + 10 || event.data.code == 0) {
        // F10 activates the bar only when it has a title to highlight.
        for (unsigned short i = 0; i < _count; i++)
            if (isSelectable(&_items[i])) {
                // The caller's event is changed on purpose: handleKeyDown takes code 0 as entering
                // the bar, but a plain F10 as leaving it. The menu stays null and the index -1,
                // which keeps this match from being called as an item.
                event.data.code = 0;
                return &_items[0];
            }
        return nullptr;
    }
    auto* self = const_cast<ZamMenuBar*>(this);
    for (unsigned short i = 0; i < _count; i++) {
        ZamPopupMenu* submenu = _items[i]._submenu;
        if (!submenu)
            continue;
        // The qualified call bypasses the bar's own select, so searching a pull-down neither shows
        // it nor takes the grab. It is not const, hence the cast above.
        self->ZamAbstractMenu::select(i);
        if (ZamMenuItem* found = submenu->matchAccelerator(event, menu, index))
            return found;
    }
    return nullptr;
}

int ZamMenuBar::handleAccelerator(ZamEvent& event) const
{
    // Only the answer is kept; the item found is not called here.
    ZamPopupMenu* menu = nullptr;
    short index = -1;
    return matchAccelerator(event, &menu, &index) != nullptr;
}

int ZamMenuBar::handleEvent(ZamEvent& event)
{
    const ZamTransformer* t = getTransformer();
    ZamRect box;
    boundingBox(box, t);
    const ZamPoint point(event.x, event.y);
    const bool inside = Inside(box, point);
    switch (event.type) {
    case ZamEvFocusOut:
        // The focus also leaves when a pull-down opens, and that must not close it.
        if (!shownMenu())
            changeSelection(-1);
        return 1;
    case ZamEvButtonDown:
        if (inside)
            return buttonDown(pointToPosition(point, t));
        changeSelection(-1);
        return 1;
    case ZamEvButtonDragged:
        if (inside) {
            const short i = pointToPosition(point, t);
            // Over a gap or an insensitive title the selection stays, so the open pull-down does
            // not vanish during the drag.
            if (i >= 0 && isSelectable(&_items[i]))
                changeSelection(i);
        }
        return 1;
    case ZamEvButtonUp:
        if (inside)
            return buttonUp();
        // Asked before changeSelection(-1), which hides the pull-down; afterwards the answer would
        // no longer tell whether one was open.
        if (!shownMenu())
            _ZamRestoreFocus(*this);
        changeSelection(-1);
        popDownMenu();
        callPostedMenu();
        return 1;
    case ZamEvKeyUp: {
        const unsigned short key = event.data.code;
        // Left unused, so Tab remains available to whoever handles it next.
        if (key == ZamKeyTab)
            return 0;
        if (key == ZamKeyReturn || key == ' ') {
            // Read before the selection is cleared; otherwise callSelectedItem would be given -1.
            const short s = _selection;
            changeSelection(-1);
            popDownMenu();
            if (!shownMenu())
                _ZamRestoreFocus(*this);
            if (!callPostedMenu())
                callSelectedItem(s);
        }
        return 1;
    }
    case ZamEvKeyDown:
        return handleKeyDown(event);
    default:
        return 0;
    }
}

void ZamMenuBar::step(short (ZamMenuBar::*next)(), int callbacksFirst)
{
    const short s = _selection;
    if (s >= 0) {
        iCallUnSelect(static_cast<unsigned short>(s));
        // The old title is redrawn while nothing is selected, so it loses its highlight; then the
        // selection is put back, because selectNext and selectPrevious start from it.
        _selection = -1;
        reDrawItem(static_cast<unsigned short>(s));
        _selection = s;
        ZamSkipFocusInEvents(getDisplay());
    }
    const short n = (this->*next)();
    // No title is selectable: the old one is already dropped and redrawn, and the selection is now
    // -1.
    if (n < 0)
        return;
    // Left tells the callbacks before the new pull-down is posted, Right after it.
    if (callbacksFirst)
        callHighlightCallbacks(n);
    iCallSelect(static_cast<unsigned short>(n));
    if (!callbacksFirst)
        callHighlightCallbacks(n);
    reDrawItem(static_cast<unsigned short>(n));
    highlightSubMenu(this);
}

int ZamMenuBar::handleKeyDown(ZamEvent& event)
{
    const unsigned short key = event.data.code;
    const short s = _selection;
    switch (key) {
    case 0: {
        // F10, as the container's accelerator: the focus into the bar.
        const short n = selectNext();
        if (n < 0)
            return 1;
        if (_holder) {
            if (ZamAbstractView* view = HolderView(*this))
                view->setFocus(nullptr);
            _holder->setFocus(this, 1);
        }
        // Stored again because the focus calls above may have changed the selection. Only the
        // title is highlighted; Down then opens its pull-down.
        _selection = n;
        if (s >= 0 && s != n)
            reDrawItem(static_cast<unsigned short>(s));
        reDrawItem(static_cast<unsigned short>(n));
        return 1;
    }
    case ZamKeyEscape:
    case ZamKeyF0 + 10:
        // The look gets the first say on Escape while a title is selected, and a nonzero answer
        // leaves the bar as it is. F10 closes without asking.
        if (key == ZamKeyEscape && s >= 0)
            if (const ZamMenuBarLFHandler* look = barHandler())
                if (look->handleEscape(this, s))
                    return 1;
        changeSelection(-1);
        popDownMenu();
        return 1;
    case ZamKeyRight:
        step(&ZamMenuBar::selectNext, 0);
        return 1;
    case ZamKeyLeft:
        step(&ZamMenuBar::selectPrevious, 1);
        return 1;
    case ZamKeyDown:
        // With no title selected, Down is treated like any other key below.
        if (s >= 0) {
            iCallSelect(static_cast<unsigned short>(s));
            callHighlightCallbacks(s);
            reDrawItem(static_cast<unsigned short>(s));
            highlightSubMenu(this);
            return 1;
        }
        break;
    default:
        break;
    }
    if (event.modifiers & ZamModMeta) {
        const short i = matchMnemonic(static_cast<char>(key & 0xff));
        if (i >= 0) {
            // A mnemonic acts as a full click: a title with a menu opens it and highlights an
            // item, and one without is called.
            buttonDown(i);
            buttonUp();
        }
        return 1;
    }
    ZamPopupMenu* menu = nullptr;
    short index = -1;
    ZamMenuItem* item = matchAccelerator(event, &menu, &index);
    if (item && menu && item->_sensitive) {
        // A mark already on the bar is kept, not replaced.
        if (!hasProperty(PostedKey()))
            setProperty(PostedKey(), menu);
        // The menu needs its selection before callPostedMenu, since the mark names the menu and
        // not the item.
        menu->setSelection(index);
        callPostedMenu();
    }
    return 1;
}

// Focus ----------------------------------------------------------------

void highlightSubMenu(ZamAbstractMenu* menu)
{
    ZamEvent down;
    down.type = ZamEvKeyDown;
    down.data.code = ZamKeyDown;
    SendMenuEvent(menu, down);
}

void _ZamRestoreFocus(ZamMenuBar& bar)
{
    ZamAbstractView* view = HolderView(bar);
    if (!view)
        return;
    // The press on the title left the keys in the window the user had
    // them in, and the pull-down gave them back there.
    ZamAbstractView* focus = bar.getDisplay()->getFocusView();
    // No focus view at all counts as free to restore; only one in another shell stops it.
    if (focus && !_ZamInSameShell(focus, view))
        return;
    // Stays cleared when the shell has no last focus to restore.
    bar.getDisplay()->setFocusView(nullptr);
    if (ZamAbstractView* last = _ZamGetLastFocusOfShell(view))
        last->restoreFocus();
}

void _ZamRemapFocus(ZamMenuBar& bar)
{
    ZamAbstractView* view = HolderView(bar);
    if (!view)
        return;
    ZamDisplay* display = bar.getDisplay();
    // A focus-out still in the queue would reach handleEvent with no pull-down shown and clear the
    // title just chosen.
    ZamSkipFocusInEvents(display);
    ZamSkipFocusOutEvents(display);
    display->setFocusView(nullptr);
    ZamRect box;
    bar.boundingBox(box, bar.getTransformer());
    ZamEvent in;
    in.type = ZamEvFocusIn;
    // The made-up focus-in points at the middle of the bar, so the view finds the bar under it: a
    // box at 10 with width 100 gives 60.
    in.x = box.x + int(box.width) / 2;
    in.y = box.y + int(box.height) / 2;
    view->setFocus(&in);
}

// The interactor -------------------------------------------------------

namespace {

// The holder-side hooks: the view interactor's select and unSelect with
// the container that holds the bar.
class ZamVHMenuBarInteractor : public ZamHMenuBarInteractor
{
public:
    // The owner is only pointed to, not owned, and must outlive this object.
    explicit ZamVHMenuBarInteractor(ZamViewMenuBarInteractor* owner) : owner_(owner) {}
    void select(ZamMenuBar* bar, unsigned short index) override
    {
        // A virtual call, so a subclass of the view interactor that replaces select is reached
        // from iCallSelect.
        owner_->select(ContainerOf(bar), bar, index);
    }
    void unSelect(ZamMenuBar* bar, unsigned short index) override
    {
        owner_->unSelect(ContainerOf(bar), bar, index);
    }

private:
    ZamViewMenuBarInteractor* owner_;
};

} // namespace

ZamViewMenuBarInteractor::ZamViewMenuBarInteractor()
{
    _interactor = new ZamVHMenuBarInteractor(this);
}

void ZamViewMenuBarInteractor::select(ZamContainer*, ZamMenuBar* bar, unsigned short index)
{
    // Calls select directly: iCallSelect would come back through the hook to this method without
    // end.
    bar->select(index);
}

void ZamViewMenuBarInteractor::unSelect(ZamContainer*, ZamMenuBar* bar, unsigned short index)
{
    bar->unSelect(index);
}

ZamViewObjectInteractor* CreateViewMenuBarInteractor()
{
    // One interactor, made at the first call and never deleted here, serves every caller, so it
    // must hold no state of a single bar.
    static ZamViewMenuBarInteractor* interactor = new ZamViewMenuBarInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221menubar)
{
    // The base class comes first, since its class info is passed on as the parent in the next
    // statement.
    z221menu();
    ZamMenuBar::_classinfo =
        new ZamGraphicClassInfo("ZamMenuBar", ZamAbstractMenu::_classinfo, ZamMenuBar::read);
}

ZAM_MODULE_INITIALIZER(z221vmbinter)
{
    // The name must match the one getDefaultInteractor returns.
    ZamRegisterViewInteractor("MenuBar", CreateViewMenuBarInteractor);
}
