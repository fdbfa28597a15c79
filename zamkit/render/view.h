// ZamView: the concrete view.  It creates or adopts an X window and enters
// it in the display's table of views, through which the loop maps each
// event to its view; it carries a name (by which the event recorder knows
// it) and, for a top-level window, a title, and hands the events the loop
// delivers to the callbacks that client code attaches.  A view is a child of
// another view, a top-level window carrying the window-manager properties,
// or lives on or inside an X window made elsewhere.
//
// The implementation is split: view.cpp (construction, callbacks,
// geometry), viewwindow.cpp (window-manager properties, titles, icons),
// viewmodal.cpp (the modal loop) and viewplacement.cpp (placing top-level
// windows).
#ifndef ZAMKIT_RENDER_VIEW_H
#define ZAMKIT_RENDER_VIEW_H

#include <zamkit/base/alist.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/rect.h>

#include <string>

class ZamBitmap;

// The view module: the application context and the class records
// "ZamAbstractView" and "ZamView".  Every source file that uses views runs
// it during static initialisation; a module initialiser whose classes
// derive from views calls z221view() first.
ZAM_USE_MODULE(z221view);

// Properties of a top-level window.
enum ZamWindowProperty : unsigned long
{
    // Override-redirect, without border, raised at creation.
    ZamNoBorder = 1,
    // The window manager is told that the size never changes.
    ZamFixedSize = 2,
    // The server saves what the window covers.
    ZamSaveUnder = 4
};

class ZamView : public ZamAbstractView
{
    ZAM_DECLARE_CLASS_INFO(ZamPropClassInfo)

public:
    using EventCallback = void (*)(ZamView* view, ZamEvent& event, void* arg);
    using ResizeCallback = void (*)(ZamView* view, ZamRect& rect, void* arg);
    using Callback = void (*)(ZamView* view, void* arg);

    // Construction.  Views without a name are named "v0", "v1" ... in the
    // order of creation.  X windows are handed as void*.

    // A child of the parent's system view, of r's size (at least 1 by 1).
    ZamView(ZamAbstractView* parent, const ZamRect& r, int visible);
    // On an X window made elsewhere, which the view never destroys and on
    // which it selects no events.
    ZamView(ZamDisplay* display, void* window);
    // A window of its own inside an X window made elsewhere.
    ZamView(ZamDisplay* display, void* parentWindow, const ZamRect& r, int visible);
    // Top-level windows; a width or height of 0 becomes 1.  The title is a
    // message key, translated for the window name.
    ZamView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
            int visible);
    ZamView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
            unsigned long properties, int visible, void* transientFor);
    // Tells the parent, leaves the views table, calls the delete callbacks,
    // then destroys the window when the view made it (the shell window of
    // a top-level view held in one).
    ~ZamView() override;

    // The name.
    virtual void setName(const char* name);
    const char* getName() const { return name_.c_str(); }

    // Callbacks, called in the order they were added.  The same function
    // may be added several times; remove takes out the first pair of the
    // function, whatever its argument.  A callback may remove itself, or
    // delete the view.
    virtual void setExposeCallback(EventCallback function, void* arg);
    virtual void setInputCallback(EventCallback function, void* arg);
    virtual void setResizeCallback(ResizeCallback function, void* arg);
    // Runs when the window goes away or the window manager wants it
    // closed.
    virtual void setDestroyCallback(Callback function, void* arg);
    // Called when the view is deleted.
    virtual void setDeleteCallback(Callback function, void* arg);
    virtual void removeExposeCallback(EventCallback function, void* arg);
    virtual void removeInputCallback(EventCallback function, void* arg);
    virtual void removeResizeCallback(ResizeCallback function, void* arg);
    virtual void removeDestroyCallback(Callback function, void* arg);
    virtual void removeDeleteCallback(Callback function, void* arg);
    virtual void callDelete();

    // Events from the loop.  callResize stores the new geometry (for a
    // top-level view the position on the root window), calls the resize
    // callbacks, then gives a top-level view's first child the whole size
    // when the resize-child flag is set.
    void callExpose(ZamEvent& event) override;
    void callInput(ZamEvent& event) override;
    void callResize(ZamRect& rect) override;
    void callDestroy() override;
    int getResizeChild() const { return resizeChild_; }
    void setResizeChild(int resizeChild) { resizeChild_ = resizeChild; }
    // The first child of a top-level view that gives it its whole size,
    // else the view itself.
    ZamAbstractView* mainView() override;
    // Leaves the views table and ends the modal loop as well.  A child
    // view keeps its mapped flag, which its window, made again, takes.
    void windowDestroyed() override;
    // Follows the server's map and unmap notifications.
    int isMapped() const { return mapped_; }
    void setMapped(int mapped) { mapped_ = mapped; }

    // Geometry and state.  A top-level view also tells the window manager
    // its new position and size.  hide withdraws a top-level window and
    // ends its modal loop.
    void move(const ZamPoint& p) override;
    void resize(unsigned int w, unsigned int h) override;
    void moveResize(const ZamRect& r) override;
    // A window that another client destroyed is made again first, as the
    // view now is (place, size, title, background, cursor and what the
    // window manager was told), with the windows of its child views inside
    // it, those that were shown mapped: a window a program keeps and shows
    // again shows again with its contents.
    void show() override;
    void hide() override;
    int ownsWindow() const { return ownsWindow_; }
    // Moves a child view's window into another view's window at the
    // point, or, for a null parent, into the root window and out of every
    // view's tree, where a hidden window outlives the view it left and
    // waits to be moved into another.  A top-level view stays where it is.
    void reparent(ZamAbstractView* parent, const ZamPoint& at);

    // Window-manager properties of top-level windows.  On a child view
    // each warns that the view is not a top window, then applies itself
    // to the child window all the same.

    // Null or empty removes the title; "-*-zamupdate-*-" keeps it and
    // translates it again.
    virtual void setTitle(const char* title);
    const char* getTitle() const { return title_.empty() ? nullptr : title_.c_str(); }
    void updateTitle() override;
    // The icon name, untranslated.
    void setIconTitle(const char* title);
    void iconify();
    virtual int isIconified() const;
    // The icon, and its mask when not null.
    void iconBitmap(ZamBitmap* icon, ZamBitmap* mask);
    // Whether the window takes keys: the window manager is told through
    // its input hint, so that one that takes none, such as a palette the
    // user only drags from, is never given the keyboard.
    void setTakesKeyboard(int takes);
    void setMinimumSize(unsigned int w, unsigned int h);
    void setMaximumSize(unsigned int w, unsigned int h);
    // The window the window manager keeps this one above (0 for none).
    void setTransientFor(Window owner);
    unsigned long getWindowProperties() const { return properties_; }

    // The modal loop of a top-level view: shows it, restricts input to it
    // (its shell through the grab list, or an X grab when grab is non-zero)
    // and dispatches events until it is hidden, unmapped or deleted.  1
    // when it ended because hide was called, 0 in every other case.
    virtual int showModal(int grab, ZamCursor* cursor);
    // 0 when the view already is in the grab list.
    int addModal();
    void removeModal();
    int isInModalLoop() const { return inModalLoop_; }

    // Placement of a top-level view, by the ZamPosition bits of where
    // (left before right, top before bottom; without a bit of a direction
    // the view is centred in it), moved only when the place changes, then
    // kept inside the screen when asked.  Next to a reference view, at the
    // pointer, or on the screen, each offset by dx and dy.
    void moveToView(ZamView& reference, ZamPosition where, long dx, long dy, int keepInScreen);
    void moveToMouse(ZamPosition where, long dx, long dy, int keepInScreen);
    void moveToScreen(ZamPosition where, long dx, long dy, int keepInScreen);
    // Moves the view inside the screen with margins, where it fits.
    void ensureInScreen(long mx, long my);

