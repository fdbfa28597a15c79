// Times QvDB::read on a large VRML 1.0 file and measures its peak memory,
// against tovrmlx3d reading the same file and writing it to /dev/null.
// Each reader runs in a process of its own, so that its peak resident size
// (from wait4) is its own: this tool starts itself again with --read for
// our side.  Without a file argument it writes the 1,000,000-triangle grid
// with make_vrml_grid.py into a scratch directory first.
//
//   qv_read_bench [file.wrl]
#include "process_run.h"

#include <platform/qv/qvdb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using bench::measure;
using bench::print;
using bench::Run;
using bench::secondsSince;

namespace {

const char reference[] = "/usr/bin/tovrmlx3d";
const char timeoutProgram[] = "/usr/bin/timeout";
const char referenceSeconds[] = "300";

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
    std::fprintf(stderr, "%.6f\n", seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0)
        return readOnce(argv[2]);

    char dir[] = "/tmp/qv-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("qv_read_bench: mkdtemp");
        return 1;
    }
    const std::string scratch = dir;
    const std::string file = argc > 1 ? argv[1] : scratch + "/grid.wrl";
    if (argc <= 1 && !measure({"/usr/bin/python3", ZAM_SOURCE_DIR "/bench/make_vrml_grid.py", "501", "1001", file})
                          .ok) {
        std::fprintf(stderr, "qv_read_bench: could not write %s\n", file.c_str());
        std::filesystem::remove_all(scratch);
        return 1;
    }
    std::printf("file: %s (%.1f MB)\n", file.c_str(), std::filesystem::file_size(file) / 1048576.0);

    const std::string times = scratch + "/times";
    const Run ours = measure({"/proc/self/exe", "--read", file}, times.c_str());
    const double reading = bench::reportedSeconds(times);
    print("QvDB::read (process)", ours);
    if (ours.ok)
        std::printf("%-24s %8.3f s\n", "  QvDB::read alone", reading);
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
    std::filesystem::remove_all(scratch);
    return ours.ok ? 0 : 1;
}
