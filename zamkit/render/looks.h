// The three looks of the toolkit.  Motif draws its gadgets with the relief
// drawing and holds no colours of its own; the two Windows looks read their
// system colours from variables or X resources named after them
// ("WindowsBtnFace" ...).  Windows 95 is the Windows look with other
// defaults.
#ifndef ZAMKIT_RENDER_LOOKS_H
#define ZAMKIT_RENDER_LOOKS_H

#include <zamkit/render/lookfeelhandler.h>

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

    const char* getLookName() const override { return "windows"; }
    // One row above the font's descent.
    int getMnemonicDescent(ZamFont* font) const override;
    // Every size 17, the extra one too.
    void computeDefaultSizes() override;
    // The look's palettes come with its drawing.
    void computeDefaultColors() override {}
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

private:
    unsigned short extraDefaultSize_ = 0;
};

class ZamWindows95LFHandler : public ZamWindowsLFHandler
{
public:
    explicit ZamWindows95LFHandler(ZamDisplay* display);

    const char* getLookName() const override { return "win95"; }
    ZamFont* getSysFont(int id) const override
    {
        return internalGetSysFont(id, ZamLookWindows95);
    }
};

#endif
