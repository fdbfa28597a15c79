// Saving a file in one step, as the toolkit and its programs do: the new
// contents are written whole into a temporary file beside the path, which
// is then renamed onto it, so that a save that fails halfway leaves the old
// file as it was.  The saved file has the permissions a file written in
// place would have: those of the file it replaces, or 0666 less the umask
// for a new one.
#ifndef TAV_SAVEFILE_H
#define TAV_SAVEFILE_H

#include <string>

// Makes an empty temporary file in the path's folder, with the permissions
// the saved file is to have.  Answers its descriptor, open for writing,
// with its name in temporary; -1 when none can be made there.
int TavOpenTemporaryFor(const char* path, std::string& temporary);

// Saves the text at the path through such a temporary: 1 once it is in
// place; otherwise 0 with "## Can't write" reported, the old file kept and
// the temporary removed.
int TavSaveFile(const char* path, const std::string& text);

#endif
