// The program finds its own file through /proc/self/exe rather than by
// searching PATH for its first argument, which another file of the same name
// earlier on PATH, or a relative argument, could misdirect.
#include <orvex/imgproc/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orvex {
namespace {

constexpr const char* self = "/proc/self/exe";
constexpr long trailer_size = 16;  // the count and the magic word three times

struct resource_entry {
  std::string name;
  long offset = 0;
  long size = 0;
  // True when the name ends within its field and the data lies wholly before the directory.
  bool sound = false;
};

struct executable_file {
  bool opened = false;
  std::FILE* stream = nullptr;
  std::vector<resource_entry> entries;
  long begin = 0, end = 0;  // the resource opened last
};

// One stream serves all resources, so opening another moves the position and the bounds that an
// earlier one was being read with.
executable_file executable;

std::uint32_t big_endian(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool read_at(std::FILE* stream, long offset, unsigned char* bytes, std::size_t count) {
  return std::fseek(stream, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, stream) == count;
}

// Reads the directory at the end of the executable; false when there is none
// or it cannot hold the entries it counts.
bool read_directory(executable_file& exe) {
  std::FILE* stream = exe.stream;
  if (std::fseek(stream, 0, SEEK_END) != 0) return false;
  long file_size = std::ftell(stream);
  unsigned char trailer[trailer_size];
  if (file_size < trailer_size || !read_at(stream, file_size - trailer_size, trailer, trailer_size))
    return false;
  for (int i = 1; i <= 3; ++i)
    if (big_endian(trailer + 4 * i) != resource_magic) return false;

  // Read as signed, so a count with the top bit set turns negative and is clamped to 0; a count
  // above the limit is cut down to it.
  long count = static_cast<std::int32_t>(big_endian(trailer));
  count = std::clamp(count, 0L, long(resource_limit));
  long data_end = file_size - trailer_size - count * resource_entry_size;
  if (data_end < 0) {
    std::fprintf(stderr, "res_fopen: damaged resource directory\n");
    return false;
  }
  for (long i = 0; i < count; ++i) {
    unsigned char entry[resource_entry_size];
    // Entries are read backwards from the end of the file: each further one lies one entry size
    // earlier.
    if (!read_at(stream, file_size - 56 - resource_entry_size * i, entry, resource_entry_size))
      return false;
    resource_entry resource;
    const char* name = reinterpret_cast<const char*>(entry);
    std::size_t length = strnlen(name, resource_name_size);
    resource.name.assign(name, length);
    resource.offset = big_endian(entry + resource_name_size);
    resource.size = big_endian(entry + resource_name_size + 4);
    // A length equal to the whole field means no terminator was found. Testing the offset first
    // keeps the subtraction from going negative. An unsound entry is still stored, so that
    // res_fopen can tell a damaged resource from an unknown one.
    resource.sound = length < std::size_t(resource_name_size) && resource.offset <= data_end &&
                     resource.size <= data_end - resource.offset;
    exe.entries.push_back(resource);
  }
  return true;
}

// The null test matters because the shared stream is itself null until the first resource is asked
// for.
bool is_resource_stream(std::FILE* stream) {
  return stream != nullptr && stream == executable.stream;
}

// Bytes of the current resource from the stream's position to its end.
long left_in_resource() {
  long position = std::ftell(executable.stream);
  // A position outside the resource, or the -1 of a failed ftell, counts as nothing left.
  if (position < executable.begin || position >= executable.end) return 0;
  return executable.end - position;
}

}  // namespace

// A name starting with '#' means a resource, for which mode is ignored; other names go straight to
// fopen. The directory is read once, on the first such request. An unknown resource ends the
// process, a damaged one gives null.
std::FILE* res_fopen(const char* name, const char* mode) {
  if (name[0] != '#') return std::fopen(name, mode);
  if (!executable.opened) {
    executable.opened = true;
    executable.stream = std::fopen(self, "rb");
    if (executable.stream == nullptr) {
      std::fprintf(stderr, "res_fopen: can't open input file %s\n", self);
      std::exit(1);
    }
    if (!read_directory(executable)) {
      // A read that fails midway may already have stored some entries.
      executable.entries.clear();
      return nullptr;
    }
  }
  const char* wanted = name + 1;
  auto found = std::find_if(executable.entries.begin(), executable.entries.end(),
                            [&](const resource_entry& entry) { return entry.name == wanted; });
  if (found == executable.entries.end()) {
    std::fprintf(stderr, "res_fopen: can't find resource %s\n", wanted);
    std::exit(1);
  }
  if (!found->sound) {
    std::fprintf(stderr, "res_fopen: damaged resource %s\n", wanted);
    return nullptr;
  }
  if (std::fseek(executable.stream, found->offset, SEEK_SET) != 0) return nullptr;
  // The bounds change only after the seek has succeeded; the other res_ functions measure against
  // them.
  executable.begin = found->offset;
  executable.end = found->offset + found->size;
  return executable.stream;
}

std::size_t res_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream) {
  // Cuts the request to whole items: with 10 bytes left and size 4, at most 2 items are read. The
  // size test prevents a division by zero.
  if (is_resource_stream(stream) && size > 0)
    count = std::min(count, static_cast<std::size_t>(left_in_resource()) / size);
  return std::fread(buffer, size, count, stream);
}

char* res_fgets(char* buffer, int length, std::FILE* stream) {
  if (is_resource_stream(stream)) {
    long left = left_in_resource();
    if (left == 0 || length < 2) return nullptr;
    // fgets reads at most length - 1 characters, hence the extra 1: with 5 bytes left and length
    // 80 it gets 6 and stops after 5.
    length = static_cast<int>(std::min<long>(length, left + 1));
  }
  return std::fgets(buffer, length, stream);
}

// Offsets count from the resource's own ends: for one at 1000 with 200 bytes, 10 from the start is
// 1010 and -10 from the end is 1190. A relative seek needs no shift. The target is not checked
// against the bounds; res_fread and res_fgets find nothing left outside them.
int res_fseek(std::FILE* stream, long offset, int origin) {
  if (!is_resource_stream(stream)) return std::fseek(stream, offset, origin);
  switch (origin) {
    case SEEK_SET:
      return std::fseek(stream, executable.begin + offset, SEEK_SET);
    case SEEK_END:
      return std::fseek(stream, executable.end + offset, SEEK_SET);
    default:
      return std::fseek(stream, offset, origin);
  }
}

long res_ftell(std::FILE* stream) {
  long position = std::ftell(stream);
  // A failed ftell is handed on as it is, not shifted by begin.
  return is_resource_stream(stream) && position >= 0 ? position - executable.begin : position;
}

int res_fclose(std::FILE* stream) {
  // The shared stream stays open, since later res_fopen calls reuse it without opening the file
  // again.
  if (stream == nullptr || is_resource_stream(stream)) return 0;
  return std::fclose(stream);
}

}  // namespace orvex
