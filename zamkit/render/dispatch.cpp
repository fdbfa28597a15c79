// Dispatch: from an X event to the view of its window, and through the
// delivery table of mainloop.h to the view that takes it.
#include <zamkit/render/mainloop.h>

#include <zamkit/base/display.h>
#include <zamkit/render/event.h>
#include <zamkit/render/eventplayer.h>
#include <zamkit/render/shell.h>
#include <zamkit/render/view.h>

namespace {

// The top-level view the event's view belongs to: itself, its nearest
// top-level ancestor, or else its outermost one.
ZamAbstractView* shellOf(ZamAbstractView* view)
{
    while (!view->isTopWindow() && view->getParent())
        view = view->getParent();
    return view;
}

bool isInput(int type)
{
    switch (type) {
    case ZamEvKeyUp:
    case ZamEvKeyDown:
    case ZamEvButtonDown:
    case ZamEvButtonUp:
    case ZamEvEnterWindow:
    case ZamEvPointerMoved:
    case ZamEvButtonDragged:
    case ZamEvFocusIn:
    case ZamEvDoubleClick:
    case 20:
    case 21:
    case 22:
    case ZamEvMultiClick:
        return true;
    default:
        return false;
    }
}

// A view in the grab list without an X grab keeps input from the other
// shells; with an X grab the server does that itself.
bool keptOutByGrab(ZamAbstractView* view, const ZamEvent& event)
{
    ZamAbstractView* grabbing = view->getDisplay()->getFirstGrabbingView();
    if (!grabbing || grabbing->isGrabbing() || shellOf(view) == grabbing)
        return false;
    return isInput(event.type);
}

// A view that is no longer shown keeps no keys: they would be typed over
// the windows the user sees and go to one that is gone.
void dropFocusInside(ZamAbstractView* view)
{
    ZamDisplay* display = view->getDisplay();
    for (ZamAbstractView* inside = display->getFocusView(); inside; inside = inside->getParent())
        if (inside == view) {
            _ZamDropFocus(display);
            return;
        }
}

// Whether the destroy event tells that the view's window went, where a
// window manager's close only asks for it to go.  The toolkit destroys a
// view's window only once the views table no longer leads to the view, so
// the destroy that reaches one is another client's.
bool destroysItsWindow(const ZamAbstractView* view, const ZamEvent& event)
{
    return event.xEvent && event.xEvent->type == DestroyNotify &&
           event.xEvent->xdestroywindow.window == view->getDrawable();
}

// What the server tells of a mapped window that another client destroys
// (it is unmapped, the focus and the pointer leave it) comes before its
// destroy, when the window is gone already; so may an exposure that was
// still queued.  Once the destroy has come, it is handled first and what
// came before dropped, so that the view forgets its window before anything
// asks the server about it or draws in it.
bool mayComeBeforeItsDestroy(const XEvent& event)
{
    switch (event.type) {
    case Expose:
    case UnmapNotify:
    case FocusIn:
    case FocusOut:
    case EnterNotify:
    case LeaveNotify:
        return true;
    default:
        return false;
    }
}

// Takes the destroy of the event's window out of the queue when it has
// come.  The unmap that starts a destroy may arrive alone, the rest
// following: handled then, it would give the keys up with a focus-out
// that draws in the window that is gone.  So an unmap of a view's own
// window waits for all the server has sent before it (one round trip),
// which holds the destroy when there is one.  The focus and the pointer
// leave a window only once it is unmapped, after that unmap.
bool takeItsDestroy(Display* x, const XEvent& event, XEvent& destroyed)
{
    if (XCheckTypedWindowEvent(x, event.xany.window, DestroyNotify, &destroyed))
        return true;
    if (event.type != UnmapNotify || event.xunmap.window != event.xunmap.event)
        return false;
    XSync(x, False);
    return XCheckTypedWindowEvent(x, event.xany.window, DestroyNotify, &destroyed);
}

// Events that reach every view, sensitive or not; false for the others.
// Only a ZamView keeps the mapped flag.
bool deliverStructure(ZamAbstractView* view, ZamEvent& event)
{
    switch (event.type) {
    case ZamEvNone:
        return true;
    case ZamEvExpose:
        view->callExpose(event);
        return true;
    case ZamEvDestroy:
        if (destroysItsWindow(view, event))
            view->windowDestroyed();
        view->callDestroy();
        return true;
    case ZamEvResize: {
        ZamRect rect(event.x, event.y, static_cast<unsigned int>(event.w),
                     static_cast<unsigned int>(event.h));
        view->callResize(rect);
        return true;
    }
    case ZamEvMap:
    case ZamEvUnmap:
        if (auto* concrete = dynamic_cast<ZamView*>(view))
            concrete->setMapped(event.type == ZamEvMap);
        if (event.type == ZamEvUnmap)
            dropFocusInside(view);
        return true;
    default:
        return false;
    }
}

// Focus changes that only tell that a grab began or ended.  The views that
// grab (posted menus, modal dialogs) take the keys and give them back
// themselves; the window the server names at a grab's end, which can be
// one just hidden, is not where the user put the focus.
bool followsAGrab(const ZamEvent& event)
{
    if (!event.xEvent || (event.xEvent->type != FocusIn && event.xEvent->type != FocusOut))
        return false;
    return event.xEvent->xfocus.mode == NotifyGrab || event.xEvent->xfocus.mode == NotifyUngrab;
}

// The deepest view of the display whose window shows at the point of the
// root window, with the point in its window; null over none.
ZamAbstractView* viewAt(ZamDisplay* display, int rootX, int rootY, ZamPoint& at)
{
    Display* x = display->getXDisplay();
    const Window root = display->getRootWindow();
    ZamAbstractView* found = nullptr;
    for (Window in = root; in;) {
        int wx, wy;
        Window child = None;
        if (!XTranslateCoordinates(x, root, in, rootX, rootY, &wx, &wy, &child))
            break;
        if (ZamAbstractView* view = display->getView(in)) {
            found = view;
            at = ZamPoint(wx, wy);
        }
        in = child;
    }
    return found;
}

// A key that reached a top-level window with the pointer outside it, the
// window manager having given that window the keyboard, goes where it
// would go without one: to the view under the pointer in the program's
// windows; over none of them, to the window's main view.  Null when the
// pointer is in the window after all, or while a grab keeps the keys
// where they come.
ZamAbstractView* aimedFromOutside(ZamAbstractView* view, ZamEvent& event)
{
    ZamDisplay* display = view->getDisplay();
    if (!view->isTopWindow() || display->getFirstGrabbingView() || !event.xEvent ||
        (event.xEvent->type != KeyPress && event.xEvent->type != KeyRelease))
        return nullptr;
    ZamPoint at;
    ZamAbstractView* under =
        event.xEvent->xkey.same_screen ? viewAt(display, event.gx, event.gy, at) : nullptr;
    if (under && _ZamOutermostView(under) == view)
        return nullptr;
    if (!under) {
        under = view->mainView();
        if (under == view)
            return nullptr;
        Window child;
        XTranslateCoordinates(display->getXDisplay(), display->getRootWindow(),
                              under->getDrawable(), event.gx, event.gy, &at.x, &at.y, &child);
    }
    event.x = at.x;
    event.y = at.y;
    return under;
}

// Focus changes and keys, routed by shells; false when the event goes to
// its own view.
bool deliverRouted(ZamAbstractView* view, ZamEvent& event)
{
    ZamDisplay* display = view->getDisplay();
    ZamAbstractView* focus = display->getFocusView();
    switch (event.type) {
    case ZamEvFocusIn: {
        if (followsAGrab(event) || _ZamInSameShell(focus, view) || !view->isViewable())
            return true;
        ZamAbstractView* last = _ZamGetLastFocusOfShell(view);
        display->setFocusView(last);
        last->callInput(event);
        return true;
    }
    case ZamEvFocusOut:
        if (followsAGrab(event))
            return true;
        if (!focus)
            return false;
        // A shell the focus has left already, as a dialog that closed.
        if (!_ZamInSameShell(focus, view))
            return true;
        focus->callInput(event);
        display->setFocusView(nullptr);
        return true;
    case ZamEvKeyUp:
    case ZamEvKeyDown:
        if (event.modifiers & ZamModMeta) {
            char mnemonic = static_cast<char>(event.data.code & 0xFF);
            if (ZamAbstractView* owner = _ZamViewForMnemonic(focus ? focus : view, mnemonic)) {
                owner->callInput(event);
                return true;
            }
        }
        // A view that holds the focus only for its shell took no keys:
        // they go where the pointer is, as without a window manager.
        if (!focus || focus->holdsFocusForShell()) {
            ZamAbstractView* aimed = aimedFromOutside(view, event);
            if (!aimed)
                return false;
            aimed->callInput(event);
            return true;
        }
        focus->callInput(event);
        return true;
    default:
        return false;
    }
}

} // namespace

