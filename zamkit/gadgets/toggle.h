// ZamToggle: the two-state gadget, a check box or a radio item, its check
// mark drawn next to a text label, a bitmap or both.  The gadget's inverted
// bit holds the state, so turning it on or off is the gadget's invert;
// how it looks and how it answers the mouse and the keys is the toggle
// look handler's.  ZamColoredToggle draws its check mark in a colour of
// its own.
#ifndef ZAMKIT_GADGETS_TOGGLE_H
#define ZAMKIT_GADGETS_TOGGLE_H

#include <zamkit/graphics/gadget.h>

#include <string>

class ZamColor;

class ZamToggle : public ZamGadget
{
public:
    // Set by every constructor: the panel line carries the alignment.
    static constexpr unsigned int alignmentFlag = 0x1;
    // The longest bitmap name a panel line may give.
    static constexpr std::size_t bitmapNameLimit = 255;

    // The height is the larger of the check mark and the label's line.
    ZamToggle(ZamDisplay* display, const char* label, const ZamRect& rect,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // Sized to the check mark, the look's spacing and the label.
    ZamToggle(ZamDisplay* display, const ZamPoint& point, const char* label,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamToggle(ZamDisplay* display, ZamBitmap* bitmap, const ZamRect& rect,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamToggle(ZamDisplay* display, const ZamPoint& point, ZamBitmap* bitmap,
              unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamToggle(const ZamToggle& source);
    // "<gadget> [alignment] position radio checksize state
    //  Y "text" | N bitmap "text" | B bitmap".
    ZamToggle(ZamInputFile& file, ZamPalette* palette);
    ~ZamToggle() override;

    void setFont(ZamFont* font) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    // Under a transformer the box keeps the toggle's own height, centred.
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "Toggle".
    const char* getDefaultInteractor() const override;
    // A key press of the mnemonic, in either case.
    int handleAccelerator(ZamEvent& event) const override;
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    void computeHighlightRegion(ZamRegion& region, const ZamTransformer* t) const override;
    int handleEvent(ZamEvent& event) override;
    int classFocusable() const override { return 1; }
    // Applies "ZamToggleValueAttribute" with the state, then calls the
    // generic callbacks; the looks call it last after each change by the
    // user, as a callback may delete the toggle.
    virtual void activate();

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    int getState() const { return isInverted(); }
    // Inverts when the state differs; no redraw, no callback.
    void setState(int state);

    // The stored size when raw, else the stored size or the look's.
    unsigned int getCheckSize(int raw) const;
    // Sizes past 32767, the reach of window coordinates, are held there.
    void setCheckSize(unsigned int size);
    // The message key, or null.
    const char* getLabel() const { return _label.empty() ? nullptr : _label.c_str(); }
    // An empty or null text removes the label and keeps the height.
    void setLabel(const char* label);
    ZamBitmap* getBitmap() const { return _bitmap; }
    // Keeps one lock on the bitmap.
    void setBitmap(ZamBitmap* bitmap);
    // ZamPosRight (the default) puts the check mark left of the label.
    ZamPosition getLabelPosition() const { return _labelPosition; }
    void setLabelPosition(ZamPosition position) { _labelPosition = position; }
    int isRadio() const { return _radio; }
    void setRadio(int radio) { _radio = radio != 0; }
    ZamPosition getAlignment() const { return _alignment; }
    void setAlignment(ZamPosition alignment) { _alignment = alignment; }
    // The mnemonic of the translated label, or 0.
    char getMnemonic() const;

private:
    void init();
    unsigned int lineHeight() const;
    // The box under the transformer with the toggle's own height.
    ZamRect keptHeight(ZamRect box) const;

    std::string _label;
    ZamBitmap* _bitmap = nullptr;
    ZamPosition _labelPosition;
    int _radio = 1;
    unsigned int _checkSize = 0;
    ZamPosition _alignment;
};

class ZamColoredToggle : public ZamToggle
{
public:
    ZamColoredToggle(ZamDisplay* display, const char* label, const ZamRect& rect,
                     unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamColoredToggle(ZamDisplay* display, const ZamPoint& point, const char* label,
                     unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamColoredToggle(const ZamColoredToggle& source);
    // The toggle's fields, then the check colour "red green blue".
    ZamColoredToggle(ZamInputFile& file, ZamPalette* palette);
    ~ZamColoredToggle() override;

    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // Draws the check mark; the toggle's palette without a check colour.
    ZamPalette* getCheckPalette() const { return _checkPalette; }
    // Null returns to the toggle's palette.
    void setCheckColor(ZamColor* color);

private:
    ZamPalette* computeCheckPalette(ZamColor* color) const;

    ZamPalette* _checkPalette = nullptr;
};

int z221toggle();
int z221ctoggle();

#endif
