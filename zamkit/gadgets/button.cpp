// ZamButton.  Every change of look is invert(0) followed by a redraw, so a
// press and a release each flip the pressed state.  A callback may delete
// its button (a dialog closed from its own button): the event handling
// therefore calls the callback last and touches the button no more, and
// the repeat timer, which knows its button, is stopped and deleted with it.
#include <zamkit/gadgets/button.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/view.h>

#include <cctype>
#include <istream>
#include <string>

// Builds, reads, writes and runs a push button, leaving its drawing to the look handler fetched
// from the display. Events arrive in handleEvent, which flips the pressed look and ends in
// activate, where the callbacks run. A repeating button starts the shared timer on the press; the
// timer then calls activate itself and the release only stops it. The pressed look doubles as the
// state between events: a release acts according to whether the button is still inverted.
ZAM_DEFINE_CLASS_INFO(ZamButton, ZamGraphicClassInfo);

namespace {

// The timer of the one button that repeats.
ZamButtonTimer* repeatTimer = nullptr;

constexpr unsigned short mouseButtons = ZamModButton1 | ZamModButton2 | ZamModButton3;

// Asks the display each time instead of keeping the handler. The callers test for null, and
// without a handler the button neither draws nor changes its look.
const ZamButtonLFHandler* handlerOf(const ZamButton* button)
{
    return static_cast<const ZamButtonLFHandler*>(
        button->getDisplay()->getObjectLFHandler(ZamButton::_classinfo));
}

} // namespace

ZamButtonTimer::ZamButtonTimer(ZamDisplay* display, ZamButton* button)
    : ZamTimer(display, 1, 0, nullptr, nullptr), _button(button)
{
    setOneShot(1);
}

void ZamButtonTimer::doIt()
{
    // Set before anything else, so that a release after this point knows the period has elapsed
    // and does not add a call of its own.
    _fired = 1;
    // A button made insensitive while held is shown released and the timer is not re-armed, so the
    // calls cease.
    if (!_button->isSensitive()) {
        if (_button->isInverted()) {
            _button->invert(0);
            _button->reDraw();
        }
        return;
    }
    _button->activate();
    // The callback may have deleted the button, and this timer with it.
    if (repeatTimer == this)
        run();
}

// Construction.

ZamButton::ZamButton(ZamDisplay* display, const char* label, const ZamRect& rect,
                     unsigned short thickness, ZamPalette* palette)
    : ZamMessageLabel(display, label, rect, ZamPosCenter, thickness, palette, 1)
{
    _flags |= positionFlag;
}

ZamButton::ZamButton(ZamDisplay* display, const ZamPoint& point, const char* label,
                     unsigned short thickness, ZamPalette* palette)
    : ZamMessageLabel(display, point, label, ZamPosCenter, thickness, palette, 1)
{
    _flags |= positionFlag;
}

ZamButton::ZamButton(ZamDisplay* display, ZamBitmap* bitmap, const ZamRect& rect,
                     unsigned short thickness, ZamPalette* palette)
    : ZamMessageLabel(display, nullptr, rect, ZamPosCenter, thickness, palette, 1)
{
    _flags |= positionFlag;
    // The bitmap goes through setBitmap, which takes the lock that the destructor later gives
    // back.
    setBitmap(bitmap);
}

ZamButton::ZamButton(ZamDisplay* display, const ZamPoint& point, ZamBitmap* bitmap,
                     unsigned short thickness, ZamPalette* palette)
    : ZamMessageLabel(display, nullptr, ZamRect(point.x, point.y, 0, 0), ZamPosCenter,
                      thickness, palette, 1)
{
    // The writer puts a position on every line, and this flag is what makes the reader expect one.
    _flags |= positionFlag;
    setBitmap(bitmap);
    if (bitmap) {
        // The thickness counts on both sides: a 20 by 10 bitmap with thickness 2 gives a button of
        // 24 by 14.
        _drawrect.width = bitmap->getWidth() + 2u * thickness;
        _drawrect.height = bitmap->getHeight() + 2u * thickness;
    }
}

ZamButton::ZamButton(const ZamButton& source)
    : ZamMessageLabel(source), _default(source._default), _repeatPeriod(source._repeatPeriod)
{
    // Our own pointer is still null here, so this takes a separate lock for the copy. Copying the
    // pointer in the initializer list would make setBitmap return early, without a lock.
    setBitmap(source._bitmap);
}

