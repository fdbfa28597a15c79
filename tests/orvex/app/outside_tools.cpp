/*
 * Launches command-line tools under a time limit and moves whole binary files and netpbm images
 * between disk and byte vectors. A test typically checks for a tool with tool_exists, writes its
 * input with write_ppm or write_file, starts the tool through run_tool and loads the result with
 * read_netpbm or read_file. Nothing is remembered between calls, so the files on disk are the only
 * link between the steps.
 */
#include "outside_tools.h"

#include "spawned_program.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace orvex_test {

int run_tool(const std::vector<std::string>& command, const std::string& output_file)
{
    // A tool that hangs is ended after 60 seconds; timeout then exits with 124, so a test
    // expecting 0 fails instead of blocking.
    std::vector<std::string> full = {"/usr/bin/timeout", "60"};
    full.insert(full.end(), command.begin(), command.end());
    const int status = RunProgram(Spawn(full).output(output_file));
    // Results from 1000 up are folded into -1: 3 stays 3, 1000 becomes -1.
    return status < 1000 ? status : -1;
}

bool tool_exists(const char* path)
{
    return access(path, X_OK) == 0;
}

namespace {

bool read_header_number(std::istream& in, int* value)
{
    // Comment lines may stand before a header number, and several may follow one another, hence
    // the loop.
    while (in >> std::ws && in.peek() == '#')
        in.ignore(1 << 20, '\n');
    return static_cast<bool>(in >> *value);
}

}  // namespace

bool read_netpbm(const std::string& path, netpbm_image* image)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval;
    if (!(in >> magic) || (magic != "P5" && magic != "P6"))
        return false;
    if (!read_header_number(in, &image->width) || !read_header_number(in, &image->height) ||
        !read_header_number(in, &maxval) || maxval != 255)
        return false;
    // Exactly one whitespace byte parts maxval from the samples; skipping more could eat samples
    // that look like blanks.
    in.get();
    image->channels = magic == "P6" ? 3 : 1;
    image->samples.resize(static_cast<std::size_t>(image->width) * image->height * image->channels);
    in.read(reinterpret_cast<char*>(image->samples.data()), static_cast<std::streamsize>(image->samples.size()));
    return in.gcount() == static_cast<std::streamsize>(image->samples.size());
}

bool write_ppm(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out);
}

std::vector<unsigned char> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orvex_test
