// ZamPopupMenu.  Each menu owns a pop view, a top-level container created
// hidden with the menu and holding it as its only graphic; posting moves,
// sizes and maps that window.  Events for a posted menu reach it through
// the pop view and are in the view's coordinates.
//
// A chain of cascades passes the grab down as each cascade opens and back
// up as it closes, so only the innermost menu holds it.  A release over a
// cascade's item does not call the item at once: the cascade marks itself
// on the top menu ("_MB_postm"), the release travels up the chain, and the
// top menu, once every menu is hidden, calls the marked cascade's item.
//
// The map-delay timer is one for the program; the cascade it will open is
// forgotten when that menu (or a menu above it) is destroyed, so the timer
// never reaches a destroyed menu.
#include <zamkit/gadgets/popupmenu.h>

#include <zamkit/gadgets/menubar.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/popupmenuinteractor.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/gadgets/tearoffmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/timer.h>

#include <cstdio>
#include <istream>

// Runs a posted menu from mapping its window to calling one chosen item. Input enters through the
// pop view's interactor; in handleEvent, pointer and key events move the highlight with
// changeSelection, whose select step opens cascades, at once or after the map delay. A choice
// hides the menu first, then either calls the item or marks it on the top menu and sends the event
// up the chain. The menus of a chain share the "G_menu" link from a menu to its open cascade, the
// single pending map delay and two forwarding flags, so the order of hiding, marking and
// forwarding matters.
ZAM_DEFINE_CLASS_INFO(ZamPopupMenu, ZamGraphicClassInfo);

// Null until z221menu has run, so the class must be initialised before a menu is posted.
ZamSymbol* ZamPopupMenu::_openMenuSymbol = nullptr;

// The pop view: a top-level container whose input all goes to its menu.
// Deleted from outside, it detaches its menu before the container would
// destroy it.
class ZamPopView : public ZamContainer
{
public:
    ZamPopView(ZamPopupMenu* menu, const ZamRect& r)
        : ZamContainer(menu->getDisplay(), "Popup", "ZamPopupMenu", r, 13, 0, 0, nullptr),
          menu_(menu)
    {
    }
    // Through the interactor the menu has here (the pop views' shared
    // one unless an application set another), in view coordinates.
    void handleInput(ZamEvent& event) override
    {
        // A key routed here after the menu closed would choose its item
        // once more.
        if (!menu_ || !menu_->isShown())
            return;
        ZamViewObjectInteractor* interactor = getObjectInteractor(menu_);
        if (!interactor)
            interactor = ZamPopViewInteractor();
        interactor->handleEvent(menu_, event, this, _transformer);
    }
    // Another client destroyed the window; the view makes it again when
    // the menu is next shown.
    void windowDestroyed() override
    {
        ZamContainer::windowDestroyed();
        if (menu_ && menu_->isShown())
            menu_->windowDestroyed();
    }
    // menu_ is still set only when the deletion came from outside: releaseView calls forget()
    // before its delete. ViewDeleted is also registered as a delete callback, and whichever route
    // comes first clears both links, so the detaching is done once.
    ~ZamPopView() override
    {
        if (menu_)
            ZamPopupMenu::ViewDeleted(this, menu_);
    }
    void forget() { menu_ = nullptr; }

    // The number of menus shown at the moment.
    static int _counter;

private:
    // Not owned. Null once the menu and the view have been parted.
    ZamPopupMenu* menu_;
};

// Raised in show, lowered in hide, and lowered by the destructor and ViewDeleted when they end a
// menu that is still shown. A new path that clears _shown must lower it too. It also numbers the
// window names.
int ZamPopView::_counter = 0;

namespace {

const ZamSymbol* MenuKey() { return ZamGetSymbol("G_menu", 1); }
const ZamSymbol* PostedKey() { return ZamGetSymbol("_MB_postm", 1); }

// The map delay: one timer, one pending cascade.
struct MapDelay
{
    // Kept after it has fired; the next cancel() deletes it.
    ZamTimer* timer = nullptr;
    ZamPopupMenu* menu = nullptr;
    short index = -1;

    // Stops the timer but leaves menu and index as they were. They are read again by the timer
    // callback and the menu destructor, so a destructor that cancels must also clear menu.
    void cancel()
    {
        delete timer;
        timer = nullptr;
    }
} mapDelay;

bool Inside(const ZamRect& r, const ZamPoint& p)
{
    // Both edges count as inside: x = -5 with width 10 accepts -5 to 5. The casts keep the sums
    // signed, so a negative origin compares correctly.
    return r.x <= p.x && p.x <= r.x + int(r.width) && r.y <= p.y && p.y <= r.y + int(r.height);
}

// Whether the menu is the other one or above it in its chain.
bool IsAbove(const ZamPopupMenu* menu, const ZamAbstractMenu* other)
{
    // The walk starts at the other menu itself, so a menu counts as above itself. The destructor
    // relies on this when the pending cascade belongs to the very menu being destroyed.
    for (const ZamAbstractMenu* m = other; m; m = m->getParentMenu())
        if (m == menu)
            return true;
    return false;
}

} // namespace

