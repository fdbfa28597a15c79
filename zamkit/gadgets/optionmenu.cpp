// ZamOptionMenu and its list.  The option menu's selected index and the
// list's current item move together; an index read from a file may name
// no item, and is then kept (nothing is drawn) but never used to index
// the list, which opens with nothing highlighted.
#include <zamkit/gadgets/optionmenu.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/gadgets/optionmenuinteractor.h>
#include <zamkit/gadgets/optionmenulfhandler.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>

#include <algorithm>
#include <istream>
#include <string>
#include <vector>

// Lets the user pick one item from a list that opens from a button. A button press or the space
// key opens the popup through openSubMenu; the popup then handles its own events and reports a
// choice through its doIt, which updates the owner and runs its action. The arrow keys change the
// choice without opening the list. Both objects point at each other: the menu owns the popup, and
// the popup calls back to redraw the button and its arrow. Drawing and geometry details come from
// the look handler, and without one those steps are skipped.
ZAM_DEFINE_CLASS_INFO(ZamOptionMenu, ZamGraphicClassInfo);

// The list ------------------------------------------------------------

ZamOptionMenuPopup::ZamOptionMenuPopup(ZamOptionMenu* owner, unsigned short count,
                                       const char* const* labels, unsigned short thickness,
                                       ZamPalette* palette)
    : ZamPopupMenu(owner->getDisplay(), count, labels, thickness, palette), _owner(owner)
{
}

void ZamOptionMenuPopup::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamPopupMenuLFHandler* look = popupHandler())
        look->draw(this, port, t, clip, 0);
}

void ZamOptionMenuPopup::sizes(unsigned int& w, unsigned int& h) const
{
    // The list is made at least as wide as the button, less the look's adjustment. With a button
    // of 100, an adjustment of 4 and items 80 wide, 100 > 84 gives 96; items 98 wide stay as they
    // are.
    ZamPopupMenu::sizes(w, h);
    const auto* look = static_cast<const ZamOptionMenuLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamOptionMenu::_classinfo));
    if (!look || !_owner)
        return;
    ZamRect button;
    _owner->boundingBox(button, nullptr);
    if (button.width > w + look->getAdjustWidth())
        w = button.width - look->getAdjustWidth();
}

int ZamOptionMenuPopup::handleEvent(ZamEvent& event)
{
    // The release of the click that opened the list leaves it open.
    if (event.type == ZamEvButtonUp &&
        static_cast<unsigned long>(event.time - _openTime) < ZamGetDoubleClickPeriod()) {
        // The button is up again, so the arrow is drawn released although the list stays on
        // screen.
        _owner->setArrowPressed(0);
        _owner->reDraw();
        return 1;
    }
    // The base class may close the list while handling the event, so whether it is still shown has
    // to be asked afterwards.
    const int used = ZamPopupMenu::handleEvent(event);
    if (!isShown()) {
        closed();
        return used;
    }
    // Until the pointer has been inside the list, a drag may still be over the arrow, which then
    // has to follow it.
    if (!_entered && event.type == ZamEvButtonDragged)
        trackArrow(event);
    return used;
}

void ZamOptionMenuPopup::closed()
{
    // Cleared for the next opening, which must track the arrow afresh.
    _entered = 0;
    if (_owner->isArrowPressed()) {
        _owner->setArrowPressed(0);
        _owner->reDraw();
    }
}

void ZamOptionMenuPopup::windowDestroyed()
{
    ZamPopupMenu::windowDestroyed();
    // Undoes the registration made by openSubMenu, so that the owner is not left with a menu whose
    // window is gone.
    _ZamSetMenu(_owner, nullptr);
    closed();
}

