// TavView and its window.  The window is a container of the GUI toolkit
// on the director's own display.  What fills the view (a stage) is told of
// the window's input before the gadgets are, of its resizing, and draws
// around the gadgets through the view's virtual members, so the window
// needs nothing of stages; a bare view, such as the one a scene sits in,
// leaves all of it to the container.
#include "core/viewwindow.h"

#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/makeup.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

namespace tavkit {

namespace {

unsigned short buttonOf(unsigned short bit)
{
    switch (bit) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
    }
}

// The GUI toolkit's code of a key the layer's events carry as a keysym:
// the named keys have codes of their own, Return, Escape and the typed
// characters keep their keysym.
unsigned short zamKeyOf(unsigned long keysym)
{
    switch (keysym) {
    case XK_Delete: return ZamKeyDelete;
    case XK_Up: return ZamKeyUp;
    case XK_Left: return ZamKeyLeft;
    case XK_Down: return ZamKeyDown;
    case XK_Right: return ZamKeyRight;
    case XK_Home: return ZamKeyHome;
    case XK_End: return ZamKeyEnd;
    case XK_Prior: return ZamKeyPrior;
    case XK_Next: return ZamKeyNext;
    case XK_Insert: return ZamKeyInsert;
    case XK_Help: return ZamKeyHelp;
    default:
        if (keysym >= XK_F1 && keysym <= XK_F19)
            return (unsigned short)(ZamKeyF0 + (keysym - XK_F1 + 1));
        return (unsigned short)(keysym & 0xFFFF);
    }
}

// Whether a press on the graphic gives it the keys: a gadget that can hold
// the focus and is not greyed.
bool takesKeys(const ZamGraphic* graphic)
{
    const auto* gadget = dynamic_cast<const ZamGadget*>(graphic);
    return gadget && gadget->isFocusable() && gadget->isActive() && gadget->isSensitive();
}

} // namespace

TavEvent toTavEvent(const ZamEvent& e)
{
    TavEvent event;
    // Roles and producers count clicks themselves.
    event.type = e.type == ZamEvDoubleClick || e.type == ZamEvMultiClick ? TavEvButtonDown : e.type;
    event.x = float(e.x);
    event.y = float(e.y);
    event.globalX = float(e.gx);
    event.globalY = float(e.gy);
    event.time = e.time;
    if (e.modifiers & ZamModShift)
        event.modifiers |= TavModShift;
    if (e.modifiers & ZamModControl)
        event.modifiers |= TavModControl;
    if (e.modifiers & ZamModMeta)
        event.modifiers |= TavModAlt;
    if (e.type == ZamEvKeyDown || e.type == ZamEvKeyUp) {
        event.key = e.data.code;
        if (e.xEvent && (e.xEvent->type == KeyPress || e.xEvent->type == KeyRelease)) {
            event.key = XLookupKeysym(&e.xEvent->xkey, 0);
            // The GUI toolkit folds Control into the control character it
            // gives; with the bare keysym Control must stay in the event.
            if (e.xEvent->xkey.state & ControlMask)
                event.modifiers |= TavModControl;
        }
    } else {
        event.button = buttonOf(e.data.code);
    }
    return event;
}

ZamEvent toZamEvent(const TavEvent& e)
{
    ZamEvent event;
    event.type = e.type;
    event.x = int(e.x);
    event.y = int(e.y);
    event.gx = int(e.globalX);
    event.gy = int(e.globalY);
    event.time = uint32_t(e.time);
    if (e.modifiers & TavModShift)
        event.modifiers |= ZamModShift;
    if (e.modifiers & TavModControl)
        event.modifiers |= ZamModControl;
    if (e.modifiers & TavModAlt)
        event.modifiers |= ZamModMeta;
    if (e.type == TavEvKeyDown || e.type == TavEvKeyUp) {
        event.data.code = zamKeyOf(e.key);
    } else if (e.button >= 1 && e.button <= 4) {
        const unsigned short bit = (unsigned short)(1u << (e.button - 1));
        event.data.code = bit;
        // A drag holds its button down, as the server reports it.
        if (e.type == TavEvButtonDragged)
            event.modifiers |= bit;
    }
    return event;
}

ViewWindow::ViewWindow(TavView* view, ZamDisplay* display, const Tav2dRect& r,
                         const char* title)
    : ZamContainer(display, title && *title ? title : "tavstage", title && *title ? title : " ",
                   ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                           unsigned(std::max(1, r.height))),
                   0, 0),
      laidWidth_(getWidth()), laidHeight_(getHeight()), view_(view)
{
    setDestroyCallback(&ViewWindow::closed, this);
}

