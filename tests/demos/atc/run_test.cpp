// The atc program as a user runs it: its three windows, its trace, a click
// on a track with real X input, and the window manager's close.  Each
// test runs the program on an X server of its own, so that the windows it
// looks for by title are the program's whatever else runs.
#include "atctest.h"
#include "demos/atc/atctrackcommondata.h"

#include <zamkit/zamtest.h>

#include <spawned_program.h>
// After the test headers: Xlib's None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "temporary_folder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace run_test {

namespace {

tavtest::RGB rgbOf(unsigned long pixel)
{
    return {int((pixel >> 16) & 255), int((pixel >> 8) & 255), int(pixel & 255)};
}

class Session
{
public:
    Display* x() const { return x_; }

    bool start()
    {
        if (!x_)
            return false;
        program_ = SpawnedProgram(Spawn({ZAM_BINARY_DIR "/bin/atc"})
                                      .without("TAV")
                                      .set("TAVHOME", ZAM_SOURCE_DIR "/data/tav")
                                      .set("DISPLAY", server_.name())
                                      .set("TAV_TRACE", home_.file("trace"))
                                      .outputAndErrors("/dev/null"));
        return program_.started();
    }

    // The viewable top-level window of that title, waited for.
    ::Window window(const char* title) { return screen::WaitForTitled(x_, title); }

    // Until the timer has run a few times: by then the program has made
    // its traffic and its windows for good.
    bool waitForSteps()
    {
        return waiting::Until([&] { return count("timer armed 100") >= 3; },
                              std::chrono::milliseconds(20));
    }

