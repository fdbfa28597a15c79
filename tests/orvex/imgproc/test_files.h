// Temporary folders, whole-file access and the outside image tools for the
// image-processing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <orvex/imgproc/process.h>

namespace testing_files {

// A folder under /tmp that lives as long as the object.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/orvex-imgproc-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~TempDir() {
    if (!path_.empty()) orvex::run_program({"rm", "-rf", path_});
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

constexpr const char* imagemagick = "/usr/bin/convert";

inline bool have_imagemagick() { return access(imagemagick, X_OK) == 0; }

// Runs ImageMagick's convert with the given arguments under a time limit;
// true when it succeeded.
inline bool convert(std::vector<std::string> args) {
  args.insert(args.begin(), {"timeout", "120", imagemagick});
  int status = orvex::run_program(args);
  return status == 0;
}

}  // namespace testing_files