void _ZamSetMenu(ZamGraphic* graphic, ZamPopupMenu* menu)
{
    if (menu)
        graphic->setProperty(MenuKey(), menu);
    else
        graphic->removeProperty(MenuKey());
}

ZamPopupMenu* _ZamGetMenu(const ZamGraphic* graphic)
{
    // The cast is unchecked, so nothing but a ZamPopupMenu may be stored under this key.
    return static_cast<ZamPopupMenu*>(graphic->getProperty(MenuKey()));
}

namespace {

// The event to the menu bar, in the coordinates of the bar's window.
int SendToBar(ZamMenuBar* bar, const ZamEvent& event)
{
    ZamRect origin;
    if (bar->getHolder())
        bar->getHolder()->globalBBox(origin);
    // Works on a copy, from the global position: gx = 130 with the bar's window at x = 100 gives x
    // = 30. The caller's event keeps its own coordinates.
    ZamEvent copy = event;
    copy.x = event.gx - origin.x;
    copy.y = event.gy - origin.y;
    return bar->handleEvent(copy);
}

// The event to the menu bar the menu is pulled down from, at any depth;
// 0 when its top menu is no menu bar.
int SendEventToMenuBar(ZamPopupMenu* menu, const ZamEvent& event)
{
    auto* bar = dynamic_cast<ZamMenuBar*>(menu->getTopMenu());
    return bar ? SendToBar(bar, event) : 0;
}

} // namespace

// Climbs one level. The parent's handleEvent may send the event on in turn, so a drag outside
// several cascades climbs until it reaches a menu that has no parent or contains the point.
void _ZamSendMenuUp(ZamPopupMenu* menu, const ZamEvent& event)
{
    if (auto* bar = dynamic_cast<ZamMenuBar*>(menu->getParentMenu())) {
        SendToBar(bar, event);
        return;
    }
    // The parent's holder is its pop view, or the window of a torn-off
    // copy.
    ZamPopupMenu* parent = dynamic_cast<ZamPopupMenu*>(menu->getParentMenu());
    // A top menu has no parent, and an event it sends up is dropped here.
    if (!parent || !parent->getHolder())
        return;
    ZamRect origin;
    parent->getHolder()->globalBBox(origin);
    ZamEvent copy = event;
    copy.x = event.gx - origin.x;
    copy.y = event.gy - origin.y;
    parent->handleEvent(copy);
}

// Construction ---------------------------------------------------------

ZamPopupMenu::ZamPopupMenu(ZamDisplay* display, unsigned short count, const char* const* labels,
                           unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, labels, thickness, palette)
{
    // Must come before makeView, which sizes the pop view from the menu's box. Called from a
    // constructor, it runs ZamPopupMenu's own computeBBox even when a subclass overrides it.
    computeBBox();
    makeView();
}

ZamPopupMenu::ZamPopupMenu(ZamDisplay* display, unsigned short count, ZamMenuItem* items,
                           unsigned short thickness, ZamPalette* palette)
    : ZamAbstractMenu(display, count, items, thickness, palette)
{
    computeBBox();
    makeView();
}

ZamPopupMenu::ZamPopupMenu(ZamInputFile& file, ZamPalette* palette)
    : ZamAbstractMenu(file, palette, 0)
{
    // The callback name follows the abstract menu's data, in the order write() puts them out, and
    // is there only when the flag read with that data says so.
    std::istream& in = file.stream();
    if (in && (_flags & callbackNameFlag)) {
        const char* name = ZamReadString(in);
        if (in)
            setCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol(name, 1));
    }
    // makeView ends by moving the menu to the view's origin, which would lose the position read
    // from the file.
    const ZamRect fromFile = _drawrect;
    makeView();
    _drawrect = fromFile;
}

ZamPopupMenu::ZamPopupMenu(const ZamPopupMenu& source) : ZamAbstractMenu(source)
{
    // The source's holder does not hold the copy. Members not set here take their in-class
    // defaults, so the copy of a posted cascade starts hidden, without a grab and without a
    // parent.
    _holder = nullptr;
    computeBBox();
    makeView();
}

ZamPopupMenu::~ZamPopupMenu()
{
    // A pending delay is dropped for this menu and for any cascade below it, since opening that
    // cascade would walk up through the destroyed parent.
    if (mapDelay.menu && IsAbove(this, mapDelay.menu)) {
        mapDelay.cancel();
        mapDelay.menu = nullptr;
    }
    // hide() is not called on this path, and releaseView leaves the count alone.
    if (_shown)
        ZamPopView::_counter--;
    // iCallIsSelectable may have left this menu recorded as the hook menu.
    ZamViewPopupMenuInteractor::forgetHookMenu(this);
    releaseView();
}

