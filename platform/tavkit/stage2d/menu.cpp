// TavPopupMenu over the GUI toolkit's popup menu: the toolkit's items are
// made again from the menu's own before the menu shows and whenever they
// change.  Each toolkit item calls back with its TavMenuItem, which knows
// its menu, so that a choice in a cascade comes back to the very menu that
// holds the item.  A cascade is the sub-menu's own toolkit menu, lent to
// the item: it is taken back before the toolkit's items go, since a
// toolkit item deletes its cascade.
//
// A torn-off window shows a copy of the toolkit's items, made when it
// opens: it is opened again, in its place, whenever the items are made
// again.
//
// Records, after Tav2dActor's:
//   TavPopupMenu thickness tear-off count
//   item kind flags "text" "callback key" sub-menu      (count times)
// kind 0 text, 1 bitmap (the text is its file), 2 actor (its class and
// record follow, as in a stage file), 3 separator; sub-menu 1 is followed
// by the sub-menu's own record.
#include "core/viewwindow.h"

#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/menu.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/gadgets/tearoffmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/render/rect.h>

// Runs popup menus whose items live in items_ and are mirrored, in the same order, in a toolkit
// menu, menu_, that zam makes on first need. Changes go into items_ first, and rebuild then makes
// the toolkit's items anew from it. A choice travels back through itemChosen, which finds the
// item's index, to chosen, which switches a check mark and picks the callback to run. Sub-menus
// know the menu that shows them through parent_, set when their toolkit menu is lent. Reading and
// writing recurse between menu and item, as an item may carry a whole sub-menu.
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221amenu);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);

namespace {

enum ItemKind { TextItem = 0, BitmapItem = 1, ActorItem = 2, SeparatorItem = 3 };

constexpr unsigned long largestMenu = 1000;
constexpr unsigned knownFlags =
    TavMenuCheck | TavMenuChecked | TavMenuInsensitive | TavMenuReadOnly;
// Sub-menus nest no deeper when read, so that a hostile file cannot
// exhaust the stack.
constexpr int deepestMenu = 8;
// Counts the menus being read at the moment, across the recursion between TavMenuItem::read and
// the stream constructor, and is 0 again once the outermost one is done.
int readingDepth = 0;

// The index is searched for at the moment of the choice because adding and removing items shift
// it. The return right after chosen matters, since a callback may have changed the menu the loop
// walks.
void itemChosen(ZamGraphic*, void* data)
{
    auto* item = static_cast<TavMenuItem*>(data);
    TavPopupMenu* menu = item->menu();
    for (unsigned i = 0; menu && i < menu->count(); i++)
        if (menu->getItem(i) == item) {
            menu->chosen(long(i));
            return;
        }
}

// Byte 0x17 becomes a bare caret and a caret in the text gets a backslash, so the two stay apart
// in the label: byte 0x17 followed by Open gives ^Open, while a^b gives a\^b.
std::string mnemonicText(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\x17' ? std::string("^") : c == '^' ? std::string("\\^") : std::string(1, c);
    return out;
}

} // namespace

// TavMenuItem.

TavMenuItem::TavMenuItem(const char* text, const char* callbackName)
    : text_(text ? text : ""), callbackName_(callbackName ? callbackName : "")
{
}

// The lock taken here is paired with the unLock in the destructor. A null bitmap is accepted,
// which read uses when there is no display.
TavMenuItem::TavMenuItem(TavBitmap* bitmap) : bitmap_(bitmap)
{
    if (bitmap_) {
        bitmap_->lock();
        bitmapName_ = bitmap_->getName();
    }
}

// The item owns the actor and deletes it in its destructor.
TavMenuItem::TavMenuItem(Tav2dActor* actor) : actor_(actor) {}

// The actor and an owned sub-menu are copied in depth; a bitmap is shared under a lock of its own,
// and a sub-menu the item does not own is shared as a plain pointer. The copy belongs to no menu
// until addItem takes it.
TavMenuItem* TavMenuItem::copy() const
{
    TavMenuItem* item;
    if (actor_)
        item = new TavMenuItem(static_cast<Tav2dActor*>(actor_->copy()));
    else if (bitmap_)
        item = new TavMenuItem(bitmap_);
    else
        item = new TavMenuItem(text_.c_str());
    // An item whose bitmap was not loaded has a name but no bitmap_, and so was made as a text
    // item above; the name makes it a bitmap item again.
    item->bitmapName_ = bitmapName_;
    item->flags_ = flags_;
    item->callbackName_ = callbackName_;
    item->callback_ = callback_;
    if (ownsSubMenu_)
        item->setSubMenu(static_cast<TavPopupMenu*>(subMenu_->copy()), 1);
    else
        item->subMenu_ = subMenu_;
    return item;
}

