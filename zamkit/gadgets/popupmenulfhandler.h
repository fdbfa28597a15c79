// The popup-menu look handlers: the frame, item boxes, marks, size and
// keys of a popup menu in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamPopupMenu.
#ifndef ZAMKIT_GADGETS_POPUPMENULFHANDLER_H
#define ZAMKIT_GADGETS_POPUPMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamPopupMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamPopupMenuMLFHandler : public ZamPopupMenuLFHandler
{
public:
    using ZamPopupMenuLFHandler::ZamPopupMenuLFHandler;
};

class ZamPopupMenuWLFHandler : public ZamPopupMenuLFHandler
{
public:
    using ZamPopupMenuLFHandler::ZamPopupMenuLFHandler;
};

class ZamPopupMenuW95LFHandler : public ZamPopupMenuWLFHandler
{
public:
    using ZamPopupMenuWLFHandler::ZamPopupMenuWLFHandler;
};

ZamObjectLFHandler* CreatePopupMenuMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreatePopupMenuWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreatePopupMenuW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfmenu();
int z221wlfmenu();
int z221w95lfmenu();

#endif
