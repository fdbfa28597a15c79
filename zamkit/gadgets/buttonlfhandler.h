// The button look handlers: how a button shows itself, its focus, its
// pressed state and its default mark in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamButton.
#ifndef ZAMKIT_GADGETS_BUTTONLFHANDLER_H
#define ZAMKIT_GADGETS_BUTTONLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamButtonLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamButtonMLFHandler : public ZamButtonLFHandler
{
public:
    using ZamButtonLFHandler::ZamButtonLFHandler;
};

class ZamButtonWLFHandler : public ZamButtonLFHandler
{
public:
    using ZamButtonLFHandler::ZamButtonLFHandler;
};

class ZamButtonW95LFHandler : public ZamButtonWLFHandler
{
public:
    using ZamButtonWLFHandler::ZamButtonWLFHandler;
};

ZamObjectLFHandler* CreateButtonMLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateButtonWLFHandler(ZamDisplay* display,
                                           ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateButtonW95LFHandler(ZamDisplay* display,
                                             ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfbutton();
int z221wlfbutton();
int z221w95lfbutton();

#endif
