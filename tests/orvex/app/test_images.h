// Frames for the image file tests, and what ImageMagick makes of a file.
#ifndef TESTS_ORVEX_APP_TEST_IMAGES_H
#define TESTS_ORVEX_APP_TEST_IMAGES_H

#include <string>
#include <vector>

namespace orvex_test {

using bytes = std::vector<unsigned char>;

extern const char* const convert;

// size random bytes, the same for the same seed.
bytes noise(std::size_t size, unsigned seed);

// A frame of depth bytes a pixel whose rows are runs of random colours, so
// that run-length formats have both runs and literals to store.
bytes patches(int width, int height, int depth, unsigned seed);

// The pixels ImageMagick reads from a file, top row first, as the samples
// named by map ("rgb", "rgba" or "gray"), 8 bits each, after the options
// given (such as "-auto-orient"); empty when it fails.
bytes magick_pixels(const std::string& file, const std::string& map, const std::vector<std::string>& options = {});

// Writes pixels (map as above) of width x height to file through
// ImageMagick, with the further options given before the output name.
bool magick_write(const bytes& pixels, const std::string& map, int width, int height, const std::string& file,
                  const std::vector<std::string>& options = {});

// Makes writes past size bytes of any file fail, as on a full disk, for the
// rest of the process (a death test's child).
void limit_file_size(long size);

// The frame as RGB, dropping alpha from depth 4.
bytes without_alpha(const bytes& frame);

}  // namespace orvex_test

#endif
