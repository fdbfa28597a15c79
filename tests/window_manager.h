// A window manager on a test's private X server, as users run the suite's
// programs: openbox, which frames each top-level window a program maps and
// gives it the keyboard focus.  A test starts it before the program, so
// that the program meets it as it meets a user's desktop, and waits for it
// to manage the program's window before it types.
#ifndef TESTS_WINDOW_MANAGER_H
#define TESTS_WINDOW_MANAGER_H

#include "spawned_program.h"
#include "temporary_folder.h"
#include "waiting.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// Skips a test whose window manager is not installed or did not start; a
// CI machine installs it (tools/packages.txt), so there the test fails.
#define ZAM_REQUIRE_WINDOW_MANAGER(manager)                                    \
    do {                                                                       \
        if (!(manager).running()) {                                            \
            if (const char* ci = std::getenv("CI"); ci && *ci)                 \
                GTEST_FAIL() << "openbox could not be started";                \
            GTEST_SKIP() << "openbox could not be started";                    \
        }                                                                      \
    } while (0)

// Whether a program meets a window manager on its test's server.
enum Desktop
{
    bareServer,
    underWindowManager
};

class WindowManager
{
public:
    // Starts openbox on the display, with a home of its own so that no
    // user's settings change how it focuses, and waits until it manages
    // new windows.  Events that reach it before it has started fully may
    // be lost, a window's map request with them, and a window mapped
    // before it starts is taken in with those already there: windows of
    // the test's own are mapped, again until the manager takes them, one
    // after the other, so that the second is one it takes as new.
    WindowManager(Display* x, const std::string& display) : x_(x)
    {
        if (!x_ || access(program, X_OK) != 0)
            return;
        manager_ = SpawnedProgram(Spawn({program})
                                      .without("XDG_")
                                      .set("DISPLAY", display)
                                      .set("HOME", home_.path())
                                      .set("XDG_CONFIG_HOME", home_.path())
                                      .set("XDG_CACHE_HOME", home_.path())
                                      .outputAndErrors("/dev/null"));
        auto takesAWindow = [&] {
            Window probe = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 10, 10, 0, 0, 0);
            const bool taken = waiting::Until([&] {
                XMapWindow(x_, probe);
                XSync(x_, False);
                return managed(probe) || !manager_.running();
            }, std::chrono::milliseconds(100)) && manager_.running();
            XDestroyWindow(x_, probe);
            XSync(x_, False);
            return taken;
        };
        running_ = manager_.started() && takesAWindow() && takesAWindow();
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return running_; }

    // The top-level window of that title, once the window manager manages
    // it (it carries WM_STATE) and has given it the keyboard focus; 0 when
    // that does not come by the suite's deadline.  pump() handles what the
    // server sent meanwhile, for a test that runs the program's loop
    // itself.
    template <typename Pump>
    Window waitForFocused(const char* title, Pump pump) const
    {
        Window found = 0;
        waiting::Until([&] {
            pump();
            found = focused(title);
            return found != 0;
        });
        return found;
    }
    Window waitForFocused(const char* title) const
    {
        return waitForFocused(title, [] {});
    }

private:
    static constexpr const char* program = "/usr/bin/openbox";

    // The focus window, when it is a managed window of that title.
    Window focused(const char* title) const
    {
        Window focus = None;
        int revert;
        XGetInputFocus(x_, &focus, &revert);
        if (focus == None || focus == PointerRoot)
            return 0;
        char* name = nullptr;
        const bool titled = XFetchName(x_, focus, &name) && name && std::string(name) == title;
        if (name)
            XFree(name);
        return titled && managed(focus) ? focus : 0;
    }

    // A managed window carries WM_STATE.
    bool managed(Window window) const { return hasProperty(window, "WM_STATE"); }

    bool hasProperty(Window window, const char* name) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool has = XGetWindowProperty(x_, window, XInternAtom(x_, name, False), 0, 0, False,
                                            AnyPropertyType, &type, &format, &count, &after,
                                            &data) == Success &&
                         type != None;
        if (data)
            XFree(data);
        return has;
    }

    Display* x_;
    TemporaryFolder home_{"zam-wm-"};  // openbox may leave its cache and session folders there
    SpawnedProgram manager_;           // stopped before its home goes
    bool running_ = false;
};

#endif
