// ZamPopupMenu: a menu posted in a window of its own.
#ifndef ZAMKIT_GADGETS_POPUPMENU_H
#define ZAMKIT_GADGETS_POPUPMENU_H

class ZamPropClassInfo;

class ZamPopupMenu
{
public:
    // The class record, made by z221menu; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221menu();

#endif
