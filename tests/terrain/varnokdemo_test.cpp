// The terrain viewer end to end: start-up with and without a display, its
// two windows as the window manager sees them, the menus that reload the
// relief, the status-line help, the looks, the altitude read-out's limit,
// bad data sets and maps, the legend's labels and digits, and the two ways
// out.
#include "varnokdemo_session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace varnokdemo_test {

namespace {

using varnoktest::Pixel;
using varnoktest::Session;
using varnoktest::TempDir;

// Places of the controls in the main panel.
struct Place
{
    int x, y;
};
const Place dataMenu{224, 571}, resolutionMenu{224, 544}, colormapMenu{487, 553},
    lookMenu{632, 544}, aboutButton{614, 571}, quitButton{614, 597}, useLight{100, 542},
    slopeToggle{330, 566}, textureToggle{329, 595}, showLamp{107, 596}, removeBadData{208, 597},
    resLabel{149, 544};

// The About window keeps the size of its panel and stays over the main
// window.
void ExpectAboutFixedOverTheMainWindow(Session& s, Window about)
{
    XSizeHints hints{};
    long supplied;
    ASSERT_TRUE(XGetWMNormalHints(s.x(), about, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(hints.min_width, 300);
    EXPECT_EQ(hints.max_width, 300);
    EXPECT_EQ(hints.min_height, 152);
    EXPECT_EQ(hints.max_height, 152);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(s.x(), about, &owner));
    EXPECT_EQ(owner, s.mainWindow());
}

// The data folder as links in the folder, less the one file.
void LinkDataWithout(const TempDir& home, const std::string& missing)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(ZAM_SOURCE_DIR "/data/tav"))
        if (entry.path().filename() != missing)
            fs::create_symlink(entry.path(), home.file(entry.path().filename()));
}

// Pixels that differ by more than the tolerance in some component.
int Differing(const std::vector<Pixel>& a, const std::vector<Pixel>& b, int tolerance = 0)
{
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); i++)
        n += std::abs(a[i].r - b[i].r) > tolerance || std::abs(a[i].g - b[i].g) > tolerance ||
             std::abs(a[i].b - b[i].b) > tolerance;
    return n;
}

TEST(Varnokdemo, WithoutADisplayEndsWith255AndSaysSo)
{
    TempDir dir;
    SpawnedProgram program = varnoktest::Start({{"DISPLAY", ":99999"}}, dir.file("out"));
    EXPECT_EQ(varnoktest::WaitFor(program), 255);
    EXPECT_NE(varnoktest::ReadFile(dir.file("out")).find("## Couldn't create display"),
              std::string::npos);
}

TEST(Varnokdemo, StartsWithTheMainPanelCentredAndAboutHidden)
{
    Session s;
    ASSERT_NE(s.mainWindow(), 0u);
    XRectangle g = s.geometry(s.mainWindow());
    EXPECT_EQ(g.width, 680);
    EXPECT_EQ(g.height, 633);
    EXPECT_NEAR(g.x, (1280 - 680) / 2, 1);
    EXPECT_NEAR(g.y, (1024 - 633) / 2, 2);
    // nice.20: 2 (R - 1) (C - 1) faces, under the limit.
    EXPECT_TRUE(s.has("faces 384"));
    EXPECT_TRUE(s.has("label \"meters\" \"meters\""));

    Window about = s.findWindow("About");
    ASSERT_NE(about, 0u);
    EXPECT_FALSE(s.mapped(about));
    ExpectAboutFixedOverTheMainWindow(s, about);

    // "About" shows it at the pointer; "Close" hides it.
    s.click(aboutButton.x, aboutButton.y);
    ASSERT_TRUE(s.waitFor([&] { return s.mapped(about); }));
    XRectangle a = s.geometry(about);
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 152);
    EXPECT_NEAR(a.x + a.width / 2, g.x + aboutButton.x, 2);
    EXPECT_NEAR(a.y + a.height / 2, g.y + aboutButton.y, 2);
    s.settle();
    s.click(150, 139, about);
    EXPECT_TRUE(s.waitFor([&] { return !s.mapped(about); }));
}