int ZamDisplayDispatchEvent(ZamDisplay* display, XEvent* event)
{
    if (event->type == MappingNotify &&
        (event->xmapping.request == MappingModifier || event->xmapping.request == MappingKeyboard))
        XRefreshKeyboardMapping(&event->xmapping);
    ZamAbstractView* view = display->getView(event->xany.window);
    if (!view)
        return 0;
    XEvent destroyed;
    if (mayComeBeforeItsDestroy(*event) &&
        takeItsDestroy(display->getXDisplay(), *event, destroyed)) {
        ZamViewManageEvent(view, &destroyed);
        return 1;
    }
    ZamViewManageEvent(view, event);
    return 1;
}

int ZamDispatchEvent(XEvent* event)
{
    ZamDisplay* display = ZamGetDisplay(event->xany.display);
    return display ? ZamDisplayDispatchEvent(display, event) : 1;
}

void ZamViewManageEvent(ZamAbstractView* view, XEvent* xEvent)
{
    ZamEvent event;
    ZamDisplayDecodeEvent(view->getDisplay(), xEvent, event);
    if (deliverStructure(view, event) || !view->isSensitive())
        return;
    if (event.type == ZamEvButtonDragged)
        ZamSkipMotionEvents(view, event);
    // The recorder knows views by their names, which ZamViews carry.
    if (ZamRecordingEvents()) {
        if (auto* named = dynamic_cast<ZamView*>(view))
            ZamAddEventRecord(named, event);
    }
    if (keptOutByGrab(view, event))
        return;
    ZamViewGuard guard(view);
    if (event.type == ZamEvButtonDown && view->pressTakesFocus(event)) {
        view->setFocus(&event);
        if (!guard.isAlive())
            return;
    }
    if (!deliverRouted(view, event))
        view->callInput(event);
}
