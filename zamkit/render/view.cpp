// ZamView: construction and destruction, the callback lists and the
// geometry that a top-level view also reports to the window manager.
#include <zamkit/render/view.h>

#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/display.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>
#include <zamkit/render/event.h>

#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>

ZAM_DEFINE_CLASS_INFO(ZamView, ZamPropClassInfo);

long ZamView::_nameCounter = 0;

namespace {

const void* keyOf(Window window)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(window));
}

Window windowOf(void* window)
{
    return static_cast<Window>(reinterpret_cast<uintptr_t>(window));
}

// The callback lists keep functions as plain pointers and lose their type, so the type named here
// must be the one the function was stored with.
template <typename Function>
Function functionOf(const void* key)
{
    return reinterpret_cast<Function>(const_cast<void*>(key));
}

template <typename Function>
const void* keyOfFunction(Function function)
{
    return reinterpret_cast<const void*>(function);
}

// Compares addresses only and never reads through the item, which may already have been freed by a
// callback.
bool isListed(const ZamAList& list, const ZamAListItem* item)
{
    for (const ZamAListItem* cell = list.first(); cell; cell = cell->next)
        if (cell == item)
            return true;
    return false;
}

} // namespace

ZamView::ZamView(ZamAbstractView* parent, const ZamRect& r, int visible)
    : ZamAbstractView(parent->getDisplay(), parent)
{
    ownsWindow_ = 1;
    position_ = ZamPoint(r.x, r.y);
    width_ = r.width;
    height_ = r.height;
    mapped_ = visible;
    createNewName();
    createChildWindow(parent->getSystemView(), r, visible);
    // The parent is told last, when the window exists and is registered. A subclass's own part is
    // not built yet at this moment.
    parent->childNotifyAdd(this);
}

ZamView::ZamView(ZamDisplay* display, void* window) : ZamAbstractView(display, nullptr)
{
    createNewName();
    drawable_ = systemView_ = windowOf(window);
    registerWindow();
    Display* x = display->getXDisplay();
    Window root;
    int px = 0, py = 0;
    unsigned int border, depth;
    // The caller gives only the window, so place and size come from the server; the place is
    // relative to the window's parent.
    XGetGeometry(x, drawable_, &root, &px, &py, &width_, &height_, &border, &depth);
    position_ = ZamPoint(px, py);
    XWindowAttributes attributes;
    // A mapped window inside an unmapped one is reported as unviewable, and counts as mapped here.
    // When the query fails, mapped_ stays as it was.
    if (XGetWindowAttributes(x, drawable_, &attributes))
        mapped_ = attributes.map_state != IsUnmapped;
}

ZamView::ZamView(ZamDisplay* display, void* parentWindow, const ZamRect& r, int visible)
    : ZamAbstractView(display, nullptr)
{
    ownsWindow_ = 1;
    position_ = ZamPoint(r.x, r.y);
    width_ = r.width;
    height_ = r.height;
    createNewName();
    createChildWindow(windowOf(parentWindow), r, visible);
}

ZamView::ZamView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                 int visible)
    : ZamAbstractView(display, nullptr)
{
    initTopView(name, title, r, 0, visible, 0);
}

ZamView::ZamView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                 unsigned long properties, int visible, void* transientFor)
    : ZamAbstractView(display, nullptr)
{
    initTopView(name, title, r, properties, visible, windowOf(transientFor));
}

void ZamView::initTopView(const char* name, const char* title, const ZamRect& r,
                          unsigned long properties, int visible, Window transientFor)
{
    ownsWindow_ = 1;
    topWindow_ = 1;
    properties_ = properties;
    transientFor_ = transientFor;
    // An empty name is treated like a null one and gets a generated name; an empty title leaves
    // title_ unchanged.
    if (name && *name)
        name_ = name;
    else
        createNewName();
    if (title && *title)
        title_ = title;
    position_ = ZamPoint(r.x, r.y);
    // A zero size is recorded as 1, the smallest that X allows for a window.
    width_ = r.width ? r.width : 1;
    height_ = r.height ? r.height : 1;
    drawable_ = systemView_ =
        createTopWindow(display_, name, title, r, visible, background_, properties, transientFor);
    registerWindow();
}

