// A private Xvfb for the tests that start a program, so that the windows
// of tests running beside it neither cover the program's nor take the
// input meant for it, and no other test's server grab holds it up.
// Servers elsewhere on the machine may hold a number without its lock
// file: each try draws another number from a range few use, and the
// server is kept only if the connection reaches it.
#ifndef TESTS_PRIVATE_SERVER_H
#define TESTS_PRIVATE_SERVER_H

#include "spawned_program.h"
#include "temporary_folder.h"
#include "waiting.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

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
        if (access(program, X_OK) != 0)
            return;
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
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The test's connection, and ":N" for the programs it starts; null and
    // "" when no server could be started.
    Display* x() const { return x_; }
    const std::string& name() const { return name_; }
    // The server's process, -1 when none runs.
    pid_t pid() const { return server_.pid(); }

private:
    // Whether the server on the number answers the test's connection.
    bool start(int number)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        std::string log = TemporaryName("zam-xvfb-");
        int logFd = mkstemp(log.data());
        server_ = SpawnedProgram(Spawn({program, ":" + std::to_string(number), "-displayfd",
                                        std::to_string(fds[1]), "-nolisten", "tcp", "-noreset",
                                        "-screen", "0", screen_})
                                     .output("/dev/null")
                                     .errors(logFd >= 0 ? log : "")
                                     .descriptor(fds[1], fds[1]));
        close(fds[1]);
        // Ready when it has written its number and a newline, in two
        // writes: closing the pipe between them would end it.  A server
        // that cannot listen ends without a word; one that says nothing
        // by the deadline is given up.
        std::string said;
        bool closed = !server_.started();
        waiting::Until([&] {
            pollfd output{fds[0], POLLIN, 0};
            if (!closed && poll(&output, 1, 0) > 0) {
                char chunk[32];
                const ssize_t got = read(fds[0], chunk, sizeof chunk);
                if (got > 0)
                    said.append(chunk, std::size_t(got));
                closed = got <= 0;
            }
            return closed || said.find('\n') != std::string::npos;
        });
        close(fds[0]);
        const bool ready = said.find('\n') != std::string::npos;
        name_ = ":" + std::to_string(number);
        // A loaded machine can keep a listening server from answering for
        // a while: wait for it as for any other state, unless it ends.
        if (ready)
            waiting::Until(
                [&] { return (x_ = XOpenDisplay(name_.c_str())) != nullptr || !server_.running(); },
                std::chrono::milliseconds(100));
        struct ucred peer{};
        socklen_t size = sizeof peer;
        if (x_ && (getsockopt(ConnectionNumber(x_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
                   peer.pid != server_.pid())) {
            XCloseDisplay(x_);
            x_ = nullptr;
        }
        if (!x_) {
            // One that gave its number and then ended says why.
            if (ready && !server_.running() && logFd >= 0)
                report(logFd);
            name_.clear();
            server_.stop();
        }
        if (logFd >= 0) {
            close(logFd);
            unlink(log.c_str());
        }
        return x_ != nullptr;
    }

    void report(int logFd)
    {
        std::string said;
        char chunk[512];
        for (ssize_t got; (got = pread(logFd, chunk, sizeof chunk, off_t(said.size()))) > 0;)
            said.append(chunk, std::size_t(got));
        const int status = server_.exitStatus();
        std::string how = status >= 1000 ? "signal " + std::to_string(status - 1000)
                                         : "status " + std::to_string(status);
        std::fprintf(stderr, "private X server %s ended (%s) after it started:\n%s\n",
                     name_.c_str(), how.c_str(), said.c_str());
    }

    static constexpr const char* program = "/usr/bin/Xvfb";

    const char* screen_;
    std::string name_;
    Display* x_ = nullptr;
    SpawnedProgram server_;
};

#endif
