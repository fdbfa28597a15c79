// The SGI image library.
//
// A handle remembers its file offset, so consecutive rows cost no seek, and
// owns one work buffer, sized at open for the longest encoded row, through
// which every row is narrowed, encoded or decoded.  A regular file opened
// for reading is read whole at once and its rows copied from memory: a
// frame's thousand rows would otherwise cost a thousand reads and as many
// seeks, more time in the kernel than the conversion takes.  Reads and
// seeks on that copy answer exactly what the same calls on the file would.  Files are big-endian;
// every multi-byte value goes through file_order_* so that the same code reads
// byte-swapped files.
#include <orvex/imgproc/sgi_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

// Smaller than data_start: the bytes from here to 512 are skipped by seeking, not written.
constexpr int header_bytes = 152;  // the header record as written
constexpr std::uint32_t data_start = 512;
// Serves as two marks: a file offset that is not known, and the size of a run-length row that has
// not been stored.
constexpr std::uint32_t never_written = 0xFFFFFFFFu;

// One handler for the whole process, not one per image; while it is null, i_errhdlr ends the
// process.
sgi_error_handler error_handler = nullptr;

// The type word carries two things: its low byte is the sample size in bytes, its high byte the
// storage kind that the next two tests compare.
unsigned bytes_per_sample(const sgi_image& image) { return image.type & 0xFF; }
bool is_run_length(const sgi_image& image) { return (image.type & 0xFF00) == sgi_run_length; }
bool is_verbatim(const sgi_image& image) { return (image.type & 0xFF00) == sgi_verbatim; }

// Byte order -----------------------------------------------------------------

std::uint16_t get16(const std::uint8_t* p, bool swapped) {
  // Bytes 0x12 0x34 give 0x1234, or 0x3412 when swapped. Working on bytes makes the result
  // independent of the host's own order.
  return swapped ? static_cast<std::uint16_t>(p[0] | p[1] << 8)
                 : static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t get32(const std::uint8_t* p, bool swapped) {
  // The bytes are made unsigned before shifting, because a byte of 128 or more shifted by 24 does
  // not fit a signed int.
  return swapped ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                       std::uint32_t(p[3]) << 24
                 : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                       std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

void put16(std::uint8_t* p, std::uint16_t v, bool swapped) {
  std::uint8_t hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
  p[0] = swapped ? lo : hi;
  p[1] = swapped ? hi : lo;
}

void put32(std::uint8_t* p, std::uint32_t v, bool swapped) {
  for (int i = 0; i < 4; ++i) {
    // The shifts run 24, 16, 8, 0 for big-endian files and 0, 8, 16, 24 for swapped ones.
    int shift = swapped ? 8 * i : 24 - 8 * i;
    p[i] = static_cast<std::uint8_t>(v >> shift);
  }
}

// Converts n 16-bit values in place between file order and host order (the
// same exchange both ways).
void file_order_shorts(std::uint16_t* values, std::size_t n, bool swapped) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(values);
  for (std::size_t i = 0; i < n; ++i) {
    // The value must be taken out before put16 overwrites the same two bytes.
    std::uint16_t v = values[i];
    put16(bytes + 2 * i, v, swapped);
  }
}

void host_order_shorts(std::uint16_t* values, std::size_t n, bool swapped) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
  for (std::size_t i = 0; i < n; ++i) values[i] = get16(bytes + 2 * i, swapped);
}

void encode_header(const sgi_image& image, std::uint8_t* out) {
  // Clears the whole record first, so the bytes after the colormap and any gap are written as
  // zeros.
  std::memset(out, 0, header_bytes);
  bool s = image.swapped;
  put16(out + 0, image.magic, s);
  put16(out + 2, image.type, s);
  put16(out + 4, image.dim, s);
  put16(out + 6, image.xsize, s);
  put16(out + 8, image.ysize, s);
  put16(out + 10, image.zsize, s);
  put32(out + 12, static_cast<std::uint32_t>(image.min_value), s);
  put32(out + 16, static_cast<std::uint32_t>(image.max_value), s);
  put32(out + 20, image.wasted_bytes, s);
  std::memcpy(out + 24, image.name, sgi_name_size);
  put32(out + 104, static_cast<std::uint32_t>(image.colormap), s);
}