void ZamOptionMenuPopup::trackArrow(const ZamEvent& event)
{
    const auto* look = static_cast<const ZamOptionMenuLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamOptionMenu::_classinfo));
    if (!look || !look->handleButtonDrag())
        return;
    ZamRect box;
    boundingBox(box, getTransformer());
    // Both edges count as inside. Once the pointer has entered, the arrow is released and tracking
    // ends until the list closes.
    if (box.x <= event.x && event.x <= box.x + int(box.width) && box.y <= event.y &&
        event.y <= box.y + int(box.height)) {
        _entered = 1;
        if (_owner->isArrowPressed()) {
            _owner->setArrowPressed(0);
            _owner->reDraw();
        }
        return;
    }
    ZamGadgetHolder* holder = _owner->getHolder();
    if (!holder)
        return;
    ZamRect view;
    holder->globalBBox(view);
    // The event's own position is relative to the list, so the global one is used and the holder's
    // origin taken off: a pointer at (310, 205) over a holder at (300, 200) gives (10, 5).
    const int onArrow = look->inArrow(_owner, ZamPoint(event.gx - view.x, event.gy - view.y));
    // Redraws on a change alone, since drags arrive in quick succession.
    if (onArrow != _owner->isArrowPressed()) {
        _owner->setArrowPressed(onArrow);
        _owner->reDraw();
    }
}

void ZamOptionMenuPopup::doIt()
{
    // The menu is unregistered and the selection stored before the action runs, so callbacks see
    // the new choice and no open menu. Without a selected item the old index stays, and the action
    // still runs.
    _ZamSetMenu(_owner, nullptr);
    if (_selection >= 0)
        _owner->setSelected(_selection, 1);
    else
        _owner->reDraw();
    _owner->iCallDoIt();
}

// The option menu -----------------------------------------------------

namespace {

unsigned int FirstLabelWidth(const ZamPalette* palette, const char* const* labels,
                             unsigned short count)
{
    if (!count || !labels || !labels[0])
        return 10;
    return static_cast<unsigned int>(palette->getFont()->stringWidth(labels[0], -1));
}

} // namespace

