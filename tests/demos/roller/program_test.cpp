// tavroller as its users start it, under the test's X server: its window,
// a picture that moves with no input, its menus clicked with XTEST, its
// ends through "Quit" and the window manager's close, and the messages of
// a panel missing or without a scene.
#include "screen.h"
#include "tests/spawned_program.h"

#include "platform/tavkit/stagetest.h"
#include "private_server.h"

#include <X11/extensions/XTest.h>

namespace program_test {

namespace {

// The program started on a server of its own (Xvfb's screen geometry:
// width x height x depth), with its standard error in a file and its trace
// in another.
class Spawned
{
public:
    explicit Spawned(const std::string& home, const char* screen = "1280x1024x24")
        : server_(screen), errors_(dir_.file("stderr"))
    {
        if (server_.name().empty())
            return;
        x_ = XOpenDisplay(server_.name().c_str());
        program_ = SpawnedProgram(Spawn({ZAM_BINARY_DIR "/bin/tavroller"})
                                      .set("DISPLAY", server_.name())
                                      .set("TAV_TRACE", dir_.file("trace"))
                                      .set("TAVHOME", home)
                                      .without("TAVPATH=")
                                      .errors(errors_));
    }
    ~Spawned()
    {
        program_.stop();
        if (x_)
            XCloseDisplay(x_);
    }
    bool started() const { return program_.started(); }
    Display* x() const { return x_; }
    const std::string& displayName() const { return server_.name(); }
    std::string errors() const { return stagetest::readAll(errors_); }
    std::string trace() const { return stagetest::readAll(dir_.file("trace")); }
    int traced(const std::string& line) const
    {
        std::istringstream in(trace());
        std::string l;
        int n = 0;
        while (std::getline(in, l))
            n += l == line;
        return n;
    }

    // The exit status, or -1 when the program is still running at the
    // deadline or did not exit.
    int status()
    {
        const int status = program_.exitStatus();
        return status >= 1000 ? -1 : status;
    }

    // The program's shown window of that title, 0 when it never shows.
    ::Window window(const char* title)
    {
        ::Window found = 0;
        waiting::Until([&] { return (found = find(title)) != 0; }, std::chrono::milliseconds(10));
        return found;
    }

    // A top-level window that the program shows over the others, such as
    // a posted menu; 0 when none comes.
    ::Window newest(const std::vector<::Window>& before)
    {
        ::Window found = 0;
        waiting::Until([&] {
            for (::Window w : mapped())
                if (std::find(before.begin(), before.end(), w) == before.end())
                    return (found = w) != 0;
            return false;
        }, std::chrono::milliseconds(10));
        return found;
    }
    std::vector<::Window> mapped()
    {
        XSync(x_, False);
        return screen::Shown(x_);
    }

    void click(::Window in, int px, int py)
    {
        screen::Click(x_, in, px, py);
        XSync(x_, False);
    }
    // Opens the title of the bar (its left part at that x) and clicks the
    // item of the posted menu, whose items share its height.
    bool choose(::Window panel, int titleX, unsigned item, unsigned items)
    {
        std::vector<::Window> before = mapped();
        click(panel, titleX, 15);
        ::Window menu = newest(before);
        if (!menu)
            return false;
        XWindowAttributes a;
        screen::ForeignWindows guard(x_);
        if (!XGetWindowAttributes(x_, menu, &a))
            return false;
        click(menu, a.width / 2, int((item + 0.5) * a.height / items));
        return true;
    }

    std::vector<tavtest::RGB> pixels(::Window w, int x0, int y0, int width, int height)
    {
        return tavtest::Pixels(x_, w, x0, y0, width, height);
    }

private:
    ::Window find(const char* title)
    {
        ::Window found = 0;
        for (::Window w : mapped())
            if (screen::Name(x_, w) == title)
                found = w;
        return found;
    }

