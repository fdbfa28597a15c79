// The popup-menu look handlers: the frame, item boxes, marks, size and
// keys of a popup menu in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamPopupMenu.  The three looks share
// one layout walk: items stacked from the top of an inset item area, each
// taking its height plus a step, with a check column on the left and a
// submenu column on the right; a look gives the insets, the step and the
// columns and paints its own frame and marks.
#ifndef ZAMKIT_GADGETS_POPUPMENULFHANDLER_H
#define ZAMKIT_GADGETS_POPUPMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

#include <vector>

class ZamColor;
class ZamContainer;
class ZamWindowsLFHandler;
class ZamMenuItem;
class ZamPalette;
class ZamPopupMenu;
class ZamPort;
class ZamRegion;
class ZamTransformer;
struct ZamEvent;
struct ZamPoint;
enum ZamDrawMode : int;

class ZamPopupMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // The frame is left out for an option menu's list.
    virtual void draw(const ZamPopupMenu* menu, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip, int frame) const = 0;
    // The item whose slot reaches down to the point's ordinate; -1 when empty.
    short pointToPosition(const ZamPopupMenu* menu, const ZamPoint& p,
                          const ZamTransformer* t) const;
    void itemBBox(const ZamPopupMenu* menu, unsigned short index, ZamRect& rect,
                  const ZamTransformer* t) const;
    // The items with the frame, without the mark columns.
    void sizes(const ZamPopupMenu* menu, unsigned int& w, unsigned int& h) const;
    // The menu's sizes (ZamPopupMenu::sizes, which a subclass may widen)
    // with the mark columns.
    void computeBBox(const ZamPopupMenu* menu, unsigned int& w, unsigned int& h) const;
    virtual void setSelectionCursor(const ZamPopupMenu* menu, ZamContainer* view) const = 0;
    // Both hide the menu; nonzero when the key was used.
    virtual int escapeKeyDown(ZamPopupMenu* menu, ZamEvent& event) const;
    virtual int F10KeyDown(ZamPopupMenu* menu, ZamEvent& event) const;
    // Where the item's cascade is posted, in screen coordinates.
    void subMenuShowPoint(const ZamPopupMenu* menu, short index, ZamPoint& p) const;
    // Milliseconds the pointer rests on a cascade item before it opens.
    virtual int getMapDelay() const = 0;
    virtual ZamColor* getBackground(const ZamPopupMenu* menu) const;
    virtual void setMode(ZamPopupMenu*, ZamDrawMode) const {}
    virtual void setOverwrite(ZamPopupMenu*, int) const {}
    virtual int allowSelectWithMove() const { return 0; }

protected:
    struct Layout
    {
        int left, top, right, bottom; // insets of the item area
        unsigned int step;            // added to every item but separators
        unsigned int checkColumn;     // taken from the left of the area
        unsigned int columns;         // taken from the width in all
        unsigned int extraWidth, extraHeight; // the frame, in sizes
        int showDx, showDy;           // cascade point from the item's top-right
    };
    virtual Layout layout(const ZamPopupMenu* menu) const = 0;
    // The bounding box, inset, never below zero in size.
    ZamRect itemArea(const ZamPopupMenu* menu, const ZamTransformer* t) const;
    // The area less its mark columns.
    ZamRect reducedArea(const ZamPopupMenu* menu, const ZamRect& area) const;
    unsigned int acceleratorWidth(const ZamPopupMenu* menu) const;
    unsigned int itemHeight(const ZamPopupMenu* menu, unsigned short index) const;
    // Calls paint(index, top, height) for each item down to the clip's bottom.
    template <typename Paint>
    void forItems(const ZamPopupMenu* menu, int top, const ZamRegion* clip, Paint paint) const;
};

class ZamPopupMenuMLFHandler : public ZamPopupMenuLFHandler
{
public:
    using ZamPopupMenuLFHandler::ZamPopupMenuLFHandler;

    void draw(const ZamPopupMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, int frame) const override;
    void setSelectionCursor(const ZamPopupMenu* menu, ZamContainer* view) const override;
    int getMapDelay() const override { return 180; }

protected:
    Layout layout(const ZamPopupMenu* menu) const override;
};

class ZamPopupMenuWLFHandler : public ZamPopupMenuLFHandler
{
public:
    using ZamPopupMenuLFHandler::ZamPopupMenuLFHandler;

    void draw(const ZamPopupMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, int frame) const override;
    void setSelectionCursor(const ZamPopupMenu* menu, ZamContainer* view) const override;
    int getMapDelay() const override { return 0; }
    // The look's menu colour for a menu in the display's default colours.
    ZamColor* getBackground(const ZamPopupMenu* menu) const override;
    // On the look's palettes that menus share.
    void setMode(ZamPopupMenu* menu, ZamDrawMode mode) const override;
    void setOverwrite(ZamPopupMenu* menu, int overwrite) const override;

protected:
    Layout layout(const ZamPopupMenu* menu) const override;
    const ZamWindowsLFHandler* look() const;
    bool usesDefaultBackground(const ZamPopupMenu* menu) const;
    virtual std::vector<const ZamPalette*> sharedPalettes() const;
};

class ZamPopupMenuW95LFHandler : public ZamPopupMenuWLFHandler
{
public:
    using ZamPopupMenuWLFHandler::ZamPopupMenuWLFHandler;

    void draw(const ZamPopupMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, int frame) const override;
    int getMapDelay() const override { return 400; }
    int allowSelectWithMove() const override { return 1; }

protected:
    Layout layout(const ZamPopupMenu* menu) const override;
    std::vector<const ZamPalette*> sharedPalettes() const override;

private:
    // Four colours in two-pixel edges for a menu, a one-pixel outline for
    // an option menu's list.
    void drawFrame(const ZamRect& box, ZamPort* port, const ZamPalette* fill,
                   const ZamRegion* clip, int frame) const;
    // The tick and the cascade arrow in the menu palette's present colour.
    void drawMarks(const ZamPopupMenu* menu, const ZamMenuItem* item, ZamPort* port,
                   const ZamRect& reduced, int y, unsigned int h, const ZamRegion& region) const;
};

ZamObjectLFHandler* CreatePopupMenuMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreatePopupMenuWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreatePopupMenuW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfmenu();
int z221wlfmenu();
int z221w95lfmenu();

#endif