TavMenuItem::~TavMenuItem()
{
    if (bitmap_)
        bitmap_->unLock();
    delete actor_;
    if (ownsSubMenu_)
        delete subMenu_;
}

// Passing the menu already held changes ownership without deleting it, so owned 0 hands it back to
// the caller. A null menu is never marked as owned. The toolkit's items are not touched here; they
// follow at the next rebuild.
void TavMenuItem::setSubMenu(TavPopupMenu* menu, int owned)
{
    if (ownsSubMenu_ && subMenu_ != menu)
        delete subMenu_;
    subMenu_ = menu;
    ownsSubMenu_ = menu && owned;
}

void TavMenuItem::write(TavOStream& out) const
{
    // A bitmap made in memory has no file to name: it is saved as a text
    // item of the item's text.
    int kind = actor_ ? ActorItem : !bitmapName_.empty() ? BitmapItem
                                  : isSeparator()        ? SeparatorItem
                                                         : TextItem;
    out.word("item").put(kind).put(flags_);
    out.putString(kind == BitmapItem ? bitmapName_.c_str() : text_.c_str());
    out.putString(callbackName_.c_str()).put(subMenu_ ? 1 : 0).newline();
    // The actor's record comes before the sub-menu's, the order in which read takes them.
    if (actor_) {
        out.word("actor").putString(actor_->classInfo()->getName()).newline();
        actor_->write(out);
    }
    if (subMenu_)
        subMenu_->write(out);
}

// Returns null once the stream has failed; what was built up to then is freed by the unique
// pointers. Otherwise the caller gets an item of its own, still without a menu.
TavMenuItem* TavMenuItem::read(TavIStream& in)
{
    int kind = 0, sub = 0;
    unsigned flags = 0;
    std::string text, key;
    in.expect("item");
    in.get(kind);
    in.get(flags);
    in.getString(text);
    in.getString(key);
    in.get(sub);
    if (!in.ok())
        return nullptr;
    // The checks form one chain so that the first mismatch is the one reported. A bitmap item must
    // name its file, since nothing else says what to load.
    if (kind < TextItem || kind > SeparatorItem || (kind == BitmapItem && text.empty()))
        in.fail("menu item kind %d is not known", kind);
    else if (flags & ~knownFlags)
        in.fail("menu item flags %u are not known", flags);
    else if (sub != 0 && sub != 1)
        in.fail("sub-menu mark %d is neither 0 nor 1", sub);
    if (!in.ok())
        return nullptr;

    std::unique_ptr<TavMenuItem> item;
    if (kind == ActorItem) {
        std::string className;
        in.expect("actor");
        in.getString(className);
        if (!in.ok())
            return nullptr;
        TavClassInfo* info = TavFindType(className.c_str());
        // Menus and menu bars show as cascades, never as items.
        if (!info || !info->getReader() || !info->isA("Tav2dActor") ||
            info->isA("TavPopupMenu") || info->isA("TavMenuBar")) {
            in.fail("unknown class \"%s\" in a menu item", className.c_str());
            return nullptr;
        }
        // The actor is held here until its whole record has been read, so a failure halfway frees
        // it. The cast below rests on the isA test above.
        std::unique_ptr<TavActor> actor(info->getReader()(in));
        if (!in.ok())
            return nullptr;
        item.reset(new TavMenuItem(static_cast<Tav2dActor*>(actor.release())));
    } else if (kind == BitmapItem) {
        // Without a display the bitmap stays null and the item is still read, so that a file can
        // be loaded and saved again where nothing can be shown.
        TavBitmap* bitmap =
            in.director && in.director->xDisplay() ? TavBitmap::read(in.director, text.c_str())
                                                   : nullptr;
        item.reset(new TavMenuItem(bitmap));
        // The constructor takes the name from the bitmap and has none when that is null; the name
        // from the file is put back so that write gives the same text.
        item->bitmapName_ = text;
    } else if (kind == TextItem) {
        item.reset(new TavMenuItem(text.c_str()));
    } else {
        item.reset(new TavMenuItem());
    }
    item->flags_ = flags;
    item->callbackName_ = key;
    if (sub) {
        std::unique_ptr<TavPopupMenu> menu(new TavPopupMenu(in));
        if (!in.ok())
            return nullptr;
        item->setSubMenu(menu.release(), 1);
    }
    return item.release();
}

// TavPopupMenu.

