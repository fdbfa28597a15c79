// The scroll-bar look handlers: the rectangles of a bar's parts (decrement
// arrow, track, increment arrow, slider), its drawing, whether a middle
// press or a drag is taken, when auto-repeat stops, and the focus mark.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamScrollBar.
#ifndef ZAMKIT_PANELS_SCROLLBARLFHANDLER_H
#define ZAMKIT_PANELS_SCROLLBARLFHANDLER_H

#include <zamkit/panels/scrollbarlook.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/timer.h>

class ZamBitmap;
class ZamPalette;
class ZamPort;
class ZamRegion;
class ZamScrollBar;
class ZamTransformer;
class ZamWindowsLFHandler;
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

private:
    ZamScrollBarLFHandler* nextHandler_ = nullptr;
    ZamScrollBarLFHandler* previousHandler_ = nullptr;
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

// The blink of the focused bar's thumb in the Windows looks: every 500 ms
// the phase flips and the thumb is redrawn, grayed in phase 1.
class ZamWSBTimer : public ZamTimer
{
public:
    ZamWSBTimer(ZamDisplay* display, const ZamScrollBar* bar);

    void doIt() override;
    const ZamScrollBar* getScrollBar() const { return _bar; }
    int getPhase() const { return _phase; }
    void setPhase(int phase) { _phase = phase; }

private:
    const ZamScrollBar* _bar;
    int _phase = 0;
};

class ZamScrollBarWLFHandler : public ZamScrollBarLFHandler
{
public:
    // Takes the display's arrow glyphs, making them when it has none.
    ZamScrollBarWLFHandler(ZamDisplay* display, ZamLookFeelHandler* lookFeelHandler);
    ~ZamScrollBarWLFHandler() override;

    // Within 20 pixels of the track; farther, a drag snaps back.
    int isValidPosition(const ZamScrollBar* bar, const ZamPoint& point,
                        const ZamTransformer* t) const override;
    // The track and thumb, which show the blink.
    void drawFocus(const ZamScrollBar* bar, ZamPort* port, const ZamPalette* palette,
                   const ZamTransformer* t, const ZamRegion* clip) const override;
    // The thumb.
    void computeFocusRegion(const ZamScrollBar* bar, ZamRegion& region,
                            const ZamTransformer* t) const override;
    // Flat arrow buttons, the track in the scroll-bar colour with the paged
    // part darkened while a page press or key is held, and a thumb box.
    void drawH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
               const ZamRegion* clip) const override;
    void drawV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
               const ZamRegion* clip) const override;
    void drawInternalH(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const override;
    void drawInternalV(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                       const ZamRegion* clip) const override;
    // Arrows and a thumb as long as the look's arrow.
    void computeBBoxH(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                      ZamRect& increment, ZamRect& slider,
                      const ZamTransformer* t) const override;
    void computeBBoxV(const ZamScrollBar* bar, ZamRect& decrement, ZamRect& track,
                      ZamRect& increment, ZamRect& slider,
                      const ZamTransformer* t) const override;
    int handleMiddleButton(ZamScrollBar*, ZamEvent&) const override { return 0; }
    unsigned int getCurrentSize(const ZamScrollBar* bar) const override;
    void invert(ZamScrollBar*, int) const override {}
    unsigned int getDefaultSize(ZamPosition orientation) const override;
    // A page press stops once the thumb has reached the pressed point.
    int stopTimer(const ZamScrollBar* bar, long position) const override;
    // Starts the blink, and stops it.
    void initFocus(const ZamScrollBar* bar) const override;
    void stopFocus(const ZamScrollBar* bar) const override;
    void destroyTimer(const ZamScrollBar* bar) override;
    // On the six look palettes the bars draw with.
    void setMode(ZamScrollBar* bar, ZamDrawMode mode) const override;
    void setOverwrite(ZamScrollBar* bar, int overwrite) const override;

    // The blink timer, or null.
    ZamWSBTimer* getBlinkTimer() const { return blinkTimer_; }
    // The bar's face and dark colours in a 50 % checkerboard.
    ZamPalette* getGrayedPalette(const ZamScrollBar* bar) const;

protected:
    // What the two Windows looks draw differently.
    struct TrackStyle
    {
        bool frame;
        const ZamPalette* paged;
        unsigned int blinkInset;
    };
    const ZamWindowsLFHandler* look() const;
    // The thumb of a horizontal bar whose box is r (transposed for a
    // vertical one), in the parts whose arrows and track are placed; the
    // slider starts as long as an arrow at the track's start.
    virtual void placeThumb(const ZamScrollBar* bar, const ZamRect& r, bool vertical,
                            ZamScrollBarParts& parts) const;
    virtual TrackStyle trackStyle(const ZamScrollBar* bar) const;
    // The face of a bar too narrow for its parts, and of the thumb.
    const ZamPalette* facePalette(const ZamScrollBar* bar) const;
    virtual const ZamPalette* narrowFace(const ZamScrollBar* bar) const;
    virtual void drawArrow(const ZamScrollBar* bar, ZamPort* port, const ZamRect& box,
                           bool vertical, bool increment, bool pressed,
                           const ZamRegion* clip) const;

private:
    // The arrows and track of a horizontal bar (c is their cross size),
    // then the look's thumb.
    void computeParts(const ZamScrollBar* bar, const ZamRect& r, unsigned int c, bool vertical,
                      ZamScrollBarParts& parts) const;
    ZamScrollBarParts partsOf(const ZamScrollBar* bar, const ZamTransformer* t,
                              bool vertical) const;
    void drawBar(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                 const ZamRegion* clip) const;
    void drawInternalBar(const ZamScrollBar* bar, ZamPort* port, const ZamTransformer* t,
                         const ZamRegion* clip) const;
    void drawTrackAndThumb(const ZamScrollBar* bar, ZamPort* port, const ZamRect& r,
                           const ZamScrollBarParts& parts, bool room,
                           const ZamRegion* clip) const;
    void createTimer(const ZamScrollBar* bar) const;

    mutable ZamWSBTimer* blinkTimer_ = nullptr;
    mutable ZamPalette* grayedPalette_ = nullptr;
    // Down, up, right, left.
    ZamBitmap* glyphs_[4] = {};
};

class ZamScrollBarW95LFHandler : public ZamScrollBarWLFHandler
{
public:
    using ZamScrollBarWLFHandler::ZamScrollBarWLFHandler;

protected:
    // A thumb as long as the slider's share of the track, at least 5
    // pixels, kept inside the track.
    void placeThumb(const ZamScrollBar* bar, const ZamRect& r, bool vertical,
                    ZamScrollBarParts& parts) const override;
    // No frame, the paged part in the button shadow.
    TrackStyle trackStyle(const ZamScrollBar* bar) const override;
    const ZamPalette* narrowFace(const ZamScrollBar* bar) const override;
    // A button box with a vector arrow, both pushed while pressed.
    void drawArrow(const ZamScrollBar* bar, ZamPort* port, const ZamRect& box, bool vertical,
                   bool increment, bool pressed, const ZamRegion* clip) const override;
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
