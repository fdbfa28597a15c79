// ZamMessageLabel.  An opaque label paints its face (and relief) itself
// and hands the look handler the rectangle inside its margins; a
// transparent one hands it the whole rectangle.
//
// A label given the focus passes it on at once.  When every focusable
// gadget of a panel is a label, the move would come back round for ever:
// one guard, shared by all labels, remembers the label that started the
// move, and the move stops when it comes back to it.
#include <zamkit/gadgets/messagelabel.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/gadgets/messagelabellfhandler.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

#include <istream>

// Shows one line of text as a gadget and keeps the keyboard focus moving past it. Constructors,
// the stream reader and write work on the gadget part first, then on the text, its position and
// the opaque flag. Drawing paints the background here and leaves the text to the handler the
// display holds for this class, so a change of look needs no change in the label. Mnemonic tests
// go through the translated text at each event, so a label can enter or leave the focus chain when
// its translation changes.
ZAM_DEFINE_CLASS_INFO(ZamMessageLabel, ZamGraphicClassInfo);

namespace {

// The label moving the focus on, while it does.
const ZamMessageLabel* focusGuard = nullptr;

// The detail a panel gives its focus-in events after a backward move.
constexpr unsigned short focusBackward = 2;

} // namespace

ZamMessageLabel::ZamMessageLabel(ZamDisplay* display, const char* text, const ZamRect& rect,
                                 ZamPosition position, unsigned short thickness,
                                 ZamPalette* palette, int copy)
    : ZamGadget(display, rect, thickness, palette), _label(text, position, copy)
{
}

ZamMessageLabel::ZamMessageLabel(ZamDisplay* display, const ZamPoint& point, const char* text,
                                 ZamPosition position, unsigned short thickness,
                                 ZamPalette* palette, int copy)
    : ZamGadget(display, thickness, palette), _label(text, position, copy)
{
    // The width and height are placeholders until the text is measured, and they stay when there
    // is no text.
    _drawrect = ZamRect(point.x, point.y, 10, 10);
    if (!text)
        return;
    ZamFont* font = _palette->getFont();
    // Calls inside a constructor do not reach overrides, so a subclass with other margins is still
    // sized here with the margins of this class.
    const unsigned short margin = ZamMessageLabel::getHorizontalMargin();
    // It is the translated text that is measured, as that is what gets drawn. With a text 40 wide,
    // a blank of 4 and thickness 2, the width is 40 + 2 * (4 + 2) = 52; with ascent 12 and descent
    // 3 the height is 15 + 2 * (2 + 2) = 23.
    const int width = display->mnemonicLabelSize(_label.translation(display), font);
    _drawrect.width = static_cast<unsigned int>(width + 2 * (margin + thickness));
    _drawrect.height = static_cast<unsigned int>(
        font->getAscent() + font->getDescent() +
        2 * (ZamMessageLabel::getVerticalMargin() + thickness));
}

ZamMessageLabel::ZamMessageLabel(ZamInputFile& file, ZamPalette* palette, int gadgetOnly)
    : ZamGadget(file, palette), _label(nullptr, ZamPosLeft, 1)
{
    if (gadgetOnly)
        return;
    std::istream& in = file.stream();
    _label.setName(ZamReadString(in), 1);
    // Starts at 0, so a failed read gives position 0 and no opaque bit.
    unsigned int value = 0;
    in >> value;
    // The low eight bits are the position and the next one is opaqueBit: 257 is 0x101, position 1
    // and opaque. write packs the two the same way, so both must change together.
    _label.setPosition(static_cast<ZamPosition>(value & 0xFF));
    _opaque = (value & opaqueBit) != 0 || file.getVersion() == 2.1;
}

ZamGraphic* ZamMessageLabel::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamMessageLabel(file, palette, 0);
}

ZamGraphic* ZamMessageLabel::copy() const
{
    // The defaulted copy constructor is enough because ZamMessageString duplicates its text when
    // copied.
    return new ZamMessageLabel(*this);
}

