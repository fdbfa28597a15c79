// Saving in one step: a saved file replaces the old one whole, or not at
// all, and has the permissions a file written in place would have (0666
// less the umask when new, the old file's when replaced).  Theaters and
// panels are saved that way.
#include "stagetest.h"

#include <tav/savefile.h>

#include <sys/stat.h>

namespace savefile_test {

mode_t modeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The files of the folder, by name.
std::vector<std::string> filesIn(const tavtest::TempDir& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the umask while it lives.
class Umask
{
public:
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

} // namespace savefile_test

using savefile_test::modeOf;

TEST(SaveFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    tavtest::TempDir folder;
    for (mode_t mask : {022, 077, 002, 027}) {
        savefile_test::Umask umask(mask);
        std::string path = folder.file(("new" + std::to_string(mask)).c_str());
        ASSERT_EQ(TavSaveFile(path.c_str(), "text"), 1) << mask;
        EXPECT_EQ(modeOf(path), 0666 & ~mask) << mask;
        EXPECT_EQ(tavtest::readAll(path), "text");
    }
    savefile_test::Umask umask(077);
    for (mode_t mode : {0640, 0604, 0755, 0400}) {
        std::string path = folder.file("old");
        stagetest::writeAll(path, "old text");
        chmod(path.c_str(), mode);
        ASSERT_EQ(TavSaveFile(path.c_str(), "new text"), 1) << std::oct << mode;
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(tavtest::readAll(path), "new text");
    }
    // The set-id bits of the old file are not handed on.
    std::string path = folder.file("old");
    chmod(path.c_str(), 04755);
    ASSERT_EQ(TavSaveFile(path.c_str(), "text"), 1);
    EXPECT_EQ(modeOf(path), 0755u);
    EXPECT_EQ(savefile_test::filesIn(folder).size(), 5u);
}

TEST(SaveFile, ASaveThatFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    tavtest::TempDir folder;
    // A file cannot take the place of a folder that is not empty.
    std::string taken = folder.file("taken");
    ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
    stagetest::writeAll(taken + "/inside", "kept");
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        EXPECT_EQ(TavSaveFile(taken.c_str(), "text"), 0);
        EXPECT_EQ(TavSaveFile(folder.file("missing/file").c_str(), "text"), 0);
        errors = captured.text();
    }
    EXPECT_EQ(tavtest::readAll(taken + "/inside"), "kept");
    EXPECT_EQ(savefile_test::filesIn(folder), std::vector<std::string>{"taken"});
    EXPECT_NE(errors.find("## Can't write " + taken + ".\n"), std::string::npos) << errors;
    std::string temporary;
    EXPECT_EQ(TavOpenTemporaryFor(folder.file("missing/file").c_str(), temporary), -1);
}

TEST(SaveFile, TheatersAndPanelsAreSavedWithTheModeOfAFileWrittenInPlace)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel panel;
    TavTheater theater(panel.director);
    tavtest::TempDir folder;
    savefile_test::Umask umask(022);
    std::string scene = folder.file("scene.tav"), stage = folder.file("panel.tav");
    ASSERT_EQ(theater.save(scene.c_str()), 1);
    ASSERT_EQ(panel.stage->save(stage.c_str()), 1);
    EXPECT_EQ(modeOf(scene), 0644u);
    EXPECT_EQ(modeOf(stage), 0644u);
    chmod(scene.c_str(), 0660);
    chmod(stage.c_str(), 0600);
    ASSERT_EQ(theater.save(scene.c_str()), 1);
    ASSERT_EQ(panel.stage->save(stage.c_str()), 1);
    EXPECT_EQ(modeOf(scene), 0660u);
    EXPECT_EQ(modeOf(stage), 0600u);
    EXPECT_EQ(savefile_test::filesIn(folder).size(), 2u);
}
