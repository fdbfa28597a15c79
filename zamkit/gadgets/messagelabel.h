// ZamMessageLabel: a gadget that shows a text translated through the
// message database, with its alignment and mnemonic.
#ifndef ZAMKIT_GADGETS_MESSAGELABEL_H
#define ZAMKIT_GADGETS_MESSAGELABEL_H

class ZamPropClassInfo;

class ZamMessageLabel
{
public:
    // The class record, made by z221msglabel; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221msglabel();

#endif
