// The abstract-menu look handlers: what every menu of a look shares, the
// height of a separator, the palette of the highlighted item (Windows
// only) and which shared palettes follow a menu's drawing mode.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamAbstractMenu.
#ifndef ZAMKIT_GADGETS_ABSTRACTMENULFHANDLER_H
#define ZAMKIT_GADGETS_ABSTRACTMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamAbstractMenu;
class ZamPalette;
enum ZamDrawMode : int;

class ZamAbstractMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual unsigned short getSeparatorSize() const = 0;
    virtual void setMode(ZamAbstractMenu* menu, ZamDrawMode mode) const = 0;
    virtual void setOverwrite(ZamAbstractMenu* menu, int overwrite) const = 0;
    // The highlighted item's palette built on the palette, or null.
    virtual ZamPalette* makeHighlight(const ZamPalette* palette) const = 0;
};

class ZamAbstractMenuMLFHandler : public ZamAbstractMenuLFHandler
{
public:
    using ZamAbstractMenuLFHandler::ZamAbstractMenuLFHandler;

    unsigned short getSeparatorSize() const override { return 2; }
    void setMode(ZamAbstractMenu*, ZamDrawMode) const override {}
    void setOverwrite(ZamAbstractMenu*, int) const override {}
    ZamPalette* makeHighlight(const ZamPalette*) const override { return nullptr; }
};

class ZamAbstractMenuWLFHandler : public ZamAbstractMenuLFHandler
{
public:
    using ZamAbstractMenuLFHandler::ZamAbstractMenuLFHandler;

    unsigned short getSeparatorSize() const override { return 3; }
    // On the look's window-background, window-text and highlight palettes
    // and the menu's highlight.
    void setMode(ZamAbstractMenu* menu, ZamDrawMode mode) const override;
    void setOverwrite(ZamAbstractMenu* menu, int overwrite) const override;
    // The palette's attributes in the look's highlight colours.
    ZamPalette* makeHighlight(const ZamPalette* palette) const override;
};

class ZamAbstractMenuW95LFHandler : public ZamAbstractMenuWLFHandler
{
public:
    using ZamAbstractMenuWLFHandler::ZamAbstractMenuWLFHandler;

    unsigned short getSeparatorSize() const override { return 7; }
};

ZamObjectLFHandler* CreateAbstractMenuMLFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateAbstractMenuWLFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateAbstractMenuW95LFHandler(ZamDisplay* display,
                                                   ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfamenu();
int z221wlfamenu();
int z221w95lfamenu();

#endif
