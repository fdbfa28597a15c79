// ZamStringList: a column of text items with a selection.
#ifndef ZAMKIT_PANELS_STRINGLIST_H
#define ZAMKIT_PANELS_STRINGLIST_H

class ZamPropClassInfo;

class ZamStringList
{
public:
    // The class record, made by z221slist; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221slist();

#endif
