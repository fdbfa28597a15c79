// ZamScrolledStringList: a string list with scroll bars of its own.
#ifndef ZAMKIT_PANELS_SCROLLEDSTRINGLIST_H
#define ZAMKIT_PANELS_SCROLLEDSTRINGLIST_H

class ZamPropClassInfo;

class ZamScrolledStringList
{
public:
    // The class record, made by z221sclist; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221sclist();

#endif
