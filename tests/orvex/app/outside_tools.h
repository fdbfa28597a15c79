// Runs the outside reference tools (ImageMagick, netpbm) by full path under
// timeout, without a shell, and reads the binary netpbm images they write.
#ifndef TESTS_ORVEX_APP_OUTSIDE_TOOLS_H
#define TESTS_ORVEX_APP_OUTSIDE_TOOLS_H

#include "temporary_folder.h"

#include <string>
#include <vector>

namespace orvex_test {

// Runs the tool with its arguments, standard output to output_file when one is
// given; answers its exit status, or -1 when it could not be run.
int run_tool(const std::vector<std::string>& command, const std::string& output_file = "");

bool tool_exists(const char* path);

// A P5 or P6 image of maxval 255: its size, channel count and samples.
struct netpbm_image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> samples;
};
bool read_netpbm(const std::string& path, netpbm_image* image);
bool write_ppm(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

std::vector<unsigned char> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<unsigned char>& bytes);

// A fresh folder of the test's own (temporary_folder.h).
class temp_dir : public TemporaryFolder {
public:
    temp_dir() : TemporaryFolder("orvex_test_") {}
};

}  // namespace orvex_test

#endif
