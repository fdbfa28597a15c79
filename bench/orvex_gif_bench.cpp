// Frames per second of reducing 720 x 486 video frames to 256-colour GIF
// files through orvex_command, the way a script repeats a command of the
// tool: median-cut palette, inverse colour map with dither, LZW encoding, in
// one run of the command over all frames.  The frames start as raw RGB files,
// which cost next to nothing to read.
//
// In the same run, when they are installed, ImageMagick ("-colors 256", one
// process over all frames) and netpbm's median cut (pnmcolormap 256, then
// pnmremap, two processes a frame, writing PPM) reduce the same frames.  Each
// method's PSNR against the sources is ImageMagick's "compare -metric PSNR",
// averaged over the frames.  Our GIF files carry the writer's gamma of
// 1 / 1.7, which the tool's GIF reader undoes: orvex_command reads them back
// to raw RGB for the measure, so the PSNR is what a user of the tool gets.
//
//   orvex_gif_bench [frames]        (default 100)
#include "orvex_bench_tools.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace orvex_bench;

constexpr int width = 720, height = 486;
constexpr const char* convert = "/usr/bin/convert";
constexpr const char* compare = "/usr/bin/compare";
constexpr const char* pnmcolormap = "/usr/bin/pnmcolormap";
constexpr const char* pnmremap = "/usr/bin/pnmremap";

using frame = std::vector<std::uint8_t>;