    PrivateServer server_;
    stagetest::TempDir dir_;
    std::string errors_;
    Display* x_ = nullptr;
    SpawnedProgram program_;
};

const char* const dataHome = ZAM_SOURCE_DIR "/data/tav";

// The scene's part of the panel, under the menu bar.
const int sceneTop = 30;

// Whether the track shows as a closed band around the ground inside its
// loop: down each of three columns through the loop (between the control
// points' cones, which stand on the band), the track's colours, then a
// stretch of the ground's own colour, then the track's colours again.  The
// car covers one column at most, so it cannot stand in for the far side;
// the greys of a menu that lingers on the scene are no track colour.
bool showsClosedBand(Spawned& program, ::Window w)
{
    const int width = 310, height = 305;
    std::vector<tavtest::RGB> scene = program.pixels(w, 0, sceneTop, width, height);
    if (scene.size() != std::size_t(width) * height)
        return false;
    auto ground = [](const tavtest::RGB& p) {
        return std::abs(p.r - 17) <= 3 && std::abs(p.g - 17) <= 3 && std::abs(p.b - 3) <= 3;
    };
    auto track = [&](const tavtest::RGB& p) { return !ground(p) && !(p.r == p.g && p.g == p.b); };
    for (int x : {110, 155, 200}) {
        // Seen so far: nothing, the far side, the ground inside, the near side.
        int seen = 0, inside = 0;
        for (int y = 0; y < height && seen < 3; y++) {
            const tavtest::RGB& p = scene[std::size_t(y) * width + x];
            if (seen == 0 && track(p))
                seen = 1;
            else if (seen == 1)
                inside = ground(p) ? inside + 1 : 0;
            if (seen == 1 && inside >= 20)
                seen = 2;
            else if (seen == 2 && track(p))
                seen = 3;
        }
        if (seen < 3)
            return false;
    }
    return true;
}

} // namespace

TEST(RollerProgram, WindowMovesWithoutInputAndClosingEndsWithStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    Spawned program(dataHome);
    ZAM_REQUIRE_SERVER(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Roller World");
    ASSERT_NE(w, 0u);
    XWindowAttributes a;
    XGetWindowAttributes(program.x(), w, &a);
    EXPECT_EQ(a.width, 310);
    EXPECT_EQ(a.height, 335);
    // Where the window's outer corner is, on a screen without a window
    // manager.
    EXPECT_EQ(a.x, 200);
    EXPECT_EQ(a.y, 200);

    int changes = 0;
    std::vector<tavtest::RGB> before = program.pixels(w, 0, sceneTop, 310, 305);
    EXPECT_TRUE(waiting::Until([&] {
        std::vector<tavtest::RGB> now = program.pixels(w, 0, sceneTop, 310, 305);
        changes += now != before;
        before = now;
        return changes >= 3;
    }, std::chrono::milliseconds(100))) << changes;

    screen::Close(program.x(), w);
    EXPECT_EQ(program.status(), 0);
    EXPECT_EQ(program.traced("window closed \"Roller World\""), 1);
}

TEST(RollerProgram, MenusChangeRideAndViewAndQuitEndsWithStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    Spawned program(dataHome);
    ZAM_REQUIRE_SERVER(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Roller World");
    ASSERT_NE(w, 0u);
    XRaiseWindow(program.x(), w);

    // Ride, third item: the hills.
    ASSERT_TRUE(program.choose(w, 45, 2, 3));
    EXPECT_TRUE(waiting::Until(
        [&] { return program.traced("actor appended \"trackTop\" layer 0") >= 2; }));
    EXPECT_EQ(program.traced("menu \"ride\" item 2 \"cbroller3\""), 1);
    EXPECT_EQ(program.traced("actor removed \"trackTop\""), 1);
    EXPECT_EQ(program.traced("actor appended \"trackTop\" layer 0"), 2);

    // View, third item: riding, the grey sky ahead.  The sky is looked for
    // right of where the menu lay: the scene's window has no background,
    // so the menu's own grey stays there until the scene is drawn again.
    ASSERT_TRUE(program.choose(w, 100, 2, 5));
    EXPECT_TRUE(waiting::Until(
        [&] { return program.traced("menu \"view\" item 2 \"cbride\"") > 0; }))
        << program.trace();
    EXPECT_TRUE(waiting::Until([&] {
        for (const tavtest::RGB& p : program.pixels(w, 200, sceneTop, 110, 305))
            if (p.r == 190 && p.g == 190 && p.b == 190)
                return true;
        return false;
    }, std::chrono::milliseconds(20)));
    EXPECT_EQ(program.traced("menu \"view\" item 2 \"cbride\""), 1);

    // File, first item: the About box, answered.
    ASSERT_TRUE(program.choose(w, 12, 0, 2));
    ::Window about = program.window("About ...");
    ASSERT_NE(about, 0u);
    XWindowAttributes box;
    XGetWindowAttributes(program.x(), about, &box);
    program.click(about, 57, box.height - 24);
    EXPECT_TRUE(waiting::Until([&] { return program.traced("dialog answered 1") > 0; }));
    // The box lies over the menu bar, and the program may write its answer
    // before the server has taken the box down: a click sent meanwhile
    // would land on the box.
    EXPECT_TRUE(waiting::Until([&] { return !screen::Viewable(program.x(), about); }));
    EXPECT_EQ(program.traced("dialog answered 1"), 1);
    EXPECT_EQ(program.trace().find("dialog shown \"Roller World\n") != std::string::npos, true);

    // File, second item: Quit.
    ASSERT_TRUE(program.choose(w, 12, 1, 2));
    EXPECT_EQ(program.status(), 0);
    EXPECT_EQ(program.traced("menu \"file\" item 1 \"cbquit\""), 1);
}

// An 8-bit server offers no visual that GL draws in: the ride runs in an
// empty view, and the program says so once, in words its user reads,
// while its menus go on working and the scene is drawn again and again.
// The toolkit said it in its own words at every redraw, a thousand lines
// in ten seconds.
TEST(RollerProgram, WithoutAGLVisualItSaysSoOnceAndItsMenusWork)
{
    ZAM_REQUIRE_DISPLAY();
    Spawned program(dataHome, "1024x768x8");
    ZAM_REQUIRE_SERVER(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Roller World");
    ASSERT_NE(w, 0u) << program.errors();
    XRaiseWindow(program.x(), w);
    // Ride, third item: the hills, a new track drawn; then View, second.
    ASSERT_TRUE(program.choose(w, 45, 2, 3));
    EXPECT_TRUE(waiting::Until(
        [&] { return program.traced("actor appended \"trackTop\" layer 0") >= 2; }));
    ASSERT_TRUE(program.choose(w, 100, 1, 5));
    EXPECT_TRUE(waiting::Until(
        [&] { return program.traced("menu \"view\" item 1 \"cbspotter\"") > 0; }))
        << program.trace();
    EXPECT_EQ(VisualLines(program.errors()),
              std::vector<std::string>{NoGLVisualLine(program.displayName())})
        << program.errors();
}

// The four ribbons join section to section, so the track is a whole band
// in the start view and, between the cones, while the ride is edited.
TEST(RollerProgram, TheTrackIsAClosedBandInTheStartAndEditViews)
{
    ZAM_REQUIRE_DISPLAY();
    Spawned program(dataHome);
    ZAM_REQUIRE_SERVER(program.x());
    ASSERT_TRUE(program.started());
    ::Window w = program.window("Roller World");
    ASSERT_NE(w, 0u);
    XRaiseWindow(program.x(), w);
    EXPECT_TRUE(waiting::Until([&] { return showsClosedBand(program, w); },
                               std::chrono::milliseconds(50)));

    // View, fifth item: "Edit the ride".
    ASSERT_TRUE(program.choose(w, 100, 4, 5));
    ASSERT_TRUE(waiting::Until(
        [&] { return program.traced("menu \"view\" item 4 \"cbedit\"") > 0; }))
        << program.trace();
    EXPECT_TRUE(waiting::Until([&] { return showsClosedBand(program, w); },
                               std::chrono::milliseconds(50)));
}

TEST(RollerProgram, PanelWithoutSceneIsToldAndEndsWithStatusZero)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir empty;
    stagetest::TempDir sceneless;
    stagetest::writeAll(sceneless.file("tavrol2d.tav"),
                        "TAV 1\nstage 200 200 310 335\nmakeups 0\nactors 0\n");
    for (const std::string& home : {empty.path(), sceneless.path()}) {
        Spawned program(home);
        ZAM_REQUIRE_SERVER(program.x());
        ASSERT_TRUE(program.started());
        EXPECT_EQ(program.status(), 0) << home;
        EXPECT_EQ(program.errors().substr(program.errors().find("##")),
                  "## Can't find file tavrol2d.tav.\n"
                  "## Check your TAVPATH or TAVHOME variables.\n")
            << home;
    }
}

}  // namespace program_test
