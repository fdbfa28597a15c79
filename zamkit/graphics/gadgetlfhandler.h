// The gadget look handlers: the five look palettes of every gadget, and
// the relief frame of a plain gadget, in each look.  Motif derives its
// relief colours from the gadget's background and shows an inverted gadget
// by exchanging palettes; the Windows looks take their colours from the
// look and draw an inverted gadget from its flag.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamGadget.
#ifndef ZAMKIT_GRAPHICS_GADGETLFHANDLER_H
#define ZAMKIT_GRAPHICS_GADGETLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamColor;
class ZamGadget;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;
enum ZamDrawMode : int;

class ZamGadgetLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void setMode(ZamGadget* gadget, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamGadget* gadget, int overwrite) const = 0;
    virtual void computePalettes(ZamGadget* gadget) const = 0;
    virtual void draw(const ZamGadget* gadget, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip) const = 0;
    // After the gadget's inverted flag changed.
    virtual void invert(ZamGadget* gadget, int arg) const = 0;

protected:
    // Gives the gadget the five palettes, locked once each, and lets the
    // old ones go afterwards, so that a palette kept is never freed.
    static void replacePalettes(ZamGadget* gadget, ZamPalette* inverted, ZamPalette* top,
                                ZamPalette* bottom, ZamPalette* selection,
                                ZamPalette* insensitive);
};

class ZamGadgetMLFHandler : public ZamGadgetLFHandler
{
public:
    using ZamGadgetLFHandler::ZamGadgetLFHandler;

    void setMode(ZamGadget*, ZamDrawMode) const override {}
    void setOverwrite(ZamGadget*, int) const override {}
    // Relief colours from the background; patterns on a monochrome screen.
    void computePalettes(ZamGadget* gadget) const override;
    void draw(const ZamGadget* gadget, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    // Exchanges the shadows, and the face with the selection.
    void invert(ZamGadget* gadget, int arg) const override;
};

class ZamGadgetWLFHandler : public ZamGadgetLFHandler
{
public:
    // Takes the look's button colours.
    ZamGadgetWLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);
    ~ZamGadgetWLFHandler() override;

    // On the look's highlight, shadow, face and frame palettes.
    void setMode(ZamGadget* gadget, ZamDrawMode mode) const override;
    void setOverwrite(ZamGadget* gadget, int overwrite) const override;
    void computePalettes(ZamGadget* gadget) const override;
    // The look's gadget box; the look's face for default colours.
    void draw(const ZamGadget* gadget, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    void invert(ZamGadget*, int) const override {}

protected:
    ZamColor* face_;
    ZamColor* text_;
    ZamColor* light_;
    ZamColor* shadow_;
    ZamColor* selection_;
};

class ZamGadgetW95LFHandler : public ZamGadgetWLFHandler
{
public:
    using ZamGadgetWLFHandler::ZamGadgetWLFHandler;
};

ZamObjectLFHandler* CreateGadgetMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateGadgetWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateGadgetW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfgadget();
int z221wlfgadget();
int z221w95lfgadget();

#endif
