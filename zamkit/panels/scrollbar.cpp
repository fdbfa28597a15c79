// ZamScrollBar: its numbers, its default size and its panel line.  Every
// part rectangle and every drawing call is forwarded to the scroll-bar look
// handler of the display's current look, fetched anew each time, so that a
// change of look shows at the next drawing.  Mouse, key and focus input and
// the repeat timer live in scrollbarevents.cpp.
//
// The cross size is the height of a horizontal bar and the width of a
// vertical one.  With the default size on, the bar takes the look's cross
// size and keeps its own in _savedCrossSize, which its panel line carries
// as a negative width or height.
#include <zamkit/panels/scrollbar.h>

#include <zamkit/base/display.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <climits>
#include <istream>
#include <ostream>

// Holds a scroll bar's numbers within their limits and turns them into geometry, drawing and a
// saved text line. Values enter through the constructors and setters, which clamp them in a fixed
// order: range, slider size, value, then the two steps. Geometry runs the other way, from the look
// handler's rectangles through positionToValue back to a value. The cross size is written straight
// into the drawing rectangle and then announced to the holder. Calls that need a handler check for
// null, so a bar without one keeps its numbers but draws nothing.
ZAM_DEFINE_CLASS_INFO(ZamScrollBar, ZamGraphicClassInfo);

namespace {

// Null only when no look module of the class was linked in.
ZamScrollBarLFHandler* handlerOf(const ZamScrollBar* bar)
{
    // The lookup uses the ZamScrollBar class info, not the bar's own, so a bar of a derived class
    // gets the same handler.
    return static_cast<ZamScrollBarLFHandler*>(
        bar->getDisplay()->getObjectLFHandler(ZamScrollBar::_classinfo));
}

// The holder operation that makes a graphic its own size again, so that
// the holder redraws what it covered before and after.
void resizeToOwnSize(ZamGraphic* graphic, void*)
{
    const ZamRect& r = static_cast<ZamScrollBar*>(graphic)->getRect();
    graphic->resize(r.width, r.height);
}

} // namespace

// Construction.

ZamScrollBar::ZamScrollBar(ZamDisplay* display, const ZamRect& rect, ZamPosition orientation,
                           unsigned short thickness, ZamPalette* palette)
    : ZamGadget(display, rect, thickness, palette),
      _orientation(orientation),
      _savedCrossSize(orientation == ZamHorizontal ? rect.height : rect.width)
{
}

ZamScrollBar::ZamScrollBar(const ZamScrollBar& source)
    : ZamGadget(source),
      _minimum(source._minimum),
      _maximum(source._maximum),
      _value(source._value),
      _sliderSize(source._sliderSize),
      _increment(source._increment),
      _pageIncrement(source._pageIncrement),
      _orientation(source._orientation),
      _savedCrossSize(source._savedCrossSize),
      _pressedPart(source._pressedPart)
{
}

// Reads what write() puts out. The numbers go into locals first, so a line that breaks off early
// leaves the range, value, steps and orientation at their member defaults.
ZamScrollBar::ZamScrollBar(ZamInputFile& file, ZamPalette* palette) : ZamGadget(file, palette)
{
    std::istream& in = file.stream();
    long minimum = 0;
    long maximum = 0;
    long value = 0;
    long sliderSize = 0;
    long increment = 0;
    long pageIncrement = 0;
    unsigned int orientation = 0;
    if (!(in >> minimum >> maximum >> value >> sliderSize >> increment >> pageIncrement >>
          orientation))
        return;
    _orientation = static_cast<ZamPosition>(orientation);
    // The order matters: the step setters cut their argument against the range and slider size
    // that setValues has just stored.
    setValues(minimum, maximum, value, sliderSize);
    setIncrement(increment);
    setPageIncrement(pageIncrement);
    _savedCrossSize = _orientation == ZamHorizontal ? _drawrect.height : _drawrect.width;
    // The gadget part read a negative size as a huge unsigned one.
    for (unsigned int* side : {&_drawrect.width, &_drawrect.height}) {
        // A vertical bar saved with width -20 arrives as 4294967276 and turns back into -20 here.
        // The bar then has width 20, saved cross size 20 and the default size on. It keeps its own
        // 20 until initLook() gives it the look's size.
        const int signedSide = static_cast<int>(*side);
        if (signedSide < 0) {
            _useDefaultSize = 1;
            *side = static_cast<unsigned int>(-static_cast<long>(signedSide));
            _savedCrossSize = *side;
        }
    }
}

ZamScrollBar::~ZamScrollBar()
{
    // Must run while the bar still exists: it deletes a repeat timer that points to this bar and
    // clears the report mark, which is how a step in progress learns that its callback deleted the
    // bar.
    forgetPress(this);
    ZamScrollBarLFHandler::DestroyTimers(this);
}

