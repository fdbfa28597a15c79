// ZamAbstractMenu.  The items are one array of exactly count records.
// Adding and removing build a new array and move the other items into it
// by exchanging fields, so that cascades keep their identity (an open
// cascade or a pending timer may refer to them); only the item added is
// copied and only the item removed is destroyed.
#include <zamkit/gadgets/abstractmenu.h>

#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/scratch.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/abstractmenulfhandler.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/graphiccallback.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <cctype>
#include <cstring>
#include <istream>
#include <vector>

// Holds the items of a menu, passes attribute changes down to the cascades and runs the action of
// a chosen item. Adding, removing or replacing items builds a fresh array and gives it to
// replaceItems; the editing methods then recompute the bounding box. Running an item in a cascade
// relies on the parent links that select sets, since getTopMenu climbs them to the menu whose
// holder resolves callback names. The static _callback_menu marks the menu whose action is
// running, and the destructor clears it so that callSelectedItem can tell whether its menu still
// exists.
ZAM_DEFINE_CLASS_INFO(ZamAbstractMenu, ZamGraphicClassInfo);

ZamAbstractMenu* ZamAbstractMenu::_callback_menu = nullptr;

namespace {

// The cascades under a menu learn their parents, all the way down.
void LinkSubMenus(ZamAbstractMenu* menu)
{
    for (unsigned short i = 0; i < menu->getCount(); i++)
        if (ZamPopupMenu* submenu = menu->getItem(i)->_submenu) {
            // The position stored is that of the cascade's item in this menu. The descent ends
            // only where no cascade is left, so a menu must never be placed beneath itself.
            submenu->setParentMenu(menu, static_cast<short>(i));
            LinkSubMenus(submenu);
        }
}

} // namespace

ZamAbstractMenu::ZamAbstractMenu(ZamDisplay* display, unsigned short count,
                                 const char* const* labels, unsigned short thickness,
                                 ZamPalette* palette)
    : ZamGadget(display, thickness, palette)
{
    ZamMenuItem* items = count ? new ZamMenuItem[count] : nullptr;
    for (unsigned short i = 0; i < count; i++)
        if (labels && labels[i])
            items[i].setLabel(labels[i]);
    replaceItems(items, count);
    makePalette();
}

ZamAbstractMenu::ZamAbstractMenu(ZamDisplay* display, unsigned short count, ZamMenuItem* items,
                                 unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, thickness, palette)
{
    // The menu takes over the caller's array instead of copying it. It must come from new[] with
    // exactly count records, because replaceItems later frees it with delete[].
    replaceItems(items, count);
    makePalette();
}

ZamAbstractMenu::ZamAbstractMenu(ZamInputFile& file, ZamPalette* palette,
                                 unsigned short onlyIfFlagged)
    : ZamGadget(file, palette)
{
    std::istream& in = file.stream();
    // With onlyIfFlagged set, a record whose flags lack itemsFlag yields a menu without items, and
    // nothing more is read from the stream.
    if (!in || (onlyIfFlagged && !(_flags & itemsFlag)))
        return;
    _flags |= itemsFlag;
    makePalette();
    unsigned short count = 0;
    if (!(in >> count))
        return;
    // The declared count only bounds the loop: the array holds what was
    // really read.
    std::vector<ZamMenuItem*> read;
    // The stream is tested before each item, so the record on which it fails is still kept: a
    // declared count of 1000 that fails in the third item gives three items.
    for (unsigned short i = 0; i < count && in; i++)
        read.push_back(new ZamMenuItem(file, palette));
    ZamMenuItem* items = read.empty() ? nullptr : new ZamMenuItem[read.size()];
    for (std::size_t i = 0; i < read.size(); i++) {
        items[i].swap(*read[i]);
        delete read[i];
    }
    replaceItems(items, static_cast<unsigned short>(read.size()));
}

