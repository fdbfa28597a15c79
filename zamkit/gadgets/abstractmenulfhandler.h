// The abstract-menu look handlers: what every menu of a look shares
// (separator size, highlight, drawing mode).
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamAbstractMenu.
#ifndef ZAMKIT_GADGETS_ABSTRACTMENULFHANDLER_H
#define ZAMKIT_GADGETS_ABSTRACTMENULFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamAbstractMenuLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamAbstractMenuMLFHandler : public ZamAbstractMenuLFHandler
{
public:
    using ZamAbstractMenuLFHandler::ZamAbstractMenuLFHandler;
};

class ZamAbstractMenuWLFHandler : public ZamAbstractMenuLFHandler
{
public:
    using ZamAbstractMenuLFHandler::ZamAbstractMenuLFHandler;
};

class ZamAbstractMenuW95LFHandler : public ZamAbstractMenuWLFHandler
{
public:
    using ZamAbstractMenuWLFHandler::ZamAbstractMenuWLFHandler;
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