// The About panel destroyed by another program, as "xdotool windowclose"
// does, while hidden or shown: "About" shows it again, drawn as before,
// fixed in size and transient, and "Close" hides it; no X error, on a bare
// server and under a window manager.
TEST(Varnokdemo, AboutDestroyedByAnotherProgramShowsAgainAtTheNextAbout)
{
    for (Desktop desktop : {bareServer, underWindowManager})
        for (bool shown : {false, true}) {
            SCOPED_TRACE(std::string(desktop == bareServer ? "bare server" : "window manager") +
                         (shown ? ", destroyed while shown" : ", destroyed while hidden"));
            Session s("", "", ZAM_SOURCE_DIR "/data/tav", desktop);
            if (desktop == underWindowManager)
                ZAM_REQUIRE_WINDOW_MANAGER(*s.windowManager());
            ASSERT_NE(s.mainWindow(), 0u);
            auto picture = [&](Window w) {
                s.settle();
                std::vector<unsigned long> pixels;
                if (XImage* image = XGetImage(s.x(), w, 0, 0, 300, 152, AllPlanes, ZPixmap)) {
                    for (int py = 0; py < 152; py++)
                        for (int px = 0; px < 300; px++)
                            pixels.push_back(XGetPixel(image, px, py));
                    XDestroyImage(image);
                }
                return pixels;
            };
            Window about = s.findWindow("About");
            ASSERT_NE(about, 0u);
            s.click(aboutButton.x, aboutButton.y);
            ASSERT_TRUE(s.waitFor([&] { return s.mapped(about); }));
            const std::vector<unsigned long> before = picture(about);
            ASSERT_FALSE(before.empty());
            if (!shown) {
                s.click(150, 139, about);
                ASSERT_TRUE(s.waitFor([&] { return !s.mapped(about); }));
            }
            XDestroyWindow(s.x(), about);
            XSync(s.x(), False);
            s.settle();

            s.click(aboutButton.x, aboutButton.y);
            Window again = 0;
            ASSERT_TRUE(s.waitFor([&] {
                again = s.findWindow("About");
                return again && s.mapped(again);
            }));
            EXPECT_TRUE(s.waitFor([&] { return picture(again) == before; }))
                << "not drawn as it was";
            ExpectAboutFixedOverTheMainWindow(s, again);
            s.click(150, 139, again);
            EXPECT_TRUE(s.waitFor([&] { return !s.mapped(again); }));
            EXPECT_EQ(varnoktest::Ended(s.program()), -2);
            EXPECT_EQ(s.output().find("X error"), std::string::npos) << s.output();
        }
}

TEST(Varnokdemo, DataAndResolutionMenusReloadAndTheSameChoiceDoesNothing)
{
    Session s;
    const auto before = s.view();
    std::size_t mark = s.mark();
    s.choose(dataMenu.x, dataMenu.y, 3, 5);
    ASSERT_TRUE(s.waitFor([&] { return s.traceSince(mark).find("relief \"cratere.20\"") != std::string::npos; }));
    s.settle();
    const auto cratere = s.view();
    EXPECT_GT(Differing(before, cratere), 1000);

    // The set shown again: no reload.
    mark = s.mark();
    s.choose(dataMenu.x, dataMenu.y, 3, 5);
    EXPECT_EQ(s.traceSince(mark).find("relief \""), std::string::npos);

    // A resolution reloads the same way.
    s.choose(resolutionMenu.x, resolutionMenu.y, 3, 5);
    EXPECT_TRUE(s.waitFor([&] { return s.traceSince(mark).find("relief \"cratere.10\"") != std::string::npos; }));

    // "fractal" at "20" makes 392 faces, a new relief each time.
    s.choose(resolutionMenu.x, resolutionMenu.y, 4, 5);
    mark = s.mark();
    s.choose(dataMenu.x, dataMenu.y, 4, 5);
    ASSERT_TRUE(s.waitFor([&] { return s.traceSince(mark).find("faces 392") != std::string::npos; }));
    s.settle();
    const auto first = s.view();
    mark = s.mark();
    s.choose(dataMenu.x, dataMenu.y, 4, 5);
    ASSERT_TRUE(s.waitFor([&] { return s.traceSince(mark).find("relief \"foo\"") != std::string::npos; }));
    s.settle();
    EXPECT_GT(Differing(first, s.view()), 100);
}

// An 8-bit server offers no visual that GL draws in: the relief's view
// stays empty, the program says so once, in words its user reads, and its
// panels go on working: a data set chosen reloads the relief (the view is
// drawn again), About shows and closes.  The toolkit said it in its own
// words at every redraw.
TEST(Varnokdemo, WithoutAGLVisualItSaysSoOnceAndItsPanelsWork)
{
    Session s("", "", ZAM_SOURCE_DIR "/data/tav", bareServer, "1024x768x8");
    ASSERT_NE(s.mainWindow(), 0u) << s.output();
    std::size_t mark = s.mark();
    s.choose(dataMenu.x, dataMenu.y, 3, 5);
    EXPECT_TRUE(s.waitFor(
        [&] { return s.traceSince(mark).find("relief \"cratere.20\"") != std::string::npos; }));
    Window about = s.findWindow("About");
    ASSERT_NE(about, 0u);
    s.click(aboutButton.x, aboutButton.y);
    EXPECT_TRUE(s.waitFor([&] { return s.mapped(about); }));
    s.settle();
    s.click(150, 139, about);
    EXPECT_TRUE(s.waitFor([&] { return !s.mapped(about); }));
    EXPECT_EQ(VisualLines(s.output()), std::vector<std::string>{NoGLVisualLine(s.displayName())})
        << s.output();
}

