// Times QvDB::read on a large VRML 1.0 file and measures its peak memory,
// against tovrmlx3d reading the same file and writing it to /dev/null.
// Each reader runs in a process of its own, so that its peak resident size
// (from wait4) is its own: this tool starts itself again with --read for
// our side.  Without a file argument it writes the 1,000,000-triangle grid
// with make_vrml_grid.py into a scratch directory first.
//
//   qv_read_bench [file.wrl]
#include <platform/qv/qvdb.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char reference[] = "/usr/bin/tovrmlx3d";
const char timeoutProgram[] = "/usr/bin/timeout";
const char referenceSeconds[] = "300";

struct Run
{
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a program with its arguments, no shell, standard output to
// /dev/null; its wall time and peak resident size.
Run measure(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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

// The child's side: read the file once, report the time on standard error
// (standard output goes to /dev/null like the reference's).
int readOnce(const char* path)
{
    FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "qv_read_bench: can't open %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    QvInput input;
    input.setFilePointer(file);
    QvDB::init();
    QvNode* root = nullptr;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = QvDB::read(&input, root);
    const double seconds = secondsSince(start);
    std::fclose(file);
    if (!ok || !root)
        return 1;
    root->ref();
    root->unref();
    std::fprintf(stderr, "QvDB::read alone: %.3f s\n", seconds);
    return 0;
}

void print(const char* name, const Run& run)
{
    if (run.ok)
        std::printf("%-24s %8.3f s %8.1f MB\n", name, run.seconds, run.peakKilobytes / 1024.0);
    else
        std::printf("%-24s failed\n", name);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0)
        return readOnce(argv[2]);

    std::string file = argc > 1 ? argv[1] : "";
    std::string scratch;
    if (file.empty()) {
        char dir[] = "/tmp/qv-bench-XXXXXX";
        if (!mkdtemp(dir)) {
            std::perror("qv_read_bench: mkdtemp");
            return 1;
        }
        scratch = dir;
        file = scratch + "/grid.wrl";
        const Run made = measure({"/usr/bin/python3", ZAM_SOURCE_DIR "/bench/make_vrml_grid.py", "501", "1001", file});
        if (!made.ok) {
            std::fprintf(stderr, "qv_read_bench: could not write %s\n", file.c_str());
            std::filesystem::remove_all(scratch);
            return 1;
        }
    }
    std::printf("file: %s (%.1f MB)\n", file.c_str(), std::filesystem::file_size(file) / 1048576.0);

    const Run ours = measure({"/proc/self/exe", "--read", file});
    print("QvDB::read (process)", ours);
    Run theirs;
    if (access(reference, X_OK) == 0) {
        theirs = measure({timeoutProgram, referenceSeconds, reference, file});
        print("tovrmlx3d", theirs);
    } else {
        std::printf("%-24s not installed (Debian package view3dscene)\n", "tovrmlx3d");
    }
    if (ours.ok && theirs.ok)
        std::printf("ratio ours/tovrmlx3d: time %.3f, peak memory %.3f\n", ours.seconds / theirs.seconds,
                    double(ours.peakKilobytes) / double(theirs.peakKilobytes));
    if (!scratch.empty())
        std::filesystem::remove_all(scratch);
    return ours.ok ? 0 : 1;
}