// A moving picture: colour ramps, a sharp checker, a soft blob and film
// grain, so that both flat areas and detail reach the quantiser.
frame make_frame(int n)
{
    frame f(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t seed = 977u * static_cast<std::uint32_t>(n + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>(seed >> 28) - 8;
            const double blob = std::exp(-((x - 360 - 3 * n) * (x - 360 - 3 * n) + (y - 240) * (y - 240)) / 9000.0);
            const int r = static_cast<int>((x + 2 * n) % width * 255 / width + 60 * blob);
            const int g = ((x + n) / 45 + y / 45) % 2 ? 190 : 50;
            const int b = static_cast<int>(127.5 + 100 * std::sin(x * 0.021 + n * 0.1) * std::cos(y * 0.033) + 27 * blob);
            std::uint8_t* p = &f[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(r + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(g + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(b + grain, 0, 255));
        }
    return f;
}

std::string numbered(const char* stem, int n, const char* extension)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d%s", stem, n, extension);
    return name;
}

bool write_frame_files(const frame& f, int n)
{
    std::ofstream raw(numbered("src/img.", n, ".raw"), std::ios::binary);
    std::ofstream ppm(numbered("src/img.", n, ".ppm"), std::ios::binary);
    ppm << "P6\n" << width << " " << height << "\n255\n";
    for (std::ofstream* out : {&raw, &ppm})
        out->write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    return raw.good() && ppm.good();
}

// The 32 values of an orvex_command line from one numbered sequence of
// width x height RGB frames to another.
std::vector<std::string> script_command(const std::string& program, int frames, int from_format,
                                        const char* from_base, const char* from_ext, int to_format,
                                        const char* to_base, const char* to_ext)
{
    const std::string last = std::to_string(frames), w = std::to_string(width), h = std::to_string(height);
    std::vector<std::string> words = {program, std::to_string(from_format), "1", last, "1", from_base, from_ext,
                                      "4", w, h, "3", std::to_string(to_format), "1", last, "1", to_base, to_ext,
                                      "4", w, h, "3"};
    words.resize(words.size() + 12, "0");
    return words;
}

// ImageMagick's PSNR of a result against its source; negative when compare
// fails.  Raw RGB files are read at the frame's size.
double psnr(const std::string& source, const std::string& result)
{
    const std::string line = first_line_of({"timeout", "60", compare, "-metric", "PSNR", "-size",
                                            std::to_string(width) + "x" + std::to_string(height), "-depth", "8",
                                            source, result, "null:"});
    return line.empty() ? -1 : std::atof(line.c_str());
}

struct method {
    const char* name;
    double frames_per_second = -1;
    double psnr_sum = 0;
    int psnr_count = 0;

    // Measures the PSNR of every result against its source.
    void measure(int frames, const char* source_stem, const char* source_ext, const char* result_stem,
                 const char* result_ext)
    {
        for (int n = 1; n <= frames; ++n) {
            const double value = psnr(numbered(source_stem, n, source_ext), numbered(result_stem, n, result_ext));
            if (value > 0) {
                psnr_sum += value;
                ++psnr_count;
            }
        }
    }

    void report(const char* why_not) const
    {
        if (frames_per_second < 0) {
            std::printf("  %-30s %s\n", name, why_not);
            return;
        }
        std::printf("  %-30s %8.1f frames/s", name, frames_per_second);
        if (psnr_count > 0)
            std::printf("   PSNR %6.2f dB (mean of %d frames)", psnr_sum / psnr_count, psnr_count);
        std::printf("\n");
    }
};

bool installed(const char* path)
{
    return access(path, X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = std::max(1, argc > 1 ? std::atoi(argv[1]) : 100);
    const std::string program = program_beside_this_one("orvex_command");
    scratch_directory dir("orvex-gif-bench");
    if (!dir.made())
        return 1;
    for (const char* sub : {"src", "gif", "back", "im", "pbm"})
        std::filesystem::create_directory(sub);
    for (int n = 1; n <= frames; ++n)
        if (!write_frame_files(make_frame(n), n)) {
            std::fprintf(stderr, "cannot write the source frames\n");
            return 1;
        }
    const bool magick = installed(convert) && installed(compare);
    std::printf("%d frames of %dx%d RGB to 256 colours%s\n", frames, width, height,
                magick ? "" : " (ImageMagick not installed: no PSNR)");

    method ours{"orvex_command to GIF"};
    const double seconds = timed(script_command(program, frames, 0, "src/img.", ".raw", 6, "gif/f", ".gif"));
    if (seconds > 0) {
        ours.frames_per_second = frames / seconds;
        // The tool's reader undoes the writer's gamma.
        if (magick && timed(script_command(program, frames, 6, "gif/f", ".gif", 0, "back/f", ".raw")) > 0)
            ours.measure(frames, "rgb:src/img.", ".raw", "rgb:back/f", ".raw");
    }

    method imagemagick{"ImageMagick -colors 256"};
    if (magick) {
        const double s = timed({"timeout", "1200", convert, "src/img.%04d.ppm[1-" + std::to_string(frames) + "]",
                                "-colors", "256", "+adjoin", "-scene", "1", "im/f%04d.gif"});
        if (s > 0) {
            imagemagick.frames_per_second = frames / s;
            imagemagick.measure(frames, "src/img.", ".ppm", "im/f", ".gif");
        }
    }

    method netpbm{"netpbm pnmcolormap+pnmremap"};
    if (installed(pnmcolormap) && installed(pnmremap)) {
        const auto start = std::chrono::steady_clock::now();
        bool failed = false;
        for (int n = 1; n <= frames && !failed; ++n) {
            const std::string source = numbered("src/img.", n, ".ppm");
            failed = run({pnmcolormap, "-quiet", "256", source}, "pbm/map.ppm") != 0 ||
                     run({pnmremap, "-quiet", "-mapfile=pbm/map.ppm", source}, numbered("pbm/f", n, ".ppm")) != 0;
        }
        const double s = seconds_since(start);
        if (!failed) {
            netpbm.frames_per_second = frames / s;
            if (magick)
                netpbm.measure(frames, "src/img.", ".ppm", "pbm/f", ".ppm");
        }
    }

    ours.report("orvex_command failed");
    imagemagick.report("not run");
    netpbm.report("not run");
    return ours.frames_per_second > 0 ? 0 : 1;
}