protected:
    // Creates a top-level view's window and returns it.
    Window createTopWindow(ZamDisplay* display, const char* name, const char* title,
                           const ZamRect& r, int visible, ZamColor* background,
                           unsigned long properties, Window transientFor);
    void createNewName();

private:
    // What the window of every view selects, top-level or child: keys,
    // buttons, crossings, motion, exposure, structure and focus changes.
    static constexpr long windowEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                         ButtonReleaseMask | EnterWindowMask | LeaveWindowMask |
                                         PointerMotionMask | ButtonMotionMask | ExposureMask |
                                         StructureNotifyMask | FocusChangeMask;

    void createChildWindow(Window parent, const ZamRect& r, int visible);
    // The window another client destroyed, made again inside the parent's
    // (or on the root window), then the child views' windows inside it.
    void remakeWindow();
    // What a top-level window was told after it was made, told again.
    void restoreWindowManagerSettings();
    // The icon and input hints, as last set.
    void setIconHints();
    void initTopView(const char* name, const char* title, const ZamRect& r,
                     unsigned long properties, int visible, Window transientFor);
    void registerWindow();
    // The window-manager normal hints: a new position, or a new geometry.
    void hintPosition();
    void hintGeometry();
    // Warns "<operation>: <what>" for a child view; answers whether it did.
    bool warnIfChild(const char* operation, const char* what) const;
    template <typename Call>
    bool callEach(ZamAList& list, Call call);

    int ownsWindow_ = 0;
    std::string name_;
    ZamAList exposeCallbacks_;
    ZamAList inputCallbacks_;
    ZamAList destroyCallbacks_;
    ZamAList resizeCallbacks_;
    ZamAList deleteCallbacks_;
    int resizeChild_ = 0;
    int mapped_ = 0;
    std::string title_;
    int inModalLoop_ = 0;
    unsigned long properties_ = 0;
    // What the window manager was told after the window was made, kept for
    // a window made again: sizes of 0 by 0 and a pixmap of 0 are none.
    struct SizeLimit
    {
        unsigned int width = 0;
        unsigned int height = 0;
    };
    SizeLimit minimumSize_;
    SizeLimit maximumSize_;
    Window transientFor_ = 0;
    Pixmap icon_ = 0;
    Pixmap iconMask_ = 0;
    std::string iconTitle_;

    static long _nameCounter;
};

// A top-level view by its class name; any top-level ZamView serves as well.
class ZamTopView : public ZamView
{
public:
    using ZamView::ZamView;
};

// Window helpers of the event loop.

// The window manager's state of a top-level window (WM_STATE), or -1 when
// it has none.
long ZamWindowState(Display* display, Window window);
// Selects key presses and releases, exposures and structure changes on the
// view's window.
void ZamViewSelectEvents(ZamAbstractView* view);
// North-west bit and window gravity.
void ZamViewChangeGravity(ZamAbstractView* view);

#endif