ZamOptionMenu::ZamOptionMenu(ZamDisplay* display, const ZamPoint& p, const char* const* labels,
                             unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamOptionMenu(display, ZamRect(p.x, p.y, 1, 1), labels, count, thickness, palette)
{
    // The gadget starts as 1 by 1 because its font is known only once the base class has its
    // palette. A label 50 wide with thickness 2 gives 50 + 4 + 24 = 78; ascent 12 and descent 3
    // give a height of 15 + 4 = 19, and the text part never falls below 8.
    const ZamFont* font = getPalette()->getFont();
    moveResize(ZamRect(p.x, p.y, FirstLabelWidth(getPalette(), labels, count) + 2 * thickness + 24,
                       static_cast<unsigned int>(
                           std::max(font->getAscent() + font->getDescent(), 8) + 2 * thickness)));
}

ZamOptionMenu::ZamOptionMenu(ZamDisplay* display, const ZamRect& r, const char* const* labels,
                             unsigned short count, unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, r, thickness, palette)
{
    // The popup asks its owner for the display, so it is created in the body, after the gadget
    // part exists.
    _popup = new ZamOptionMenuPopup(this, count, labels, thickness, palette);
    // With an empty list the index is still 0, but the popup gets -1.
    setSelected(0, 0);
    makePalette();
}

ZamOptionMenu::ZamOptionMenu(ZamInputFile& file, ZamPalette* palette) : ZamGadget(file, palette)
{
    std::istream& in = file.stream();
    unsigned short count = 0, selected = 0;
    in >> count >> selected;
    std::vector<std::string> texts;
    for (unsigned short i = 0; i < count && in; i++) {
        const char* text = ZamReadString(in);
        // A string whose read failed is dropped and the loop ends, so a short file gives a shorter
        // list.
        if (in)
            texts.emplace_back(text);
    }
    // The pointers are collected in a second pass because a growing vector moves its strings,
    // which could leave earlier c_str() results dangling.
    std::vector<const char*> labels;
    for (const std::string& text : texts)
        labels.push_back(text.c_str());
    _popup = new ZamOptionMenuPopup(this, static_cast<unsigned short>(labels.size()),
                                    labels.data(), _thickness, palette);
    // write stores the index as unsigned, so 65535 comes back here as -1, no selection.
    setSelected(static_cast<short>(selected), 0);
    makePalette();
}

ZamOptionMenu::ZamOptionMenu(const ZamOptionMenu& source)
    : ZamGadget(source), _selected(source._selected),
      _highlightPalette(source._highlightPalette), _defaultPalette(source._defaultPalette)
{
    // The copy shares both palettes with the source and needs its own lock on each, as each
    // destructor unlocks them.
    for (ZamPalette* palette : {_highlightPalette, _defaultPalette})
        if (palette)
            palette->lock();
    unsigned short count = 0;
    const char** shared = source._popup->getLabels(count);
    std::vector<const char*> labels(shared, shared + count);
    // The copy gets a popup of its own, since a popup serves one owner and is deleted with it.
    _popup = new ZamOptionMenuPopup(this, count, labels.data(), _thickness, getPalette());
    // Sets the new popup's current item to match the copied index.
    setSelected(_selected, 0);
}

ZamOptionMenu::~ZamOptionMenu()
{
    delete _popup;
    for (ZamPalette* palette : {_highlightPalette, _defaultPalette})
        if (palette)
            palette->unLock();
}

namespace {

// Holds the new palette in the slot, letting go of a different old one.
void Keep(ZamPalette*& slot, ZamPalette* palette)
{
    // The slot already holds its one lock on this palette; another would never be released, as the
    // destructor unlocks once per slot.
    if (palette == slot)
        return;
    palette->lock();
    if (slot)
        slot->unLock();
    slot = palette;
}

} // namespace

void ZamOptionMenu::makePalette()
{
    const ZamOptionMenuLFHandler* look = optionHandler();
    if (!look)
        return;
    // The palettes derive from the gadget's current one, so this is called again after its font,
    // background or palette changes. If the look makes no highlight, both slots keep what they
    // had.
    ZamPalette* highlight = look->makeHighlight(getPalette());
    if (!highlight)
        return;
    Keep(_highlightPalette, highlight);
    if (ZamPalette* palette = look->makeDefault(getPalette()))
        Keep(_defaultPalette, palette);
}

ZamPalette* ZamOptionMenu::getWHighlight()
{
    // Made on first demand if the constructor could not make it; the result is still null when the
    // look supplies none.
    if (!_highlightPalette)
        makePalette();
    return _highlightPalette;
}

ZamPalette* ZamOptionMenu::getWDefault()
{
    if (!_defaultPalette)
        makePalette();
    return _defaultPalette;
}

const char* ZamOptionMenu::getLabel(unsigned short index) const
{
    // An index past the end gives null, which is how a stored index that names no item comes to
    // have no label.
    return index < _popup->getCount() ? _popup->getItem(index)->getLabel() : nullptr;
}

const char* ZamOptionMenu::getLabel() const
{
    return _selected >= 0 ? getLabel(static_cast<unsigned short>(_selected)) : nullptr;
}

void ZamOptionMenu::setSelected(short index, int redraw)
{
    _selected = index;
    // The popup gets a valid index or -1: with 3 items, index 5 is kept in _selected while the
    // popup has no current item.
    _popup->setSelection(index >= 0 && index < _popup->getCount() ? index : -1);
    if (redraw)
        reDraw();
}

const ZamOptionMenuLFHandler* ZamOptionMenu::optionHandler() const
{
    return static_cast<const ZamOptionMenuLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamOptionMenu::_classinfo));
}

void ZamOptionMenu::openSubMenu(const ZamEvent& event)
{
    ZamPoint p(0, 0);
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->computeOpenMenuPoint(this, p);
    // Read before the list is shown, so the item highlighted is the one selected when the opening
    // began.
    const short chosen = _selected;
    _arrowPressed = 1;
    reDraw();
    _popup->show(p, 1);
    if (chosen >= 0 && chosen < _popup->getCount())
        _popup->changeSelection(chosen);
    // handleEvent of the popup measures from this time to tell the release of the opening click
    // from a later one.
    _popup->setOpenTime(event.time);
    _ZamSetMenu(this, _popup);
}

void ZamOptionMenu::doIt()
{
    callCallbacks(ZamGraphic::_callbackSymbol);
    // The index is read after the callbacks have run, so a selection changed by a callback is the
    // one applied.
    applyAttribute("ZamOptionMenuValueAttribute", static_cast<long>(_selected), nullptr);
}

void ZamOptionMenu::iCallDoIt()
{
    auto* hook = _holder ? dynamic_cast<ZamHOptionMenuInteractor*>(
                               _holder->getHGadgetInteractor(this))
                         : nullptr;
    // An interactor of the right type takes the place of doIt, and callbacks run then only if it
    // calls doIt itself. Both the popup and the arrow keys come through here.
    if (hook)
        hook->doIt(this);
    else
        doIt();
}

