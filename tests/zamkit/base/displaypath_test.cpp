// The home directory and search path of a display.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include "datafiles.h"
#include "working_folder.h"

#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/base/pathname.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace displaypath_test {

namespace {

using datafiles::ScopedResources;
using datafiles::ScopedVariable;
using datafiles::TempTree;

// Checks where a display takes its home from and in what order it searches directories for a file.
// The fixture clears the program's default home, the variables and the resources; a test then sets
// some of them before opening a display, or edits the path of an open one. The user's path is
// compared as text joined by colons, while the built-in directories below the home are a separate
// list that Entries turns into strings, a null list giving none.
std::vector<std::string> Entries(const ZamList* list)
{
    std::vector<std::string> values;
    for (ZamLink* cell = list ? list->first() : nullptr; cell; cell = cell->next)
        values.push_back(static_cast<const ZamPathName*>(cell->value)->getUnixValue());
    return values;
}

// Each test starts from no home, no path and no resources of its own.
class DisplayPath : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        // The default home belongs to the program and not to a display, so it outlives each
        // display. It is cleared before a test and again in TearDown, so that no value passes to
        // the next one.
        ZamSetDefaultHome(nullptr);
    }
    void TearDown() override { ZamSetDefaultHome(nullptr); }

    std::unique_ptr<ZamDisplay> Open()
    {
        auto display = std::make_unique<ZamDisplay>("zamtest", nullptr, 0, nullptr);
        EXPECT_NE(display->getXDisplay(), nullptr);
        return display;
    }

    ScopedVariable noHome_{"ZAMHOME", nullptr};
    ScopedVariable noPath_{"ZAMPATH", nullptr};
    ScopedVariable noDatabase_{"ZAMDB", nullptr};
    // Declared before noResources_, whose initializer writes a file into this tree.
    TempTree resourceTree_;
    ScopedVariable noResources_{"XENVIRONMENT", resourceTree_.write("none").c_str()};
};

TEST_F(DisplayPath, AHomeNobodySetIsTheFixedOneWithAWarning)
{
    // The home is settled while the display is made, so the warning can only be caught by a
    // capture that already runs.
    testing::internal::CaptureStderr();
    auto display = Open();
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("-- Setting Zamkit home to /usr/zerk/zamkit221\n"), std::string::npos)
        << printed;
    // The warning names the directory without a final slash, but the stored home ends in one. Code
    // that joins a file name to it relies on this.
    EXPECT_STREQ(display->getHome(), "/usr/zerk/zamkit221/");
    EXPECT_STREQ(display->getHomePath()->getUnixDirectory(), "/usr/zerk/zamkit221/");
    EXPECT_EQ(Entries(display->getBuiltinPath()),
              (std::vector<std::string>{"/usr/zerk/zamkit221/data/zam/",
                                        "/usr/zerk/zamkit221/data/icon/",
                                        "/usr/zerk/zamkit221/data/images/"}));
    // A user path without directories is answered with null and not with an empty text.
    EXPECT_EQ(display->getPath(), nullptr);
}

TEST_F(DisplayPath, HomeComesFromTheProgramTheEnvironmentOrTheResources)
{
    TempTree tree;
    std::string program = tree.mkdir("program");
    std::string variable = tree.mkdir("variable");
    std::string resource = tree.mkdir("resource");
    std::string other = tree.mkdir("other");
    {
        // The sources are added from the weakest to the strongest, and the weaker ones stay set.
        // The resource answers first, then ZAMHOME beats it, then the program's own value beats
        // both.
        ScopedResources resources("zamtest.ZamHome: " + resource + "\n");
        zamtest::Messages messages;
        EXPECT_STREQ(Open()->getHome(), (resource + "/").c_str());
        {
            ScopedVariable home("ZAMHOME", variable.c_str());
            EXPECT_STREQ(Open()->getHome(), (variable + "/").c_str());
            ZamSetDefaultHome(program.c_str());
            EXPECT_STREQ(Open()->getHome(), (program + "/").c_str());
            EXPECT_STREQ(ZamGetDefaultHome(), program.c_str());
            // An empty text clears the program's value just as null does, so ZAMHOME answers
            // again.
            ZamSetDefaultHome("");
            EXPECT_EQ(ZamGetDefaultHome(), nullptr);
            EXPECT_STREQ(Open()->getHome(), (variable + "/").c_str());
        }
        EXPECT_TRUE(messages.warnings.empty());
    }
    // Here the resource is called home instead of ZamHome. With no variable or program value left,
    // it alone decides.
    ScopedResources resources("zamtest.home: " + other + "\n");
    EXPECT_STREQ(Open()->getHome(), (other + "/").c_str());
}