ZamAbstractMenu::ZamAbstractMenu(const ZamAbstractMenu& source)
    : ZamGadget(source), _selection(source._selection), _highlightPalette(source._highlightPalette)
{
    // The copy shares the highlight palette with its source and holds its own lock, which its
    // destructor gives back.
    if (_highlightPalette)
        _highlightPalette->lock();
    ZamMenuItem* items = source._count ? new ZamMenuItem[source._count] : nullptr;
    for (unsigned short i = 0; i < source._count; i++)
        items[i] = source._items[i];
    replaceItems(items, source._count);
}

ZamAbstractMenu::~ZamAbstractMenu()
{
    if (_callback_menu == this)
        _callback_menu = nullptr;
    delete[] _items;
    if (_highlightPalette)
        _highlightPalette->unLock();
}

// Takes ownership of the new array and destroys the old one, so whatever must survive has to be
// swapped or copied out beforehand. It leaves the selection and the bounding box to the caller.
void ZamAbstractMenu::replaceItems(ZamMenuItem* items, unsigned short count)
{
    delete[] _items;
    _items = items;
    _count = count;
}

void ZamAbstractMenu::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    // The count precedes the items because the reading constructor uses it to bound its loop.
    file.stream() << ' ' << _count;
    for (unsigned short i = 0; i < _count; i++)
        _items[i].write(file);
}

const ZamAbstractMenuLFHandler* ZamAbstractMenu::handler() const
{
    // The lookup uses the class info of ZamAbstractMenu itself, so derived menus get the same
    // handler. The cast is unchecked; callers test the result for null before using it.
    return static_cast<const ZamAbstractMenuLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamAbstractMenu::_classinfo));
}

// Visits only the cascades directly under this menu. Deeper levels are reached because the action
// calls the same setter on each cascade, which passes the change on in its turn.
template <typename Action>
void ZamAbstractMenu::forSubmenus(Action action) const
{
    for (unsigned short i = 0; i < _count; i++)
        if (_items[i]._submenu)
            action(_items[i]._submenu);
}

// Attributes, for the menu and its cascades.

void ZamAbstractMenu::apply(ZamGraphicCallbackProc function, void* arg)
{
    // An item may have both a graphic and a cascade, and then the function is called for both,
    // graphic first. The cascade is passed as one object; its items are not visited here.
    for (unsigned short i = 0; i < _count; i++) {
        if (ZamGraphic* graphic = _items[i].getGraphic())
            function(graphic, arg);
        if (_items[i]._submenu)
            function(_items[i]._submenu, arg);
    }
}

void ZamAbstractMenu::setPalette(ZamPalette* palette)
{
    ZamGadget::setPalette(palette);
    makePalette();
    forSubmenus([palette](ZamPopupMenu* menu) { menu->setPalette(palette); });
}

void ZamAbstractMenu::setFont(ZamFont* font)
{
    ZamGadget::setFont(font);
    makePalette();
    forSubmenus([font](ZamPopupMenu* menu) { menu->setFont(font); });
}

void ZamAbstractMenu::setBackground(ZamColor* color)
{
    ZamGadget::setBackground(color);
    forSubmenus([color](ZamPopupMenu* menu) { menu->setBackground(color); });
}

void ZamAbstractMenu::setForeground(ZamColor* color)
{
    ZamGadget::setForeground(color);
    forSubmenus([color](ZamPopupMenu* menu) { menu->setForeground(color); });
}

void ZamAbstractMenu::setThickness(unsigned short thickness)
{
    ZamGadget::setThickness(thickness);
    forSubmenus([thickness](ZamPopupMenu* menu) { menu->setThickness(thickness); });
}

void ZamAbstractMenu::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    for (unsigned short i = 0; i < _count; i++) {
        if (ZamGraphic* graphic = _items[i].getGraphic())
            graphic->setMode(mode);
        if (_items[i]._submenu)
            _items[i]._submenu->setMode(mode);
    }
    // The look handler is told last, when the menu, its item graphics and its cascades already
    // have the new mode.
    if (const ZamAbstractMenuLFHandler* look = handler())
        look->setMode(this, mode);
}

