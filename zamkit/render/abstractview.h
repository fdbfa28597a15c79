// ZamAbstractView: the base of every window object of the toolkit.  It is
// a port, so every view is a drawable that the drawing calls accept.  It
// keeps the tree of views, the geometry as last set or reported, the
// window's background and cursor, sensitivity, the keyboard focus, the
// pointer and keyboard grab and the selection.  It creates no X window
// itself: the subclasses (ZamView) create or adopt one, fill the drawable
// and the system view, and register the window in the display's views
// table, from which they also take it out.
#ifndef ZAMKIT_RENDER_ABSTRACTVIEW_H
#define ZAMKIT_RENDER_ABSTRACTVIEW_H

#include <zamkit/base/classinfo.h>
#include <zamkit/base/point.h>
#include <zamkit/base/port.h>

class ZamColor;
class ZamCursor;
class ZamGraphic;
class ZamList;
class ZamViewGuard;
struct ZamEvent;
struct ZamRect;

class ZamAbstractView : public ZamPort
{
    ZAM_DECLARE_ROOT_CLASS_INFO(ZamPropClassInfo)

public:
    // Joins the parent's children; the background is the display's default.
    ZamAbstractView(ZamDisplay* display, ZamAbstractView* parent);
    // Deletes the children first, then leaves the grab list, releases the
    // background and cursor, destroys the system view, gives up the focus
    // and leaves the parent.
    ~ZamAbstractView() override;

    // Geometry, as the toolkit last set it or was told.  move, resize and
    // moveResize do nothing when asked for what is stored; sizes below 2
    // become 1.
    virtual void move(const ZamPoint& p);
    virtual void resize(unsigned int w, unsigned int h);
    virtual void moveResize(const ZamRect& r);
    virtual void position(ZamPoint& p) const;
    void boundingBox(ZamRect& r) const;
    // The part of the view inside its parent, in its own coordinates.
    void sizeVisible(ZamRect& r) const;
    // The window's rectangle on the root window, asked of the server.
    void globalBBox(ZamRect& r) const;
    // Scrolled views bring the point or rectangle into sight; here the
    // answer is isScrolled() and nothing moves.
    int ensureVisible(const ZamPoint& p);
    int ensureVisible(const ZamRect& r);
    void borderWidth(unsigned int width);

    // The window.  Without one (none made, or one another client
    // destroyed) the operations keep what they are given and ask nothing
    // of the server.
    virtual void erase(const ZamRect& r, int exposures);
    virtual void erase(int exposures);
    // Does not clear the window; the colour must not be null.
    virtual void setBackground(ZamColor* color);
    ZamColor* getBackground() const { return background_; }
    // Null shows the parent's cursor.
    void setCursor(ZamCursor* cursor);
    ZamCursor* getCursor() const { return cursor_; }
    virtual void raise();
    virtual void lower();
    virtual void show();
    virtual void hide();
    virtual int isViewable() const;
    virtual int isScrolled() const { return 0; }
    void realize() {}
    // The window child views are created in, and destroyed with the view.
    Window getSystemView() const { return systemView_; }
    // For a top-level view held in a shell window: the window destroyed in
    // place of the system view.
    Window getShellSystemView() const { return shellSystemView_; }
    void setShellSystemView(Window window) { shellSystemView_ = window; }
    // Another client destroyed the window, and with it the children's:
    // the view and its children forget them, give up the grab and the
    // keyboard focus, and go on without a window until deleted.
    virtual void windowDestroyed();
    // The event loop gives an insensitive view no input.
    int isSensitive() const { return sensitive_; }
    void setSensitive(int sensitive) { sensitive_ = sensitive; }

    // The tree.
    ZamAbstractView* getParent() const { return parent_; }
    // The child views in creation order.
    ZamList* getChildren() const { return children_; }
    // 1 for top-level views.
    int isTopWindow() const { return topWindow_; }
    void removeFromParent() const;

    // Entry points of the event loop, and hooks of the subclasses.
    virtual void callExpose(ZamEvent&) {}
    virtual void callInput(ZamEvent&) {}
    virtual void callResize(ZamRect&) {}
    virtual void callDestroy() {}
    virtual void childNotifyAdd(ZamAbstractView*) {}
    virtual void childNotifyRemove(ZamAbstractView*) {}
    // The graphic that answers the Meta-key mnemonic, or the accelerator
    // event; panels and containers answer, other views do not.
    virtual ZamGraphic* internalHandleMnemonic(char) const { return nullptr; }
    virtual ZamGraphic* internalHandleAccelerator(ZamEvent&) const { return nullptr; }
    // Top-level views translate their title again.
    virtual void updateTitle() {}

