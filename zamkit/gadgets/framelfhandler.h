// The frame look handlers: how a frame and its title are drawn in each
// look.  Motif and Windows 95 etch the outline in a dark and a light line,
// Windows draws one black line.  A display makes one handler per look it
// uses, through the factories that the three look modules register for
// ZamFrame.
#ifndef ZAMKIT_GADGETS_FRAMELFHANDLER_H
#define ZAMKIT_GADGETS_FRAMELFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamFrame;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamTransformer;

class ZamFrameLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // The margin is one blank of the title's font on each side of it.
    virtual void draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip, unsigned int margin) const = 0;

protected:
    // The etched outline: dark outside at the top and left, inside at the
    // bottom and right, light beside it.
    void drawEtched(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                    const ZamRegion& region, unsigned int margin, const ZamPalette* dark,
                    const ZamPalette* light) const;
    // The light line of the etching alone.
    void drawLight(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion& region, unsigned int margin, const ZamPalette* light) const;
    // The title, greyed when insensitive.
    void drawTitle(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
                   const ZamRegion& region, unsigned int margin) const;
    static ZamRegion regionOf(const ZamFrame* frame, const ZamTransformer* t,
                              const ZamRegion* clip);
};

class ZamFrameMLFHandler : public ZamFrameLFHandler
{
public:
    using ZamFrameLFHandler::ZamFrameLFHandler;
    void draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, unsigned int margin) const override;
};

class ZamFrameWLFHandler : public ZamFrameLFHandler
{
public:
    using ZamFrameLFHandler::ZamFrameLFHandler;
    void draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, unsigned int margin) const override;
};

class ZamFrameW95LFHandler : public ZamFrameWLFHandler
{
public:
    using ZamFrameWLFHandler::ZamFrameWLFHandler;
    // An insensitive title engraved.
    void draw(const ZamFrame* frame, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip, unsigned int margin) const override;
};

ZamObjectLFHandler* CreateFrameMLFHandler(ZamDisplay* display,
                                          ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFrameWLFHandler(ZamDisplay* display,
                                          ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFrameW95LFHandler(ZamDisplay* display,
                                            ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfframe();
int z221wlfframe();
int z221w95lfframe();

#endif
