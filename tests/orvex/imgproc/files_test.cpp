// Stream helpers and search-path lookups.
#include <gtest/gtest.h>
#include <orvex/imgproc/files.h>
#include <orvex/imgproc/memory.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "test_files.h"

namespace files_test {

namespace {

using testing_files::TempDir;
using testing_files::write_file;

// Runs the file helpers on real files in a temporary directory: path splitting, reading and
// copying streams whole, recognising image files, and finding names along a search path taken from
// an environment variable. The stream test passes one open file from helper to helper, so each
// step depends on the position the previous one left. The search test changes the process
// environment and unsets its variables afterwards.
TEST(Files, BasenameIsWhatFollowsTheLastSlash) {
  struct {
    const char* path;
    const char* base;
  } cases[] = {{"/a/b/c", "c"}, {"c", "c"}, {"/a/b/", ""}, {"", ""}, {"/", ""}};
  for (const auto& c : cases) EXPECT_STREQ(orvex::basename(c.path), c.base) << c.path;
}

TEST(Files, StreamsAreSizedReadAndCopiedWhole) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 30000; ++i) text += static_cast<char>('a' + i % 26);
  write_file(dir.file("in"), std::vector<std::uint8_t>(text.begin(), text.end()));

  std::FILE* in = std::fopen(dir.file("in").c_str(), "rb");
  ASSERT_NE(in, nullptr);
  // A position away from both ends shows that sizeoffile puts the stream back where it was, not at
  // the start.
  std::fseek(in, 100, SEEK_SET);
  EXPECT_EQ(orvex::sizeoffile(in), 30000);
  EXPECT_EQ(std::ftell(in), 100) << "the position is kept";

  char* data = orvex::charfiledata(in);
  EXPECT_EQ(std::string(data, 30000), text);
  // charfiledata leaves the stream at the start, and the fcopy below relies on that to copy all
  // 30000 bytes.
  EXPECT_EQ(std::ftell(in), 0);
  // The buffer belongs to the caller and goes back through myfree.
  orvex::myfree(data);

  std::FILE* out = std::fopen(dir.file("out").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(orvex::fcopy(in, out), 30000);
  std::fclose(out);
  EXPECT_EQ(testing_files::read_file(dir.file("out")).size(), 30000u);

  std::rewind(in);
  char small[11];
  // One byte of the buffer is kept for the terminating zero: 11 bytes hold 10 characters and the
  // terminator.
  EXPECT_EQ(orvex::readfile(in, small, sizeof small), 10) << "stops short of the buffer's end";
  EXPECT_STREQ(small, "abcdefghij");
  std::vector<char> large(40000);
  // Reading goes on from offset 10, so 29990 bytes remain. The buffer has room to spare, so the
  // end of the file stops the read and the terminator lands at index 29990.
  EXPECT_EQ(orvex::readfile(in, large.data(), large.size()), 30000 - 10);
  EXPECT_EQ(large[30000 - 10], '\0');
  std::fclose(in);
}

TEST(Files, ImageFilesAreKnownByTheirMagicNumber) {
  TempDir dir;
  write_file(dir.file("sgi"), {0x01, 0xDA, 0x01, 0x01});
  write_file(dir.file("swapped"), {0xDA, 0x01});
  // A single byte matches the first half of the magic number but is too short to count.
  write_file(dir.file("short"), {0x01});
  EXPECT_EQ(orvex::isimagefile(dir.file("sgi").c_str()), 1);
  EXPECT_EQ(orvex::isimagefile(dir.file("swapped").c_str()), 0);
  EXPECT_EQ(orvex::isimagefile(dir.file("short").c_str()), 0);
  EXPECT_EQ(orvex::isimagefile(dir.file("missing").c_str()), 0);
  EXPECT_EQ(orvex::isfile(dir.file("sgi").c_str()), 1);
  EXPECT_EQ(orvex::isfile(dir.file("missing").c_str()), 0);
}

TEST(Files, SearchPathsFindTheFirstFittingDirectory) {
  TempDir dir;
  mkdir(dir.file("bin").c_str(), 0755);
  mkdir(dir.file("tool").c_str(), 0755);
  // A readable script comes first on the path but is not an executable file.
  write_file(dir.file("bin/orvex-test-program"), {'#', '!', '/', 'b'});
  write_file(dir.file("tool/orvex-test-program"), {0x7F, 0x45, 0x4C, 0x46});
  // The empty entries and the missing directory must not stop the search before it reaches bin and
  // tool.
  std::string path = ":" + dir.file("missing") + "::" + dir.file("bin") + ":" + dir.file("tool");
  setenv("ORVEX_TEST_PATH", path.c_str(), 1);

  // findexec passes over the script in bin and takes the later file, which begins with the ELF
  // magic; findname stops at the first directory that holds the name.
  EXPECT_EQ(orvex::findexec("orvex-test-program", "ORVEX_TEST_PATH"),
            dir.file("tool/orvex-test-program"));
  EXPECT_EQ(orvex::findname("orvex-test-program", "ORVEX_TEST_PATH"),
            dir.file("bin/orvex-test-program"));
  // When nothing is found the name comes back unchanged, so the caller can still try to open it.
  EXPECT_EQ(orvex::findname("not-there", "ORVEX_TEST_PATH"), "not-there");
  EXPECT_EQ(orvex::findname("./anything", "ORVEX_TEST_PATH"), "./anything") << "taken as it stands";
  EXPECT_EQ(orvex::findname("/abs/name", "ORVEX_TEST_PATH"), "/abs/name");
  EXPECT_EQ(orvex::findname("orvex-test-program", "ORVEX_UNSET_VARIABLE"), "orvex-test-program");
  unsetenv("ORVEX_TEST_PATH");

  // findfile and gfxopen take no variable name; they search GFXPATH.
  setenv("GFXPATH", dir.file("bin").c_str(), 1);
  EXPECT_EQ(orvex::findfile("orvex-test-program"), 1);
  EXPECT_EQ(orvex::findfile("not-there"), 0);
  std::FILE* found = orvex::gfxopen("orvex-test-program", "r");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::fgetc(found), '#');
  std::fclose(found);
  EXPECT_EQ(orvex::gfxopen("not-there", "r"), nullptr);
  unsetenv("GFXPATH");
}

}  // namespace

}  // namespace files_test
