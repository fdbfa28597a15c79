// Temporaries are made with mkstemp in the final file's own folder, so
// that the closing rename stays within one file system and replaces the
// old file in one step.  mkstemp creates them readable by the owner only;
// they get the mode a new file would have, since they become the files.
#include <editor/shell/stagedfiles.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

EdtStagedFiles::~EdtStagedFiles()
{
    for (const Entry& entry : entries_)
        unlink(entry.temporary.c_str());
}

std::string EdtStagedFiles::stage(const std::string& path)
{
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return std::string();
    bool ok = fchmod(fd, newFileMode()) == 0;
    if (close(fd) != 0 || !ok) {
        unlink(temporary.c_str());
        return std::string();
    }
    entries_.push_back({path, temporary});
    return temporary;
}

bool EdtStagedFiles::stageText(const std::string& path, const std::string& text)
{
    std::string temporary = stage(path);
    if (temporary.empty())
        return false;
    int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text);
    return close(fd) == 0 && ok;
}

const std::string* EdtStagedFiles::commit()
{
    for (size_t i = 0; i < entries_.size(); i++)
        if (std::rename(entries_[i].temporary.c_str(), entries_[i].path.c_str()) != 0) {
            entries_.erase(entries_.begin(), entries_.begin() + long(i));
            return &entries_.front().path;
        }
    entries_.clear();
    return nullptr;
}
