// ZamAbstractMenu: the gadget base of every menu, holding its items.
#ifndef ZAMKIT_GADGETS_ABSTRACTMENU_H
#define ZAMKIT_GADGETS_ABSTRACTMENU_H

class ZamPropClassInfo;

class ZamAbstractMenu
{
public:
    // The class record, made by z221amenu; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221amenu();

#endif
