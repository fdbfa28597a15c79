// What the bitmap readers' fuzz entries share: a display on $DISPLAY, opened
// once, so that every input goes through the real readers down to the X
// server; silence from the error handler; and a pixel limit small enough
// that a header promising a huge image costs nothing.
#ifndef TESTS_ZAMKIT_BASE_FUZZ_FUZZDISPLAY_H
#define TESTS_ZAMKIT_BASE_FUZZ_FUZZDISPLAY_H

#include <zamkit/base/bitmap.h>
#include <zamkit/base/bitmapio.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace fuzzdisplay {

class Silent : public ZamError
{
public:
    void fatal(const char*) const override {}
    void warning(const char*) const override {}
};

// Null when there is no X server: the entry then has nothing to test.
inline ZamDisplay* Get()
{
    static ZamDisplay* display = [] {
        ZamSetErrorHandler(new Silent);
        ZamSetBitmapPixelLimit(1UL << 16);
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) {
            std::fprintf(stderr, "the bitmap readers' fuzz entries need an X server ($DISPLAY)\n");
            return static_cast<ZamDisplay*>(nullptr);
        }
        auto* opened = new ZamDisplay("zamfuzz", name, 0, nullptr);
        return opened->getXDisplay() ? opened : nullptr;
    }();
    return display;
}

// A bitmap a reader made is whole: its pixels can be read back.
inline void Check(ZamDisplay* display, ZamBitmap* bitmap)
{
    if (!bitmap)
        return;
    if (bitmap->getWidth() == 0 || bitmap->getHeight() == 0 ||
        static_cast<unsigned long>(bitmap->getWidth()) * bitmap->getHeight() >
            ZamGetBitmapPixelLimit())
        std::abort();
    XImage* image = XGetImage(display->getXDisplay(), bitmap->getDrawable(), 0, 0,
                              bitmap->getWidth(), bitmap->getHeight(), AllPlanes, ZPixmap);
    if (!image)
        std::abort();
    XDestroyImage(image);
    delete bitmap;
}

} // namespace fuzzdisplay

#endif
