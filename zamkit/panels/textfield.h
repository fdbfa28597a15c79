// ZamTextField: the one-line text entry gadget.
#ifndef ZAMKIT_PANELS_TEXTFIELD_H
#define ZAMKIT_PANELS_TEXTFIELD_H

class ZamPropClassInfo;

class ZamTextField
{
public:
    // The class record, made by z221textfd; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221textfd();

#endif
