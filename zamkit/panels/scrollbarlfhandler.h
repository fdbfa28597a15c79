// The scroll-bar look handlers: arrows, trough, thumb and sizes of a
// scroll bar in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamScrollBar.
#ifndef ZAMKIT_PANELS_SCROLLBARLFHANDLER_H
#define ZAMKIT_PANELS_SCROLLBARLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamScrollBarLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamScrollBarMLFHandler : public ZamScrollBarLFHandler
{
public:
    using ZamScrollBarLFHandler::ZamScrollBarLFHandler;
};

class ZamScrollBarWLFHandler : public ZamScrollBarLFHandler
{
public:
    using ZamScrollBarLFHandler::ZamScrollBarLFHandler;
};

class ZamScrollBarW95LFHandler : public ZamScrollBarWLFHandler
{
public:
    using ZamScrollBarWLFHandler::ZamScrollBarWLFHandler;
};

ZamObjectLFHandler* CreateScrollBarMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrollBarWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrollBarW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfscrollb();
int z221wlfscrollb();
int z221w95lfscrollb();

#endif