void decode_header(sgi_image& image, const std::uint8_t* in) {
  // The magic word decides the byte order: the file counts as swapped when the word matches only
  // with its bytes exchanged. If neither order matches, the fields are read big-endian and
  // open_for_reading rejects the magic.
  bool s = get16(in, false) != sgi_magic && get16(in, true) == sgi_magic;
  image.swapped = s;
  image.magic = get16(in + 0, s);
  image.type = get16(in + 2, s);
  image.dim = get16(in + 4, s);
  image.xsize = get16(in + 6, s);
  image.ysize = get16(in + 8, s);
  image.zsize = get16(in + 10, s);
  image.min_value = static_cast<std::int32_t>(get32(in + 12, s));
  image.max_value = static_cast<std::int32_t>(get32(in + 16, s));
  image.wasted_bytes = get32(in + 20, s);
  std::memcpy(image.name, in + 24, sgi_name_size);
  image.colormap = static_cast<std::int32_t>(get32(in + 104, s));
}

// File access ----------------------------------------------------------------

// Transfers count bytes; after a short transfer the offset becomes unknown so
// that the next seek really moves the file.
long img_read(sgi_image& image, void* buffer, std::size_t count) {
  ssize_t got;
  if (image.buffered) {
    // A cursor beyond the end leaves nothing to read, as with a seek past the end of a file;
    // without the test the unsigned subtraction would wrap to a huge count.
    std::size_t left = image.cursor < image.contents.size() ? image.contents.size() - image.cursor : 0;
    std::size_t n = std::min(count, left);
    if (n > 0) std::memcpy(buffer, image.contents.data() + image.cursor, n);
    image.cursor += n;
    got = static_cast<ssize_t>(n);
  } else {
    got = ::read(image.file, buffer, count);
  }
  // The offset advances only on a full transfer, which lets img_optseek skip the seek when the
  // next row follows directly.
  if (got == static_cast<ssize_t>(count))
    image.offset += static_cast<std::uint32_t>(count);
  else
    image.offset = never_written;
  return got;
}

long img_write(sgi_image& image, const void* buffer, std::size_t count) {
  // A write cut short is tried again for the rest, so that a failure comes
  // with the system's reason.
  ssize_t put = 0;
  while (static_cast<std::size_t>(put) < count) {
    ssize_t more = ::write(image.file, static_cast<const char*>(buffer) + put, count - static_cast<std::size_t>(put));
    // An interrupted call wrote nothing, so it is repeated and not counted as a failure.
    if (more < 0 && errno == EINTR) continue;
    if (more <= 0) {
      // An error before any byte was written is passed on as it came; after partial progress the
      // caller gets the shorter count. Callers compare with the count they asked for, so both are
      // failures to them.
      if (put == 0) put = more;
      break;
    }
    put += more;
  }
  if (put == static_cast<ssize_t>(count))
    image.offset += static_cast<std::uint32_t>(count);
  else
    image.offset = never_written;
  return put;
}

std::uint32_t img_optseek(sgi_image& image, std::uint32_t offset) {
  // In a verbatim file read in order, the end of one row is the start of the next, so the offsets
  // match and nothing is done. A failed lseek marks the offset unknown, so a later call tries
  // again.
  if (image.offset != offset) {
    image.offset = offset;
    if (image.buffered)
      image.cursor = offset;
    else if (lseek(image.file, static_cast<off_t>(offset), SEEK_SET) < 0)
      image.offset = never_written;
  }
  return offset;
}

// Files larger than this are read row by row: a video frame is a few
// megabytes, and a stray huge file should not cost its size in memory.
constexpr std::uint64_t largest_buffered_file = std::uint64_t(256) << 20;

