// ZamGadget.  The look palettes are made by the ZamGadget look handler of
// the current look whatever the gadget's class, at creation, whenever an
// attribute they derive from changes, and lazily at the first draw after
// the display's look changed (the gadget remembers the look handler it
// last drew for).
#include <zamkit/graphics/gadget.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/transformer.h>

#include <array>
#include <istream>

// Keeps a gadget's rectangle, thickness and flag word, and hands the rest to two partners. Its
// look goes to the gadget look handler, fetched from the display at each use; its window matters
// go to the holder, and without one redrawing does nothing. A palette change leads to
// computePalettes, while draw first runs checkLook so that it never paints with another look's
// palettes. The class info passed to the look lookup comes from z221gadget, which has to run
// before a gadget is made.
ZAM_DEFINE_CLASS_INFO(ZamGadget, ZamGraphicClassInfo);

ZamSymbol* ZamGadget::_focusInSymbol = nullptr;
ZamSymbol* ZamGadget::_focusOutSymbol = nullptr;
ZamSymbol* ZamGadget::_enterGadgetSymbol = nullptr;
ZamSymbol* ZamGadget::_leaveGadgetSymbol = nullptr;
ZamSymbol* ZamGadget::_toolTipSymbol = nullptr;

namespace {

// Present (with a null value) when the gadget's focusability is the
// opposite of its class's.
ZamSymbol* focusableKey()
{
    // Fetched at the first call and kept, so this key does not depend on z221gadget having filled
    // the static symbols.
    static ZamSymbol* key = ZamGetSymbol("G_Focusable", 1);
    return key;
}

} // namespace

ZamGadget::ZamGadget(ZamDisplay* display, const ZamRect& rect, unsigned short thickness,
                     ZamPalette* palette)
    : ZamSimpleGraphic(display, palette), _drawrect(rect), _thickness(thickness)
{
    // The virtual initLook would not reach a subclass's override from here. _lookHandler stays
    // null, so the first draw under a look runs initLook again, this time on the complete object.
    computePalettes();
}

ZamGadget::ZamGadget(ZamDisplay* display, unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, ZamRect(0, 0, 0, 0), thickness, palette)
{
}

ZamGadget::ZamGadget(ZamInputFile& file, ZamPalette* palette) : ZamSimpleGraphic(file, palette)
{
    // For example "10 20 80 24 F1073741824 2" gives flags 0x40000000, the inverted bit, and
    // thickness 2. Without the F word the flags stay 0 and the number after the rectangle is the
    // thickness.
    std::istream& in = file.stream();
    in >> _drawrect;
    // Only blanks may stand between the rectangle and the flag word.
    while (in && in.peek() == ' ')
        in.get();
    if (in && in.peek() == 'F') {
        // The letter has to be consumed first, or the number extraction would stop at it and fail
        // the stream.
        in.get();
        in >> _flags;
    }
    in >> _thickness;
    if (!in) {
        // A broken line: the reader fails the read and deletes the gadget.
        _flags = 0;
        return;
    }
    computePalettes();
    // The file holds only the bit, while isFocusable looks at the property, so the property is
    // rebuilt here to match.
    if (_flags & focusableFlag)
        setProperty(focusableKey(), nullptr);
}

// _lookHandler is not copied and starts null, so the copy goes through initLook at its first draw
// even when the source was up to date.
ZamGadget::ZamGadget(const ZamGadget& source)
    : ZamSimpleGraphic(source), _invertedPalette(source._invertedPalette),
      _topShadowPalette(source._topShadowPalette),
      _bottomShadowPalette(source._bottomShadowPalette),
      _selectionPalette(source._selectionPalette),
      _insensitivePalette(source._insensitivePalette), _drawrect(source._drawrect),
      _thickness(source._thickness), _flags(source._flags),
      _useDefaultSize(source._useDefaultSize)
{
    // The copy takes its own lock on each shared palette, which its destructor gives back. Without
    // it, destroying either gadget would release palettes that the other still uses.
    for (ZamPalette* palette : {_invertedPalette, _topShadowPalette, _bottomShadowPalette,
                                _selectionPalette, _insensitivePalette})
        if (palette)
            palette->lock();
    if (_flags & focusableFlag)
        setProperty(focusableKey(), nullptr);
}