TavPopupMenu::TavPopupMenu(TavDirector* director, unsigned count, const char* const* labels,
                           unsigned thickness, TavMakeUp* makeUp)
    : Tav2dActor(director, Tav2dRect()), thickness_(std::min(thickness, 8u))
{
    setFlag(TavVisible, 0);
    if (makeUp && makeUp->rasterFont)
        setFont(makeUp->rasterFont);
    for (unsigned i = 0; i < count && labels; i++)
        addItem(new TavMenuItem(labels[i]), -1);
}

TavPopupMenu::TavPopupMenu(TavIStream& in) : Tav2dActor(in), thickness_(2)
{
    // Counting in a constructor and destructor keeps readingDepth right whichever way this
    // constructor is left.
    struct Depth
    {
        Depth() { readingDepth++; }
        ~Depth() { readingDepth--; }
    } depth;
    unsigned long count = 0;
    in.expect("TavPopupMenu");
    in.get(thickness_);
    in.get(tearOff_);
    in.getCount(count, largestMenu);
    if (in.ok() && thickness_ > 8)
        in.fail("menu thickness %u is out of range", thickness_);
    if (in.ok() && tearOff_ != 0 && tearOff_ != 1)
        in.fail("tear-off flag %d is neither 0 nor 1", tearOff_);
    // The outermost menu counts as 1, so eight levels pass and the ninth fails here, before its
    // items are read. That ends the recursion, as the loop below runs only while the stream is
    // good.
    if (in.ok() && readingDepth > deepestMenu)
        in.fail("menus nest deeper than %d", deepestMenu);
    for (unsigned long i = 0; i < count && in.ok(); i++)
        if (TavMenuItem* item = TavMenuItem::read(in))
            addItem(item, -1);
}

TavPopupMenu::~TavPopupMenu()
{
    // When the parent's item deletes this menu, the parent's toolkit item may still point at
    // menu_. Clearing that pointer keeps the toolkit from deleting the same menu again.
    if (parent_ && parent_->menu_ && menu_)
        for (unsigned short i = 0; i < parent_->menu_->getCount(); i++)
            if (parent_->menu_->getItem(i)->_submenu == menu_)
                parent_->menu_->getItem(i)->_submenu = nullptr;
    lendCascades(0);
    delete menu_;
    menu_ = nullptr;
    // The sub-menus the items own go after this body: they must not reach
    // back into the menu being deleted.
    for (const auto& item : items_)
        if (TavPopupMenu* sub = item->getSubMenu(); sub && sub->parent_ == this)
            sub->parent_ = nullptr;
}

void TavPopupMenu::lendCascades(int lend) const
{
    if (!menu_)
        return;
    for (unsigned short i = 0; i < menu_->getCount() && i < items_.size(); i++) {
        TavPopupMenu* sub = items_[i]->getSubMenu();
        // Asking for the sub-menu's toolkit menu may create it, and creating it fills it and lends
        // its own cascades in turn, so a whole chain of sub-menus comes into being from here.
        menu_->getItem(i)->_submenu = lend && sub ? sub->zam() : nullptr;
        // The link back serves namesStage, which climbs it to find a stage, and the sub-menu's
        // destructor.
        if (lend && sub)
            sub->parent_ = this;
    }
}

// The items are copied one by one, but the toolkit menu, the selection and the parent are not
// carried over; the copy makes its own toolkit menu when zam is first called on it.
TavPopupMenu::TavPopupMenu(const TavPopupMenu& other)
    : Tav2dActor(other), thickness_(other.thickness_), tearOff_(other.tearOff_)
{
    for (const auto& item : other.items_)
        addItem(item->copy(), -1);
}

// Goes depth first: the make-up of a held actor or sub-menu is followed by those of its own parts.
// The pointers are passed on as makeUp gives them, without filtering.
std::vector<const TavMakeUp*> TavPopupMenu::partMakeUps() const
{
    std::vector<const TavMakeUp*> parts;
    for (const auto& item : items_)
        for (const TavActor* held : {static_cast<const TavActor*>(item->getActor()),
                                     static_cast<const TavActor*>(item->getSubMenu())})
            if (held) {
                parts.push_back(held->makeUp());
                std::vector<const TavMakeUp*> inner = held->partMakeUps();
                parts.insert(parts.end(), inner.begin(), inner.end());
            }
    return parts;
}

void TavPopupMenu::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavPopupMenu").put(thickness_).put(tearOff_).put(unsigned(items_.size()));
    out.newline();
    for (const auto& item : items_)
        item->write(out);
}

