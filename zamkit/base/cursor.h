// ZamCursor: a pointer shape of a display, made from the X cursor font by
// name or from two depth-1 bitmaps.  Cursors are filed in the display's
// cursor list and found by their exact name; those of the cursor font are
// made on their first request.
#ifndef ZAMKIT_BASE_CURSOR_H
#define ZAMKIT_BASE_CURSOR_H

#include <zamkit/base/resource.h>

#include <X11/Xlib.h>

class ZamBitmap;

class ZamCursor : public ZamResource
{
public:
    // From the cursor font; a name it does not have leaves the cursor
    // without X cursor and unfiled.
    ZamCursor(ZamDisplay* display, const char* name);
    // From a depth-1 shape and an optional depth-1 mask, with its hot spot.
    ZamCursor(ZamDisplay* display, long x, long y, const char* name, ZamBitmap* shape,
              ZamBitmap* mask);
    ~ZamCursor() override;

    // 0 when none was made.
    Cursor getXCursor() const { return cursor_; }

private:
    friend class ZamDisplay;

    Cursor cursor_ = 0;
};

// The glyph of a name of the cursor font (the X cursor font's own names,
// "x_cursor" for glyph 0, and the toolkit's "default", "hsizing",
// "vsizing", "wait" and "beam"), compared exactly; -1 when absent.
int ZamCursorGlyph(const char* name);

#endif
