// The launcher forks once: the program is the editor's child, so the
// editor reaps it itself, whatever process would adopt an orphan (an init
// or a session's subreaper that may never wait for it).  Ended programs
// are waited for from a toolkit timer, each by its own id: the loop never
// blocks on a program, and no child that another part of the editor waits
// for is taken from it.  The program holds the write end of a pipe that
// closes on exec: the editor reads nothing when the exec succeeded, and
// the exec's error otherwise.  The program gets a session of its own and
// reads from /dev/null, as a job the shell puts in the background would:
// a Control-C or a read in the editor's terminal is the editor's alone.
// Between fork and exec only async-signal-safe calls are made, as the GL
// driver may have threads of its own.
#include "editor/shell/launcher.h"

#include <tav/director.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Waits for the started programs that have ended, a few times a second
// while any is running.
class Reaper : public TavTimer
{
public:
    void add(pid_t program)
    {
        running_.push_back(program);
        if (!isRunning())
            run(0, period);
    }
    void activate() override
    {
        // 0 for a program still running; -1 for one that another has
        // reaped, which is gone as well.
        auto ended = [](pid_t program) { return waitpid(program, nullptr, WNOHANG) != 0; };
        running_.erase(std::remove_if(running_.begin(), running_.end(), ended), running_.end());
        if (!running_.empty())
            run(0, period);
    }

private:
    static constexpr int period = 250;
    std::vector<pid_t> running_;
};

// Never deleted: at exit the toolkit's list of timers may go first.
Reaper& reaper()
{
    static Reaper* one = new Reaper;
    return *one;
}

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
    pid_t program = fork();
    if (program == 0) {
        close(fds[0]);
        runProgram(path, argv, fds[1]);
    }
    close(fds[1]);
    bool failed = program < 0 || execFailed(fds[0]);
    close(fds[0]);
    if (program > 0)
        reaper().add(program);
    return failed ? EdtLaunchFailed : EdtLaunchStarted;
}
