// ZamButton: the push button, a message label drawn as a raised button
// with a text, a bitmap or both.  It calls its generic callback when the
// first mouse button is released over it, when space or Return is
// released while it has the focus, or at once when its mnemonic is typed.
// An auto-repeat button instead calls it every period while it is held,
// driven by one timer shared by all buttons (one button repeats at a
// time).  A dialog may make one button its default, which the looks mark.
// How a button looks is its ZamButton look handler's.
#ifndef ZAMKIT_GADGETS_BUTTON_H
#define ZAMKIT_GADGETS_BUTTON_H

#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/render/timer.h>

class ZamButton;

// The timer of a repeating button: one-shot, re-armed after each call.
class ZamButtonTimer : public ZamTimer
{
public:
    ZamButtonTimer(ZamDisplay* display, ZamButton* button);

    void doIt() override;

    ZamButton* getButton() const { return _button; }
    int hasFired() const { return _fired; }

private:
    ZamButton* _button;
    int _fired = 0;
};

class ZamButton : public ZamMessageLabel
{
public:
    // Bits of the flag word.
    static constexpr unsigned int positionFlag = 0x1;
    static constexpr unsigned int repeatFlag = 0x2;
    // The longest bitmap name a panel line may give.
    static constexpr std::size_t bitmapNameLimit = 255;

    ZamButton(ZamDisplay* display, const char* label, const ZamRect& rect,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // Sized to the label.
    ZamButton(ZamDisplay* display, const ZamPoint& point, const char* label,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamButton(ZamDisplay* display, ZamBitmap* bitmap, const ZamRect& rect,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // Sized to the bitmap and the thickness.
    ZamButton(ZamDisplay* display, const ZamPoint& point, ZamBitmap* bitmap,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamButton(const ZamButton& source);
    // "<gadget> [position] Y "text" | N bitmap "text" | B bitmap [period]".
    ZamButton(ZamInputFile& file, ZamPalette* palette);
    // Stops the repeat timer when it is this button's.
    ~ZamButton() override;

    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    // Flips the pressed state through the look.
    void invert(int arg) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "Button".
    const char* getDefaultInteractor() const override;
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    int handleEvent(ZamEvent& event) override;
    int classFocusable() const override { return 1; }
    // Calls the generic callbacks.
    virtual void activate();

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    ZamBitmap* getBitmap() const { return _bitmap; }
    // Keeps one lock on the bitmap; does not redraw.
    void setBitmap(ZamBitmap* bitmap);
    int isRepeat() const { return (_flags & repeatFlag) != 0; }
    void setRepeat(int repeat);
    unsigned int getRepeatPeriod() const { return _repeatPeriod; }
    void setRepeatPeriod(unsigned int milliseconds) { _repeatPeriod = milliseconds; }
    int isDefault() const { return _default; }
    void setDefault(int isDefault) { _default = isDefault != 0; }

    // The timer of the button that repeats, or null.
    static ZamButtonTimer* getRepeatTimer();

private:
    // Flips the pressed look and shows it.
    void toggleLook();
    // Ends a repetition under way; answers whether the timer had fired.
    static int stopRepeating();
    int isMnemonic(const ZamEvent& event) const;

    ZamBitmap* _bitmap = nullptr;
    int _default = 0;
    unsigned int _repeatPeriod = 200;
};

int z221button();

#endif
