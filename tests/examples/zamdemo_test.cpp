// zamdemo, the GUI toolkit's example, as a user runs it: "q" and Escape end
// it wherever the pointer rests in its window, over the report or over the
// panel of looks below it, also after a click on that panel, and under a
// window manager before any click, also with the pointer outside the
// window.  Each case runs the program on an X server of its own.
#include "spawned_program.h"
// Before Xlib, whose None would hide the test library's.
#include "private_server.h"
#include "screen.h"
#include "window_manager.h"

#include <X11/keysym.h>

#include <string>
#include <utility>

namespace zamdemo_test {

namespace {

// The height of the panel of looks at the bottom of the window.
constexpr int panelHeight = 176;

// zamdemo on the server; -1 when it could not start.
pid_t start(const std::string& display)
{
    return SpawnProgram(ZAM_BINARY_DIR "/bin/zamdemo", {"DISPLAY=", "ZAMHOME="},
                        {"ZAMHOME=" ZAM_SOURCE_DIR, "DISPLAY=" + display});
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
// program ended with; one still running at the deadline is killed.
int statusAfterKey(Display* x, Window window, Place place, KeySym key, pid_t pid)
{
    const auto [px, py] = middleOf(x, window, place);
    screen::PointerTo(x, window, px, py);
    screen::Key(x, XKeysymToKeycode(x, key));
    const int status = waiting::ExitStatus(pid);
    if (status < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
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
        pid_t pid = start(server.name());
        ASSERT_GT(pid, 0);
        Window window = screen::WaitForTitled(x, "Zamkit demo");
        ASSERT_NE(window, 0u);
        if (c.clickOnPanel) {
            const auto [px, py] = middleOf(x, window, overPanel);
            screen::Click(x, window, px, py);
        }
        EXPECT_EQ(statusAfterKey(x, window, c.place, c.key, pid), 0);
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
        pid_t pid = start(server.name());
        ASSERT_GT(pid, 0);
        Window window = manager.waitForFocused("Zamkit demo");
        ASSERT_NE(window, 0u);
        EXPECT_EQ(statusAfterKey(x, window, c.place, c.key, pid), 0);
    }
}

} // namespace zamdemo_test
