// ZamResource: the base of the graphic resources that a display shares
// between its users (colours, fonts, palettes, patterns, line styles,
// cursors).  A resource belongs to one display, may carry the name under
// which the display finds it, and counts its holders: a holder that keeps
// one calls lock, and unLock when it lets go; the unLock that brings the
// count to 0 destroys it.  The display's get... operations never change a
// count.
#ifndef ZAMKIT_BASE_RESOURCE_H
#define ZAMKIT_BASE_RESOURCE_H

#include <optional>
#include <string>

class ZamDisplay;

class ZamResource
{
public:
    explicit ZamResource(ZamDisplay* display) : display_(display) {}
    virtual ~ZamResource();
    ZamResource(const ZamResource&) = delete;
    ZamResource& operator=(const ZamResource&) = delete;

    // Reference counting.  An unLock below 0 destroys nothing.
    void lock() { count_++; }
    virtual void unLock();
    int getCount() const { return count_; }

    // Naming; null leaves the resource without a name.
    virtual void setName(const char* name);
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }

    ZamDisplay* getDisplay() const { return display_; }

protected:
    // For subclasses whose name is their key in a display table.
    void storeName(const char* name);

    ZamDisplay* display_;
    int count_ = 0;

private:
    std::optional<std::string> name_;
};

#endif
