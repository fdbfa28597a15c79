// What a top-level view tells the window manager: the properties of its
// window at creation, its position and size hints, title, icon name and
// icon, and the WM_DELETE_WINDOW protocol through which a close request
// reaches the view as a destroy event.  None of it waits for an answer:
// without a window manager the window simply keeps what the view set.
#include <zamkit/render/view.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// The sentinel title that keeps the stored title and translates it again.
constexpr const char* titleUpdate = "-*-zamupdate-*-";

// Reads the normal hints into a block the caller frees with XFree; the
// block holds no flags when the window has none, and found tells which.
XSizeHints* normalHints(Display* x, Window window, bool& found)
{
    XSizeHints* hints = XAllocSizeHints();
    long supplied;
    found = XGetWMNormalHints(x, window, hints, &supplied) != 0;
    if (!found)
        hints->flags = 0;
    return hints;
}

// Adds a minimum or maximum size to the window's normal hints.
void limitSize(Display* x, Window window, long flag, unsigned int w, unsigned int h)
{
    if (!window)
        return;
    bool found;
    // XSetWMNormalHints replaces the whole property, so the present hints are read back and
    // extended. Writing the new limit alone would lose the position and the opposite limit.
    XSizeHints* hints = normalHints(x, window, found);
    hints->flags |= flag;
    int& width = flag == PMinSize ? hints->min_width : hints->max_width;
    int& height = flag == PMinSize ? hints->min_height : hints->max_height;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    XSetWMNormalHints(x, window, hints);
    XFree(hints);
}

} // namespace

// Makes the window and writes its properties, but stores nothing in the view: the caller takes the
// returned window. The name serves as both the instance and the class of the class hint.
Window ZamView::createTopWindow(ZamDisplay* display, const char* name, const char* title,
                                const ZamRect& r, int visible, ZamColor* background,
                                unsigned long properties, Window transientFor)
{
    Display* x = display->getXDisplay();
    XSetWindowAttributes attributes{};
    // The server reads only the attributes whose bit is in the mask, so each optional branch below
    // sets its value and its bit together.
    unsigned long mask = CWBackPixel | CWBitGravity | CWWinGravity | CWEventMask | CWColormap;
    attributes.background_pixel = background ? background->getIndex() : 0;
    // North-west bit gravity keeps the drawn contents at the top left corner on a resize; the
    // server's default would discard them.
    attributes.bit_gravity = NorthWestGravity;
    attributes.win_gravity = NorthWestGravity;
    // Selected through the attributes, where a child view selects later.
    attributes.event_mask = windowEvents;
    attributes.colormap = display->getColormap();
    if (ZamCursor* cursor = display->getStockCursor(0)) {
        attributes.cursor = cursor->getXCursor();
        mask |= CWCursor;
    }
    if (properties & ZamNoBorder) {
        attributes.override_redirect = True;
        mask |= CWOverrideRedirect;
    }
    if (properties & ZamSaveUnder) {
        attributes.save_under = True;
        mask |= CWSaveUnder;
    }
    // X rejects a window of zero width or height, so 0 by 20 is created as 1 by 20. The hints
    // below use the corrected size too.
    unsigned int width = r.width ? r.width : 1;
    unsigned int height = r.height ? r.height : 1;
    unsigned int border = properties & ZamNoBorder ? 0 : 1;
    Window window = XCreateWindow(x, display->getRootWindow(), r.x, r.y, width, height, border,
                                  CopyFromParent, InputOutput, CopyFromParent, mask, &attributes);
    if (properties & ZamNoBorder)
        XRaiseWindow(x, window);

    XSizeHints* size = XAllocSizeHints();
    // USPosition marks the place as chosen by the user, which window managers usually respect
    // instead of placing the window themselves.
    size->flags = USPosition | PSize;
    size->x = r.x;
    size->y = r.y;
    size->width = static_cast<int>(width);
    size->height = static_cast<int>(height);
    // Equal limits tell the window manager that there is nothing to resize: a 300 by 200 window
    // gets 300 by 200 as minimum, maximum and base size.
    if (properties & ZamFixedSize) {
        size->flags |= PMinSize | PMaxSize | PResizeInc | PBaseSize;
        size->min_width = size->max_width = size->base_width = size->width;
        size->min_height = size->max_height = size->base_height = size->height;
        size->width_inc = size->height_inc = 0;
    }
    XSetWMNormalHints(x, window, size);
    XFree(size);

    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XClassHint* classHint = XAllocClassHint();
    classHint->res_name = const_cast<char*>(name);
    classHint->res_class = const_cast<char*>(name);
    XTextProperty text{};
    bool named = false;
    // One translated text becomes both window name and icon name. Without a title, or when the
    // conversion fails, null is passed and neither property is written.
    if (title && *title) {
        char* translated = const_cast<char*>(display->getMessage(title));
        named = XStringListToTextProperty(&translated, 1, &text) != 0;
    }
    XSetWMProperties(x, window, named ? &text : nullptr, named ? &text : nullptr, nullptr, 0,
                     nullptr, hints, classHint);
    if (named)
        XFree(text.value);
    XFree(hints);
    XFree(classHint);

    if (transientFor)
        XSetTransientForHint(x, window, transientFor);
    // With this protocol set, a close request arrives as a client message; without it a window
    // manager may cut the program's connection instead. Xlib takes 32-bit property data as longs,
    // so the address of an Atom fits.
    Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    XChangeProperty(x, window, XInternAtom(x, "WM_PROTOCOLS", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&deleteWindow), 1);
    // Mapped last, so that the window manager finds the hints and protocols in place when it first
    // handles the window.
    if (visible)
        XMapWindow(x, window);
    return window;
}

