// ZamMenuItem.  The content pointer means what the kind says: an owned
// label text, a locked bitmap or an owned graphic.  Item lines hold a flag
// word announcing the fields that follow, so that an item writes only
// what it has; a bitmap's name is quoted both ways.
#include <zamkit/gadgets/menuitem.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/abstractmenulfhandler.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/transformer.h>

#include <cstring>
#include <istream>
#include <string>
#include <utility>

namespace {

// Manages what one menu entry owns, measures and paints it, and writes it to and reads it from a
// panel file. The content is an untyped pointer, so the setters change it together with the kind,
// and releasing, copying, sizing and drawing all switch on that kind. The submenu is handled
// apart: copyFrom and clean leave it alone, and the constructors, the assignment, setMenu and the
// destructor see to it. The writer and the reading constructor must go through the optional fields
// in the same order, since the flag word tells only which fields are there.
char* copyOf(const char* text)
{
    if (!text)
        return nullptr;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

void replaceText(char*& text, const char* value)
{
    // Setting a text to itself must do nothing: it would be deleted before it was copied.
    if (value == text)
        return;
    delete[] text;
    text = copyOf(value);
}

// The caller owns the copy; no menu gives no copy.
ZamPopupMenu* copyOfMenu(const ZamPopupMenu* menu)
{
    return menu ? static_cast<ZamPopupMenu*>(menu->copy()) : nullptr;
}

} // namespace

ZamMenuItem::ZamMenuItem(const ZamMenuItem& source)
{
    // The member initialisers have already made this an empty separator, which is the state
    // copyFrom needs.
    copyFrom(source);
    _submenu = copyOfMenu(source._submenu);
}

ZamMenuItem& ZamMenuItem::operator=(const ZamMenuItem& source)
{
    // Without this test clean would release the very texts and content about to be copied.
    if (this == &source)
        return *this;
    // copyFrom overwrites the pointers without freeing them, so what the item held has to go
    // first. The old submenu survives until setMenu replaces it.
    clean();
    copyFrom(source);
    setMenu(source._submenu, 1);
    return *this;
}

// Expects an item that holds no content and no texts. The submenu is not copied here, so each
// caller has to deal with it.
void ZamMenuItem::copyFrom(const ZamMenuItem& source)
{
    _kind = source._kind;
    switch (_kind) {
    case ZamLabelItem: _content = copyOf(source.getLabel()); break;
    case ZamBitmapItem:
        // The bitmap is shared, not duplicated; the extra lock is paid back by the unLock in
        // releaseContent.
        _content = source._content;
        if (_content)
            static_cast<ZamBitmap*>(_content)->lock();
        break;
    case ZamGraphicItem:
        _content = source.getGraphic() ? source.getGraphic()->copy() : nullptr;
        break;
    default: _content = nullptr; break;
    }
    _checked = source._checked;
    _sensitive = source._sensitive;
    _readOnly = source._readOnly;
    // The callback, its name and the client data are copied as plain pointers: both items then
    // refer to the same client data, and neither frees it.
    _callback = source._callback;
    _callbackName = source._callbackName;
    _clientData = source._clientData;
    _promptString = copyOf(source._promptString);
    _acceleratorText = copyOf(source._acceleratorText);
    _acceleratorKey = source._acceleratorKey;
    _acceleratorModifiers = source._acceleratorModifiers;
}

void ZamMenuItem::swap(ZamMenuItem& other)
{
    // Only pointers and values change hands, with no copy, lock or delete. Content and kind have
    // to travel together, or releaseContent would free the content as the wrong type. A field
    // added to the class must be added here and in copyFrom.
    std::swap(_content, other._content);
    std::swap(_kind, other._kind);
    std::swap(_checked, other._checked);
    std::swap(_sensitive, other._sensitive);
    std::swap(_readOnly, other._readOnly);
    std::swap(_submenu, other._submenu);
    std::swap(_callback, other._callback);
    std::swap(_callbackName, other._callbackName);
    std::swap(_clientData, other._clientData);
    std::swap(_promptString, other._promptString);
    std::swap(_acceleratorText, other._acceleratorText);
    std::swap(_acceleratorKey, other._acceleratorKey);
    std::swap(_acceleratorModifiers, other._acceleratorModifiers);
}

ZamMenuItem::~ZamMenuItem()
{
    clean();
    delete _submenu;
}

void ZamMenuItem::clean()
{
    delete[] _promptString;
    delete[] _acceleratorText;
    // Nulling the pointers lets clean run again, as it does when the destructor follows an earlier
    // call. The checked, sensitive and callback fields keep their values.
    _promptString = _acceleratorText = nullptr;
    releaseContent();
}

void ZamMenuItem::releaseContent()
{
    // The kind decides how to let go: a label is an array, a graphic is a single object, and a
    // bitmap is shared and so only unlocked. The kind must still be the old one here, which is why
    // it is reset last.
    switch (_kind) {
    case ZamLabelItem: delete[] static_cast<char*>(_content); break;
    case ZamBitmapItem:
        if (_content)
            static_cast<ZamBitmap*>(_content)->unLock();
        break;
    case ZamGraphicItem: delete static_cast<ZamGraphic*>(_content); break;
    default: break;
    }
    _content = nullptr;
    _kind = ZamSeparatorItem;
}

// The content: whatever the item held goes first.
void ZamMenuItem::setLabel(const char* label)
{
    // Copied before the release, so the item's own getLabel may be passed in. A null label becomes
    // an empty one, which keeps the content of a label item non-null.
    char* copy = copyOf(label ? label : "");
    releaseContent();
    _content = copy;
    _kind = ZamLabelItem;
}

void ZamMenuItem::setBitmap(ZamBitmap* bitmap)
{
    // Locking first matters when the item already holds this bitmap: its last lock is never
    // dropped in between.
    if (bitmap)
        bitmap->lock();
    releaseContent();
    _content = bitmap;
    _kind = ZamBitmapItem;
}

void ZamMenuItem::setGraphic(ZamGraphic* graphic)
{
    // The graphic passed in must not be the one already held, which is deleted here. Null is
    // accepted and gives a graphic item that measures and draws as nothing.
    releaseContent();
    _content = graphic;
    _kind = ZamGraphicItem;
}

void ZamMenuItem::setMenu(ZamPopupMenu* menu, int copy)
{
    // Handing back the menu already held must not delete it; in that case no copy is made either.
    if (menu == _submenu)
        return;
    delete _submenu;
    // Without copy the item takes the menu over and will delete it later; with copy the caller
    // keeps its own.
    _submenu = copy ? copyOfMenu(menu) : menu;
    // Its writer then stores the callback name of the cascade.
    if (_submenu && _submenu->getCallbackName(ZamGraphic::_callbackSymbol))
        _submenu->markCallbackName();
}

void ZamMenuItem::setPromptString(const char* text)
{
    replaceText(_promptString, text);
}

void ZamMenuItem::setAcceleratorText(const char* text)
{
    replaceText(_acceleratorText, text);
}

char ZamMenuItem::getMnemonic(const ZamDisplay* display) const
{
    const char* label = getLabel();
    // The mnemonic is looked for in the text getMessage returns, the same text that sizes and draw
    // use, and not in the raw label.
    return label ? display->getMnemonic(display->getMessage(label)) : 0;
}

// Sizes and drawing.

unsigned int ZamMenuItem::getAcceleratorSize(const ZamPalette* palette) const
{
    if (!_acceleratorText)
        return 0;
    return static_cast<unsigned int>(palette->getFont()->stringWidth(_acceleratorText, -1));
}

void ZamMenuItem::sizes(const ZamPalette* palette, unsigned int& w, unsigned int& h,
                        int withMargins) const
{
    ZamDisplay* display = palette->getDisplay();
    // Margins count twice, once for each side.
    const unsigned int mx = withMargins ? 2 * ZamPopupMenu::getItemXMargin() : 0;
    const unsigned int my = withMargins ? 2 * ZamPopupMenu::getItemYMargin() : 0;
    switch (_kind) {
    case ZamLabelItem: {
        ZamFont* font = palette->getFont();
        w = static_cast<unsigned int>(
                display->mnemonicLabelSize(display->getMessage(getLabel()), font)) + mx;
        h = static_cast<unsigned int>(font->getAscent() + font->getDescent()) + my;
        break;
    }
    case ZamBitmapItem:
        // An item whose bitmap is missing still gets a size, made of the margins alone.
        w = (getBitmap() ? getBitmap()->getWidth() : 0) + mx;
        h = (getBitmap() ? getBitmap()->getHeight() : 0) + my;
        break;
    case ZamGraphicItem: {
        ZamRect box;
        if (getGraphic())
            getGraphic()->boundingBox(box, nullptr);
        w = box.width + mx;
        h = box.height + my;
        break;
    }
    default: {
        auto* handler = static_cast<const ZamAbstractMenuLFHandler*>(
            display->getObjectLFHandler(ZamAbstractMenu::_classinfo));
        // A separator takes no margins. Its height comes from the look's menu handler, or is 2
        // when the display has none.
        w = 10;
        h = handler ? handler->getSeparatorSize() : 2;
        break;
    }
    }
    // Leaves a gap of 10 before the accelerator: a label of 60 and an accelerator of 30 need 100.
    if (_acceleratorText)
        w += getAcceleratorSize(palette) + 10;
}

void ZamMenuItem::draw(ZamPort* port, const ZamPalette* palette, const ZamPalette* topShadow,
                       const ZamPalette* bottomShadow, const ZamRect& rect,
                       unsigned int acceleratorWidth, const ZamRegion* clip) const
{
    ZamDisplay* display = palette->getDisplay();
    ZamRect content = rect;
    // Keeps bitmaps and graphics out of the accelerator column. A column wider than the rectangle
    // leaves them no width instead of wrapping round.
    content.width = rect.width > acceleratorWidth ? rect.width - acceleratorWidth : 0;
    switch (_kind) {
    case ZamLabelItem:
        display->drawMnemonicLabel(port, palette, display->getMessage(getLabel()), rect, clip,
                                   ZamPosLeft, 1);
        break;
    case ZamBitmapItem:
        if (getBitmap())
            display->drawBitmap(port, palette, getBitmap(), content, clip, ZamPosLeft, 1);
        break;
    case ZamGraphicItem:
        if (ZamGraphic* graphic = getGraphic()) {
            ZamRect box;
            graphic->boundingBox(box, nullptr);
            ZamTransformer t;
            // The graphic is fitted into the content area through a transformer built for this one
            // call, so the graphic itself is not moved or resized.
            ZamComputeTransformer(box, content, t);
            graphic->draw(port, &t, clip);
        }
        break;
    default: {
        // Two one-pixel lines, the bottom shadow just above the top shadow, look like a groove.
        // With y 10 and height 6 the middle is 13, and the lines take rows 12 and 13.
        const int middle = rect.y + static_cast<int>(rect.height / 2);
        for (const auto& [line, y] : {std::pair<const ZamPalette*, int>{bottomShadow, middle - 1},
                                      std::pair<const ZamPalette*, int>{topShadow, middle}}) {
            if (clip)
                line->setClip(clip);
            display->fillRectangle(port, line, ZamRect(rect.x, y, rect.width, 1));
            // The clip is set on the palette itself, so it has to come off again or it would limit
            // later drawing with that palette. The cast picks the rectangle overload for the null.
            if (clip)
                line->setClip(static_cast<const ZamRect*>(nullptr));
        }
        // Leaves before the accelerator text, which a separator does not show.
        return;
    }
    }
    if (_acceleratorText) {
        // The column ends at the right edge: x 0, width 200 and an accelerator width of 40 start
        // it at 160.
        const ZamRect column(rect.x + static_cast<int>(rect.width) - static_cast<int>(acceleratorWidth),
                             rect.y, acceleratorWidth, rect.height);
        display->drawLabel(port, palette, _acceleratorText, -1, column, clip, ZamPosLeft);
    }
}

// Persistence.

void ZamMenuItem::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    // A separator sets no kind flag, so a plain one is written as 0, a plain label as 2 and a
    // checked label as 18, that is 2 + 16.
    unsigned short flags = 0;
    if (_kind == ZamLabelItem)
        flags |= labelFlag;
    else if (_kind == ZamBitmapItem)
        flags |= bitmapFlag;
    else if (_kind == ZamGraphicItem)
        flags |= graphicFlag;
    if (_checked)
        flags |= checkedFlag;
    // The flag marks the insensitive state, the exception, so that an ordinary item needs no flag
    // for it.
    if (!_sensitive)
        flags |= insensitiveFlag;
    if (_readOnly)
        flags |= readOnlyFlag;
    if (_callbackName)
        flags |= callbackNameFlag;
    if (_submenu)
        flags |= submenuFlag;
    if (_acceleratorText)
        flags |= acceleratorTextFlag;
    if (_acceleratorKey)
        flags |= acceleratorKeyFlag;
    if (_acceleratorModifiers)
        flags |= acceleratorModifiersFlag;
    out << std::endl << flags << ' ';
    if (_kind == ZamLabelItem) {
        ZamWriteString(out, getLabel());
    } else if (_kind == ZamBitmapItem) {
        const char* name = getBitmap() ? getBitmap()->getName() : nullptr;
        // The flag has already promised a name, so something must be written, or the reader would
        // take the next field for it.
        ZamWriteString(out, name ? name : "noname");
    } else if (_kind == ZamGraphicItem) {
        file << getGraphic();
    }
    // Only the name of the callback is stored, not the function or the client data. From here on a
    // blank goes before each field to part it from the one before.
    if (_callbackName) {
        out << ' ';
        ZamWriteString(out, _callbackName->getName());
    }
    if (_submenu) {
        out << ' ';
        file << _submenu;
    }
    if (_acceleratorText) {
        out << ' ';
        ZamWriteString(out, _acceleratorText);
    }
    if (_acceleratorKey)
        out << ' ' << _acceleratorKey;
    if (_acceleratorModifiers)
        out << ' ' << _acceleratorModifiers;
}