ZamGraphic* ZamScrollBar::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamScrollBar(file, palette);
}

ZamGraphic* ZamScrollBar::copy() const
{
    return new ZamScrollBar(*this);
}

void ZamScrollBar::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    long width = _drawrect.width;
    long height = _drawrect.height;
    // Only the cross side is negated, and it carries the saved size rather than the look's current
    // one. A vertical bar of its own width 20, shown at 16 by the look, writes -20. The length is
    // written as it is.
    if (_useDefaultSize)
        (isVertical() ? width : height) = -static_cast<long>(_savedCrossSize);
    out << _drawrect.x << ZamSpc() << _drawrect.y << ZamSpc() << width << ZamSpc() << height;
    if (_flags)
        out << " F" << _flags;
    out << ZamSpc() << _thickness;
    // The stream constructor reads these seven numbers by position, so a change of order or count
    // has to be made in both places.
    out << ZamSpc() << _minimum << ZamSpc() << _maximum << ZamSpc() << _value << ZamSpc()
        << _sliderSize << ZamSpc() << _increment << ZamSpc() << _pageIncrement << ZamSpc()
        << static_cast<unsigned int>(_orientation);
}

void ZamScrollBar::print(std::ostream& out, int) const
{
    ZamRect box;
    boundingBox(box, nullptr);
    out << "(" << getClassInfo()->getName() << ": " << box << ")" << std::endl;
}

const char* ZamScrollBar::getDefaultInteractor() const
{
    return "ScrollBar";
}

// Values.

void ZamScrollBar::setValues(long minimum, long maximum, long value, long sliderSize)
{
    // Each line relies on the one before it: the slider is limited by the corrected range, the
    // value by the corrected slider. For example, (100, 0, 95, 10) becomes range 0 to 100, slider
    // 10, value 90, while (5, 5, 5, 10) becomes range 5 to 6, slider 1, value 5.
    _minimum = std::min(minimum, maximum);
    _maximum = std::max(minimum, maximum);
    if (_maximum == _minimum)
        _maximum = _minimum + 1;
    _sliderSize = std::min(sliderSize, _maximum - _minimum);
    if (_sliderSize < 2)
        _sliderSize = 1;
    _value = std::min(std::max(value, _minimum), _maximum - _sliderSize);
}

void ZamScrollBar::setValue(long value, int redraw)
{
    const long old = _value;
    ZamRect decrement, track, increment, slider;
    // The slider moves only inside the track, so the track rectangle covers both its old and new
    // place. The geometry is asked for only when a redraw is wanted; event steps pass 0 and redraw
    // the track themselves after reporting.
    if (redraw)
        computeBBox(decrement, track, increment, slider, getTransformer());
    _value = std::min(std::max(value, _minimum), _maximum - _sliderSize);
    if (_holder && _value != old && redraw)
        _holder->bufferedDraw(track);
}

void ZamScrollBar::setIncrement(long increment)
{
    // The limit is the whole travel of the value: 90 for range 0 to 100 and slider 10. It is taken
    // from the numbers of this moment, and setValues does not apply it again, so set the range
    // first.
    _increment = std::min(increment, _maximum - _minimum - _sliderSize);
}

void ZamScrollBar::setPageIncrement(long pageIncrement)
{
    _pageIncrement = std::min(pageIncrement, _maximum - _minimum - _sliderSize);
}

// Geometry.

void ZamScrollBar::computeBBox(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                               ZamRect& slider, const ZamTransformer* t) const
{
    if (isVertical())
        computeBBoxV(decrement, track, increment, slider, t);
    else
        computeBBoxH(decrement, track, increment, slider, t);
}

void ZamScrollBar::computeBBoxH(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                                ZamRect& slider, const ZamTransformer* t) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->computeBBoxH(this, decrement, track, increment, slider, t);
}

void ZamScrollBar::computeBBoxV(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                                ZamRect& slider, const ZamTransformer* t) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->computeBBoxV(this, decrement, track, increment, slider, t);
}

// Maps a distance along the track to a value in proportion to the slider's free travel. With range
// 0 to 100, slider 10, a track of 200 and a slider of 20, the room is 180, and a point 60 into the
// track gives 60 * 90 / 180 = 30.
long ZamScrollBar::positionToValue(const ZamPoint& point, const ZamTransformer* t) const
{
    ZamRect decrement, track, increment, slider;
    if (isVertical())
        computeBBoxV(decrement, track, increment, slider, t);
    else
        computeBBoxH(decrement, track, increment, slider, t);
    const bool vertical = isVertical();
    const long offset = vertical ? point.y - track.y : point.x - track.x;
    const long room = vertical ? static_cast<long>(track.height) - static_cast<long>(slider.height)
                               : static_cast<long>(track.width) - static_cast<long>(slider.width);
    // Keeps the division below from dividing by zero when the slider fills the track.
    if (room <= 0)
        return 0;
    // Wide, so that a long range cannot overflow the product.
    const long long scaled =
        static_cast<long long>(std::max(offset, 0L)) * (_maximum - _sliderSize - _minimum);
    // A point before the track counts as offset 0 and gives the minimum. A point far past the end
    // gives more than the largest value, which setValue cuts down later. The division drops
    // fractions.
    return _minimum + static_cast<long>(scaled / room);
}

