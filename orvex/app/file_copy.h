// Copying and removing files without a shell, and the plain copy of a whole
// numbered sequence that a command without any conversion comes down to.
#ifndef ORVEX_APP_FILE_COPY_H
#define ORVEX_APP_FILE_COPY_H

#include <orvex/app/command_settings.h>

#include <string>
#include <vector>

namespace orvex {

// Copies the bytes of one file to another through a pending file
// (pending_file.h): a new destination gets the source's permissions, one
// that is there is replaced whole or not at all.  0, or -1 with errno set,
// EINVAL when both names lead to one file.
int copy_file(const char* from, const char* to);

// Removes a file; 0, or -1 with errno set.
int remove_file(const char* name);

// The words that copy from to to with the remote copy program's words:
// the program's words, then the two names.  A name that begins with "-" is
// given as "./-name", so that the program cannot take it for an option;
// "host:path" names, which never begin with "-", keep their form.
std::vector<std::string> remote_copy_words(const std::vector<std::string>& program, const std::string& from,
                                           const std::string& to);

// Whether two names lead to the same existing file.
bool same_file(const char* a, const char* b);

// Whether a sequence stepping by increment reaches its end; false with a
// message for an increment below 1.
bool increment_reaches_end(int increment);

// Copies frames from.start to from.end of the source sequence, stepping by
// the two increments, to the destination sequence, logging each copy when
// verbose and removing each source after its copy succeeded when
// delete_source is set.  The frames are taken in an order that reads each
// before it is written over (frame_plan.h); a sequence that no order keeps
// whole is refused before anything is copied.  Stops at the first copy that
// fails: 0 or -1.
int copy_images(const sequence_settings& from, const sequence_settings& to, int verbose, int delete_source);

}  // namespace orvex

#endif