int ZamOptionMenu::handleEvent(ZamEvent& event)
{
    switch (event.type) {
    case ZamEvButtonDown:
        openSubMenu(event);
        return 1;
    case ZamEvButtonDragged:
    case ZamEvButtonUp:
        // Consumed without action: the press has already opened the list.
        return 1;
    case ZamEvKeyUp: {
        const unsigned short key = event.data.code;
        if (key == ' ') {
            openSubMenu(event);
            return 1;
        }
        const int count = _popup->getCount();
        // An empty list leaves the key unhandled, which also keeps the wrap below from giving -1.
        if ((key != ZamKeyDown && key != ZamKeyUp) || !count)
            return 0;
        int current = _popup->getSelection();
        // Both directions wrap, and no current item counts as being before the first going down
        // and after the last going up. With 3 items, down goes from 2 to 0 and from -1 to 0; up
        // goes from 0 to 2 and from -1 to 2.
        if (key == ZamKeyDown)
            current = current < 0 || current + 1 >= count ? 0 : current + 1;
        else
            current = current <= 0 ? count - 1 : current - 1;
        // The popup moves even to an item without a label, so the next key press goes on past it;
        // _selected takes only items that have one.
        _popup->setSelection(static_cast<short>(current));
        if (getLabel(static_cast<unsigned short>(current)))
            setSelected(static_cast<short>(current), 1);
        iCallDoIt();
        return 1;
    }
    case ZamEvFocusIn:
    case ZamEvFocusOut:
        setFocus(event.type == ZamEvFocusIn);
        return 1;
    default:
        return 0;
    }
}

void ZamOptionMenu::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->draw(this, port, t, clip);
}

void ZamOptionMenu::setThickness(unsigned short thickness)
{
    ZamGadget::setThickness(thickness);
    _popup->setThickness(thickness);
}

void ZamOptionMenu::setFont(ZamFont* font)
{
    ZamGadget::setFont(font);
    _popup->setFont(font);
    // New font metrics change the size of the items, so the list is measured again.
    _popup->computeBBox();
    makePalette();
}

void ZamOptionMenu::setPalette(ZamPalette* palette)
{
    ZamGadget::setPalette(palette);
    _popup->setPalette(palette);
    _popup->computeBBox();
    // Comes after the gadget has taken the new palette, as the derived ones are made from
    // getPalette().
    makePalette();
}

void ZamOptionMenu::setBackground(ZamColor* color)
{
    ZamGadget::setBackground(color);
    _popup->setBackground(color);
    makePalette();
}

void ZamOptionMenu::setForeground(ZamColor* color)
{
    ZamGadget::setForeground(color);
    _popup->setForeground(color);
}

void ZamOptionMenu::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->setMode(this, mode);
}

void ZamOptionMenu::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->setOverwrite(this, overwrite);
}

void ZamOptionMenu::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                              const ZamRegion* clip) const
{
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->drawFocus(this, port, palette, t, clip);
}

void ZamOptionMenu::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (const ZamOptionMenuLFHandler* look = optionHandler())
        look->computeFocusRegion(this, region, t);
}

void ZamOptionMenu::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    std::ostream& out = file.stream();
    const unsigned short count = _popup->getCount();
    // An index of -1 is written as 65535, which the reading constructor turns back.
    out << ' ' << count << ' ' << static_cast<unsigned short>(_selected);
    for (unsigned short i = 0; i < count; i++) {
        out << '\n';
        const char* label = getLabel(i);
        // A missing label is written as an empty string, so that the number of strings matches the
        // count; it reads back as "" and not as null.
        ZamWriteString(out, label ? label : "");
    }
}

ZamGraphic* ZamOptionMenu::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamOptionMenu(file, palette);
}

ZAM_MODULE_INITIALIZER(z221optmenu)
{
    // Both modules must run before the class is registered: the gadget's class info is its parent,
    // and the popup builds on the menu module.
    z221gadget();
    z221menu();
    ZamOptionMenu::_classinfo =
        new ZamGraphicClassInfo("ZamOptionMenu", ZamGadget::_classinfo, ZamOptionMenu::read);
}
