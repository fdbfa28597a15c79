// ZamButton: a message label that calls its callbacks when it is pressed.
#ifndef ZAMKIT_GADGETS_BUTTON_H
#define ZAMKIT_GADGETS_BUTTON_H

class ZamPropClassInfo;

class ZamButton
{
public:
    // The class record, made by z221button; the look modules register the
    // class's look factories on it.
    static ZamPropClassInfo* _classinfo;
};

int z221button();

#endif
