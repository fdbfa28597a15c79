// Placement of top-level views: next to another top-level view, at the
// pointer or on the screen, then, when asked, inside the screen.  Halves
// of sizes keep their integer part; left wins over right and top over
// bottom when both are given.
#include <zamkit/render/view.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>

namespace {

// The coordinate of one direction: the low side (left or top) when its bit
// is set, else the high side, else the centred default.
long place(unsigned int where, unsigned int low, unsigned int high, long lowValue,
           long highValue, long centred)
{
    if (where & low)
        return lowValue;
    if (where & high)
        return highValue;
    return centred;
}

} // namespace

void ZamView::moveToView(ZamView& reference, ZamPosition where, long dx, long dy,
                         int keepInScreen)
{
    if (!topWindow_) {
        ZamWarning("ZamView::moveToView: not a top view");
        return;
    }
    if (!reference.isTopWindow()) {
        ZamWarning("ZamView::moveToView: reference is not a top view");
        return;
    }
    ZamRect r;
    reference.globalBBox(r);
    long w = width_, h = height_, rw = r.width, rh = r.height;
    long x = place(where, ZamPosLeft, ZamPosRight, r.x - w - dx, r.x + rw + dx, r.x + rw / 2 + dx);
    long y = place(where, ZamPosTop, ZamPosBottom, r.y - h - dy, r.y + rh + dy, r.y + rh / 2 + dy);
    move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
    if (keepInScreen)
        ensureInScreen(0, 0);
}

void ZamView::moveToMouse(ZamPosition where, long dx, long dy, int keepInScreen)
{
    if (!topWindow_) {
        ZamWarning("ZamView::moveToMouse: not a top view");
        return;
    }
    long mx, my;
    unsigned short modifiers;
    display_->queryPointer(mx, my, modifiers);
    long w = width_, h = height_;
    long x = place(where, ZamPosLeft, ZamPosRight, mx + dx, mx - w - dx, mx - w / 2 + dx);
    long y = place(where, ZamPosTop, ZamPosBottom, my + dy, my - h - dy, my - h / 2 + dy);
    move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
    if (keepInScreen)
        ensureInScreen(0, 0);
}

void ZamView::moveToScreen(ZamPosition where, long dx, long dy, int keepInScreen)
{
    if (!topWindow_) {
        ZamWarning("ZamView::moveToScreen: not a top view");
        return;
    }
    long sw = display_->getScreenWidth(), sh = display_->getScreenHeight();
    long w = width_, h = height_;
    long x = place(where, ZamPosLeft, ZamPosRight, dx, sw - w - dx, sw / 2 - w / 2 + dx);
    long y = place(where, ZamPosTop, ZamPosBottom, dy, sh - h - dy, sh / 2 - h / 2 + dy);
    move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
    if (keepInScreen)
        ensureInScreen(0, 0);
}

void ZamView::ensureInScreen(long mx, long my)
{
    ZamRect g;
    globalBBox(g);
    long sw = display_->getScreenWidth(), sh = display_->getScreenHeight();
    long gw = g.width, gh = g.height;
    long x = g.x, y = g.y;
    if (static_cast<long>(width_) + mx < sw) {
        if (g.x < mx)
            x = mx;
        else if (g.x + gw + mx > sw)
            x = sw - gw - mx;
    }
    if (static_cast<long>(height_) + my < sh) {
        if (g.y < my)
            y = my;
        else if (g.y + gh + my > sh)
            y = sh - gh - my;
    }
    if (x != g.x || y != g.y)
        move(ZamPoint(static_cast<int>(x), static_cast<int>(y)));
}
