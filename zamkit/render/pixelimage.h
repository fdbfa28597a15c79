// Internal to the drawing code: ZamPixelImage, a rectangle of pixels held
// on the client in the toolkit's one exchange layout, whatever the
// server's own: depth-1 rows with the leftmost pixel in bit 7 of each
// byte, one byte a pixel up to depth 8, and deeper pixels as 16- or 32-bit
// values in the host's byte order.  Rows read keep the length the server
// gave them; blank rows are padded to 32 bits.  Reading converts what the
// server sends; writing describes the data to Xlib as it is, which converts
// it for the server.
#ifndef ZAMKIT_RENDER_PIXELIMAGE_H
#define ZAMKIT_RENDER_PIXELIMAGE_H

#include <zamkit/render/rect.h>

#include <X11/Xlib.h>

class ZamPixelImage
{
public:
    // The pixels of the rectangle of a drawable; empty when X refuses.
    ZamPixelImage(Display* x, Drawable drawable, const ZamRect& rect);
    // Zeroed pixels for a drawable of the depth, at the pixel size the
    // server keeps that depth in; empty when no memory is left.
    ZamPixelImage(Display* x, unsigned short depth, unsigned int width, unsigned int height);
    ~ZamPixelImage();
    ZamPixelImage(const ZamPixelImage&) = delete;
    ZamPixelImage& operator=(const ZamPixelImage&) = delete;

    bool isEmpty() const { return data_ == nullptr; }
    unsigned int width() const { return width_; }
    unsigned int height() const { return height_; }
    unsigned short depth() const { return depth_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    unsigned long bytesPerLine() const { return bytesPerLine_; }
    unsigned char* row(unsigned int y) { return data_ + y * bytesPerLine_; }
    const unsigned char* row(unsigned int y) const { return data_ + y * bytesPerLine_; }

    // Hands the data to the caller, who frees it with ZamFree; the image
    // is left empty.
    unsigned char* release(unsigned long& size);

    // Writes the image at x, y of a drawable of its depth.
    void put(Display* x, Drawable drawable, GC gc, int px, int py) const;

    // Describes data of the exchange layout, rows of bytesPerLine bytes, to
    // Xlib; 0 when the rows are too short for the width.
    static int describe(XImage& image, unsigned short depth, int bitsPerPixel,
                        unsigned int width, unsigned int height, unsigned long bytesPerLine,
                        unsigned char* data);

private:
    unsigned char* data_ = nullptr;
    unsigned int width_ = 0;
    unsigned int height_ = 0;
    unsigned short depth_ = 0;
    int bitsPerPixel_ = 0;
    unsigned long bytesPerLine_ = 0;
};

#endif
