// The option-menu look handlers: how an option menu is drawn, shows its
// focus and where its list opens in each look.  Motif draws a raised
// button with a bar marker and opens the list with the chosen item level
// with the button; the Windows looks draw a text field with a drop-down
// arrow button, open the list below it, draw the arrow pressed while the
// pointer is on it and show the focus by highlighting the text.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamOptionMenu.
#ifndef ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H
#define ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamBitmap;
class ZamOptionMenu;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;
class ZamWindowsLFHandler;
struct ZamPoint;
enum ZamDrawMode : int;

class ZamOptionMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip) const = 0;
    virtual void drawFocus(const ZamOptionMenu* menu, ZamPort* port, const ZamPalette* palette,
                           const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeFocusRegion(const ZamOptionMenu* menu, ZamRegion& region,
                                    const ZamTransformer* t) const = 0;
    // Where the list's top-left corner goes, in screen coordinates.
    virtual void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const = 0;
    virtual void setMode(ZamOptionMenu* menu, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamOptionMenu* menu, int overwrite) const = 0;
    // The palettes of the text when focused and in the default colours,
    // from the gadget's palette; null where the look has none.
    virtual ZamPalette* makeHighlight(const ZamPalette* palette) const = 0;
    virtual ZamPalette* makeDefault(const ZamPalette* palette) const = 0;
    // Whether the list tracks drags over the button's arrow while open.
    virtual int handleButtonDrag() const { return 0; }
    // Whether the point (in the menu's view) is on the arrow.
    virtual int inArrow(const ZamOptionMenu*, const ZamPoint&) const { return 0; }
    // The part of the button beside the text: the list is this much
    // narrower than the button.
    virtual unsigned int getAdjustWidth() const = 0;
};

class ZamOptionMenuMLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;

    void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    // The graphic's own focus frame.
    void drawFocus(const ZamOptionMenu* menu, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamOptionMenu* menu, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const override;
    void setMode(ZamOptionMenu*, ZamDrawMode) const override {}
    void setOverwrite(ZamOptionMenu*, int) const override {}
    ZamPalette* makeHighlight(const ZamPalette*) const override { return nullptr; }
    ZamPalette* makeDefault(const ZamPalette*) const override { return nullptr; }
    unsigned int getAdjustWidth() const override { return 24; }
};

class ZamOptionMenuWLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;
    // Lets go of the arrow bitmap.
    ~ZamOptionMenuWLFHandler() override;

    void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    // The highlighted text is the focus: nothing more is drawn.
    void drawFocus(const ZamOptionMenu*, ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    // The whole option menu.
    void computeFocusRegion(const ZamOptionMenu* menu, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const override;
    void setMode(ZamOptionMenu* menu, ZamDrawMode mode) const override;
    void setOverwrite(ZamOptionMenu* menu, int overwrite) const override;
    // The look's highlight (window) colours with the palette's font and
    // lines.
    ZamPalette* makeHighlight(const ZamPalette* palette) const override;
    ZamPalette* makeDefault(const ZamPalette* palette) const override;
    int handleButtonDrag() const override { return 1; }
    int inArrow(const ZamOptionMenu* menu, const ZamPoint& p) const override;
    unsigned int getAdjustWidth() const override { return 23; }

    // The fill, then the focus box and focus outlines.
    virtual void drawFocusBox(const ZamOptionMenu* menu, ZamPort* port, const ZamRect& rect,
                              const ZamRegion* clip) const;

protected:
    const ZamWindowsLFHandler* look() const;
    // The width of the arrow button: the look's marker width.
    unsigned int getMarkerWidth() const;
    // The text field and the arrow button, sharing one column.
    void itemsBBox(const ZamOptionMenu* menu, ZamRect& text, ZamRect& arrow,
                   const ZamTransformer* t) const;
    // The chosen label in the field, highlighted with the focus.
    void drawText(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
                  const ZamRegion* clip) const;
    // The display's "woptionbm", else the built-in arrow of the look's
    // size; fetched at the first draw and held.
    const ZamBitmap* arrowBitmap() const;

private:
    mutable ZamBitmap* arrow_ = nullptr;
};

class ZamOptionMenuW95LFHandler : public ZamOptionMenuWLFHandler
{
public:
    using ZamOptionMenuWLFHandler::ZamOptionMenuWLFHandler;

    void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    unsigned int getAdjustWidth() const override { return 28; }
    // Inset by 1.
    void drawFocusBox(const ZamOptionMenu* menu, ZamPort* port, const ZamRect& rect,
                      const ZamRegion* clip) const override;

protected:
    // The field inside the sunken frame, the arrow inset by 2.
    void itemsBBox95(const ZamOptionMenu* menu, ZamRect& text, ZamRect& arrow,
                     const ZamTransformer* t) const;
};

ZamObjectLFHandler* CreateOptionMenuMLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateOptionMenuWLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateOptionMenuW95LFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfoptmenu();
int z221wlfoptmenu();
int z221w95lfoptmenu();

#endif
