/*
 * Builds repeatable test frames and carries pixels to and from ImageMagick's convert. Both
 * directions pass through a raw file in a temporary directory of their own, with the sample layout
 * given as a prefix to its name, since raw samples have no header to say it. A failed command
 * comes back as an empty vector or false, so the calling test decides what to do about it.
 */
#include "test_images.h"

#include "outside_tools.h"

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace orvex_test {

const char* const convert = "/usr/bin/convert";

bytes noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    bytes b(size);
    for (unsigned char& v : b)
        v = static_cast<unsigned char>(random());
    return b;
}

bytes patches(int width, int height, int depth, unsigned seed)
{
    std::mt19937 random(seed);
    bytes frame;
    frame.reserve(static_cast<std::size_t>(width) * height * depth);
    for (int y = 0; y < height; ++y) {
        int left = 0;
        unsigned char pixel[4] = {};
        for (int x = 0; x < width; ++x) {
            // left counts the pixels still to come in the run, so a draw of n gives n + 1 equal
            // pixels: 1 to 300 in about a quarter of the draws, 1 to 3 in the others. It is 0 at
            // the start of a row, so the first pixel draws a colour.
            if (left-- == 0) {
                left = static_cast<int>(random() % 4 == 0 ? random() % 300 : random() % 3);
                for (unsigned char& v : pixel)
                    v = static_cast<unsigned char>(random());
            }
            frame.insert(frame.end(), pixel, pixel + depth);
        }
    }
    return frame;
}

bytes magick_pixels(const std::string& file, const std::string& map, const std::vector<std::string>& options)
{
    temp_dir dir;
    const std::string out = dir.file("pixels.raw");
    std::vector<std::string> command = {convert, file};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"-depth", "8", map + ":" + out});
    if (run_tool(command) != 0)
        return {};
    return read_file(out);
}

bool magick_write(const bytes& pixels, const std::string& map, int width, int height, const std::string& file,
                  const std::vector<std::string>& options)
{
    temp_dir dir;
    const std::string in = dir.file("pixels.raw");
    write_file(in, pixels);
    std::vector<std::string> command = {convert, "-size", std::to_string(width) + "x" + std::to_string(height),
                                        "-depth", "8", map + ":" + in};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(file);
    return run_tool(command) == 0;
}

void limit_file_size(long size)
{
    // The default action of SIGXFSZ ends the process; with it ignored, a write past the limit
    // fails with EFBIG and the code under test can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(size), static_cast<rlim_t>(size)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

bytes without_alpha(const bytes& frame)
{
    bytes rgb;
    rgb.reserve(frame.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        rgb.insert(rgb.end(), frame.begin() + static_cast<long>(i), frame.begin() + static_cast<long>(i) + 3);
    return rgb;
}

}  // namespace orvex_test