void ZamPopupMenu::makeView()
{
    // A menu with no items or no look can measure 0 by 0; the view is then made 1 by 1.
    ZamRect box;
    boundingBox(box, nullptr);
    auto* view = new ZamPopView(this, ZamRect(0, 0, box.width ? box.width : 1,
                                              box.height ? box.height : 1));
    _view = view;
    _view->setDeleteCallback(ViewDeleted, this);
    _view->addObject(this, 0);
    _view->setObjectInteractor(this, ZamPopViewInteractor());
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        _view->setBackground(look->getBackground(this));
    // With the menu at the view's origin, an item's box computed without a transformer is already
    // in view coordinates.
    move(0, 0);
}

void ZamPopupMenu::releaseView()
{
    if (!_view)
        return;
    // The order matters. The menu leaves the container before the container is deleted, or it
    // would be destroyed with it. The grab is released while _view still leads to the view.
    // forget() keeps the view's destructor from calling ViewDeleted, and the holder is compared
    // while the view still exists.
    ZamContainer* view = _view;
    view->removeDeleteCallback(ViewDeleted, this);
    view->removeObject(this, 0);
    if (_grabbed)
        unGrab();
    static_cast<ZamPopView*>(view)->forget();
    _view = nullptr;
    if (_holder == view->getHolder())
        _holder = nullptr;
    delete view;
}

void ZamPopupMenu::ViewDeleted(ZamView*, void* data)
{
    // The window went from outside: the menu stays, hidden, and a later
    // show makes a new window.
    auto* menu = static_cast<ZamPopupMenu*>(data);
    // Null when the other of the two routes here, delete callback or view destructor, has already
    // done the work.
    ZamContainer* view = menu->_view;
    if (!view)
        return;
    view->removeDeleteCallback(ViewDeleted, menu);
    static_cast<ZamPopView*>(view)->forget();
    view->removeObject(menu, 0);
    if (menu->_shown)
        ZamPopView::_counter--;
    // The flags are cleared directly, since hide() would work on a view that is being destroyed.
    // Clearing _shown also ends the loop of a waiting get().
    menu->_shown = 0;
    menu->_grabbed = 0;
    menu->_view = nullptr;
    if (menu->_holder == view->getHolder())
        menu->_holder = nullptr;
}

// What the menu was shown from lets it go as when the user closes it: a
// cascade's menu forgets it, and a menu bar drops its title.
void ZamPopupMenu::windowDestroyed()
{
    // Clearing the selection before hiding is what makes a waiting get() answer -1, because hide()
    // leaves _selection as it is.
    changeSelection(-1);
    hide();
    if (!_parentMenu || _ZamGetMenu(_parentMenu) != this)
        return;
    if (auto* bar = dynamic_cast<ZamMenuBar*>(_parentMenu))
        bar->changeSelection(-1);
    else
        _ZamSetMenu(_parentMenu, nullptr);
}

ZamContainer* ZamPopupMenu::getView() const { return _view; }

int ZamPopupMenu::hasWindow() const { return _view && _view->getDrawable(); }

const ZamPopupMenuLFHandler* ZamPopupMenu::popupHandler() const
{
    // Looked up by ZamPopupMenu's class record and not the object's own, so subclasses share this
    // look. The handler registered there must be a ZamPopupMenuLFHandler. The result can be null,
    // and the callers here test for it.
    return static_cast<const ZamPopupMenuLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamPopupMenu::_classinfo));
}

// Posting --------------------------------------------------------------

void ZamPopupMenu::callOpenCallback()
{
    // While the open callbacks run, the top menu's holder stands in for this menu's own, so a
    // cascade's callbacks work with the names of the holder the chain was opened from. The menu's
    // own holder is put back afterwards for the hooks and redraws.
    ZamAbstractMenu* top = getTopMenu();
    ZamGadgetHolder* topHolder = top ? top->getHolder() : nullptr;
    ZamGadgetHolder* saved = _holder;
    _holder = topHolder;
    ZamGraphic::callCallbacks(_openMenuSymbol, topHolder ? topHolder->getCallbackNames() : nullptr);
    _holder = saved;
}

