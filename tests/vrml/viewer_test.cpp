// The tavvrml program driven like a user would, through real X input: the
// notice, the file dialog, the window and its scene, the close button.
// Each test runs the program on an X server of its own, so that the
// windows it looks for by title are the program's whatever else runs.
// The program writes its trace, read back at the end.
#include "vrmltest.h"

#include <spawned_program.h>
// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "temporary_folder.h"
#include "window_manager.h"

#include <zamkit/render/event.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>

namespace viewer_test {

namespace {

class Viewer
{
public:
    Viewer()
    {
        mkdir(home_.file("data").c_str(), 0700);
        mkdir(home_.file("data/wrl").c_str(), 0700);
        // Laid out as an installed suite: the program's own files in the
        // home's data/tav, found with nothing but TAVHOME set.
        symlink(ZAM_SOURCE_DIR "/data/tav", home_.file("data/tav").c_str());
        scene("cube.wrl", "#VRML V1.0 ascii\nCube { width 1 height 1 depth 1 }\n");
        // Windows come and go while the test looks at them.
        if (x_)
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    // A scene file the file dialog offers.
    void scene(const std::string& name, const char* text)
    {
        std::ofstream(home_.file("data/wrl/" + name)) << text;
    }

    bool start()
    {
        program_ = SpawnedProgram(Spawn({ZAM_BINARY_DIR "/bin/tavvrml"})
                                      .without("TAV")
                                      .set("TAVHOME", home_.path())
                                      .set("DISPLAY", server_.name())
                                      .set("TAV_TRACE", home_.file("trace"))
                                      .outputAndErrors(home_.file("output")));
        return program_.started() && x_;
    }

    // The viewable top-level window of that title, once the program has
    // gone on since it last showed it as far as the ready line: a dialog
    // to its loop, the viewer's window to drawing its scene.
    ::Window window(const char* title)
    {
        ::Window found = screen::WaitForTitled(x_, title);
        std::string shown = "window shown \"" + std::string(title) + "\"\n";
        const char* ready = std::strcmp(title, "Vrml view") == 0 ? "scene drawn " : "dialog shown ";
        if (found && !after(shown, ready))
            return 0;
        return found;
    }

    // Until the trace holds the line drawn after the last line shown.
    bool after(const std::string& shown, const std::string& drawn)
    {
        return waiting::Until([&] {
            std::string all = trace();
            std::size_t at = all.rfind(shown);
            return at != std::string::npos && all.find(drawn, at) != std::string::npos;
        }, std::chrono::milliseconds(10));
    }

    // How many times the trace holds the text.
    int count(const std::string& text) const
    {
        std::string all = trace();
        int n = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            n++;
        return n;
    }
    // Until the trace holds the text at least that many times.
    bool traced(const std::string& text, int times)
    {
        return waiting::Until([&] { return count(text) >= times; },
                              std::chrono::milliseconds(10));
    }

    int draws() const { return count("scene drawn "); }
    bool drawnAgain(int before, int times = 1)
    {
        return traced("scene drawn ", before + times);
    }

    // Until the pixel satisfies the test; false when it never does.
    template <typename Test>
    bool pixelBecomes(::Window w, int px, int py, Test test)
    {
        return waiting::Until([&] { return test(pixel(w, px, py)); });
    }

    XWindowAttributes geometry(::Window w)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(x_, w, &a);
        return a;
    }

    void click(::Window w, int px, int py)
    {
        screen::Click(x_, w, px, py);
        XSync(x_, False);
    }

    // Presses the button there, with the key held when not 0, and moves the
    // pointer by (dx, dy) in four steps without letting go; release() ends
    // the drag.  A drag that moves what it holds draws the scene at each
    // step: with drawn set, the test goes on once the program has drawn
    // them all.
    bool hold(::Window w, int px, int py, unsigned button, KeySym with, int dx, int dy,
              bool drawn = false)
    {
        int before = draws();
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        held_ = {button, with ? XKeysymToKeycode(x_, with) : KeyCode(0)};
        XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
        if (held_.second)
            XTestFakeKeyEvent(x_, held_.second, True, CurrentTime);
        XTestFakeButtonEvent(x_, button, True, CurrentTime);
        for (int step = 1; step <= 4; step++)
            XTestFakeMotionEvent(x_, -1, rx + dx * step / 4, ry + dy * step / 4, CurrentTime);
        XSync(x_, False);
        return !drawn || drawnAgain(before, 4);
    }

