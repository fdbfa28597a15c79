// The terrain viewer run as a user runs it: a private X server for each
// session (so that the pointer the test moves is nobody else's), the
// program started on it with the data folder and a trace file, and real
// input through XTEST, on a bare server or under a window manager.  What
// the program shows is read back from window properties, pixels of the
// screen and the lines of its trace.
#ifndef TESTS_TERRAIN_VARNOKDEMO_SESSION_H
#define TESTS_TERRAIN_VARNOKDEMO_SESSION_H

#include <gtest/gtest.h>
#include <private_server.h>
#include <spawned_program.h>
#include <temporary_folder.h>
#include <waiting.h>
#include <window_manager.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace varnoktest {

struct Pixel
{
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// A folder of its own (temporary_folder.h).
class TempDir : public TemporaryFolder
{
public:
    TempDir() : TemporaryFolder("varnoktest-") {}
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name)) << text;
    }
};

// Starts the program with the environment changed, a variable given an
// empty value left out, its output and errors written to the file.
inline SpawnedProgram Start(const std::vector<std::pair<std::string, std::string>>& env,
                            const std::string& output)
{
    Spawn how({ZAM_BINARY_DIR "/bin/varnokdemo"});
    for (const auto& [name, value] : env) {
        if (value.empty())
            how.without(name + "=");
        else
            how.set(name, value);
    }
    return SpawnedProgram(how.outputAndErrors(output));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit status of the program, -1 when a signal ended it, or -2 while
// it runs.
inline int Ended(SpawnedProgram& program)
{
    if (program.running())
        return -2;
    const int status = program.exitStatus();
    return status >= 1000 ? -1 : status;
}

// Ended(), once the program ends or the suite's deadline passes.
inline int WaitFor(SpawnedProgram& program)
{
    const int status = program.exitStatus();
    return status == -1 && program.running() ? -2 : status >= 1000 ? -1 : status;
}

// A private server, 1280 by 1024 in true colour unless another screen
// geometry is given (Xvfb's width x height x depth), with the resources
// given in its resource database.
class Server
{
public:
    explicit Server(const std::string& resources = "", const char* screen = "1280x1024x24")
        : server_(screen)
    {
        // Windows of the program may go while the test looks at them.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (x() && !resources.empty()) {
            XChangeProperty(x(), DefaultRootWindow(x()), XA_RESOURCE_MANAGER, XA_STRING, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources.c_str()),
                            int(resources.size()));
            XSync(x(), False);
        }
    }
    Display* x() const { return server_.x(); }
    const std::string& name() const { return server_.name(); }

private:
    PrivateServer server_;
};

// The program running on a private server.
class Session
{
public:
    // tavPath, when given, comes before the data folder (tavHome) in the
    // search path; resources go to the server's resource database, whose
    // screen is as Server's.
    explicit Session(const std::string& tavPath = "", const std::string& resources = "",
                     const std::string& tavHome = ZAM_SOURCE_DIR "/data/tav",
                     Desktop desktop = bareServer, const char* screen = "1280x1024x24")
        : server_(resources, screen)
    {
        if (desktop == underWindowManager)
            manager_ = std::make_unique<WindowManager>(x(), server_.name());
        trace_ = dir_.file("trace");
        output_ = dir_.file("output");
        program_ = Start({{"DISPLAY", server_.name()},
                          {"TAVHOME", tavHome},
                          {"TAVPATH", tavPath},
                          {"ZAMHOME", ZAM_SOURCE_DIR},
                          {"TAV_TRACE", trace_}},
                         output_);
        if (!program_.started())
            return;
        main_ = waitForWindow("Terrain Visualization");
        if (main_)
            waitFor([&] { return mapped(main_) && has("faces "); });
        settle();
    }

    Display* x() const { return server_.x(); }
    const std::string& displayName() const { return server_.name(); }
    // The window manager the session started, null on a bare server.
    const WindowManager* windowManager() const { return manager_.get(); }
    Window mainWindow() const { return main_; }
    SpawnedProgram& program() { return program_; }
    std::string trace() const { return ReadFile(trace_); }
    std::string output() const { return ReadFile(output_); }
    bool has(const std::string& text) const { return trace().find(text) != std::string::npos; }
    // Lines of the trace from a mark (a length of it) on.
    std::string traceSince(std::size_t mark) const
    {
        std::string all = trace();
        return mark < all.size() ? all.substr(mark) : "";
    }
    std::size_t mark() const { return trace().size(); }

    // Polls until the suite's deadline.
    bool waitFor(const std::function<bool()>& done) const
    {
        return waiting::Until(done, std::chrono::milliseconds(10));
    }
    // Until the program has handled what it was sent and drawn it.
    void settle() const
    {
        XSync(x(), False);
        waiting::UntilIdle(program_.pid());
    }

