// The runner of the test programs: a program that ends before its checks
// are done fails, with a message naming it, whatever status it ended with;
// one that ran its checks to the end answers as it answered; and the
// program ends with the runner when a test bound stops the runner.
#include "spawned_program.h"
#include "temporary_folder.h"
#include "waiting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The runner started on one check of the probe, in a folder of its own
// that holds the runner's files and the output.
class ProbeRun
{
public:
    explicit ProbeRun(const std::string& check)
    {
        // The probe's checks are this program's fixtures, not checks of the
        // run that wants this program's report.
        runner = SpawnedProgram(Spawn({WHOLE_RUN, WHOLE_RUN_PROBE, "--gtest_filter=Probe." + check})
                                    .set("TMPDIR", folder_.path())
                                    .without("GTEST_OUTPUT=")
                                    .outputAndErrors(outputPath()));
    }

    // The runner's status once it ended, as SpawnedProgram::exitStatus
    // gives it.
    int status() { return runner.exitStatus(); }
    std::string outputPath() const { return folder_.file("output"); }
    std::string said() const
    {
        std::ifstream in(outputPath());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The files in the folder besides the output.
    int othersLeft() const
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            n += entry.path() != outputPath();
        return n;
    }

private:
    TemporaryFolder folder_{"whole-run-test-"};

public:
    // After its folder, so that it has ended before the folder goes.
    SpawnedProgram runner;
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
        ASSERT_TRUE(run.runner.started());
        const int status = run.status();
        const std::string output = run.said();
        EXPECT_EQ(status, c.exitStatus >= 0 ? c.exitStatus : 1000 + c.signal)
            << c.check << ": " << output;
        EXPECT_EQ(output.find(early) != std::string::npos, c.early) << c.check << ": " << output;
        EXPECT_EQ(run.othersLeft(), 0) << c.check << ": the runner leaves no file behind";
    }
}

TEST(WholeRun, ProgramEndsWithTheRunner)
{
    // The probe, orphaned, comes back to this process to be waited for.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ProbeRun run("Hangs");
    ASSERT_TRUE(run.runner.started());
    pid_t probe = 0;
    auto saidPid = [&] {
        const std::string output = run.said();
        const std::size_t at = output.find("\npid ");
        return at != std::string::npos && std::sscanf(output.c_str() + at, "\npid %d", &probe) == 1;
    };
    ASSERT_TRUE(waiting::Until(saidPid)) << run.said();
    ASSERT_TRUE(run.runner.signal(SIGKILL));
    EXPECT_EQ(run.status(), 1000 + SIGKILL);
    SpawnedProgram orphan = SpawnedProgram::Adopted(probe);
    EXPECT_EQ(orphan.exitStatus(), 1000 + SIGKILL);
}