// Reads the whole of a regular file from its current position on, when
// that can be done; otherwise the handle reads the file itself.
void buffer_contents(sgi_image& image) {
  struct stat info;
  // Pipes and devices have no size to read in advance, so they stay with direct reads.
  if (fstat(image.file, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) > largest_buffered_file)
    return;
  // A descriptor from fiopen may not stand at byte 0. Its position becomes the cursor, so the
  // header is read from the same place as it would be without the copy.
  off_t start = lseek(image.file, 0, SEEK_CUR);
  if (start < 0 || start > info.st_size) return;
  try {
    image.contents.resize(static_cast<std::size_t>(info.st_size));
  } catch (const std::bad_alloc&) {
    return;
  }
  std::size_t have = 0, size = image.contents.size();
  while (have < size) {
    // pread takes its own offset and leaves the descriptor's position alone. A call may return
    // less than asked, hence the loop.
    ssize_t got = ::pread(image.file, image.contents.data() + have, size - have, static_cast<off_t>(have));
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  // A file that shrank meanwhile ends where its reads ended.
  image.contents.resize(have);
  image.cursor = static_cast<std::size_t>(start);
  // Set last, so that the early returns above leave the handle reading the file directly.
  image.buffered = true;
}

bool img_badrow(const sgi_image& image, unsigned y, unsigned z) {
  // The parameters are unsigned, so a negative row number passed by a caller arrives as a huge
  // value and is refused here too.
  return y >= image.ysize || z >= image.zsize;
}

// The table entry of row y of channel z, by dimension.
unsigned table_index(const sgi_image& image, unsigned y, unsigned z) {
  // Channels are stored one after another, all rows of channel 0 first: with 480 rows, row 2 of
  // channel 1 is entry 482.
  switch (image.dim) {
    case 1: return 0;
    case 2: return y;
    default: return y + z * image.ysize;
  }
}

long img_seek(sgi_image& image, unsigned y, unsigned z) {
  // The range check comes before any table access, since the index it leads to is used on
  // row_starts unchecked. The comma returns -1 whatever the error handler answers.
  if (img_badrow(image, y, z)) return i_errhdlr("img_seek: row number out of range\n"), -1;
  image.x = 0;
  image.y = static_cast<int>(y);
  image.z = static_cast<int>(z);
  if (image.dim < 1 || image.dim > 3) return i_errhdlr("img_seek: weird dim\n"), -1;
  std::uint32_t target;
  if (is_verbatim(image)) {
    std::uint32_t row = std::uint32_t(image.xsize) * bytes_per_sample(image);
    // With xsize 640 and one byte a sample, entry 482 starts at 512 + 482 * 640 = 308992.
    target = data_start + table_index(image, y, z) * row;
  } else if (is_run_length(image)) {
    // Run-length rows vary in length, so their place comes from the table; when writing,
    // img_setrowsize must have filled the entry first.
    target = image.row_starts[table_index(image, y, z)];
  } else {
    return i_errhdlr("img_seek: weird image type\n"), -1;
  }
  return img_optseek(image, target);
}

void img_setrowsize(sgi_image& image, std::uint32_t n, unsigned y, unsigned z) {
  // Returns without a message because putrow calls img_seek next, which reports the same bad row.
  if (img_badrow(image, y, z)) return;
  unsigned i = table_index(image, y, z);
  // A run-length row goes to the end of the data, even when it was stored before, because a new
  // encoding may not fit the old place. Storing a row of 100 bytes again as 90 adds 100 to
  // wasted_bytes and moves its start to the current end.
  image.row_starts[i] = image.end_of_data;
  if (image.row_sizes[i] != never_written) image.wasted_bytes += image.row_sizes[i];
  image.row_sizes[i] = n;
  image.end_of_data += n;
}

// The work buffer holds the longest encoded row of 2-byte samples (count +
// count / 126 + 5 elements), and so also every narrowed row.
void ibufalloc(sgi_image& image) {
  std::size_t x = image.xsize;
  // Elements are 16 bits wide: 640 samples give 2 * (640 + 10) + 8 = 1308 of them. compact checks
  // no output bound, so this size is what keeps putrow inside the buffer.
  image.work.resize(2 * (x + (x >> 6)) + 8);
}

bool write_tables(sgi_image& image) {
  std::size_t n = image.row_starts.size();
  std::vector<std::uint8_t> bytes(4 * n);
  // The seek is done once; the sizes follow the starts directly, which is also the order in which
  // imgopen reads them.
  img_optseek(image, data_start);
  for (const auto* table : {&image.row_starts, &image.row_sizes}) {
    for (std::size_t i = 0; i < n; ++i) put32(&bytes[4 * i], (*table)[i], image.swapped);
    if (img_write(image, bytes.data(), bytes.size()) != static_cast<long>(bytes.size())) {
      i_errhdlr(table == &image.row_starts ? "iclose: error on write of rowstart\n"
                                           : "iclose: error on write of rowsize\n");
      return false;
    }
  }
  return true;
}

bool read_table(sgi_image& image, std::vector<std::uint32_t>& table, const char* message) {
  std::vector<std::uint8_t> bytes(4 * table.size());
  // The table must already have its final length, which sets how many bytes are read. A partly
  // read table is refused as a whole.
  if (img_read(image, bytes.data(), bytes.size()) != static_cast<long>(bytes.size())) {
    i_errhdlr("%s", message);
    return false;
  }
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = get32(&bytes[4 * i], image.swapped);
  return true;
}

// Opening ----------------------------------------------------------------------

// Frees a handle whose opening failed (the descriptor stays with the caller
// when it came from fiopen).
sgi_image* fail_open(sgi_image* image, bool close_file) {
  // The descriptor must be closed before the handle that holds it is deleted.
  if (close_file && image->file >= 0) ::close(image->file);
  delete image;
  return nullptr;
}

bool open_for_reading(sgi_image& image) {
  std::uint8_t header[header_bytes];
  // Reads from the current position, which buffer_contents has carried over if it copied the file.
  if (img_read(image, header, header_bytes) != header_bytes) {
    i_errhdlr("iopen: error on read of image header\n");
    return false;
  }
  decode_header(image, header);
  if (image.magic != sgi_magic) {
    i_errhdlr("iopen: bad magic in image file %x\n", image.magic);
    return false;
  }
  return true;
}

bool create_header(sgi_image& image, unsigned type, unsigned dim, unsigned xsize, unsigned ysize,
                   unsigned zsize) {
  // Sizes beyond the requested dimension are forced to 1, so a caller may pass anything for them.
  if (dim < 2) ysize = 1;
  if (dim < 3) zsize = 1;
  // The header stores these as 16-bit words, so larger values must be refused before the casts
  // below cut them.
  if (xsize > 0xFFFF || ysize > 0xFFFF || zsize > 0xFFFF || type > 0xFFFF) {
    i_errhdlr("iopen: image size %u x %u x %u does not fit in the header\n", xsize, ysize, zsize);
    return false;
  }
  image.magic = sgi_magic;
  image.type = static_cast<std::uint16_t>(type);
  image.xsize = static_cast<std::uint16_t>(xsize);
  image.ysize = static_cast<std::uint16_t>(ysize);
  image.zsize = static_cast<std::uint16_t>(zsize);
  // The dimension is derived from the sizes and not taken from the caller: a request for 3
  // dimensions with zsize 1 and ysize 480 is stored as 2.
  image.dim = zsize != 1 ? 3 : ysize != 1 ? 2 : 1;
  // Starts above the largest 16-bit sample, with the maximum at the bottom, so the first sample
  // written sets both.
  image.min_value = 10000000;
  image.max_value = 0;
  std::strcpy(image.name, "no name");
  image.wasted_bytes = 0;
  image.swapped = false;
  std::uint8_t header[header_bytes];
  encode_header(image, header);
  // This first copy reserves the place; iclose writes the header again with the final extremes,
  // name and wasted bytes.
  if (img_write(image, header, header_bytes) != header_bytes) {
    i_errhdlr("iopen: error on write of image header\n");
    return false;
  }
  return true;
}

sgi_image* imgopen(int file, const char* name, const char* mode, unsigned type, unsigned dim,
                   unsigned xsize, unsigned ysize, unsigned zsize) {
  auto* image = new (std::nothrow) sgi_image;
  if (image == nullptr) return i_errhdlr("iopen: error on image struct alloc\n"), nullptr;
  // A name means that the descriptor is opened here and closed again on failure. Without one it
  // belongs to the caller until iclose.
  bool own_file = name != nullptr;
  if (mode[0] != '\0' && mode[1] == '+') {
    i_errhdlr("iopen: read/write mode not supported\n");
    return fail_open(image, false);
  }
  bool writing = mode[0] == 'w';
  if (own_file) {
    file = writing ? ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666) : ::open(name, O_RDONLY);
    if (file < 0) {
      // A file that cannot be opened for reading gives null without a message, leaving the caller
      // to decide whether that is an error.
      if (writing) i_errhdlr("iopen: can't open output file %s\n", name);
      return fail_open(image, false);
    }
  }
  image->file = file;
  // Must come before the header is read, so that header, tables and rows all come from the same
  // source.
  if (!writing) buffer_contents(*image);
  if (!(writing ? create_header(*image, type, dim, xsize, ysize, zsize) : open_for_reading(*image)))
    return fail_open(image, own_file);
  image->flags = writing ? sgi_writing : sgi_reading;

  if (is_run_length(*image)) {
    std::size_t entries = std::size_t(image->ysize) * image->zsize;
    // Row data begins behind two tables of 4-byte entries: 480 rows in 3 channels make 1440
    // entries, so it starts at 512 + 11520 = 12032.
    image->end_of_data = data_start + static_cast<std::uint32_t>(8 * entries);
    if (!writing) {
      // Tables that cannot be in the file are not allocated at all.
      struct stat info;
      if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) &&
          static_cast<std::uint64_t>(info.st_size) < data_start + 8 * std::uint64_t(entries)) {
        i_errhdlr("iopen: error on read of rowstart\n");
        return fail_open(image, own_file);
      }
    }
    try {
      image->row_starts.assign(entries, 0);
      // Marks rows as not stored. A row that is never written keeps this mark in the file, and
      // getrow answers -1 for it.
      image->row_sizes.assign(entries, never_written);
    } catch (const std::bad_alloc&) {
      i_errhdlr("iopen: error on table alloc\n");
      return fail_open(image, own_file);
    }
    if (!writing) {
      img_optseek(*image, data_start);
      if (!read_table(*image, image->row_starts, "iopen: error on read of rowstart\n") ||
          !read_table(*image, image->row_sizes, "iopen: error on read of rowsize\n"))
        return fail_open(image, own_file);
    }
  }
  try {
    ibufalloc(*image);
  } catch (const std::bad_alloc&) {
    i_errhdlr("iopen: error on tmpbuf alloc %d\n", image->xsize);
    return fail_open(image, own_file);
  }
  image->x = image->y = image->z = 0;
  // Forgetting the offset forces a real seek, since the header transfer, or a descriptor handed in
  // partway, may have left the file anywhere.
  image->offset = never_written;
  img_optseek(*image, data_start);
  return image;
}

