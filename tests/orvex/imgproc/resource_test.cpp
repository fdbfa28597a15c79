// Resources appended to the executable.  The test copies its own program,
// appends resources and a directory to the copy, and runs the copy, whose
// ResourceChild test then opens them from its own file.
#include <gtest/gtest.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/process.h>
#include <orvex/imgproc/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "test_files.h"

namespace resource_test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_files::TempDir;

// Environment variables carry the two facts the copy needs: that it is the copy, and where the
// logo starts in its file.
constexpr const char* child_flag = "ORVEX_RESOURCE_CHILD";
constexpr const char* offset_variable = "ORVEX_RESOURCE_LOGO_OFFSET";
constexpr int logo_size = 2000;

Bytes logo_bytes() {
  Bytes logo(logo_size);
  // The letters repeat every 26 bytes, so a read from a wrong offset shows up. The last index,
  // 1999, is 23 past a multiple of 26, which makes the final letter X.
  for (int i = 0; i < logo_size; ++i) logo[i] = static_cast<std::uint8_t>('A' + i % 26);
  return logo;
}

// The top byte stays 0xFF because the picture is stored with three channels and is expected back
// opaque. The multiplication scatters the other 24 bits so that misplaced pixels differ.
std::vector<std::uint32_t> picture_pixels() {
  std::vector<std::uint32_t> pixels(40 * 30);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFF);
  return pixels;
}

void put32(Bytes& out, std::uint32_t v) {
  // The most significant byte goes first, whatever the byte order of the machine.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Takes the variables out of the environment for its life.
class HiddenVariables {
 public:
  explicit HiddenVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // The value is copied into a string before unsetenv, which may invalidate the pointer from
      // getenv. A variable that was not set is not recorded, so the destructor leaves it unset.
      if (const char* value = std::getenv(name)) kept_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  ~HiddenVariables() {
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
  }
  // A copy would put the variables back a second time, at the end of its own life.
  HiddenVariables(const HiddenVariables&) = delete;
  HiddenVariables& operator=(const HiddenVariables&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> kept_;
};

// The offset counts from the start of the whole file, not from the end of the program in it.
struct Entry {
  std::string name;
  std::uint32_t offset, size;
};

// The directory that ends the file: entries from the last to entry 0, then
// the count and the magic words.
void append_directory(Bytes& file, const std::vector<Entry>& entries) {
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    // Names sit in a fixed field padded with zeros. A longer name is cut, and one that fills the
    // field has no terminator.
    Bytes name(orvex::resource_name_size, 0);
    std::memcpy(name.data(), e->name.data(), std::min(e->name.size(), name.size()));
    file.insert(file.end(), name.begin(), name.end());
    put32(file, e->offset);
    put32(file, e->size);
  }
  put32(file, static_cast<std::uint32_t>(entries.size()));
  for (int i = 0; i < 3; ++i) put32(file, orvex::resource_magic);
}

TEST(Resource, ProgramFindsResourcesAppendedToItsOwnFile) {
  TempDir dir;
  // On Linux this link leads to the running executable, so the copy is this same test program.
  Bytes file = testing_files::read_file("/proc/self/exe");
  ASSERT_GT(file.size(), 1000u);

  std::vector<std::uint32_t> pixels = picture_pixels();
  ASSERT_EQ(orvex::longstoimage(pixels.data(), 40, 30, 3, dir.file("picture.rgb").c_str()), 1);
  Bytes picture = testing_files::read_file(dir.file("picture.rgb"));
  Bytes logo = logo_bytes();

  // Each offset is the file's size just before its data is appended, so the measuring and the
  // inserting must stay in this order.
  auto logo_offset = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), logo.begin(), logo.end());
  auto picture_offset = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), picture.begin(), picture.end());
  auto data_end = static_cast<std::uint32_t>(file.size());
  // The last three entries must be refused. For "wrapped", 0xFFFFFF00 + 0x200 comes to 0x100 in 32
  // bits, which would pass an end check done without care for overflow.
  append_directory(file, {{"logo", logo_offset, logo_size},
                          {"picture", picture_offset, static_cast<std::uint32_t>(picture.size())},
                          // Its size reaches one byte into the directory.
                          {"damaged", picture_offset, data_end - picture_offset + 1},
                          {"wrapped", 0xFFFFFF00u, 0x200},
                          {std::string(32, 'n'), logo_offset, 1}});

  std::string copy = dir.file("program");
  testing_files::write_file(copy, file);
  // A newly written file need not be executable, and the copy is about to be run.
  ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
  setenv(child_flag, "1", 1);
  setenv(offset_variable, std::to_string(logo_offset).c_str(), 1);
  int status;
  {
    // The mark of an early end that GoogleTest keeps while the checks run
    // is this program's own, which the copy would remove when its checks
    // end; and the copy's checks are part of this one, not checks of their
    // own in the report of the run.
    HiddenVariables hidden({"TEST_PREMATURE_EXIT_FILE", "GTEST_OUTPUT"});
    // The filter keeps the copy from running this test again, which would make another copy. The
    // result is a wait status, hence the macros below.
    status = orvex::run_program({copy, "--gtest_filter=ResourceChild.*"});
  }
  // Cleared at once, so that programs started by later tests do not take themselves for the copy.
  unsetenv(child_flag);
  unsetenv(offset_variable);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy's own checks failed (see its output above)";
}

