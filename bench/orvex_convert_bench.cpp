// Frames per second of whole conversions through orvex_command, the way a
// script repeats a command of the tool: 100 video frames of 720 x 486 from
// Targa to TIFF, from SGI to Targa, and from Targa to TIFF with the Mitchell
// resize to 640 x 480.  Each conversion is one run of the command over all
// frames, reading and writing real files.  When ImageMagick is installed the
// same conversions go through /usr/bin/convert in the same run, one process
// per conversion over the same frames, and the two speeds are compared.
// The processor time the command spends in its own code and in the kernel
// is printed beside its speed: reading and writing files should cost less
// than converting them.
//
//   orvex_convert_bench [frames]        (default 100)
#include "orvex_bench_tools.h"

#include <orvex/app/frame_buffers.h>
#include <orvex/app/frame_io.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace orvex_bench;

constexpr int width = 720, height = 486;
constexpr int resized_width = 640, resized_height = 480;

// A frame with smooth ramps, hard edges and fine detail, moving from frame
// to frame, so that no compressor has an easy time.
void make_frame(unsigned char* rgb, int n)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = static_cast<unsigned char>((x + 3 * n) * 255 / (width + 300));
            p[1] = ((x + n) / 40 + y / 40) % 2 ? 200 : 40;
            p[2] = static_cast<unsigned char>(127.5 + 127.5 * std::sin(x * 0.05 + n) * std::cos(y * 0.07));
        }
}

struct conversion {
    const char* title;
    int from_format;
    const char* from_ext;
    int to_format;
    const char* to_ext;
    bool resize;
    std::vector<std::string> imagemagick_operators;
};

std::vector<std::string> script_command(const std::string& program, const conversion& c, int frames)
{
    const std::string last = std::to_string(frames);
    const std::string to_width = std::to_string(c.resize ? resized_width : width);
    const std::string to_height = std::to_string(c.resize ? resized_height : height);
    return {program, std::to_string(c.from_format), "1", last, "1", "src/img.", c.from_ext, "4", "720", "486", "3",
            std::to_string(c.to_format), "1", last, "1", "out/f", c.to_ext, "4", to_width, to_height, "3",
            "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", c.resize ? "1" : "0", "0"};
}

std::vector<std::string> imagemagick_command(const conversion& c, int frames)
{
    std::vector<std::string> argv = {"timeout", "1200", "/usr/bin/convert",
                                     std::string("src/img.%04d") + c.from_ext + "[1-" + std::to_string(frames) + "]"};
    argv.insert(argv.end(), c.imagemagick_operators.begin(), c.imagemagick_operators.end());
    argv.insert(argv.end(), {"+adjoin", "-scene", "1", std::string("im/f%04d") + c.to_ext});
    return argv;
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    if (frames < 1)
        frames = 1;
    const std::string program = program_beside_this_one("orvex_command");
    scratch_directory dir("orvex-convert-bench");
    if (!dir.made())
        return 1;
    for (const char* sub : {"src", "out", "im"})
        std::filesystem::create_directory(sub);

    // The source frames, written by the tool's own writers.
    if (orvex::allocate_buffers() != 0)
        return 1;
    for (int n = 1; n <= frames; ++n) {
        make_frame(orvex::inbuf, n);
        char name[64];
        std::snprintf(name, sizeof name, "src/img.%04d", n);
        if (orvex::write_frame(3, orvex::inbuf, width, height, 3, (std::string(name) + ".tga").c_str(),
                               orvex::outbuf) != 0 ||
            orvex::write_frame(1, orvex::inbuf, width, height, 3, (std::string(name) + ".rgb").c_str(),
                               orvex::outbuf) != 0) {
            std::fprintf(stderr, "cannot write the source frames\n");
            return 1;
        }
    }
    orvex::cleanup_buffers();

    const conversion conversions[] = {
        {"Targa to TIFF", 3, ".tga", 4, ".tif", false, {"-compress", "LZW"}},
        {"SGI to Targa", 1, ".rgb", 3, ".tga", false, {}},
        {"Targa to TIFF, Mitchell to 640x480", 3, ".tga", 4, ".tif", true,
         {"-filter", "Mitchell", "-resize", "640x480!", "-compress", "LZW"}},
    };
    const bool imagemagick = access("/usr/bin/convert", X_OK) == 0;
    std::printf("%d frames of %dx%d through orvex_command%s\n", frames, width, height,
                imagemagick ? ", and through ImageMagick's convert" : " (ImageMagick not installed)");
    int status = 0;
    for (const conversion& c : conversions) {
        const run_times times = timed_with_usage(script_command(program, c, frames));
        const double ours = times.wall;
        if (ours < 0) {
            std::printf("  %-36s orvex_command failed\n", c.title);
            status = 1;
            continue;
        }
        std::printf("  %-36s orvex %8.1f frames/s (user %.2f s, system %.2f s)", c.title, frames / ours,
                    times.user, times.system);
        if (imagemagick) {
            const double theirs = timed(imagemagick_command(c, frames));
            if (theirs < 0)
                std::printf("   ImageMagick failed");
            else
                std::printf("   ImageMagick %8.1f frames/s   ratio %.2f", frames / theirs, theirs / ours);
        }
        std::printf("\n");
    }
    return status;
}
