// Writing a file so that a write that fails never costs the file it was to
// replace.  What is written goes into a temporary beside the file, in the
// same folder, and is renamed onto it only once it is complete; a failure
// removes the temporary and leaves the old file as it was.  Every image
// writer of orvex, its plain copy and its setup file write through one.
//
// A name that is a symbolic link is written where the link points, and the
// link stays.  A name that is there but is no ordinary file (a device, a
// pipe) is written directly: nothing could take its place, and it holds no
// file to keep.  The new file has the permission bits of the file it
// replaces, or those a file created there would have, and the replaced
// file's owner and group where the process may set them (root may; a user
// may keep a group of theirs); a file the user may not write is not
// replaced, as it could not be written in place.  Other names of the file
// replaced (hard links) keep the old contents.
#ifndef ORVEX_FORMATS_PENDING_FILE_H
#define ORVEX_FORMATS_PENDING_FILE_H

#include <string>
#include <sys/types.h>

namespace orvex {

// The file that a write to name reaches: name itself, or the end of its
// chain of symbolic links, which need not be there yet.  False with errno
// set for a chain that does not end.
bool file_reached(const std::string& name, std::string* target);

class pending_file {
public:
    // Makes the temporary for name, or opens name itself when it is no
    // ordinary file.  new_mode is the permission of a file that is not
    // there yet, less the umask.
    explicit pending_file(const char* name, mode_t new_mode = 0666);
    // Removes the temporary unless it was put in place.
    ~pending_file();
    pending_file(const pending_file&) = delete;
    pending_file& operator=(const pending_file&) = delete;

    // Where the bytes go; -1 with errno set when no temporary could be made.
    int descriptor() const { return fd_; }
    // A second descriptor of the same file, for a stream or a library that
    // closes the descriptor it is given; -1 with errno set.
    int duplicate() const;

    // Puts what was written in place of the file; false with errno set when
    // it could not, the old file then kept.  Call it once every descriptor
    // handed out is closed and its writes were found sound.
    bool put_in_place();

private:
    std::string target_;     // the file that is replaced
    std::string temporary_;  // empty when the target is written directly
    int fd_ = -1;
    bool replacing_ = false;  // an ordinary file is there
    bool placed_ = false;
};

}  // namespace orvex

#endif
