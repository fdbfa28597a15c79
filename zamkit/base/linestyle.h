// ZamLineStyle: a dash pattern for lines, found by its dashes or its name.
// A line style counts one reference on itself from construction, so the
// lock and unLock pairs of its holders never destroy it; it lives until it
// is destroyed explicitly or with its display.
#ifndef ZAMKIT_BASE_LINESTYLE_H
#define ZAMKIT_BASE_LINESTYLE_H

#include <zamkit/base/resource.h>

#include <vector>

class ZamLineStyle : public ZamResource
{
public:
    // The dashes are segment lengths in pixels, on and off alternately;
    // they are copied.  The style is appended to the display's list.
    ZamLineStyle(ZamDisplay* display, unsigned short count, const unsigned char* dashes,
                 unsigned short offset);
    ~ZamLineStyle() override;

    unsigned short getDashCount() const { return static_cast<unsigned short>(dashes_.size()); }
    // Null when the count is 0.
    const unsigned char* getDashes() const { return dashes_.empty() ? nullptr : dashes_.data(); }
    unsigned short getDashOffset() const { return offset_; }
    int isBad() const { return 0; }

private:
    unsigned short offset_;
    std::vector<unsigned char> dashes_;
};

#endif