ViewWindow::ViewWindow(TavView* view, ZamAbstractView* parent, const Tav2dRect& r)
    : ZamContainer(parent,
                   ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                           unsigned(std::max(1, r.height))),
                   0, 0),
      laidWidth_(getWidth()), laidHeight_(getHeight()), view_(view)
{
}

void ViewWindow::closed(ZamView*, void* data)
{
    auto* window = static_cast<ViewWindow*>(data);
    if (window->view_)
        window->view_->quit();
}

void ViewWindow::giveKeysTo(ZamGraphic* gadget)
{
    if (!gadget || takesKeys(gadget))
        keys_ = gadget;
}

int ViewWindow::pressTakesFocus(const ZamEvent& press) const
{
    ZamGraphic* hit = contains(ZamPoint(press.x, press.y));
    return !hit || takesKeys(hit);
}

ZamAbstractView* ViewWindow::mainView()
{
    const Window keys = contents_ ? contents_->keysWindow() : 0;
    if (ZamAbstractView* view = keys ? getDisplay()->getView(keys) : nullptr)
        return view;
    return ZamContainer::mainView();
}

void ViewWindow::handleInput(ZamEvent& event)
{
    trackBalloon(event);
    const bool press = event.type == ZamEvButtonDown || event.type == ZamEvDoubleClick ||
                       event.type == ZamEvMultiClick;
    if (contents_ && contents_->input(toTavEvent(event))) {
        // What fills the window used the press, wherever it landed.
        if (press)
            takeFocus(event);
        return;
    }
    // A press goes to what lies under it, even when it counts as the
    // second click of one begun on another gadget.
    if (press) {
        _lastPressed = contains(ZamPoint(event.x, event.y));
        if (!_lastPressed || takesKeys(_lastPressed)) {
            // On the window's empty place the press gives the keys to the
            // window, where the field that had them keeps them.
            if (_lastPressed)
                keys_ = _lastPressed;
            takeFocus(event);
        }
    }
    ZamContainer::handleInput(event);
}

void ViewWindow::takeFocus(ZamEvent& press)
{
    if (getDisplay()->getFocusView() != this)
        ZamAbstractView::setFocus(&press);
}

int ViewWindow::dispatchToObjects(ZamEvent& event)
{
    if (event.type != ZamEvKeyDown && event.type != ZamEvKeyUp)
        return ZamContainer::dispatchToObjects(event);
    // Never to the gadget under the pointer, which may be a button that
    // does not show it would take them, or lie at a place of another
    // window (a modal dialog's keys are typed anywhere).
    return handleEvent(keys_, event);
}

int ViewWindow::removeObject(ZamGraphic* graphic, int redraw)
{
    if (graphic == keys_)
        keys_ = nullptr;
    return ZamContainer::removeObject(graphic, redraw);
}

void ViewWindow::removeObjects(int destroy, int redraw)
{
    keys_ = nullptr;
    ZamContainer::removeObjects(destroy, redraw);
}

void ViewWindow::setVisible(ZamGraphic* graphic, int visible, int redraw)
{
    if (!visible && graphic == keys_)
        keys_ = nullptr;
    ZamContainer::setVisible(graphic, visible, redraw);
}

void ViewWindow::trackBalloon(const ZamEvent& event)
{
    if (event.type != ZamEvPointerMoved && event.type != ZamEvLeaveWindow &&
        event.type != ZamEvButtonDown && event.type != ZamEvKeyDown)
        return;
    ZamGraphic* now = event.type == ZamEvPointerMoved ? contains(ZamPoint(event.x, event.y))
                                                      : nullptr;
    const ZamPoint at(event.x, event.y);
    // A tip with nothing to show where the pointer is counts as none: an
    // actor's balloon may depend on the place, or be empty.
    if (ZamToolTip* tip = now ? ZamToolTip::GetToolTip(now) : nullptr) {
        tip->reInit(this, now, at);
        ZamRect box;
        tip->boundingBox(box, getDisplay());
        if (!box.width || !box.height)
            now = nullptr;
    } else {
        now = nullptr;
    }
    if (now != pointed_) {
        if (pointed_)
            ZamToolTip::Abort(this, pointed_);
        pointed_ = now;
        if (now && ZamToolTip::IsEnabled())
            ZamToolTip::Init(this, now, at);
    } else if (now && ZamToolTip::IsEnabled()) {
        ZamToolTip::Reinit(this, now, at);
    }
}

void ViewWindow::handleResize(ZamRect& r)
{
    ZamContainer::handleResize(r);
    const Tav2dRect from(0, 0, int(laidWidth_), int(laidHeight_));
    laidWidth_ = getWidth();
    laidHeight_ = getHeight();
    if (contents_)
        contents_->resized(from, Tav2dRect(0, 0, int(laidWidth_), int(laidHeight_)));
}