TEST(Varnokdemo, ADataSetItCannotUseIsReportedAtThePointerAndTheReliefStays)
{
    // A home like the data folder less "cratere.20", and a path holding a
    // "monde.20" that cannot be read.
    TempDir home;
    LinkDataWithout(home, "cratere.20");
    TempDir sets;
    std::system(("cp " ZAM_SOURCE_DIR "/tests/terrain/fixtures/malformed.dat " +
                 sets.file("monde.20")).c_str());
    struct Case
    {
        std::string tavPath, tavHome;
        // The data menu's entry of the set.
        int entry;
        std::string warning;
        // A trace line of a reload that must not come.
        const char* reload;
        // Whether the error stream tells more.
        bool told;
    } cases[] = {
        {"", home.path(), 3, "cratere.20 : this data set does not exists", "relief \"", false},
        {sets.path(), ZAM_SOURCE_DIR "/data/tav", 1, "monde.20 : this data set cannot be read",
         "faces ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Session s(c.tavPath, "", c.tavHome);
        const auto before = s.view();
        std::size_t mark = s.mark();
        s.choose(dataMenu.x, dataMenu.y, c.entry, 5);
        ASSERT_TRUE(s.waitFor([&] {
            return s.traceSince(mark).find("warner \"" + c.warning + "\"") != std::string::npos;
        }));
        s.settle();
        // The warner is up, centred on the pointer.
        Window root, child;
        int px, py, wx, wy;
        unsigned buttons;
        XQueryPointer(s.x(), DefaultRootWindow(s.x()), &root, &child, &px, &py, &wx, &wy,
                      &buttons);
        ASSERT_NE(child, 0u);
        ASSERT_NE(child, s.mainWindow());
        XRectangle w = s.geometry(child);
        EXPECT_NEAR(w.x + w.width / 2, px, 2);
        EXPECT_NEAR(w.y + w.height / 2, py, 2);
        s.key(XK_Return);
        EXPECT_TRUE(s.waitFor([&] { return !s.mapped(child); }));
        s.settle();
        EXPECT_EQ(Differing(before, s.view()), 0);
        EXPECT_EQ(s.traceSince(mark).find(c.reload), std::string::npos);
        EXPECT_EQ(s.output().find("## ") != std::string::npos, c.told) << s.output();

        // The same entry again does nothing until another is chosen.
        mark = s.mark();
        s.choose(dataMenu.x, dataMenu.y, c.entry, 5);
        EXPECT_EQ(s.traceSince(mark).find("warner "), std::string::npos);
    }
}

// The warning of a missing data set, opened from a menu's choice under a
// window manager, takes Return as its OK, and the panel goes on: round
// after round, the next choice opens its list and reloads the relief.
// Without "nice.10", "nice" at resolution "10" is missing, whether "10" or
// "nice" is chosen last.
TEST(Varnokdemo, AWarningFromAMenuTakesReturnAndThePanelGoesOn)
{
    TempDir home;
    LinkDataWithout(home, "nice.10");
    Session s("", "", home.path(), underWindowManager);
    ZAM_REQUIRE_WINDOW_MANAGER(*s.windowManager());
    const std::string warning = "warner \"nice.10 : this data set does not exists\"";
    // "nice" at "20" is shown; else "cratere" at "10".
    bool nice = true;
    for (int round = 0; round < 10; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::size_t mark = s.mark();
        if (nice)
            s.choose(resolutionMenu.x, resolutionMenu.y, 3, 5);
        else
            s.choose(dataMenu.x, dataMenu.y, 0, 5);
        ASSERT_TRUE(s.waitFor([&] { return s.traceSince(mark).find(warning) != std::string::npos; }));
        Window shown = 0;
        ASSERT_TRUE(s.waitFor([&] { return (shown = s.findWindow("Warning")) && s.mapped(shown); }));
        s.key(XK_Return);
        ASSERT_TRUE(s.waitFor([&] { return !s.mapped(shown); })) << "Return left the warning up";

        // The next choice, in one menu or the other, reloads.
        nice = round % 2 == 0;
        mark = s.mark();
        if (nice)
            s.choose(resolutionMenu.x, resolutionMenu.y, 4, 5);
        else
            s.choose(dataMenu.x, dataMenu.y, 3, 5);
        const std::string reload = nice ? "relief \"nice.20\"" : "relief \"cratere.10\"";
        ASSERT_TRUE(s.waitFor([&] { return s.traceSince(mark).find(reload) != std::string::npos; }));
    }
}

// The screen rectangle of a top-level window with the window manager's
// frame around it.
XRectangle Framed(const Session& s, Window w)
{
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(s.x(), w, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        w = parent;
    }
    return s.geometry(w);
}

// The option menu's list closes as the warning of a data set that is
// missing opens over the 3D view: while the warning waits, what the list
// covered of the view is drawn again, where a piece of it stayed there,
// grey, until the warning closed.  The list of "Res." opens upwards into
// the view.
TEST(Varnokdemo, TheViewUnderAClosedMenuIsDrawnAgainWhileTheWarningWaits)
{
    TempDir home;
    LinkDataWithout(home, "nice.10");
    Session s("", "", home.path(), underWindowManager);
    ZAM_REQUIRE_WINDOW_MANAGER(*s.windowManager());
    const std::vector<Pixel> before = s.view();
    std::size_t mark = s.mark();
    s.choose(resolutionMenu.x, resolutionMenu.y, 3, 5);
    ASSERT_TRUE(s.waitFor([&] {
        return s.traceSince(mark).find("warner \"nice.10 : this data set does not exists\"") !=
               std::string::npos;
    }));
    Window warning = 0;
    ASSERT_TRUE(
        s.waitFor([&] { return (warning = s.findWindow("Warning")) && s.mapped(warning); }));
    // The view's pixels on the screen, less those the warning covers.
    const XRectangle main = s.geometry(s.mainWindow()), over = Framed(s, warning);
    int stale = 0;
    const bool drawn = s.waitFor([&] {
        const std::vector<Pixel> now = s.view();
        stale = 0;
        for (int y = 0; y < 507; y++)
            for (int x = 0; x < 670; x++) {
                const int sx = main.x + 5 + x, sy = main.y + 5 + y;
                const bool covered = sx >= over.x && sx < over.x + over.width &&
                                     sy >= over.y && sy < over.y + over.height;
                const std::size_t i = std::size_t(y * 670 + x);
                stale += !covered && i < now.size() && !(now[i] == before[i]);
            }
        return stale == 0 && now.size() == before.size();
    });
    EXPECT_TRUE(drawn) << stale << " pixels of the view not drawn again";
    s.key(XK_Return);
    EXPECT_TRUE(s.waitFor([&] { return !s.mapped(warning); }));
}

// A space held on the menu or the toggle that has the keys acts once,
// however long the server repeats it: the menu opens its list on the
// release, the toggle turns on the press.
TEST(Varnokdemo, ASpaceHeldOnAFocusedMenuOrToggleActsOnce)
{
    Session s;
    // A click gives the resolution menu the keys and opens its list;
    // Escape closes the list.
    s.click(resolutionMenu.x, resolutionMenu.y);
    ASSERT_TRUE(s.waitFor([&] { return s.lastPopup() != 0; }));
    s.key(XK_Escape);
    ASSERT_TRUE(s.waitFor([&] { return s.lastPopup() == 0; }));
    EXPECT_TRUE(s.holdKey(XK_space, 3)) << "the list opened while the key was held";
    EXPECT_TRUE(s.waitFor([&] { return s.lastPopup() != 0; })) << "no list after the release";
    s.key(XK_Escape);
    ASSERT_TRUE(s.waitFor([&] { return s.lastPopup() == 0; }));

    // A click turns the light off and gives the toggle the keys; the held
    // space turns it on again.
    const auto lit = s.view();
    s.click(useLight.x, useLight.y);
    ASSERT_GT(Differing(lit, s.view()), 1000);
    EXPECT_TRUE(s.holdKey(XK_space, 3));
    EXPECT_EQ(Differing(lit, s.view()), 0);
}

TEST(Varnokdemo, StatusLineHelpFollowsThePointer)
{
    Session s;
    std::size_t mark = s.mark();
    s.moveTo(quitButton.x, quitButton.y);
    EXPECT_TRUE(s.waitFor([&] {
        return s.traceSince(mark).find("status \"Why would you want to quit ?\"") != std::string::npos;
    }));
    mark = s.mark();
    s.moveTo(resLabel.x, resLabel.y);
    EXPECT_TRUE(s.waitFor([&] {
        return s.traceSince(mark).find(
                   "status \"Drag right mouse button to rotate the relief in the 3D display area\"") !=
               std::string::npos;
    }));
}

TEST(Varnokdemo, LookMenuTurnsControlsWhiteAndLeavesNinetyFiveOut)
{
    Session s;
    // The data menu's field, left of its text.
    const Pixel grey = s.pixel(184, 565);
    s.choose(lookMenu.x, lookMenu.y, 0, 3);
    s.settle();
    EXPECT_EQ(s.pixel(184, 565), (Pixel{255, 255, 255})) << "was " << grey;

    // "95" cannot be chosen: the controls stay as they are (the status
    // line above them follows the pointer).
    const auto controls = s.grab(0, 517, 680, 95);
    s.choose(lookMenu.x, lookMenu.y, 2, 3);
    s.click(300, 300);
    s.settle();
    EXPECT_EQ(Differing(controls, s.grab(0, 517, 680, 95)), 0);
}

// The unit label and the read-out against "maxfeedback", nice.20 having
// 384 faces: below and at the limit it is off from the start.
TEST(Varnokdemo, MaxfeedbackDecidesTheReadout)
{
    struct Case
    {
        int limit;
        const char* unit;
        bool readout;
    };
    for (const Case& c : {Case{10, "off", false}, Case{384, "off", false},
                          Case{385, "meters", true}}) {
        Session s("", "*maxfeedback: " + std::to_string(c.limit) + "\n");
        SCOPED_TRACE(c.limit);
        EXPECT_TRUE(s.has(std::string("label \"meters\" \"") + c.unit + "\""));
        std::size_t mark = s.mark();
        // Over the middle of the relief.
        for (int i = 0; i < 5; i++)
            s.moveTo(330 + 4 * i, 240);
        s.settle();
        bool shown = s.traceSince(mark).find("label \"alt\" \"") != std::string::npos &&
                     s.traceSince(mark).find("label \"alt\" \"\"") == std::string::npos;
        EXPECT_EQ(shown, c.readout) << s.traceSince(mark);
    }
}

TEST(Varnokdemo, SlopeModeAndLightChangeTheView)
{
    Session s;
    const auto lit = s.view();
    s.click(useLight.x, useLight.y);
    const auto unlit = s.view();
    EXPECT_GT(Differing(lit, unlit), 1000);
    s.click(slopeToggle.x, slopeToggle.y);
    EXPECT_GT(Differing(unlit, s.view()), 1000);
}

TEST(Varnokdemo, LampMapAndTextureModeShowInTheView)
{
    Session s;
    auto before = s.view();
    // The lamp: a small sphere.
    s.click(showLamp.x, showLamp.y);
    const int lamp = Differing(before, s.view());
    EXPECT_GT(lamp, 20);
    EXPECT_LT(lamp, 3000);

    before = s.view();
    s.choose(colormapMenu.x, colormapMenu.y, 1, 2);
    EXPECT_GT(Differing(before, s.view(), 24), 1000);

    // Texture mode hides the legend strip.
    const Pixel legend = s.pixel(40, 250);
    EXPECT_GT(legend.r + legend.g + legend.b, 60);
    s.click(textureToggle.x, textureToggle.y);
    EXPECT_TRUE(s.waitFor([&] { return s.pixel(40, 250) == Pixel{0, 0, 0}; }))
        << s.pixel(40, 250);
}

// The lamp, dragged with button 1 while the view keeps its track ball:
// the yellow sphere lands at the drop point and the relief is lit from
// there, brighter on the side it came to and darker on the side it left.
// The track ball still turns the view with button 3, and button 1 on the
// relief moves nothing.
TEST(Varnokdemo, TheLampDraggedWithButtonOneLightsTheReliefFromTheDropPoint)
{
    Session s;
    const auto dark = s.view();
    s.click(showLamp.x, showLamp.y);
    const auto lit = s.view();
    // The lamp: the pixels that showing it changed, and its middle.
    const int width = 670;
    long sumX = 0, sumY = 0, count = 0;
    for (std::size_t i = 0; i < lit.size(); i++)
        if (!(lit[i] == dark[i]))
            sumX += long(i % width), sumY += long(i / width), count++;
    ASSERT_GT(count, 20);
    const Place lamp{int(sumX / count), int(sumY / count)};
    const Pixel yellow = lit[std::size_t(lamp.y * width + lamp.x)];
    ASSERT_GT(yellow.r, 150) << yellow;
    ASSERT_LT(yellow.b, 100) << yellow;

    // Over the relief, away from the lamp, button 1 is nobody's.
    const Place relief{lamp.x - 80, lamp.y + 100};
    s.moveTo(relief.x + 5, relief.y + 5);
    s.button(1, true);
    s.moveTo(relief.x + 45, relief.y + 25);
    s.button(1, false);
    EXPECT_EQ(Differing(lit, s.view()), 0);

    const Place drop{lamp.x + 200, lamp.y};
    s.moveTo(lamp.x + 5, lamp.y + 5);
    s.button(1, true);
    for (int step = 1; step <= 8; step++)
        s.moveTo(lamp.x + 5 + (drop.x - lamp.x) * step / 8,
                 lamp.y + 5 + (drop.y - lamp.y) * step / 8);
    s.button(1, false);
    const auto moved = s.view();
    auto isLamp = [&](const std::vector<Pixel>& v, Place p) {
        const Pixel c = v[std::size_t(p.y * width + p.x)];
        return std::abs(c.r - yellow.r) < 40 && std::abs(c.g - yellow.g) < 40 &&
               std::abs(c.b - yellow.b) < 40;
    };
    EXPECT_TRUE(isLamp(moved, drop)) << moved[std::size_t(drop.y * width + drop.x)];
    EXPECT_FALSE(isLamp(moved, lamp));
    // The change of brightness of the relief, on each side of the lamp's
    // way, the lamp's own places left out.
    long nearer = 0, farther = 0;
    for (std::size_t i = 0; i < moved.size(); i++) {
        const int x = int(i % width), y = int(i / width);
        if ((std::abs(x - lamp.x) < 20 && std::abs(y - lamp.y) < 20) ||
            (std::abs(x - drop.x) < 20 && std::abs(y - drop.y) < 20))
            continue;
        const int change = moved[i].r + moved[i].g + moved[i].b - lit[i].r - lit[i].g - lit[i].b;
        (x >= (lamp.x + drop.x) / 2 ? nearer : farther) += change;
    }
    EXPECT_GT(nearer, 0) << "the side the lamp came to";
    EXPECT_LT(farther, 0) << "the side the lamp left";

    // The track ball turns the view from empty space.
    s.moveTo(width - 40, 40);
    s.button(3, true);
    s.moveTo(width - 100, 60);
    s.moveTo(width - 160, 80);
    s.button(3, false);
    EXPECT_GT(Differing(moved, s.view()), 1000);
}

TEST(Varnokdemo, QuitAndTheWindowManagersCloseBothExitWithZero)
{
    {
        Session s;
        s.click(quitButton.x, quitButton.y);
        EXPECT_EQ(varnoktest::WaitFor(s.program()), 0);
    }
    {
        Session s;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = s.mainWindow();
        e.xclient.message_type = XInternAtom(s.x(), "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(s.x(), "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(s.x(), s.mainWindow(), False, NoEventMask, &e);
        XSync(s.x(), False);
        EXPECT_EQ(varnoktest::WaitFor(s.program()), 0);
    }
}

TEST(Varnokdemo, ABadFirstDataSetEndsWithOne)
{
    TempDir bad;
    bad.write("nice.20", "3 3 0 1 -1\n0 0 0\n");
    TempDir out;
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY set";
    SpawnedProgram program = varnoktest::Start({{"TAVHOME", ZAM_SOURCE_DIR "/data/tav"},
                                                {"TAVPATH", bad.path()},
                                                {"ZAMHOME", ZAM_SOURCE_DIR}},
                                               out.file("out"));
    EXPECT_EQ(varnoktest::WaitFor(program), 1);
    EXPECT_NE(varnoktest::ReadFile(out.file("out")).find("## "), std::string::npos);
}

TEST(Varnokdemo, AnUnreadableMapKeepsTheColours)
{
    TempDir bad;
    bad.write("mountain.map", "0 0 0\n1 1 1\n");
    Session s(bad.path());
    const auto before = s.view();
    const auto menu = s.grab(437, 543, 101, 20);
    s.choose(colormapMenu.x, colormapMenu.y, 1, 2);
    s.settle();
    // Drawn again, the relief keeps its colours up to the rendering's
    // rounding; a two-entry map would change them whole.
    EXPECT_EQ(Differing(before, s.view(), 24), 0);
    EXPECT_NE(s.output().find("mountain.map"), std::string::npos);
    // The menu shows the map in use again.
    EXPECT_EQ(Differing(menu, s.grab(437, 543, 101, 20)), 0);
}

TEST(Varnokdemo, RemovingBadDataCountsTrianglesAndDisablesTheButton)
{
    TempDir sets;
    // nice.20 stands for a 5 by 5 set with its centre sample bad.
    std::system(("cp " ZAM_SOURCE_DIR "/tests/terrain/fixtures/five_centre.dat " +
                 sets.file("nice.20")).c_str());
    Session s(sets.path());
    ASSERT_TRUE(s.has("faces 32"));
    s.click(removeBadData.x, removeBadData.y);
    EXPECT_TRUE(s.waitFor([&] { return s.has("faces 28"); }));
    // Insensitive now: another press changes nothing.
    std::size_t mark = s.mark();
    s.click(removeBadData.x, removeBadData.y);
    EXPECT_EQ(s.traceSince(mark).find("faces "), std::string::npos);
}

// The white pieces (pixels touching at a side or a corner) of a rectangle
// of the 3D area, from left to right.
struct Piece
{
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    std::vector<std::pair<int, int>> pixels;
    // Its pixels on its top and bottom rows.
    int on(int row) const
    {
        return int(std::count_if(pixels.begin(), pixels.end(),
                                 [row](const std::pair<int, int>& p) { return p.second == row; }));
    }
    // Its picture, a line of '#' and '.' per row.
    std::string picture() const
    {
        std::string text;
        for (int y = top; y <= bottom; y++) {
            for (int x = left; x <= right; x++)
                text += std::find(pixels.begin(), pixels.end(), std::make_pair(x, y)) !=
                                pixels.end()
                            ? '#'
                            : '.';
            text += '\n';
        }
        return text;
    }
};

std::vector<Piece> WhitePieces(const std::vector<Pixel>& view, int left, int top, int width,
                               int height)
{
    auto white = [&](int x, int y) {
        const Pixel& p = view[std::size_t(y * 670 + x)];
        return p.r > 200 && p.g > 200 && p.b > 200;
    };
    std::vector<Piece> pieces;
    std::vector<int> seen(std::size_t(width * height), 0);
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++) {
            if (!white(left + x, top + y) || seen[std::size_t(y * width + x)])
                continue;
            Piece piece;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[std::size_t(y * width + x)] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                piece.pixels.emplace_back(left + px, top + py);
                piece.left = std::min(piece.left, left + px);
                piece.right = std::max(piece.right, left + px);
                piece.top = std::min(piece.top, top + py);
                piece.bottom = std::max(piece.bottom, top + py);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int nx = px + dx, ny = py + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            !seen[std::size_t(ny * width + nx)] && white(left + nx, top + ny)) {
                            seen[std::size_t(ny * width + nx)] = 1;
                            todo.emplace_back(nx, ny);
                        }
                    }
            }
            pieces.push_back(piece);
        }
    return pieces;
}

