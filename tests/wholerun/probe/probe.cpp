// The checks that whole_run_tests run through the runner: one for each way
// a check can end its program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

TEST(Probe, Passes)
{
    SUCCEED();
}

TEST(Probe, Fails)
{
    FAIL() << "as asked";
}

TEST(Probe, Exits)
{
    std::exit(0);
}

TEST(Probe, ExitsFailing)
{
    std::exit(3);
}

TEST(Probe, ExitsAtOnce)
{
    _exit(0);
}

TEST(Probe, IsKilled)
{
    std::raise(SIGTERM);
}

// Says its pid and waits to be ended.
TEST(Probe, Hangs)
{
    std::printf("pid %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    for (;;)
        pause();
}
