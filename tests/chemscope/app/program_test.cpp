// The molecule viewer as a user meets it: started on its own X server,
// watched through its windows' names, sizes, hints and pixels, and driven
// with real pointer input.
// GoogleTest first: Xlib's macros would otherwise clash with its names.
#include <gtest/gtest.h>

#include "programsession.h"
#include "temporary_folder.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <set>
#include <thread>

namespace program_test {

namespace {

using namespace chemapp;

const std::string dataDir = ZAM_SOURCE_DIR "/data/tav";
const RGB black{0, 0, 0}, grey{150, 150, 150}, white{255, 255, 255};

// Places of the main panel's controls, as laid out at 653 by 500.
struct Place
{
    int x, y;
};
const Place moleculeMenu{558, 29}, opaqueToggle{559, 70}, spinToggle{559, 94},
    hydrogenToggle{558, 161}, othersToggle{558, 205}, aboutButton{558, 459},
    quitButton{558, 485};
Place ModeToggle(int mode)
{
    return {557, 250 + 22 * mode};
}
// The 3D area, and the rectangles of controls compared before and after.
const XRectangle area{2, 2, 464, 494}, menuBox{482, 19, 153, 20}, opaqueBox{483, 62, 153, 17},
    quitBox{471, 474, 174, 23}, aboutBox{471, 448, 174, 23}, columnBox{471, 2, 174, 418};

std::set<RGB> Colours(const Picture& picture)
{
    return std::set<RGB>(picture.pixels.begin(), picture.pixels.end());
}

// The viewer running on a private server, its main window shown.
class ChemscopeRun : public ::testing::Test
{
protected:
    // A skip in SetUp, unlike one in a helper, also skips the test's body.
    void SetUp() override
    {
        ZAM_REQUIRE_SERVER(server.x());
    }
    void start(std::map<std::string, std::string> environment = {{"TAVHOME", dataDir}})
    {
        environment["DISPLAY"] = server.name();
        program = std::make_unique<Program>(environment);
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(WaitFor([&] {
            main = FindWindow(x(), "Molecule Viewer");
            return main && IsMapped(x(), main) && Colours(picture()).size() > 1;
        })) << program->output();
    }
    Display* x() const { return server.x(); }
    Picture picture(const XRectangle& r = area) const
    {
        return Grab(x(), main, r.x, r.y, r.width, r.height);
    }
    void click(const Place& p) { Click(x(), main, p.x, p.y); }
    // Chooses the menu's item by its place in the list.
    void chooseMolecule(int item)
    {
        click(moleculeMenu);
        Window popup = 0;
        ASSERT_TRUE(WaitFor([&] {
            popup = FindWindow(x(), "ZamPopupMenu");
            return popup && IsMapped(x(), popup);
        }));
        Click(x(), popup, Geometry(x(), popup).width / 2, 12 + 20 * item);
    }
    bool titled(const std::string& title)
    {
        return WaitFor([&] { return WindowName(x(), main) == title; });
    }
    // The 3D area once the program has drawn what it was asked to: the
    // same picture twice in a row, each read when the program and its
    // server had both done all they were given.
    Picture settled()
    {
        Picture last;
        WaitFor([&] {
            XSync(x(), False);
            waiting::UntilIdle(program->pid());
            waiting::UntilIdle(server.pid());
            Picture now = picture();
            bool same = now == last;
            last = now;
            return same;
        });
        return last;
    }
    // A new folder of the test's own, removed with the fixture.
    std::string newFolder() { return folders.emplace_back("chemscope_data_").path(); }
    std::string dirWith(const std::string& file, const std::string& fixture)
    {
        std::string dir = newFolder();
        std::filesystem::copy_file(ZAM_SOURCE_DIR "/tests/chemscope/fixtures/" + fixture,
                                   dir + "/" + file);
        return dir;
    }

