// ZamFrame: a titled relief frame around other gadgets.
#ifndef ZAMKIT_GADGETS_FRAME_H
#define ZAMKIT_GADGETS_FRAME_H

class ZamPropClassInfo;

class ZamFrame
{
public:
    // The class record, made by z221frame; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221frame();

#endif
