// Where tests keep the files they make: under the folder that TMPDIR names
// (/tmp when it names none), so that whoever runs the tests chooses the
// place, and tools/test can give them one of their own and find anything
// a test left there.
//
// A TemporaryFolder is removed with all it holds when it goes, and, in a
// process that ends through exit() before then, at that exit: a death
// test's child, which ends so by design, never destroys the objects it
// made.  A process that is killed, or ends through _exit() or abort(),
// removes nothing; a test that ends its own processes so makes what they
// write in folders that it removes itself.
#ifndef TESTS_TEMPORARY_FOLDER_H
#define TESTS_TEMPORARY_FOLDER_H

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// The pattern for mkstemp() or mkdtemp() of a file or folder whose name
// begins with the prefix, in the temporary folder.
inline std::string TemporaryName(const std::string& prefix)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/" + prefix + "XXXXXX";
}

class TemporaryFolder
{
public:
    // Makes the folder, named from the prefix; one that cannot be made
    // throws, which fails the test that asked for it.
    explicit TemporaryFolder(const std::string& prefix) : path_(TemporaryName(prefix))
    {
        if (!mkdtemp(path_.data()))
            throw std::runtime_error("cannot make a folder " + path_ + ": " + std::strerror(errno));
        Made().folders.push_back({path_, getpid()});
    }
    ~TemporaryFolder()
    {
        Remove(path_);
        auto& folders = Made().folders;
        folders.erase(std::remove_if(folders.begin(), folders.end(),
                                     [&](const auto& made) { return made.first == path_; }),
                      folders.end());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    // The folders not yet removed, each with the process that made it: a
    // forked child inherits its parent's, which stay the parent's to remove.
    struct Registry
    {
        std::vector<std::pair<std::string, pid_t>> folders;
        ~Registry()
        {
            for (const auto& [path, maker] : folders)
                if (maker == getpid())
                    Remove(path);
        }
    };
    static Registry& Made()
    {
        static Registry made;
        return made;
    }

    // Removes the tree, giving its owner back the rights on each folder
    // that a test may have taken away to see a program meet them.
    static void Remove(const std::filesystem::path& path)
    {
        namespace fs = std::filesystem;
        std::error_code ignored;
        if (fs::is_directory(fs::symlink_status(path, ignored))) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
            std::vector<fs::path> entries;
            for (fs::directory_iterator entry(path, ignored), end; entry != end; entry.increment(ignored))
                entries.push_back(entry->path());
            for (const fs::path& entry : entries)
                Remove(entry);
        }
        fs::remove(path, ignored);
    }

    std::string path_;
};

#endif
