// Times the VRML viewer's two steps on a large file apart, QvDB::read and
// the walk of the tree into a theater, with the peak memory of both,
// against tovrmlx3d reading the same file and writing it to /dev/null.
// Each side runs in a process of its own, so that its peak resident size is
// its own: this tool starts itself again with --walk for our side, which
// writes its two times to a scratch file.  Without a file argument it
// writes the 1,000,000-triangle grid with make_vrml_grid.py first.  The
// walk needs no display: the theater only makes actors.
//
//   vrml_walk_bench [file.wrl]
#include "process_run.h"

#include <vrml/vrmltheater.h>

#include <platform/qv/qvdb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using bench::measure;
using bench::print;
using bench::Run;
using bench::secondsSince;

namespace {

const char reference[] = "/usr/bin/tovrmlx3d";
const char timeoutProgram[] = "/usr/bin/timeout";
const char referenceSeconds[] = "300";

// The child's side: read, then walk, timing each; the times go to the
// standard error as two numbers.
int walkOnce(const char* path)
{
    FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "vrml_walk_bench: can't open %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    unsetenv("DISPLAY");
    TavDirector director(nullptr, "vrml_walk_bench");
    auto* theater = new TavVrmlTheater(&director);
    QvInput input;
    input.setFilePointer(file);
    QvDB::init();
    QvNode* root = nullptr;
    auto start = std::chrono::steady_clock::now();
    const bool ok = QvDB::read(&input, root);
    const double reading = secondsSince(start);
    std::fclose(file);
    if (!ok || !root)
        return 1;
    root->ref();
    start = std::chrono::steady_clock::now();
    theater->walk(root, 1);
    root->unref();
    const double walking = secondsSince(start);
    if (theater->count() != 1)
        return 1;
    std::fprintf(stderr, "%.6f %.6f\n", reading, walking);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--walk") == 0)
        return walkOnce(argv[2]);

    char dir[] = "/tmp/vrml-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("vrml_walk_bench: mkdtemp");
        return 1;
    }
    std::string scratch = dir;
    std::string file = argc > 1 ? argv[1] : scratch + "/grid.wrl";
    if (argc <= 1 && !measure({"/usr/bin/python3", ZAM_SOURCE_DIR "/bench/make_vrml_grid.py",
                               "501", "1001", file})
                          .ok) {
        std::fprintf(stderr, "vrml_walk_bench: could not write %s\n", file.c_str());
        std::filesystem::remove_all(scratch);
        return 1;
    }
    std::printf("file: %s (%.1f MB)\n", file.c_str(), std::filesystem::file_size(file) / 1048576.0);

    const std::string times = scratch + "/times";
    const Run ours = measure({"/proc/self/exe", "--walk", file}, times.c_str());
    // The last line holds the times, after any message of the toolkit.
    double reading = 0, walking = 0;
    std::ifstream timesFile(times);
    for (std::string line; std::getline(timesFile, line);)
        std::sscanf(line.c_str(), "%lf %lf", &reading, &walking);
    print("read and walk (process)", ours);
    if (ours.ok)
        std::printf("%-24s %8.3f s\n%-24s %8.3f s\n", "  QvDB::read", reading, "  walk into a theater",
                    walking);
    Run theirs;
    if (access(reference, X_OK) == 0) {
        theirs = measure({timeoutProgram, referenceSeconds, reference, file});
        print("tovrmlx3d", theirs);
    } else {
        std::printf("%-24s not installed (Debian package view3dscene)\n", "tovrmlx3d");
    }
    if (ours.ok && theirs.ok)
        std::printf("ratio ours/tovrmlx3d: time %.3f (read and walk %.3f), peak memory %.3f\n",
                    ours.seconds / theirs.seconds, (reading + walking) / theirs.seconds,
                    double(ours.peakKilobytes) / double(theirs.peakKilobytes));
    std::filesystem::remove_all(scratch);
    return ours.ok ? 0 : 1;
}