// Run-length codec -------------------------------------------------------------

template <class In, class Out>
int compact(const In* in, Out* out, int count) {
  // Encodes count values as runs (count, value) and literal stretches (0x80 + count, values),
  // closed by a 0. Thus 5 6 7 7 7 becomes 0x82 5 6 3 7 0. The caller must provide room for the
  // result; an empty row yields just the closing 0.
  const In* end = in + count;
  const In* s = in;
  Out* o = out;
  while (s < end) {
    const In* p;
    // Only three equal values in a row start a run here, because a pair inside a literal stretch
    // would gain nothing from being split off.
    if (end - s >= 3 && !(s[0] == s[1] && s[1] == s[2])) {
      p = s + 3;
      while (p < end && !(p[-2] == p[-1] && p[-1] == p[0])) ++p;
      // The literal stretch is s .. p - 3; the run starts at p - 2.
      for (const In* lit = s; lit < p - 2;) {
        // A count has 7 bits, so long stretches are cut into pieces of at most 126: 300 literals
        // become 126, 126 and 48.
        int k = static_cast<int>(std::min<std::ptrdiff_t>(126, p - 2 - lit));
        *o++ = static_cast<Out>(0x80 | k);
        for (int i = 0; i < k; ++i) *o++ = static_cast<Out>(*lit++);
      }
    } else {
      // With a run at s, or fewer than 3 values left, there are no literals; this makes the run
      // below start at s itself.
      p = s + 2;
    }
    // When the scan above reached the end without finding a run, this is the second last value,
    // and the last two go out as runs: 1 2 3 4 becomes 0x82 1 2 1 3 1 4 0.
    const In* run = p - 2;
    In v = *run;
    const In* q = run + 1;
    while (q < end && *q == v) ++q;
    for (std::ptrdiff_t left = q - run; left > 0;) {
      int k = static_cast<int>(std::min<std::ptrdiff_t>(126, left));
      *o++ = static_cast<Out>(k);
      *o++ = static_cast<Out>(v);
      left -= k;
    }
    // Continues behind the whole run; q lies at least one value past run, so the loop advances.
    s = q;
  }
  *o++ = 0;
  return static_cast<int>(o - out);
}