ZamMenuItem::ZamMenuItem(ZamInputFile& file, ZamPalette* palette)
{
    std::istream& in = file.stream();
    unsigned short flags = 0;
    // If no flag word can be read, the item stays the sensitive separator its initialisers made.
    if (!(in >> flags))
        return;
    if (flags & labelFlag)
        setLabel(ZamReadString(in));
    if (flags & bitmapFlag) {
        const std::string name = ZamReadString(in);
        ZamDisplay* display = palette->getDisplay();
        // Looks first among the bitmaps the display knows, then tries to read one of that name,
        // and last takes the default with a warning, so the item stays a bitmap item.
        ZamBitmap* bitmap = display->getBitmap(name.c_str());
        if (!bitmap)
            bitmap = display->readBitmap(name.c_str());
        if (!bitmap) {
            ZamWarning("ZamMenuItem::ZamMenuItem: Couldn't find bitmap '%s'. Using default",
                       name.c_str());
            bitmap = display->getDefaultBitmap();
        }
        setBitmap(bitmap);
    }
    if (flags & graphicFlag) {
        // When no graphic can be read the item stays a separator, and reading goes on with the
        // remaining fields.
        if (ZamGraphic* graphic = file.readNext())
            setGraphic(graphic);
        else
            ZamWarning("ZamMenuItem::ZamMenuItem: Couldn't read graphic reference");
    }
    _checked = (flags & checkedFlag) != 0;
    // The sense is turned round to match write: no flag means sensitive.
    _sensitive = (flags & insensitiveFlag) == 0;
    _readOnly = (flags & readOnlyFlag) != 0;
    if (flags & callbackNameFlag)
        _callbackName = ZamGetSymbol(ZamReadString(in), 1);
    if (flags & submenuFlag) {
        ZamGraphic* graphic = file.readNext();
        if (auto* menu = dynamic_cast<ZamPopupMenu*>(graphic)) {
            // The menu was just made by the file reader, so the item takes it over without a copy.
            setMenu(menu, 0);
        } else {
            // A graphic that is not a popup menu has no owner here and must be deleted; a null one
            // makes the delete harmless.
            delete graphic;
            ZamWarning("ZamMenuItem::ZamMenuItem: Couldn't read submenu reference");
        }
    }
    if (flags & acceleratorTextFlag)
        setAcceleratorText(ZamReadString(in));
    // Without its flag the key keeps its initial 0, the value for which write leaves the field
    // out. The same goes for the modifiers.
    if (flags & acceleratorKeyFlag)
        in >> _acceleratorKey;
    if (flags & acceleratorModifiersFlag)
        in >> _acceleratorModifiers;
}