    bool release(bool drawn = false)
    {
        int before = draws();
        XTestFakeButtonEvent(x_, held_.first, False, CurrentTime);
        if (held_.second)
            XTestFakeKeyEvent(x_, held_.second, False, CurrentTime);
        XSync(x_, False);
        return !drawn || drawnAgain(before);
    }

    void key(KeySym sym, bool control = false)
    {
        screen::Key(x_, XKeysymToKeycode(x_, sym),
                    control ? XKeysymToKeycode(x_, XK_Control_L) : 0);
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
        return window("Vrml view");
    }

    // Starts the viewer and opens the file: the viewer's window, or 0.
    ::Window startOn(const char* file) { return start() ? open(file) : 0; }

    // Replaces the text of the viewer's "role" field and enters it.  The
    // field's own line comes just before the role's answer, which a
    // selected shape always gives; false when they never come.
    bool enterRole(::Window view, const char* role, bool selected = true)
    {
        click(view, 210, 360);
        key(XK_End);
        key(XK_u, true);
        const std::string field = "text \"role\" ";
        int before = count(field);
        type(role);
        type("\r");
        return traced(field, before + (selected ? 2 : 1));
    }

    // What the window manager sends when the user closes a window.
    void deleteWindow(::Window w)
    {
        screen::Close(x_, w);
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

    // The exit status, or -1 when the program is still running at the
    // deadline.
    int exitStatus() { return program_.exitStatus(); }

    // What the program wrote on its output and error streams.
    std::string output() const
    {
        std::ifstream in(home_.file("output"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string trace() const
    {
        std::ifstream in(home_.file("trace"));
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    Display* x() const { return x_; }
    const std::string& display() const { return server_.name(); }
    std::string where() const { return server_.name() + (x_ ? " open" : " closed"); }

private:
    TemporaryFolder home_{"tavvrml-"};
    std::pair<unsigned, KeyCode> held_{1, 0};
    PrivateServer server_;
    Display* const x_ = server_.x();
    SpawnedProgram program_;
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
    // The notice's picture, a yellow warning sign, stands left of its text.
    EXPECT_TRUE(viewer.pixelBecomes(question, 32, 47, [](const tavtest::RGB& c) {
        return c.r > 200 && c.g > 180 && c.b < 80;
    }));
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
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    // A click on the background selects nothing: the name changes no role.
    viewer.click(view, 20, 20);
    ASSERT_TRUE(viewer.enterRole(view, "Default", false));
    EXPECT_EQ(viewer.trace().find("text \"role\" \"TavMoveRole\""), std::string::npos)
        << viewer.trace();
    viewer.click(view, 210, 170);
    for (const char* role : {"Default", "Spinner", "TavMoveRole", "None", "TavMoveRole", ""})
        ASSERT_TRUE(viewer.enterRole(view, role)) << role;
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
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    ASSERT_TRUE(grey(viewer.pixel(view, 120, 170)));
    viewer.click(view, 75, 360);
    viewer.hold(view, 210, 170, 1, 0, 100, 0);
    viewer.release();
    // The select button's callback comes after the drag, in the order of
    // the input.
    viewer.click(view, 30, 360);
    ASSERT_TRUE(viewer.traced("callback \"select\"\n", 1));
    EXPECT_TRUE(grey(viewer.pixel(view, 120, 170)));

    viewer.click(view, 210, 170);
    ASSERT_TRUE(viewer.enterRole(view, "Default"));
    viewer.click(view, 75, 360);
    viewer.hold(view, 210, 170, 1, 0, 100, 0);
    viewer.release();
    EXPECT_TRUE(viewer.pixelBecomes(view, 120, 170, [](const tavtest::RGB& c) { return c == black; }));
    EXPECT_TRUE(viewer.pixelBecomes(view, 350, 170, grey));
    EXPECT_TRUE(inOrder(viewer.trace(), {"callback \"test\"", "callback \"select\"",
                                         "text \"role\" \"TavMoveRole\"", "callback \"test\""}));
}

// After every click on a mode button, the present mode's included, both
// buttons show the pictures of the mode the viewer is in: black where the
// button chooses it, grey where the other does.
TEST(Viewer, TheModeButtonsShowThePicturesOfTheModeAfterEachClick)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    auto shows = [&](const char* select, const char* test) {
        auto at = [&](int left, const char* picture) {
            return tavtest::ShowsPicture(viewer.x(), view, left, 340, 40, 40,
                                         ZAM_SOURCE_DIR "/data/tav/" + std::string(picture) +
                                             ".xpm");
        };
        return waiting::Until([&] { return at(10, select) && at(55, test); });
    };
    EXPECT_TRUE(shows("psel", "test1")) << "at the start";
    struct Step
    {
        const char* button;
        int left;
        const char *select, *test;
    } const steps[] = {{"test", 55, "psel2", "test2"},  {"test", 55, "psel2", "test2"},
                       {"select", 10, "psel", "test1"}, {"select", 10, "psel", "test1"},
                       {"test", 55, "psel2", "test2"},  {"select", 10, "psel", "test1"}};
    int clicks = 0;
    for (const Step& step : steps) {
        std::string fired = "callback \"" + std::string(step.button) + "\"\n";
        int before = viewer.count(fired);
        viewer.click(view, step.left + 20, 360);
        ASSERT_TRUE(viewer.traced(fired, before + 1)) << "click " << clicks;
        EXPECT_TRUE(shows(step.select, step.test)) << "click " << clicks << " on " << step.button;
        clicks++;
        // The next click is one of its own, not the second of a double click.
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    }
}

TEST(Viewer, TheWindowManagersCloseEndsTheProgram)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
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
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    ASSERT_TRUE(grey(viewer.pixel(view, 210, 170)));

    auto load = [&](const char* file) {
        viewer.click(view, 310, 360);
        ::Window dialog = viewer.window("File");
        if (!dialog)
            return false;
        // The load ends with the scene drawn again.
        int before = viewer.draws();
        viewer.choose(dialog, file);
        return viewer.drawnAgain(before);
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

// The file dialog destroyed by another program, as "xdotool windowclose"
// does, while hidden after the first file or while Load waits on it (that
// Load rings and loads nothing): the next Load shows it again, drawn, and
// loads the file chosen there; no X error comes of it.
TEST(Viewer, AFileDialogDestroyedByAnotherProgramShowsAgainAtTheNextLoad)
{
    ZAM_REQUIRE_DISPLAY();
    for (bool whileWaiting : {false, true}) {
        SCOPED_TRACE(whileWaiting ? "destroyed while Load waits" : "destroyed while hidden");
        Viewer viewer;
        viewer.scene("red.wrl", "#VRML V1.0 ascii\n"
                                "Separator { PointLight { location 5 0 10 color 1 0 0 }\n"
                                "  Translation { translation 5 0 0 } Sphere { } }\n");
        ASSERT_TRUE(viewer.start());
        ::Window question = viewer.window("Question");
        ASSERT_NE(question, 0u);
        viewer.click(question, 57, viewer.geometry(question).height - 24);
        ::Window dialog = viewer.window("File");
        ASSERT_NE(dialog, 0u);
        viewer.choose(dialog, "cube.wrl");
        ::Window view = viewer.window("Vrml view");
        ASSERT_NE(view, 0u);
        // Drawn: a window made again bare would show its background alone.
        auto drawn = [&](::Window w) {
            XWindowAttributes a = viewer.geometry(w);
            return waiting::Until([&] {
                std::set<std::tuple<int, int, int>> colours;
                for (int py = 4; py < a.height; py += 3)
                    for (int px = 4; px < a.width; px += 3) {
                        tavtest::RGB c = viewer.pixel(w, px, py);
                        colours.insert({c.r, c.g, c.b});
                    }
                return colours.size() >= 4;
            });
        };
        if (whileWaiting) {
            ASSERT_TRUE(viewer.traced("window hidden \"File\"", 1));
            viewer.click(view, 310, 360);
            ASSERT_EQ(viewer.window("File"), dialog);
            // Destroyed once shown whole, as a user would see it first.
            ASSERT_TRUE(drawn(dialog));
            const int bells = viewer.count("bell 0");
            XDestroyWindow(viewer.x(), dialog);
            XSync(viewer.x(), False);
            EXPECT_TRUE(viewer.traced("bell 0", bells + 1));
        } else {
            ASSERT_TRUE(viewer.traced("window hidden \"File\"", 1));
            XDestroyWindow(viewer.x(), dialog);
            XSync(viewer.x(), False);
        }

        const int shown = viewer.count("window shown \"File\"");
        viewer.click(view, 310, 360);
        ASSERT_TRUE(viewer.traced("window shown \"File\"", shown + 1));
        ::Window again = viewer.window("File");
        ASSERT_NE(again, 0u);
        EXPECT_NE(again, dialog);
        EXPECT_TRUE(drawn(again));
        int before = viewer.draws();
        viewer.choose(again, "red.wrl");
        ASSERT_TRUE(viewer.drawnAgain(before));
        EXPECT_TRUE(viewer.pixelBecomes(view, 210, 170,
                                        [](const tavtest::RGB& c) { return c.r > 2 * c.g; }));
        EXPECT_EQ(viewer.output().find("X error"), std::string::npos) << viewer.output();
    }
}

// Load with a name that is not there rings and says so under the dialog's
// field, and the dialog waits for a name that is, which loads.
TEST(Viewer, LoadingANameThatIsNotThereRingsAndSaysSoWhileTheDialogWaits)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    viewer.click(view, 310, 360);
    ::Window dialog = viewer.window("File");
    ASSERT_NE(dialog, 0u);
    int bells = viewer.count("bell 0");
    viewer.choose(dialog, "nothere.wrl");
    ASSERT_TRUE(viewer.traced("text \"message\" \"Can't find file nothere.wrl.\"", 1))
        << viewer.trace();
    EXPECT_EQ(viewer.count("bell 0"), bells + 1);
    EXPECT_EQ(viewer.count("window hidden \"File\""), 1) << "only the first file's dialog";
    EXPECT_TRUE(screen::Viewable(viewer.x(), dialog));
    int before = viewer.draws();
    viewer.choose(dialog, "cube.wrl");
    EXPECT_TRUE(viewer.drawnAgain(before));
    EXPECT_EQ(viewer.count("window hidden \"File\""), 2);
}

// While a drag moves, scales or turns the selected cube, or turns the
// view with the track ball, the cube is drawn as its box once 'z' is
// pressed, and whole again after a second 'z'; the middle of the scene is
// inside the cube and off the box's edges.
TEST(Viewer, TheZKeySwitchesWireframeWhileMovingScalingTurningAndTurningTheView)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    viewer.click(view, 210, 170);
    struct Drag
    {
        const char* what;
        unsigned button;
        KeySym with;
        int dx, dy;
    } drags[] = {{"move", 1, 0, 20, 0}, {"scale", 1, XK_Control_L, 0, -20},
                 {"turn", 2, 0, 20, 0}, {"track ball", 3, 0, 20, 0}};
    for (bool wireframe : {false, true, false}) {
        for (const Drag& d : drags) {
            ASSERT_TRUE(viewer.hold(view, 210, 170, d.button, d.with, d.dx, d.dy, true)) << d.what;
            // The draws counted may include those of the click and the key
            // before the drag: the picture of the drag is waited for.
            tavtest::RGB middle;
            bool shown = viewer.pixelBecomes(view, 210, 170, [&](const tavtest::RGB& p) {
                middle = p;
                return wireframe ? p == black : grey(p);
            });
            ASSERT_TRUE(viewer.release(true)) << d.what;
            EXPECT_TRUE(shown) << d.what << (wireframe ? " not black: " : " not grey: ") << middle;
        }
        viewer.click(view, 210, 170);
        viewer.type("z");
    }
}

// The window manager gives the viewer's window the keyboard: 'z' typed
// with the pointer outside the window reaches the scene that fills it, as
// it does over the scene, and turning the view shows the cube as its box.
TEST(Viewer, UnderAWindowManagerTheZKeyReachesTheSceneWithThePointerOutside)
{
    ZAM_REQUIRE_DISPLAY();
    Viewer viewer;
    WindowManager manager(viewer.x(), viewer.display());
    ZAM_REQUIRE_WINDOW_MANAGER(manager);
    ::Window view = viewer.startOn("cube.wrl");
    ASSERT_NE(view, 0u) << viewer.where();
    ::Window root = DefaultRootWindow(viewer.x());
    screen::PointerTo(viewer.x(), root, 5, HeightOfScreen(DefaultScreenOfDisplay(viewer.x())) - 5);
    viewer.type("z");
    ASSERT_TRUE(viewer.hold(view, 210, 170, 3, 0, 20, 0, true));
    tavtest::RGB middle;
    const bool box = viewer.pixelBecomes(view, 210, 170, [&](const tavtest::RGB& p) {
        middle = p;
        return p == black;
    });
    ASSERT_TRUE(viewer.release(true));
    EXPECT_TRUE(box) << "not black: " << middle;
}

}  // namespace viewer_test
