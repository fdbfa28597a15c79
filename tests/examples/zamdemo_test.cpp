// zamdemo, the GUI toolkit's example, as a user runs it: "q" and Escape end
// it wherever the pointer rests in its window, over the report or over the
// panel of looks below it, also after a click on that panel.  Each case
// runs the program on an X server of its own.
#include "spawned_program.h"
// Before Xlib, whose None would hide the test library's.
#include "private_server.h"
#include "screen.h"

#include <X11/keysym.h>

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace zamdemo_test {

namespace {

// The height of the panel of looks at the bottom of the window.
constexpr int panelHeight = 176;

// zamdemo on the server, its report thrown away; -1 when it could not
// start.
pid_t start(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; e++)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "ZAMHOME=", 8) != 0 &&
            std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.push_back(*e);
    env.push_back("ASAN_OPTIONS=" + SpawnedSanitizerOptions());
    env.push_back("ZAMHOME=" ZAM_SOURCE_DIR);
    env.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char program[] = ZAM_BINARY_DIR "/bin/zamdemo";
    char* argv[] = {program, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

TEST(Zamdemo, QOrEscapeEndsItWhereverThePointerRestsInItsWindow)
{
    const struct
    {
        const char* name;
        bool clickOnPanel;
        bool overPanel;
        KeySym key;
    } cases[] = {
        {"q over the report", false, false, XK_q},
        {"q over the panel", false, true, XK_q},
        {"Escape over the report after a click on the panel", true, false, XK_Escape},
        {"q over the panel after a click on it", true, true, XK_q},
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
        XWindowAttributes a;
        XGetWindowAttributes(x, window, &a);
        const int panelY = a.height - panelHeight / 2;
        if (c.clickOnPanel)
            screen::Click(x, window, a.width / 2, panelY);
        screen::PointerTo(x, window, a.width / 2, c.overPanel ? panelY : 30);
        screen::Key(x, XKeysymToKeycode(x, c.key));
        const int status = waiting::ExitStatus(pid);
        if (status < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_EQ(status, 0);
    }
}

} // namespace zamdemo_test
