// The tavvrml program driven like a user would, through real X input: the
// notice, the file dialog, the window and its scene, the close button.
// Each test runs the program on an X server of its own, so that the
// windows it looks for by title are the program's whatever else runs.
// The program writes its trace, read back at the end.
#include "vrmltest.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

class Viewer
{
public:
    Viewer()
    {
        char dir[] = "/tmp/tavvrml-XXXXXX";
        home_ = mkdtemp(dir) ? dir : "";
        mkdir((home_ + "/data").c_str(), 0700);
        mkdir((home_ + "/data/wrl").c_str(), 0700);
        std::ofstream(home_ + "/data/wrl/cube.wrl") << "#VRML V1.0 ascii\n"
                                                       "Cube { width 1 height 1 depth 1 }\n";
        // A server that took the number of one ending elsewhere on the
        // machine may never accept: another one is started then.
        for (int attempt = 0; attempt < 3 && !x_; attempt++)
            startServer();
    }
    ~Viewer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (x_)
            XCloseDisplay(x_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        for (const char* f : {"/data/wrl/cube.wrl", "/trace"})
            unlink((home_ + f).c_str());
        rmdir((home_ + "/data/wrl").c_str());
        rmdir((home_ + "/data").c_str());
        rmdir(home_.c_str());
    }

