/*
 * Copies the dashes and enters the style in its display, then sets its own reference; destruction
 * takes it off the display again.
 */
#include <zamkit/base/linestyle.h>

#include <zamkit/base/display.h>

ZamLineStyle::ZamLineStyle(ZamDisplay* display, unsigned short count, const unsigned char* dashes,
                           unsigned short offset)
    : ZamResource(display), offset_(offset)
{
    if (count && dashes)
        dashes_.assign(dashes, dashes + count);
    display->makeLineStyle(this);
    count_ = 1;
}

ZamLineStyle::~ZamLineStyle()
{
    display_->removeLineStyle(this);
}
