// The message-label look handlers: how a label paints its text in each
// look.  Motif and Windows draw an insensitive label with its stippled
// palette; Windows 95 engraves it, a light copy one pixel down and right
// under a shadow copy in place.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamMessageLabel.
#ifndef ZAMKIT_GADGETS_MESSAGELABELLFHANDLER_H
#define ZAMKIT_GADGETS_MESSAGELABELLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamMessageLabel;
class ZamMessageString;
class ZamPalette;
class ZamWindowsLFHandler;
class ZamPort;
class ZamRegion;
class ZamTransformer;

class ZamMessageLabelLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // The label's text in the rectangle.
    virtual void draw(const ZamMessageLabel* label, ZamPort* port, ZamRect& rect,
                      const ZamTransformer* t, const ZamRegion* clip) const;
};

class ZamMessageLabelMLFHandler : public ZamMessageLabelLFHandler
{
public:
    using ZamMessageLabelLFHandler::ZamMessageLabelLFHandler;
};

class ZamMessageLabelWLFHandler : public ZamMessageLabelLFHandler
{
public:
    using ZamMessageLabelLFHandler::ZamMessageLabelLFHandler;
};

class ZamMessageLabelW95LFHandler : public ZamMessageLabelWLFHandler
{
public:
    using ZamMessageLabelWLFHandler::ZamMessageLabelWLFHandler;

    void draw(const ZamMessageLabel* label, ZamPort* port, ZamRect& rect,
              const ZamTransformer* t, const ZamRegion* clip) const override;
};

// The text engraved in the palette, in the Windows look's light colour
// one pixel down and right, then in its shadow colour in place; the
// palette's foreground is back as it was afterwards.
void ZamDrawEngravedString(const ZamMessageString& text, const ZamWindowsLFHandler* look,
                           ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                           const ZamRegion* clip);

ZamObjectLFHandler* CreateMessageLabelMLFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateMessageLabelWLFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateMessageLabelW95LFHandler(ZamDisplay* display,
                                                   ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfmsglabel();
int z221wlfmsglabel();
int z221w95lfmsglabel();

#endif
