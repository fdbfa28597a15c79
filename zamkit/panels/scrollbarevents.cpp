// How a scroll bar answers the mouse, the keys and the focus.  A press on an
// arrow or beside the slider steps the value at once and, while the button is
// held and the look does not say stop, again after 250 ms and every 50 ms from
// then on; a press on the slider starts a drag; the cursor, Home, End and page
// keys step the value.  There is one pointer, so the press state (the part
// rectangles at the press, the drag anchor and the repeat timer) is one for the
// whole process.
//
// A report may run a callback that deletes the bar; the destructor then
// clears `reporting`, and the code that reported touches the bar no more.
#include <zamkit/panels/scrollbar.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/scrollbarinteractor.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/render/event.h>

namespace {

struct PressState
{
    ZamRect decrement;
    ZamRect track;
    ZamRect increment;
    ZamRect slider;
    ZamPoint anchor;
    long dragStartValue = 0;
    ZamSBTimer* timer = nullptr;
};

PressState state;

// The bar whose report is running; null once a callback deleted it.
const ZamScrollBar* reporting = nullptr;

constexpr unsigned short firstButton = 1;
constexpr unsigned short secondButton = 2;

ZamScrollBarLFHandler* handlerOf(const ZamScrollBar* bar)
{
    return static_cast<ZamScrollBarLFHandler*>(
        bar->getDisplay()->getObjectLFHandler(ZamScrollBar::_classinfo));
}

void computeParts(const ZamScrollBar* bar)
{
    state.decrement = state.track = state.increment = state.slider = ZamRect();
    bar->computeBBox(state.decrement, state.track, state.increment, state.slider,
                     bar->getTransformer());
}

void redraw(const ZamScrollBar* bar, const ZamRect& rect)
{
    if (ZamGadgetHolder* holder = bar->getHolder())
        holder->bufferedDraw(rect);
}

// A press steps at once; the timer takes the next step 250 ms later.  A
// timer under way is left to run.
void startRepeating(ZamScrollBar* bar, long position)
{
    if (state.timer)
        return;
    state.timer = new ZamSBTimer(bar->getDisplay(), bar, position);
    state.timer->run(0, 250);
}

// The holder-side half of the container's "ScrollBar" interactor, or null.
ZamVHScrollBarInteractor* interactorOf(const ZamScrollBar* bar)
{
    ZamGadgetHolder* holder = bar->getHolder();
    return holder ? dynamic_cast<ZamVHScrollBarInteractor*>(holder->getHGadgetInteractor(bar))
                  : nullptr;
}

void stopRepeating()
{
    delete state.timer;
    state.timer = nullptr;
}

// Reports a changed value; false when a callback deleted the bar.
bool reportChange(ZamScrollBar* bar)
{
    reporting = bar;
    bar->iCallValueChanged();
    const bool alive = reporting == bar;
    reporting = nullptr;
    return alive;
}

// Steps to the value; when it changed, reports it and redraws the track.
// False when a callback deleted the bar.
bool step(ZamScrollBar* bar, long value)
{
    const long before = bar->getValue();
    bar->setValue(value, 0);
    if (bar->getValue() == before)
        return true;
    if (!reportChange(bar))
        return false;
    redraw(bar, state.track);
    return true;
}

} // namespace

// The repeat timer.

ZamSBTimer::ZamSBTimer(ZamDisplay* display, ZamScrollBar* bar, long position)
    : ZamTimer(display, 1, 0, nullptr, nullptr), _bar(bar), _position(position)
{
    setOneShot(1);
}

void ZamSBTimer::doIt()
{
    ZamScrollBar* bar = _bar;
    long value = bar->getValue();
    switch (bar->getPressedPart()) {
    case ZamScrollBar::DecrementArrow:
        value -= bar->getIncrement();
        break;
    case ZamScrollBar::IncrementArrow:
        value += bar->getIncrement();
        break;
    case ZamScrollBar::PageForward:
        value += bar->getPageIncrement();
        break;
    default:
        value -= bar->getPageIncrement();
        break;
    }
    const long before = bar->getValue();
    bar->setValue(value, 0);
    if (bar->getValue() != before) {
        // A callback that deletes the bar deletes this timer with it.
        if (!reportChange(bar))
            return;
        computeParts(bar);
        redraw(bar, state.track);
    }
    ZamScrollBarLFHandler* handler = handlerOf(bar);
    if (handler && handler->stopTimer(bar, _position))
        return;
    run(0, 50);
}

ZamSBTimer* ZamScrollBar::getRepeatTimer()
{
    return state.timer;
}

// Reporting.

void ZamScrollBar::valueChanged()
{
    // The attribute first: a callback may delete the bar.
    applyAttribute("ZamScrollBarValueAttribute", _value, nullptr);
    callCallbacks(ZamGraphic::_callbackSymbol);
}

void ZamScrollBar::drag()
{
    iCallValueChanged();
}

void ZamScrollBar::iCallValueChanged()
{
    if (ZamVHScrollBarInteractor* interactor = interactorOf(this))
        interactor->valueChanged(this);
    else
        valueChanged();
}

void ZamScrollBar::iCallDrag()
{
    if (ZamVHScrollBarInteractor* interactor = interactorOf(this))
        interactor->drag(this);
    else
        drag();
}

// Events.

