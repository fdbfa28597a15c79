// Staged files: nothing replaces an old file before the commit, a set
// dropped without commit leaves no temporary behind, committed files get
// the mode a new file would have, a link stays a link, and errors name the
// files asked for.
#include <editor/shell/stagedfiles.h>

#include "platform/tavkit/tavtest.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stagedfiles_test {

namespace {

// A test declares it outside the block that holds the staged set, so the folder can still be
// listed once the set's destructor has run.
class Folder
{
public:
    Folder() : folder_("edtstaged-") {}
    std::string operator/(const char* name) const { return folder_.file(name); }
    // The names come in readdir's order, unsorted, so the tests compare the whole list only where
    // a single name is expected and otherwise look at its size. Names starting with a dot are left
    // out, "." and ".." among them, and a folder that cannot be opened gives an empty list.
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        if (DIR* d = opendir(folder_.path().c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.')
                    all.push_back(e->d_name);
            closedir(d);
        }
        return all;
    }

private:
    TemporaryFolder folder_;
};

// A file that is missing or cannot be opened reads as an empty string, with no error of its own.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StagedFiles, OldFilesStayUntilTheCommitReplacesThemAll)
{
    Folder folder;
    // The unnamed stream closes at the end of the statement, so the text is in the file before
    // anything is staged.
    std::ofstream(folder / "a.h") << "old header";
    {
        EdtStagedFiles files;
        ASSERT_TRUE(files.stageText(folder / "a.h", "new header"));
        ASSERT_TRUE(files.stageText(folder / "a.cpp", "new source"));
        EXPECT_EQ(slurp(folder / "a.h"), "old header");
        EXPECT_EQ(files.commit(), nullptr);
    }
    EXPECT_EQ(slurp(folder / "a.h"), "new header");
    EXPECT_EQ(slurp(folder / "a.cpp"), "new source");
    EXPECT_EQ(folder.names().size(), 2u);
    struct stat st;
    ASSERT_EQ(stat((folder / "a.cpp").c_str(), &st), 0);
    // The mask can only be read by setting another, so it is put back at once. With a mask of 022
    // the new file must have mode 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(StagedFiles, ASetDroppedWithoutCommitLeavesNoTemporary)
{
    Folder folder;
    std::ofstream(folder / "a.h") << "old header";
    {
        EdtStagedFiles files;
        ASSERT_TRUE(files.stageText(folder / "a.h", "new header"));
        // stage() returns the path the caller is to write to, empty on failure. Nothing is written
        // there, yet it must be gone too when the block ends.
        ASSERT_FALSE(files.stage(folder / "a.tav").empty());
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.h"});
    EXPECT_EQ(slurp(folder / "a.h"), "old header");
}

TEST(StagedFiles, AFolderThatCannotBeWrittenStagesNothing)
{
    EdtStagedFiles files;
    EXPECT_TRUE(files.stage("/nonexistent-folder/a.h").empty());
    EXPECT_FALSE(files.stageText("/nonexistent-folder/a.h", "text"));
    // Neither failure left an entry in the set, so the commit has nothing to rename and reports no
    // failed path.
    EXPECT_EQ(files.commit(), nullptr);
}

// Files may not grow beyond a few bytes while it lives: writing past that
// fails as on a full disk.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, while
    // ignored it lets the write fail with an error.
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit old_;
    void (*signal_)(int);
};

TEST(StagedFiles, ALinkStaysALinkAndTheFileItLeadsToIsReplaced)
{
    Folder folder;
    std::ofstream(folder / "a.h") << "old header";
    std::ofstream(folder / "a.tav") << "old data";
    // The target is relative to the link's own folder, and readlink below must give back this same
    // text.
    ASSERT_EQ(symlink("a.h", (folder / "header").c_str()), 0);
    ASSERT_EQ(symlink("a.tav", (folder / "data").c_str()), 0);
    {
        EdtStagedFiles files;
        ASSERT_TRUE(files.stageText(folder / "header", "new header"));
        std::string data = files.stage(folder / "data");
        ASSERT_FALSE(data.empty());
        std::ofstream(data) << "new data";
        EXPECT_EQ(files.commit(), nullptr);
    }
    // readlink adds no terminating null; the zeroed array and the size less one, 15, keep one at
    // the end.
    char named[16] = {};
    EXPECT_GT(readlink((folder / "header").c_str(), named, sizeof named - 1), 0);
    EXPECT_STREQ(named, "a.h");
    EXPECT_EQ(slurp(folder / "a.h"), "new header");
    EXPECT_EQ(slurp(folder / "a.tav"), "new data");
    // The two files and their two links, with no temporary beside them.
    EXPECT_EQ(folder.names().size(), 4u);
}

TEST(StagedFiles, ATextThatCannotBeWrittenIsReportedUnderItsOwnPath)
{
    Folder folder;
    std::string errors;
    {
        tavtest::CapturedStderr captured;
        EdtStagedFiles files;
        // Declared last, so it is destroyed first and the limit is lifted before the staged set
        // cleans up.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(files.stageText(folder / "a.h", std::string(4096, 'x')));
        errors = captured.text();
    }
    EXPECT_NE(errors.find("## Can't write " + (folder / "a.h") + ".\n"), std::string::npos)
        << errors;
    EXPECT_TRUE(folder.names().empty());
}

TEST(StagedFiles, ADataFileThatCannotBeWrittenIsReportedUnderItsOwnPath)
{
    Folder folder;
    std::string errors, data;
    {
        tavtest::CapturedStderr captured;
        EdtStagedFiles files;
        data = files.stage(folder / "a.tav");
        ASSERT_FALSE(data.empty());
        // The limit comes after stage(), which has to succeed here; only the 4096 bytes written
        // next exceed the 1024 allowed.
        FileSizeLimit limit(1024);
        // As the theater saves its scene into the staged file.
        EXPECT_EQ(TavSaveFile(data.c_str(), std::string(4096, 'x')), 0);
        errors = captured.text();
    }
    EXPECT_NE(errors.find("## Can't write " + (folder / "a.tav") + ".\n"), std::string::npos)
        << errors;
    // The save was given the temporary's path, which must not show in the message. The path was
    // checked not to be empty, since an empty one would be found in any text.
    EXPECT_EQ(errors.find(data), std::string::npos) << errors;
    EXPECT_TRUE(folder.names().empty());
}

TEST(StagedFiles, ACommitThatCannotRenameNamesThePathAndCleansUp)
{
    Folder folder;
    ASSERT_EQ(mkdir((folder / "taken").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "taken/inner").c_str(), 0755), 0);
    {
        EdtStagedFiles files;
        ASSERT_TRUE(files.stageText(folder / "a.h", "header"));
        // A file cannot take the place of a folder that is not empty.
        ASSERT_TRUE(files.stageText(folder / "taken", "source"));
        const std::string* failed = files.commit();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(*failed, folder / "taken");
    }
    // rmdir takes only empty folders, so the inner one goes first. What remains is a.h, which was
    // put in place although the commit failed on the other path.
    rmdir((folder / "taken/inner").c_str());
    rmdir((folder / "taken").c_str());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.h"});
}

} // namespace

}  // namespace stagedfiles_test
