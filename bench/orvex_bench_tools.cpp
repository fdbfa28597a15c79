/*
 * Starts programs directly with posix_spawnp, waits for each and turns its end into an exit
 * status, wall time and processor times. The runners all go through run_measured, so they share
 * its -1 for a program that did not start or did not exit normally. The scratch directory changes
 * the working directory of the whole process, which spawned programs inherit, so relative paths in
 * their arguments resolve inside it.
 */
#include "orvex_bench_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace orvex_bench {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

double seconds_of(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// run() with the child's resource usage.
int run_measured(const std::vector<std::string>& words, const std::string& output, bool errors_too,
                 rusage* usage)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const char* out = output.empty() ? "/dev/null" : output.c_str();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added: descriptor 1 must already be open on the output when it
    // is duplicated onto 2.
    if (errors_too)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    // posix_spawnp returns an error number, and a nonzero one skips wait4, as there is no child to
    // wait for.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, usage) != pid)
        status = -1;
    posix_spawn_file_actions_destroy(&actions);
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int run(const std::vector<std::string>& words, const std::string& output, bool errors_too)
{
    rusage usage;
    return run_measured(words, output, errors_too, &usage);
}

double timed(const std::vector<std::string>& words)
{
    return timed_with_usage(words).wall;
}

run_times timed_with_usage(const std::vector<std::string>& words)
{
    run_times times;
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    const int status = run_measured(words, "", false, &usage);
    const double seconds = seconds_since(start);
    // On failure wall keeps its initial -1.
    if (status == 0) {
        times.wall = seconds;
        times.user = seconds_of(usage.ru_utime);
        times.system = seconds_of(usage.ru_stime);
    }
    return times;
}

std::string program_beside_this_one(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : self.parent_path()).string() + "/" + name;
}

std::string first_line_of(const std::vector<std::string>& words)
{
    char name[] = "/tmp/orvex-bench-output-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return "";
    close(fd);
    // The exit status is ignored, so a line printed by a program that exits with 1 still counts.
    run(words, name, true);
    std::ifstream in(name);
    std::string line;
    std::getline(in, line);
    unlink(name);
    return line;
}

scratch_directory::scratch_directory(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp fills in the X's in place; path_ stays empty, and made() false, unless both calls
    // succeed.
    if (mkdtemp(pattern.data()) != nullptr && chdir(pattern.c_str()) == 0)
        path_ = pattern;
}

scratch_directory::~scratch_directory()
{
    if (path_.empty() || chdir("/") != 0)
        return;
    // With an error_code remove_all reports failures here instead of throwing filesystem_error out
    // of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orvex_bench
