// The scroll-bar look handlers: the rectangles of a bar's parts (decrement
// arrow, track, increment arrow, slider), its drawing, whether a middle
// press or a drag is taken, when auto-repeat stops, and the focus mark.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamScrollBar.
#ifndef ZAMKIT_PANELS_SCROLLBARLFHANDLER_H
#define ZAMKIT_PANELS_SCROLLBARLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamScrollBar;
class ZamTransformer;
struct ZamEvent;
struct ZamPoint;
enum ZamDrawMode : int;

class ZamScrollBarLFHandler : public ZamObjectLFHandler
{
public:
    ZamScrollBarLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);
    ~ZamScrollBarLFHandler() override;

    // Whether a slider drag may follow the pointer at the point.
    virtual int isValidPosition(const ZamScrollBar* bar, const ZamPoint& point,
                                const ZamTransformer* t) const = 0;
    virtual void drawFocus(const ZamScrollBar* bar, ZamPort* port, const ZamPalette* palette,
                           const ZamTransformer* t, const ZamRegion* clip) const = 0;
    virtual void computeFocusRegion(const ZamScrollBar* bar, ZamRegion& region,
                                    const ZamTransformer* t) const = 0;
    // The whole bar, and only its track and slider.
    virtual void drawH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const = 0;
    virtual void drawV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const = 0;
    virtual void drawInternalH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const = 0;
    virtual void drawInternalV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const = 0;
    // Decrement arrow, track, increment arrow, slider.  The callers pass
    // the rectangles zeroed; a look may leave the track so.
    virtual void computeBBoxH(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                              ZamRect& increment, ZamRect& slider,
                              const ZamTransformer* t) const = 0;
    virtual void computeBBoxV(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                              ZamRect& increment, ZamRect& slider,
                              const ZamTransformer* t) const = 0;
    // Non-zero when the look took the middle-button press.
    virtual int handleMiddleButton(ZamScrollBar* bar, ZamEvent& event) const = 0;
    // The cross size that the default size means for the bar.
    virtual unsigned int getCurrentSize(const ZamScrollBar* bar) const = 0;
    virtual void invert(ZamScrollBar* bar, int arg) const = 0;
    virtual unsigned int getDefaultSize(ZamPosition orientation) const = 0;
    // Non-zero when auto-repeat must stop; the position is the value
    // pressed.
    virtual int stopTimer(const ZamScrollBar* bar, long position) const = 0;
    // The bar gained the focus, or a press on the focused bar ended.
    virtual void initFocus(const ZamScrollBar* bar) const = 0;
    // The bar lost the focus, or a press began on the focused bar.
    virtual void stopFocus(const ZamScrollBar* bar) const = 0;
    // The bar is being destroyed: release the look's timers bound to it.
    virtual void destroyTimer(const ZamScrollBar* bar) = 0;
    virtual void setMode(ZamScrollBar* bar, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamScrollBar* bar, int overwrite) const = 0;

    // Every scroll-bar handler of the process releases its timers bound to
    // the bar, whatever display or look it serves.
    static void DestroyTimers(const ZamScrollBar* bar);
};

class ZamScrollBarMLFHandler : public ZamScrollBarLFHandler
{
public:
    using ZamScrollBarLFHandler::ZamScrollBarLFHandler;

    // Always: a Motif drag follows the pointer anywhere.
    int isValidPosition(const ZamScrollBar*, const ZamPoint&,
                        const ZamTransformer*) const override
    {
        return 1;
    }
    // The graphic's own outlines.
    void drawFocus(const ZamScrollBar* bar, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    void computeFocusRegion(const ZamScrollBar* bar, ZamRegion& region,
                            const ZamTransformer* t) const override;
    // A sunken trough, relief arrows sunk while pressed, a raised slider.
    void drawH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
               const ZamRegion* clip) const override;
    void drawV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
               const ZamRegion* clip) const override;
    void drawInternalH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const override;
    void drawInternalV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const override;
    // Arrows and slider scale with the bar; a slider is never shorter than
    // 2 x thickness + 1 nor longer than the track.
    void computeBBoxH(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                      ZamRect& increment, ZamRect& slider,
                      const ZamTransformer* t) const override;
    void computeBBoxV(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                      ZamRect& increment, ZamRect& slider,
                      const ZamTransformer* t) const override;
    // A press off the arrows centres the slider on the pointer.
    int handleMiddleButton(ZamScrollBar* bar, ZamEvent& event) const override;
    // The bar's own cross size: the default size changes nothing.
    unsigned int getCurrentSize(const ZamScrollBar* bar) const override;
    // Exchanges the shadows.
    void invert(ZamScrollBar* bar, int arg) const override;
    unsigned int getDefaultSize(ZamPosition) const override { return 17; }
    // At the end of the range the step goes to; pages run on past the
    // pointer.
    int stopTimer(const ZamScrollBar* bar, long position) const override;
    void initFocus(const ZamScrollBar*) const override {}
    void stopFocus(const ZamScrollBar*) const override {}
    void destroyTimer(const ZamScrollBar*) override {}
    void setMode(ZamScrollBar*, ZamDrawMode) const override {}
    void setOverwrite(ZamScrollBar*, int) const override {}

private:
    void drawBar(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                 const ZamRegion* clip) const;
    void drawInternalBar(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                         const ZamRegion* clip) const;
};

class ZamScrollBarWLFHandler : public ZamScrollBarMLFHandler
{
public:
    using ZamScrollBarMLFHandler::ZamScrollBarMLFHandler;
};

class ZamScrollBarW95LFHandler : public ZamScrollBarWLFHandler
{
public:
    using ZamScrollBarWLFHandler::ZamScrollBarWLFHandler;
};

ZamObjectLFHandler* CreateScrollBarMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrollBarWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrollBarW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfscrollb();
int z221wlfscrollb();
int z221w95lfscrollb();

#endif