// In the view, the invariant frame's unit is 335 pixels from the centre;
// a label's base line starts at the end of its tick, whose last pixel is
// in column 73.  The pieces of the altitude label of tick i that stand on
// its base row, from left to right: its glyphs, as long as none is drawn
// into another.
std::vector<Piece> AltitudeLabel(const std::vector<Pixel>& view, int i)
{
    const int left = 74, top = int(253.5 - (-0.5 + 0.1 * i) * 335) - 12;
    std::vector<Piece> pieces = WhitePieces(view, left, top, 50, 18), standing;
    int base = 0;
    for (const Piece& p : pieces)
        base = std::max(base, p.bottom);
    // The ground scale's labels, seen aslant, pass above some of them.
    for (const Piece& p : pieces)
        if (p.bottom == base)
            standing.push_back(p);
    return standing;
}

// The altitude scale's labels from "600 M" to "1000 M", clear of the
// relief: their digits, five pixels high, each one piece standing on the
// label's base row and reaching its cap row, and every 0 topped and
// bottomed by a run of pixels, where the 0s drew as "()", a pixel higher
// and lower than the digits beside them.
TEST(Varnokdemo, TheAltitudeLabelsShowTheirDigitsWhole)
{
    Session s;
    const std::vector<Pixel> view = s.view();
    ASSERT_EQ(view.size(), 670u * 507u);
    for (int i = 6; i <= 10; i++) {
        const std::string digits = std::to_string(100 * i);
        SCOPED_TRACE(digits + " M");
        std::vector<Piece> pieces = AltitudeLabel(view, i);
        // The digits first, in order, then the "M".
        EXPECT_GT(pieces.size(), digits.size()) << "digits drawn into each other";
        if (pieces.size() < digits.size())
            continue;
        for (std::size_t d = 0; d < digits.size(); d++) {
            SCOPED_TRACE(d);
            EXPECT_EQ(pieces[d].top, pieces[0].top);
            EXPECT_EQ(pieces[d].bottom, pieces[0].bottom);
            if (digits[d] == '0') {
                EXPECT_GE(pieces[d].on(pieces[d].top), 2);
                EXPECT_GE(pieces[d].on(pieces[d].bottom), 2);
            }
        }
    }
}