void ZamAbstractMenu::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    for (unsigned short i = 0; i < _count; i++) {
        if (ZamGraphic* graphic = _items[i].getGraphic())
            graphic->setOverwrite(overwrite);
        if (_items[i]._submenu)
            _items[i]._submenu->setOverwrite(overwrite);
    }
    if (const ZamAbstractMenuLFHandler* look = handler())
        look->setOverwrite(this, overwrite);
}

void ZamAbstractMenu::makePalette()
{
    const ZamAbstractMenuLFHandler* look = handler();
    ZamPalette* palette = look ? look->makeHighlight(_palette) : nullptr;
    // When the handler offers no palette, the highlight in use stays. An unchanged palette returns
    // early too, so its lock is not taken a second time.
    if (!palette || palette == _highlightPalette)
        return;
    // The new palette is locked before the old one is released, so the menu holds a lock on one of
    // them throughout the exchange.
    palette->lock();
    if (_highlightPalette)
        _highlightPalette->unLock();
    _highlightPalette = palette;
}

ZamPalette* ZamAbstractMenu::getWHighlight()
{
    // Tries again when no highlight could be made earlier; the answer is still null if the handler
    // has none to give.
    if (!_highlightPalette)
        makePalette();
    return _highlightPalette;
}

// Items.

short ZamAbstractMenu::getPosition(const char* label) const
{
    if (!label)
        return -1;
    // A label matches either as stored or as the display's message for it, so an item can be found
    // by its message name or by the text shown. The first match wins, and items without a label
    // are passed over.
    for (unsigned short i = 0; i < _count; i++) {
        const char* own = _items[i].getLabel();
        if (own && (std::strcmp(own, label) == 0 ||
                    std::strcmp(getDisplay()->getMessage(own), label) == 0))
            return static_cast<short>(i);
    }
    return -1;
}

void ZamAbstractMenu::addItem(const ZamMenuItem& item, short index)
{
    // A negative index appends. With three items, -1 becomes 3, the end, while 7 becomes 2, just
    // before the last item.
    if (index < 0 || index > _count)
        index = static_cast<short>(index < 0 || _count == 0 ? _count : _count - 1);
    const unsigned short count = static_cast<unsigned short>(_count + 1);
    auto* items = new ZamMenuItem[count];
    // The old items close up around the gap: inserting at 1 into a, b, c puts a at 0, b at 2 and c
    // at 3, leaving slot 1 for the new item.
    for (unsigned short i = 0, from = 0; i < count; i++)
        if (i != index)
            items[i].swap(_items[from++]);
    items[index] = item;
    replaceItems(items, count);
    computeBBox();
}

// With four items and selection 2, removing item 1 or 2 makes the selection 1, and removing item 3
// leaves it at 2. Removing item 0 while it is selected keeps 0, now the item that followed. An
// index out of range changes nothing.
void ZamAbstractMenu::removeItem(short index)
{
    if (index < 0 || index >= _count)
        return;
    if (_count <= 1) {
        replaceItems(nullptr, 0);
        _selection = -1;
        computeBBox();
        return;
    }
    // The selection follows its item; it is never left past the end.
    if (index < _selection || (index == _selection && index != 0))
        _selection--;
    const unsigned short count = static_cast<unsigned short>(_count - 1);
    if (_selection >= count)
        _selection = static_cast<short>(count - 1);
    auto* items = new ZamMenuItem[count];
    for (unsigned short i = 0, to = 0; i < _count; i++)
        if (i != index)
            items[to++].swap(_items[i]);
    replaceItems(items, count);
    computeBBox();
}

unsigned short ZamAbstractMenu::insertItem(unsigned short index, const char* label,
                                           const ZamPopupMenu* menu)
{
    ZamMenuItem item;
    item.setLabel(label);
    item.setMenu(const_cast<ZamPopupMenu*>(menu), 1);
    // The cast lets 65535 arrive as -1, which addItem takes as the end of the menu.
    addItem(item, static_cast<short>(index));
    return index;
}

