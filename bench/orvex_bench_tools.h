// What the benchmarks that drive orvex_command share: running a program and
// timing it, finding orvex_command beside the benchmark, and a scratch
// directory for the frames.
#ifndef BENCH_ORVEX_BENCH_TOOLS_H
#define BENCH_ORVEX_BENCH_TOOLS_H

#include <chrono>
#include <string>
#include <vector>

namespace orvex_bench {

double seconds_since(std::chrono::steady_clock::time_point start);

// Runs a program found on PATH with its arguments, without a shell; its
// standard output goes to output ("" for /dev/null), its error stream too
// when errors_too is set, else to /dev/null.  Answers the exit status, or -1
// when it could not run or did not exit.
int run(const std::vector<std::string>& words, const std::string& output = "", bool errors_too = false);

// What a run of a program cost: seconds of the clock on the wall, and the
// processor seconds it spent in its own code and in the kernel.
struct run_times {
    double wall = -1, user = 0, system = 0;
};

// Seconds the program takes, or -1 when it fails.  What it prints is not
// what is measured.
double timed(const std::vector<std::string>& words);
// The same with its processor times; wall is -1 when it fails.
run_times timed_with_usage(const std::vector<std::string>& words);

// The named program in the directory of this benchmark's own executable.
std::string program_beside_this_one(const std::string& name);

// The first line a program writes, as run() would send it to a file.
std::string first_line_of(const std::vector<std::string>& words);

// A fresh directory under /tmp, made the working directory; left and removed
// with its contents when the object goes.
class scratch_directory {
public:
    explicit scratch_directory(const char* prefix);
    ~scratch_directory();
    scratch_directory(const scratch_directory&) = delete;
    scratch_directory& operator=(const scratch_directory&) = delete;

    bool made() const { return !path_.empty(); }

private:
    std::string path_;
};

}  // namespace orvex_bench

#endif