// The counters of a picture of '#' and '.' rows: the pieces of its dark
// pixels, touching at their sides, that no dark path from outside it
// reaches, each as the first and last row it spans.
std::vector<std::pair<int, int>> CountersOf(const std::vector<std::string>& rows)
{
    const int h = int(rows.size()), w = h ? int(rows[0].size()) : 0;
    std::vector<int> piece(std::size_t(w * h), -1);
    std::vector<std::pair<int, int>> spans;
    std::vector<bool> outside;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (rows[std::size_t(y)][std::size_t(x)] != '.' || piece[std::size_t(y * w + x)] >= 0)
                continue;
            const int n = int(spans.size());
            spans.emplace_back(y, y);
            outside.push_back(false);
            std::vector<std::pair<int, int>> todo{{x, y}};
            piece[std::size_t(y * w + x)] = n;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                spans[std::size_t(n)].first = std::min(spans[std::size_t(n)].first, py);
                spans[std::size_t(n)].second = std::max(spans[std::size_t(n)].second, py);
                for (auto [nx, ny] : {std::pair(px - 1, py), std::pair(px + 1, py),
                                      std::pair(px, py - 1), std::pair(px, py + 1)}) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        outside[std::size_t(n)] = true;
                        continue;
                    }
                    if (rows[std::size_t(ny)][std::size_t(nx)] == '.' &&
                        piece[std::size_t(ny * w + nx)] < 0) {
                        piece[std::size_t(ny * w + nx)] = n;
                        todo.emplace_back(nx, ny);
                    }
                }
            }
        }
    std::vector<std::pair<int, int>> counters;
    for (std::size_t n = 0; n < spans.size(); n++)
        if (!outside[n])
            counters.push_back(spans[n]);
    return counters;
}