const char** ZamAbstractMenu::getLabels(unsigned short& count) const
{
    count = _count;
    // Only pointers are gathered, and no label is copied. One slot more than the count is
    // requested, so the request is never for zero pointers.
    auto** labels = static_cast<const char**>(static_cast<void*>(ZamAllocPointers(_count + 1u)));
    for (unsigned short i = 0; i < _count; i++)
        labels[i] = _items[i].getLabel();
    return labels;
}

void ZamAbstractMenu::setLabels(const char* const* labels, unsigned short count, int copy)
{
    ZamMenuItem* items = count ? new ZamMenuItem[count] : nullptr;
    for (unsigned short i = 0; i < count; i++) {
        if (!labels[i])
            continue;
        // With copy zero the caller gives up the strings, which must come from new[]; each is
        // freed once the item has been given its label. The array of pointers itself is not freed.
        items[i].setLabel(labels[i]);
        if (!copy)
            delete[] labels[i];
    }
    replaceItems(items, count);
    _selection = -1;
    computeBBox();
}

void ZamAbstractMenu::setLabel(unsigned short index, const char* label)
{
    _items[index].setLabel(label);
    computeBBox();
}

void ZamAbstractMenu::setItems(const ZamMenuItem* items, unsigned short count)
{
    ZamMenuItem* copies = count ? new ZamMenuItem[count] : nullptr;
    for (unsigned short i = 0; i < count; i++)
        copies[i] = items[i];
    // The old items are destroyed only after the copies are made, so the source may be this menu's
    // own items.
    replaceItems(copies, count);
    _selection = -1;
    computeBBox();
}

void ZamAbstractMenu::reDrawItem(unsigned short index) const
{
    if (!_holder)
        return;
    ZamRect rect;
    // Only the item's rectangle, under the menu's current transformer, is drawn again, not the
    // whole menu.
    itemBBox(index, rect, getTransformer());
    _holder->bufferedDraw(rect);
}

ZamAbstractMenu* ZamAbstractMenu::getTopMenu()
{
    ZamAbstractMenu* menu = this;
    while (ZamAbstractMenu* parent = menu->getParentMenu())
        menu = parent;
    return menu;
}

void ZamAbstractMenu::select(unsigned short index)
{
    if (index >= _count || !_items[index]._submenu)
        return;
    // The links are renewed from this item downwards, so that getTopMenu called on a cascade below
    // climbs back through this menu.
    _items[index]._submenu->setParentMenu(this, static_cast<short>(index));
    LinkSubMenus(_items[index]._submenu);
}

short ZamAbstractMenu::matchMnemonic(char ch) const
{
    // The unsigned form is needed because tolower is undefined for negative characters other than
    // EOF. Codes from 128 up never match; below that case is ignored, so 'S' finds the mnemonic
    // 's'.
    const auto typed = static_cast<unsigned char>(ch);
    if (typed >= 128)
        return -1;
    for (unsigned short i = 0; i < _count; i++) {
        const char mnemonic = _items[i].getMnemonic(getDisplay());
        if (mnemonic && std::tolower(typed) == std::tolower(static_cast<unsigned char>(mnemonic)))
            return static_cast<short>(i);
    }
    return -1;
}

// Actions.

void ZamAbstractMenu::callSelectedItem(long index)
{
    // A greyed item is never run, however it came to be chosen: it may
    // have been greyed after it was highlighted.
    if (index < 0 || index >= _count || _items[index]._submenu || !_items[index]._sensitive)
        return;
    const ZamMenuItem& item = _items[index];
    ZamGadgetHolder* topHolder = getTopMenu()->getHolder();
    ZamGraphicCallbackProc function = item._callback;
    if (!function && item._callbackName) {
        // A name is resolved when the item is run, through the top menu's holder. If there is no
        // holder or it does not know the name, the method returns before the holder or the mark is
        // touched.
        function = topHolder ? topHolder->getCallback(item._callbackName) : nullptr;
        if (!function)
            return;
    }
    // Function and data are held in locals before the call, and the item is not read afterwards,
    // so the callback may replace the menu's items.
    void* data = item._clientData;
    ZamGadgetHolder* saved = _holder;
    setHolder(topHolder);
    _callback_menu = this;
    if (function)
        function(this, data);
    else
        callCallbacks(ZamGraphic::_callbackSymbol);
    // A callback that destroyed the menu has cleared the mark.
    if (_callback_menu == this) {
        setHolder(saved);
        _callback_menu = nullptr;
    }
}