    // Keyboard focus.  setFocus sends the old focus view a focus-out and
    // this one a focus-in (carrying the cause's position, and 1 as value
    // for a press), and makes this view its shell's focus holder unless it
    // accepted the focus itself; it answers 1.  A view in a window that
    // takes no keys is left without it.
    int setFocus(ZamEvent* cause);
    // Gives the focus back to a view that held it before a menu or a
    // dialog took the keys for a while, as setFocus does, except that a
    // view that held its shell's focus only for the shell keeps it so.
    int restoreFocus();
    // Whether a press at the event's place gives this view the focus, as
    // the event loop does before it hands the press on.  Containers answer
    // 0 over what takes no keys, such as a menu bar's title: its menu
    // takes them while it is posted and gives them back to the view the
    // user had them in.
    virtual int pressTakesFocus(const ZamEvent&) const { return 1; }
    // The view that takes the keys typed in this top-level view's window
    // while no view holds them and the pointer rests in none of the
    // program's windows: the view filling the window.  Here the view
    // itself.
    virtual ZamAbstractView* mainView() { return this; }
    // 0 when the top-level view's window takes no keys at all (set by
    // ZamView::setTakesKeyboard): none of its views ever takes the focus,
    // so a press there leaves the keys where they were.
    int takesKeyboard() const { return takesKeyboard_; }
    // 1 on the view that last took the focus within its shell.
    int hasShellFocus() const { return shellFocus_; }
    void setShellFocus(int focus)
    {
        shellFocus_ = focus;
        forShell_ = 0;
    }
    // 1 while the view holds its shell's focus only for the shell: the
    // window manager gave the shell the keyboard before any of its views
    // took the keys.  Keys typed meanwhile go to the view under the
    // pointer, as they do without a window manager, until a view takes
    // them.
    int holdsFocusForShell() const { return forShell_; }
    void holdFocusForShell()
    {
        shellFocus_ = 1;
        forShell_ = 1;
    }

    // Grabs.  A view in the display's grab list receives, with its shell,
    // all input (addGrab makes no X grab); grab adds a pointer and keyboard
    // grab of the X server, unless the resource "disableGrab" is true.
    void addGrab();
    void removeGrab();
    // 1 when the view now holds the grab; warns and answers 0 when it
    // already did.
    virtual int grab(ZamCursor* cursor);
    // Gives the X grab back to the enclosing grabbing view, if any.
    virtual void unGrab();
    int isGrabbing() const { return grabbing_; }

    // The selection: a view that asks for it first takes it from the
    // current owner, which receives a ZamEvSelectionLost input.
    void selectionRequest();
    void loseSelection();
    int isSelectionOwner() const { return selectionOwner_; }

protected:
    ZamAbstractView* parent_;
    Window systemView_ = 0;
    Window shellSystemView_ = 0;
    ZamPoint position_;
    int sensitive_ = 1;
    ZamColor* background_;
    ZamCursor* cursor_ = nullptr;
    int topWindow_ = 0;
    int takesKeyboard_ = 1;
    int shellFocus_ = 0;
    int grabbing_ = 0;
    int selectionOwner_ = 0;
    ZamList* children_;

private:
    friend class ZamViewGuard;
    // setFocus when take is set; restoreFocus otherwise.
    int moveFocus(ZamEvent* cause, int take);

    int forShell_ = 0;
    ZamViewGuard* guards_ = nullptr;
};

// Tells code that hands a view to callbacks, or keeps it for later,
// whether the view was deleted meanwhile, so that it never touches it
// again.  Guards of one view may end in any order.
class ZamViewGuard
{
public:
    explicit ZamViewGuard(ZamAbstractView* view);
    ~ZamViewGuard();
    ZamViewGuard(const ZamViewGuard&) = delete;
    ZamViewGuard& operator=(const ZamViewGuard&) = delete;

    bool isAlive() const { return view_ != nullptr; }

private:
    friend class ZamAbstractView;
    ZamAbstractView* view_;
    ZamViewGuard* outer_;
};

#endif