void ZamView::createChildWindow(Window parent, const ZamRect& r, int visible)
{
    Display* x = display_->getXDisplay();
    XSetWindowAttributes attributes{};
    unsigned long mask = CWBackPixel | CWBitGravity | CWWinGravity | CWEventMask |
                         CWDontPropagate | CWColormap;
    attributes.background_pixel = background_ ? background_->getIndex() : 0;
    // The server keeps the contents at the top left corner when the size changes, so they need not
    // be discarded as a whole.
    attributes.bit_gravity = NorthWestGravity;
    attributes.win_gravity = NorthWestGravity;
    attributes.event_mask = 0;
    // Key and pointer events that this window does not select stop here and do not climb to the
    // parent window, where they would be served as the parent's own.
    attributes.do_not_propagate_mask =
        KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    attributes.colormap = display_->getColormap();
    // Without a stock cursor the mask leaves the attribute out, and the window shows its parent's
    // cursor.
    if (ZamCursor* cursor = display_->getStockCursor(0)) {
        attributes.cursor = cursor->getXCursor();
        mask |= CWCursor;
    }
    drawable_ = systemView_ =
        XCreateWindow(x, parent, r.x, r.y, r.width, r.height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, mask, &attributes);
    XSelectInput(x, drawable_, windowEvents);
    // Registered before it is mapped, so that the display's table already knows the window when
    // its first expose events are decoded.
    registerWindow();
    if (visible)
        XMapWindow(x, drawable_);
}

void ZamView::registerWindow()
{
    // The key is drawable_, so the window must be stored there before this is called.
    if (ZamHashTable* views = display_->getViews())
        views->insert(keyOf(drawable_), this);
}

void ZamView::windowDestroyed()
{
    // The entry is found by drawable_, so it is taken out before the base class deals with the
    // lost window.
    if (ZamHashTable* views = display_->getViews())
        views->removeEntry(keyOf(drawable_), this);
    // Only a top view is marked as unmapped. A child keeps its state, which remakeWindow reads to
    // decide whether the new window is shown at once.
    if (topWindow_)
        mapped_ = 0;
    inModalLoop_ = 0;
    ZamAbstractView::windowDestroyed();
}

// A view on a window made elsewhere, or inside one, has nothing to make
// its window in again.
void ZamView::remakeWindow()
{
    // A view that still has its window returns here, so show can call this each time.
    if (!ownsWindow_ || drawable_)
        return;
    const ZamRect r(position_.x, position_.y, width_, height_);
    if (topWindow_) {
        // Made hidden whatever the view's earlier state, so the window manager settings are put
        // back before the window is shown.
        drawable_ = systemView_ = createTopWindow(display_, name_.c_str(), title_.c_str(), r, 0,
                                                  background_, properties_, transientFor_);
        registerWindow();
        restoreWindowManagerSettings();
    } else if (parent_ && parent_->getSystemView()) {
        createChildWindow(parent_->getSystemView(), r, mapped_);
    } else {
        // Without a parent window there is nothing to make this one in, and the children are left
        // alone too.
        return;
    }
    // The new window has at most the stock cursor, so the view's own must be set again.
    if (cursor_)
        XDefineCursor(display_->getXDisplay(), drawable_, cursor_->getXCursor());
    // Children come after their parent because their windows are made inside its new window.
    // Children that are not of this class are passed over.
    for (ZamLink* cell = children_->first(); cell; cell = cell->next)
        if (auto* child = dynamic_cast<ZamView*>(static_cast<ZamAbstractView*>(cell->value)))
            child->remakeWindow();
}

