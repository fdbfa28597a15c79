// TavTopScene: a scene in a GL child window of a window that another
// toolkit owns, or of a top-level window of its own.  The child follows
// its parent's size when the parent's configure events pass through
// TavDispatchEvent (the other toolkit asks for them), without the layer
// touching that window's event mask.
//
// While events are recorded, the scene's input is recorded as its parent
// view's, the window the event player knows by name; replayed to that
// view, it comes back to the scene.  Where the server offers no GL the
// scene has no window of its own and draws nothing, but its input still
// comes from the parent's view, so that picking and the theater's roles
// answer as they would over a drawn scene.
//
// A scene may hand the input its theater leaves to a view: the stage a
// view port lies on, whose actor's role then sees a press, a drag and a
// release made over the port as made over the port's place on the stage.
#ifndef TAV_TOPSCENE_H
#define TAV_TOPSCENE_H

#include <tav/scene.h>

#include <memory>

class TavExitCallback;
class TavView;
class ZamView;
struct Tav2dRect;
struct ZamEvent;

class TavTopScene : public TavScene
{
public:
    // The child window fills the parent and is mapped by show().
    TavTopScene(TavDirector* director, Window parent);
    // In a top-level window of its own with the title, at the rectangle;
    // the flags are kept for the editor.  The window manager's close goes
    // to the view's handler.
    TavTopScene(TavDirector* director, const Tav2dRect& rect, const char* title, int flags = 0);
    // A scene in a top-level window of the other's size and title, with
    // copies of its cameras and lights and its colours and switches.
    TavTopScene(const TavTopScene& other);
    ~TavTopScene() override;

    // The scene's own top-level window (title, icon, close handler ...);
    // null for a scene in another toolkit's window.
    TavView* view() const { return view_.get(); }
    int flags() const { return flags_; }
    // The window manager's close of the scene's own window runs the
    // callback, which the scene keeps and deletes; without one the program
    // ends.
    void onExit(TavExitCallback* callback);

    Window window() const { return window_; }
    Window parent() const { return parent_; }
    void show() override;
    void hide() override;
    int render() override;

    // Event handling, called by the director for the scene's window and
    // for configure events of its parent.
    void handle(XEvent* event);
    void parentResized(int width, int height);
    // The view that gets the input the theater does not use, its position
    // taken into the view's window; null for none.  Not owned.
    void handOn(TavView* view) { handOn_ = view; }

private:
    void input(const TavEvent& event);
    // The window, in the parent.
    void create();
    // Takes the parent's view's input, and a window made again for it.
    void follow();
    static void parentExposed(ZamView* view, ZamEvent& event, void* scene);
    static void parentDeleted(ZamView* view, void* scene);
    // Another client destroyed the window: nothing is drawn nor asked of
    // it any more, and the rendering context lets it go.
    void forgetWindow();
    void record(XEvent* event);
    // The input of the parent's view: replayed, or all of it without GL.
    static void parentInput(ZamView* view, ZamEvent& event, void* scene);
    std::unique_ptr<TavView> view_;
    std::unique_ptr<TavExitCallback> exit_;
    int flags_ = 0;
    Window parent_;
    Window window_ = 0;
    // The parent's view of the director's display, or null.
    ZamView* parentView_ = nullptr;
    bool hidden_ = false;
    unsigned long colormap_ = 0;
    TavView* handOn_ = nullptr;
};

#endif
