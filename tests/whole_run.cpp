// whole_run PROGRAM [ARGUMENTS...]: runs a GoogleTest program and fails
// when the program ends before its checks are done.
//
// All the checks of a test program run in one process, so a check that
// ends the process (a quit that calls exit(0), an _exit in code under
// test) silently takes the checks after it along, and a status of 0 would
// have CTest count the program passed.  GoogleTest writes the file that
// TEST_PREMATURE_EXIT_FILE names when its checks start and removes it when
// they are all done; whatever way the process ended, a file left behind
// says that it ended early.  The file is made here before the program
// starts, so a program that ends before its checks even begin is caught
// too.
//
// The runner ends as the program did (its status, or the signal that
// ended it), except that a program that ended early with status 0 fails
// with status 1; an early end is reported with the program's name.  The
// program dies with the runner, so that a test bound that stops the runner
// stops it too.  Given a folder for GoogleTest's reports, each run writes
// its own report there.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A new empty file for GoogleTest's mark; its name.
std::string makeMarkFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/whole_run.XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0) {
        std::fprintf(stderr, "whole_run: cannot make a file in %s: %s\n", name.c_str(),
                     std::strerror(errno));
        std::exit(1);
    }
    close(fd);
    return name;
}

// Starts the program; its pid, or -1.
pid_t start(char** argv)
{
    const pid_t runner = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The runner may have gone between the fork and the call above.
        if (getppid() != runner)
            _exit(1);
        execvp(argv[0], argv);
        std::fprintf(stderr, "whole_run: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0)
        std::fprintf(stderr, "whole_run: cannot start %s: %s\n", argv[0], std::strerror(errno));
    return pid;
}

// Gives the program a report of its own when GoogleTest's output names a
// folder ("xml:FOLDER/"): GoogleTest picks a free name there by itself,
// but the shards of one program start together and would all pick the
// same one.
void ownReport(const char* program)
{
    const char* output = std::getenv("GTEST_OUTPUT");
    const std::string folder = output ? output : "";
    const std::size_t colon = folder.find(':');
    if (colon == std::string::npos || folder.back() != '/')
        return;
    const char* slash = std::strrchr(program, '/');
    const std::string report = folder + (slash ? slash + 1 : program) + "-" +
                               std::to_string(getpid()) + "." + folder.substr(0, colon);
    setenv("GTEST_OUTPUT", report.c_str(), 1);
}

// Ends the runner as the program ended.
[[noreturn]] void endAs(int status)
{
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: whole_run PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string mark = makeMarkFile();
    setenv("TEST_PREMATURE_EXIT_FILE", mark.c_str(), 1);
    ownReport(argv[1]);
    const pid_t pid = start(argv + 1);
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid < 0) {
        unlink(mark.c_str());
        return 1;
    }
    if (unlink(mark.c_str()) == 0) {
        std::fprintf(stderr, "whole_run: %s ended before its checks were done\n", argv[1]);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return 1;
    }
    endAs(status);
}
