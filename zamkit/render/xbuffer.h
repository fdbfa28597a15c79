// The one buffer into which drawing requests convert their points,
// segments and rectangles to the 16-bit forms of the X protocol, shared by
// every display and every request so that no request allocates.  It grows
// by doubling and never shrinks; its contents are valid from the filling of
// one request to the request itself.
#ifndef ZAMKIT_RENDER_XBUFFER_H
#define ZAMKIT_RENDER_XBUFFER_H

#include <X11/Xlib.h>

// Room for at least n elements; null when it cannot be had.
XPoint* ZamReserveXPoints(unsigned long n);
XSegment* ZamReserveXSegments(unsigned long n);
XRectangle* ZamReserveXRectangles(unsigned long n);

#endif
