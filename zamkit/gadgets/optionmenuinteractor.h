// The "OptionMenu" interactor: hands a container's events to its option
// menus and runs their choice (the callbacks and the value attribute)
// through a hook that a derived interactor may replace for the option
// menus of one container.
#ifndef ZAMKIT_GADGETS_OPTIONMENUINTERACTOR_H
#define ZAMKIT_GADGETS_OPTIONMENUINTERACTOR_H

#include <zamkit/graphics/gadgetholder.h>

class ZamContainer;
class ZamOptionMenu;

// The holder's side of the hook, as an option menu reaches it.
class ZamHOptionMenuInteractor : public ZamHGadgetInteractor
{
public:
    virtual void doIt(ZamOptionMenu* menu) = 0;
};

class ZamViewOptionMenuInteractor : public ZamViewGadgetInteractor
{
public:
    // Makes its holder-side hook, which leads back here.
    ZamViewOptionMenuInteractor();

    const char* className() const override { return "OptionMenu"; }
    const char* objectClassName() const override { return "ZamOptionMenu"; }
    // The option menu's own doIt.
    virtual void doIt(ZamContainer* container, ZamOptionMenu* menu);
};

// The single "OptionMenu" interactor, made on first call.
ZamViewObjectInteractor* CreateViewOptionMenuInteractor();

// Registers "OptionMenu".
int z221voptmint();

#endif