void ZamPopupMenu::show(const ZamPoint& p, int grabIt)
{
    // Runs before the tests below, so a callback can fill an empty menu just in time for it to be
    // posted.
    callOpenCallback();
    if (_shown || !_count)
        return;
    // Saved before the window is mapped and grabbed, since the grab moves the focus.
    _focusBefore.save(getDisplay());
    if (!_view)
        makeView();
    // Set directly, without unselect or highlight callbacks: the previous posting left its last
    // selection here for whoever chose or read it.
    _selection = -1;
    // Set before the window is mapped, because the pop view ignores input and a destroyed window
    // while the menu is not shown.
    _shown = 1;
    // Measured on each posting, since an open callback or the application may have changed the
    // items. The origin returns to the view's corner.
    computeBBox();
    _drawrect.x = 0;
    _drawrect.y = 0;
    ZamDisplay* display = getDisplay();
    // On a screen 1280 wide, a menu 200 wide asked for at x = 1200 goes to 1080, and one asked for
    // at -10 goes to 0. The screen limit is applied last, so a menu 1400 wide starts at -120 and
    // its right part is the part that stays visible.
    const int x = std::min(std::max(p.x, 0), display->getScreenWidth() - int(_drawrect.width));
    const int y = std::min(std::max(p.y, 0), display->getScreenHeight() - int(_drawrect.height));
    if (!_holder)
        _holder = _view->getHolder();
    _view->move(ZamPoint(x, y));
    _view->resize(_drawrect.width, _drawrect.height);
    _view->raise();
    char name[32];
    // The first menu shown is "Popup1", a cascade opened from it "Popup2". hide() puts the plain
    // name back.
    std::snprintf(name, sizeof name, "Popup%d", ++ZamPopView::_counter);
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->setSelectionCursor(this, _view);
    _view->setName(name);
    _view->show();
    // The parent lets go before this menu grabs, and does so even when no grab was asked for here.
    if (_parentMenu && _parentMenu->isGrabbed()) {
        _parentMenu->unGrab();
        ZamSkipFocusInEvents(display);
    }
    if (grabIt)
        grab();
}

short ZamPopupMenu::get(const ZamPoint& p)
{
    if (_shown)
        return -1;
    show(p, 1);
    // A nested event loop: application callbacks run inside it, and it ends when a hide, a deleted
    // view or a destroyed window clears _shown. An empty menu is never shown, so the loop is then
    // not entered.
    while (_shown)
        getDisplay()->readAndDispatchEvents();
    return _selection;
}

void ZamPopupMenu::hide()
{
    // Innermost first, through the link that is cleared below. Each cascade hands the grab to its
    // parent as it closes, so the grab climbs one level at a time.
    if (ZamPopupMenu* cascade = _ZamGetMenu(this))
        if (cascade->isShown())
            cascade->hide();
    // The highlight callbacks hear that nothing is highlighted, but _selection keeps its value:
    // the input methods hide the menu first and choose by _selection afterwards, and get() returns
    // it. The next show resets it.
    if (_selection >= 0)
        callHighlightCallbacks(-1);
    _ZamSetMenu(this, nullptr);
    if (!_view || !_shown)
        return;
    _shown = 0;
    ZamPopView::_counter--;
    _view->setName("Popup");
    _view->hide();
    if (_grabbed)
        unGrab();
    // The grab goes back to a parent popup only while that is shown and has a window. Under a menu
    // bar, or with no parent, the focus saved by show is given back instead.
    auto* parent = dynamic_cast<ZamPopupMenu*>(_parentMenu);
    if (parent && !parent->isGrabbed() && parent->hasWindow() && parent->isShown()) {
        parent->grab();
        ZamSkipFocusInEvents(getDisplay());
    } else
        _focusBefore.giveBack(getDisplay(), _view);
}

int ZamPopupMenu::handleInput(ZamEvent& event)
{
    if (!_view)
        return 0;
    _view->handleInput(event);
    return 1;
}

void ZamPopupMenu::grab()
{
    // Set before the view's grab, which can wait, so that a hide during the wait finds it set and
    // releases the grab.
    _grabbed = 1;
    if (!_view)
        return;
    _view->grab(nullptr);
    // The window can go while the grab waits for it to show.
    if (hasWindow())
        _view->ZamAbstractView::setFocus(nullptr);
}

void ZamPopupMenu::unGrab()
{
    _grabbed = 0;
    if (_view)
        _view->unGrab();
}

// Geometry and drawing -------------------------------------------------

void ZamPopupMenu::itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer* t) const
{
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->itemBBox(this, index, rect, t);
}

short ZamPopupMenu::pointToPosition(const ZamPoint& p, const ZamTransformer* t) const
{
    const ZamPopupMenuLFHandler* look = popupHandler();
    return look ? look->pointToPosition(this, p, t) : -1;
}

void ZamPopupMenu::sizes(unsigned int& w, unsigned int& h) const
{
    w = h = 0;
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->sizes(this, w, h);
}

void ZamPopupMenu::computeBBox()
{
    // Stay zero without a look, which gives an empty box. The position is not touched, only the
    // size.
    unsigned int w = 0, h = 0;
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->computeBBox(this, w, h);
    _drawrect.width = w;
    _drawrect.height = h;
}

void ZamPopupMenu::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->draw(this, port, t, clip, 1);
}

void ZamPopupMenu::setBackground(ZamColor* color)
{
    ZamAbstractMenu::setBackground(color);
    if (_view)
        _view->setBackground(color);
}

