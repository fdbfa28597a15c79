// The three looks of the toolkit.  Motif draws its gadgets with the relief
// drawing and holds no colours of its own.  The two Windows looks read their
// system colours from variables or X resources named after them
// ("WindowsBtnFace" ...), build from them the shared palettes that their
// gadgets draw with, and draw the boxes, thumbs, arrows and frames of their
// gadgets: flat in the Windows look, in two-pixel edges in Windows 95.
#ifndef ZAMKIT_RENDER_LOOKS_H
#define ZAMKIT_RENDER_LOOKS_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamPalette;
class ZamPort;
class ZamRegion;

class ZamMotifLFHandler : public ZamLookFeelHandler
{
public:
    explicit ZamMotifLFHandler(ZamDisplay* display);

    const char* getLookName() const override { return "motif"; }
    int getMnemonicDescent(ZamFont*) const override { return 0; }
    // Every size 16.
    void computeDefaultSizes() override;
    void computeDefaultColors() override {}
    ZamColor* getSysColor(int, const char*) const override { return nullptr; }
    ZamFont* getSysFont(int id) const override { return internalGetSysFont(id, ZamLookMotif); }
};

class ZamWindowsLFHandler : public ZamLookFeelHandler
{
public:
    explicit ZamWindowsLFHandler(ZamDisplay* display);
    // Releases its palettes.
    ~ZamWindowsLFHandler() override;

    const char* getLookName() const override { return "windows"; }
    // One row above the font's descent.
    int getMnemonicDescent(ZamFont* font) const override;
    // Every size 17, the extra one too.
    void computeDefaultSizes() override;
    // The fifteen palettes below, from the system colours; a colour that
    // can be had neither from its name nor from the look's default is the
    // display's default background (Menu, Background, HighlightText) or
    // foreground (the others).
    void computeDefaultColors() override;
    // The colour named by the variable or X resource of the id's name
    // ("WindowsScrollbar" 0, "WindowsMenu" 4, "WindowsBackground" 5,
    // "WindowsFrame" 6, "WindowsMenuText" 7, "WindowsText" 8,
    // "WindowsHighlight" 13, "WindowsHighlightText" 14, "WindowsBtnFace" 15,
    // "WindowsBtnShadow" 16, "WindowsGrayText" 17, "WindowsBtnText" 18,
    // "WindowsBtnHighlight" 20, "WindowsDarkShadow" 21, "Windows3DLight" 22),
    // else the colour of the default name.
    ZamColor* getSysColor(int id, const char* defaultName) const override;
    ZamFont* getSysFont(int id) const override { return internalGetSysFont(id, ZamLookWindows); }

    // A small look: the third default size is under 19.
    bool isSmall() const { return defaultSizes_[2] < 19; }
    unsigned short getExtraDefaultSize() const { return extraDefaultSize_; }

    // Drawing.  The palettes play the roles of the relief drawing: the
    // outline (drawn on displays of depth 1 only), the face, the light and
    // the dark edges.  A clip region clips each palette drawn with for the
    // call's length.  Boxes open a drawing sequence on the port when none
    // is open; arrows and frames do not.

    // A gadget's box: the thumb box when pushed, else bevels of the
    // thickness around the face, flat when twice the thickness reaches the
    // width or the height.
    virtual void drawGadget(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                            const ZamPalette* light, const ZamPalette* dark, const ZamRect& rect,
                            unsigned short thickness, int pushed, const ZamRegion* clip) const;
    // A scroll-bar thumb or a pushed box: outlined, with a one-pixel light
    // edge (dark when pushed) and a dark bevel when not pushed.
    virtual void drawThumbBox(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                              const ZamPalette* light, const ZamPalette* dark,
                              const ZamRect& rect, unsigned short thickness, int pushed,
                              const ZamRegion* clip) const;
    // A solid triangle pointing in the direction (ZamPosLeft, ZamPosRight,
    // ZamPosTop or ZamPosBottom), centred in the rectangle, its base an odd
    // number of pixels that grows with the rectangle's smaller side: one
    // point from 3 pixels, nothing below.
    void drawArrow(ZamPort* port, const ZamRect& rect, ZamPosition direction,
                   const ZamPalette* palette, const ZamRegion* clip) const;