bool ZamView::warnIfChild(const char* operation, const char* what) const
{
    if (topWindow_)
        return false;
    ZamWarning("%s: %s", operation, what);
    return true;
}

// Changes the position in the existing hints, so that size limits survive a move. If the window
// has no hints, the current size is supplied with the position.
void ZamView::hintPosition()
{
    if (!drawable_)
        return;
    Display* x = display_->getXDisplay();
    bool found;
    XSizeHints* hints = normalHints(x, drawable_, found);
    if (!found) {
        hints->flags = PSize;
        hints->width = static_cast<int>(width_);
        hints->height = static_cast<int>(height_);
    }
    hints->flags |= USPosition;
    hints->x = position_.x;
    hints->y = position_.y;
    XSetWMNormalHints(x, drawable_, hints);
    XFree(hints);
}

// New hints replace the old ones, so a fixed size is forgotten.
void ZamView::hintGeometry()
{
    // Cleared even without a window; otherwise restoreWindowManagerSettings would give a remade
    // window limits that these hints had already dropped.
    minimumSize_ = maximumSize_ = SizeLimit();
    if (!drawable_)
        return;
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | PSize;
    hints->x = position_.x;
    hints->y = position_.y;
    hints->width = static_cast<int>(width_);
    hints->height = static_cast<int>(height_);
    XSetWMNormalHints(display_->getXDisplay(), drawable_, hints);
    XFree(hints);
}

// The stored title is the message key, and it is translated at each call. The sentinel passes both
// branches, leaving the key alone, so that the name is only looked up and written again.
void ZamView::setTitle(const char* title)
{
    warnIfChild("ZamView::setTitle", "View is not a top window");
    if (!title || !*title)
        title_.clear();
    else if (std::strcmp(title, titleUpdate) != 0)
        title_ = title;
    if (drawable_)
        XStoreName(display_->getXDisplay(), drawable_,
                   title_.empty() ? "" : display_->getMessage(title_.c_str()));
}

void ZamView::updateTitle()
{
    // Testing for a top-level view first keeps setTitle from warning about a child.
    if (topWindow_ && !title_.empty())
        setTitle(titleUpdate);
}

void ZamView::setIconTitle(const char* title)
{
    warnIfChild("ZamView::setIconTitle", "View is not a top window");
    // Null is stored as empty, which restoreWindowManagerSettings takes as no icon name.
    iconTitle_ = title ? title : "";
    if (drawable_)
        XSetIconName(display_->getXDisplay(), drawable_, iconTitle_.c_str());
}

void ZamView::iconify()
{
    warnIfChild("ZamView::iconify", "View is not a top window");
    if (drawable_)
        XIconifyWindow(display_->getXDisplay(), drawable_, display_->getScreenNumber());
}

// The answer comes from the state the window manager keeps on the window. Without that state it is
// 0 after a warning, so showModal takes an unmapping as the end of its loop rather than as an
// iconified window.
int ZamView::isIconified() const
{
    warnIfChild("ZamView::isIconified", "not a top window");
    if (!drawable_)
        return 0;
    long state = ZamWindowState(display_->getXDisplay(), drawable_);
    if (state == -1) {
        ZamWarning("ZamView::isIconified: cannot get window state");
        return 0;
    }
    return state == IconicState;
}

void ZamView::iconBitmap(ZamBitmap* icon, ZamBitmap* mask)
{
    warnIfChild("ZamView::iconBitmap", "View is not a top window");
    // Just the pixmap ids are kept, and they are sent again for a remade window, so the pixmaps
    // must still exist then. The icon must not be null; the mask may be.
    icon_ = icon->getDrawable();
    iconMask_ = mask ? mask->getDrawable() : 0;
    setIconHints();
}