    PrivateServer server{"1280x1024x24"};
    std::unique_ptr<Program> program;
    Window main = 0;
    std::list<TemporaryFolder> folders;
};

TEST(ChemscopeProgram, WithoutDisplayReportsItAndEnds255)
{
    // No DISPLAY at all, and one that no server answers.
    for (const std::map<std::string, std::string>& environment :
         {std::map<std::string, std::string>{{"TAVHOME", dataDir}},
          std::map<std::string, std::string>{{"DISPLAY", ":65000"}, {"TAVHOME", dataDir}}}) {
        Program program(environment);
        EXPECT_EQ(program.waitForExit(), 255);
        EXPECT_NE(program.output().find("## Couldn't create display"), std::string::npos)
            << program.output();
    }
}

TEST_F(ChemscopeRun, StartsOnBenzeneInLinesCentredInTheArea)
{
    start();
    EXPECT_TRUE(titled("Molecule Viewer : 12 atoms, 12 bonds")) << WindowName(x(), main);
    XRectangle size = Geometry(x(), main);
    EXPECT_EQ(size.width, 653);
    EXPECT_EQ(size.height, 500);

    Picture shown = settled();
    // Carbon-carbon bonds grey, carbon-hydrogen bonds half grey, half
    // white, nothing else on the black background.
    EXPECT_EQ(Colours(shown), (std::set<RGB>{black, grey, white}));
    int left = shown.width, right = -1, top = shown.height, bottom = -1;
    for (int py = 0; py < shown.height; py++)
        for (int px = 0; px < shown.width; px++)
            if (shown.at(px, py) != black) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    EXPECT_NEAR((left + right) / 2.0, shown.width / 2.0, 2.5);
    EXPECT_NEAR((top + bottom) / 2.0, shown.height / 2.0, 2.5);
}

TEST_F(ChemscopeRun, AboutOpensAtThePointerFixedInSizeAndTransientAndCloses)
{
    start();
    Window about = FindWindow(x(), "About");
    ASSERT_NE(about, 0u);
    EXPECT_FALSE(IsMapped(x(), about));

    click(aboutButton);
    ASSERT_TRUE(WaitFor([&] { return IsMapped(x(), about); }));
    XRectangle at = Geometry(x(), about), mainAt = Geometry(x(), main);
    EXPECT_EQ(at.width, 300);
    EXPECT_EQ(at.height, 100);
    // Centred on the pointer, within the windows' borders.
    EXPECT_NEAR(at.x + 150, mainAt.x + aboutButton.x, 1);
    EXPECT_NEAR(at.y + 50, mainAt.y + aboutButton.y, 1);

    XSizeHints hints;
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x(), about, &hints, &supplied));
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    EXPECT_EQ(hints.min_width, 300);
    EXPECT_EQ(hints.max_width, 300);
    EXPECT_EQ(hints.min_height, 100);
    EXPECT_EQ(hints.max_height, 100);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(x(), about, &owner));
    EXPECT_EQ(owner, main);

    Click(x(), about, 149, 86);
    EXPECT_TRUE(WaitFor([&] { return !IsMapped(x(), about); }));
    EXPECT_EQ(program->exitStatus(), -1);
}

// The About panel destroyed by another program, as "xdotool windowclose"
// does, while hidden or shown: "About" shows it again, drawn as before,
// and "Close" hides it; no X error.
TEST_F(ChemscopeRun, AboutDestroyedByAnotherProgramShowsAgainAtTheNextAbout)
{
    start();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "destroyed while shown" : "destroyed while hidden");
        Window about = FindWindow(x(), "About");
        ASSERT_NE(about, 0u);
        click(aboutButton);
        ASSERT_TRUE(WaitFor([&] { return IsMapped(x(), about); }));
        XSync(x(), False);
        waiting::UntilIdle(program->pid());
        const Picture before = Grab(x(), about, 0, 0, 300, 100);
        if (!shown) {
            Click(x(), about, 149, 86);
            ASSERT_TRUE(WaitFor([&] { return !IsMapped(x(), about); }));
        }
        XDestroyWindow(x(), about);
        XSync(x(), False);
        waiting::UntilIdle(program->pid());

        click(aboutButton);
        Window again = 0;
        ASSERT_TRUE(WaitFor([&] {
            again = FindWindow(x(), "About");
            return again && IsMapped(x(), again);
        }));
        EXPECT_TRUE(WaitFor([&] { return Grab(x(), again, 0, 0, 300, 100) == before; }))
            << "not drawn as it was";
        Window owner = 0;
        ASSERT_TRUE(XGetTransientForHint(x(), again, &owner));
        EXPECT_EQ(owner, main);
        Click(x(), again, 149, 86);
        EXPECT_TRUE(WaitFor([&] { return !IsMapped(x(), again); }));
    }
    EXPECT_EQ(program->exitStatus(), -1);
    EXPECT_EQ(program->output().find("X error"), std::string::npos) << program->output();
}

