// Saving in one step: a saved file replaces the old one whole, or not at
// all, and has the permissions a file written in place would have (0666
// less the umask when new, the old file's when replaced); a file the user
// may not write is not replaced; a symbolic link is saved through and
// stays a link; a failed save leaves errno saying why.  Theaters and
// panels are saved that way.
#include "stagetest.h"
#include "unprivileged.h"

#include <tav/savefile.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace savefile_test {

mode_t modeOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Where the symbolic link leads; empty when the path is no link.
std::string linkOf(const std::string& path)
{
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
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
    for (mode_t mode : {0640, 0604, 0755, 0600}) {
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
    TavPendingFile pending(folder.file("missing/file").c_str());
    EXPECT_EQ(pending.descriptor(), -1);
    EXPECT_EQ(pending.temporary(), "");
}

// A program tells the user why a save failed from errno, also when its
// standard error is closed and the toolkit's report of the failure fails
// in turn.
TEST(SaveFile, ASaveThatFailsLeavesErrnoSayingWhyWhateverItsReportMeets)
{
    tavtest::TempDir folder;
    std::string taken = folder.file("taken");
    ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
    stagetest::writeAll(taken + "/inside", "kept");
    const struct
    {
        std::string path;
        int reason;
    } cases[] = {{folder.file("missing/file"), ENOENT}, {taken, EISDIR}};
    std::fflush(stderr);
    int saved = dup(2);
    ASSERT_GE(saved, 0);
    int results[2], reasons[2];
    close(2);
    for (int i = 0; i < 2; i++) {
        results[i] = TavSaveFile(cases[i].path.c_str(), "text");
        reasons[i] = errno;
    }
    dup2(saved, 2);
    close(saved);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(results[i], 0) << cases[i].path;
        EXPECT_EQ(reasons[i], cases[i].reason) << cases[i].path << ": " << std::strerror(reasons[i]);
    }
}

// The rename needs only the folder's permission, which the user has here:
// a file the user may not write is refused all the same, directly or
// through a link, and stays as it was with its mode; no temporary is left.
TEST(SaveFile, AFileTheUserMayNotWriteIsNotReplaced)
{
    tavtest::TempDir folder;
    std::string kept = folder.file("kept"), link = folder.file("link");
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        Unprivileged user({folder.path()});
        if (!user.active())
            GTEST_SKIP() << "no unprivileged user id to take";
        ASSERT_EQ(symlink("kept", link.c_str()), 0);
        for (mode_t mode : {0444, 0400, 0500})
            for (const std::string& path : {kept, link}) {
                SCOPED_TRACE(path);
                chmod(kept.c_str(), 0600);
                stagetest::writeAll(kept, "old text");
                chmod(kept.c_str(), mode);
                EXPECT_EQ(TavSaveFile(path.c_str(), "new text"), 0) << std::oct << mode;
                {
                    TavPendingFile pending(path.c_str());
                    int error = errno;
                    EXPECT_EQ(pending.descriptor(), -1);
                    EXPECT_EQ(error, EACCES);
                }
                EXPECT_EQ(tavtest::readAll(kept), "old text");
                EXPECT_EQ(modeOf(kept), mode);
                EXPECT_EQ(savefile_test::filesIn(folder),
                          (std::vector<std::string>{"kept", "link"}));
            }
        // The same user saves a file it may write.
        chmod(kept.c_str(), 0644);
        EXPECT_EQ(TavSaveFile(link.c_str(), "new text"), 1);
        EXPECT_EQ(tavtest::readAll(kept), "new text");
        errors = captured.text();
    }
    EXPECT_NE(errors.find("## Can't write " + kept + ".\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("## Can't write " + link + ".\n"), std::string::npos) << errors;
}

TEST(SaveFile, ThroughASymbolicLinkTheFileItLeadsToIsSavedAndTheLinkStays)
{
    tavtest::TempDir folder;
    std::string target = folder.file("target");
    stagetest::writeAll(target, "old text");
    chmod(target.c_str(), 0640);
    ASSERT_EQ(mkdir(folder.file("sub").c_str(), 0755), 0);
    // A relative link in another folder, and a link to that link.
    std::string link = folder.file("sub/link"), chain = folder.file("chain");
    ASSERT_EQ(symlink("../target", link.c_str()), 0);
    ASSERT_EQ(symlink("sub/link", chain.c_str()), 0);
    ASSERT_EQ(TavSaveFile(link.c_str(), "new text"), 1);
    ASSERT_EQ(TavSaveFile(chain.c_str(), "newest text"), 1);
    EXPECT_EQ(savefile_test::linkOf(link), "../target");
    EXPECT_EQ(savefile_test::linkOf(chain), "sub/link");
    EXPECT_EQ(tavtest::readAll(target), "newest text");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(savefile_test::filesIn(folder), (std::vector<std::string>{"chain", "sub", "target"}));

    // A link that leads nowhere is not replaced by a file.
    std::string dangling = folder.file("dangling");
    ASSERT_EQ(symlink("nowhere", dangling.c_str()), 0);
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        EXPECT_EQ(TavSaveFile(dangling.c_str(), "text"), 0);
        errors = captured.text();
    }
    EXPECT_EQ(savefile_test::linkOf(dangling), "nowhere");
    EXPECT_EQ(savefile_test::filesIn(folder),
              (std::vector<std::string>{"chain", "dangling", "sub", "target"}));
    EXPECT_NE(errors.find("## Can't write " + dangling + ".\n"), std::string::npos) << errors;
}

// The umask belongs to the whole process: a save must not lift it even
// for an instant, or a file another thread makes meanwhile is unmasked.
TEST(SaveFile, SavingLeavesTheUmaskOfOtherThreadsAlone)
{
    tavtest::TempDir folder, other;
    savefile_test::Umask umask(077);
    std::string saved = folder.file("saved"), probe = other.file("probe");
    std::atomic<bool> saving{true};
    std::thread saver([&] {
        // A new file each time: only a new one takes the umask.
        for (int i = 0; i < 300; i++) {
            TavSaveFile(saved.c_str(), "text");
            unlink(saved.c_str());
        }
        saving = false;
    });
    unsigned unmasked = 0, made = 0;
    while (saving) {
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            ADD_FAILURE() << "cannot make " << probe;
            break;
        }
        unmasked += modeOf(probe) != 0600;
        made++;
        close(fd);
        unlink(probe.c_str());
    }
    saver.join();
    EXPECT_EQ(unmasked, 0u) << "of " << made;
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
