// One program run in a process of its own, for the benchmarks that compare
// our readers with other programs: its wall time and its own peak resident
// size (from wait4).  The program gets an argument vector, never a shell.
#ifndef BENCH_PROCESS_RUN_H
#define BENCH_PROCESS_RUN_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Run
{
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program with standard output to /dev/null and, when errors
// names a file, standard error to it.
inline Run measure(const std::vector<std::string>& words, const char* errors = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errors)
        posix_spawn_file_actions_addopen(&actions, 2, errors, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::fflush(stdout);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int status = 0;
    struct rusage usage {};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
        wait4(pid, &status, 0, &usage) == pid) {
        run.seconds = secondsSince(start);
        run.peakKilobytes = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The first number the file holds: the time a child process reported.
inline double reportedSeconds(const std::string& path)
{
    double seconds = 0;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(file, "%lf", &seconds) != 1)
            seconds = 0;
        std::fclose(file);
    }
    return seconds;
}

inline void print(const char* name, const Run& run)
{
    if (run.ok)
        std::printf("%-24s %8.3f s %8.1f MB\n", name, run.seconds, run.peakKilobytes / 1024.0);
    else
        std::printf("%-24s failed\n", name);
}

} // namespace bench

#endif
