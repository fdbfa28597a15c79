// ZamGadget: the base of every interactive gadget.  Every gadget asks the
// ZamGadget look handler of its display's current look for its look
// palettes, and a plain gadget is drawn by it as a relief frame.
#ifndef ZAMKIT_GRAPHICS_GADGET_H
#define ZAMKIT_GRAPHICS_GADGET_H

class ZamPropClassInfo;

class ZamGadget
{
public:
    // The class record, made by z221gadget; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221gadget();

#endif
