/*
 * Measures, reads and copies open streams, and resolves file names along a search path. findname
 * and findexec both run searchpath and differ only in the test that checkfile applies: whether the
 * file opens, or whether its first two bytes mark an executable. gfxopen and findfile build on
 * findname with GFXPATH. charfiledata takes its block size from sizeoffile, so both need a stream
 * that can seek.
 */
#include <orvex/imgproc/files.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/sgi_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvex {
namespace {

constexpr std::size_t piece = 10240;

// The first two bytes of the file as a big-endian number, or -1.
int first_word(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  unsigned char bytes[2];
  std::size_t got = std::fread(bytes, 1, 2, file);
  std::fclose(file);
  // -1 lies outside 0..65535, so a file that is missing or shorter than two bytes matches no magic
  // number.
  return got == 2 ? bytes[0] << 8 | bytes[1] : -1;
}

bool checkfile(const char* path, bool executable) {
  if (!executable) return isfile(path) != 0;
  int word = first_word(path);
  constexpr int mips_object = 0x0160, elf = 0x7F45;
  return word == mips_object || word == elf;
}

std::string searchpath(const char* name, const char* variable, bool executable) {
  if (name[0] == '/' || name[0] == '.' || checkfile(name, executable)) return name;
  const char* path = std::getenv(variable);
  if (path == nullptr) return name;
  for (const char* element = path; *element != '\0';) {
    const char* end = std::strchr(element, ':');
    // For "a::b" the lengths are 1, 0 and 1: the empty element is skipped, and the last one,
    // having no colon after it, runs to the end of the string.
    std::size_t length = end != nullptr ? std::size_t(end - element) : std::strlen(element);
    if (length > 0) {
      std::string candidate = std::string(element, length) + "/" + name;
      if (checkfile(candidate.c_str(), executable)) return candidate;
    }
    element += length;
    if (*element == ':') ++element;
  }
  return name;
}

}  // namespace

long sizeoffile(std::FILE* stream) {
  long position = std::ftell(stream);
  if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0) {
    std::fprintf(stderr, "sizeoffile: seek error\n");
    std::exit(1);
  }
  long size = std::ftell(stream);
  if (size < 0 || std::fseek(stream, position, SEEK_SET) != 0) {
    std::fprintf(stderr, "sizeoffile: seek error\n");
    std::exit(1);
  }
  return size;
}

char* charfiledata(std::FILE* stream) {
  long size = sizeoffile(stream);
  char* data = static_cast<char*>(mymalloc(static_cast<std::size_t>(size)));
  // sizeoffile put back the caller's position, which may be past the start, so the stream is
  // rewound before reading.
  if (std::fseek(stream, 0, SEEK_SET) != 0) {
    std::fprintf(stderr, "charfiledata: seek error\n");
    std::exit(1);
  }
  std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), stream);
  // A file that shrank under us reads as zeros rather than as old memory.
  std::memset(data + got, 0, static_cast<std::size_t>(size) - got);
  std::fseek(stream, 0, SEEK_SET);
  return data;
}

long fcopy(std::FILE* input, std::FILE* output) {
  char buffer[piece];
  long total = 0;
  for (;;) {
    std::size_t got = std::fread(buffer, 1, piece, input);
    if (got == 0) return total;
    std::fwrite(buffer, 1, got, output);
    total += static_cast<long>(got);
  }
}

long readfile(std::FILE* stream, char* buffer, std::size_t capacity) {
  // Without this test capacity - 1 would wrap to the largest size_t and the loop would write past
  // the buffer.
  if (capacity == 0) return 0;
  std::size_t total = 0;
  while (total < capacity - 1) {
    std::size_t want = std::min(piece, capacity - 1 - total);
    std::size_t got = std::fread(buffer + total, 1, want, stream);
    total += got;
    // A short read means end of file or an error. One byte stays free for the terminator: capacity
    // 10 takes at most 9.
    if (got < want) break;
  }
  buffer[total] = '\0';
  return static_cast<long>(total);
}

// The result points into path and lives no longer than it; "a/b/" gives an empty string.
const char* basename(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

int isfile(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  std::fclose(file);
  return 1;
}

int isimagefile(const char* path) {
  return first_word(path) == static_cast<int>(sgi_magic) ? 1 : 0;
}

std::string findname(const char* name, const char* variable) {
  return searchpath(name, variable, false);
}

std::string findexec(const char* name, const char* variable) {
  return searchpath(name, variable, true);
}

std::FILE* gfxopen(const char* name, const char* mode) {
  return std::fopen(findname(name, "GFXPATH").c_str(), mode);
}

int findfile(const char* name) { return isfile(findname(name, "GFXPATH").c_str()); }

}  // namespace orvex
