// The toggle look handlers: the size, shape and place of the check mark
// and its label in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamToggle.
#ifndef ZAMKIT_GADGETS_TOGGLELFHANDLER_H
#define ZAMKIT_GADGETS_TOGGLELFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamToggleLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamToggleMLFHandler : public ZamToggleLFHandler
{
public:
    using ZamToggleLFHandler::ZamToggleLFHandler;
};

class ZamToggleWLFHandler : public ZamToggleLFHandler
{
public:
    using ZamToggleLFHandler::ZamToggleLFHandler;
};

class ZamToggleW95LFHandler : public ZamToggleWLFHandler
{
public:
    using ZamToggleWLFHandler::ZamToggleWLFHandler;
};

ZamObjectLFHandler* CreateToggleMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateToggleWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateToggleW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlftoggle();
int z221wlftoggle();
int z221w95lftoggle();

#endif
