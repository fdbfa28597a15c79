// The scrolled-string-list look handlers: where the bars of a scrolled
// list go in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamScrolledStringList.
#ifndef ZAMKIT_PANELS_SCROLLEDSTRINGLISTLFHANDLER_H
#define ZAMKIT_PANELS_SCROLLEDSTRINGLISTLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamScrolledStringListLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamScrolledStringListMLFHandler : public ZamScrolledStringListLFHandler
{
public:
    using ZamScrolledStringListLFHandler::ZamScrolledStringListLFHandler;
};

class ZamScrolledStringListWLFHandler : public ZamScrolledStringListLFHandler
{
public:
    using ZamScrolledStringListLFHandler::ZamScrolledStringListLFHandler;
};

class ZamScrolledStringListW95LFHandler : public ZamScrolledStringListWLFHandler
{
public:
    using ZamScrolledStringListWLFHandler::ZamScrolledStringListWLFHandler;
};

ZamObjectLFHandler* CreateScrolledStringListMLFHandler(ZamDisplay* display,
                                                       ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrolledStringListWLFHandler(ZamDisplay* display,
                                                       ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrolledStringListW95LFHandler(ZamDisplay* display,
                                                         ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfsclist();
int z221wlfsclist();
int z221w95lfsclist();

#endif
