// The program runs as a child with its output in a temporary file.
// Before the session's header and its Xlib, whose None would hide the test
// library's own.
#include "screen.h"

#include "programsession.h"
#include "temporary_folder.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace chemapp {

namespace {

void Pause(int milliseconds)
{
    // The whole thread sleeps here, so nothing in the test process handles events of its own
    // windows meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Lets the program see and answer the input.
void Settle(Display* x)
{
    // XSync sends the buffered requests and waits until the server has processed them. Without it
    // the pause could run out while a fake event still sat in Xlib's buffer.
    XSync(x, False);
    Pause(60);
}

} // namespace

Program::Program(const std::map<std::string, std::string>& environment)
{
    std::string name = TemporaryName("chemscope_run_");
    int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    close(fd);
    // The path is stored only once mkstemp has created the file, so an empty log_ means there is
    // no file. output() then gives an empty string and the destructor has nothing to unlink.
    log_ = name;
    // A clean environment: only what the program needs to run at all.
    Spawn how({ZAM_BINARY_DIR "/bin/chemscope"});
    how.without("");
    // A variable the test process lacks gives a null pointer and is not passed on, so the program
    // sees it as unset and not as empty.
    for (const char* kept : {"PATH", "HOME", "LIBGL_ALWAYS_SOFTWARE"})
        if (const char* value = std::getenv(kept))
            how.set(kept, value);
    for (const auto& [key, value] : environment)
        how.set(key, value);
    program_ = SpawnedProgram(how.outputAndErrors(log_));
}

Program::~Program()
{
    program_.stop();
    if (!log_.empty())
        unlink(log_.c_str());
}

int Program::exitStatus()
{
    // The running() check comes first because the program's own exitStatus() is the call that
    // waitForExit() uses to wait. This method has to return at once.
    return program_.running() ? -1 : program_.exitStatus();
}

int Program::waitForExit()
{
    return program_.exitStatus();
}

std::string Program::output() const
{
    // The file is opened anew on each call, so a test can read what has been written while the
    // program still runs.
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitFor(const std::function<bool()>& condition)
{
    return waiting::Until(condition, std::chrono::milliseconds(30));
}

std::string WindowName(Display* x, Window window)
{
    return screen::Name(x, window);
}

Window FindWindow(Display* x, const std::string& prefix)
{
    // These windows belong to another client and can vanish between the query and the later
    // requests. The guard is therefore in scope for the whole search.
    screen::ForeignWindows guard(x);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return 0;
    // Only direct children of the root are looked at, in Xlib's stacking order from the bottom up,
    // so with several matches the lowest window wins. A name shorter than the prefix never
    // matches.
    for (unsigned i = 0; i < count && !found; i++)
        if (WindowName(x, children[i]).compare(0, prefix.size(), prefix) == 0)
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

bool IsMapped(Display* x, Window window)
{
    return screen::Viewable(x, window);
}

XRectangle Geometry(Display* x, Window window)
{
    screen::ForeignWindows guard(x);
    XWindowAttributes a;
    XRectangle r{0, 0, 0, 0};
    if (!XGetWindowAttributes(x, window, &a))
        return r;
    int rx = 0, ry = 0;
    Window child;
    // The attributes give a position relative to the parent window. Translating the window's own
    // origin to the root gives screen coordinates at whatever depth the window is nested.
    XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &rx, &ry, &child);
    r.x = short(rx);
    r.y = short(ry);
    r.width = static_cast<unsigned short>(a.width);
    r.height = static_cast<unsigned short>(a.height);
    return r;
}

Picture Grab(Display* x, Window window, int left, int top, int width, int height)
{
    XSync(x, False);
    XRectangle at = Geometry(x, window);
    Picture picture;
    // The image is taken from the root window, so whatever covers the window on the screen is in
    // the picture too.
    XImage* image = XGetImage(x, DefaultRootWindow(x), at.x + left, at.y + top, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = width;
    picture.height = height;
    for (int py = 0; py < height; py++)
        for (int px = 0; px < width; px++) {
            // Red, green and blue are taken from fixed eight-bit places, which suits a 24-bit
            // TrueColor screen: 0x8F8FFF becomes 143, 143, 255.
            unsigned long p = XGetPixel(image, px, py);
            picture.pixels.push_back(
                {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)});
        }
    XDestroyImage(image);
    return picture;
}

void MoveTo(Display* x, Window window, int px, int py)
{
    XRectangle at = Geometry(x, window);
    XTestFakeMotionEvent(x, -1, at.x + px, at.y + py, CurrentTime);
    Settle(x);
}

void Click(Display* x, Window window, int px, int py, unsigned button)
{
    MoveTo(x, window, px, py);
    XTestFakeButtonEvent(x, button, True, CurrentTime);
    Settle(x);
    XTestFakeButtonEvent(x, button, False, CurrentTime);
    Settle(x);
}

void Drag(Display* x, Window window, int fromX, int fromY, int toX, int toY, unsigned button)
{
    MoveTo(x, window, fromX, fromY);
    XTestFakeButtonEvent(x, button, True, CurrentTime);
    Settle(x);
    const int steps = 10;
    // Multiplying before dividing makes the last step land exactly on the target. From 100 to 125
    // the first step is 100 + 25 * 1 / 10 = 102 and the tenth is 125.
    for (int i = 1; i <= steps; i++)
        MoveTo(x, window, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    XTestFakeButtonEvent(x, button, False, CurrentTime);
    Settle(x);
}

} // namespace chemapp
