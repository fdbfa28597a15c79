// The file-selector-field look handlers: the separation between the
// field's text and its button, the only part of the field that differs
// between looks.  The Motif look draws none, the Windows looks a line.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamFileSelectorField.
#ifndef ZAMKIT_PANELS_FILESELECTORFIELDLFHANDLER_H
#define ZAMKIT_PANELS_FILESELECTORFIELDLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamFileSelectorField;
class ZamPalette;
class ZamPort;
class ZamRegion;
struct ZamRect;

class ZamFileSelectorFieldLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // Draws with the palette, clipped to the region when there is one,
    // beside the button rectangle.
    virtual void drawSeparation(const ZamFileSelectorField* field, ZamPort* port,
                                const ZamRegion* clip, const ZamRect& button,
                                ZamPalette* palette) const = 0;
};

class ZamFileSelectorFieldMLFHandler : public ZamFileSelectorFieldLFHandler
{
public:
    using ZamFileSelectorFieldLFHandler::ZamFileSelectorFieldLFHandler;

    void drawSeparation(const ZamFileSelectorField*, ZamPort*, const ZamRegion*,
                        const ZamRect&, ZamPalette*) const override
    {
    }
};

// A one-pixel line down the column just left of the button.
class ZamFileSelectorFieldWLFHandler : public ZamFileSelectorFieldLFHandler
{
public:
    using ZamFileSelectorFieldLFHandler::ZamFileSelectorFieldLFHandler;

    void drawSeparation(const ZamFileSelectorField* field, ZamPort* port, const ZamRegion* clip,
                        const ZamRect& button, ZamPalette* palette) const override;
};

class ZamFileSelectorFieldW95LFHandler : public ZamFileSelectorFieldWLFHandler
{
public:
    using ZamFileSelectorFieldWLFHandler::ZamFileSelectorFieldWLFHandler;
};

ZamObjectLFHandler* CreateFileSelectorFieldMLFHandler(ZamDisplay* display,
                                                      ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFileSelectorFieldWLFHandler(ZamDisplay* display,
                                                      ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFileSelectorFieldW95LFHandler(ZamDisplay* display,
                                                        ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlffilesel();
int z221wlffilesel();
int z221w95lffilesel();

#endif