ZamButton::ZamButton(ZamInputFile& file, ZamPalette* palette)
    : ZamMessageLabel(file, palette, 1)
{
    std::istream& in = file.stream();
    if (_flags & positionFlag) {
        int position = ZamPosCenter;
        in >> position;
        _label.setPosition(static_cast<ZamPosition>(position));
    } else {
        // A line without the flag has no position field. The button is centred and the flag set,
        // so that writing it again gives a line that matches its flags.
        _label.setPosition(ZamPosCenter);
        _flags |= positionFlag;
    }
    // The form letter decides what follows: Y has only a text, N a bitmap name and then a text,
    // and any other letter is read as a bitmap name alone.
    char form = 0;
    if (!(in >> form))
        return;
    if (form == 'Y') {
        _label.setName(ZamReadString(in), 1);
    } else {
        // Only blanks and tabs are skipped, so a line that ends here leaves the name empty and
        // fails below instead of taking a word from the next line.
        while (in.peek() == ' ' || in.peek() == '\t')
            in.get();
        std::string name;
        for (int c = in.peek(); c != EOF && !std::isspace(c); c = in.peek()) {
            // Tested before the character is added: a name of 255 characters passes, and the 256th
            // character fails the stream.
            if (name.size() == bitmapNameLimit) {
                file.fail("ZamButton", "Bitmap name longer than %zu characters: %.20s...",
                          bitmapNameLimit, name.c_str());
                in.setstate(std::ios::failbit);
                return;
            }
            name += static_cast<char>(in.get());
        }
        if (name.empty()) {
            in.setstate(std::ios::failbit);
            return;
        }
        ZamDisplay* display = getDisplay();
        // Bitmaps the display already knows come first, then a file is read, and last the default
        // bitmap stands in with a warning. An unknown name therefore does not fail the stream.
        ZamBitmap* bitmap = display->getBitmap(name.c_str());
        if (!bitmap)
            bitmap = display->readBitmap(name.c_str());
        if (!bitmap) {
            ZamWarning("ZamButton::ZamButton. Couldn't find bitmap '%s'. Using default",
                       name.c_str());
            bitmap = display->getDefaultBitmap();
        }
        setBitmap(bitmap);
        if (form == 'N')
            _label.setName(ZamReadString(in), 1);
    }
    if (_flags & repeatFlag)
        in >> _repeatPeriod;
}

ZamButton::~ZamButton()
{
    // The timer is shared and may belong to another button, which must go on repeating when this
    // one is destroyed.
    if (repeatTimer && repeatTimer->getButton() == this)
        stopRepeating();
    setBitmap(nullptr);
}

ZamGraphic* ZamButton::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamButton(file, palette);
}

ZamGraphic* ZamButton::copy() const
{
    return new ZamButton(*this);
}

void ZamButton::write(ZamOutputFile& file) const
{
    ZamGadget::write(file);
    std::ostream& out = file.stream();
    out << ' ' << static_cast<int>(_label.getPosition());
    // The name field must not be empty, because the reader fails on an empty name; a missing or
    // unnamed bitmap gets this word instead.
    const char* bitmapName = _bitmap && _bitmap->getName() ? _bitmap->getName() : "noname";
    if (_label.getName() && !_bitmap) {
        out << " Y ";
        ZamWriteString(out, _label.getName());
    } else if (_label.getName()) {
        out << " N " << bitmapName << ' ';
        ZamWriteString(out, _label.getName());
    } else {
        out << " B " << bitmapName;
    }
    // Written under the same flag that the reader tests, so the period is present exactly when it
    // is expected.
    if (isRepeat())
        out << ' ' << _repeatPeriod;
}

void ZamButton::setBitmap(ZamBitmap* bitmap)
{
    // Setting the same bitmap again must leave the lock count alone; unlocking first could give up
    // the last lock on a bitmap still in use.
    if (bitmap == _bitmap)
        return;
    if (_bitmap)
        _bitmap->unLock();
    _bitmap = bitmap;
    if (_bitmap)
        _bitmap->lock();
}

void ZamButton::setRepeat(int repeat)
{
    if (repeat)
        _flags |= repeatFlag;
    else
        _flags &= ~repeatFlag;
}

ZamButtonTimer* ZamButton::getRepeatTimer()
{
    return repeatTimer;
}

// The caller must make sure that a timer exists, since it is used without a test. The shared
// pointer is cleared first, which is how doIt learns after a callback that its timer is gone, and
// the fired state is read before the delete.
int ZamButton::stopRepeating()
{
    ZamButtonTimer* timer = repeatTimer;
    repeatTimer = nullptr;
    timer->suspend();
    const int fired = timer->hasFired();
    delete timer;
    return fired;
}

// The look.

void ZamButton::setOverwrite(int overwrite)
{
    ZamGadget::setOverwrite(overwrite);
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->setOverwrite(this, overwrite);
}