void ViewWindow::beforeDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    ZamContainer::beforeDraw(port, t, clip);
    if (contents_) {
        TavCanvas canvas(view_->director(), port);
        contents_->runHooks(&canvas, 0);
    }
}

void ViewWindow::afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    if (contents_) {
        TavCanvas canvas(view_->director(), port);
        contents_->runHooks(&canvas, 1);
    }
    ZamContainer::afterDraw(port, t, clip);
}

} // namespace tavkit

void TavExitCallback::exit(TavStage*)
{
    TavExit(0);
}

TavView::TavView(TavDirector* director, const Tav2dRect& rect, const char* title)
    : window_(new tavkit::ViewWindow(this, director->display(), rect, title)),
      director_(director), rect_(rect)
{
}

TavView::TavView(TavView* parent, const Tav2dRect& rect)
    : window_(new tavkit::ViewWindow(this, parent->window(), rect)),
      director_(parent->director()), rect_(rect)
{
}

TavView::~TavView()
{
    window_->detachView();
    delete window_;
    for (TavBitmap* held : {icon_, iconMask_})
        if (held)
            held->unLock();
}

ZamContainer* TavView::window() const
{
    return window_;
}

Window TavView::xWindow() const
{
    return window_->getSystemView();
}

void TavView::show()
{
    window_->show();
    TavTrace("window shown \"%s\"", getTitle());
}

void TavView::hide()
{
    window_->hide();
    TavTrace("window hidden \"%s\"", getTitle());
}

int TavView::isShown() const
{
    return window_->isViewable();
}

int TavView::isIconified() const
{
    // A window another client destroyed is no icon either.
    if (!xWindow())
        return 0;
    Display* x = director_->xDisplay();
    Atom state = XInternAtom(x, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int iconic = 0;
    if (XGetWindowProperty(x, xWindow(), state, 0, 2, False, state, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        iconic = type == state && format == 32 && count >= 1 &&
                 reinterpret_cast<long*>(data)[0] == IconicState;
        XFree(data);
    }
    return iconic;
}

void TavView::move(int x, int y)
{
    rect_.x = x;
    rect_.y = y;
    window_->move(ZamPoint(x, y));
}

void TavView::moveResize(const Tav2dRect& r)
{
    rect_ = r;
    window_->moveResize(ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                                unsigned(std::max(1, r.height))));
}

Tav2dRect TavView::bbox() const
{
    ZamRect r;
    window_->boundingBox(r);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

Tav2dRect TavView::globalBBox() const
{
    Tav2dRect r = bbox();
    Display* x = director_->xDisplay();
    Window child;
    if (!xWindow() ||
        !XTranslateCoordinates(x, xWindow(), DefaultRootWindow(x), 0, 0, &r.x, &r.y, &child))
        r.x = r.y = 0;
    return r;
}

void TavView::setTitle(const char* title)
{
    window_->setTitle(title);
    // The event player knows a window by its name: a top-level window's is
    // its title.
    if (window_->isTopWindow() && title && *title)
        window_->setName(title);
    TavTrace("window titled \"%s\"", title ? title : "");
}

const char* TavView::getTitle() const
{
    const char* title = window_->getTitle();
    return title ? title : "";
}

void TavView::setBackground(TavColor* color)
{
    if (!color)
        return;
    background_ = color;
    const TavRGB& c = color->rgb();
    auto component = [](float v) { return (unsigned short)(std::clamp(v, 0.0f, 1.0f) * 65535); };
    window_->setBackground(director_->display()->getColor(component(c.red), component(c.green),
                                                          component(c.blue)));
    window_->reDraw(nullptr);
}

void TavView::iconBitmap(TavBitmap* bitmap, TavBitmap* mask)
{
    if (!bitmap)
        return;
    window_->iconBitmap(bitmap->zam(), mask ? mask->zam() : nullptr);
    // The window shows the new pictures: hold them and let the old go.
    bitmap->lock();
    if (mask)
        mask->lock();
    for (TavBitmap* held : {icon_, iconMask_})
        if (held)
            held->unLock();
    icon_ = bitmap;
    iconMask_ = mask;
}

void TavView::setTopMost(TavView* other)
{
    if (other)
        window_->setTransientFor(other->xWindow());
}

void TavView::setTakesKeyboard(int takes)
{
    window_->setTakesKeyboard(takes);
}

void TavView::onQuit(TavQuitFunction function, void* data)
{
    quit_ = function;
    quitData_ = data;
}

void TavView::quit()
{
    TavTrace("window closed \"%s\"", getTitle());
    if (quit_) {
        quit_(this, quitData_);
        return;
    }
    TavExitCallback fallback;
    (exitCallback_ ? exitCallback_ : &fallback)->exit(nullptr);
}

