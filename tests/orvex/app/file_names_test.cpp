/*
 * Checks how file names and the remote copy command are put together: padded frame numbers, field
 * letters, icon names, temporary files and the split of the command into words. The expected texts
 * are written out in full, so a change in any separator or digit shows up. Two of the tests change
 * environment variables of the whole process and set or clear them again at their end.
 */
#include <orvex/app/file_names.h>

#include "error_capture.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace file_names_test {

namespace {

using namespace orvex;

TEST(FileNames, NumbersArePaddedToTheirWidth)
{
    struct padded {
        int number, pad;
        const char* text;
    };
    // The width is a minimum and leaves out the sign: 1234 at width 2 keeps its four digits, and
    // -5 at width 3 becomes -005, four characters long.
    const padded table[] = {
        {7, 0, ""}, {7, 1, "7"}, {7, 3, "007"}, {1234, 2, "1234"}, {-5, 3, "-005"}, {42, 10, "0000000042"},
    };
    for (const padded& p : table) {
        // Starting from "x" shows that padnum appends to the string and counts only what it added:
        // 7 at width 3 gives "x007" and answers 3.
        std::string text = "x";
        EXPECT_EQ(padnum(&text, p.number, p.pad), static_cast<int>(std::strlen(p.text)));
        EXPECT_EQ(text, std::string("x") + p.text);
    }
    orvex_test::error_capture errors;
    std::string text;
    EXPECT_EQ(padnum(&text, 7, 11), -1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(errors.text(), "Padding not supported for 11 digits\n");
}

TEST(FileNames, FramesFieldsAndIcons)
{
    EXPECT_EQ(make_filename("./in/img.", 7, 4, ".tga"), "./in/img.0007.tga");
    EXPECT_EQ(make_filename("", 12, 1, ".raw"), "12.raw");
    EXPECT_EQ(new_make_filename("f", 3, 2, ".pix", 0, 1), "f03.pix");
    // The fifth argument turns the field letter on; the sixth then picks e when it is 1 and o when
    // it is 0.
    EXPECT_EQ(new_make_filename("f", 3, 2, ".pix", 1, 1), "f03e.pix");
    EXPECT_EQ(new_make_filename("f", 3, 2, ".pix", 1, 0), "f03o.pix");

    // The icon's i goes before a dot that ends the prefix, so "a." becomes "ai." and the number
    // keeps its separator.
    EXPECT_EQ(make_icon_filename("./frames/a.", 12, 2, ".rgb"), "./frames/ai.12.rgb");
    EXPECT_EQ(make_icon_filename("img.", 7, 3, ".rgb"), "imgi.007.rgb");
    EXPECT_EQ(make_icon_filename("img", 7, 3, ".rgb"), "imgi007.rgb");
    EXPECT_EQ(make_icon_filename("", 7, 3, ".rgb"), "i007.rgb");
}

TEST(FileNames, TemporaryFilesAreNewPrivateAndNumbered)
{
    orvex_test::temp_dir dir;
    const char* old = std::getenv("TMPDIR");
    // The value is copied at once, since setenv may invalidate the text that getenv pointed to.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    std::string first, second;
    ASSERT_EQ(make_tempfilename(&first, 12), 0);
    ASSERT_EQ(make_tempfilename(&second, 12), 0);
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        const std::filesystem::path path(name);
        EXPECT_EQ(path.parent_path(), dir.path());
        EXPECT_EQ(path.filename().string().substr(0, 5), "ORVEX");
        EXPECT_EQ(path.extension(), ".12");
        struct stat s;
        ASSERT_EQ(stat(name.c_str(), &s), 0);
        // The name comes with its file already created, still empty and open to its owner alone.
        EXPECT_EQ(s.st_size, 0);
        EXPECT_EQ(s.st_mode & 0777, 0600u);
    }
}

TEST(FileNames, RemoteCopyCommandIsSplitIntoWords)
{
    unsetenv("ORVEX_RCP_COMMAND");
    EXPECT_EQ(get_rcp_command(), std::vector<std::string>{"rcp"});
    setenv("ORVEX_RCP_COMMAND", "  scp -q  -o BatchMode=yes ", 1);
    // The extra parentheses keep the macro from taking the commas between the braces as argument
    // separators.
    EXPECT_EQ(get_rcp_command(), (std::vector<std::string>{"scp", "-q", "-o", "BatchMode=yes"}));
    setenv("ORVEX_RCP_COMMAND", "   ", 1);
    EXPECT_EQ(get_rcp_command(), std::vector<std::string>{"rcp"});
    unsetenv("ORVEX_RCP_COMMAND");
    // Words are joined by single spaces without quoting, so the four words here read like five;
    // the text cannot be split back reliably.
    EXPECT_EQ(command_text({"scp", "-q", "a b", "c"}), "scp -q a b c");
}

}  // namespace

}  // namespace file_names_test
