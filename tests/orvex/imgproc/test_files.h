// Temporary folders, whole-file access and the outside image tools for the
// image-processing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <orvex/imgproc/process.h>

#include "spawned_program.h"
#include "temporary_folder.h"

namespace testing_files {

// A folder of the test's own (temporary_folder.h).
class TempDir : public TemporaryFolder {
 public:
  TempDir() : TemporaryFolder("orvex-imgproc-") {}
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

// Runs a program by full path under a time limit with its standard output in
// the returned text; status receives its status as RunProgram gives it.
inline std::string capture(const std::vector<std::string>& args, int* status = nullptr) {
  std::string name = TemporaryName("orvex-capture-");
  int out = mkstemp(name.data());
  if (out < 0) return "";
  close(out);
  std::vector<std::string> command = {"timeout", "120"};
  command.insert(command.end(), args.begin(), args.end());
  const int result = RunProgram(Spawn(command).output(name));
  if (status != nullptr) *status = result;
  std::vector<std::uint8_t> bytes = read_file(name);
  unlink(name.c_str());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_files
