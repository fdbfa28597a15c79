// zamdemo, the GUI toolkit's example, as a user runs it: "q" and Escape end
// it wherever the pointer rests in its window, over the report or over the
// panel of looks below it, also after a click on that panel, and under a
// window manager before any click, also with the pointer outside the
// window; its panel of looks drawn whole, over another window and part by
// part.  Each case runs the program on an X server of its own.
#include "spawned_program.h"
// Before Xlib, whose None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "temporary_folder.h"
#include "window_manager.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zamdemo_test {

namespace {

// The height of the panel of looks at the bottom of the window.
constexpr int panelHeight = 176;

// zamdemo on the server, what it prints written to the file.
SpawnedProgram start(const std::string& display, const std::string& output = "/dev/null")
{
    return SpawnedProgram(Spawn({ZAM_BINARY_DIR "/bin/zamdemo"})
                              .set("ZAMHOME", ZAM_SOURCE_DIR)
                              .set("DISPLAY", display)
                              .outputAndErrors(output));
}

// How many times the text holds the word.
int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

// Where the pointer rests.
enum Place
{
    overReport,
    overPanel,
    // Below the window, on the root window.
    outside
};

// The middle of the report or of the panel below it, in the window; for
// outside, a point of the root window below it.
std::pair<int, int> middleOf(Display* x, Window window, Place place)
{
    XWindowAttributes a;
    XGetWindowAttributes(x, window, &a);
    switch (place) {
    case overReport:
        return {a.width / 2, 30};
    case overPanel:
        return {a.width / 2, a.height - panelHeight / 2};
    case outside:
        break;
    }
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(x, window, a.root, 0, 0, &rootX, &rootY, &child);
    return {a.width / 2, HeightOfScreen(a.screen) - rootY - 5};
}

// Types the key with the pointer resting there, and answers the status the
// program ended with, -1 when it still runs at the deadline.
int statusAfterKey(Display* x, Window window, Place place, KeySym key, SpawnedProgram& program)
{
    const auto [px, py] = middleOf(x, window, place);
    screen::PointerTo(x, window, px, py);
    screen::Key(x, XKeysymToKeycode(x, key));
    return program.exitStatus();
}

// The pixels of the panel of looks, as the server shows them.
std::vector<unsigned long> panelPixels(Display* x, Window window)
{
    XWindowAttributes a;
    XGetWindowAttributes(x, window, &a);
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(x, window, 0, a.height - panelHeight, unsigned(a.width),
                              unsigned(panelHeight), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int y = 0; y < panelHeight; y++)
        for (int px = 0; px < a.width; px++)
            pixels.push_back(XGetPixel(image, px, y));
    XDestroyImage(image);
    return pixels;
}

// Lays a window of the test over a part of the program's window, given in
// that window, and takes it away: the program is told to draw that part
// again.
void uncover(Display* x, Window window, int px, int py, unsigned width, unsigned height)
{
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(x, window, DefaultRootWindow(x), px, py, &rx, &ry, &child);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(x, DefaultScreen(x));
    Window cover = XCreateWindow(x, DefaultRootWindow(x), rx, ry, width, height, 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(x, cover);
    XSync(x, False);
    XDestroyWindow(x, cover);
    XSync(x, False);
}

} // namespace

TEST(Zamdemo, QOrEscapeEndsItWhereverThePointerRestsInItsWindow)
{
    const struct
    {
        const char* name;
        bool clickOnPanel;
        Place place;
        KeySym key;
    } cases[] = {
        {"q over the report", false, overReport, XK_q},
        {"q over the panel", false, overPanel, XK_q},
        {"Escape over the report after a click on the panel", true, overReport, XK_Escape},
        {"q over the panel after a click on it", true, overPanel, XK_q},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateServer server;
        ZAM_REQUIRE_SERVER(server.x());
        Display* x = server.x();
        SpawnedProgram program = start(server.name());
        ASSERT_TRUE(program.started());
        Window window = screen::WaitForTitled(x, "Zamkit demo");
        ASSERT_NE(window, 0u);
        if (c.clickOnPanel) {
            const auto [px, py] = middleOf(x, window, overPanel);
            screen::Click(x, window, px, py);
        }
        EXPECT_EQ(statusAfterKey(x, window, c.place, c.key, program), 0);
    }
}

// The window manager gives the new window the keyboard; none of its views
// has taken the keys yet, so they go where the pointer rests, as they do
// without a window manager, and to the report that fills the window when
// the pointer rests outside it.
TEST(Zamdemo, UnderAWindowManagerQOrEscapeEndsItBeforeAnyClick)
{
    const struct
    {
        const char* name;
        Place place;
        KeySym key;
    } cases[] = {
        {"q over the report", overReport, XK_q},
        {"Escape over the panel", overPanel, XK_Escape},
        {"q with the pointer outside the window", outside, XK_q},
        {"Escape with the pointer outside the window", outside, XK_Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateServer server;
        ZAM_REQUIRE_SERVER(server.x());
        Display* x = server.x();
        WindowManager manager(x, server.name());
        ZAM_REQUIRE_WINDOW_MANAGER(manager);
        SpawnedProgram program = start(server.name());
        ASSERT_TRUE(program.started());
        Window window = manager.waitForFocused("Zamkit demo");
        ASSERT_NE(window, 0u);
        EXPECT_EQ(statusAfterKey(x, window, c.place, c.key, program), 0);
    }
}

// Clicked once, so that its report holds the keys, then destroyed by
// another program as "xdotool windowclose" does: it ends as when its
// window is closed, without an X error, on a bare server and under a window
// manager.  The server may send the unmap that begins the destroy ahead of
// the rest; handled alone, it gave the report a focus-out that drew in the
// window that was gone.
TEST(Zamdemo, DestroyedByAnotherProgramAfterAClickItEndsWithoutAnXError)
{
    for (Desktop desktop : {bareServer, underWindowManager}) {
        SCOPED_TRACE(desktop == bareServer ? "bare server" : "under a window manager");
        PrivateServer server;
        ZAM_REQUIRE_SERVER(server.x());
        Display* x = server.x();
        std::unique_ptr<WindowManager> manager;
        if (desktop == underWindowManager) {
            manager = std::make_unique<WindowManager>(x, server.name());
            ZAM_REQUIRE_WINDOW_MANAGER(*manager);
        }
        const TemporaryFolder folder("zamdemo-output-");
        const std::string output = folder.file("output");
        SpawnedProgram program = start(server.name(), output);
        ASSERT_TRUE(program.started());
        Window window = manager ? manager->waitForFocused("Zamkit demo")
                                : screen::WaitForTitled(x, "Zamkit demo");
        ASSERT_NE(window, 0u);
        const auto [px, py] = middleOf(x, window, overReport);
        screen::Click(x, window, px, py);
        XSync(x, False);
        ASSERT_TRUE(waiting::UntilIdle(program.pid()));
        XDestroyWindow(x, window);
        XSync(x, False);
        EXPECT_EQ(program.exitStatus(), 0);
        std::ifstream in(output);
        const std::string printed((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(occurrences(printed, "button up"), 1) << printed;
        EXPECT_EQ(occurrences(printed, "X error"), 0) << printed;
    }
}

// Opened over another program's window under a window manager, the panel
// of looks shows whole, and it stays whole when a part of it is drawn
// again: each column was filled whole before the gadgets of the part were
// drawn, so every part drawn after the first wiped the rest of its column.
TEST(Zamdemo, ThePanelOfLooksShowsWholeOverAnotherWindowAndAfterAPartIsDrawnAgain)
{
    PrivateServer server;
    ZAM_REQUIRE_SERVER(server.x());
    Display* x = server.x();
    WindowManager manager(x, server.name());
    ZAM_REQUIRE_WINDOW_MANAGER(manager);
    // The other program's window, where the new one opens.
    Window below = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 900, 700, 0, 0,
                                       WhitePixel(x, DefaultScreen(x)));
    XStoreName(x, below, "below");
    XMapWindow(x, below);
    ASSERT_NE(manager.waitForFocused("below"), 0u);
    SpawnedProgram program = start(server.name());
    ASSERT_TRUE(program.started());
    Window window = manager.waitForFocused("Zamkit demo");
    ASSERT_NE(window, 0u);
    XSync(x, False);
    ASSERT_TRUE(waiting::UntilIdle(program.pid()));
    const std::vector<unsigned long> opened = panelPixels(x, window);

    // Drawn whole at once, when the whole window shows again.
    XWindowAttributes a;
    XGetWindowAttributes(x, window, &a);
    uncover(x, window, 0, 0, unsigned(a.width), unsigned(a.height));
    ASSERT_TRUE(waiting::UntilIdle(program.pid()));
    const std::vector<unsigned long> whole = panelPixels(x, window);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(opened == whole) << "the panel opened in pieces";

    // The left half of the panel shown again.
    uncover(x, window, 0, a.height - panelHeight, unsigned(a.width / 2), unsigned(panelHeight));
    EXPECT_TRUE(waiting::Until([&] { return panelPixels(x, window) == whole; }))
        << "a part drawn again wiped the rest";
}

} // namespace zamdemo_test
