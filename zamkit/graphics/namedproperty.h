// ZamNamedProperty: data that a graphic holds under a name symbol and that
// panel files carry on the object's line (a tool tip is one).  Each
// concrete class registers a ZamPropertyClassInfo whose reader builds the
// property from a panel file.
#ifndef ZAMKIT_GRAPHICS_NAMEDPROPERTY_H
#define ZAMKIT_GRAPHICS_NAMEDPROPERTY_H

#include <zamkit/base/classinfo.h>

class ZamInputFile;
class ZamNamedProperty;
class ZamOutputFile;
class ZamSymbol;

class ZamPropertyClassInfo : public ZamPropClassInfo
{
public:
    using Reader = ZamNamedProperty* (*)(ZamInputFile& file, ZamSymbol* name);

    ZamPropertyClassInfo(const char* name, ZamClassInfo* superclass, Reader reader)
        : ZamPropClassInfo(name, superclass), reader_(reader) {}

    Reader getReader() const { return reader_; }

private:
    Reader reader_;
};

class ZamNamedProperty
{
public:
    explicit ZamNamedProperty(ZamSymbol* name) : _name(name) {}
    virtual ~ZamNamedProperty() = default;
    ZamNamedProperty(const ZamNamedProperty&) = default;
    ZamNamedProperty& operator=(const ZamNamedProperty&) = delete;

    virtual ZamNamedProperty* copy() const = 0;
    // The property's own fields, after its class and name.
    virtual void write(ZamOutputFile& file) const = 0;

    ZAM_DECLARE_ROOT_CLASS_INFO(ZamPropClassInfo)

public:
    ZamSymbol* getName() const { return _name; }

protected:
    ZamSymbol* _name;
};

#endif
