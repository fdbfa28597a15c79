// A private Xvfb for the tests that start a program, so that the windows
// of tests running beside it neither cover the program's nor take the
// input meant for it, and no other test's server grab holds it up.
// Servers elsewhere on the machine may hold a number without its lock
// file: each try draws another number from a range few use, and the
// server is kept only if the connection reaches it.
#ifndef TESTS_PRIVATE_SERVER_H
#define TESTS_PRIVATE_SERVER_H

#include "waiting.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Skips a test whose private server could not be started, as may happen
// on a machine without Xvfb; under CI, where the server must start, fails
// it, so that a loaded machine cannot turn the test's checks into a pass.
#define ZAM_REQUIRE_SERVER(display)                                            \
    do {                                                                       \
        if (!(display)) {                                                      \
            if (const char* ci = std::getenv("CI"); ci && *ci)                 \
                GTEST_FAIL() << "Xvfb could not be started";                   \
            GTEST_SKIP() << "Xvfb could not be started";                       \
        }                                                                      \
    } while (0)

class PrivateServer
{
public:
    // screen: Xvfb's -screen geometry, width x height x depth.
    explicit PrivateServer(const char* screen = "1024x768x24") : screen_(screen)
    {
        // A server that dies as it starts must fail the connection, not
        // end the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        std::random_device seed;
        std::uniform_int_distribution<int> numbers(200, 899);
        // Servers that end at once tend to come several in a row on a
        // loaded machine: new numbers are tried until the deadline.
        waiting::Until([&] { return start(numbers(seed)); }, std::chrono::milliseconds(200));
    }
    ~PrivateServer()
    {
        if (x_)
            XCloseDisplay(x_);
        stop();
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The test's connection, and ":N" for the programs it starts; null and
    // "" when no server could be started.
    Display* x() const { return x_; }
    const std::string& name() const { return name_; }
    // The server's process, -1 when none runs.
    pid_t pid() const { return server_; }

private:
    // Whether the server on the number answers the test's connection.
    bool start(int number)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        char log[] = "/tmp/zam-xvfb-XXXXXX";
        int logFd = mkstemp(log);
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> words = {"/usr/bin/Xvfb", ":" + std::to_string(number),
                                          "-displayfd", fd, "-nolisten", "tcp", "-noreset",
                                          "-screen", "0", screen_};
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (logFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, logFd, 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        bool started =
            posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started)
            server_ = -1;
        // Ready when it has written its number and a newline, in two
        // writes: closing the pipe between them would end it.  A server
        // that cannot listen ends without a word.
        std::string said;
        char chunk[32];
        for (ssize_t got; started && said.find('\n') == std::string::npos &&
                          (got = read(fds[0], chunk, sizeof chunk)) > 0;)
            said.append(chunk, std::size_t(got));
        close(fds[0]);
        const bool ready = said.find('\n') != std::string::npos;
        name_ = ":" + std::to_string(number);
        // A loaded machine can keep a listening server from answering for
        // a while: wait for it as for any other state, unless it ends.
        if (ready)
            waiting::Until([&] { return (x_ = XOpenDisplay(name_.c_str())) != nullptr || ended(); },
                           std::chrono::milliseconds(100));
        struct ucred peer{};
        socklen_t size = sizeof peer;
        if (x_ && (getsockopt(ConnectionNumber(x_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
                   peer.pid != server_)) {
            XCloseDisplay(x_);
            x_ = nullptr;
        }
        if (!x_) {
            // One that gave its number and then ended says why.
            if (ready && server_ < 0 && logFd >= 0)
                report(logFd);
            name_.clear();
            stop();
        }
        if (logFd >= 0) {
            close(logFd);
            unlink(log);
        }
        return x_ != nullptr;
    }

    // Whether the server has ended; then it is reaped and its status kept.
    bool ended()
    {
        if (server_ <= 0 || waitpid(server_, &status_, WNOHANG) != server_)
            return false;
        server_ = -1;
        return true;
    }

    void stop()
    {
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, &status_, 0);
        server_ = -1;
    }

    void report(int logFd) const
    {
        std::string said;
        char chunk[512];
        for (ssize_t got; (got = pread(logFd, chunk, sizeof chunk, off_t(said.size()))) > 0;)
            said.append(chunk, std::size_t(got));
        std::string how = WIFSIGNALED(status_)
                              ? "signal " + std::to_string(WTERMSIG(status_))
                              : "status " + std::to_string(WEXITSTATUS(status_));
        std::fprintf(stderr, "private X server %s ended (%s) after it started:\n%s\n",
                     name_.c_str(), how.c_str(), said.c_str());
    }

    const char* screen_;
    std::string name_;
    Display* x_ = nullptr;
    pid_t server_ = -1;
    int status_ = 0;
};

#endif
