/*
 * Runs copy_file on single files and copy_images on numbered sequences, both inside a temporary
 * folder, and looks at the results on disk. Besides the return value the tests check the bytes,
 * the permissions and which files are left. The sequence tests also create an error_capture before
 * copying, since the log goes to standard error when there is no window.
 */
#include <orvex/app/file_copy.h>

#include "error_capture.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace file_copy_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::temp_dir;
using orvex_test::write_file;

// A file name a shell would read as several commands.
const char* const hostile = "a b;touch pwned;$(touch pwned2)`touch pwned3`'\"|&>x*?.";

// Comparing the whole set of names also reveals files that should not be there, such as one
// created by a shell command hidden in a name.
std::set<std::string> files_in(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileCopy, CopiesBytesAndPermissionsExactly)
{
    temp_dir dir;
    bytes content(200000);
    // The quotient shifts the pattern, which would otherwise repeat every 256 bytes: byte 0 is 0
    // but byte 256 is 1, so a block copied to the wrong place is noticed.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<unsigned char>(i * 7 + i / 251);
    write_file(dir.file("from"), content);
    chmod(dir.file("from").c_str(), 0640);
    ASSERT_EQ(copy_file(dir.file("from").c_str(), dir.file("to").c_str()), 0);
    EXPECT_EQ(read_file(dir.file("to")), content);
    struct stat s;
    ASSERT_EQ(stat(dir.file("to").c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);

    // A longer file is replaced, not overlaid.
    write_file(dir.file("short"), {1, 2, 3});
    ASSERT_EQ(copy_file(dir.file("short").c_str(), dir.file("to").c_str()), 0);
    EXPECT_EQ(read_file(dir.file("to")), (bytes{1, 2, 3}));
}

TEST(FileCopy, FailuresKeepTheSourceAndLeaveNoPartialCopy)
{
    temp_dir dir;
    write_file(dir.file("from"), {9, 8, 7});
    EXPECT_EQ(copy_file(dir.file("missing").c_str(), dir.file("to").c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("to")));

    // Copying a file onto itself, even by another name, would empty it.
    EXPECT_EQ(copy_file(dir.file("from").c_str(), (dir.path() + "/./from").c_str()), -1);
    EXPECT_EQ(read_file(dir.file("from")), (bytes{9, 8, 7}));

    EXPECT_EQ(copy_file(dir.file("from").c_str(), dir.file("no/such/dir").c_str()), -1);
    EXPECT_EQ(read_file(dir.file("from")), (bytes{9, 8, 7}));
}

TEST(CopyImages, ShellCharactersInNamesAreJustNames)
{
    temp_dir dir;
    const std::string base = dir.path() + "/" + hostile;
    sequence_settings from{0, 1, 3, 1, base, " .r w", 2};
    // The end of 0 has no effect here: the three source frames set the count, and a start of 10
    // with an increment of 5 gives 010, 015 and 020.
    sequence_settings to{0, 10, 0, 5, dir.path() + "/out $(x) ", ";.rgb", 3};
    for (int n = 1; n <= 3; ++n)
        write_file(base + "0" + std::to_string(n) + " .r w", bytes(static_cast<std::size_t>(n), 'a' + n));

    orvex_test::error_capture errors;
    ASSERT_EQ(copy_images(from, to, 1, 1), 0);
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"out $(x) 010;.rgb", "out $(x) 015;.rgb",
                                                            "out $(x) 020;.rgb"}));
    // Source frame 2 holds two bytes of 'a' + 2, so its contents prove which frame became 015.
    EXPECT_EQ(read_file(dir.path() + "/out $(x) 015;.rgb"), bytes(2, 'c'));
    const std::string log = errors.text();
    EXPECT_NE(log.find(base + "01 .r w -> " + dir.path() + "/out $(x) 010;.rgb\n"), std::string::npos);
    EXPECT_NE(log.find("Removed " + base + "03 .r w\n"), std::string::npos);
}

TEST(CopyImages, StopsAtTheFirstMissingFrameKeepingItsSource)
{
    temp_dir dir;
    write_file(dir.file("a1"), {1});
    write_file(dir.file("a3"), {3});
    sequence_settings from{0, 1, 3, 1, dir.file("a"), "", 1};
    sequence_settings to{0, 1, 3, 1, dir.file("b"), "", 1};
    orvex_test::error_capture errors;
    EXPECT_EQ(copy_images(from, to, 0, 1), -1);
    // Frame 1 was copied and then removed, the missing frame 2 ended the run, and frame 3 was
    // never reached.
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"a3", "b1"}));
    EXPECT_EQ(errors.text(),
              "Error in copying " + dir.file("a2") + " to " + dir.file("b2") + "\n\tNo such file or directory\n");

    // A frame copied onto itself would be lost by its removal.
    write_file(dir.file("a1"), {1});
    to.base = dir.path() + "/./a";
    {
        // A capture of its own keeps this message apart from the one above; the outer capture
        // resumes when the block ends.
        orvex_test::error_capture onto_itself;
        EXPECT_EQ(copy_images(from, to, 0, 1), -1);
        EXPECT_EQ(onto_itself.text(), "Error in copying " + dir.file("a1") + " to " + dir.path() +
                                          "/./a1\n\tboth names lead to one file\n");
    }
    EXPECT_EQ(read_file(dir.file("a1")), (bytes{1}));

    // With a step of 0 the frame number would never get from 1 to 3, so the call has to fail.
    from.increment = 0;
    EXPECT_EQ(copy_images(from, to, 0, 0), -1);
}

}  // namespace

}  // namespace file_copy_test