TEST_F(DisplayPath, UserDirectoriesComeBeforeTheHomesDataDirectories)
{
    TempTree tree;
    std::string home = tree.mkdir("home");
    std::string a = tree.mkdir("a");
    std::string b = tree.mkdir("b");
    std::string c = tree.mkdir("c");
    ScopedVariable homeVariable("ZAMHOME", home.c_str());
    // Two directories from the variable and one from the resource end up in one path, with the
    // resource's directory in front: c, then a, then b.
    ScopedVariable path("ZAMPATH", (a + ":" + b).c_str());
    ScopedResources resources("zamtest.ZamPath: " + c + "\n");
    auto display = Open();
    EXPECT_STREQ(display->getPath(), (c + "/:" + a + "/:" + b + "/").c_str());

    // Each place is tried in turn: remove the file where it was found and
    // the next place answers.
    std::vector<std::string> places = {c, a, b, home + "/data/zam", home + "/data/icon",
                                       home + "/data/images"};
    for (const std::string& place : places)
        tree.write(place.substr(tree.path().size() + 1) + "/f.txt");
    for (const std::string& place : places) {
        const char* found = display->findInPath("f.txt");
        ASSERT_NE(found, nullptr) << place;
        EXPECT_EQ(found, place + "/f.txt");
        // Removing the file just found uncovers the copy in the next place. After the last round
        // no copy is left, so the search gives null.
        std::filesystem::remove(place + "/f.txt");
    }
    EXPECT_EQ(display->findInPath("f.txt"), nullptr);

    // A name with a directory part is looked for under each directory.
    tree.write("b/icons/open.xbm");
    EXPECT_EQ(std::string(display->findInPath("icons/open.xbm")), b + "/icons/open.xbm");
    // The name itself comes first, from the working directory.
    WorkingFolder inside(c);
    ASSERT_TRUE(inside.entered());
    // c is also the first directory of the path, so the file could be found there too. The bare
    // answer without c in front shows that the name itself was tried first.
    tree.write("c/icons/open.xbm");
    EXPECT_STREQ(display->findInPath("icons/open.xbm"), "icons/open.xbm");
}

TEST_F(DisplayPath, SettingAppendingAndPrepending)
{
    auto display = Open();
    display->setPath("/a:/b");
    // setPath replaces what was there, so /a and /b are gone afterwards.
    display->setPath("/c");
    EXPECT_STREQ(display->getPath(), "/c/");
    display->setPath("");
    EXPECT_EQ(display->getPath(), nullptr);

    // Empty pieces between or after colons are dropped: "/a::/b:" leaves two directories, each
    // given a final slash.
    display->appendToPath("/a::/b:");
    EXPECT_STREQ(display->getPath(), "/a/:/b/");
    // The new directories keep their own order in front of the old ones: /x, /y, then /a, /b.
    display->prependToPath("/x:/y");
    EXPECT_STREQ(display->getPath(), "/x/:/y/:/a/:/b/");
    display->appendToPath(ZamPathName("/z/"));
    display->prependToPath(ZamPathName("/w/"));
    // An empty path name adds no entry, as the next check shows.
    display->appendToPath(ZamPathName());
    EXPECT_STREQ(display->getPath(), "/w/:/x/:/y/:/a/:/b/:/z/");

    // ":" separates directories, so a text cannot name drives.
    display->setPath("c:\\dos\\dir");
    EXPECT_STREQ(display->getPath(), "c/:/dos/dir/");

    // An entry of the path handed back to setPath survives the emptying.
    display->setPath("/keep:/drop");
    // This points into the list that setPath is about to empty, so the value has to be taken over
    // before the old entries go.
    auto* first = static_cast<const ZamPathName*>(display->getUserPath()->first()->value);
    display->setPath(*first);
    EXPECT_STREQ(display->getPath(), "/keep/");

    display->setPath(ZamPathName());
    EXPECT_EQ(display->getPath(), nullptr);
    // The built-in path is not part of the text.
    EXPECT_EQ(Entries(display->getBuiltinPath()).size(), 3u);
}

TEST_F(DisplayPath, LongPathsComeBackWhole)
{
    auto display = Open();
    std::string expected;
    for (int i = 0; i < 100; i++) {
        std::string directory = "/directory-number-" + std::to_string(i);
        display->appendToPath(directory.c_str());
        // The first directory gets no colon in front. Ten entries of 20 characters, ninety of 21
        // and 99 colons make 2189 characters, well over the 1024 asserted below.
        expected += (i ? ":" : "") + directory + "/";
    }
    ASSERT_GT(expected.size(), 1024u);
    EXPECT_EQ(std::string(display->getPath()), expected);
}

TEST_F(DisplayPath, NamesThatCannotBeFound)
{
    TempTree tree;
    std::string directory = tree.mkdir("dir");
    auto display = Open();
    display->setPath(directory.c_str());
    EXPECT_EQ(display->findInPath(""), nullptr);
    // The cast picks the overload for text, since findInPath also accepts a ZamPathName.
    EXPECT_EQ(display->findInPath(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(display->findInPath(ZamPathName()), nullptr);
    EXPECT_EQ(display->findInPath((tree.path("nothing.txt")).c_str()), nullptr);
    // A name on a drive never answers a directory of the path.
    ZamPathName onDrive;
    // setDosValue keeps the drive as part of the name, whereas setPath would take the colon for a
    // separator.
    onDrive.setDosValue("c:\\nothing.txt");
    EXPECT_EQ(display->findInPath(onDrive), nullptr);
    // The working directory does exist, but a name without a file part gives no answer.
    EXPECT_EQ(display->findInPath("./"), nullptr);
}

} // namespace

}  // namespace displaypath_test
