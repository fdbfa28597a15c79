// TavTopScene: a scene in a GL child window of a window that another
// toolkit owns.  The child follows its parent's size when the parent's
// configure events pass through TavDispatchEvent (the other toolkit asks
// for them), without the layer touching that window's event mask.
#ifndef TAV_TOPSCENE_H
#define TAV_TOPSCENE_H

#include <tav/scene.h>


class TavTopScene : public TavScene
{
public:
    // The child window fills the parent and is mapped by show().
    TavTopScene(TavDirector* director, Window parent);
    ~TavTopScene() override;

    Window window() const { return window_; }
    Window parent() const { return parent_; }
    void show() override;
    void hide() override;
    int render() override;

    // Event handling, called by the director for the scene's window and
    // for configure events of its parent.
    void handle(XEvent* event);
    void parentResized(int width, int height);

private:
    Window parent_;
    Window window_ = 0;
    unsigned long colormap_ = 0;
};

#endif
