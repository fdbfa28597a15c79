// The message-label look handlers: how a label paints its text in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamMessageLabel.
#ifndef ZAMKIT_GADGETS_MESSAGELABELLFHANDLER_H
#define ZAMKIT_GADGETS_MESSAGELABELLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamMessageLabelLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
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
};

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
