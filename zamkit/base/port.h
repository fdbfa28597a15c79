// ZamPort: the base of everything the toolkit draws into, windows (views)
// and off-screen bitmaps alike.  It names the display, the X drawable (0
// while there is none) and the size in pixels.
#ifndef ZAMKIT_BASE_PORT_H
#define ZAMKIT_BASE_PORT_H

#include <X11/Xlib.h>

class ZamDisplay;

class ZamPort
{
public:
    explicit ZamPort(ZamDisplay* display) : display_(display) {}
    // Closes the display's drawing sequence when it is drawing on this port.
    virtual ~ZamPort();
    ZamPort(const ZamPort&) = delete;
    ZamPort& operator=(const ZamPort&) = delete;

    // The screen depth; 0 without a display.
    virtual unsigned short depth() const;
    virtual int isABitmap() const { return 0; }

    ZamDisplay* getDisplay() const { return display_; }
    Drawable getDrawable() const { return drawable_; }
    unsigned int getWidth() const { return width_; }
    unsigned int getHeight() const { return height_; }

protected:
    friend class ZamDisplay;

    ZamDisplay* display_;
    Drawable drawable_ = 0;
    unsigned int width_ = 0;
    unsigned int height_ = 0;
};

#endif
