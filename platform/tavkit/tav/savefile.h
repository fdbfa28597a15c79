// Saving a file in one step, as the toolkit and its programs do: the new
// contents are written whole into a temporary file beside the file, synced
// to the disk and renamed onto it, so that neither a save that fails
// halfway nor a crash just after one leaves a half-written file.  A path
// that is a symbolic link saves into the file the link names, and the link
// stays.  The saved file has the permissions a file written in place would
// have: those of the file it replaces, or 0666 less the umask for a new
// one; and as in place, a file the user may not write is not replaced.
#ifndef TAV_SAVEFILE_H
#define TAV_SAVEFILE_H

#include <string>

// One save under way: the temporary file made for a path, written by the
// caller and then put in place, or removed when the save is dropped.
class TavPendingFile
{
public:
    // Makes an empty temporary, open for writing, beside the file a save at
    // the path replaces.  When none can be made (no path, a link that names
    // nothing, a file the user may not write, a folder that cannot be
    // written) the descriptor is -1 and errno says why.
    explicit TavPendingFile(const char* path);
    // Removes the temporary unless it was put in place.
    ~TavPendingFile();
    TavPendingFile(const TavPendingFile&) = delete;
    TavPendingFile& operator=(const TavPendingFile&) = delete;

    // The path as given, and the temporary's name, empty when none was made.
    const std::string& path() const { return path_; }
    const std::string& temporary() const { return temporary_; }
    // The file a path stands for in messages: the path given to the
    // pending file whose temporary it is (a save into a temporary, as a
    // staged file is written, fails under the user's name), else itself.
    static std::string shownName(const std::string& path);
    // Open until close; -1 before a temporary is made and after close.
    int descriptor() const { return fd_; }

    // Appends the whole text; false when it cannot.
    bool write(const std::string& text);
    // Syncs the temporary to the disk and closes it; false when nothing is
    // open, or when what was written may not all have reached the disk.
    bool close();
    // Closes the temporary if it is still open, then renames it onto the
    // file; false when either fails (errno says why), or when a write or
    // the close failed before.
    bool putInPlace();

private:
    std::string path_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    // False once a write or the close failed: the temporary may be short.
    bool sound_ = true;
    bool placed_ = false;
};

// Saves the text at the path through a pending file: 1 once it is in
// place; otherwise 0 with "## Can't write" reported, errno saying why, and
// the old file kept.
int TavSaveFile(const char* path, const std::string& text);

#endif
