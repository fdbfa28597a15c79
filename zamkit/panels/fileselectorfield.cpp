// The file selector field.  The button takes a press inside its square
// (edges included) and answers at the release wherever the pointer is, so
// that a press that wanders still opens the selector; every other event is
// the text field's.  The button's picture "zamloadf.xbm" is one bitmap of
// the display, found or read at a draw and kept by the display; a missing
// file leaves the button bare and is looked for again at the next draw.
#include <zamkit/panels/fileselectorfield.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/classinfo.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/fileselector.h>
#include <zamkit/panels/fileselectorfieldlfhandler.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstring>

// The selector and the pressed flag are the only state this class adds to the text field. A press
// in the button square sets the flag, the release clears it and runs openSelector, and draw shows
// the flag through its choice of palette.
ZAM_DEFINE_CLASS_INFO(ZamFileSelectorField, ZamGraphicClassInfo);

// openSelector needs the file chooser, and draw needs the handler that a look module registers for
// this class.
ZAM_USE_MODULE(z221filechooser);
ZAM_USE_MODULE(z221mlffilesel);
ZAM_USE_MODULE(z221wlffilesel);
ZAM_USE_MODULE(z221w95lffilesel);

namespace {

const char* const pictureName = "zamloadf.xbm";

ZamBitmap* picture(ZamDisplay* display)
{
    // Asking the display first means the file is read only while the display has no bitmap under
    // this name.
    ZamBitmap* bitmap = display->getBitmap(pictureName);
    return bitmap ? bitmap : display->readBitmap(pictureName);
}

} // namespace

ZamFileSelectorField::ZamFileSelectorField(ZamDisplay* display, const char* text,
                                           const ZamRect& rect, unsigned short thickness,
                                           ZamPalette* palette)
    : ZamTextField(display, text, rect, thickness, palette)
{
}

ZamFileSelectorField::ZamFileSelectorField(ZamInputFile& file, ZamPalette* palette)
    : ZamTextField(file, palette, 0)
{
}

// Only the text field part is copied. The selector and the pressed flag take their initial values,
// so two fields never delete the same selector.
ZamFileSelectorField::ZamFileSelectorField(const ZamFileSelectorField& source)
    : ZamTextField(source)
{
}

ZamFileSelectorField::~ZamFileSelectorField()
{
    delete _selector;
}

ZamGraphic* ZamFileSelectorField::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamFileSelectorField(file, palette);
}

ZamGraphic* ZamFileSelectorField::copy() const
{
    return new ZamFileSelectorField(*this);
}

void ZamFileSelectorField::getTextBBox(ZamRect& rect) const
{
    ZamTextField::getTextBBox(rect);
    // The text gives up the button and one column for the separation: a width of 19 leaves 1. A
    // width of 18 or less stays whole, which also keeps the unsigned subtraction from wrapping.
    if (rect.width >= buttonWidth + 2)
        rect.width -= buttonWidth + 1;
}

ZamRect ZamFileSelectorField::buttonBox() const
{
    ZamRect box;
    boundingBox(box, getTransformer());
    // The square is measured back from the right edge: a box at x 10 and 100 wide puts it at 10 +
    // 100 - 17 = 93. The casts keep the sum signed, as a narrow or scrolled field can give a
    // negative x.
    return ZamRect(box.x + static_cast<long>(box.width) - static_cast<long>(buttonWidth), box.y,
                   buttonWidth, box.height);
}

void ZamFileSelectorField::draw(ZamPort* port, const ZamTransformer* t,
                                const ZamRegion* clip) const
{
    ZamTextField::draw(port, t, clip);
    ZamRect box;
    boundingBox(box, t);
    const ZamRect square(box.x + static_cast<long>(box.width) - static_cast<long>(buttonWidth),
                         box.y, buttonWidth, box.height);
    if (clip && !clip->intersects(square))
        return;
    // The area spans the whole field and not just the square, because a look may draw its
    // separation one column to the left of the square.
    ZamRegion area(box);
    if (clip) {
        area = *clip;
        area.intersection(box);
    }
    ZamDisplay* display = getDisplay();
    ZamPalette* face = _pressed ? _selectionPalette : _palette;
    display->drawReliefRectangle(port, face, _invertedPalette, _topShadowPalette,
                                 _bottomShadowPalette, square, 1, &area);
    // The cast relies on every factory registered for this class making a descendant of
    // ZamFileSelectorFieldLFHandler.
    static_cast<const ZamFileSelectorFieldLFHandler*>(
        display->getObjectLFHandler(ZamFileSelectorField::_classinfo))
        ->drawSeparation(this, port, &area, square, face);
    if (ZamBitmap* bitmap = picture(display)) {
        // A margin of 2 on each side leaves 13 of the 17 columns. The tests stop a height of 4 or
        // less from wrapping to a huge unsigned value.
        const ZamRect inside(square.x + 2, square.y + 2,
                             square.width > 4 ? square.width - 4 : 0,
                             square.height > 4 ? square.height - 4 : 0);
        display->drawBitmap(port, _palette, bitmap, inside, &area, ZamPosCenter, 1);
    }
}

int ZamFileSelectorField::handleEvent(ZamEvent& event)
{
    if (event.type == ZamEvButtonDown) {
        const ZamRect square = buttonBox();
        if (event.x >= square.x && event.x <= square.x + static_cast<long>(square.width) &&
            event.y >= square.y && event.y <= square.y + static_cast<long>(square.height)) {
            _pressed = 1;
            reDraw();
            return 1;
        }
    }
    if (event.type == ZamEvButtonUp && _pressed) {
        // The flag is cleared and the button redrawn before the modal selector runs, so the button
        // does not stay pressed behind it.
        _pressed = 0;
        reDraw();
        openSelector();
        return 1;
    }
    return ZamTextField::handleEvent(event);
}

void ZamFileSelectorField::openSelector()
{
    if (!_selector)
        _selector = new ZamIFileSelector(_palette->getDisplay(), nullptr, nullptr, nullptr,
                                         nullptr);
    _selector->moveToMouse(ZamPosCenter, 0, 0, 1);
    const char* name = _selector->get(0, nullptr);
    // A cancelled selector or an empty name leaves the text as it was and validates nothing.
    if (!name || !*name)
        return;
    setLabel(name, 1);
    // The length is taken from the field's own text after setLabel, so the cursor goes to the end
    // of what the field really holds. Validation comes last and sees the new text.
    const auto end = static_cast<short>(std::strlen(getLabel()));
    setCursorPosition(end);
    ensureVisible(end, getTransformer());
    reDraw();
    validate();
}

ZAM_MODULE_INITIALIZER(z221filesel)
{
    // The text field's module runs first because its class information is the parent passed below.
    z221textfd();
    ZamFileSelectorField::_classinfo = new ZamGraphicClassInfo(
        "ZamFileSelectorField", ZamTextField::_classinfo, ZamFileSelectorField::read);
}
