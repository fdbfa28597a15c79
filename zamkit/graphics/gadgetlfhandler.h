// The gadget look handlers: the look palettes of every gadget and the
// relief frame of a plain gadget, in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamGadget.
#ifndef ZAMKIT_GRAPHICS_GADGETLFHANDLER_H
#define ZAMKIT_GRAPHICS_GADGETLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamGadgetLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamGadgetMLFHandler : public ZamGadgetLFHandler
{
public:
    using ZamGadgetLFHandler::ZamGadgetLFHandler;
};

class ZamGadgetWLFHandler : public ZamGadgetLFHandler
{
public:
    using ZamGadgetLFHandler::ZamGadgetLFHandler;
};

class ZamGadgetW95LFHandler : public ZamGadgetWLFHandler
{
public:
    using ZamGadgetWLFHandler::ZamGadgetWLFHandler;
};

ZamObjectLFHandler* CreateGadgetMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateGadgetWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateGadgetW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfgadget();
int z221wlfgadget();
int z221w95lfgadget();

#endif
