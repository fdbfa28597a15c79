// The frame look handlers: how a frame and its title are drawn in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamFrame.
#ifndef ZAMKIT_GADGETS_FRAMELFHANDLER_H
#define ZAMKIT_GADGETS_FRAMELFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamFrameLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamFrameMLFHandler : public ZamFrameLFHandler
{
public:
    using ZamFrameLFHandler::ZamFrameLFHandler;
};

class ZamFrameWLFHandler : public ZamFrameLFHandler
{
public:
    using ZamFrameLFHandler::ZamFrameLFHandler;
};

class ZamFrameW95LFHandler : public ZamFrameWLFHandler
{
public:
    using ZamFrameWLFHandler::ZamFrameWLFHandler;
};

ZamObjectLFHandler* CreateFrameMLFHandler(ZamDisplay* display,
                                          ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFrameWLFHandler(ZamDisplay* display,
                                          ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFrameW95LFHandler(ZamDisplay* display,
                                            ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfframe();
int z221wlfframe();
int z221w95lfframe();

#endif