void ZamButton::setMode(ZamDrawMode mode)
{
    ZamGadget::setMode(mode);
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->setMode(this, mode);
}

void ZamButton::invert(int arg)
{
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->invert(this, arg);
}

void ZamButton::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    checkLook();
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->draw(this, port, t, clip);
}

void ZamButton::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                          const ZamRegion* clip) const
{
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->drawFocus(this, port, palette, t, clip);
}

void ZamButton::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (const ZamButtonLFHandler* handler = handlerOf(this))
        handler->computeFocusRegion(this, region, t);
}

const char* ZamButton::getDefaultInteractor() const
{
    // Skips the first three letters of the class name, so "ZamButton" gives "Button" without a new
    // string.
    return ZamButton::_classinfo->getName() + 3;
}

void ZamButton::activate()
{
    callCallbacks(ZamGraphic::_callbackSymbol);
}

// Events.

void ZamButton::toggleLook()
{
    invert(0);
    reDraw();
}

int ZamButton::isMnemonic(const ZamEvent& event) const
{
    return _label.matchesMnemonic(getDisplay(), event.data.code);
}

int ZamButton::handleEvent(ZamEvent& event)
{
    if (!isSensitive()) {
        if (repeatTimer) {
            stopRepeating();
            if (isInverted())
                toggleLook();
        }
        return 0;
    }
    const int buttonsDown = (event.modifiers & mouseButtons) != 0;
    switch (event.type) {
    case ZamEvFocusIn:
        setFocus(1);
        return 1;
    case ZamEvFocusOut:
        setFocus(0);
        return 1;
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        if (event.data.code != 1)
            return 0;
        if (!isInverted())
            toggleLook();
        // The timer is created only if no repetition is under way. Its first call comes after a
        // full period, not on the press itself.
        if (isRepeat() && !repeatTimer) {
            repeatTimer = new ZamButtonTimer(getDisplay(), this);
            repeatTimer->run(0, static_cast<int>(_repeatPeriod));
        }
        return 1;
    case ZamEvButtonDragged: {
        // A repeating button keeps its pressed look wherever the pointer is dragged.
        if (isRepeat())
            return 1;
        if (event.data.code != 1)
            return 0;
        ZamRect box;
        boundingBox(box, nullptr);
        // Both edges count as inside: with x 10 and width 20, positions 10 to 30 are accepted.
        const bool inside = box.x <= event.x &&
                            static_cast<long>(event.x) <= static_cast<long>(box.x) + box.width &&
                            box.y <= event.y &&
                            static_cast<long>(event.y) <= static_cast<long>(box.y) + box.height;
        // Flips only when the pointer crosses the border, so dragging off shows the button
        // released and dragging back presses it again.
        if (isInverted() != inside)
            toggleLook();
        return 1;
    }
    case ZamEvButtonUp: {
        if (event.data.code != 1)
            return 0;
        // A repeating button released before its first period still gets one call. With a period
        // of 200, a release after 150 milliseconds calls here; one after 250 does not, as the
        // timer has already called.
        bool call = repeatTimer && !stopRepeating();
        if (isInverted()) {
            toggleLook();
            // A button that does not repeat is called only if it is still pressed, so dragging off
            // before the release cancels the click.
            call = call || !isRepeat();
        }
        // Last: the callback may delete the button.
        if (call)
            activate();
        return 1;
    }
    case ZamEvKeyDown: {
        // Without a holder, or with a port that is not a view, the pointer is null and the key is
        // handled as usual; only a view known to be unmapped refuses it.
        auto* view = _holder ? dynamic_cast<ZamView*>(_holder->getPort()) : nullptr;
        if (view && !view->isMapped())
            return 0;
        if (event.data.code == ZamKeyTab || buttonsDown)
            return 0;
        // The auto-repeat of a held key keeps the button pressed.
        if (event.data.code == ' ' || event.data.code == ZamKeyReturn) {
            if (!isInverted())
                toggleLook();
            return 1;
        }
        if (!isMnemonic(event))
            return 0;
        // The two flips flash the button and leave it unpressed, so the key's release finds it not
        // inverted and does not call a second time.
        toggleLook();
        toggleLook();
        activate();
        return 1;
    }
    case ZamEvKeyUp:
        if (event.data.code == ZamKeyTab || !isInverted() || buttonsDown)
            return 0;
        toggleLook();
        activate();
        return 1;
    default:
        return 0;
    }
}

ZAM_MODULE_INITIALIZER(z221button)
{
    // The message label's module must run first, because its class info is passed as the base
    // class below.
    z221msglabel();
    ZamButton::_classinfo =
        new ZamGraphicClassInfo("ZamButton", ZamMessageLabel::_classinfo, ZamButton::read);
}
