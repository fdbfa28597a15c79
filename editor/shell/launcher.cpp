// The launcher forks twice: the first child forks the program's process
// and ends at once, so the editor reaps it straight away and the program,
// adopted by init, never stays a zombie, whatever the editor's other
// children do.  The program's process holds the write end of a pipe that
// closes on exec: the editor reads nothing when the exec succeeded, and the
// exec's error otherwise.  The program gets a session of its own and
// reads from /dev/null, as a job the shell puts in the background would:
// a Control-C or a read in the editor's terminal is the editor's alone.
// Between fork and exec only async-signal-safe calls are made, as the GL
// driver may have threads of its own.
#include "editor/shell/launcher.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void runProgram(const char* path, char* const argv[], int report)
{
    setsid();
    int input = open("/dev/null", O_RDONLY);
    if (input > 0) {
        dup2(input, 0);
        close(input);
    }
    execv(path, argv);
    int error = errno;
    ssize_t written = write(report, &error, sizeof error);
    (void)written;
    _exit(127);
}

// Reads until the pipe closes; what came is the exec's error.
bool execFailed(int fd)
{
    int error = 0;
    ssize_t got;
    do
        got = read(fd, &error, sizeof error);
    while (got < 0 && errno == EINTR);
    return got > 0;
}

} // namespace

EdtLaunchResult EdtLaunchProgram(const char* path)
{
    std::string name = path;
    name = name.substr(name.rfind('/') + 1);
    char* const argv[] = {name.data(), nullptr};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return EdtLaunchFailed;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        pid_t program = fork();
        if (program == 0)
            runProgram(path, argv, fds[1]);
        if (program < 0) {
            int error = errno;
            ssize_t written = write(fds[1], &error, sizeof error);
            (void)written;
        }
        _exit(0);
    }
    close(fds[1]);
    bool failed = child < 0 || execFailed(fds[0]);
    close(fds[0]);
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
            ;
    return failed ? EdtLaunchFailed : EdtLaunchStarted;
}
