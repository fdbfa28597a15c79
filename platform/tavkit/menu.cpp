// TavPopupMenu over the GUI toolkit's popup menu: the toolkit's items are
// made again from the menu's own whenever they change, each item's client
// data its index, so that the toolkit's choice comes back as an index.
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/menu.h>

#include <zamkit/base/display.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/container.h>
#include <zamkit/render/rect.h>

// Wraps a toolkit popup menu in an actor that owns a list of items. Edits to the list end in
// rebuild(), which empties the popup and fills it again in list order, so one index means the same
// item on both sides. A choice travels the other way: the toolkit calls itemChosen(), which passes
// the selected index to chosen(), and that flips a check mark where needed and runs one callback.
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221amenu);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);

namespace {

// The cast from graphic is unchecked, so this may be registered only on a ZamPopupMenu, with the
// owning TavPopupMenu as data.
void itemChosen(ZamGraphic* graphic, void* data)
{
    auto* menu = static_cast<ZamPopupMenu*>(graphic);
    static_cast<TavPopupMenu*>(data)->chosen(menu->getSelection());
}

// Byte 0x17 becomes a caret, and a caret already in the text is escaped: "\x17Open" gives "^Open",
// while "a^b" gives "a\^b".
std::string mnemonicText(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\x17' ? std::string("^") : c == '^' ? std::string("\\^") : std::string(1, c);
    return out;
}

} // namespace

TavMenuItem::TavMenuItem(const char* text, const char* callbackName)
    : text_(text ? text : ""), callbackName_(callbackName ? callbackName : "")
{
}

TavMenuItem::TavMenuItem(TavBitmap* bitmap) : bitmap_(bitmap)
{
    if (bitmap_)
        bitmap_->lock();
}

// The bitmap constructor takes a lock for the copy, which its destructor gives back. The submenu
// is assigned as it stands; its items are not copied here.
TavMenuItem* TavMenuItem::copy() const
{
    auto* item = bitmap_ ? new TavMenuItem(bitmap_) : new TavMenuItem(text_.c_str());
    item->flags_ = flags_;
    item->callbackName_ = callbackName_;
    item->callback_ = callback_;
    item->subMenu_ = subMenu_;
    return item;
}

TavMenuItem::~TavMenuItem()
{
    if (bitmap_)
        bitmap_->unLock();
}

// The toolkit's menu starts without items, since rebuild() fills it. Thickness is capped before it
// is narrowed, so 20 becomes 8.
TavPopupMenu::TavPopupMenu(TavDirector* director, unsigned count, const char* const* labels,
                           unsigned thickness, TavMakeUp*)
    : Tav2dActor(director, Tav2dRect()),
      menu_(new ZamPopupMenu(director->display(), 0, static_cast<const char* const*>(nullptr),
                             (unsigned short)std::min(thickness, 8u), nullptr))
{
    setFlag(TavVisible, 0);
    for (unsigned i = 0; i < count && labels; i++)
        items_.emplace_back(new TavMenuItem(labels[i]));
    menu_->addCallback(ZamGraphic::_callbackSymbol, &itemChosen, this);
    rebuild();
}

TavPopupMenu::~TavPopupMenu()
{
    delete menu_;
}

TavActor* TavPopupMenu::copy() const
{
    auto* menu = new TavPopupMenu(director(), 0, nullptr, menu_->getThickness(), nullptr);
    menu->setName(getName());
    menu->setCallbackName(getCallbackName());
    menu->setCallback(getCallback());
    // Items go straight into the list, so the toolkit's menu is refilled once rather than after
    // each item.
    for (const auto& item : items_)
        menu->items_.emplace_back(item->copy());
    menu->rebuild();
    return menu;
}

void TavPopupMenu::rebuild()
{
    // Items move down as the first is removed, so index 0 is right until the count reaches zero.
    while (menu_->getCount())
        menu_->removeItem(0);
    for (std::size_t i = 0; i < items_.size(); i++) {
        const TavMenuItem& item = *items_[i];
        ZamMenuItem z;
        // A bitmap wins over text, and a separator gets neither.
        if (item.getBitmap())
            z.setBitmap(item.getBitmap()->zam());
        else if (!item.isSeparator())
            z.setLabel(mnemonicText(item.getText()).c_str());
        z._checked = item.isChecked();
        z._sensitive = !(item.getFlags() & TavMenuInsensitive);
        z._readOnly = (item.getFlags() & TavMenuReadOnly) != 0;
        z._clientData = reinterpret_cast<void*>(i);
        menu_->addItem(z, -1);
    }
    menu_->computeBBox();
}

void TavPopupMenu::addItem(TavMenuItem* item, long index)
{
    if (!item)
        return;
    // A negative index or one past the end appends: with three items, -1 and 7 both become 3.
    if (index < 0 || index > long(items_.size()))
        index = long(items_.size());
    items_.emplace(items_.begin() + index, item);
    rebuild();
}

void TavPopupMenu::removeItem(unsigned index)
{
    if (index >= items_.size())
        return;
    // Pointers got from getItem() for this item must not be used after this.
    items_.erase(items_.begin() + index);
    rebuild();
}

TavMenuItem* TavPopupMenu::getItem(unsigned index) const
{
    return index < items_.size() ? items_[index].get() : nullptr;
}

void TavPopupMenu::show(const Tav2dPoint& point, int grab)
{
    // chosen() flips check flags without a rebuild, so the popup is refreshed here before it
    // appears.
    rebuild();
    menu_->show(ZamPoint(int(point.x), int(point.y)), grab);
    TavTrace("menu shown \"%s\"", getName());
}

void TavPopupMenu::hide()
{
    menu_->hide();
}

int TavPopupMenu::isShown() const
{
    return menu_->isShown();
}

Tav2dRect TavPopupMenu::itemBox(unsigned index) const
{
    if (index >= items_.size())
        return Tav2dRect();
    ZamRect r;
    menu_->itemBBox((unsigned short)index, r, nullptr);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

// Gives 0 while the toolkit has no view for the menu.
Window TavPopupMenu::xWindow() const
{
    ZamContainer* view = menu_->getView();
    return view ? view->getSystemView() : 0;
}

void TavPopupMenu::chosen(long index)
{
    // An index that names no item ends the call with chosen_ unchanged.
    TavMenuItem* item = index >= 0 ? getItem(unsigned(index)) : nullptr;
    if (!item)
        return;
    chosen_ = index;
    // Flipped before any callback runs, so the callback sees the new state.
    if (item->getFlags() & TavMenuCheck)
        item->setFlag(TavMenuChecked, !item->isChecked());
    TavTrace("menu \"%s\" item %ld \"%s\"", getName(), index, item->getCallbackName());
    // The item's own callback comes first and ends the search.
    if (TavMenuItemCallback* callback = item->getCallback()) {
        callback->activate(this, item);
        return;
    }
    // Next comes a lookup by name, on from_ if set and else on the actor's stage; the menu's own
    // callback is the last resort.
    TavStage* names = from_ ? from_ : stage();
    TavCallback* callback = names && *item->getCallbackName()
                                ? names->callback(item->getCallbackName())
                                : nullptr;
    if (!callback)
        callback = getCallback();
    // A callback made for items also receives the item, a plain one only the menu. The cast of a
    // null callback gives null, so nothing runs then.
    if (auto* forItems = dynamic_cast<TavMenuItemCallback*>(callback))
        forItems->activate(this, item);
    else if (callback)
        callback->activate(this);
}
