// Attributes: objects that set one named value of the graphic they were
// made for, so that a program can change "value" or "label" of any gadget
// by name, and an optional variable told after each change.
#ifndef ZAMKIT_GRAPHICS_ATTRIBUTE_H
#define ZAMKIT_GRAPHICS_ATTRIBUTE_H

class ZamGraphic;

// A value that wants to hear when an attribute has set it.
class ZamAbstractVariable
{
public:
    virtual ~ZamAbstractVariable() = default;
    virtual void changed() = 0;
};

class ZamAbstractAttribute
{
public:
    virtual ~ZamAbstractAttribute() = default;

    // Whether the attribute applies to the graphic.
    virtual int check(const ZamGraphic*, void*) const { return 1; }
    virtual const char* getName() const = 0;
    virtual void setValue(long value) const = 0;
    virtual void setValue(float value) const = 0;
    virtual void setValue(const char* value) const = 0;
    virtual ZamAbstractVariable* getAbstractVariable() const { return nullptr; }
};

#endif
