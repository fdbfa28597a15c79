// Each staged file is a save of the toolkit's under way, so that a path
// that is a link writes the file it names, and a temporary has the
// permissions the final file is to have.  A text is written and synced at
// once; the data file is only named here and written by the theater.
#include <editor/shell/stagedfiles.h>

#include <tav/director.h>

std::string EdtStagedFiles::stage(const std::string& path)
{
    TavPendingFile& file = entries_.emplace_back(path.c_str());
    if (!file.close()) {
        entries_.pop_back();
        return std::string();
    }
    return file.temporary();
}

bool EdtStagedFiles::stageText(const std::string& path, const std::string& text)
{
    TavPendingFile& file = entries_.emplace_back(path.c_str());
    if (!file.write(text) || !file.close()) {
        entries_.pop_back();
        TavError("## Can't write %s.\n", path.c_str());
        return false;
    }
    return true;
}

const std::string* EdtStagedFiles::commit()
{
    while (!entries_.empty()) {
        if (!entries_.front().putInPlace())
            return &entries_.front().path();
        entries_.pop_front();
    }
    return nullptr;
}
