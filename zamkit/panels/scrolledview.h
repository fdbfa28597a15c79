// ZamScrolledView: a gadget container that lets one child window bigger
// than itself be seen through a clip window, with scroll bars down one side
// and along the bottom.  The child sits in the clip window at the
// negated values of the bars, and the bars' ranges follow the child's
// size and the clip window's: moving a bar moves the child, resizing the
// child re-clamps its place and the ranges, and resizing the view lays
// the clip window and the bars out again.
//
// The scrolled child is the first child window of the clip window; the
// bars are objects of the container and may be hidden (destroyed) and
// shown again on either side.
#ifndef ZAMKIT_PANELS_SCROLLEDVIEW_H
#define ZAMKIT_PANELS_SCROLLEDVIEW_H

#include <zamkit/panels/gadgetcontainer.h>

class ZamClipView;
class ZamScrollBar;

class ZamScrolledView : public ZamGadgetContainer
{
public:
    // A visible child of the parent, without the default accelerators,
    // with both bars.
    ZamScrolledView(ZamAbstractView* parent, const ZamRect& r);

    // The clip window and the two bars' rectangles for the view's size;
    // a missing bar's rectangle has no width and height.
    void computeBBoxes(ZamRect& clip, ZamRect& vertical, ZamRect& horizontal) const;

    // Directions are ZamVertical and ZamHorizontal; places ZamPosLeft or
    // ZamPosRight for the vertical bar, ZamPosTop or ZamPosBottom for the
    // horizontal one.
    void showScrollBar(ZamPosition direction);
    void hideScrollBar(ZamPosition direction);
    void moveScrollBar(ZamPosition direction, ZamPosition where);
    ZamPosition whereIsScrollBar(ZamPosition direction) const;
    ZamScrollBar* getVerticalScrollBar() const { return _vertical; }
    ZamScrollBar* getHorizontalScrollBar() const { return _horizontal; }
    ZamView* getClipView() const;
    // The scrolled window, or null.
    ZamAbstractView* getChild() const;

    // Ranges and values from the child (the clip window's own size
    // without one).
    void adjustScrollbars(int redraw);
    // Moves the child to the bars' values.
    virtual void adjustView();
    // The child back to the origin, and the bars after it.
    void reinitialize();

    void setBackground(ZamColor* color) override;
    void childNotifyAdd(ZamAbstractView* child) override;
    void childNotifyRemove(ZamAbstractView* child) override;
    // Lays out the clip window and the bars; attachments do not apply.
    void handleResize(ZamRect& r) override;
    // A bar reports here: the child has moved before its callbacks run.
    void callCallbacks(const ZamSymbol* type, ZamGraphic* graphic) override;

private:
    friend class ZamClipView;
    // The bar's cross size of the current look.
    unsigned int barSize() const;
    ZamScrollBar* makeBar(ZamPosition direction);
    void relayout();
    void setRange(ZamScrollBar* bar, long size, long position, long visible);
    static void childResized(ZamView* child, ZamRect& rect, void* view);

    ZamScrollBar* _vertical = nullptr;
    ZamScrollBar* _horizontal = nullptr;
    // 0x1 the vertical bar on the left, 0x2 the horizontal bar on top.
    unsigned short _placement = 0;
    ZamClipView* _clip = nullptr;
    // A child being removed, no longer the scrolled one.
    const ZamAbstractView* _leaving = nullptr;
};

#endif
