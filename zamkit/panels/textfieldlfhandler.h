// The text-field look handlers: the frame, background and palettes of a
// text field in each look.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamTextField.
#ifndef ZAMKIT_PANELS_TEXTFIELDLFHANDLER_H
#define ZAMKIT_PANELS_TEXTFIELDLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>

class ZamTextFieldLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;
};

class ZamTextFieldMLFHandler : public ZamTextFieldLFHandler
{
public:
    using ZamTextFieldLFHandler::ZamTextFieldLFHandler;
};

class ZamTextFieldWLFHandler : public ZamTextFieldLFHandler
{
public:
    using ZamTextFieldLFHandler::ZamTextFieldLFHandler;
};

class ZamTextFieldW95LFHandler : public ZamTextFieldWLFHandler
{
public:
    using ZamTextFieldWLFHandler::ZamTextFieldWLFHandler;
};

ZamObjectLFHandler* CreateTextFieldMLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateTextFieldWLFHandler(ZamDisplay* display,
                                              ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateTextFieldW95LFHandler(ZamDisplay* display,
                                                ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlftextfd();
int z221wlftextfd();
int z221w95lftextfd();

#endif