// Decodes what compact writes and returns the number of values produced, or -1 when the input ends
// before its closing 0 or would overrun out. Values decoded before the error stay in out.
template <class In, class Out>
int expand(const In* in, int in_count, Out* out, int out_count) {
  int i = 0, o = 0;
  for (;;) {
    if (i >= in_count) return -1;
    unsigned c = in[i++];
    int n = static_cast<int>(c & 0x7F);
    // A count of 0 ends the row wherever it stands; any input behind it is ignored.
    if (n == 0) return o;
    // Compares with the room left before anything is written, so a damaged count cannot pass the
    // end of the output.
    if (n > out_count - o) return -1;
    if (c & 0x80) {
      if (n > in_count - i) return -1;
      for (int k = 0; k < n; ++k) out[o + k] = static_cast<Out>(in[i + k]);
      i += n;
    } else {
      if (i >= in_count) return -1;
      Out v = static_cast<Out>(in[i++]);
      std::fill(out + o, out + o + n, v);
    }
    o += n;
  }
}

void widen(const std::uint8_t* bytes, std::uint16_t* row, int n) {
  for (int i = 0; i < n; ++i) row[i] = bytes[i];
}

// The message is followed by -1 even if the handler returns something else, so a failed read
// cannot look like a sample count.
int read_failed() { return i_errhdlr("getrow: error on read of row\n"), -1; }

}  // namespace