// The molecule list destroyed by another program while it is open, as
// "xdotool windowclose" does: the list closes, leaving the pointer and the
// keyboard free, and the next click on the menu opens it again, drawn as
// before, its items choosing; no X error.
TEST_F(ChemscopeRun, TheMoleculeListDestroyedByAnotherProgramOpensAgainAndChooses)
{
    start();
    auto openList = [&] {
        Window list = 0;
        WaitFor([&] {
            list = FindWindow(x(), "ZamPopupMenu");
            return list && IsMapped(x(), list);
        });
        return list;
    };
    click(moleculeMenu);
    const Window gone = openList();
    ASSERT_NE(gone, 0u);
    XSync(x(), False);
    waiting::UntilIdle(program->pid());
    const XRectangle size = Geometry(x(), gone);
    const Picture before = Grab(x(), gone, 0, 0, size.width, size.height);
    XDestroyWindow(x(), gone);
    XSync(x(), False);
    const Window root = DefaultRootWindow(x());
    EXPECT_TRUE(WaitFor([&] {
        const bool free = XGrabPointer(x(), root, False, 0, GrabModeAsync, GrabModeAsync, None,
                                       None, CurrentTime) == GrabSuccess &&
                          XGrabKeyboard(x(), root, False, GrabModeAsync, GrabModeAsync,
                                        CurrentTime) == GrabSuccess;
        XUngrabPointer(x(), CurrentTime);
        XUngrabKeyboard(x(), CurrentTime);
        XSync(x(), False);
        return free;
    })) << "the pointer or the keyboard stayed grabbed";

    // A press the server makes past the double click of the first click.
    MoveTo(x(), main, moleculeMenu.x, moleculeMenu.y);
    XTestFakeButtonEvent(x(), 1, True, 250);
    XTestFakeButtonEvent(x(), 1, False, CurrentTime);
    XFlush(x());
    const Window again = openList();
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(WaitFor([&] { return Grab(x(), again, 0, 0, size.width, size.height) == before; }))
        << "not drawn as it was";
    // Past the double click after the open, whose release keeps the list.
    MoveTo(x(), again, size.width / 2, 12 + 20 * 2);
    XTestFakeButtonEvent(x(), 1, True, 250);
    XTestFakeButtonEvent(x(), 1, False, CurrentTime);
    XFlush(x());
    EXPECT_TRUE(titled("Molecule Viewer : 13 atoms, 12 bonds")) << WindowName(x(), main);
    EXPECT_EQ(program->exitStatus(), -1);
    EXPECT_EQ(program->output().find("X error"), std::string::npos) << program->output();
}

TEST_F(ChemscopeRun, ChoosingAMoleculeRetitlesAndReturnsToLinesWithOpaqueSet)
{
    start();
    Picture opaqueSet = picture(opaqueBox);
    click(ModeToggle(2));
    // Shaded spheres: many colours, and "Opaque" cleared.
    ASSERT_TRUE(WaitFor([&] { return Colours(picture()).size() > 10; }));
    EXPECT_NE(picture(opaqueBox), opaqueSet);

    chooseMolecule(2);
    EXPECT_TRUE(titled("Molecule Viewer : 13 atoms, 12 bonds")) << WindowName(x(), main);
    const std::set<RGB> lineColours{black, grey, white, {240, 0, 0}, {143, 143, 255}};
    EXPECT_TRUE(WaitFor([&] {
        std::set<RGB> shown = Colours(picture());
        return shown.size() > 3 &&
               std::includes(lineColours.begin(), lineColours.end(), shown.begin(), shown.end());
    })) << Colours(picture()).size() << " colours";
    EXPECT_EQ(picture(opaqueBox), opaqueSet);
}

// Return and space typed over the window right after a choice, with nothing
// clicked between, go to the option menu, which kept the keys: Return does
// nothing there and the space opens its list.  Nothing reads the molecule
// again: its file is replaced by benzene's once chosen, so a second reading
// would show in the title before the list opens.
TEST_F(ChemscopeRun, KeysTypedAfterAMoleculeIsChosenStayWithItsMenuAndReadNothingAgain)
{
    const std::string dir = newFolder();
    std::filesystem::copy_file(dataDir + "/alanin.alc", dir + "/alanin.alc");
    start({{"TAVHOME", dataDir}, {"TAVPATH", dir}});
    chooseMolecule(2);
    const std::string chosen = "Molecule Viewer : 13 atoms, 12 bonds";
    ASSERT_TRUE(titled(chosen)) << WindowName(x(), main);
    std::filesystem::copy_file(dataDir + "/benzene.alc", dir + "/next.alc");
    std::filesystem::rename(dir + "/next.alc", dir + "/alanin.alc");
    const Window popup = FindWindow(x(), "ZamPopupMenu");
    ASSERT_TRUE(WaitFor([&] { return !IsMapped(x(), popup); }));

    MoveTo(x(), main, columnBox.x + 20, columnBox.y + columnBox.height - 10);
    for (KeySym key : {XK_Return, XK_space}) {
        const KeyCode code = XKeysymToKeycode(x(), key);
        XTestFakeKeyEvent(x(), code, True, CurrentTime);
        XTestFakeKeyEvent(x(), code, False, CurrentTime);
    }
    XFlush(x());
    const bool opened =
        WaitFor([&] { return IsMapped(x(), popup) || WindowName(x(), main) != chosen; });
    EXPECT_EQ(WindowName(x(), main), chosen);
    EXPECT_TRUE(opened && IsMapped(x(), popup));
}