int ZamScrollBar::press(ZamEvent& event)
{
    if (event.data.code != firstButton)
        return 0;
    _pressedPart = NoPart;
    computeParts(this);
    const ZamPoint pointer(event.x, event.y);
    if (state.decrement.containsPoint(pointer)) {
        _pressedPart = DecrementArrow;
    } else if (state.increment.containsPoint(pointer)) {
        _pressedPart = IncrementArrow;
    } else if (state.slider.containsPoint(pointer)) {
        _pressedPart = Slider;
        state.dragStartValue = _value;
        state.anchor = pointer;
        return 1;
    }
    const ZamTransformer* t = getTransformer();
    if (_pressedPart == DecrementArrow || _pressedPart == IncrementArrow) {
        const bool down = _pressedPart == DecrementArrow;
        const long end = down ? _minimum : _maximum - _sliderSize;
        if (_increment > 0 && _value == end)
            return 1;
        if (!step(this, down ? _value - _increment : _value + _increment))
            return 1;
        redraw(this, down ? state.decrement : state.increment);
        startRepeating(this, positionToValue(pointer, t));
        return 1;
    }
    const long position = positionToValue(pointer, t);
    const bool backward = position < _value;
    _pressedPart = backward ? PageBackward : PageForward;
    if (step(this, backward ? _value - _pageIncrement : _value + _pageIncrement))
        startRepeating(this, position);
    return 1;
}

void ZamScrollBar::followDrag(const ZamEvent& event)
{
    const ZamTransformer* t = getTransformer();
    ZamPoint pointer(event.x, event.y);
    long requested = state.dragStartValue;
    ZamScrollBarLFHandler* handler = handlerOf(this);
    if (handler && handler->isValidPosition(this, pointer, t)) {
        if (isVertical())
            pointer.y -= state.anchor.y - state.slider.y;
        else
            pointer.x -= state.anchor.x - state.slider.x;
        requested = positionToValue(pointer, t);
    }
    const long before = _value;
    setValue(requested, 0);
    // Compared with the value asked for: a drag past an end reports at
    // every motion.
    if (requested == before)
        return;
    reporting = this;
    iCallDrag();
    const bool alive = reporting == this;
    reporting = nullptr;
    if (alive)
        reDraw();
}

int ZamScrollBar::keyStep(const ZamEvent& event)
{
    long value = _value;
    const bool vertical = isVertical();
    switch (event.data.code) {
    case ZamKeyUp:
    case ZamKeyLeft:
        if ((event.data.code == ZamKeyUp) != vertical)
            return 0;
        value -= _increment;
        break;
    case ZamKeyDown:
    case ZamKeyRight:
        if ((event.data.code == ZamKeyDown) != vertical)
            return 0;
        value += _increment;
        break;
    case ZamKeyHome:
        value = _minimum;
        break;
    case ZamKeyEnd:
        value = _maximum;
        break;
    case ZamKeyPrior:
        value -= _pageIncrement;
        _pressedPart = PageBackward;
        break;
    case ZamKeyNext:
        value += _pageIncrement;
        _pressedPart = PageForward;
        break;
    default:
        return 0;
    }
    computeParts(this);
    step(this, value);
    return 1;
}

void ZamScrollBar::release(int redrawArrow)
{
    if (redrawArrow && (_pressedPart == DecrementArrow || _pressedPart == IncrementArrow) &&
        _holder) {
        const ZamRect arrow =
            _pressedPart == DecrementArrow ? state.decrement : state.increment;
        _pressedPart = NoPart;
        _holder->bufferedDraw(arrow);
    }
    if (_pressedPart != NoPart) {
        _pressedPart = NoPart;
        redraw(this, state.track);
    }
}

int ZamScrollBar::handleEvent(ZamEvent& event)
{
    ZamScrollBarLFHandler* handler = handlerOf(this);
    if (!handler)
        return 0;
    const bool focused = hasFocus();
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        if (focused)
            handler->stopFocus(this);
        if (event.type == ZamEvButtonDown && event.data.code == secondButton &&
            handler->handleMiddleButton(this, event)) {
            computeParts(this);
            if (state.slider.containsPoint(ZamPoint(event.x, event.y))) {
                _pressedPart = Slider;
                state.anchor = ZamPoint(event.x, event.y);
            }
            return 1;
        }
        return press(event);
    case ZamEvButtonDragged:
        if (!(event.data.code & (firstButton | secondButton)))
            return 0;
        if (_pressedPart == Slider)
            followDrag(event);
        return 1;
    case ZamEvButtonUp:
        if (focused)
            handler->initFocus(this);
        if (event.data.code != firstButton && event.data.code != secondButton)
            return 0;
        stopRepeating();
        release(1);
        return 1;
    case ZamEvKeyDown:
        if (event.modifiers & ZamModButton1)
            return 0;
        return keyStep(event);
    case ZamEvKeyUp:
        if (event.data.code == ZamKeyTab)
            return 0;
        if (!(event.modifiers & ZamModButton1))
            release(0);
        return 1;
    case ZamEvFocusIn:
        setFocus(1);
        handler->initFocus(this);
        return 1;
    case ZamEvFocusOut:
        handler->stopFocus(this);
        stopRepeating();
        setFocus(0);
        if (_pressedPart != NoPart) {
            _pressedPart = NoPart;
            reDraw();
        }
        return 1;
    default:
        return 0;
    }
}

void ZamScrollBar::forgetPress(const ZamScrollBar* bar)
{
    if (state.timer && state.timer->getScrollBar() == bar)
        stopRepeating();
    if (reporting == bar)
        reporting = nullptr;
}