void ZamPopupMenu::setOverwrite(int overwrite)
{
    ZamAbstractMenu::setOverwrite(overwrite);
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->setOverwrite(this, overwrite);
    if (_highlightPalette)
        _highlightPalette->setOverwrite(overwrite);
}

void ZamPopupMenu::setMode(ZamDrawMode mode)
{
    ZamAbstractMenu::setMode(mode);
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->setMode(this, mode);
    if (_highlightPalette)
        _highlightPalette->setMode(mode);
}

void ZamPopupMenu::redrawItem(unsigned short index) const
{
    // The menu can be visible in two places: its pop view, in view coordinates, and another holder
    // it was put in, through its transformer. The second drawing is skipped when _holder is the
    // pop view's own holder, which has just been redrawn.
    ZamRect rect;
    if (_view) {
        itemBBox(index, rect, nullptr);
        _view->bufferedDraw(rect);
    }
    if (_holder && (!_view || _holder != _view->getHolder())) {
        itemBBox(index, rect, getTransformer());
        _holder->bufferedDraw(rect);
    }
}

// Selection ------------------------------------------------------------

void ZamPopupMenu::changeSelection(short index)
{
    if (index == _selection)
        return;
    // Moving from item 2 to 3 runs: unselect 2, redraw 2, highlight callbacks for 3, select 3,
    // redraw 3. _selection is -1 before the old item is unselected, so its redraw shows it plain.
    const short old = _selection;
    if (old >= 0) {
        _selection = -1;
        iCallUnSelect(static_cast<unsigned short>(old));
        redrawItem(static_cast<unsigned short>(old));
    }
    if (index >= 0 && index < _count && iCallIsSelectable(&_items[index])) {
        // _selection is set after the highlight callbacks but before the select hook and the
        // redraw, which need the new item to be current.
        callHighlightCallbacks(index);
        _selection = index;
        iCallSelect(static_cast<unsigned short>(index));
        redrawItem(static_cast<unsigned short>(index));
        return;
    }
    // Reached when the new index is -1, out of range or not selectable. The callbacks hear -1
    // once, and only if something was highlighted before.
    if (old >= 0)
        callHighlightCallbacks(-1);
    _selection = -1;
}

short ZamPopupMenu::selectNext()
{
    // At most _count steps, so it ends even when nothing is selectable. With 3 items, 2 wraps to
    // 0, and -1 also starts at 0. The current item is tried last, so it is returned when it is the
    // one selectable item.
    short s = _selection;
    for (unsigned short n = 0; n < _count; n++) {
        s = static_cast<short>(s < 0 || s + 1 >= _count ? 0 : s + 1);
        if (_items[s].isSelectable())
            return _selection = s;
    }
    return _selection = -1;
}

short ZamPopupMenu::selectPrevious()
{
    // With nothing selected it starts one past the end: for 4 items, s = 4 steps to 3. From item 0
    // it wraps to 3 as well.
    short s = _selection < 0 ? static_cast<short>(_count) : _selection;
    for (unsigned short n = 0; n < _count; n++) {
        s = static_cast<short>(s <= 0 ? _count - 1 : s - 1);
        if (_items[s].isSelectable())
            return _selection = s;
    }
    return _selection = -1;
}

void ZamPopupMenu::select(unsigned short index)
{
    // One timer serves the program, so the old one goes before startMapDelay can make another. A
    // top menu then links its cascades to their parents, which must precede startMapDelay because
    // a zero delay opens the cascade at once.
    mapDelay.cancel();
    if (!_parentMenu)
        ZamAbstractMenu::select(index);
    startMapDelay(static_cast<short>(index));
}

void ZamPopupMenu::unSelect(unsigned short index)
{
    // Cancelled first, or the cascade of an item already left could still open. The cascade's hide
    // clears the cascade's own link; the one from this menu is cleared here.
    mapDelay.cancel();
    if (index < _count && _items[index]._submenu) {
        _items[index]._submenu->hide();
        _ZamSetMenu(this, nullptr);
    }
}

int ZamPopupMenu::selectCascade(unsigned short index)
{
    if (_parentMenu)
        return 1;
    ZamAbstractMenu::select(index);
    return 0;
}

void ZamPopupMenu::showCascade(short index)
{
    if (index < 0 || index >= _count)
        return;
    ZamPopupMenu* cascade = _items[index]._submenu;
    if (!cascade || cascade->isShown())
        return;
    ZamPoint p(0, 0);
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->subMenuShowPoint(this, index, p);
    // Linked after posting, and also when show declined an empty cascade, which is why hide() asks
    // isShown() before closing it.
    cascade->show(p, 1);
    _ZamSetMenu(this, cascade);
}

