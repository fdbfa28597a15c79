/*
 * Routes a view's exposures, input and resizes to virtual methods, through static callbacks that
 * every constructor attaches by way of init. An exposure goes to handleExpose and on to reDraw,
 * which clears the area and calls draw. A resize draws nothing itself: handleResize erases with
 * exposures, and those bring the drawing about. The size last laid out is what the resize path
 * compares with to choose the area.
 */
#include <zamkit/render/drawingview.h>

#include <zamkit/base/display.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>

ZamDrawingView::ZamDrawingView(ZamAbstractView* parent, const ZamRect& r, int visible)
    : ZamView(parent, r, visible)
{
    init();
}

ZamDrawingView::ZamDrawingView(ZamDisplay* display, void* parentWindow, const ZamRect& r,
                               int visible)
    : ZamView(display, parentWindow, r, visible)
{
    init();
}

ZamDrawingView::ZamDrawingView(ZamDisplay* display, void* window) : ZamView(display, window)
{
    init();
}

ZamDrawingView::ZamDrawingView(ZamDisplay* display, const char* name, const char* title,
                               const ZamRect& r, int visible)
    : ZamView(display, name, title, r, visible)
{
    init();
}

ZamDrawingView::ZamDrawingView(ZamDisplay* display, const char* name, const char* title,
                               const ZamRect& r, unsigned long properties, int visible,
                               void* transientFor)
    : ZamView(display, name, title, r, properties, visible, transientFor)
{
    init();
}

void ZamDrawingView::init()
{
    setExposeCallback(drawingViewExposeCallback, nullptr);
    setInputCallback(drawingViewInputCallback, nullptr);
    setResizeCallback(drawingViewResizeCallback, nullptr);
    // Starts from the size ZamView was built with, so a first resize to that same size erases
    // nothing.
    drawnWidth_ = width_;
    drawnHeight_ = height_;
}

void ZamDrawingView::drawingViewExposeCallback(ZamView* view, ZamEvent& event, void*)
{
    // The cast holds because init attaches these callbacks to a ZamDrawingView only.
    static_cast<ZamDrawingView*>(view)->handleExpose(event);
}

void ZamDrawingView::drawingViewInputCallback(ZamView* view, ZamEvent& event, void*)
{
    static_cast<ZamDrawingView*>(view)->handleInput(event);
}

void ZamDrawingView::drawingViewResizeCallback(ZamView* view, ZamRect& rect, void*)
{
    auto* drawingView = static_cast<ZamDrawingView*>(view);
    drawingView->handleResize(rect);
    // Recorded here as well, so that the size stays current when a subclass overrides handleResize
    // without storing it.
    drawingView->drawnWidth_ = rect.width;
    drawingView->drawnHeight_ = rect.height;
}

void ZamDrawingView::reDraw(const ZamRegion* region)
{
    if (!drawable_)
        return;
    if (region) {
        display_->clearArea(this, *region, 0);
    } else {
        // The 0 asks for no exposures; one raised here would come back through handleExpose and
        // redraw without end.
        erase(0);
    }
    draw(region);
}

// Growing exposes the old area (the server exposes the new one anyway), so
// the whole view is drawn again; shrinking exposes only the rectangle.
void ZamDrawingView::handleResize(ZamRect& r)
{
    if (width_ == drawnWidth_ && height_ == drawnHeight_)
        return;
    // Growth in one direction is enough: from 100 by 50 to 120 by 40, the old 100 by 50 is erased.
    if (drawnWidth_ < width_ || drawnHeight_ < height_)
        erase(ZamRect(0, 0, drawnWidth_, drawnHeight_), 1);
    else
        erase(r, 1);
    drawnWidth_ = width_;
    drawnHeight_ = height_;
}

void ZamDrawingView::handleExpose(ZamEvent& event)
{
    if (event.w == 0) {
        reDraw(nullptr);
        return;
    }
    ZamRegion region(8);
    region.add(ZamRect(event.x, event.y, static_cast<unsigned int>(event.w),
                       static_cast<unsigned int>(event.h)));
    // The region lives only for this call, so an overriding draw must not keep the pointer.
    reDraw(&region);
}
