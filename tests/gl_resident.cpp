// Keeps the GL driver loaded for the whole life of a test program.
//
// Mesa's software rasteriser is loaded when a connection first creates a GL
// context and unloaded when the connection closes.  Each load runs LLVM's
// static registrations, which are never freed; once the library is
// unloaded, LeakSanitizer can no longer name the module they came from, so
// no suppression can match them.  A context made here on a connection that
// stays open keeps the driver, and LLVM with it, resident: its allocations
// are made once and named, and tests/platform/tavkit/leaks.supp suppresses
// them by library.  Without a display there is nothing to keep.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

struct ResidentGlDriver {
    ResidentGlDriver()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        int attributes[] = {GLX_RGBA, None};
        XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
        if (visual) {
            glXCreateContext(display, visual, nullptr, True);
            XFree(visual);
        }
    }
};

const ResidentGlDriver resident;

}  // namespace
