// ZamOptionMenu: a button that shows the chosen item of its popup menu.
#ifndef ZAMKIT_GADGETS_OPTIONMENU_H
#define ZAMKIT_GADGETS_OPTIONMENU_H

class ZamPropClassInfo;

class ZamOptionMenu
{
public:
    // The class record, made by z221optmenu; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221optmenu();

#endif