// Returns null while there is no display, so callers have to test the result. A later call tries
// again.
ZamPopupMenu* TavPopupMenu::zam() const
{
    if (!menu_ && director()->display()) {
        menu_ = new ZamTearOffMenu(director()->display(), 0,
                                   static_cast<const char* const*>(nullptr),
                                   (unsigned short)thickness_, nullptr);
        menu_->enableTearOff(tearOff_);
        if (getFont())
            menu_->setFont(getFont()->zam());
        // This has to wait until menu_ is set, since rebuild returns at once without it.
        rebuild();
    }
    return menu_;
}

void TavPopupMenu::rebuild() const
{
    if (!menu_)
        return;
    // The torn-off copy names the items about to go.
    ZamRect tornOff;
    bool reopen = menu_->getTearOffView();
    if (reopen) {
        // The place is read before the window goes, as it is needed again to reopen it at the end.
        menu_->getTearOffView()->globalBBox(tornOff);
        menu_->removeTearOffMenu();
    }
    lendCascades(0);
    while (menu_->getCount())
        menu_->removeItem(0);
    for (const auto& held : items_) {
        TavMenuItem& item = *held;
        ZamMenuItem z;
        // An actor goes before a bitmap and a bitmap before a text. A named bitmap that is not
        // loaded shows its name as the label, and a separator is left without one. The toolkit
        // gets a copy of the actor's gadget, so the actor keeps its own.
        if (item.getActor())
            z.setGraphic(item.getActor()->gadget()->copy());
        else if (item.getBitmap())
            z.setBitmap(item.getBitmap()->zam());
        else if (!item.getBitmapName()[0] && !item.isSeparator())
            z.setLabel(mnemonicText(item.getText()).c_str());
        else if (item.getBitmapName()[0])
            z.setLabel(item.getBitmapName());
        z._checked = item.isChecked();
        z._sensitive = !(item.getFlags() & TavMenuInsensitive);
        z._readOnly = (item.getFlags() & TavMenuReadOnly) != 0;
        z._callback = &itemChosen;
        // The pointer stays good while items_ grows or shifts, because the vector holds unique
        // pointers and the items themselves do not move.
        z._clientData = &item;
        menu_->addItem(z, -1);
    }
    // Cascades are set by index on the toolkit's items, so those must all be in place first.
    lendCascades(1);
    menu_->computeBBox();
    if (reopen)
        menu_->tearOff(ZamPoint(tornOff.x, tornOff.y), getName());
}

// Changes such as setSubMenu do not rebuild by themselves, so show and tearOff come through here.
// The sub-menus must not lead back to this menu, or the recursion would not end.
void TavPopupMenu::rebuildAll() const
{
    for (const auto& item : items_)
        if (TavPopupMenu* sub = item->getSubMenu())
            sub->rebuildAll();
    rebuild();
}

// The menu takes the item over. An index below 0 or past the end appends: with three items, 5
// becomes 3. A null item is ignored.
void TavPopupMenu::addItem(TavMenuItem* item, long index)
{
    if (!item)
        return;
    if (index < 0 || index > long(items_.size()))
        index = long(items_.size());
    item->menu_ = this;
    items_.emplace(items_.begin() + index, item);
    // The selection stays on the same item: with 2 selected, inserting at 1 makes it 3. No
    // selection, -1, is below any index and stays.
    if (selected_ >= index)
        selected_++;
    rebuild();
    lookChanged();
}

// Erasing the entry deletes the item, together with a sub-menu it owns, so pointers got from
// getItem for it end here.
void TavPopupMenu::removeItem(unsigned index)
{
    if (index >= items_.size())
        return;
    items_.erase(items_.begin() + index);
    // Removing the selected item leaves no selection; removing an earlier one moves it down, so 3
    // becomes 2 when item 1 goes.
    if (selected_ == long(index))
        selected_ = -1;
    else if (selected_ > long(index))
        selected_--;
    rebuild();
    lookChanged();
}

TavMenuItem* TavPopupMenu::getItem(unsigned index) const
{
    return index < items_.size() ? items_[index].get() : nullptr;
}

// Finds the stage whose callbacks the items name: from_ if set, then the menu's own stage, then
// the parent's answer. A cascade that has neither thus uses the stage of the menu it opened from.
TavStage* TavPopupMenu::namesStage() const
{
    if (from_)
        return from_;
    if (stage())
        return stage();
    return parent_ ? parent_->namesStage() : nullptr;
}

void TavPopupMenu::show(const Tav2dPoint& point, int grab)
{
    ZamPopupMenu* menu = zam();
    if (!menu)
        return;
    rebuildAll();
    menu->show(ZamPoint(point.x, point.y), grab);
    TavTrace("menu shown \"%s\"", getName());
}

