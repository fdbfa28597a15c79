// The string-list look handlers: frame and background, item boxes,
// selection fill, text palettes and focus mark of a list in each look.
// Motif sinks the list in a relief, fills a selected item's text band in
// the list's foreground and frames the focus item two pixels wide; the
// Windows looks fill the list with the window colour, select whole rows in
// the highlight colour, mark the focus with a dotted rectangle and move it
// with the selection.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamStringList.
#ifndef ZAMKIT_PANELS_STRINGLISTLFHANDLER_H
#define ZAMKIT_PANELS_STRINGLISTLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamStringList;
class ZamTransformer;
class ZamWindowsLFHandler;
enum ZamDrawMode : int;

class ZamStringListLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void drawFrame(const ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                           const ZamRegion* clip) const = 0;
    // Fills a selected item's background; may change the text palette.
    virtual void drawSelection(ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                               const ZamRect& item, const ZamRegion* clip,
                               const ZamPalette** text) const = 0;
    virtual void computeFocusItemRect(ZamRect& rect, const ZamStringList* list,
                                      unsigned short item, const ZamTransformer* t) const = 0;
    virtual void drawFocusItem(const ZamStringList* list, unsigned short item, ZamPort* port,
                               const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void setMode(ZamStringList* list, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamStringList* list, int overwrite) const = 0;
    virtual void itemBBox(const ZamStringList* list, unsigned short item, ZamRect& rect,
                          const ZamTransformer* t) const = 0;
    // The box inside the frame in which items show.
    virtual void internalBBox(const ZamStringList* list, ZamRect& rect,
                              const ZamTransformer* t) const = 0;
    virtual ZamPalette* makeHighlight(const ZamPalette* palette) const = 0;
    virtual ZamPalette* makeDefault(const ZamPalette* palette) const = 0;
    virtual const ZamPalette* getTextPalette(ZamStringList* list) const = 0;
    // Whether selecting an item moves the focus mark to it.
    virtual int focusFollowSelection() const = 0;

protected:
    ZamRect boxOf(const ZamStringList* list, const ZamTransformer* t) const;
    // The row of the item in the box: k × pitch below the top.
    int rowTop(const ZamStringList* list, unsigned short item, const ZamRect& box) const;
    // Fills or outlines the rectangle clipped to the area cut by the clip.
    void fillWithin(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                    const ZamRect& area, const ZamRegion* clip, bool outline) const;
};

class ZamStringListMLFHandler : public ZamStringListLFHandler
{
public:
    using ZamStringListLFHandler::ZamStringListLFHandler;

    void drawFrame(const ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void drawSelection(ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                       const ZamRect& item, const ZamRegion* clip,
                       const ZamPalette** text) const override;
    void computeFocusItemRect(ZamRect& rect, const ZamStringList* list, unsigned short item,
                              const ZamTransformer* t) const override;
    void drawFocusItem(const ZamStringList* list, unsigned short item, ZamPort* port,
                       const ZamTransformer* t, const ZamRegion* clip) const override;
    void setMode(ZamStringList*, ZamDrawMode) const override {}
    void setOverwrite(ZamStringList*, int) const override {}
    void itemBBox(const ZamStringList* list, unsigned short item, ZamRect& rect,
                  const ZamTransformer* t) const override;
    void internalBBox(const ZamStringList* list, ZamRect& rect,
                      const ZamTransformer* t) const override;
    ZamPalette* makeHighlight(const ZamPalette*) const override { return nullptr; }
    ZamPalette* makeDefault(const ZamPalette*) const override { return nullptr; }
    const ZamPalette* getTextPalette(ZamStringList* list) const override;
    int focusFollowSelection() const override { return 0; }
};

class ZamStringListWLFHandler : public ZamStringListLFHandler
{
public:
    using ZamStringListLFHandler::ZamStringListLFHandler;

    void drawFrame(const ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void drawSelection(ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                       const ZamRect& item, const ZamRegion* clip,
                       const ZamPalette** text) const override;
    void computeFocusItemRect(ZamRect& rect, const ZamStringList* list, unsigned short item,
                              const ZamTransformer* t) const override;
    void drawFocusItem(const ZamStringList* list, unsigned short item, ZamPort* port,
                       const ZamTransformer* t, const ZamRegion* clip) const override;
    void setMode(ZamStringList* list, ZamDrawMode mode) const override;
    void setOverwrite(ZamStringList* list, int overwrite) const override;
    void itemBBox(const ZamStringList* list, unsigned short item, ZamRect& rect,
                  const ZamTransformer* t) const override;
    void internalBBox(const ZamStringList* list, ZamRect& rect,
                      const ZamTransformer* t) const override;
    ZamPalette* makeHighlight(const ZamPalette* palette) const override;
    ZamPalette* makeDefault(const ZamPalette* palette) const override;
    const ZamPalette* getTextPalette(ZamStringList* list) const override;
    int focusFollowSelection() const override { return 1; }

protected:
    const ZamWindowsLFHandler* look() const;
    const ZamPalette* fillPalette(const ZamStringList* list) const;
    // How far the frame is inset and the selection fill reaches: 1 and 2
    // in Windows, 2 and 1 in Windows 95.
    virtual int inset() const { return 1; }
    virtual int selectionReach() const { return 2; }
};

class ZamStringListW95LFHandler : public ZamStringListWLFHandler
{
public:
    using ZamStringListWLFHandler::ZamStringListWLFHandler;

    void drawFrame(const ZamStringList* list, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void setMode(ZamStringList* list, ZamDrawMode mode) const override;

protected:
    int inset() const override { return 2; }
    int selectionReach() const override { return 1; }
};

ZamObjectLFHandler* CreateStringListMLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateStringListWLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateStringListW95LFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfslist();
int z221wlfslist();
int z221w95lfslist();

#endif