    std::string trace() const
    {
        std::ifstream in(home_.file("trace"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int count(const std::string& line) const
    {
        std::istringstream in(trace());
        std::string l;
        int n = 0;
        while (std::getline(in, l))
            n += l == line;
        return n;
    }
    // How often the 3D view has been drawn.
    int draws() const
    {
        std::istringstream in(trace());
        std::string l;
        int n = 0;
        while (std::getline(in, l))
            n += l.compare(0, 12, "scene drawn ") == 0;
        return n;
    }

    void close(::Window w) { screen::Close(x_, w); }
    // The exit status, or -1 when the program did not end by the deadline.
    int waitForExit() { return program_.exitStatus(); }

    // The window's pixels as 0xRRGGBB.
    std::vector<unsigned long> pixels(::Window w, int& width, int& height)
    {
        XSync(x_, False);
        XWindowAttributes a;
        XGetWindowAttributes(x_, w, &a);
        width = a.width;
        height = a.height;
        std::vector<unsigned long> all;
        XImage* image = XGetImage(x_, w, 0, 0, unsigned(width), unsigned(height), AllPlanes,
                                  ZPixmap);
        if (!image)
            return all;
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++)
                all.push_back(XGetPixel(image, i, j) & 0xffffff);
        XDestroyImage(image);
        return all;
    }

    void click(::Window w, int px, int py) { screen::Click(x_, w, px, py); }

private:
    PrivateServer server_;
    Display* const x_ = server_.x();
    TemporaryFolder home_{"atc-run-"};
    SpawnedProgram program_;  // stopped before its folder goes
};

const char* const titles[3] = {"ATC - Air Traffic Control Simulation", "ATC - 3d View",
                               "ATC - Info"};

} // namespace

TEST(AtcRun, ThreeWindowsWithIconsAndTheTrafficInTheTrace)
{
    Session session;
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(session.waitForSteps());
    struct Expected
    {
        int x, y, width, height;
    } expected[3] = {{10, 10, 400, 400}, {10, 10, 420, 420}, {0, 0, 170, 230}};
    for (int i = 0; i < 3; i++) {
        ::Window w = session.window(titles[i]);
        ASSERT_NE(w, 0u) << titles[i];
        XWindowAttributes a;
        XGetWindowAttributes(session.x(), w, &a);
        // Without a window manager the windows stand where they asked.
        EXPECT_EQ(a.x, expected[i].x) << titles[i];
        EXPECT_EQ(a.y, expected[i].y) << titles[i];
        EXPECT_EQ(a.width, expected[i].width) << titles[i];
        EXPECT_EQ(a.height, expected[i].height) << titles[i];
        XWMHints* hints = XGetWMHints(session.x(), w);
        ASSERT_TRUE(hints) << titles[i];
        EXPECT_TRUE(hints->flags & IconPixmapHint) << titles[i];
        EXPECT_TRUE(hints->flags & IconMaskHint) << titles[i];
        XFree(hints);
    }
    EXPECT_GE(session.count("timer armed 100"), 3);
    int onMap = 0, inTheater = 0;
    std::istringstream lines(session.trace());
    for (std::string l; std::getline(lines, l);) {
        for (unsigned j = 0; j < 30; j++) {
            std::string appended = std::string("actor appended \"") + AtcCallSigns[j] + "\"";
            onMap += l == appended;
            inTheater += l == appended + " layer 1";
        }
    }
    EXPECT_EQ(onMap, 30);
    EXPECT_EQ(inTheater, 30);
}

TEST(AtcRun, AClickOnATrackShowsItsAircraft)
{
    Session session;
    ASSERT_TRUE(session.start());
    // The map's window is made again when its double buffering starts.
    ASSERT_TRUE(session.waitForSteps());
    ::Window map = session.window(titles[0]);
    ::Window view = session.window(titles[1]);
    ASSERT_TRUE(map && view);
    // Both windows keep their pixels while the other lies over them.
    int event = 0, error = 0;
    ASSERT_TRUE(XCompositeQueryExtension(session.x(), &event, &error));
    XCompositeRedirectWindow(session.x(), map, CompositeRedirectAutomatic);
    XCompositeRedirectWindow(session.x(), view, CompositeRedirectAutomatic);
    XRaiseWindow(session.x(), map);
    int width = 0, height = 0;
    // Only the background in the 3D view, once it has drawn into its new
    // pixmap.
    auto uniform = [](const std::vector<unsigned long>& p) {
        if (p.size() != 420u * 420u)
            return false;
        for (int y = 60; y < 360; y++)
            for (int x = 60; x < 360; x++)
                if (p[std::size_t(y) * 420 + std::size_t(x)] != p[210 * 420 + 210])
                    return false;
        return true;
    };
    std::vector<unsigned long> before;
    ASSERT_TRUE(waiting::Until([&] { return uniform(before = session.pixels(view, width, height)); },
                               std::chrono::milliseconds(100)));
    unsigned long background = before[210 * 420 + 210];

    // A click on a track's pixel, neither the midnight blue nor the map's
    // inks, again on wherever the tracks have moved until the view shows
    // an aircraft.  A click toggles its track's aircraft, so the next one
    // waits until the view has been drawn a few times since: on a busy
    // machine the view may not show the first click's aircraft yet, and a
    // second click on that track would hide it again.
    auto aircraftShown = [&] {
        std::vector<unsigned long> after = session.pixels(view, width, height);
        int changed = 0;
        for (int y = 60; y < 360 && after.size() == 420u * 420u; y++)
            for (int x = 60; x < 360; x++)
                changed += after[std::size_t(y) * 420 + std::size_t(x)] != background;
        return changed > 20;
    };
    auto clickATrack = [&] {
        std::vector<unsigned long> radar = session.pixels(map, width, height);
        for (int i = 400 * 40; i < 400 * 360 && radar.size() == 400u * 400u; i++)
            if (radar[std::size_t(i)] != 0x191970 &&
                !atctest::mapInk(rgbOf(radar[std::size_t(i)])) && i % 400 > 40 &&
                i % 400 < 360) {
                int drawn = session.draws();
                session.click(map, i % 400, i / 400);
                waiting::Until([&] { return session.draws() >= drawn + 3; },
                               std::chrono::milliseconds(20));
                return;
            }
    };
    bool shown = waiting::Until(
        [&] {
            if (aircraftShown())
                return true;
            clickATrack();
            return aircraftShown();
        },
        std::chrono::milliseconds(50));
    EXPECT_TRUE(shown);
}

TEST(AtcRun, ClosingAnyWindowEndsWithStatusZero)
{
    for (const char* title : titles) {
        Session session;
        ASSERT_TRUE(session.start());
        // Closed once started for good, not while the map's window is made
        // again.
        ASSERT_TRUE(session.waitForSteps()) << title;
        ::Window w = session.window(title);
        ASSERT_NE(w, 0u) << title;
        session.close(w);
        EXPECT_EQ(session.waitForExit(), 0) << title;
        EXPECT_EQ(session.count(std::string("window closed \"") + title + "\""), 1) << title;
    }
}

TEST(AtcRun, TheMapToggleClickedHidesAndShowsTheMap)
{
    Session session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitForSteps());
    ::Window map = session.window(titles[0]);
    ::Window info = session.window(titles[2]);
    ASSERT_TRUE(map && info);
    int event = 0, error = 0;
    ASSERT_TRUE(XCompositeQueryExtension(session.x(), &event, &error));
    XCompositeRedirectWindow(session.x(), map, CompositeRedirectAutomatic);
    XRaiseWindow(session.x(), info);
    auto ink = [&session, map] {
        int width = 0, height = 0;
        int n = 0;
        for (unsigned long p : session.pixels(map, width, height))
            n += atctest::mapInk(rgbOf(p));
        return n;
    };
    auto waitFor = [](auto done) { return waiting::Until(done, std::chrono::milliseconds(20)); };
    EXPECT_TRUE(waitFor([&] { return ink() > 100; }));
    // The "map" toggle is the third of the first page.
    session.click(info, 30, 116);
    EXPECT_TRUE(waitFor([&] { return session.count("callback \"map\"") == 1; }));
    EXPECT_TRUE(waitFor([&] { return ink() == 0; }));
    session.click(info, 30, 116);
    EXPECT_TRUE(waitFor([&] { return session.count("callback \"map\"") == 2; }));
    EXPECT_TRUE(waitFor([&] { return ink() > 100; }));
}

}  // namespace run_test
