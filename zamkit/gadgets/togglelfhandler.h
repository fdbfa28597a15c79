// The toggle look handlers: the size, shape and place of the check mark
// and its label in each look, the focus, and when a click or a key turns
// the toggle.  Motif turns it at the press and follows the pointer in and
// out; the Windows looks highlight at the press and turn it at a release
// inside.  A display makes one handler per look it uses, through the
// factories that the three look modules register for ZamToggle.
#ifndef ZAMKIT_GADGETS_TOGGLELFHANDLER_H
#define ZAMKIT_GADGETS_TOGGLELFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamBitmap;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamToggle;
class ZamTransformer;
class ZamWindowsLFHandler;
struct ZamEvent;
enum ZamDrawMode : int;

class ZamToggleLFHandler : public ZamObjectLFHandler
{
public:
    ZamToggleLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler,
                       unsigned short checkSize, unsigned short spacing);

    virtual unsigned int getCheckSize() const { return checkSize_; }
    // The gap between check mark and label of a toggle sized to its label.
    unsigned int getSpacing() const { return spacing_; }
    virtual void setMode(ZamToggle*, ZamDrawMode) const {}
    virtual void setOverwrite(ZamToggle*, int) const {}
    virtual void draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip) const = 0;
    virtual void drawFocus(const ZamToggle* toggle, ZamPort* port, const ZamPalette* palette,
                           const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeFocusRegion(const ZamToggle* toggle, ZamRegion& region,
                                    const ZamTransformer* t) const = 0;
    // The area redrawn when the state or the highlight changes.
    virtual void computeHighlightRegion(const ZamToggle* toggle, ZamRegion& region,
                                        const ZamTransformer* t) const = 0;
    // 1 when the event was used.
    virtual int handleEvent(ZamToggle* toggle, ZamEvent& event) const = 0;

protected:
    // The check mark and the label's rectangles in the box.
    struct Layout
    {
        ZamRect box;
        ZamRect check;
        ZamRect label;
    };
    Layout layoutOf(const ZamToggle* toggle, const ZamTransformer* t) const;
    // The bitmap, then the translated label, in the label rectangle.
    void drawLabel(const ZamToggle* toggle, ZamPort* port, const ZamPalette* text,
                   const ZamRect& rect, const ZamRegion* clip) const;
    // Whether the key turns the toggle: space, Return or its mnemonic.
    static bool isMnemonic(const ZamToggle* toggle, const ZamEvent& event);

private:
    unsigned short checkSize_;
    unsigned short spacing_;
};

class ZamToggleMLFHandler : public ZamToggleLFHandler
{
public:
    ZamToggleMLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);

    // A relief diamond or square, sunk while on.
    void draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    void drawFocus(const ZamToggle* toggle, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamToggle* toggle, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void computeHighlightRegion(const ZamToggle* toggle, ZamRegion& region,
                                const ZamTransformer* t) const override;
    int handleEvent(ZamToggle* toggle, ZamEvent& event) const override;
};

class ZamToggleWLFHandler : public ZamToggleLFHandler
{
public:
    ZamToggleWLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);
    ~ZamToggleWLFHandler() override;

    // A framed square with an X, or a ring with a dot.
    void draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    // A rectangle around the label in the look's focus palette.
    void drawFocus(const ZamToggle* toggle, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamToggle* toggle, ZamRegion& region,
                            const ZamTransformer* t) const override;
    void computeHighlightRegion(const ZamToggle* toggle, ZamRegion& region,
                                const ZamTransformer* t) const override;
    int handleEvent(ZamToggle* toggle, ZamEvent& event) const override;

protected:
    ZamToggleWLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler,
                        unsigned short checkSize);
    const ZamWindowsLFHandler* look() const;
    ZamRect focusRect(const ZamToggle* toggle, const ZamTransformer* t) const;
    // The palette of the label, greyed when insensitive.
    virtual void drawText(const ZamToggle* toggle, ZamPort* port, const ZamRect& rect,
                          const ZamRegion* clip) const;

private:
    void makeBitmaps();

    // Large (16) and small (13) dot, thick ring and thin ring.
    ZamBitmap* largeDot_ = nullptr;
    ZamBitmap* largeThick_ = nullptr;
    ZamBitmap* largeThin_ = nullptr;
    ZamBitmap* smallDot_ = nullptr;
    ZamBitmap* smallThick_ = nullptr;
    ZamBitmap* smallThin_ = nullptr;
};

class ZamToggleW95LFHandler : public ZamToggleWLFHandler
{
public:
    ZamToggleW95LFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);

    // Always 13.
    unsigned int getCheckSize() const override { return 13; }
    // On the look's window palettes, shared by every gadget.
    void setMode(ZamToggle* toggle, ZamDrawMode mode) const override;
    void setOverwrite(ZamToggle* toggle, int overwrite) const override;
    // A filled square in a sunken frame with a tick, or a four-colour ring.
    void draw(const ZamToggle* toggle, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;

protected:
    // An insensitive label embossed.
    void drawText(const ZamToggle* toggle, ZamPort* port, const ZamRect& rect,
                  const ZamRegion* clip) const override;
};

ZamObjectLFHandler* CreateToggleMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateToggleWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateToggleW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlftoggle();
int z221wlftoggle();
int z221w95lftoggle();

#endif
