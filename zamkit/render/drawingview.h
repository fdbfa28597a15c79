// ZamDrawingView: a view that draws itself.  It hands its window's
// exposures, input and resizes to virtual operations, so that a subclass
// overrides draw (and handleInput when it wants input) instead of
// attaching callbacks.  It keeps the size at which it was last laid out to
// decide, after a resize, what must be erased and redrawn; redrawing is
// driven by expose events only, nothing is drawn at construction.  The
// toolkit's containers and tool tips derive from it.
#ifndef ZAMKIT_RENDER_DRAWINGVIEW_H
#define ZAMKIT_RENDER_DRAWINGVIEW_H

#include <zamkit/render/view.h>

class ZamRegion;

class ZamDrawingView : public ZamView
{
public:
    // The constructors of ZamView, with the same arguments.
    ZamDrawingView(ZamAbstractView* parent, const ZamRect& r, int visible);
    ZamDrawingView(ZamDisplay* display, void* parentWindow, const ZamRect& r, int visible);
    ZamDrawingView(ZamDisplay* display, void* window);
    ZamDrawingView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                   int visible);
    ZamDrawingView(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
                   unsigned long properties, int visible, void* transientFor);

    // Clears the region (the whole view when null) without exposures, then
    // draws it; nothing without a window.
    virtual void reDraw(const ZamRegion* region);
    // Draws the contents clipped to the region, the whole view when null.
    virtual void draw(const ZamRegion*) {}
    virtual void handleInput(ZamEvent&) {}
    // After a size change: erases, with exposures, the old area when the
    // view grew, else the given rectangle.
    virtual void handleResize(ZamRect& r);
    // Redraws the exposed rectangle, or the whole view for an empty one.
    virtual void handleExpose(ZamEvent& event);

    // The size at which the view was last laid out.
    unsigned int getDrawnWidth() const { return drawnWidth_; }
    unsigned int getDrawnHeight() const { return drawnHeight_; }

    // The callbacks through which the view reaches the operations above;
    // init adds them first, so client callbacks run after them.
    static void drawingViewExposeCallback(ZamView* view, ZamEvent& event, void* arg);
    static void drawingViewInputCallback(ZamView* view, ZamEvent& event, void* arg);
    static void drawingViewResizeCallback(ZamView* view, ZamRect& rect, void* arg);

protected:
    void init();

private:
    unsigned int drawnWidth_ = 0;
    unsigned int drawnHeight_ = 0;
};

#endif
