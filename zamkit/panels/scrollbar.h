// ZamScrollBar: the scroll-bar gadget.
#ifndef ZAMKIT_PANELS_SCROLLBAR_H
#define ZAMKIT_PANELS_SCROLLBAR_H

class ZamPropClassInfo;

class ZamScrollBar
{
public:
    // The class record, made by z221scrollb; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221scrollb();

#endif