// The delete callbacks run once the window no longer leads to the view.
ZamView::~ZamView()
{
    // The parent is told while the view still has its window and its entry in the table.
    if (parent_)
        parent_->childNotifyRemove(this);
    if (ZamHashTable* views = display_->getViews())
        views->removeEntry(keyOf(drawable_), this);
    // A subclass's part is already destroyed at this point, so a virtual call made by a delete
    // callback reaches this class's version at the most.
    callDelete();
    if (topWindow_ && shellSystemView_)
        systemView_ = shellSystemView_;
    // The base class's destructor runs next and finds no system window here, as a window made
    // elsewhere is not this view's to destroy.
    if (!ownsWindow_)
        systemView_ = 0;
}

void ZamView::createNewName()
{
    char text[32];
    // The counter is shared by all views and raised after use, so the names run v0, v1, v2.
    std::snprintf(text, sizeof text, "v%ld", _nameCounter++);
    name_ = text;
}

void ZamView::setName(const char* name)
{
    // A std::string cannot be assigned a null pointer, so null becomes the empty name.
    name_ = name ? name : "";
}

void ZamView::setExposeCallback(EventCallback function, void* arg)
{
    // Adds to the list in spite of the method's name: callbacks set before stay and are called
    // too. The other setters work the same way.
    exposeCallbacks_.append(keyOfFunction(function), arg);
}

void ZamView::setInputCallback(EventCallback function, void* arg)
{
    inputCallbacks_.append(keyOfFunction(function), arg);
}

void ZamView::setResizeCallback(ResizeCallback function, void* arg)
{
    resizeCallbacks_.append(keyOfFunction(function), arg);
}

void ZamView::setDestroyCallback(Callback function, void* arg)
{
    destroyCallbacks_.append(keyOfFunction(function), arg);
}

void ZamView::setDeleteCallback(Callback function, void* arg)
{
    deleteCallbacks_.append(keyOfFunction(function), arg);
}

void ZamView::removeExposeCallback(EventCallback function, void*)
{
    // The function alone selects what is removed; the argument is ignored here and in the other
    // remove methods.
    exposeCallbacks_.remove(keyOfFunction(function));
}

void ZamView::removeInputCallback(EventCallback function, void*)
{
    inputCallbacks_.remove(keyOfFunction(function));
}

void ZamView::removeResizeCallback(ResizeCallback function, void*)
{
    resizeCallbacks_.remove(keyOfFunction(function));
}

void ZamView::removeDestroyCallback(Callback function, void*)
{
    destroyCallbacks_.remove(keyOfFunction(function));
}

void ZamView::removeDeleteCallback(Callback function, void*)
{
    deleteCallbacks_.remove(keyOfFunction(function));
}

// Each call is made with the following pair already in hand: a callback
// that removes itself does not break the walk.  The walk stops when a callback deleted the view or removed the
// pair that was to come next; it answers whether the view still exists.
template <typename Call>
bool ZamView::callEach(ZamAList& list, Call call)
{
    ZamViewGuard guard(this);
    for (ZamAListItem* item = list.first(); item;) {
        ZamAListItem* next = item->next;
        call(item->key, item->value);
        // Tested before the list is touched again, since the list is a member of the view and is
        // gone with it.
        if (!guard.isAlive())
            return false;
        // The next cell may have been freed, so it is looked up before it is used. With pairs A, B
        // and C, A may remove itself and B follows, but when A removes B the walk ends and C is
        // not called.
        if (next && !isListed(list, next))
            break;
        item = next;
    }
    return true;
}

void ZamView::callExpose(ZamEvent& event)
{
    callEach(exposeCallbacks_, [this, &event](const void* function, void* arg) {
        functionOf<EventCallback>(function)(this, event, arg);
    });
}

void ZamView::callInput(ZamEvent& event)
{
    callEach(inputCallbacks_, [this, &event](const void* function, void* arg) {
        functionOf<EventCallback>(function)(this, event, arg);
    });
}

