// The string-list look handlers: frame, item boxes, selection and focus of
// a string list in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamStringList.
#ifndef ZAMKIT_PANELS_STRINGLISTLFHANDLER_H
#define ZAMKIT_PANELS_STRINGLISTLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamStringListLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamStringListMLFHandler : public ZamStringListLFHandler
{
public:
    using ZamStringListLFHandler::ZamStringListLFHandler;
};

class ZamStringListWLFHandler : public ZamStringListLFHandler
{
public:
    using ZamStringListLFHandler::ZamStringListLFHandler;
};

class ZamStringListW95LFHandler : public ZamStringListWLFHandler
{
public:
    using ZamStringListWLFHandler::ZamStringListWLFHandler;
};

ZamObjectLFHandler* CreateStringListMLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateStringListWLFHandler(ZamDisplay* display,
                                               ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateStringListW95LFHandler(ZamDisplay* display,
                                                 ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfslist();
int z221wlfslist();
int z221w95lfslist();

#endif
