// Temporaries are made by the toolkit's save helpers in the final file's
// own folder, with the permissions the final file is to have, so that the
// closing rename stays within one file system, replaces the old file in
// one step and leaves a file as a save in place would.
#include <editor/shell/stagedfiles.h>

#include <tav/savefile.h>

#include <cstdio>
#include <unistd.h>

EdtStagedFiles::~EdtStagedFiles()
{
    for (const Entry& entry : entries_)
        unlink(entry.temporary.c_str());
}

std::string EdtStagedFiles::stage(const std::string& path)
{
    std::string temporary;
    int fd = TavOpenTemporaryFor(path.c_str(), temporary);
    if (fd < 0)
        return std::string();
    if (close(fd) != 0) {
        unlink(temporary.c_str());
        return std::string();
    }
    entries_.push_back({path, temporary});
    return temporary;
}

bool EdtStagedFiles::stageText(const std::string& path, const std::string& text)
{
    std::string temporary = stage(path);
    return !temporary.empty() && TavSaveFile(temporary.c_str(), text);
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
