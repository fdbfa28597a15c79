// TavView: one top-level window of a director (or a window inside
// another view's), shown, moved, titled and closed by the program.  It is
// a window of the GUI toolkit on the director's own display, so only
// TavDispatchEvent sees its events.  A bare view is what a scene sits in;
// a stage fills its view with 2D actors.
#ifndef TAV_VIEW_H
#define TAV_VIEW_H

#include <tav/types.h>

class TavBitmap;
class TavCanvas;
class TavColor;
class TavDirector;
class TavStage;
class TavView;
class ZamContainer;

namespace tavkit {
class ViewWindow;
}

// Called when the window manager closes a stage that has no quit handler;
// the default ends the program.
class TavExitCallback
{
public:
    virtual ~TavExitCallback() {}
    virtual void exit(TavStage*);
};

// The handler a program gives a window with TavView::onQuit.
typedef void (*TavQuitFunction)(TavView* view, void* data);

class TavView
{
public:
    // A top-level window of the director, not yet shown.
    TavView(TavDirector* director, const Tav2dRect& rect, const char* title);
    // A window inside the parent view's window, at the rectangle of it;
    // the window manager never closes it.
    TavView(TavView* parent, const Tav2dRect& rect);
    virtual ~TavView();
    TavView(const TavView&) = delete;
    TavView& operator=(const TavView&) = delete;

    TavDirector* director() const { return director_; }

    // The window.
    void show();
    void hide();
    int isShown() const;
    // The window manager keeps it as an icon (its WM_STATE says so).
    int isIconified() const;
    void move(int x, int y);
    void moveResize(const Tav2dRect& rect);
    // On the screen, from the window's top left corner.
    Tav2dRect bbox() const;
    // The window's rectangle on the screen, from the root's top left corner
    // (a window inside another's included).
    Tav2dRect globalBBox() const;
    void setTitle(const char* title);
    const char* getTitle() const;
    void setBackground(TavColor* color);
    // The colour last given to setBackground, or null.
    TavColor* getBackground() const { return background_; }
    // The icon and its mask (either may be null); the view holds them
    // while it lives.
    void iconBitmap(TavBitmap* bitmap, TavBitmap* mask);
    // Keeps the window above the other one.
    void setTopMost(TavView* other);
    // Whether the window takes keys: one that takes none, as a palette the
    // user only drags from, is never given the keyboard by the window
    // manager, and a press in it leaves the keys where they were.
    void setTakesKeyboard(int takes);
    virtual int isAMenu() const { return 0; }

    // A word of the program's, which callbacks that get only an actor
    // reach through the actor's stage.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // The window manager's close: the handler when one is set, otherwise
    // the stage's exit callback.
    void onQuit(TavQuitFunction function, void* data);
    void setExitCallback(TavExitCallback* callback) { exitCallback_ = callback; }

    // What fills the window (a stage) hears of its input before the
    // gadgets do (1 when it used the event), follows its resizing, and
    // draws before (0) and after (1) the gadgets.  A bare view does none
    // of it.
    virtual int input(const TavEvent&) { return 0; }
    virtual void resized(const Tav2dRect&, const Tav2dRect&) {}
    virtual void runHooks(TavCanvas*, int) {}
    // The window inside the view's that takes the keys typed in the view
    // while no actor holds them and the pointer rests in none of the
    // program's windows; 0 for the view's own.
    virtual Window keysWindow() const { return 0; }

    // The GUI toolkit's window under the view.
    ZamContainer* window() const;
    Window xWindow() const;

protected:
    friend class tavkit::ViewWindow;
    // The window manager asked to close the window.
    virtual void quit();
    tavkit::ViewWindow* window_;
    TavDirector* director_;
    // The rectangle a stage's save writes: the one the view was made
    // with, moved to, or read from a panel file.
    Tav2dRect rect_;
    TavQuitFunction quit_ = nullptr;
    void* quitData_ = nullptr;
    TavExitCallback* exitCallback_ = nullptr;
    TavBitmap* icon_ = nullptr;
    TavBitmap* iconMask_ = nullptr;
    TavColor* background_ = nullptr;
    void* userData_ = nullptr;
};

#endif
