// Helpers of the molecule viewer's program tests: a private X server per
// test (so that no other test moves its pointer or covers its windows),
// the program started on it with its own environment and its output kept,
// its top-level windows found by title, their pixels read from the screen
// and real pointer input through XTEST.
#ifndef TESTS_CHEMSCOPE_APP_PROGRAMSESSION_H
#define TESTS_CHEMSCOPE_APP_PROGRAMSESSION_H

#include "spawned_program.h"

#include <X11/Xlib.h>

#include "private_server.h"
#include "waiting.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace chemapp {

struct RGB
{
    int r, g, b;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
    bool operator<(const RGB& o) const
    {
        return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b;
    }
};

// A rectangle of the screen, row after row.
struct Picture
{
    int width = 0, height = 0;
    std::vector<RGB> pixels;
    const RGB& at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    bool operator==(const Picture& o) const
    {
        return width == o.width && height == o.height && pixels == o.pixels;
    }
    bool operator!=(const Picture& o) const { return !(*this == o); }
};

// The program built beside the tests, with the environment given (on top
// of a clean one: no DISPLAY, TAVHOME, TAVPATH or ZAMHOME unless named).
class Program
{
public:
    explicit Program(const std::map<std::string, std::string>& environment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Whether it started; the test has failed already when not.
    bool started() const { return program_.started(); }
    // The exit status (1000 and the signal's number when a signal ended
    // it), or -1 when it is still running at the suite's deadline
    // (waiting.h).
    int waitForExit();
    // The exit status as above, or -1 while it runs.
    int exitStatus();
    // Everything written on standard output and error so far.
    std::string output() const;
    pid_t pid() const { return program_.pid(); }

private:
    SpawnedProgram program_;
    std::string log_;
};

// Polls the condition until the suite's deadline (waiting.h).
bool WaitFor(const std::function<bool()>& condition);

// The first top-level window whose name starts with the prefix, or 0.
Window FindWindow(Display* x, const std::string& prefix);
std::string WindowName(Display* x, Window window);
bool IsMapped(Display* x, Window window);
// The window's place on the screen and size.
XRectangle Geometry(Display* x, Window window);
// A rectangle of the window as it shows on the screen.
Picture Grab(Display* x, Window window, int left, int top, int width, int height);

// Pointer input at a point of the window, through XTEST.
void MoveTo(Display* x, Window window, int px, int py);
void Click(Display* x, Window window, int px, int py, unsigned button = 1);
void Drag(Display* x, Window window, int fromX, int fromY, int toX, int toY, unsigned button);

} // namespace chemapp

#endif