int ZamAbstractMenu::callPostedMenu()
{
    static const ZamSymbol* posted = ZamGetSymbol("_MB_postm", 1);
    if (!hasProperty(posted))
        return 0;
    auto* menu = static_cast<ZamAbstractMenu*>(getProperty(posted));
    // The property is removed before the action runs, so one posting leads to one call even if the
    // callback comes back here.
    removeProperty(posted);
    if (_holder)
        _holder->setPropertyToGraphic(menu);
    // A posted menu with nothing selected passes -1, which callSelectedItem ignores; the answer is
    // 1 all the same.
    menu->callSelectedItem(menu->getSelection());
    return 1;
}

void ZamAbstractMenu::callHighlightCallbacks(short index)
{
    ZamList* callbacks = getCallbacks(ZamGraphic::_sCallbackSymbol);
    if (!callbacks)
        return;
    ZamGadgetHolder* topHolder = getTopMenu()->getHolder();
    const ZamAList* names = topHolder ? topHolder->getCallbackNames() : nullptr;
    short value = index;
    std::vector<ZamGraphicCallbackStruct*> records;
    // The records are gathered first, so the loop that runs the callbacks does not depend on links
    // a callback may change.
    for (ZamLink* link = callbacks->first(); link; link = link->next)
        records.push_back(static_cast<ZamGraphicCallbackStruct*>(link->value));
    for (ZamGraphicCallbackStruct* record : records) {
        const int hadData = record->_hasData;
        void* data = record->_data;
        record->_hasData = 1;
        // Each callback receives the address of the local value in place of its own data. The
        // pointer is good only during the call, and the record's former data is put back
        // afterwards.
        record->_data = &value;
        record->call(this, names);
        record->_hasData = hadData;
        record->_data = hadData ? data : nullptr;
    }
}

void ZamAbstractMenu::setHighlightCallback(ZamGraphicCallbackProc f, int recursive)
{
    setCallback(ZamGraphic::_sCallbackSymbol, f);
    // Passing 1 onwards carries the callback through every level of cascades; with recursive zero
    // only this menu changes.
    if (recursive)
        forSubmenus([f](ZamPopupMenu* menu) { menu->setHighlightCallback(f, 1); });
}

void ZamAbstractMenu::setHighlightCallback(const ZamSymbol* name, int recursive)
{
    setCallback(ZamGraphic::_sCallbackSymbol, name);
    if (recursive)
        forSubmenus([name](ZamPopupMenu* menu) { menu->setHighlightCallback(name, 1); });
}

void ZamAbstractMenu::addHighlightCallback(ZamGraphicCallbackProc f, int recursive)
{
    addCallback(ZamGraphic::_sCallbackSymbol, f);
    if (recursive)
        forSubmenus([f](ZamPopupMenu* menu) { menu->addHighlightCallback(f, 1); });
}

void ZamAbstractMenu::addHighlightCallback(const ZamSymbol* name, int recursive)
{
    addCallback(ZamGraphic::_sCallbackSymbol, name);
    if (recursive)
        forSubmenus([name](ZamPopupMenu* menu) { menu->addHighlightCallback(name, 1); });
}

ZAM_MODULE_INITIALIZER(z221amenu)
{
    // The gadget module is initialized first because its class info is passed as the parent of
    // this one.
    z221gadget();
    ZamAbstractMenu::_classinfo =
        new ZamGraphicClassInfo("ZamAbstractMenu", ZamGadget::_classinfo, nullptr);
}
