// ZamToggle: a gadget with a check mark that the user turns on and off.
#ifndef ZAMKIT_GADGETS_TOGGLE_H
#define ZAMKIT_GADGETS_TOGGLE_H

class ZamPropClassInfo;

class ZamToggle
{
public:
    // The class record, made by z221toggle; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221toggle();

#endif
