// Data files appended to the program's own executable.  A name that begins
// with '#' names such a resource; every other name is an ordinary file.
//
// The executable ends with a directory, all words 32-bit big-endian, E being
// the file size:
//
//   E - 12      the magic word resource_magic, three times
//   E - 16      the number of entries
//   E - 56 - 40 i   entry i: its name, 0-terminated in 32 bytes,
//                   then the offset of its first byte from the start of the
//                   file and its size in bytes
//
// Only the first resource_limit entries are used.  An entry whose name is not
// terminated or whose bytes do not lie between the start of the file and the
// directory is damaged and never opened.
//
// The executable is opened on the first '#' name and stays open: one stream
// serves every resource, so only the resource opened last can be read, and
// the res_ calls keep its reads and positions inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace orvex {

constexpr std::uint32_t resource_magic = 0x5041A100;
constexpr int resource_limit = 40;
constexpr int resource_name_size = 32;
constexpr int resource_entry_size = 40;

// Opens a resource or a file.  A resource gives the executable's stream at the
// resource's first byte (the mode is not used); an executable without a
// directory gives null once; a damaged entry gives null with a message.  A
// resource name missing from the directory, or an executable that cannot be
// opened, ends the process with status 1 and a message.
std::FILE* res_fopen(const char* name, const char* mode);

// The standard calls, which on a resource never go outside it: reads stop at
// its end, and positions count from its first byte.
std::size_t res_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream);
char* res_fgets(char* buffer, int length, std::FILE* stream);
int res_fseek(std::FILE* stream, long offset, int origin);
long res_ftell(std::FILE* stream);

// Closes a file; the executable's stream stays open.
int res_fclose(std::FILE* stream);

}  // namespace orvex