ZamGadget::~ZamGadget()
{
    for (ZamPalette* palette : {_invertedPalette, _topShadowPalette, _bottomShadowPalette,
                                _selectionPalette, _insensitivePalette})
        if (palette)
            palette->unLock();
    // By now the subclass parts are gone, so a virtual call made on this gadget from the holder
    // would reach ZamGadget's own version.
    if (_holder)
        _holder->cleanSelection(this);
}

ZamGraphic* ZamGadget::read(ZamInputFile& file, ZamPalette* palette)
{
    // The result is never null, even for a broken line; the failure shows only in the state of the
    // file's stream.
    return new ZamGadget(file, palette);
}

ZamGraphic* ZamGadget::copy() const
{
    return new ZamGadget(*this);
}

void ZamGadget::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    out << _drawrect;
    // The order and the F mark must match what the file constructor reads. An inactive gadget of
    // thickness 2 ends in " F536870912 2", one without flags in just " 2".
    if (_flags)
        out << " F" << _flags;
    out << ' ' << _thickness;
}

// Look palettes.

const ZamGadgetLFHandler* ZamGadget::gadgetHandler() const
{
    // The cast is unchecked: whatever a look registers under ZamGadget's class info must be a
    // ZamGadgetLFHandler. The callers test the result for null.
    return static_cast<const ZamGadgetLFHandler*>(
        getDisplay()->getObjectLFHandler(ZamGadget::_classinfo));
}

void ZamGadget::computePalettes()
{
    if (const ZamGadgetLFHandler* handler = gadgetHandler())
        handler->computePalettes(this);
}

void ZamGadget::initLook()
{
    computePalettes();
}

void ZamGadget::checkLook() const
{
    ZamLookFeelHandler* current = getDisplay()->getLookFeelHandler();
    if (current == _lookHandler)
        return;
    // Drawing is const but a new look has to replace the palettes, hence the cast. The call is
    // virtual, so a subclass can refresh its own look data at the same moment.
    const_cast<ZamGadget*>(this)->initLook();
    _lookHandler = current;
}

int ZamGadget::useDefaultColors() const
{
    const ZamDisplay* display = getDisplay();
    return _palette->getBackground() == display->getDefaultBackground() &&
           _palette->getForeground() == display->getDefaultForeground();
}

// Palette attributes.  The simple graphic's setters exchange the palette
// through the virtual setPalette, which recomputes the look palettes.

void ZamGadget::setPalette(ZamPalette* palette)
{
    if (!palette || palette == _palette)
        return;
    // The base must exchange the palette first, because the look palettes are derived from
    // _palette.
    ZamSimpleGraphic::setPalette(palette);
    computePalettes();
}

void ZamGadget::setLineWidth(unsigned short width)
{
    // Used only to see whether the base exchanged the palette. If it did, setPalette has already
    // recomputed; if the pointer is the same, the recomputation is done here, so it does not run
    // twice.
    const ZamPalette* before = _palette;
    ZamSimpleGraphic::setLineWidth(width);
    if (_palette == before)
        computePalettes();
}

std::array<ZamPalette*, 6> ZamGadget::allPalettes() const
{
    return {_palette,          _invertedPalette,  _topShadowPalette, _bottomShadowPalette,
            _selectionPalette, _insensitivePalette};
}

void ZamGadget::setMode(ZamDrawMode mode)
{
    // The mode is set in place on the palette objects, so _palette stays the same pointer and
    // computePalettes is not involved.
    for (const ZamPalette* palette : allPalettes())
        if (palette)
            palette->setMode(mode);
    if (const ZamGadgetLFHandler* handler = gadgetHandler())
        handler->setMode(this, mode);
}

void ZamGadget::setOverwrite(int overwrite)
{
    for (const ZamPalette* palette : allPalettes())
        if (palette)
            palette->setOverwrite(overwrite);
    if (const ZamGadgetLFHandler* handler = gadgetHandler())
        handler->setOverwrite(this, overwrite);
}

void ZamGadget::invert(int arg)
{
    // The bit changes before the handler runs, so isInverted already gives the new state there.
    // Two calls bring the bit back.
    _flags ^= invertedFlag;
    if (const ZamGadgetLFHandler* handler = gadgetHandler())
        handler->invert(this, arg);
}

// Drawing and geometry.

void ZamGadget::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamGadgetLFHandler* handler = gadgetHandler())
        handler->draw(this, port, t, clip);
}

void ZamGadget::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    // The rectangle is stored untransformed; a null transformer returns it as it is.
    bbox = _drawrect;
    if (t)
        t->apply(bbox);
}