TEST_F(ChemscopeRun, AMoleculeThatCannotBeReadLeavesTheShownOneAndItsMenuItem)
{
    start({{"TAVHOME", dataDir}, {"TAVPATH", dirWith("asprin.alc", "bad_header.alc")}});
    Picture before = settled(), menuBefore = picture(menuBox);

    chooseMolecule(1);
    EXPECT_TRUE(WaitFor([&] { return program->output().find("asprin.alc") != std::string::npos; }))
        << program->output();
    EXPECT_NE(program->output().find("## Bad molecule file"), std::string::npos);
    EXPECT_TRUE(WaitFor([&] { return picture(menuBox) == menuBefore; }));
    EXPECT_EQ(settled(), before);
    EXPECT_EQ(WindowName(x(), main), "Molecule Viewer : 12 atoms, 12 bonds");

    // The menu still works for a good molecule.
    chooseMolecule(2);
    EXPECT_TRUE(titled("Molecule Viewer : 13 atoms, 12 bonds")) << WindowName(x(), main);
}

TEST_F(ChemscopeRun, WithoutAGoodFirstMoleculeItEndsWithStatus1AfterTheMessage)
{
    struct Case
    {
        std::string tavHome, message;
    };
    const Case cases[] = {
        {newFolder(), "## Can't find file benzene.alc."},
        {dirWith("benzene.alc", "short.alc"), "## Bad molecule file benzene.alc"},
    };
    for (const Case& c : cases) {
        Program run({{"DISPLAY", server.name()}, {"TAVHOME", c.tavHome}});
        EXPECT_EQ(run.waitForExit(), 1) << c.message;
        EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
        EXPECT_EQ(FindWindow(x(), "Molecule Viewer"), 0u);
    }
}

TEST_F(ChemscopeRun, LayerTogglesHideAndShowTheirElements)
{
    start();
    Picture lines = settled();
    ASSERT_TRUE(Colours(lines).count(white));
    click(hydrogenToggle);
    EXPECT_FALSE(Colours(settled()).count(white));
    click(hydrogenToggle);
    EXPECT_EQ(settled(), lines);
    // Benzene has no element beyond carbon, oxygen and hydrogen.
    click(othersToggle);
    EXPECT_EQ(settled(), lines);
}

TEST_F(ChemscopeRun, QuitEndsWithStatus0)
{
    start();
    click(quitButton);
    EXPECT_EQ(program->waitForExit(), 0) << program->output();
}

TEST_F(ChemscopeRun, ResizingKeepsTheColumnRightTheButtonsLowAndGrowsThe3DView)
{
    start();
    Picture column = picture(columnBox), quit = picture(quitBox), about = picture(aboutBox);
    XResizeWindow(x(), main, 853, 600);
    XSync(x(), False);
    auto moved = [](XRectangle r, int dx, int dy) {
        r.x = short(r.x + dx);
        r.y = short(r.y + dy);
        return r;
    };
    EXPECT_TRUE(WaitFor([&] {
        return picture(moved(columnBox, 200, 0)) == column &&
               picture(moved(quitBox, 200, 100)) == quit &&
               picture(moved(aboutBox, 200, 100)) == about;
    }));
    // The molecule is drawn across the larger view: its pixels reach past
    // the old area's size.
    XRectangle larger{2, 2, 664, 594};
    EXPECT_TRUE(WaitFor([&] {
        Picture shown = picture(larger);
        int right = 0, bottom = 0;
        for (int py = 0; py < shown.height; py++)
            for (int px = 0; px < shown.width; px++)
                if (shown.at(px, py) != black) {
                    right = std::max(right, px);
                    bottom = std::max(bottom, py);
                }
        return right > area.width && bottom > area.height;
    }));
}

TEST_F(ChemscopeRun, ASpinningMoleculeKeepsTurningAfterTheDragAndAStillOneStays)
{
    start();
    // A spinning molecule goes on changing its picture long after the
    // drag's own few redraws; a still one, once settled, keeps it for a
    // second.
    auto turns = [&](bool spinning) {
        Drag(x(), main, 200, 250, 260, 230, 3);
        Picture last = spinning ? picture() : settled();
        int changes = 0;
        auto changed = [&] {
            Picture now = picture();
            changes += now != last;
            last = now;
            return changes > 12;
        };
        if (spinning)
            return WaitFor(changed);
        const auto end = waiting::Clock::now() + std::chrono::seconds(1);
        while (waiting::Clock::now() < end && !changed())
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return changes == 0;
    };
    EXPECT_TRUE(turns(false));
    click(spinToggle);
    EXPECT_TRUE(turns(true));
    click(spinToggle);
    EXPECT_TRUE(turns(false));
}

} // namespace

}  // namespace program_test