// The copy's check: registered in the copy alone, as the test program
// itself has no resources to open.
class ResourceChild : public testing::Test {
 public:
  void TestBody() override;
};

// This runs during static initialisation, before RUN_ALL_TESTS, as registration requires. The &&
// stops at the first operand in the ordinary program, so nothing is registered there.
[[maybe_unused]] const bool child_registered =
    std::getenv(child_flag) != nullptr &&
    testing::RegisterTest("ResourceChild", "OpensReadsAndBoundsItsResources", nullptr, nullptr,
                          __FILE__, __LINE__, []() -> testing::Test* { return new ResourceChild; });

void ResourceChild::TestBody() {
  long logo_offset = std::atol(std::getenv(offset_variable));

  std::FILE* logo = orvex::res_fopen("#logo", "r");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(orvex::res_ftell(logo), 0);
  // res_ftell counts from the start of the resource, while std::ftell on the same stream shows the
  // place in the executable.
  EXPECT_EQ(std::ftell(logo), logo_offset);

  // The picture follows the logo directly in the file, so a read of 500 bytes too many would pick
  // up its bytes if nothing stopped it.
  Bytes read(logo_size + 500, 0);
  EXPECT_EQ(orvex::res_fread(read.data(), 1, read.size(), logo), std::size_t(logo_size))
      << "a read stops at the resource's end";
  read.resize(logo_size);
  EXPECT_EQ(read, logo_bytes());
  EXPECT_EQ(orvex::res_fread(read.data(), 1, 1, logo), 0u);

  ASSERT_EQ(orvex::res_fseek(logo, 10, SEEK_SET), 0);
  EXPECT_EQ(orvex::res_ftell(logo), 10);
  EXPECT_EQ(std::ftell(logo), logo_offset + 10);
  ASSERT_EQ(orvex::res_fseek(logo, 5, SEEK_CUR), 0);
  EXPECT_EQ(orvex::res_ftell(logo), 15);
  ASSERT_EQ(orvex::res_fseek(logo, -3, SEEK_END), 0);
  std::uint8_t words[8];
  // Three bytes remain, which hold one item of two bytes and half of another.
  EXPECT_EQ(orvex::res_fread(words, 2, 4, logo), 1u) << "whole items only";
  ASSERT_EQ(orvex::res_fseek(logo, -4, SEEK_END), 0);
  char line[100];
  // The logo has no newline, so it is the end of the resource that stops this line after four
  // letters.
  ASSERT_NE(orvex::res_fgets(line, sizeof line, logo), nullptr);
  EXPECT_STREQ(line, "UVWX");
  EXPECT_EQ(orvex::res_fgets(line, sizeof line, logo), nullptr);
  EXPECT_EQ(orvex::res_fclose(logo), 0) << "the program's own file stays open";

  // A name that is found but has bad bounds, or fills its field, gives null; a name that is not in
  // the directory ends the process, as checked last.
  EXPECT_EQ(orvex::res_fopen("#damaged", "r"), nullptr);
  EXPECT_EQ(orvex::res_fopen("#wrapped", "r"), nullptr);
  EXPECT_EQ(orvex::res_fopen(("#" + std::string(32, 'n')).c_str(), "r"), nullptr);

  int w = 0, h = 0;
  orvex::sizeofimage("#picture", &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  std::uint32_t* image = orvex::longimagedata("#picture");
  std::vector<std::uint32_t> expected = picture_pixels();
  EXPECT_EQ(std::vector<std::uint32_t>(image, image + expected.size()), expected);
  orvex::myfree(image);

  EXPECT_EXIT(orvex::res_fopen("#nothing", "r"), testing::ExitedWithCode(1),
              "res_fopen: can't find resource nothing");
}

TEST(Resource, ProgramWithoutDirectoryFindsNothing) {
  // The statement runs in a child process. Exit codes 2 and 3 tell a resource wrongly found, or
  // two calls that both returned, from the expected exit with code 1 and its message.
  EXPECT_EXIT(
      {
        if (orvex::res_fopen("#logo", "r") != nullptr) std::_Exit(2);
        orvex::res_fopen("#logo", "r");
        std::_Exit(3);
      },
      testing::ExitedWithCode(1), "res_fopen: can't find resource logo");
}

TEST(Resource, OrdinaryNamesAreFiles) {
  TempDir dir;
  testing_files::write_file(dir.file("plain"), {'o', 'k', '\n'});
  std::FILE* file = orvex::res_fopen(dir.file("plain").c_str(), "r");
  ASSERT_NE(file, nullptr);
  char line[10];
  ASSERT_NE(orvex::res_fgets(line, sizeof line, file), nullptr);
  EXPECT_STREQ(line, "ok\n");
  // For an ordinary file the resource offset plays no part, so position 1 is the file's own second
  // byte.
  ASSERT_EQ(orvex::res_fseek(file, 1, SEEK_SET), 0);
  EXPECT_EQ(orvex::res_ftell(file), 1);
  EXPECT_EQ(orvex::res_fclose(file), 0);
  EXPECT_EQ(orvex::res_fopen(dir.file("missing").c_str(), "r"), nullptr);
}

}  // namespace

}  // namespace resource_test