namespace {

void OpenPendingCascade(ZamTimer*, void*)
{
    // Taken out and cleared before the cascade opens, since its open callbacks may start another
    // delay or destroy the menu. The index is checked again because the items can have changed
    // during the delay.
    ZamPopupMenu* menu = mapDelay.menu;
    const short index = mapDelay.index;
    mapDelay.menu = nullptr;
    if (!menu || index < 0 || index >= menu->getCount())
        return;
    menu->showCascade(index);
}

} // namespace

void ZamPopupMenu::startMapDelay(short index)
{
    const ZamPopupMenuLFHandler* look = popupHandler();
    const int delay = look ? look->getMapDelay() : 0;
    if (delay <= 0) {
        showCascade(index);
        return;
    }
    // Items without a cascade, or with one already open, need no timer.
    if (index < 0 || index >= _count || !_items[index]._submenu ||
        _items[index]._submenu->isShown())
        return;
    // The previous timer must already be cancelled, as select does; the pointer is simply
    // overwritten here.
    mapDelay.menu = this;
    mapDelay.index = index;
    mapDelay.timer = new ZamTimer(getDisplay(), 0, delay, OpenPendingCascade, nullptr);
    mapDelay.timer->run(0, delay);
}

// Choosing -------------------------------------------------------------

void ZamPopupMenu::cascadeDoIt()
{
    ZamAbstractMenu* top = getTopMenu();
    if (!top || top == this) {
        ZamWarning("ZamPopupMenu: Cascade menu has no parent");
        return;
    }
    // Nothing selected, or an item with no callback of its own and none on the menu, leaves no
    // mark, and the top menu finds nothing posted by this cascade.
    if (_selection < 0)
        return;
    const ZamMenuItem& item = _items[_selection];
    if (!item._callback && !item._callbackName && !getCallbacks(ZamGraphic::_callbackSymbol))
        return;
    // The first mark stands. A Return sent up the chain brings each menu above through this method
    // too, and their selected items are the ones the cascades hang from, so the innermost menu's
    // choice must not be replaced.
    if (!top->hasProperty(PostedKey()))
        top->setProperty(PostedKey(), this);
}

void ZamPopupMenu::doIt()
{
    // A cascade's mark comes before this menu's own selection, which in that case is the item the
    // cascade was opened from.
    if (!callPostedMenu())
        callSelectedItem(_selection);
}

// Hooks ----------------------------------------------------------------

ZamHPopupMenuInteractor* ZamPopupMenu::hooks() const
{
    // Null without a holder, or when the interactor there has no popup hooks; the iCall methods
    // then use the menu's own operations.
    if (!_holder)
        return nullptr;
    return dynamic_cast<ZamHPopupMenuInteractor*>(_holder->getHGadgetInteractor(this));
}

void ZamPopupMenu::iCallSelect(unsigned short index)
{
    if (ZamHPopupMenuInteractor* h = hooks())
        h->select(this, index);
    else
        select(index);
}

void ZamPopupMenu::iCallUnSelect(unsigned short index)
{
    if (ZamHPopupMenuInteractor* h = hooks())
        h->unSelect(this, index);
    else
        unSelect(index);
}

void ZamPopupMenu::iCallDoIt()
{
    if (ZamHPopupMenuInteractor* h = hooks())
        h->doIt(this);
    else
        doIt();
}

int ZamPopupMenu::iCallIsSelectable(ZamMenuItem* item)
{
    ZamHPopupMenuInteractor* h = hooks();
    if (!h)
        return isSelectable(item);
    // Recorded before the hook is asked; the destructor takes the record back.
    ZamViewPopupMenuInteractor::setHookMenu(this);
    return h->isSelectable(this, item);
}

short ZamPopupMenu::iCallSelectNext()
{
    ZamHPopupMenuInteractor* h = hooks();
    return h ? h->selectNext(this) : selectNext();
}

short ZamPopupMenu::iCallSelectPrevious()
{
    ZamHPopupMenuInteractor* h = hooks();
    return h ? h->selectPrevious(this) : selectPrevious();
}

ZamMenuItem* ZamPopupMenu::matchAccelerator(const ZamEvent& event, ZamPopupMenu** menu,
                                            short* index)
{
    if (event.type != ZamEvKeyDown)
        return nullptr;
    // Depth first in item order, an item's own key before its cascade's, and the first match wins.
    // The modifiers must be equal, not merely included. menu and index are written only when a
    // match is found.
    for (unsigned short i = 0; i < _count; i++) {
        ZamMenuItem& item = _items[i];
        // Key 0 is no accelerator at all.
        if (item._acceleratorKey && item._acceleratorKey == event.data.code &&
            item._acceleratorModifiers == event.modifiers) {
            *menu = this;
            *index = static_cast<short>(i);
            return &item;
        }
        if (item._submenu)
            if (ZamMenuItem* found = item._submenu->matchAccelerator(event, menu, index))
                return found;
    }
    return nullptr;
}

// Input ----------------------------------------------------------------

