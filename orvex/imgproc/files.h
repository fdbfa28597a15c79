// Stream helpers of the image-processing library (sizes, whole-file reads,
// copies) and name lookups along a colon-separated search path held in an
// environment variable, such as GFXPATH for graphics files.
//
// Seek failures end the process with status 1 and a message on the error
// stream, as the rest of the library does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvex {

// Streams ----------------------------------------------------------------------

// Size of the file in bytes; the stream's position is kept.
long sizeoffile(std::FILE* stream);

// The whole file in a new block from mymalloc (not terminated; its length is
// sizeoffile's).  The stream is left at the start.
char* charfiledata(std::FILE* stream);

// Copies the rest of input to output; returns the number of bytes copied.
long fcopy(std::FILE* input, std::FILE* output);

// Reads the rest of the stream into buffer, at most capacity - 1 bytes, and
// terminates it with a 0 byte; returns the number of bytes read.
long readfile(std::FILE* stream, char* buffer, std::size_t capacity);

// Names ------------------------------------------------------------------------

// The part of path after its last '/'; the whole path when it has none.
const char* basename(const char* path);

// 1 when the path can be opened for reading, else 0.
int isfile(const char* path);

// 1 when the file starts with the SGI image magic number, else 0.
int isimagefile(const char* path);

// Search paths -----------------------------------------------------------------
// A name beginning with '/' or '.', a name found as it stands, and a name when
// the variable is unset are taken unchanged; otherwise each directory of the
// variable's value is tried in turn ("dir/name", empty elements skipped) and
// the first that fits is the result.  Nothing fits: the name unchanged.

// Finds a readable file.
std::string findname(const char* name, const char* variable);

// Finds a program: a readable file that starts like an executable (ELF, or a
// MIPS object file).
std::string findexec(const char* name, const char* variable);

// findname along GFXPATH, then opens the result; null when that fails.
std::FILE* gfxopen(const char* name, const char* mode);

// findname along GFXPATH, then isfile of the result.
int findfile(const char* name);

}  // namespace orvex