unsigned int ZamScrollBar::getDefaultSize(ZamDisplay* display, ZamPosition orientation)
{
    const auto* handler = static_cast<const ZamScrollBarLFHandler*>(
        display->getObjectLFHandler(ZamScrollBar::_classinfo));
    return handler ? handler->getDefaultSize(orientation) : 0;
}

unsigned int ZamScrollBar::crossSize() const
{
    return isVertical() ? _drawrect.width : _drawrect.height;
}

void ZamScrollBar::setCrossSize(unsigned int size)
{
    (isVertical() ? _drawrect.width : _drawrect.height) = size;
}

void ZamScrollBar::resizeThroughHolder(int redraw)
{
    // Without a holder there is nothing to tell: the new size is already in the drawing rectangle.
    if (_holder)
        _holder->applyToObject(this, resizeToOwnSize, nullptr, redraw);
}

void ZamScrollBar::useDefaultSize(int use)
{
    use = use != 0;
    // This test protects the saved size. Turning the default on twice would otherwise store the
    // look's cross size over the bar's own. It needs the argument reduced to 0 or 1 first.
    if (use == _useDefaultSize)
        return;
    _useDefaultSize = use;
    if (use) {
        // Saved before setCrossSize overwrites it; switching off restores this number.
        _savedCrossSize = crossSize();
        if (ZamScrollBarLFHandler* handler = handlerOf(this))
            setCrossSize(handler->getCurrentSize(this));
    } else {
        setCrossSize(_savedCrossSize);
    }
    resizeThroughHolder(1);
}

void ZamScrollBar::initLook()
{
    ZamGadget::initLook();
    ZamScrollBarLFHandler* handler = handlerOf(this);
    if (!handler)
        return;
    // The focus mark moves to the new look: the old look's blink stops.
    if (hasFocus()) {
        ZamScrollBarLFHandler::DestroyTimers(this);
        handler->initFocus(this);
    }
    if (!_useDefaultSize)
        return;
    // The saved size is left alone here, since the rectangle may hold the previous look's size
    // rather than the bar's own.
    setCrossSize(handler->getCurrentSize(this));
    resizeThroughHolder(0);
}

void ZamScrollBar::applyTransform(const ZamTransformer* t)
{
    // Measured before and after, so a transform that changes only the position or the length keeps
    // the default size on.
    const unsigned int before = crossSize();
    ZamGadget::applyTransform(t);
    if (_useDefaultSize && crossSize() != before)
        _useDefaultSize = 0;
}

// Drawing and the look.

void ZamScrollBar::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (isVertical())
        drawV(port, t, clip);
    else
        drawH(port, t, clip);
}

void ZamScrollBar::drawInternal(ZamPort* port, const ZamTransformer* t,
                                const ZamRegion* clip) const
{
    checkLook();
    if (isVertical())
        drawInternalV(port, t, clip);
    else
        drawInternalH(port, t, clip);
}

void ZamScrollBar::drawH(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->drawH(this, port, t, clip);
}

void ZamScrollBar::drawV(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->drawV(this, port, t, clip);
}

void ZamScrollBar::drawInternalH(ZamPort* port, const ZamTransformer* t,
                                 const ZamRegion* clip) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->drawInternalH(this, port, t, clip);
}

void ZamScrollBar::drawInternalV(ZamPort* port, const ZamTransformer* t,
                                 const ZamRegion* clip) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->drawInternalV(this, port, t, clip);
}

void ZamScrollBar::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                             const ZamRegion* clip) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->drawFocus(this, port, palette, t, clip);
}

void ZamScrollBar::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->computeFocusRegion(this, region, t);
}

void ZamScrollBar::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->setMode(this, mode);
}

void ZamScrollBar::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->setOverwrite(this, overwrite);
}

void ZamScrollBar::invert(int arg)
{
    // The bit is flipped before the handler is called, so the handler sees the new state. Two
    // calls cancel out.
    _flags ^= invertedFlag;
    if (ZamScrollBarLFHandler* handler = handlerOf(this))
        handler->invert(this, arg);
}

ZAM_MODULE_INITIALIZER(z221scrollb)
{
    // The gadget module comes first because its class info is passed on here as the parent. The
    // read function registered with the class is what builds a bar from a saved line.
    z221gadget();
    ZamScrollBar::_classinfo =
        new ZamGraphicClassInfo("ZamScrollBar", ZamGadget::_classinfo, ZamScrollBar::read);
}
