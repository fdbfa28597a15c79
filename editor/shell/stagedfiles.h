// A set of files written in full beside their final paths and renamed
// onto them at the end, one after another: until commit, every file the
// set would replace stays as it was, and the temporaries go when the set
// does.  Each rename replaces its file in one step, but the set as a whole
// is not: when a rename fails, the files renamed before it stay replaced.
#ifndef EDITOR_SHELL_STAGEDFILES_H
#define EDITOR_SHELL_STAGEDFILES_H

#include <tav/savefile.h>

#include <deque>
#include <string>

class EdtStagedFiles
{
public:
    // The temporaries not yet renamed go with the set.
    EdtStagedFiles() = default;
    EdtStagedFiles(const EdtStagedFiles&) = delete;
    EdtStagedFiles& operator=(const EdtStagedFiles&) = delete;

    // A new, empty temporary file beside the file the path names (through
    // a link, the file the link leads to), to be renamed onto that file;
    // empty when none can be made there.
    std::string stage(const std::string& path);
    // Writes the text into such a temporary; false, with "## Can't write"
    // and the path reported, when it cannot be made or written.
    bool stageText(const std::string& path, const std::string& text);

    // Renames each temporary onto its path, in staging order; the path of
    // the first that fails, whose temporary and the later ones are then
    // removed, or null when all are in place.
    const std::string* commit();

private:
    // In staging order; a deque, so that a pending file never moves.
    std::deque<TavPendingFile> entries_;
};

#endif