// XSetWMHints replaces the whole property, so the mask and a refusal of input have to be sent
// along with the icon each time.
void ZamView::setIconHints()
{
    if (!drawable_)
        return;
    XWMHints hints{};
    hints.flags = IconPixmapHint;
    hints.icon_pixmap = icon_;
    if (iconMask_) {
        hints.flags |= IconMaskHint;
        hints.icon_mask = iconMask_;
    }
    // A window that takes no keys keeps saying so.
    if (!takesKeyboard_) {
        hints.flags |= InputHint;
        hints.input = False;
    }
    XSetWMHints(display_->getXDisplay(), drawable_, &hints);
}

void ZamView::setTakesKeyboard(int takes)
{
    takesKeyboard_ = takes != 0;
    if (!drawable_)
        return;
    Display* x = display_->getXDisplay();
    // The present hints are read first so that an icon set earlier survives. A window without
    // hints starts from the zeroed local block, which must not be passed to XFree.
    XWMHints* hints = XGetWMHints(x, drawable_);
    XWMHints none{};
    XWMHints& set = hints ? *hints : none;
    set.flags |= InputHint;
    set.input = takesKeyboard_ ? True : False;
    XSetWMHints(x, drawable_, &set);
    if (hints)
        XFree(hints);
}

void ZamView::setMinimumSize(unsigned int w, unsigned int h)
{
    warnIfChild("ZamView::setMinimumSize", "not a top window");
    // Stored before the window is tried: without a window limitSize does nothing, and the stored
    // size is applied once one is made.
    minimumSize_ = {w, h};
    limitSize(display_->getXDisplay(), drawable_, PMinSize, w, h);
}

void ZamView::setMaximumSize(unsigned int w, unsigned int h)
{
    warnIfChild("ZamView::setMaximumSize", "not a top window");
    maximumSize_ = {w, h};
    limitSize(display_->getXDisplay(), drawable_, PMaxSize, w, h);
}

void ZamView::setTransientFor(Window owner)
{
    transientFor_ = owner;
    if (drawable_ && owner)
        XSetTransientForHint(display_->getXDisplay(), drawable_, owner);
}

// The title, the class and the transient-for hint come with the window.
void ZamView::restoreWindowManagerSettings()
{
    Display* x = display_->getXDisplay();
    // One nonzero side is enough to count as a limit, so 0 by 100 is sent again while 0 by 0 is
    // skipped.
    if (minimumSize_.width || minimumSize_.height)
        limitSize(x, drawable_, PMinSize, minimumSize_.width, minimumSize_.height);
    if (maximumSize_.width || maximumSize_.height)
        limitSize(x, drawable_, PMaxSize, maximumSize_.width, maximumSize_.height);
    if (!iconTitle_.empty())
        XSetIconName(x, drawable_, iconTitle_.c_str());
    // setIconHints already carries a refusal of input, so the separate call is needed only without
    // an icon. A window that takes keys needs neither, as createTopWindow sets its input hint to
    // True.
    if (icon_)
        setIconHints();
    else if (!takesKeyboard_)
        setTakesKeyboard(0);
}

long ZamWindowState(Display* display, Window window)
{
    // Asks for the atom without creating it: if it does not exist, no window can carry the
    // property.
    Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after;
    unsigned char* data = nullptr;
    long state = -1;
    // Two 32-bit items are requested and the first is the state. Xlib hands such items over as an
    // array of long, whatever the size of a long, hence the cast. If a test fails, the result
    // stays -1.
    if (XGetWindowProperty(display, window, wmState, 0, 2, False, wmState, &type, &format, &items,
                           &after, &data) == Success &&
        data && type == wmState && format == 32 && items >= 2)
        state = reinterpret_cast<long*>(data)[0];
    // Freed whatever the tests found, since Xlib can return a block even when they fail.
    if (data)
        XFree(data);
    return state;
}

void ZamViewSelectEvents(ZamAbstractView* view)
{
    // XSelectInput replaces this client's whole selection on the window, so button, motion,
    // crossing and focus events selected earlier stop arriving.
    XSelectInput(view->getDisplay()->getXDisplay(), view->getDrawable(),
                 KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask);
}

void ZamViewChangeGravity(ZamAbstractView* view)
{
    XSetWindowAttributes attributes{};
    attributes.bit_gravity = NorthWestGravity;
    attributes.win_gravity = NorthWestGravity;
    // The mask names just the two gravities, so the zeroed remaining attributes are ignored and
    // the window keeps its own.
    XChangeWindowAttributes(view->getDisplay()->getXDisplay(), view->getDrawable(),
                            CWBitGravity | CWWinGravity, &attributes);
}
