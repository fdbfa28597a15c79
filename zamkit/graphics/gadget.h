// ZamGadget: the base of every interactive gadget (labels, buttons,
// toggles, menus, lists ...).  A gadget is a simple graphic with a
// rectangle, a relief thickness, a flag word and five look palettes that
// the ZamGadget look handler of the display's current look computes from
// its palette.  It reaches its window only through a ZamGadgetHolder:
// callbacks given by name, redrawing, focus and grabs all go through it.
//
// The flag word is the gadget's own in its upper bits (focusability
// changed, inverted, inactive) and its subclasses' in the lower ones; it
// is written whole with the gadget.
#ifndef ZAMKIT_GRAPHICS_GADGET_H
#define ZAMKIT_GRAPHICS_GADGET_H

#include <zamkit/graphics/simplegraphic.h>

#include <array>

class ZamGadgetHolder;
class ZamGadgetLFHandler;
class ZamLookFeelHandler;

class ZamGadget : public ZamSimpleGraphic
{
public:
    static constexpr unsigned int focusableFlag = 0x80000000u;
    static constexpr unsigned int invertedFlag = 0x40000000u;
    static constexpr unsigned int inactiveFlag = 0x20000000u;

    // The display's default palette when none is given.
    ZamGadget(ZamDisplay* display, const ZamRect& rect, unsigned short thickness,
              ZamPalette* palette);
    // An empty rectangle, which the subclass sizes.
    ZamGadget(ZamDisplay* display, unsigned short thickness, ZamPalette* palette);
    // "x y w h [F<flags>] thickness".
    ZamGadget(ZamInputFile& file, ZamPalette* palette);
    // Shares the look palettes; the copy has no holder yet.
    ZamGadget(const ZamGadget& source);
    // Unlocks the look palettes and gives up the holder's selection.
    ~ZamGadget() override;

    // Palette attributes.  A new palette (background, foreground, font or
    // line style changed) recomputes the look palettes, a line width even
    // when unchanged; patterns, fill style, arc mode and fill rule are the
    // look's and are ignored.
    void setColorPattern(ZamColorPattern*) override {}
    void setPattern(ZamPattern*) override {}
    // On the palette, the look palettes and the look's own: shared by
    // every gadget that draws with them.
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setFillStyle(ZamFillStyle) override {}
    void setLineWidth(unsigned short width) override;
    void setArcMode(ZamArcMode) override {}
    void setFillRule(ZamFillRule) override {}
    void setPalette(ZamPalette* palette) override;
    // Toggles the inverted bit whatever the argument, then lets the look
    // adapt the look palettes.
    void invert(int arg) override;

    // Recomputes the look palettes when the look changed since the last
    // draw, then draws the relief frame.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    // Never leaves the gadget without width or height.
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // Through the holder, so that named callbacks are resolved by the
    // container; only the function callbacks without one.
    void callCallbacks(const ZamSymbol* type) override;
    // "Generic", "Secondary", "Focus In", "Focus Out", "Enter Gadget",
    // "Leave Gadget".
    unsigned long getCallbackTypes(const char* const** names,
                                   const ZamSymbol* const** types) const override;

    // Gadget operations.
    virtual void setThickness(unsigned short thickness) { _thickness = thickness; }
    virtual void setHolder(ZamGadgetHolder* holder) { _holder = holder; }
    // 1 when the gadget used the event.
    virtual int handleEvent(ZamEvent&) { return 0; }
    // The gadget's area redrawn through its holder; nothing without one.
    virtual void reDraw() const;
    virtual void focusIn();
    virtual void focusOut();
    virtual void enterGadget();
    virtual void leaveGadget();
    virtual void useDefaultSize(int use) { _useDefaultSize = use; }
    // Whether gadgets of the class take the keyboard focus.
    virtual int classFocusable() const { return 0; }
    virtual void initLook();

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    void computePalettes();
    // Focusable when the class is, unless set otherwise; always when the
    // container gave the gadget an interactor.
    int isFocusable() const;
    void setFocusable(int focusable);
    int isActive() const { return (_flags & inactiveFlag) == 0; }
    void setActive(int active);
    int isInverted() const { return (_flags & invertedFlag) != 0; }
    // Whether the palette has the display's default colours.
    int useDefaultColors() const;

    const ZamRect& getRect() const { return _drawrect; }
    unsigned short getThickness() const { return _thickness; }
    unsigned int getFlags() const { return _flags; }
    ZamGadgetHolder* getHolder() const { return _holder; }
    // The holder's, or null without one.
    const ZamTransformer* getTransformer() const;
    ZamPort* getPort() const;
    ZamBitmap* getBitmap() const;

    // The look palettes, for the look handlers.
    ZamPalette* _invertedPalette = nullptr;
    ZamPalette* _topShadowPalette = nullptr;
    ZamPalette* _bottomShadowPalette = nullptr;
    ZamPalette* _selectionPalette = nullptr;
    ZamPalette* _insensitivePalette = nullptr;

    // Callback types, interned by z221gadget.
    static ZamSymbol* _focusInSymbol;
    static ZamSymbol* _focusOutSymbol;
    static ZamSymbol* _enterGadgetSymbol;
    static ZamSymbol* _leaveGadgetSymbol;
    // The named property that holds a gadget's tool tip.
    static ZamSymbol* _toolTipSymbol;

protected:
    // The gadget look handler of the current look.
    const ZamGadgetLFHandler* gadgetHandler() const;
    // Recomputes the look palettes when the display's look changed since
    // the last draw.
    void checkLook() const;
    // The palette and the five look palettes, any of them null.
    std::array<ZamPalette*, 6> allPalettes() const;

    ZamRect _drawrect;
    unsigned short _thickness = 0;
    unsigned int _flags = 0;
    ZamGadgetHolder* _holder = nullptr;
    mutable ZamLookFeelHandler* _lookHandler = nullptr;
    int _useDefaultSize = 0;
};

int z221gadget();

#endif
