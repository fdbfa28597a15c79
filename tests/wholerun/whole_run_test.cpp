// The runner of the test programs: a program that ends before its checks
// are done fails, with a message naming it, whatever status it ended with;
// one that ran its checks to the end answers as it answered; and the
// program ends with the runner when a test bound stops the runner.
#include "waiting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The runner started on one check of the probe, in a folder of its own
// that holds the runner's files and the output.
class ProbeRun
{
public:
    explicit ProbeRun(const std::string& check)
    {
        if (!mkdtemp(folder_))
            return;
        const std::string output = outputPath();
        const std::string filter = "--gtest_filter=Probe." + check;
        runner = fork();
        if (runner == 0) {
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(out, 2);
            setenv("TMPDIR", folder_, 1);
            // The probe's checks are this program's fixtures, not checks of
            // the run that wants this program's report.
            unsetenv("GTEST_OUTPUT");
            execl(WHOLE_RUN, WHOLE_RUN, WHOLE_RUN_PROBE, filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ProbeRun() { std::filesystem::remove_all(folder_); }

    // The runner's wait status once it ended.
    int status()
    {
        int status = -1;
        if (runner > 0)
            waitpid(runner, &status, 0);
        return status;
    }
    std::string outputPath() const { return std::string(folder_) + "/output"; }
    std::string said() const
    {
        std::ifstream in(outputPath());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The files in the folder besides the output.
    int othersLeft() const
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            n += entry.path() != outputPath();
        return n;
    }

    pid_t runner = -1;

private:
    char folder_[32] = "/tmp/whole-run-test-XXXXXX";
};

} // namespace

TEST(WholeRun, ProgramThatEndsBeforeItsChecksAreDoneFails)
{
    const std::string early = std::string("whole_run: ") + WHOLE_RUN_PROBE + " ended before its checks were done";
    struct Case
    {
        const char* check;
        int exitStatus; // -1: ended by the signal
        int signal;
        bool early;
    } cases[] = {
        {"Passes", 0, 0, false},
        {"Fails", 1, 0, false},
        {"Exits", 1, 0, true},
        {"ExitsAtOnce", 1, 0, true},
        {"ExitsFailing", 3, 0, true},
        {"IsKilled", -1, SIGTERM, true},
    };
    for (const Case& c : cases) {
        ProbeRun run(c.check);
        const int status = run.status();
        const std::string output = run.said();
        if (c.exitStatus >= 0) {
            ASSERT_TRUE(WIFEXITED(status)) << c.check << ": " << output;
            EXPECT_EQ(WEXITSTATUS(status), c.exitStatus) << c.check << ": " << output;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << c.check << ": " << output;
            EXPECT_EQ(WTERMSIG(status), c.signal) << c.check;
        }
        EXPECT_EQ(output.find(early) != std::string::npos, c.early) << c.check << ": " << output;
        EXPECT_EQ(run.othersLeft(), 0) << c.check << ": the runner leaves no file behind";
    }
}

TEST(WholeRun, ProgramEndsWithTheRunner)
{
    // The probe, orphaned, comes back to this process to be waited for.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ProbeRun run("Hangs");
    ASSERT_GT(run.runner, 0);
    pid_t probe = 0;
    auto saidPid = [&] {
        const std::string output = run.said();
        const std::size_t at = output.find("\npid ");
        return at != std::string::npos && std::sscanf(output.c_str() + at, "\npid %d", &probe) == 1;
    };
    ASSERT_TRUE(waiting::Until(saidPid)) << run.said();
    kill(run.runner, SIGKILL);
    run.status();
    EXPECT_EQ(waiting::ExitStatus(probe), 1000 + SIGKILL);
    if (kill(probe, 0) == 0) {
        kill(probe, SIGKILL);
        waitpid(probe, nullptr, 0);
    }
}