    // The look's palettes, each holding one reference.  Background and
    // foreground colours are named after the system colours.

    // The display's default background, "black"; solid, alternate dashes.
    ZamPalette* getFocusPalette() const { return palettes_[Focus]; }
    // Background, a colour of HighlightText - Highlight - 1 a channel.
    ZamPalette* getHighlightFocusPalette() const { return palettes_[HighlightFocus]; }
    // Text, Background.
    ZamPalette* getWindowPalette() const { return palettes_[Window]; }
    // BtnText, BtnFace.
    ZamPalette* getButtonFacePalette() const { return palettes_[ButtonFace]; }
    // GrayText, GrayText; the "gray" pattern.
    ZamPalette* getGrayTextPalette() const { return palettes_[GrayText]; }
    // BtnFace, BtnText.
    ZamPalette* getButtonTextPalette() const { return palettes_[ButtonText]; }
    // Background, Text.
    ZamPalette* getTextPalette() const { return palettes_[Text]; }
    // HighlightText, Highlight.
    ZamPalette* getSelectionPalette() const { return palettes_[Selection]; }
    // Highlight, HighlightText.
    ZamPalette* getHighlightTextPalette() const { return palettes_[HighlightText]; }
    // BtnHighlight, Scrollbar.
    ZamPalette* getScrollBarPalette() const { return palettes_[ScrollBar]; }
    // MenuText, Menu.
    ZamPalette* getMenuPalette() const { return palettes_[Menu]; }
    // Menu, MenuText.
    ZamPalette* getMenuTextPalette() const { return palettes_[MenuText]; }
    // Background, Frame.
    ZamPalette* getFramePalette() const { return palettes_[Frame]; }
    // BtnText, BtnHighlight.
    ZamPalette* getButtonHighlightPalette() const { return palettes_[ButtonHighlight]; }
    // BtnText, BtnShadow.
    ZamPalette* getButtonShadowPalette() const { return palettes_[ButtonShadow]; }

protected:
    enum PaletteSlot
    {
        Focus,
        HighlightFocus,
        Window,
        ButtonFace,
        GrayText,
        ButtonText,
        Text,
        Selection,
        HighlightText,
        ScrollBar,
        Menu,
        MenuText,
        Frame,
        ButtonHighlight,
        ButtonShadow,
        PaletteCount
    };

    // Takes one reference on the palette, releasing the one held before.
    void setPalette(PaletteSlot slot, ZamPalette* palette);

private:
    ZamPalette* palettes_[PaletteCount] = {};
    unsigned short extraDefaultSize_ = 0;
};

// The Windows look with three-dimensional boxes drawn in two-pixel edges,
// whatever the thickness asked for.
class ZamWindows95LFHandler : public ZamWindowsLFHandler
{
public:
    explicit ZamWindows95LFHandler(ZamDisplay* display);

    const char* getLookName() const override { return "win95"; }
    // The Windows palettes, and a scroll-bar trough stippled in BtnHighlight
    // and BtnFace when the Scrollbar and BtnFace colours are one.
    void computeDefaultColors() override;
    ZamFont* getSysFont(int id) const override
    {
        return internalGetSysFont(id, ZamLookWindows95);
    }

    // The face inside a one-pixel edge: light at the top and left, the
    // look's frame colour at the bottom and right, and a dark inner line
    // at the bottom and right.
    void drawGadget(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                    const ZamPalette* light, const ZamPalette* dark, const ZamRect& rect,
                    unsigned short thickness, int pushed, const ZamRegion* clip) const override;
    // Pushed, the face outlined in the light palette.
    void drawThumbBox(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                      const ZamPalette* light, const ZamPalette* dark, const ZamRect& rect,
                      unsigned short thickness, int pushed, const ZamRegion* clip) const override;
    // The two-pixel sunken frame around a rectangle, in the look's shadow,
    // frame, highlight and face colours; nothing when both sides are under
    // 2 pixels.
    void drawFrame(ZamPort* port, const ZamRect& rect, const ZamRegion* clip) const;
};

#endif
