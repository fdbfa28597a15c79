// Shell searches.  Views of one shell are recognised without asking the
// server when they share their outermost view; otherwise both windows are
// followed up to their shell windows.  Every X query that fails ends its
// branch quietly.
#include <zamkit/render/shell.h>

#include <zamkit/base/display.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/event.h>

#include <vector>

namespace {

bool hasWindowState(Display* display, Window window)
{
    // The atom is looked up but not created: when no client has ever made it, no window can carry
    // the property and the server need not be asked again.
    Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return false;
    Atom type = None;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    // A read of length 0 transfers no data. The type alone tells whether the property exists: it
    // stays None when the window lacks it.
    int status = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                    &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type != None;
}

// The window's parent, or 0 when the tree cannot be queried.
Window parentOf(Display* display, Window window, Window& root)
{
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // The root window has no parent, so it gives 0 just as a failed query does; loops that climb
    // the tree end on either.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// Tests a window's own view before its children, and follows the children in the server's order,
// lowest first. A window without a view is still searched, since views may lie deeper inside it.
// The first match ends the loops on every level.
template <typename Answers>
ZamAbstractView* searchTree(ZamDisplay* display, Window window, Answers answers)
{
    if (ZamAbstractView* view = display->getView(window))
        if (answers(view))
            return view;
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display->getXDisplay(), window, &root, &parent, &children, &count))
        return nullptr;
    ZamAbstractView* found = nullptr;
    for (unsigned int i = 0; i < count && !found; i++)
        found = searchTree(display, children[i], answers);
    if (children)
        XFree(children);
    return found;
}

// The search starts at the shell window and not at the view, so views beside or above the given
// one are reached too.
template <typename Answers>
ZamAbstractView* searchShell(ZamAbstractView* view, Answers answers)
{
    ZamAbstractView* outermost = _ZamOutermostView(view);
    ZamDisplay* display = outermost->getDisplay();
    Window shell = _ZamGetShellWindow(display->getXDisplay(), outermost->getDrawable());
    return shell ? searchTree(display, shell, answers) : nullptr;
}

} // namespace

Window _ZamGetShellWindow(Display* display, Window window)
{
    while (window) {
        // The property is tested before the parent, so under a window manager that puts windows in
        // frames the climb stops at the managed window and does not go on to the frame around it.
        if (hasWindowState(display, window))
            return window;
        Window root = 0;
        Window parent = parentOf(display, window, root);
        if (!parent)
            return 0;
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

ZamAbstractView* _ZamOutermostView(ZamAbstractView* view)
{
    while (view->getParent())
        view = view->getParent();
    return view;
}

int _ZamInSameShell(ZamAbstractView* a, ZamAbstractView* b)
{
    if (!a || !b)
        return 0;
    ZamAbstractView* outerA = _ZamOutermostView(a);
    ZamAbstractView* outerB = _ZamOutermostView(b);
    // The cheap test comes first and spares the climbs through the window tree, which take several
    // round trips to the server.
    if (outerA == outerB || outerA->getDrawable() == outerB->getDrawable())
        return 1;
    Window shellA = _ZamGetShellWindow(outerA->getDisplay()->getXDisplay(), outerA->getDrawable());
    Window shellB = _ZamGetShellWindow(outerB->getDisplay()->getXDisplay(), outerB->getDrawable());
    // Without the first test two failed climbs, both 0, would pass for one shell.
    return shellA && shellA == shellB;
}

void _ZamDropFocus(ZamDisplay* display)
{
    ZamAbstractView* focus = display->getFocusView();
    if (!focus)
        return;
    ZamEvent out;
    out.type = ZamEvFocusOut;
    // The focus-out goes out while the display still names the view as its focus.
    focus->callInput(out);
    display->setFocusView(nullptr);
}

ZamAbstractView* _ZamGetLastFocusOfShell(ZamAbstractView* view)
{
    if (view->hasShellFocus())
        return view;
    // The walk through the table only collects the views that hold a focus for some shell. Whether
    // a holder is in this view's shell is tested afterwards, as that may need the server.
    std::vector<ZamAbstractView*> holders;
    if (ZamHashTable* views = view->getDisplay()->getViews())
        views->mapHash(
            [](const void*, void* value, void* arg) {
                auto* candidate = static_cast<ZamAbstractView*>(value);
                if (candidate->hasShellFocus())
                    static_cast<std::vector<ZamAbstractView*>*>(arg)->push_back(candidate);
            },
            &holders);
    for (ZamAbstractView* holder : holders)
        if (_ZamInSameShell(holder, view))
            return holder;
    view->holdFocusForShell();
    return view;
}

int ZamIsActiveView(ZamAbstractView* view)
{
    if (!view || !view->getDrawable())
        return 0;
    Display* display = view->getDisplay()->getXDisplay();
    Window focus = None;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    // Neither value is a real window, so neither may go into the tree queries below.
    if (focus == None || focus == PointerRoot)
        return 0;
    if (focus == view->getDrawable())
        return 1;
    Window shell = _ZamGetShellWindow(display, focus);
    return shell && shell == _ZamGetShellWindow(display, view->getDrawable());
}

ZamAbstractView* _ZamServerFocusView(ZamDisplay* display)
{
    Display* x = display->getXDisplay();
    Window window = None;
    int revert;
    XGetInputFocus(x, &window, &revert);
    // PointerRoot is a nonzero constant and would enter the loop as if it were a window; None is 0
    // and ends the loop by itself.
    if (window == PointerRoot)
        return nullptr;
    Window root = 0;
    while (window) {
        if (ZamAbstractView* view = display->getView(window))
            return view;
        window = parentOf(x, window, root);
    }
    return nullptr;
}

ZamAbstractView* _ZamViewForMnemonic(ZamAbstractView* view, char mnemonic)
{
    return searchShell(view, [mnemonic](ZamAbstractView* candidate) {
        return candidate->internalHandleMnemonic(mnemonic) != nullptr;
    });
}

ZamAbstractView* _ZamViewForAccelerator(ZamAbstractView* view, ZamEvent& event)
{
    // The event is captured by reference, so every view asked, also those that decline, works on
    // the caller's event and not on a copy.
    return searchShell(view, [&event](ZamAbstractView* candidate) {
        return candidate->internalHandleAccelerator(event) != nullptr;
    });
}