// Errors -------------------------------------------------------------------------

void i_seterror(sgi_error_handler handler) { error_handler = handler; }

// With a handler installed, the formatted text, cut at 2047 characters, goes to it and its answer
// comes back. Without one the message goes to stderr and the process exits, so the failure paths
// behind calls to this function run only when a handler is set.
int i_errhdlr(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  if (error_handler != nullptr) {
    char message[2048];
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    return error_handler(message);
  }
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::exit(1);
}

// Opening and closing ------------------------------------------------------------

sgi_image* iopen(const char* name, const char* mode, unsigned type, unsigned dim, unsigned xsize,
                 unsigned ysize, unsigned zsize) {
  return imgopen(-1, name, mode, type, dim, xsize, ysize, zsize);
}

sgi_image* fiopen(int file, const char* mode, unsigned type, unsigned dim, unsigned xsize,
                  unsigned ysize, unsigned zsize) {
  return imgopen(file, nullptr, mode, type, dim, xsize, ysize, zsize);
}

// Nothing is held back: putrow hands each row to the system before it returns.
int iflush(sgi_image*) { return 0; }

int iclose(sgi_image* image) {
  int result = 0;
  if (iflush(image) != 0) result = -1;
  // The header is written again at byte 0, now that the extremes, name and colormap are final.
  img_optseek(*image, 0);
  if (image->flags & sgi_writing) {
    std::uint8_t header[header_bytes];
    encode_header(*image, header);
    if (img_write(*image, header, header_bytes) != header_bytes) {
      i_errhdlr("iclose: error on write of image header\n");
      // The tables can be written only now, since every putrow may change them. Without them a
      // reader cannot find the rows of a run-length file.
      result = -1;
    } else if (is_run_length(*image) && !write_tables(*image)) {
      result = -1;
    }
  }
  // Closes the descriptor even when it came from fiopen, and frees the handle whatever failed
  // before, so neither may be used afterwards.
  int closed = ::close(image->file);
  if (closed != 0) i_errhdlr("iclose: error on close of file\n");
  delete image;
  return result != 0 ? result : closed;
}