namespace {
// Shared by all menus. Set while a cascade that has made its choice sends the release up, so a
// menu in between passes it on instead of taking it as a release over its own items.
int forwardingRelease = 0;
// The same for Return and space. Without it the parent, whose selected item has a cascade, would
// open that cascade again instead of closing.
int forwardingReturn = 0;
} // namespace

int ZamPopupMenu::handleEvent(ZamEvent& event)
{
    // An insensitive menu swallows its events: they count as used.
    if (!isSensitive())
        return 1;
    const ZamTransformer* t = getTransformer();
    const ZamPoint point(event.x, event.y);
    switch (event.type) {
    case ZamEvPointerMoved: {
        const ZamPopupMenuLFHandler* look = popupHandler();
        if (!look || !look->allowSelectWithMove())
            return 0;
    }
        [[fallthrough]];
    case ZamEvButtonDragged: {
        ZamRect box;
        boundingBox(box, t);
        if (!Inside(box, point)) {
            // Sent as a drag even when it was a plain move, so the menus above follow it without
            // asking their look. This menu still handles the event afterwards and updates its own
            // highlight.
            ZamEvent up = event;
            up.type = ZamEvButtonDragged;
            _ZamSendMenuUp(this, up);
        }
        // A position alone is not enough: the point must also lie in that item's box before the
        // item is highlighted.
        const short p = pointToPosition(point, t);
        ZamRect r;
        if (p >= 0)
            itemBBox(static_cast<unsigned short>(p), r, t);
        if (p >= 0 && Inside(r, point))
            changeSelection(p);
        else if (_selection >= 0) {
            // An item whose cascade is open keeps its highlight while the pointer is off the
            // items, or unselecting it would close the cascade the pointer is heading for.
            ZamPopupMenu* cascade = _items[_selection]._submenu;
            if (!cascade || !cascade->isShown())
                changeSelection(-1);
        }
        return 1;
    }
    case ZamEvButtonDown: {
        const short p = pointToPosition(point, t);
        ZamRect r;
        if (p >= 0)
            itemBBox(static_cast<unsigned short>(p), r, t);
        if (p < 0 || !Inside(r, point)) {
            _ZamSendMenuUp(this, event);
            return 1;
        }
        // A press on a new item selects it, and its cascade follows the map delay. A press on the
        // item already selected opens the cascade without waiting or, when it is open, takes the
        // highlight back from it.
        if (_selection != p)
            changeSelection(p);
        else if (ZamPopupMenu* cascade = _items[p]._submenu) {
            if (cascade->isShown()) {
                cascade->changeSelection(-1);
                callHighlightCallbacks(p);
            } else
                showCascade(p);
        }
        return 1;
    }
    case ZamEvButtonUp:
        return handleRelease(event);
    case ZamEvKeyUp:
        // Return and space act when released; other key releases are used up without effect.
        if (event.data.code != ZamKeyReturn && event.data.code != ' ')
            return 1;
        if (!forwardingReturn && _selection >= 0 && _items[_selection]._submenu) {
            showCascade(_selection);
            // The Down key highlights the cascade's first selectable item, so the keyboard can go
            // on from there.
            if (ZamPopupMenu* cascade = _ZamGetMenu(this)) {
                ZamEvent down;
                down.type = ZamEvKeyDown;
                down.data.code = ZamKeyDown;
                cascade->handleEvent(down);
            }
            return 1;
        }
        // Hidden before anything is chosen, so the item's callback does not run with this menu
        // still posted or holding the grab. A chain under a menu bar reports straight to the bar
        // from any depth; other chains climb one menu at a time.
        hide();
        if (_parentMenu && dynamic_cast<ZamMenuBar*>(getTopMenu())) {
            cascadeDoIt();
            SendEventToMenuBar(this, event);
        } else if (_parentMenu) {
            cascadeDoIt();
            forwardingReturn = 1;
            _ZamSendMenuUp(this, event);
            forwardingReturn = 0;
        } else
            iCallDoIt();
        return 1;
    case ZamEvKeyDown:
        return handleKeyDown(event);
    default:
        return 0;
    }
}

int ZamPopupMenu::handleRelease(ZamEvent& event)
{
    ZamRect box;
    boundingBox(box, getTransformer());
    const ZamPoint point(event.x, event.y);
    // Two cases go up: a release outside this menu, and one a cascade below has already acted on.
    // With A above B above C, a release in C marks C on A, B passes it on here, and A, having no
    // parent, hides the chain and calls C's item.
    if (_parentMenu && (!Inside(box, point) || forwardingRelease)) {
        _ZamSendMenuUp(this, event);
        forwardingRelease = 0;
        return 1;
    }
    if (_selection >= 0) {
        ZamRect r;
        itemBBox(static_cast<unsigned short>(_selection), r, nullptr);
        // A release on an item with a cascade chooses nothing and leaves the menu posted. If the
        // cascade is already open its first item is highlighted; if the delay is still running,
        // nothing more happens.
        if (Inside(r, point) && _items[_selection]._submenu) {
            if (ZamPopupMenu* cascade = _ZamGetMenu(this)) {
                ZamEvent down;
                down.type = ZamEvKeyDown;
                down.data.code = ZamKeyDown;
                cascade->handleEvent(down);
            }
            return 1;
        }
    }
    hide();
    if (_parentMenu) {
        cascadeDoIt();
        forwardingRelease = 1;
        _ZamSendMenuUp(this, event);
        forwardingRelease = 0;
    } else
        iCallDoIt();
    return 1;
}

