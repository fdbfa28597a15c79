// The button look handlers: how a button shows itself, its focus, its
// pressed state and its default mark in each look.  Motif draws a relief
// that the gadget look sinks by exchanging palettes; the Windows looks
// draw a frame and then the inside, whose content moves one pixel right
// and down when pressed, and the focus inside the box.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamButton.
#ifndef ZAMKIT_GADGETS_BUTTONLFHANDLER_H
#define ZAMKIT_GADGETS_BUTTONLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamButton;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;
class ZamWindowsLFHandler;
enum ZamDrawMode : int;

class ZamButtonLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void draw(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip) const = 0;
    virtual void setMode(ZamButton* button, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamButton* button, int overwrite) const = 0;
    virtual void drawFocus(const ZamButton* button, ZamPort* port, const ZamPalette* palette,
                           const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeFocusRegion(const ZamButton* button, ZamRegion& region,
                                    const ZamTransformer* t) const = 0;
    // Flips the pressed state; the gadget look adapts the palettes.
    virtual void invert(ZamButton* button, int arg) const;
    // The mark of a dialog's default button, around the box.
    virtual void drawButtonAsDefault(const ZamButton* button, ZamPort* port,
                                     const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeDefaultButtonRegion(const ZamButton* button, ZamRegion& region,
                                            const ZamTransformer* t) const = 0;

protected:
    // The button's rectangle through the transformer.
    static ZamRect boxOf(const ZamButton* button, const ZamTransformer* t);
};

class ZamButtonMLFHandler : public ZamButtonLFHandler
{
public:
    using ZamButtonLFHandler::ZamButtonLFHandler;

    // The relief, then the bitmap and the text over it in the inside.
    void draw(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    void setMode(ZamButton*, ZamDrawMode) const override {}
    void setOverwrite(ZamButton*, int) const override {}
    // A default button: two outlines 8 and 7 pixels outside the box.
    void drawFocus(const ZamButton* button, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamButton* button, ZamRegion& region,
                            const ZamTransformer* t) const override;
    // A relief ring 4 pixels outside the box, sunken around a raised button.
    void drawButtonAsDefault(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                             const ZamRegion* clip) const override;
    void computeDefaultButtonRegion(const ZamButton* button, ZamRegion& region,
                                    const ZamTransformer* t) const override;
};

class ZamButtonWLFHandler : public ZamButtonLFHandler
{
public:
    using ZamButtonLFHandler::ZamButtonLFHandler;

    void draw(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    // On the look's button-text and gray-text palettes.
    void setMode(ZamButton* button, ZamDrawMode mode) const override;
    void setOverwrite(ZamButton* button, int overwrite) const override;
    // Drawn by drawInside.
    void drawFocus(const ZamButton*, ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    void computeFocusRegion(const ZamButton* button, ZamRegion& region,
                            const ZamTransformer* t) const override;
    // A rounded outline 1 pixel outside the box.
    void drawButtonAsDefault(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                             const ZamRegion* clip) const override;
    void computeDefaultButtonRegion(const ZamButton* button, ZamRegion& region,
                                    const ZamTransformer* t) const override;

    // The bitmap and the text, and the focus.
    virtual void drawInside(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                            const ZamRegion* clip) const;
    // The rounded outline and the box inside it.
    virtual void drawFrame(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                           const ZamRegion* clip) const;
    // A dotted rectangle around the text or the bitmap.
    virtual void drawButtonFocus(const ZamButton* button, ZamPort* port,
                                 const ZamTransformer* t, const ZamRegion* clip) const;

protected:
    const ZamWindowsLFHandler* look() const;
    // The face, light and dark palettes of the box.
    void boxPalettes(const ZamButton* button, const ZamPalette*& face, const ZamPalette*& top,
                     const ZamPalette*& bottom) const;
    // The rectangle of the bitmap and the text, one pixel further right
    // and down when pressed; false when the box is too small for one.
    static bool contentOf(const ZamButton* button, const ZamTransformer* t, ZamRect& content);
    // The bitmap centred in the rectangle.
    void drawBitmap(const ZamButton* button, ZamPort* port, const ZamPalette* palette,
                    const ZamRect& rect, const ZamRegion* clip) const;
};

class ZamButtonW95LFHandler : public ZamButtonWLFHandler
{
public:
    using ZamButtonWLFHandler::ZamButtonWLFHandler;

    // A square outline 1 pixel outside the box.
    void drawButtonAsDefault(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                             const ZamRegion* clip) const override;
    // An insensitive text engraved.
    void drawInside(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                    const ZamRegion* clip) const override;
    // The look's two-line box over the whole rectangle.
    void drawFrame(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    // A dotted frame 3 pixels inside the box, its corners open.
    void drawButtonFocus(const ZamButton* button, ZamPort* port, const ZamTransformer* t,
                         const ZamRegion* clip) const override;
};

ZamObjectLFHandler* CreateButtonMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateButtonWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateButtonW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfbutton();
int z221wlfbutton();
int z221w95lfbutton();

#endif
