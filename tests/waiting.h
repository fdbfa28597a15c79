// How a test waits for what it checks: it polls for the state itself (a
// window shown, a line in a trace, a pixel drawn, a count reached, a
// program ended) until one deadline that the whole suite shares, and
// fails only when that state never comes.  A fixed pause followed by a
// look fails whenever the machine is slower than the one the pause was
// tuned on (a sanitizer build, two cores, a compile beside the tests), so
// no test here sleeps and then checks.
//
// The deadline is a minute, generous enough that a test giving up means
// the state was never reached; ZAM_TEST_TIME_SCALE multiplies it (say 3
// under valgrind) and never shortens it below a second.
#ifndef TESTS_WAITING_H
#define TESTS_WAITING_H

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <thread>

namespace waiting {

using Clock = std::chrono::steady_clock;

inline Clock::duration Deadline()
{
    double scale = 1;
    if (const char* text = std::getenv("ZAM_TEST_TIME_SCALE"))
        scale = std::strtod(text, nullptr);
    if (!(scale * 60 >= 1))
        scale = 1.0 / 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(60 * scale));
}

// Asks ready() again every few milliseconds (every pause) until it
// answers true or the deadline passes; answers its last answer.  ready()
// may pump the events of the connection it watches: that is how a test's
// own toolkit loop moves on while the test waits.
template <typename Ready>
bool Until(Ready ready, std::chrono::milliseconds pause = std::chrono::milliseconds(5))
{
    const Clock::time_point end = Clock::now() + Deadline();
    while (!ready()) {
        if (Clock::now() >= end)
            return ready();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

// Whether every thread of the process sleeps, waiting for input or for a
// timer: a thread that has work, or waits for a processor to do it, runs.
// A process that has ended (a zombie, or gone) has nothing left to do.
inline bool Asleep(pid_t process)
{
    std::string tasks = "/proc/" + std::to_string(process) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return true;
    bool asleep = true;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size())
            continue;
        const char state = line[close + 2];
        if (state != 'S' && state != 'Z' && state != 'X')
            asleep = false;
    }
    closedir(dir);
    return asleep;
}

// Until the process has done all it was given: its threads all found
// asleep three times in a row.  The caller has first made sure the input
// reached it (XSync for X events): a program with input to read wakes.
inline bool UntilIdle(pid_t process)
{
    int quiet = 0;
    return Until([&] { return (quiet = Asleep(process) ? quiet + 1 : 0) >= 3; },
                 std::chrono::milliseconds(10));
}

} // namespace waiting

#endif
