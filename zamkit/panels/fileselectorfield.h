// ZamFileSelectorField: a text field with a button that opens the file
// selector.
#ifndef ZAMKIT_PANELS_FILESELECTORFIELD_H
#define ZAMKIT_PANELS_FILESELECTORFIELD_H

class ZamPropClassInfo;

class ZamFileSelectorField
{
public:
    // The class record, made by z221filesel; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221filesel();

#endif