void ZamMessageLabel::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    std::ostream& out = file.stream();
    out << ' ';
    ZamWriteString(out, _label.getName());
    out << ' ' << (static_cast<unsigned int>(_label.getPosition()) | (_opaque ? opaqueBit : 0));
}

unsigned short ZamMessageLabel::getHorizontalMargin() const
{
    return static_cast<unsigned short>(_palette->getFont()->stringWidth(" ", 1));
}

void ZamMessageLabel::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    ZamDisplay* display = getDisplay();
    auto* handler = static_cast<const ZamMessageLabelLFHandler*>(
        display->getObjectLFHandler(ZamMessageLabel::_classinfo));
    ZamRect rect = _drawrect;
    if (t)
        t->apply(rect);
    if (_opaque && _thickness > 0) {
        // The relief covers the full rectangle; the margins come off afterwards, for the text
        // alone.
        display->drawReliefRectangle(port, _palette, _invertedPalette, _topShadowPalette,
                                     _bottomShadowPalette, rect, _thickness, clip);
        const unsigned int hm = getHorizontalMargin() + _thickness;
        const unsigned int vm = static_cast<unsigned short>(getVerticalMargin() + _thickness);
        // The sizes are unsigned, so a label smaller than its margins would wrap to a huge
        // rectangle. With hm 6 and width 10, 10 < 12 returns here, leaving the relief without
        // text.
        if (rect.width < 2 * hm || rect.height < 2 * vm)
            return;
        rect = ZamRect(rect.x + static_cast<int>(hm), rect.y + static_cast<int>(vm),
                       rect.width - 2 * hm, rect.height - 2 * vm);
    } else if (_opaque) {
        // The palette is used elsewhere too, so the clip is put on for this one fill and taken off
        // right after it. With thickness 0 no margins are removed, and the handler gets the whole
        // rectangle.
        if (clip)
            _invertedPalette->setClip(clip);
        display->fillRectangle(port, _invertedPalette, rect);
        if (clip)
            _invertedPalette->setClip(static_cast<const ZamRect*>(nullptr));
    }
    if (handler)
        handler->draw(this, port, rect, t, clip);
}

int ZamMessageLabel::handleAccelerator(ZamEvent& event) const
{
    return event.type == ZamEvKeyDown && _label.matchesMnemonic(getDisplay(), event.data.code);
}

int ZamMessageLabel::classFocusable() const
{
    return getMnemonic() != 0;
}

int ZamMessageLabel::handleEvent(ZamEvent& event)
{
    if (!getMnemonic())
        return 0;
    if (event.type == ZamEvKeyDown && _label.matchesMnemonic(getDisplay(), event.data.code)) {
        if (_holder)
            _holder->setFocus(this, 1);
        return 1;
    }
    if (event.type != ZamEvKeyDown && event.type != ZamEvFocusIn)
        return 0;
    // Moving the focus can call handleEvent of another label before it returns. With labels A and
    // B alone, A sets the guard and moves to B; B finds it taken and moves back to A; A sees
    // itself and stops.
    if (focusGuard != this) {
        if (!focusGuard)
            focusGuard = this;
        if (_holder) {
            if (event.type == ZamEvFocusIn && event.data.code == focusBackward)
                _holder->moveFocusBefore(1);
            else
                _holder->moveFocusAfter(1);
        }
        // Just the label that set the guard clears it, once the nested moves have returned;
        // clearing it in an inner label would restart the round.
        if (focusGuard == this)
            focusGuard = nullptr;
    }
    return 1;
}

ZAM_MODULE_INITIALIZER(z221msglabel)
{
    // The gadget module runs first because its class info is the parent passed below.
    z221gadget();
    ZamMessageLabel::_classinfo =
        new ZamGraphicClassInfo("ZamMessageLabel", ZamGadget::_classinfo, ZamMessageLabel::read);
}