void ZamView::callDestroy()
{
    callEach(destroyCallbacks_, [this](const void* function, void* arg) {
        functionOf<Callback>(function)(this, arg);
    });
}

void ZamView::callDelete()
{
    callEach(deleteCallbacks_, [this](const void* function, void* arg) {
        functionOf<Callback>(function)(this, arg);
    });
}

// For a top view that keeps its first child at its own size, that child is the main view;
// otherwise, or while it has no child, the view itself is.
ZamAbstractView* ZamView::mainView()
{
    if (topWindow_ && resizeChild_ && children_ && children_->first())
        return static_cast<ZamAbstractView*>(children_->first()->value);
    return this;
}

void ZamView::callResize(ZamRect& rect)
{
    width_ = rect.width;
    height_ = rect.height;
    // The place that came with the event may be relative to a window manager's frame, so a top
    // view takes its place from its global box. The caller's rectangle is changed as well, and the
    // callbacks see the corrected values.
    if (topWindow_) {
        ZamRect global;
        globalBBox(global);
        rect.x = global.x;
        rect.y = global.y;
    }
    position_ = ZamPoint(rect.x, rect.y);
    bool alive = callEach(resizeCallbacks_, [this, &rect](const void* function, void* arg) {
        functionOf<ResizeCallback>(function)(this, rect, arg);
    });
    // The walk's answer comes first in the test: when a callback deleted the view, no member may
    // be read any more. The child is sized after the callbacks, from the members, so changes they
    // make to the rectangle do not reach it.
    if (alive && topWindow_ && resizeChild_ && children_ && children_->first())
        static_cast<ZamAbstractView*>(children_->first()->value)
            ->moveResize(ZamRect(0, 0, width_, height_));
}

void ZamView::move(const ZamPoint& p)
{
    // An unchanged place ends here, so neither the server nor the window manager hears of it; the
    // resizing methods do the same.
    if (p == position_)
        return;
    ZamAbstractView::move(p);
    if (topWindow_)
        hintPosition();
}

void ZamView::resize(unsigned int w, unsigned int h)
{
    if (w == width_ && h == height_)
        return;
    ZamAbstractView::resize(w, h);
    if (topWindow_)
        hintGeometry();
}

void ZamView::moveResize(const ZamRect& r)
{
    if (r.x == position_.x && r.y == position_.y && r.width == width_ && r.height == height_)
        return;
    ZamAbstractView::moveResize(r);
    if (topWindow_)
        hintGeometry();
}

void ZamView::reparent(ZamAbstractView* parent, const ZamPoint& at)
{
    // A top view is not moved into another, and a view cannot become its own parent.
    if (topWindow_ || parent == this)
        return;
    if (parent_) {
        // The old parent is told while the view is still in its list; the new one is told at the
        // end, when the view is listed and its window has moved.
        parent_->childNotifyRemove(this);
        removeFromParent();
    }
    parent_ = parent;
    if (parent && parent->getChildren())
        parent->getChildren()->append(this);
    position_ = at;
    // Without a parent the window goes to the root. A view that has no window yet only records
    // parent and place, and remakeWindow uses them later.
    if (systemView_)
        XReparentWindow(display_->getXDisplay(), systemView_,
                        parent ? parent->getSystemView() : display_->getRootWindow(), at.x, at.y);
    if (parent)
        parent->childNotifyAdd(this);
}

void ZamView::show()
{
    // A window lost earlier is made again first, so that the base class has one to show.
    remakeWindow();
    ZamAbstractView::show();
}

// A top-level window is withdrawn, so that the window manager forgets it.
void ZamView::hide()
{
    if (!topWindow_) {
        ZamAbstractView::hide();
        return;
    }
    // Besides unmapping, this sends the root window a synthetic unmap notice, so that a window
    // already unmapped because it is iconic is given up by the window manager as well.
    if (drawable_)
        XWithdrawWindow(display_->getXDisplay(), drawable_, display_->getScreenNumber());
    inModalLoop_ = 0;
}