    // Windows.
    Window findWindow(const std::string& title, Window from = 0) const
    {
        if (!from)
            from = DefaultRootWindow(x());
        char* name = nullptr;
        if (XFetchName(x(), from, &name) && name) {
            bool same = title == name;
            XFree(name);
            if (same)
                return from;
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x(), from, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; i++)
            found = findWindow(title, children[i]);
        if (children)
            XFree(children);
        return found;
    }
    Window waitForWindow(const std::string& title) const
    {
        Window found = 0;
        waitFor([&] { return (found = findWindow(title)) != 0; });
        return found;
    }
    bool mapped(Window w) const
    {
        XWindowAttributes a;
        return XGetWindowAttributes(x(), w, &a) && a.map_state == IsViewable;
    }
    // The window's place on the screen and its size.
    XRectangle geometry(Window w) const
    {
        XWindowAttributes a{};
        XGetWindowAttributes(x(), w, &a);
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x(), w, DefaultRootWindow(x()), 0, 0, &rx, &ry, &child);
        return {short(rx), short(ry), static_cast<unsigned short>(a.width),
                static_cast<unsigned short>(a.height)};
    }
    // The open menu: the topmost popup window shown.
    Window lastPopup() const
    {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &count);
        Window found = 0;
        for (unsigned i = count; i-- > 0 && !found;) {
            XWindowAttributes a;
            char* name = nullptr;
            if (XGetWindowAttributes(x(), children[i], &a) && a.map_state == IsViewable &&
                XFetchName(x(), children[i], &name) && name) {
                if (std::string(name) == "ZamPopupMenu")
                    found = children[i];
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // Input, in the main window's coordinates unless said otherwise.
    void moveTo(int px, int py, Window w = 0) const
    {
        XRectangle g = geometry(w ? w : main_);
        XTestFakeMotionEvent(x(), DefaultScreen(x()), g.x + px, g.y + py, CurrentTime);
        XSync(x(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void button(unsigned b, bool down) const
    {
        XTestFakeButtonEvent(x(), b, down, CurrentTime);
        XSync(x(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void key(KeySym symbol) const
    {
        KeyCode code = XKeysymToKeycode(x(), symbol);
        XTestFakeKeyEvent(x(), code, True, CurrentTime);
        XTestFakeKeyEvent(x(), code, False, CurrentTime);
        settle();
    }
    // Holds the key down, the pointer where it rests, until the server has
    // repeated it that many times, then lets it go.  The test counts the
    // presses that reach the main window as the program sees them; a menu
    // that opens meanwhile takes the keys, and the key is let go at once.
    // Answers whether the repeats came.
    bool holdKey(KeySym symbol, int repeats) const
    {
        XSelectInput(x(), main_, KeyPressMask);
        KeyCode code = XKeysymToKeycode(x(), symbol);
        XTestFakeKeyEvent(x(), code, True, CurrentTime);
        XSync(x(), False);
        int presses = 0;
        const bool repeated = waitFor([&] {
            XEvent press;
            while (XCheckWindowEvent(x(), main_, KeyPressMask, &press))
                presses++;
            return presses > repeats || lastPopup();
        }) && presses > repeats;
        XTestFakeKeyEvent(x(), code, False, CurrentTime);
        XSelectInput(x(), main_, NoEventMask);
        settle();
        return repeated;
    }
    void click(int px, int py, Window w = 0) const
    {
        moveTo(px, py, w);
        button(1, true);
        button(1, false);
        settle();
    }
    // Opens the option menu at the point and chooses item i of n.
    void choose(int px, int py, int i, int n) const
    {
        // A click within the double-click time of the one before opens
        // no menu: a busy program may take both as one.  Try again later.
        // The program has handled the click when it is idle again.
        Window popup = 0;
        for (int attempt = 0; attempt < 3 && !popup; attempt++) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
            moveTo(px, py);
            button(1, true);
            button(1, false);
            settle();
            popup = lastPopup();
        }
        ASSERT_NE(popup, 0u) << "no menu opened";
        // A release soon after the opening click counts as that click's.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        XRectangle g = geometry(popup);
        int itemHeight = (g.height - 4) / n;
        XTestFakeMotionEvent(x(), DefaultScreen(x()), g.x + g.width / 2,
                             g.y + 2 + itemHeight * i + itemHeight / 2, CurrentTime);
        XSync(x(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        button(1, true);
        button(1, false);
        settle();
    }

    // Pixels of the screen.
    std::vector<Pixel> grab(int px, int py, int w, int h) const
    {
        XRectangle g = geometry(main_);
        std::vector<Pixel> all;
        XImage* image =
            XGetImage(x(), DefaultRootWindow(x()), g.x + px, g.y + py, unsigned(w), unsigned(h),
                      AllPlanes, ZPixmap);
        if (!image)
            return all;
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                unsigned long p = XGetPixel(image, i, j);
                all.push_back({int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)});
            }
        XDestroyImage(image);
        return all;
    }
    Pixel pixel(int px, int py) const { return grab(px, py, 1, 1).at(0); }
    // The 3D area of the main window, once the program has drawn all it
    // was asked to.
    std::vector<Pixel> view() const
    {
        settle();
        return grab(5, 5, 670, 507);
    }

private:
    TempDir dir_;
    Server server_;
    std::unique_ptr<WindowManager> manager_;
    std::string trace_, output_;
    SpawnedProgram program_;
    Window main_ = 0;
};

} // namespace varnoktest

#endif
