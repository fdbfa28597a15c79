/*
 * Builds bitmaps, counts their references and takes them down, leaving the pixmap and mask work to
 * the display. A public constructor sets depth and size before it passes itself to the display,
 * since the call carries no size of its own. Colours added through useColor stay locked until the
 * destructor lets them go.
 */
#include <zamkit/base/bitmap.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>

namespace {

unsigned short screenDepthOr1(ZamDisplay* display, unsigned short depth)
{
    // Depth 0 also becomes 1; on a 24-bit screen a request for 8 gives 24.
    return depth > 1 ? display->getScreenDepth() : 1;
}

} // namespace

ZamBitmap::ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height,
                     unsigned short depth)
    : ZamPort(display), depth_(screenDepthOr1(display, depth))
{
    width_ = width;
    height_ = height;
    display->makeBitmap(this);
}

ZamBitmap::ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height,
                     unsigned short depth, unsigned char* data, int xbitmapOrder,
                     unsigned short pad)
    : ZamPort(display), depth_(screenDepthOr1(display, depth)), data_(data)
{
    width_ = width;
    height_ = height;
    if (depth < 2)
        display->makeBitmapFromData(this, xbitmapOrder, pad);
    else
        display->makePixmapFromData(this, nullptr, nullptr, pad);
    // The data belongs to the caller, who may free it after construction, so no pointer to it is
    // kept.
    data_ = nullptr;
}

ZamBitmap::ZamBitmap(ZamDisplay* display, unsigned int width, unsigned int height,
                     unsigned short depth, unsigned char* data, ZamColor* background,
                     ZamColor* foreground, unsigned short last)
    : ZamPort(display), depth_(screenDepthOr1(display, depth)), data_(data)
{
    width_ = width;
    height_ = height;
    // At depth 1 both colours are ignored and rows count as padded to 32 bits.
    if (depth < 2)
        display->makeBitmapFromData(this, last, 32);
    else
        display->makePixmapFromData(this, foreground, background, last);
    data_ = nullptr;
}

ZamBitmap::ZamBitmap(ZamDisplay* display) : ZamPort(display), depth_(display->getScreenDepth())
{
}

ZamBitmap::~ZamBitmap()
{
    display_->removeBitmap(this);
    // One unLock per entry balances the lock taken in useColor, so a colour added twice is
    // released twice.
    for (ZamLink* link = colors_.first(); link; link = link->next)
        static_cast<ZamColor*>(link->value)->unLock();
    if (drawable_)
        display_->freeBitmap(this);
    drawable_ = 0;
}

void ZamBitmap::lock()
{
    // The mask chain must end in null; a cycle would keep this loop running for ever.
    for (ZamBitmap* bitmap = this; bitmap; bitmap = bitmap->mask_)
        bitmap->count_++;
}

void ZamBitmap::unLock()
{
    // The count starts at 0, so an unLock without an earlier lock gives -1 and destroys nothing.
    // The bitmap must come from new.
    if (--count_ == 0)
        delete this;
}

void ZamBitmap::setName(const char* name)
{
    if (name)
        name_ = name;
    else
        name_.reset();
}

int ZamBitmap::setMask(ZamBitmap* mask)
{
    return display_->setMask(this, mask);
}

int ZamBitmap::computeMask()
{
    return display_->computeMask(this);
}

void ZamBitmap::useColor(ZamColor* color)
{
    colors_.append(color);
    color->lock();
}
