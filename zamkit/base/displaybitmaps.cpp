// Bitmaps of a display: making their pixmaps from nothing or from pixel
// data, filing them in the bitmap list, finding them by name, and the
// screen bitmap that stands for the root window.  Also the small services
// on ports and the connection: clearing a region, the bell, the system name.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/base/alloc.h>
#include <zamkit/render/region.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace {

// Makes a depth-1 or screen-depth pixmap of the bitmap's size.
Pixmap createPixmap(Display* x, Window root, const ZamBitmap* bitmap)
{
    return XCreatePixmap(x, root, bitmap->getWidth(), bitmap->getHeight(), bitmap->depth());
}

} // namespace

ZamBitmap* ZamDisplay::getBitmap(const char* name) const
{
    if (!name || !bitmaps_)
        return nullptr;
    for (ZamLink* link = bitmaps_->first(); link; link = link->next) {
        auto* bitmap = static_cast<ZamBitmap*>(link->value);
        if (bitmap->getName() && std::strcmp(bitmap->getName(), name) == 0)
            return bitmap;
    }
    return nullptr;
}

int ZamDisplay::makeBitmap(ZamBitmap* bitmap)
{
    bitmap->drawable_ = createPixmap(xdisplay_, rootWindow_, bitmap);
    bitmaps_->insert(bitmap, 0);
    return 1;
}

int ZamDisplay::makeBitmapFromData(ZamBitmap* bitmap, int xbitmapOrder, unsigned short pad)
{
    bitmap->display_ = this;
    if (bitmap->depth() != 1) {
        ZamFatalError("&ZamDMBFDNotABitmap");
        return 0;
    }
    unsigned int width = bitmap->getWidth();
    unsigned int height = bitmap->getHeight();
    char* data = reinterpret_cast<char*>(bitmap->data_);
    if (xbitmapOrder) {
        bitmap->drawable_ = XCreateBitmapFromData(xdisplay_, rootWindow_, data, width, height);
    } else {
        XImage image{};
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.xoffset = 0;
        image.format = ZPixmap;
        image.data = data;
        image.byte_order = MSBFirst;
        image.bitmap_unit = 8;
        image.bitmap_bit_order = MSBFirst;
        image.bitmap_pad = pad;
        image.depth = 1;
        image.bytes_per_line = pad ? static_cast<int>((pad * ((width + pad - 1) / pad)) / 8) : 0;
        image.bits_per_pixel = 1;
        // Xlib takes pads of 8, 16 and 32 bits only.
        if (!XInitImage(&image)) {
            ZamFatalError("&ZamDMBFDNotABitmap");
            return 0;
        }
        bitmap->drawable_ = createPixmap(xdisplay_, rootWindow_, bitmap);
        XPutImage(xdisplay_, bitmap->drawable_, bitmapGC_, &image, 0, 0, 0, 0, width, height);
    }
    bitmaps_->insert(bitmap, 0);
    return 1;
}

int ZamDisplay::makePixmapFromData(ZamBitmap* bitmap, ZamColor* foreground, ZamColor* background,
                                   unsigned short)
{
    bitmap->display_ = this;
    if (bitmap->depth() == 1) {
        ZamFatalError("&ZamDMPFDNotAPixmap");
        return 0;
    }
    unsigned int width = bitmap->getWidth();
    unsigned int height = bitmap->getHeight();
    char* data = reinterpret_cast<char*>(bitmap->data_);
    if (foreground) {
        unsigned long back = background ? background->getIndex() : 0;
        bitmap->drawable_ = XCreatePixmapFromBitmapData(xdisplay_, rootWindow_, data, width, height,
                                                        foreground->getIndex(), back,
                                                        bitmap->depth());
        bitmaps_->insert(bitmap, 0);
        return 1;
    }
    bitmap->drawable_ = createPixmap(xdisplay_, rootWindow_, bitmap);
    Visual* visual = DefaultVisual(xdisplay_, screenNumber_);
    XImage* image = XCreateImage(xdisplay_, visual, bitmap->depth(), ZPixmap, 0, nullptr, width,
                                 height, 8, 0);
    if (image) {
        // The data holds one byte a pixel.  A screen that stores pixels in
        // more than 8 bits gets each byte widened into a pixel of its own
        // size, so that no row is read past the caller's data.
        if (image->bits_per_pixel == 8 && image->bytes_per_line == static_cast<int>(width)) {
            image->data = data;
        } else {
            auto bytes = static_cast<unsigned long>(image->bytes_per_line) * height;
            image->data = static_cast<char*>(ZamMalloc(bytes));
            const unsigned char* row = bitmap->data_;
            for (unsigned int y = 0; image->data && y < height; y++, row += width)
                for (unsigned int x = 0; x < width; x++)
                    XPutPixel(image, static_cast<int>(x), static_cast<int>(y), row[x]);
        }
        if (image->data) {
            GC gc = XCreateGC(xdisplay_, bitmap->drawable_, 0, nullptr);
            XPutImage(xdisplay_, bitmap->drawable_, gc, image, 0, 0, 0, 0, width, height);
            XFreeGC(xdisplay_, gc);
        }
        if (image->data != data)
            ZamFree(image->data);
        image->data = nullptr;
        XDestroyImage(image);
    }
    bitmaps_->insert(bitmap, 0);
    return 1;
}

void ZamDisplay::freeBitmap(ZamBitmap* bitmap)
{
    XFreePixmap(xdisplay_, bitmap->drawable_);
}

void ZamDisplay::removeBitmap(ZamBitmap* bitmap)
{
    if (bitmaps_)
        bitmaps_->remove(bitmap);
}

void ZamDisplay::makeScreenBitmap()
{
    screenBitmap_ = new ZamBitmap(this);
    screenBitmap_->drawable_ = rootWindow_;
    screenBitmap_->width_ = static_cast<unsigned int>(screenWidth_);
    screenBitmap_->height_ = static_cast<unsigned int>(screenHeight_);
}

// The root window is no pixmap to free.
void ZamDisplay::destroyScreenBitmap()
{
    if (!screenBitmap_)
        return;
    screenBitmap_->drawable_ = 0;
    delete screenBitmap_;
    screenBitmap_ = nullptr;
}

void ZamDisplay::clearArea(ZamPort* port, const ZamRegion& region, int exposures) const
{
    for (unsigned short i = 0; i < region.count(); i++)
        clearArea(port, region.rects()[i], exposures);
}

void ZamDisplay::bell(int volume) const
{
    XBell(xdisplay_, std::clamp(volume, -100, 100));
}

const char* ZamDisplay::getSystemName() const
{
    return "X11 R6";
}
