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
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
        for (int attempt = 0; attempt < 6 && !x_; attempt++)
            start(numbers(seed));
    }
    ~PrivateServer()
    {
        if (x_)
            XCloseDisplay(x_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The test's connection, and ":N" for the programs it starts; null and
    // "" when no server could be started.
    Display* x() const { return x_; }
    const std::string& name() const { return name_; }

private:
    void start(int number)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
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
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        bool started =
            posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Ready when it writes its number; a server that cannot listen ends.
        char ready[32] = {};
        ssize_t n = started ? read(fds[0], ready, sizeof ready - 1) : 0;
        close(fds[0]);
        name_ = ":" + std::to_string(number);
        // A loaded machine can keep a listening server from answering for
        // a while: wait for it as for any other state.
        if (n > 0)
            waiting::Until([&] { return (x_ = XOpenDisplay(name_.c_str())) != nullptr; },
                           std::chrono::milliseconds(100));
        struct ucred peer{};
        socklen_t size = sizeof peer;
        if (x_ && (getsockopt(ConnectionNumber(x_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
                   peer.pid != server_)) {
            XCloseDisplay(x_);
            x_ = nullptr;
        }
        if (!x_) {
            name_.clear();
            if (started) {
                kill(server_, SIGTERM);
                waitpid(server_, nullptr, 0);
                server_ = -1;
            }
        }
    }

    const char* screen_;
    std::string name_;
    Display* x_ = nullptr;
    pid_t server_ = -1;
};

#endif
