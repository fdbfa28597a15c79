// The menu-bar look handlers: the frame, the title boxes and the Escape
// key of a menu bar in each look.  The three looks share the layout (the
// titles in a row inside an item area inset from the bar's box, each title
// spanning the bar's height so that its pull-down opens right under the
// bar) and differ in how they paint the bar and the highlighted title, and
// in what Escape does with a pull-down open.
#ifndef ZAMKIT_GADGETS_MENUBARLFHANDLER_H
#define ZAMKIT_GADGETS_MENUBARLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamMenuBar;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;
class ZamWindowsLFHandler;
enum ZamDrawMode : int;

class ZamMenuBarLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void draw(const ZamMenuBar* bar, ZamPort* port, const ZamRegion* clip,
                      const ZamTransformer* t) const = 0;
    // Insets the rectangle by the horizontal value on the left and right
    // and by half the vertical value above and below, never below 0.
    virtual void itemArea(ZamRect& rect, int horizontal, int vertical) const;
    virtual void itemBBox(const ZamMenuBar* bar, unsigned short index, ZamRect& rect,
                          const ZamTransformer* t) const;
    // Escape on the selected title: non-zero when the look used the key.
    virtual int handleEscape(ZamMenuBar* bar, short selection) const = 0;
    virtual void setMode(ZamMenuBar*, ZamDrawMode) const {}
    virtual void setOverwrite(ZamMenuBar*, int) const {}

protected:
    // The bar's item area under the transformer.
    ZamRect barArea(const ZamMenuBar* bar, const ZamTransformer* t) const;
    // The highlight of a title: its box within the item area.
    ZamRect titleBox(const ZamMenuBar* bar, const ZamRect& area, unsigned short index) const;
    // Calls paint(index, box, palette) for each title in the clip; the
    // palette is the bar's, or its insensitive one.
    template <typename Paint>
    void forTitles(const ZamMenuBar* bar, const ZamRect& area, const ZamRegion* clip,
                   Paint paint) const;
    // The title's label or content in the box.
    void drawTitle(const ZamMenuBar* bar, ZamPort* port, const ZamPalette* palette,
                   const ZamRect& box, unsigned short index, const ZamRegion* clip) const;
};

// Motif: a raised frame of the bar's thickness; the highlighted title is
// a raised box; Escape leaves the bar.
class ZamMenuBarMLFHandler : public ZamMenuBarLFHandler
{
public:
    using ZamMenuBarLFHandler::ZamMenuBarLFHandler;

    void draw(const ZamMenuBar* bar, ZamPort* port, const ZamRegion* clip,
              const ZamTransformer* t) const override;
    int handleEscape(ZamMenuBar*, short) const override { return 0; }
};

// Windows: the bar in the menu colour over a frame line; the highlighted
// title filled in the highlight colour.  Escape with a pull-down open
// closes the pull-down and keeps its title highlighted.
class ZamMenuBarWLFHandler : public ZamMenuBarLFHandler
{
public:
    using ZamMenuBarLFHandler::ZamMenuBarLFHandler;

    void draw(const ZamMenuBar* bar, ZamPort* port, const ZamRegion* clip,
              const ZamTransformer* t) const override;
    int handleEscape(ZamMenuBar* bar, short selection) const override;
    void setMode(ZamMenuBar* bar, ZamDrawMode mode) const override;
    void setOverwrite(ZamMenuBar* bar, int overwrite) const override;

protected:
    const ZamWindowsLFHandler* look() const;
    // The bar's fill: the look's menu colour for a bar of default colours.
    const ZamPalette* fill(const ZamMenuBar* bar) const;
    virtual void drawHighlight(const ZamMenuBar* bar, ZamPort* port, const ZamRect& box,
                               const ZamRegion* clip) const;
    // The palette of a highlighted title's text.
    virtual const ZamPalette* highlightText(const ZamMenuBar* bar) const;
};

// Windows 95: as Windows, the highlighted title drawn sunken in the
// bar's colour.
class ZamMenuBarW95LFHandler : public ZamMenuBarWLFHandler
{
public:
    using ZamMenuBarWLFHandler::ZamMenuBarWLFHandler;

protected:
    void drawHighlight(const ZamMenuBar* bar, ZamPort* port, const ZamRect& box,
                       const ZamRegion* clip) const override;
    const ZamPalette* highlightText(const ZamMenuBar* bar) const override;
};

ZamObjectLFHandler* CreateMenuBarMLFHandler(ZamDisplay* display,
                                            ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateMenuBarWLFHandler(ZamDisplay* display,
                                            ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateMenuBarW95LFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfmenubar();
int z221wlfmenubar();
int z221w95lfmenubar();

#endif