    bool start()
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; e++)
            if (std::strncmp(*e, "TAV", 3) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
                env.push_back(*e);
        env.push_back("TAVHOME=" + home_);
        env.push_back("DISPLAY=" + display_);
        env.push_back("TAVPATH=" ZAM_SOURCE_DIR "/data/tav");
        env.push_back("TAV_TRACE=" + home_ + "/trace");
        std::vector<char*> envp;
        for (std::string& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        char program[] = ZAM_BINARY_DIR "/bin/tavvrml";
        char* argv[] = {program, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        bool ok = posix_spawn(&pid_, program, &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return ok && x_;

    }

    // The viewable top-level window of that title, waited for.
    ::Window window(const char* title)
    {
        for (int i = 0; i < 400; i++) {
            ::Window root, parent, *children = nullptr;
            unsigned n = 0;
            XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n);
            ::Window found = 0;
            for (unsigned c = 0; c < n && !found; c++) {
                char* name = nullptr;
                XWindowAttributes a;
                if (XFetchName(x_, children[c], &name) && name) {
                    if (std::strcmp(name, title) == 0 && XGetWindowAttributes(x_, children[c], &a) &&
                        a.map_state == IsViewable)
                        found = children[c];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
            if (found) {
                // Mapped before the program draws and listens to it.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return 0;
    }

    XWindowAttributes geometry(::Window w)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(x_, w, &a);
        return a;
    }

    void click(::Window w, int px, int py)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XSync(x_, False);
    }

    void type(const char* text)
    {
        for (const char* c = text; *c; c++) {
            KeySym sym = *c == '\r' ? XK_Return : *c == '.' ? XK_period : KeySym(*c);
            KeyCode code = XKeysymToKeycode(x_, sym);
            XTestFakeKeyEvent(x_, code, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, False, CurrentTime);
        }
        XSync(x_, False);
    }

    tavtest::RGB pixel(::Window w, int px, int py)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), rx, ry, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    // The exit status, or -1 when the program is still running after a while.
    int exitStatus()
    {
        for (int i = 0; i < 400; i++) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return -1;
    }

    std::string trace() const
    {
        std::ifstream in(home_ + "/trace");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    Display* x() const { return x_; }
    std::string where() const { return display_ + (x_ ? " open" : " closed"); }

private:
    // A private Xvfb; the display it chose comes back through a pipe.
    void startServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string fd = std::to_string(fds[1]);
        char program[] = "/usr/bin/Xvfb";
        std::vector<std::string> words = {program, "-displayfd", fd, "-nolisten", "tcp",
                                          "-noreset", "-screen", "0", "1024x768x24"};
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        bool started = posix_spawn(&server_, program, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[32] = {};
        ssize_t n = started ? read(fds[0], number, sizeof number - 1) : 0;
        close(fds[0]);
        display_ = ":" + std::string(number, std::strcspn(number, "\n"));
        for (int i = 0; n > 0 && i < 30 && !x_; i++) {
            x_ = XOpenDisplay(display_.c_str());
            if (!x_)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!x_ && started) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
            return;
        }
        // Windows come and go while the test looks at them.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    std::string home_;
    std::string display_;
    Display* x_ = nullptr;
    pid_t pid_ = -1;
    pid_t server_ = -1;
};

const char notice[] = "dialog shown \"Under construction !\nA complete VRML implementation will be "
                      "\navailable in a couple of weeks.\"";

} // namespace

TEST(Viewer, CancellingTheFirstFileDialogEndsTheProgram)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window question = viewer.window("Question");
    ASSERT_NE(question, 0u);
    XWindowAttributes q = viewer.geometry(question);
    viewer.click(question, 57, q.height - 24);
    ::Window file = viewer.window("File");
    ASSERT_NE(file, 0u);
    XWindowAttributes f = viewer.geometry(file);
    viewer.click(file, f.width - 57, f.height - 24);
    EXPECT_EQ(viewer.exitStatus(), 0);
    std::string trace = viewer.trace();
    std::size_t shown = trace.find(notice), bell = trace.find("bell 0");
    EXPECT_NE(shown, std::string::npos) << trace;
    EXPECT_NE(bell, std::string::npos) << trace;
    EXPECT_LT(shown, bell);
    EXPECT_EQ(trace.find("window shown \"Vrml view\""), std::string::npos);
}

TEST(Viewer, ShowsTheChosenFileAndClosesWithTheCloseButton)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window question = viewer.window("Question");
    ASSERT_NE(question, 0u);
    viewer.click(question, 57, viewer.geometry(question).height - 24);
    ::Window file = viewer.window("File");
    ASSERT_NE(file, 0u);
    // The dialog opens on $TAVHOME/data/wrl: the name alone is enough.
    viewer.click(file, 190, 211);
    viewer.type("cube.wrl\r");
    ::Window view = viewer.window("Vrml view");
    ASSERT_NE(view, 0u);
    XWindowAttributes v = viewer.geometry(view);
    EXPECT_EQ(v.width, 420);
    EXPECT_EQ(v.height, 390);
    // Centred on the pointer, which is where the field was clicked.
    int rx = 0, ry = 0;
    ::Window child;
    XTranslateCoordinates(viewer.x(), file, DefaultRootWindow(viewer.x()), 190, 211, &rx, &ry,
                          &child);
    EXPECT_EQ(v.x, rx - 210 < 0 ? rx : rx - 210);
    EXPECT_EQ(v.y, ry - 195 < 0 ? ry : ry - 195);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The scene (10, 10, 400 by 320): the cube a grey square in its middle,
    // 0.715 of its height, on black.
    tavtest::RGB centre = viewer.pixel(view, 210, 170);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.g, centre.b);
    EXPECT_GT(centre.r, 20);
    EXPECT_LT(centre.r, 80);
    EXPECT_EQ(viewer.pixel(view, 210, 170 + 105), centre);
    EXPECT_EQ(viewer.pixel(view, 210, 170 + 125), (tavtest::RGB{0, 0, 0}));
    EXPECT_EQ(viewer.pixel(view, 20, 20), (tavtest::RGB{0, 0, 0}));

    viewer.click(view, 380, 360);
    EXPECT_EQ(viewer.exitStatus(), 0);
    std::string trace = viewer.trace();
    EXPECT_NE(trace.find(notice), std::string::npos) << trace;
    EXPECT_NE(trace.find("window shown \"Vrml view\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("callback \"close\""), std::string::npos) << trace;
}
