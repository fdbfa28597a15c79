// Drawing primitives of a display.  Each takes the port to draw on and the
// palette whose graphics context carries the attributes, goes to the dump
// device while one is active, and otherwise sends its X request inside a
// drawing sequence, opening one only when none is open.
#include <zamkit/base/display.h>

#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/render/device.h>
#include <zamkit/render/rect.h>

#include <cstdio>

void ZamDisplay::copyArea(ZamPort* destination, const ZamPalette* palette, const ZamPort* source,
                          const ZamRect& from, const ZamPoint& to) const
{
    // The destination point stays where it is when the origin is clipped.
    ZamRect r = from;
    r.intersection(ZamRect(0, 0, source->getWidth(), source->getHeight()));
    if (r.isEmpty())
        return;
    if (isDumping()) {
        if (source->isABitmap() && (!destination || !destination->isABitmap()))
            dumpDevice_->copyArea(palette, source, r, to);
        return;
    }
    if (destination->depth() < source->depth()) {
        std::printf("Error can't copy from pixmap to bitmap\n");
        std::fflush(stdout);
        return;
    }
    bool opened = !drawingPort_;
    if (opened)
        openDrawing(destination, nullptr);
    checkClip(palette);
    unsigned short sourceDepth = source->depth();
    if (screenDepth_ == 1 || (sourceDepth == screenDepth_ && sourceDepth >= 2)) {
        XCopyArea(xdisplay_, source->getDrawable(), destination->getDrawable(), palette->getGC(),
                  r.x, r.y, r.width, r.height, to.x, to.y);
    } else {
        // A plane of a bitmap: drawn in the palette's colours onto a deeper
        // port, or copied through the depth-1 context onto another bitmap.
        GC gc = destination->depth() > sourceDepth ? palette->getGC() : bitmapGC_;
        XCopyPlane(xdisplay_, source->getDrawable(), destination->getDrawable(), gc, r.x, r.y,
                   r.width, r.height, to.x, to.y, 1);
    }
    if (opened)
        closeDrawing();
}

void ZamDisplay::clearArea(ZamPort* port, const ZamRect& rect, int exposures) const
{
    ZamRect r = rect;
    r.intersection(ZamRect(0, 0, port->getWidth(), port->getHeight()));
    if (r.isEmpty())
        return;
    XClearArea(xdisplay_, port->getDrawable(), r.x, r.y, r.width, r.height,
               exposures ? True : False);
}
