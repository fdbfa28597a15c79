// The tavvrml program driven like a user would, through real X input: the
// notice, the file dialog, the window and its scene, the close button.
// Each test runs the program on an X server of its own, so that the
// windows it looks for by title are the program's whatever else runs.
// The program writes its trace, read back at the end.
#include "vrmltest.h"

#include <spawned_program.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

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
        scene("cube.wrl", "#VRML V1.0 ascii\nCube { width 1 height 1 depth 1 }\n");
        // Servers elsewhere on the machine may hold a number without its
        // lock file, which Xvfb then takes too: each try draws another one
        // from a range few use, and keeps the server only if it answers.
        std::random_device seed;
        std::uniform_int_distribution<int> numbers(200, 899);
        for (int attempt = 0; attempt < 6 && !x_; attempt++)
            startServer(numbers(seed));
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
        for (const std::string& f : files_)
            unlink((home_ + "/data/wrl/" + f).c_str());
        unlink((home_ + "/trace").c_str());
        rmdir((home_ + "/data/wrl").c_str());
        rmdir((home_ + "/data").c_str());
        rmdir(home_.c_str());
    }

    // A scene file the file dialog offers.
    void scene(const std::string& name, const char* text)
    {
        std::ofstream(home_ + "/data/wrl/" + name) << text;
        files_.push_back(name);
    }

    bool start()
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; e++)
            if (std::strncmp(*e, "TAV", 3) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
                std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
                env.push_back(*e);
        env.push_back("ASAN_OPTIONS=" + SpawnedSanitizerOptions());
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

    // Presses the button there, with the key held when not 0, and moves the
    // pointer by (dx, dy) without letting go; release() ends the drag.
    void hold(::Window w, int px, int py, unsigned button, KeySym with, int dx, int dy)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        held_ = {button, with ? XKeysymToKeycode(x_, with) : KeyCode(0)};
        XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
        if (held_.second)
            XTestFakeKeyEvent(x_, held_.second, True, CurrentTime);
        XTestFakeButtonEvent(x_, button, True, CurrentTime);
        XSync(x_, False);
        for (int step = 1; step <= 4; step++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            XTestFakeMotionEvent(x_, -1, rx + dx * step / 4, ry + dy * step / 4, CurrentTime);
            XSync(x_, False);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    void release()
    {
        XTestFakeButtonEvent(x_, held_.first, False, CurrentTime);
        if (held_.second)
            XTestFakeKeyEvent(x_, held_.second, False, CurrentTime);
        XSync(x_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    void key(KeySym sym, bool control = false)
    {
        KeyCode code = XKeysymToKeycode(x_, sym);
        KeyCode ctrl = XKeysymToKeycode(x_, XK_Control_L);
        if (control)
            XTestFakeKeyEvent(x_, ctrl, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(x_, ctrl, False, CurrentTime);
        XSync(x_, False);
    }

    void type(const char* text)
    {
        KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
        for (const char* c = text; *c; c++) {
            KeySym sym = *c == '\r' ? XK_Return : *c == '.' ? XK_period : KeySym(*c);
            bool upper = std::isupper(static_cast<unsigned char>(*c));
            KeyCode code = XKeysymToKeycode(x_, upper ? KeySym(std::tolower(*c)) : sym);
            if (upper)
                XTestFakeKeyEvent(x_, shift, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, False, CurrentTime);
            if (upper)
                XTestFakeKeyEvent(x_, shift, False, CurrentTime);
        }
        XSync(x_, False);
    }

    // Types the name into the file dialog, which opens on
    // $TAVHOME/data/wrl: the name alone is enough.
    void choose(::Window dialog, const char* file)
    {
        click(dialog, 190, 211);
        key(XK_End);
        key(XK_u, true);
        type(file);
        type("\r");
    }

    // Answers the notice and picks the file by name: the viewer's window.
    ::Window open(const char* file)
    {
        ::Window question = window("Question");
        if (!question)
            return 0;
        click(question, 57, geometry(question).height - 24);
        ::Window dialog = window("File");
        if (!dialog)
            return 0;
        choose(dialog, file);
        ::Window view = window("Vrml view");
        // The scene is drawn after the window shows.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return view;
    }

    // Replaces the text of the viewer's "role" field and enters it.
    void enterRole(::Window view, const char* role)
    {
        click(view, 210, 360);
        key(XK_End);
        key(XK_u, true);
        // The field's own line comes just before the role's answer.
        std::string line = "text \"role\" \"" + std::string(role) + "\"\n";
        std::size_t seen = trace().rfind(line);
        type(role);
        type("\r");
        for (int i = 0; i < 400 && trace().rfind(line) == seen; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // What the window manager sends when the user closes a window.
    void deleteWindow(::Window w)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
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
    // A private Xvfb on that display; it says through a pipe when ready.
    void startServer(int number)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string fd = std::to_string(fds[1]);
        char program[] = "/usr/bin/Xvfb";
        std::vector<std::string> words = {program, ":" + std::to_string(number),
                                          "-displayfd", fd, "-nolisten", "tcp",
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
        // Ready when it writes the number; a server that cannot listen ends.
        char ready[32] = {};
        ssize_t n = started ? read(fds[0], ready, sizeof ready - 1) : 0;
        close(fds[0]);
        display_ = ":" + std::to_string(number);
        for (int i = 0; n > 0 && i < 30 && !x_; i++) {
            x_ = XOpenDisplay(display_.c_str());
            if (!x_)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The name may reach another server that holds the same number in
        // the abstract socket space: only a connection to ours is kept.
        struct ucred peer{};
        socklen_t size = sizeof peer;
        if (x_ && (getsockopt(ConnectionNumber(x_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
                   peer.pid != server_)) {
            XCloseDisplay(x_);
            x_ = nullptr;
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
    std::vector<std::string> files_;
    std::pair<unsigned, KeyCode> held_{1, 0};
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

namespace {

// The trace holds each of the lines in this order.
::testing::AssertionResult inOrder(const std::string& trace, std::vector<std::string> lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = trace.find(line + "\n", at);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "no " << line << " in order in\n" << trace;
        at += line.size();
    }
    return ::testing::AssertionSuccess();
}

bool grey(const tavtest::RGB& c)
{
    return c.r == c.g && c.g == c.b && c.r > 20;
}

const tavtest::RGB black{0, 0, 0};

} // namespace

TEST(Viewer, TheRoleFieldGivesTheShapeSelectedByAClickItsRole)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window view = viewer.open("cube.wrl");
    ASSERT_NE(view, 0u);
    // A click on the background selects nothing: the name changes no role.
    viewer.click(view, 20, 20);
    viewer.enterRole(view, "Default");
    EXPECT_EQ(viewer.trace().find("text \"role\" \"TavMoveRole\""), std::string::npos)
        << viewer.trace();
    viewer.click(view, 210, 170);
    viewer.enterRole(view, "Default");
    viewer.enterRole(view, "Spinner");
    viewer.enterRole(view, "TavMoveRole");
    viewer.enterRole(view, "None");
    viewer.enterRole(view, "TavMoveRole");
    viewer.enterRole(view, "");
    EXPECT_TRUE(inOrder(viewer.trace(), {"text \"role\" \"Default\"",
                                         "text \"role\" \"TavMoveRole\"",
                                         "text \"role\" \"Spinner\"", "text \"role\" \"None\"",
                                         "text \"role\" \"TavMoveRole\"",
                                         "text \"role\" \"TavMoveRole\"",
                                         "text \"role\" \"None\"", "text \"role\" \"None\"",
                                         "text \"role\" \"TavMoveRole\"",
                                         "text \"role\" \"TavMoveRole\"", "text \"role\" \"\"",
                                         "text \"role\" \"None\""}));
}

// A drag in test mode moves the cube only once it has the move role; the
// cube spans the scene from x 96 to 324 until it moves 100 pixels right.
TEST(Viewer, TestModeHandsTheClicksToTheShapesRoles)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window view = viewer.open("cube.wrl");
    ASSERT_NE(view, 0u);
    ASSERT_TRUE(grey(viewer.pixel(view, 120, 170)));
    viewer.click(view, 75, 360);
    viewer.hold(view, 210, 170, 1, 0, 100, 0);
    viewer.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(grey(viewer.pixel(view, 120, 170)));

    viewer.click(view, 30, 360);
    viewer.click(view, 210, 170);
    viewer.enterRole(view, "Default");
    viewer.click(view, 75, 360);
    viewer.hold(view, 210, 170, 1, 0, 100, 0);
    viewer.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(viewer.pixel(view, 120, 170), black);
    EXPECT_TRUE(grey(viewer.pixel(view, 350, 170)));
    EXPECT_TRUE(inOrder(viewer.trace(), {"callback \"test\"", "callback \"select\"",
                                         "text \"role\" \"TavMoveRole\"", "callback \"test\""}));
}

TEST(Viewer, TheWindowManagersCloseEndsTheProgram)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window view = viewer.open("cube.wrl");
    ASSERT_NE(view, 0u);
    viewer.deleteWindow(view);
    EXPECT_EQ(viewer.exitStatus(), 0);
    EXPECT_EQ(viewer.trace().find("callback \"close\""), std::string::npos) << viewer.trace();
}
// Each load replaces the shapes and the lights and fits the camera to the
// new shapes: a sphere far off the origin under a red light fills the
// middle; a file that does not read leaves the scene empty; the cube read
// again is grey under the default lights, the red light gone.
TEST(Viewer, LoadReplacesTheShapesAndLightsAndRefits)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    viewer.scene("red.wrl", "#VRML V1.0 ascii\n"
                            "Separator { PointLight { location 5 0 10 color 1 0 0 }\n"
                            "  Translation { translation 5 0 0 } Sphere { } }\n");
    viewer.scene("bad.wrl", "#VRML V1.0 ascii\nCube { width [ }\n");
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window view = viewer.open("cube.wrl");
    ASSERT_NE(view, 0u);
    ASSERT_TRUE(grey(viewer.pixel(view, 210, 170)));

    auto load = [&](const char* file) {
        viewer.click(view, 310, 360);
        ::Window dialog = viewer.window("File");
        if (dialog)
            viewer.choose(dialog, file);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return dialog != 0;
    };
    ASSERT_TRUE(load("red.wrl"));
    tavtest::RGB red = viewer.pixel(view, 210, 170);
    EXPECT_GT(red.r, 40);
    EXPECT_LT(red.g * 2, red.r);
    EXPECT_EQ(red.g, red.b);
    EXPECT_EQ(viewer.pixel(view, 20, 20), black);

    ASSERT_TRUE(load("bad.wrl"));
    EXPECT_EQ(viewer.pixel(view, 210, 170), black);

    ASSERT_TRUE(load("cube.wrl"));
    EXPECT_TRUE(grey(viewer.pixel(view, 210, 170)));
    EXPECT_TRUE(inOrder(viewer.trace(), {"callback \"load\"", "actor removed \"\"",
                                         "callback \"load\"", "actor removed \"\"",
                                         "callback \"load\""}));
}

// While a drag moves, scales or turns the selected cube, it is drawn as
// its box once 'z' is pressed, and whole again after a second 'z'; the
// middle of the scene is inside the cube and off the box's edges.
TEST(Viewer, TheZKeySwitchesWireframeWhileMovingScalingAndTurning)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ASSERT_TRUE(viewer.start()) << viewer.where();
    ::Window view = viewer.open("cube.wrl");
    ASSERT_NE(view, 0u);
    viewer.click(view, 210, 170);
    struct Drag
    {
        const char* what;
        unsigned button;
        KeySym with;
        int dx, dy;
    } drags[] = {{"move", 1, 0, 20, 0}, {"scale", 1, XK_Control_L, 0, -20},
                 {"turn", 2, 0, 20, 0}};
    for (bool wireframe : {false, true, false}) {
        for (const Drag& d : drags) {
            viewer.hold(view, 210, 170, d.button, d.with, d.dx, d.dy);
            tavtest::RGB middle = viewer.pixel(view, 210, 170);
            viewer.release();
            if (wireframe)
                EXPECT_EQ(middle, black) << d.what;
            else
                EXPECT_TRUE(grey(middle)) << d.what << " " << middle.r;
        }
        viewer.click(view, 210, 170);
        viewer.type("z");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}
