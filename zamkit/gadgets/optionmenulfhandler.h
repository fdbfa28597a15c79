// The option-menu look handlers: how an option menu is drawn, sized and
// opened in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamOptionMenu.
#ifndef ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H
#define ZAMKIT_GADGETS_OPTIONMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamOptionMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamOptionMenuMLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;
};

class ZamOptionMenuWLFHandler : public ZamOptionMenuLFHandler
{
public:
    using ZamOptionMenuLFHandler::ZamOptionMenuLFHandler;
};

class ZamOptionMenuW95LFHandler : public ZamOptionMenuWLFHandler
{
public:
    using ZamOptionMenuWLFHandler::ZamOptionMenuWLFHandler;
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
