// Dialogs.  The dialog sees key events before its gadgets: Return, pressed
// and released on the dialog, works its default button as a click would,
// and the press marks the button as the container's key graphic so that a
// release whose press went elsewhere is left alone (the container makes
// the focused graphic its key graphic at every press, so the dialog also
// remembers that the last press was its own).  A button that takes
// the focus becomes the default, when the dialog has one, so that Return
// always works the button that looks pressed.
//
// While a recording is replayed the dialog cannot run the view's modal
// loop, whose events would compete with the replayed ones: it replays one
// recorded event at a time until they hide it, and serves ordinary events
// once the recording is exhausted.
#include <zamkit/panels/dialog.h>

#include <zamkit/base/display.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>
#include <zamkit/render/eventplayer.h>
#include <zamkit/render/region.h>

#include <cstring>
#include <sstream>
#include <string>

// Runs a modal panel from its description to the user's answer. The "apply" and "cancel" callbacks
// and the Escape handlers lead to apply and cancel, which set the cancelled flag and then hide the
// dialog; hiding is what ends wait, after which the caller reads isCancelled. The default button
// is a bare pointer shared by the key handlers, the drawing and the resizing, so reading a new
// panel or removing that button has to clear it.
ZAM_USE_MODULE(z221button);

namespace {

void DialogApplyCB(ZamGraphic* graphic, void*)
{
    if (ZamDialog* dialog = ZamDialog::of(graphic))
        dialog->apply();
}

void DialogCancelCB(ZamGraphic* graphic, void*)
{
    if (ZamDialog* dialog = ZamDialog::of(graphic))
        dialog->cancel();
}

void DialogFocusInCB(ZamGraphic* graphic, void*)
{
    ZamDialog* dialog = ZamDialog::of(graphic);
    auto* button = dynamic_cast<ZamButton*>(graphic);
    // Focus moves an existing default but does not create one: where no default button was set,
    // Return stays with the gadgets.
    if (dialog && button && dialog->getDefaultButton() && dialog->getDefaultButton() != button)
        dialog->setDefaultButton(button, 1);
}

bool isReturn(const ZamEvent& event)
{
    // Return with Control held is left to the gadgets.
    return event.data.code == ZamKeyReturn && !(event.modifiers & ZamModControl);
}

const ZamButtonLFHandler* buttonLook(ZamDisplay* display)
{
    return static_cast<const ZamButtonLFHandler*>(
        display->getObjectLFHandler(ZamButton::_classinfo));
}

} // namespace

ZamDialog::ZamDialog(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                     unsigned long properties, void* transientFor)
    : ZamGadgetContainer(display, name, title, r, properties, 0, 0, transientFor)
{
    init();
}

ZamDialog::ZamDialog(ZamDisplay* display, const char* name, const char* title,
                     const char* fileName, const ZamRect* r)
    : ZamDialog(display, name, title, fileName, 0, r, nullptr)
{
}

ZamDialog::ZamDialog(ZamDisplay* display, const char* name, const char* title,
                     const char* fileName, unsigned long properties, const ZamRect* r,
                     void* transientFor)
    : ZamGadgetContainer(display, name, title, r ? *r : ZamRect(0, 0, 100, 100), properties, 0,
                         0, transientFor)
{
    init();
    readFile(fileName);
    // The 100 by 100 given to the base class lasts only until the file has been read.
    if (!r)
        ZamView::resize(getWidth(), getHeight());
}

ZamDialog::~ZamDialog() = default;

void ZamDialog::init()
{
    registerCallback("apply", DialogApplyCB);
    registerCallback("cancel", DialogCancelCB);
}

ZamDialog* ZamDialog::of(const ZamGraphic* graphic)
{
    return dynamic_cast<ZamDialog*>(ZamContainer::getContainer(graphic));
}

void ZamDialog::fill(const char* description)
{
    // The default is forgotten before the length test, so even a null or one-character description
    // leaves the dialog without one.
    _defaultButton = nullptr;
    if (!description || std::strlen(description) < 2)
        return;
    // The texts in ZamDialogPanels open with a "// Zam Version" line, which is what sends them to
    // read. A file name starting with two slashes would be taken for a description too.
    if (description[0] == '/' && description[1] == '/') {
        std::istringstream in{std::string(description)};
        read(in);
    } else {
        readFile(description);
    }
    applyResize(1.0f, 1.0f, 0);
    ZamView::resize(getWidth(), getHeight());
}

// Showing and hiding.

void ZamDialog::show()
{
    ZamRect box;
    boundingBox(box);
    const long screenWidth = getDisplay()->getScreenWidth();
    const long screenHeight = getDisplay()->getScreenHeight();
    long x = box.x;
    long y = box.y;
    // On a screen 1000 wide, a dialog 300 wide at x = 800 ends at 1100, so x drops by 100 to 700
    // and the right edges meet.
    if (x + static_cast<long>(box.width) > screenWidth)
        x -= x + static_cast<long>(box.width) - screenWidth;
    if (y + static_cast<long>(box.height) > screenHeight)
        y -= y + static_cast<long>(box.height) - screenHeight;
    if (x != box.x || y != box.y)
        move(ZamPoint(x, y));
    if (!isViewable())
        ZamGadgetContainer::show();
    raise();
    // Set again on each show, also when the dialog was already viewable, so that hiding it by any
    // way other than apply counts as cancelling.
    _cancelled = 1;
}

void ZamDialog::apply()
{
    // The flag is settled before hide, because hiding releases the caller of wait, who then reads
    // it.
    _cancelled = 0;
    hide();
}

void ZamDialog::cancel()
{
    _cancelled = 1;
    hide();
}