void ZamGadget::applyTransform(const ZamTransformer* t)
{
    if (t)
        t->apply(_drawrect);
    // Done even without a transformer, so an empty 0 by 0 rectangle becomes 1 by 1. A side of 0
    // could not be scaled up again, since 0 times any factor is 0.
    if (_drawrect.width == 0)
        _drawrect.width = 1;
    if (_drawrect.height == 0)
        _drawrect.height = 1;
}

void ZamGadget::reDraw() const
{
    if (_holder)
        _holder->bufferedDraw(this);
}

// Callbacks and notifications.

void ZamGadget::callCallbacks(const ZamSymbol* type)
{
    if (_holder)
        _holder->callCallbacks(type, this);
    else
        ZamGraphic::callCallbacks(type);
}

unsigned long ZamGadget::getCallbackTypes(const char* const** names,
                                          const ZamSymbol* const** types) const
{
    unsigned long count = ZamGraphic::getCallbackTypes(names, types);
    // The tool tip symbol is not listed, as it names a property and not a callback type.
    AddToCallbackTypeList(count, names, types, "Focus In", _focusInSymbol);
    AddToCallbackTypeList(count, names, types, "Focus Out", _focusOutSymbol);
    AddToCallbackTypeList(count, names, types, "Enter Gadget", _enterGadgetSymbol);
    AddToCallbackTypeList(count, names, types, "Leave Gadget", _leaveGadgetSymbol);
    return count;
}

// This and the three methods below only run callbacks; they neither move the focus nor redraw.
void ZamGadget::focusIn()
{
    callCallbacks(_focusInSymbol);
}

void ZamGadget::focusOut()
{
    callCallbacks(_focusOutSymbol);
}

void ZamGadget::enterGadget()
{
    callCallbacks(_enterGadgetSymbol);
}

void ZamGadget::leaveGadget()
{
    callCallbacks(_leaveGadgetSymbol);
}

// Focusability and state.

int ZamGadget::isFocusable() const
{
    if (_holder && _holder->objectHasInteractor(this))
        return 1;
    // Only the presence of the property counts, as its value is null. With it, a class answer of 0
    // becomes 1 and a class answer of 1 becomes 0.
    return hasProperty(focusableKey()) ? !classFocusable() : classFocusable();
}

void ZamGadget::setFocusable(int focusable)
{
    focusable = focusable != 0;
    // With an interactor isFocusable gives 1, so asking for 1 stops here. Asking for 0 goes on and
    // is recorded, but shows only once the interactor is gone.
    if (isFocusable() == focusable)
        return;
    // The bit and the property mean "differs from the class" and must change together. If the
    // class says 0, setting 1 adds both, and setting 0 later removes both.
    if (focusable != (classFocusable() != 0)) {
        if (!hasProperty(focusableKey())) {
            _flags |= focusableFlag;
            setProperty(focusableKey(), nullptr);
        }
    } else if (hasProperty(focusableKey())) {
        removeProperty(focusableKey());
        _flags &= ~focusableFlag;
    }
}

void ZamGadget::setActive(int active)
{
    // Only the bit changes; a caller that wants the new state on screen has to redraw.
    if (active)
        _flags &= ~inactiveFlag;
    else
        _flags |= inactiveFlag;
}

const ZamTransformer* ZamGadget::getTransformer() const
{
    return _holder ? _holder->getTransformer() : nullptr;
}

ZamPort* ZamGadget::getPort() const
{
    return _holder ? _holder->getPort() : nullptr;
}

ZamBitmap* ZamGadget::getBitmap() const
{
    return _holder ? _holder->getBitmap() : nullptr;
}

ZAM_MODULE_INITIALIZER(z221gadget)
{
    // Must come first, because the class info made below takes the simple graphic's class info as
    // its parent.
    z221graphic();
    ZamGadget::_focusInSymbol = ZamGetSymbol("__zamFocusIn", 1);
    ZamGadget::_focusOutSymbol = ZamGetSymbol("__zamFocusOut", 1);
    ZamGadget::_enterGadgetSymbol = ZamGetSymbol("__zamEnterGadget", 1);
    ZamGadget::_leaveGadgetSymbol = ZamGetSymbol("__zamLeaveGadget", 1);
    ZamGadget::_toolTipSymbol = ZamGetSymbol("__zamToolTip", 1);
    ZamGadget::_classinfo =
        new ZamGraphicClassInfo("ZamGadget", ZamSimpleGraphic::_classinfo, ZamGadget::read);
}