// The corner below the rectangle is turned from the stage's window into root coordinates. With the
// window at 100,200, a rectangle at 10,20 of height 30 puts the menu at 110,250.
void TavPopupMenu::showBelow(TavStage* stage, const Tav2dRect& rect)
{
    if (!stage || !stage->xWindow())
        return;
    Display* x = director()->xDisplay();
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(x, stage->xWindow(), DefaultRootWindow(x), rect.x,
                          rect.y + rect.height, &rx, &ry, &child);
    // Set before showing, so that a choice can look up its callback by name on this stage.
    setStage(stage);
    show(Tav2dPoint(rx, ry), 1);
}

void TavPopupMenu::hide()
{
    if (menu_)
        menu_->hide();
}

int TavPopupMenu::isShown() const
{
    return menu_ && menu_->isShown();
}

// May create the toolkit menu in order to measure the item, so it also works before the menu was
// ever shown. A bad index or a missing display gives an empty rectangle.
Tav2dRect TavPopupMenu::itemBox(unsigned index) const
{
    if (index >= items_.size() || !zam())
        return Tav2dRect();
    ZamRect r;
    menu_->itemBBox((unsigned short)index, r, nullptr);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

Tav2dRect TavPopupMenu::postedBox() const
{
    // isShown is true only with a menu_, which makes the access behind it valid.
    ZamContainer* view = isShown() ? menu_->getView() : nullptr;
    if (!view)
        return Tav2dRect();
    ZamRect r;
    view->globalBBox(r);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

// Returns 0 without looking at the event while the menu is not shown, and the toolkit's answer
// otherwise.
int TavPopupMenu::handleEvent(const TavEvent& event)
{
    if (!isShown())
        return 0;
    ZamEvent e = tavkit::toZamEvent(event);
    return menu_->handleEvent(e);
}

Window TavPopupMenu::xWindow() const
{
    ZamContainer* view = menu_ ? menu_->getView() : nullptr;
    return view ? view->getSystemView() : 0;
}

void TavPopupMenu::enableTearOff(int on)
{
    // Kept here as well, since zam passes it on when the toolkit menu is made only later.
    tearOff_ = on != 0;
    if (menu_)
        menu_->enableTearOff(tearOff_);
}

void TavPopupMenu::tearOff(const Tav2dPoint& point)
{
    if (!tearOff_ || !zam())
        return;
    // The window copies the items as it opens, so they have to be up to date, cascades included,
    // before that.
    rebuildAll();
    menu_->tearOff(ZamPoint(point.x, point.y), getName());
    TavTrace("menu torn off \"%s\"", getName());
}

int TavPopupMenu::isTornOff() const
{
    return menu_ && menu_->getTearOffView();
}

Window TavPopupMenu::tornOffWindow() const
{
    ZamContainer* view = menu_ ? menu_->getTearOffView() : nullptr;
    return view ? view->getSystemView() : 0;
}

Tav2dRect TavPopupMenu::tornOffItemBox(unsigned index) const
{
    ZamPopupMenu* items = menu_ ? menu_->getTornOffItems() : nullptr;
    // The index is checked against the torn-off copy's own count, as that is the menu being
    // measured.
    if (!items || index >= items->getCount())
        return Tav2dRect();
    ZamRect r;
    items->itemBBox((unsigned short)index, r, nullptr);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

// Carries out a choice by index; one out of range or an insensitive item does nothing. At most one
// callback runs: the item's own, else the one its name finds on the stage, else the menu's.
void TavPopupMenu::chosen(long index)
{
    TavMenuItem* item = index >= 0 ? getItem(unsigned(index)) : nullptr;
    if (!item || (item->getFlags() & TavMenuInsensitive))
        return;
    chosen_ = index;
    // The mark changes before the callback runs, so the callback sees the new state.
    if (item->getFlags() & TavMenuCheck)
        item->setFlag(TavMenuChecked, !item->isChecked());
    TavTrace("menu \"%s\" item %ld \"%s\"", getName(), index, item->getCallbackName());
    if (TavMenuItemCallback* callback = item->getCallback()) {
        callback->activate(this, item);
        return;
    }
    TavStage* names = namesStage();
    // The name is looked up at the time of the choice, so the callback in force is the one the
    // stage has then. An empty name skips the lookup.
    TavCallback* callback = names && *item->getCallbackName()
                                ? names->callback(item->getCallbackName())
                                : nullptr;
    if (!callback)
        callback = getCallback();
    // A callback made for items is told which one was chosen; a plain one gets the menu alone and
    // can go by chosen_, set above.
    if (auto* forItems = dynamic_cast<TavMenuItemCallback*>(callback))
        forItems->activate(this, item);
    else if (callback)
        callback->activate(this);
}