int ZamPopupMenu::handleKeyDown(ZamEvent& event)
{
    const ZamPopupMenuLFHandler* look = popupHandler();
    const unsigned short key = event.data.code;
    // The look decides what F10 and Escape do; when it answers 0 the key is tried against the
    // cases below.
    if (key == ZamKeyF0 + 10 && look && look->F10KeyDown(this, event))
        return 1;
    if (key == ZamKeyEscape && look && look->escapeKeyDown(this, event))
        return 1;
    if (key == ZamKeyDown || key == ZamKeyUp) {
        // changeSelection(-1) unselects the old item, closing its cascade, but also forgets the
        // place. Putting the index back lets the step start there: from item 2, Down reaches 3
        // instead of starting over at 0.
        const short s = _selection;
        changeSelection(-1);
        _selection = s;
        const short r = key == ZamKeyDown ? iCallSelectNext() : iCallSelectPrevious();
        if (r < 0)
            return 1;
        callHighlightCallbacks(r);
        // Not the select hook, which starts the map delay: a keyboard
        // move never opens a cascade.
        selectCascade(static_cast<unsigned short>(r));
        redrawItem(static_cast<unsigned short>(r));
        return 1;
    }
    if (key == ZamKeyRight) {
        if (_selection >= 0 && _items[_selection]._submenu &&
            !_items[_selection]._submenu->isShown()) {
            showCascade(_selection);
            ZamEvent down;
            down.type = ZamEvKeyDown;
            down.data.code = ZamKeyDown;
            _items[_selection]._submenu->handleEvent(down);
            return 1;
        }
        // No cascade left to open: under a menu bar the key goes to the bar, and elsewhere it is
        // reported as unused.
        return SendEventToMenuBar(this, event);
    }
    if (key == ZamKeyLeft) {
        // Left closes one cascade, which hands the grab back to its parent. Only a menu hanging
        // directly from the bar passes the key on; a top menu ignores it.
        if (_parentMenu) {
            hide();
            if (dynamic_cast<ZamMenuBar*>(_parentMenu))
                return SendEventToMenuBar(this, event);
        }
        return 1;
    }
    if (event.modifiers & ZamModMeta)
        return SendEventToMenuBar(this, event);
    const short i = matchMnemonic(static_cast<char>(key & 0xff));
    if (i >= 0) {
        changeSelection(i);
        // The caller's event is turned into a release of Return, so a mnemonic takes the same path
        // as Return on the selected item: it opens the item's cascade or chooses the item.
        event.type = ZamEvKeyUp;
        event.data.code = ZamKeyReturn;
        return handleEvent(event);
    }
    return 1;
}

// Files ----------------------------------------------------------------

unsigned long ZamPopupMenu::getCallbackTypes(const char* const** names,
                                             const ZamSymbol* const** types) const
{
    unsigned long count = ZamGadget::getCallbackTypes(names, types);
    AddToCallbackTypeList(count, names, types, "Open Menu", _openMenuSymbol);
    return count;
}

void ZamPopupMenu::write(ZamOutputFile& file) const
{
    ZamAbstractMenu::write(file);
    if (_flags & callbackNameFlag) {
        // Must match what the file constructor reads. A string is written even when no name is
        // found, because the reader expects one whenever the flag is set.
        const ZamSymbol* name = getCallbackName(ZamGraphic::_callbackSymbol);
        file.stream() << ' ';
        ZamWriteString(file.stream(), name ? name->getName() : "");
    }
}

ZamGraphic* ZamPopupMenu::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamPopupMenu(file, palette);
}

ZAM_MODULE_INITIALIZER(z221menu)
{
    // The abstract menu's record must exist first, as it is the parent of the one made here, and
    // the tear-off menu's record needs the popup menu's in the same way.
    z221amenu();
    // Every menu shows itself in a container of its own.
    z221contain();
    ZamPopupMenu::_classinfo = new ZamGraphicClassInfo("ZamPopupMenu", ZamAbstractMenu::_classinfo,
                                                       ZamPopupMenu::read);
    ZamTearOffMenu::_classinfo = new ZamGraphicClassInfo(
        "ZamTearOffMenu", ZamPopupMenu::_classinfo, ZamTearOffMenu::read);
    ZamPopupMenu::_openMenuSymbol = ZamGetSymbol("__zamOpenMenu", 1);
}