// Every digit of the altitude scale, as the viewer shows it at its start
// size, has what tells it from the others, the 8 above all: its counters
// (a 0, a 6 and a 9 one, an 8 two, the others none; a 4 is too small to
// close its own), the 6's low with the opening above it on the right,
// the 9's high with the opening below it on the left, and the 0 round on
// both sides.  At five pixels the 0s drew as "D"s, and the hook of the 6
// and the tail of the 9 met their bowls, so that "600 M" read as "800 M".
// The labels "100 M" to "1000 M" hold all ten digits.
TEST(Varnokdemo, EveryLegendDigitShowsItsOwnShapeAtTheStartSize)
{
    Session s;
    const std::vector<Pixel> view = s.view();
    ASSERT_EQ(view.size(), 670u * 507u);
    std::vector<std::vector<std::string>> digit(10);
    for (int i = 1; i <= 10; i++) {
        const std::string text = std::to_string(100 * i);
        SCOPED_TRACE(text + " M");
        std::vector<Piece> glyphs = AltitudeLabel(view, i);
        ASSERT_GT(glyphs.size(), text.size()) << "digits drawn into each other";
        for (std::size_t d = 0; d < text.size(); d++) {
            std::vector<std::string>& rows = digit[std::size_t(text[d] - '0')];
            if (!rows.empty())
                continue;
            std::istringstream picture(glyphs[d].picture());
            for (std::string row; std::getline(picture, row);)
                rows.push_back(row);
        }
    }
    for (const auto& rows : digit)
        ASSERT_GE(rows.size(), 3u);
    auto picture = [&](int d) {
        std::string text = std::to_string(d) + " drawn as\n";
        for (const std::string& row : digit[std::size_t(d)])
            text += row + "\n";
        return text;
    };
    const int counters[10] = {1, 0, 0, 0, -1, 0, 1, 0, 2, 1};
    for (int d = 0; d < 10; d++) {
        const std::size_t closed = CountersOf(digit[std::size_t(d)]).size();
        if (counters[d] < 0)
            EXPECT_LT(closed, 2u) << picture(d);
        else
            EXPECT_EQ(closed, std::size_t(counters[d])) << picture(d);
    }
    // Rows from the top: the middle one starts the lower half.
    auto counter = [&](int d) {
        std::vector<std::pair<int, int>> all = CountersOf(digit[std::size_t(d)]);
        return all.size() == 1 ? all[0] : std::pair(-1, -1);
    };
    auto middle = [&](int d) { return int(digit[std::size_t(d)].size()) / 2; };
    // The rows strictly between two rows where the column is dark.
    auto openBetween = [&](int d, int from, int to, bool right) {
        for (int y = from + 1; y < to; y++) {
            const std::string& row = digit[std::size_t(d)][std::size_t(y)];
            if ((right ? row.back() : row.front()) == '.')
                return true;
        }
        return false;
    };
    const auto six = counter(6), nine = counter(9), zero = counter(0);
    EXPECT_GE(six.first, middle(6)) << "a 6 with its bowl not low: " << picture(6);
    EXPECT_TRUE(six.first > 0 && openBetween(6, 0, six.first, true))
        << "a 6 closed at its upper right: " << picture(6);
    EXPECT_TRUE(nine.second >= 0 && nine.second < middle(9))
        << "a 9 with its loop not high: " << picture(9);
    const int lastOfNine = int(digit[9].size()) - 1;
    EXPECT_TRUE(nine.second >= 0 && openBetween(9, nine.second, lastOfNine, false))
        << "a 9 closed at its lower left: " << picture(9);
    EXPECT_TRUE(zero.first >= 0 && zero.first < middle(0) && zero.second >= middle(0))
        << "a 0 not open from top to bottom: " << picture(0);
    // The 0's four corners are dark, its two sides lit half-way down.
    const std::vector<std::string>& o = digit[0];
    const std::string &first = o.front(), &last = o.back(), &half = o[o.size() / 2];
    EXPECT_TRUE(first.front() == '.' && first.back() == '.' && last.front() == '.' &&
                last.back() == '.' && half.front() == '#' && half.back() == '#')
        << "a 0 not round on both sides: " << picture(0);
}

} // namespace

}  // namespace varnokdemo_test