// Rows ----------------------------------------------------------------------------

int putrow(sgi_image* image, const std::uint16_t* row, unsigned y, unsigned z) {
  sgi_image& im = *image;
  if (!(im.flags & sgi_writing)) return -1;
  // Unused coordinates are set to 0, so a stray y or z is not refused for an image with fewer
  // dimensions.
  if (im.dim < 3) z = 0;
  if (im.dim < 2) y = 0;
  int n = im.xsize;
  unsigned bpp = bytes_per_sample(im);
  bool narrow = is_verbatim(im) && bpp == 1;
  for (int i = 0; i < n; ++i) {
    // Verbatim one-byte rows keep the low 8 bits, so the extremes are taken from those: 0x1FF
    // counts as 255.
    std::int32_t v = narrow ? (row[i] & 0xFF) : row[i];
    im.min_value = std::min(im.min_value, v);
    im.max_value = std::max(im.max_value, v);
  }
  if (!is_verbatim(im) && !is_run_length(im)) return i_errhdlr("putrow: weird image type\n"), -1;
  if (bpp != 1 && bpp != 2) return i_errhdlr("putrow: weird bpp\n"), -1;

  std::uint16_t* work = im.work.data();
  auto* bytes = reinterpret_cast<std::uint8_t*>(work);
  std::size_t count;
  if (is_verbatim(im)) {
    if (bpp == 1) {
      for (int i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(row[i]);
      count = n;
    } else {
      // Byte order is changed in the work buffer, which leaves the caller's row as it was.
      std::copy(row, row + n, work);
      file_order_shorts(work, n, im.swapped);
      count = 2 * std::size_t(n);
    }
  } else if (bpp == 1) {
    count = static_cast<std::size_t>(compact(row, bytes, n));
    // Must precede img_seek below: it assigns the row's place at the end of the data, and img_seek
    // reads that place from the table.
    img_setrowsize(im, static_cast<std::uint32_t>(count), y, z);
  } else {
    int elements = compact(row, work, n);
    // Counts and values are both 16-bit elements here, so the run-length codes are put in file
    // order as well.
    file_order_shorts(work, elements, im.swapped);
    count = 2 * std::size_t(elements);
    img_setrowsize(im, static_cast<std::uint32_t>(count), y, z);
  }
  if (img_seek(im, y, z) < 0) return -1;
  if (img_write(im, bytes, count) != static_cast<long>(count))
    return i_errhdlr("putrow: error on write of row\n"), -1;
  return n;
}

int getrow(sgi_image* image, std::uint16_t* row, unsigned y, unsigned z) {
  sgi_image& im = *image;
  if (!(im.flags & sgi_reading)) return -1;
  if (im.dim < 3) z = 0;
  if (im.dim < 2) y = 0;
  // Also refuses rows out of range, so table_index below stays inside the tables.
  if (img_seek(im, y, z) < 0) return -1;
  int n = im.xsize;
  unsigned bpp = bytes_per_sample(im);
  std::uint16_t* work = im.work.data();
  auto* bytes = reinterpret_cast<std::uint8_t*>(work);

  if (is_verbatim(im)) {
    if (bpp == 1) {
      if (img_read(im, bytes, n) != n) return read_failed();
      widen(bytes, row, n);
    } else if (bpp == 2) {
      // Two-byte samples go straight into the caller's row, which already has their size, and are
      // put in host order there.
      if (img_read(im, row, 2 * std::size_t(n)) != 2 * n) return read_failed();
      host_order_shorts(row, n, im.swapped);
    } else {
      return i_errhdlr("getrow: weird bpp\n");
    }
    return n;
  }
  if (!is_run_length(im)) return i_errhdlr("getrow: weird image type\n");
  if (bpp != 1 && bpp != 2) return i_errhdlr("getrow: weird bpp\n");

  std::uint32_t size = im.row_sizes[table_index(im, y, z)];
  // The row was never stored; this is answered without a message.
  if (size == never_written) return -1;
  // A stored size larger than any encoded row, or a row that does not decode
  // to at most xsize samples, marks a corrupt file.
  if (size > 2 * im.work.size()) return i_errhdlr("getrow: bad run-length row\n"), -1;
  if (img_read(im, bytes, size) != static_cast<long>(size)) return read_failed();
  int decoded;
  if (bpp == 1) {
    decoded = expand(bytes, static_cast<int>(size), row, n);
  } else {
    // Conversion comes before decoding, because the counts are stored in file order too. An odd
    // last byte is dropped by the division.
    host_order_shorts(work, size / 2, im.swapped);
    decoded = expand(work, static_cast<int>(size / 2), row, n);
  }
  if (decoded < 0) return i_errhdlr("getrow: bad run-length row\n"), -1;
  // A row that decodes short is filled with zeros, so a successful call sets all n samples.
  std::fill(row + decoded, row + n, 0);
  return n;
}

// Header ----------------------------------------------------------------------------

int isetname(sgi_image* image, const char* name) {
  std::size_t length = std::strlen(name);
  // A name of exactly sgi_name_size characters is accepted and then has no terminator; iname
  // allows for that.
  if (length > sgi_name_size)
    return i_errhdlr("isetname: name longer than %d characters\n", sgi_name_size), -1;
  // Clears what a longer earlier name would leave behind. The new name reaches the file when
  // iclose writes the header.
  std::memset(image->name, 0, sgi_name_size);
  std::memcpy(image->name, name, length);
  return 0;
}

std::string iname(const sgi_image& image) {
  const char* end = static_cast<const char*>(std::memchr(image.name, '\0', sgi_name_size));
  return std::string(image.name, end != nullptr ? end : image.name + sgi_name_size);
}

void isetcolormap(sgi_image* image, int kind) { image->colormap = kind; }

// Run-length codec -------------------------------------------------------------------

int img_rle_compact(const void* input, int input_size, void* output, int output_size, int count) {
  auto* in8 = static_cast<const std::uint8_t*>(input);
  auto* in16 = static_cast<const std::uint16_t*>(input);
  auto* out8 = static_cast<std::uint8_t*>(output);
  auto* out16 = static_cast<std::uint16_t*>(output);
  // For sizes of 1 or 2 bytes the key is 5, 6, 9 or 10, one for each pairing. The output must have
  // room for the worst case, since no bound is passed on.
  switch (input_size * 4 + output_size) {
    case 1 * 4 + 1: return compact(in8, out8, count);
    case 1 * 4 + 2: return compact(in8, out16, count);
    case 2 * 4 + 1: return compact(in16, out8, count);
    case 2 * 4 + 2: return compact(in16, out16, count);
  }
  i_errhdlr("rle_compact: bad bpp: %d %d\n", input_size, output_size);
  // Cannot be mistaken for an encoded length, because even an empty row takes one element, the
  // closing 0.
  return 0;
}

int img_rle_expand(const void* input, int input_size, int input_count, void* output,
                   int output_size, int output_count) {
  auto* in8 = static_cast<const std::uint8_t*>(input);
  auto* in16 = static_cast<const std::uint16_t*>(input);
  auto* out8 = static_cast<std::uint8_t*>(output);
  auto* out16 = static_cast<std::uint16_t*>(output);
  // Same key as in img_rle_compact. Both counts are in elements, not bytes, and expand stays
  // within them.
  switch (input_size * 4 + output_size) {
    case 1 * 4 + 1: return expand(in8, input_count, out8, output_count);
    case 1 * 4 + 2: return expand(in8, input_count, out16, output_count);
    case 2 * 4 + 1: return expand(in16, input_count, out8, output_count);
    case 2 * 4 + 2: return expand(in16, input_count, out16, output_count);
  }
  i_errhdlr("rle_expand: bad bpp: %d %d\n", input_size, output_size);
  return -1;
}

}  // namespace orvex
