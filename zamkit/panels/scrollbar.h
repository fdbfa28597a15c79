// ZamScrollBar: the gadget that shows a value within a range and lets the
// user change it: a horizontal or vertical bar, an arrow at either end, a
// slider travelling in the track between.  The bar keeps the numbers
// (range, value, slider size, steps) and the rules every look shares; where
// its parts lie and how they are drawn is asked of the current look's
// scroll-bar handler each time.
//
// The value always lies in [minimum, maximum - sliderSize].  Arrow and page
// presses step it and repeat while the button is held, the slider follows
// drags, and the cursor, Home, End and page keys step it; each change is
// reported through the "ScrollBar" view interactor when the container gave
// the bar one, else through the bar's own valueChanged and drag.
#ifndef ZAMKIT_PANELS_SCROLLBAR_H
#define ZAMKIT_PANELS_SCROLLBAR_H

#include <zamkit/graphics/gadget.h>
#include <zamkit/render/timer.h>

class ZamScrollBar;

// The auto-repeat of an arrow or page press: one-shot, re-armed after each
// step until the look says stop.  Only one exists at a time.
class ZamSBTimer : public ZamTimer
{
public:
    // Position: the value under the pointer at the press.
    ZamSBTimer(ZamDisplay* display, ZamScrollBar* bar, long position);

    void doIt() override;
    ZamScrollBar* getScrollBar() const { return _bar; }
    long getPosition() const { return _position; }

private:
    ZamScrollBar* _bar;
    long _position;
};

class ZamScrollBar : public ZamGadget
{
public:
    // What the user is operating (pressedPart).
    enum Part
    {
        NoPart = 0,
        DecrementArrow = 1,
        IncrementArrow = 2,
        Slider = 3,
        PageForward = 4,
        PageBackward = 5
    };

    // Range 0..100, value 50, slider 10, increment 1, page 10.  Any
    // orientation but ZamVertical is a horizontal bar.
    ZamScrollBar(ZamDisplay* display, const ZamRect& rect, ZamPosition orientation,
                 unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamScrollBar(const ZamScrollBar& source);
    // "<gadget> minimum maximum value sliderSize increment pageIncrement
    // orientation"; a negative width or height means the look's default
    // cross size, the number being the bar's own.
    ZamScrollBar(ZamInputFile& file, ZamPalette* palette);
    // Stops the repeat and the looks' timers bound to the bar.
    ~ZamScrollBar() override;

    // Gadget operations.
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    // Toggles the inverted bit, then lets the look adapt.
    void invert(int arg) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    // A transform that changes the cross size ends the default size.
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "(ZamScrollBar: x y w h)" and a line end.
    void print(std::ostream& out, int level) const override;
    // "ScrollBar".
    const char* getDefaultInteractor() const override;
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    int handleEvent(ZamEvent& event) override;
    // On: the bar keeps its own cross size and takes the look's.
    void useDefaultSize(int use) override;
    int classFocusable() const override { return 1; }
    void initLook() override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // Values.  Out-of-range arguments are clamped, never refused; neither
    // setter reports the change.

    // A reversed range is swapped, an empty one widened by one, a slider
    // below 1 raised to 1.  No redraw.
    void setValues(long minimum, long maximum, long value, long sliderSize);
    // With redraw, the track is redrawn when the value changed.
    void setValue(long value, int redraw);
    // Cut down to maximum - minimum - sliderSize; zero and negative kept.
    void setIncrement(long increment);
    void setPageIncrement(long pageIncrement);
    long getMinimum() const { return _minimum; }
    long getMaximum() const { return _maximum; }
    long getValue() const { return _value; }
    long getSliderSize() const { return _sliderSize; }
    long getIncrement() const { return _increment; }
    long getPageIncrement() const { return _pageIncrement; }
    ZamPosition getOrientation() const { return _orientation; }
    int isVertical() const { return _orientation == ZamVertical; }
    int getPressedPart() const { return _pressedPart; }
    void setPressedPart(int part) { _pressedPart = part; }
    unsigned int getSavedCrossSize() const { return _savedCrossSize; }
    int usesDefaultSize() const { return _useDefaultSize; }

    // Geometry, from the look: decrement arrow, track, increment arrow and
    // slider, under the transformer.
    virtual void computeBBox(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                             ZamRect& slider, const ZamTransformer* t) const;
    virtual void computeBBoxH(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                              ZamRect& slider, const ZamTransformer* t) const;
    virtual void computeBBoxV(ZamRect& decrement, ZamRect& track, ZamRect& increment,
                              ZamRect& slider, const ZamTransformer* t) const;
    // The value whose slider starts at the point; not limited at the top,
    // 0 when the track has no room beside the slider.
    virtual long positionToValue(const ZamPoint& point, const ZamTransformer* t) const;
    // The look's default cross size in the display's current look.
    static unsigned int getDefaultSize(ZamDisplay* display, ZamPosition orientation);

    // Drawing, through the look.
    virtual void drawH(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const;
    virtual void drawV(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const;
    virtual void drawInternalH(ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const;
    virtual void drawInternalV(ZamPort* port, const ZamTransformer* t,
                               const ZamRegion* clip) const;
    // The track and the slider, without the arrows.
    void drawInternal(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const;

    // Reporting.  valueChanged runs the main callbacks and applies
    // "ZamScrollBarValueAttribute"; drag reports like a value change.
    virtual void valueChanged();
    virtual void drag();
    // Through the holder's "ScrollBar" interactor when there is one.
    void iCallValueChanged();
    void iCallDrag();

    // The repeat timer of the bar being pressed, or null.
    static ZamSBTimer* getRepeatTimer();

private:
    // Ends the repeat and any report under way of a bar being destroyed.
    static void forgetPress(const ZamScrollBar* bar);
    void setCrossSize(unsigned int size);
    unsigned int crossSize() const;
    // Makes the bar its own size again through the holder.
    void resizeThroughHolder(int redraw);
    int press(ZamEvent& event);
    void followDrag(const ZamEvent& event);
    int keyStep(const ZamEvent& event);
    void release(int redrawArrow);

    long _minimum = 0;
    long _maximum = 100;
    long _value = 50;
    long _sliderSize = 10;
    long _increment = 1;
    long _pageIncrement = 10;
    ZamPosition _orientation = ZamHorizontal;
    unsigned int _savedCrossSize = 0;
    int _pressedPart = NoPart;
};

int z221scrollb();

#endif
