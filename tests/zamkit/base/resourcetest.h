// Helpers of the graphic-resource tests: displays on the test servers, X
// resources handed to a display, and pixels read back.
#ifndef TESTS_ZAMKIT_BASE_RESOURCETEST_H
#define TESTS_ZAMKIT_BASE_RESOURCETEST_H

#include "zamkit/zamtest.h"

#include <zamkit/base/display.h>

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <string>

// Tests of the colormap paths use the 8-bit PseudoColor server of the test
// command ($ZAM_DISPLAY8); without one they skip.
#define ZAM_REQUIRE_DISPLAY8()                                                 \
    do {                                                                       \
        const char* display8 = std::getenv("ZAM_DISPLAY8");                    \
        if (!display8 || !*display8)                                           \
            GTEST_SKIP() << "no ZAM_DISPLAY8 set";                             \
    } while (0)

namespace zamtest {

// A started display on the server named by the environment variable.
inline std::unique_ptr<ZamDisplay> OpenDisplay(const char* variable = "DISPLAY")
{
    auto display = std::make_unique<ZamDisplay>("zamtest", std::getenv(variable), 0, nullptr);
    return display->getXDisplay() ? std::move(display) : nullptr;
}

// A display on its own connection whose X resources are the given text
// (resource lines), in place of what the server holds.  The display does
// not close the connection; the object does, after the display, and then
// destroys the database, which closing the connection leaves alone.
class DisplayWithResources
{
public:
    explicit DisplayWithResources(const std::string& resources)
    {
        connection_ = XOpenDisplay(nullptr);
        if (!connection_)
            return;
        XrmInitialize();
        database_ = XrmGetStringDatabase(resources.c_str());
        XrmSetDatabase(connection_, database_);
        display_ = std::make_unique<ZamDisplay>(connection_, "zamtest");
    }
    ~DisplayWithResources()
    {
        display_.reset();
        if (connection_)
            XCloseDisplay(connection_);
        if (database_)
            XrmDestroyDatabase(database_);
    }
    DisplayWithResources(const DisplayWithResources&) = delete;
    DisplayWithResources& operator=(const DisplayWithResources&) = delete;

    ZamDisplay* get() const { return display_.get(); }
    ZamDisplay* operator->() const { return display_.get(); }

private:
    Display* connection_ = nullptr;
    XrmDatabase database_ = nullptr;
    std::unique_ptr<ZamDisplay> display_;
};

// The pixel value at x, y of a window or pixmap.
inline unsigned long PixelAt(Display* x, Drawable drawable, int px, int py)
{
    XImage* image = XGetImage(x, drawable, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0UL;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

} // namespace zamtest

#endif
