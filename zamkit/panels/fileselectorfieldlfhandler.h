// The file-selector-field look handlers: the separation between the
// field and its button in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamFileSelectorField.
#ifndef ZAMKIT_PANELS_FILESELECTORFIELDLFHANDLER_H
#define ZAMKIT_PANELS_FILESELECTORFIELDLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamFileSelectorFieldLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamFileSelectorFieldMLFHandler : public ZamFileSelectorFieldLFHandler
{
public:
    using ZamFileSelectorFieldLFHandler::ZamFileSelectorFieldLFHandler;
};

class ZamFileSelectorFieldWLFHandler : public ZamFileSelectorFieldLFHandler
{
public:
    using ZamFileSelectorFieldLFHandler::ZamFileSelectorFieldLFHandler;
};

class ZamFileSelectorFieldW95LFHandler : public ZamFileSelectorFieldWLFHandler
{
public:
    using ZamFileSelectorFieldWLFHandler::ZamFileSelectorFieldWLFHandler;
};

ZamObjectLFHandler* CreateFileSelectorFieldMLFHandler(ZamDisplay* display,
                                                      ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFileSelectorFieldWLFHandler(ZamDisplay* display,
                                                      ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateFileSelectorFieldW95LFHandler(ZamDisplay* display,
                                                        ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlffilesel();
int z221wlffilesel();
int z221w95lffilesel();

#endif
