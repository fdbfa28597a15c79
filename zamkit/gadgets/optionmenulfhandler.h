// The option-menu look handlers: how an option menu is drawn and where
// its list opens in each look.  Motif draws a raised button with a bar
// marker and opens the list with the chosen item level with the button;
// the Windows looks draw a field with a drop-down arrow and open the list
// below it.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamOptionMenu.
#ifndef ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H
#define ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamOptionMenu;
class ZamPort;
class ZamRegion;
class ZamTransformer;
struct ZamPoint;

class ZamOptionMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    virtual void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
                      const ZamRegion* clip) const = 0;
    // Where the list's top-left corner goes, in screen coordinates.
    virtual void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const = 0;
    // The part of the button beside the text: the list is this much
    // narrower than the button.
    virtual unsigned int getAdjustWidth() const = 0;
};

class ZamOptionMenuMLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;

    void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const override;
    unsigned int getAdjustWidth() const override { return 24; }
};

class ZamOptionMenuWLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;

    void draw(const ZamOptionMenu* menu, ZamPort* port, const ZamTransformer* t,
              const ZamRegion* clip) const override;
    void computeOpenMenuPoint(const ZamOptionMenu* menu, ZamPoint& p) const override;
    unsigned int getAdjustWidth() const override { return 23; }
};

class ZamOptionMenuW95LFHandler : public ZamOptionMenuWLFHandler
{
public:
    using ZamOptionMenuWLFHandler::ZamOptionMenuWLFHandler;

    unsigned int getAdjustWidth() const override { return 28; }
};

ZamObjectLFHandler* CreateOptionMenuMLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateOptionMenuWLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateOptionMenuW95LFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfoptmenu();
int z221wlfoptmenu();
int z221w95lfoptmenu();

#endif