void ZamDialog::wait(int grab, ZamCursor* cursor)
{
    if (!ZamGetWorkingEventPlayer())
        showModal(grab, cursor);
    else
        replayWait(grab, cursor);
}

void ZamDialog::replayWait(int grab, ZamCursor* cursor)
{
    ZamDisplay* display = getDisplay();
    show();
    // The grab and the loop below both need a mapped dialog; without this wait the loop could end
    // before it began.
    while (!isMapped())
        display->waitAndDispatchEvents();
    if (grab)
        this->grab(cursor);
    while (isMapped()) {
        // The player is fetched anew in each round, since the replayed events can finish the
        // recording while the dialog is still up.
        ZamEventPlayer* player = ZamGetWorkingEventPlayer();
        if (player && player->isPlaying())
            player->playOnce(display, 0);
        else
            display->waitAndDispatchEvents();
    }
    if (grab)
        unGrab();
    else
        display->sync();
}

// The default button.

void ZamDialog::setDefaultButton(ZamButton* button, int redraw)
{
    if (button == _defaultButton)
        return;
    ZamRegion region(2);
    if (_defaultButton) {
        // computeDefaultButtonRegion works on _defaultButton, so the old frame is collected before
        // the pointer changes and the new one after it. One redraw then covers both.
        if (redraw)
            computeDefaultButtonRegion(region, getTransformer());
        _defaultButton->setDefault(0);
    }
    _defaultButton = button;
    if (button) {
        button->setDefault(1);
        if (redraw)
            computeDefaultButtonRegion(region, getTransformer());
    }
    if (redraw && region.count() != 0)
        reDraw(&region);
}

void ZamDialog::drawDefaultButton(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    drawFocus(port, t, clip);
    if (_defaultButton)
        buttonLook(getDisplay())->drawButtonAsDefault(_defaultButton, port, t, clip);
}

void ZamDialog::computeDefaultButtonRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (_defaultButton)
        buttonLook(getDisplay())->computeDefaultButtonRegion(_defaultButton, region, t);
}

void ZamDialog::afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    drawFocus(port, t, clip);
    drawDefaultButton(port, t, clip);
}

// Objects.

void ZamDialog::addObject(ZamGraphic* graphic, int redraw)
{
    ZamContainer::addObject(graphic, redraw);
    // Both overloads install the focus callback themselves, so a button takes part whether or not
    // it is added under a name.
    if (dynamic_cast<ZamButton*>(graphic))
        graphic->addCallback(ZamGadget::_focusInSymbol, DialogFocusInCB, nullptr);
}

void ZamDialog::addObject(const char* name, ZamGraphic* graphic, int redraw)
{
    ZamContainer::addObject(name, graphic, redraw);
    if (dynamic_cast<ZamButton*>(graphic))
        graphic->addCallback(ZamGadget::_focusInSymbol, DialogFocusInCB, nullptr);
}

int ZamDialog::removeObject(ZamGraphic* graphic, int redraw)
{
    // Cleared before the removal so that the key and drawing code cannot reach a button that has
    // left the dialog.
    if (graphic && graphic == _defaultButton)
        _defaultButton = nullptr;
    return ZamGadgetContainer::removeObject(graphic, redraw);
}

void ZamDialog::handleResize(ZamRect& r)
{
    ZamRegion region(2);
    // Collected once at the old layout and once at the new, so that the frame is erased where it
    // was and drawn where it now is.
    computeDefaultButtonRegion(region, getTransformer());
    ZamGadgetContainer::handleResize(r);
    computeDefaultButtonRegion(region, getTransformer());
    if (region.count() != 0)
        reDraw(&region);
}

// Keys.

void ZamDialog::handleInput(ZamEvent& event)
{
    if (event.type == ZamEvKeyDown) {
        // Any key press cancels a pending Return: with Return down, another key down, Return up,
        // the release no longer works the button.
        _enterPressed = 0;
        if (handleKeyDown(event))
            return;
    }
    if (event.type == ZamEvKeyUp && handleKeyUp(event))
        return;
    ZamGadgetContainer::handleInput(event);
}

int ZamDialog::handleKeyDown(ZamEvent& event)
{
    return handleEnterKeyDown(event);
}

int ZamDialog::handleKeyUp(ZamEvent& event)
{
    return handleEnterKeyUp(event);
}

int ZamDialog::handleEnterKeyDown(ZamEvent& event)
{
    // Returning 0 passes the event on to the container and its gadgets.
    if (!isReturn(event) || !_defaultButton || !isMapped())
        return 0;
    _defaultButton->invert(1);
    setKeyGraphic(_defaultButton);
    _enterPressed = 1;
    reDrawObj(_defaultButton);
    return 1;
}

int ZamDialog::handleEnterKeyUp(ZamEvent& event)
{
    if (!isReturn(event) || !_defaultButton || !_enterPressed ||
        getKeyGraphic() != _defaultButton)
        return 0;
    _enterPressed = 0;
    ZamButton* button = _defaultButton;
    button->invert(1);
    reDrawObj(button);
    setKeyGraphic(nullptr);
    // The callbacks come last, after the button's look and the key state are restored, because
    // they may hide the dialog or choose another default button.
    callCallbacks(ZamGraphic::_callbackSymbol, button);
    return 1;
}

int ZamDialog::handleEscapeKeyDown(ZamEvent& event)
{
    // The press is only swallowed, which keeps it from the gadgets; the cancelling happens on
    // release.
    return event.data.code == ZamKeyEscape ? 1 : 0;
}

int ZamDialog::handleEscapeKeyUp(ZamEvent& event)
{
    if (event.data.code != ZamKeyEscape)
        return 0;
    cancel();
    return 1;
}

ZAM_MODULE_INITIALIZER(z221dialog)
{
    z221gadcontain();
    z221button();
}
