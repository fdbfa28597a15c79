// Reading goes through an image source: a file mapped whole into memory, so
// that a row is read where it lies without a copy, or a resource of the
// executable, read into one grow-only buffer.  Every read is checked against
// the end of the source and every row is expanded into at most xsize pixels,
// so a damaged file ends the program with a message instead of reading or
// writing out of bounds.
#include <fcntl.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/resource.h>
#include <orvex/imgproc/rows.h>
#include <orvex/imgproc/sgi_image.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvex {
namespace {

// The writer fills these first 152 bytes and seeks over the gap up to byte 512, where the row
// tables of a run-length file or the first row of a verbatim one begin.
constexpr std::size_t header_size = 152;
constexpr std::size_t data_start = 512;

// Image sources -----------------------------------------------------------------

struct imgsrc {
  const std::uint8_t* base = nullptr;  // the mapping, or null for a resource
  // The next byte to hand out; like base and size it is used only for a mapping, and stays null
  // for a resource.
  const std::uint8_t* current = nullptr;
  std::size_t size = 0;
  std::FILE* resource = nullptr;
};

// Resource reads land here; the bytes stay valid until the next read.
std::vector<std::uint8_t> resource_buffer;

// Only the first letter of mode counts. A resource name is passed on with its '#', and a source
// that cannot be opened comes back as null, which open_header turns into the exit.
imgsrc* srcopen(const char* name, const char* mode) {
  if (mode[0] != 'r') {
    std::fprintf(stderr, "not done yet\n");
    return nullptr;
  }
  if (name[0] == '#') {
    std::FILE* stream = res_fopen(name, "r");
    if (stream == nullptr) return nullptr;
    auto* source = new imgsrc;
    source->resource = stream;
    return source;
  }
  int file = ::open(name, O_RDONLY);
  if (file < 0) return nullptr;
  struct stat info;
  void* map = MAP_FAILED;
  // mmap refuses a length of 0, so an empty file is not tried and counts as one that cannot be
  // opened. The mapping outlives the descriptor, which can be closed at once.
  if (fstat(file, &info) == 0 && info.st_size > 0)
    map = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, file, 0);
  ::close(file);
  // Because map starts as MAP_FAILED, this one test covers a failed fstat, an empty file and a
  // failed mmap.
  if (map == MAP_FAILED) return nullptr;
  auto* source = new imgsrc;
  source->base = source->current = static_cast<const std::uint8_t*>(map);
  source->size = static_cast<std::size_t>(info.st_size);
  return source;
}

// The address of the next count bytes, or null when the source ends first.
const std::uint8_t* srcread(imgsrc* source, std::size_t count) {
  if (source->resource != nullptr) {
    // The buffer grows only as far as the resource really holds bytes, so a
    // damaged size cannot make it huge.
    std::size_t got = 0;
    // Each piece is at most as large as what has already arrived, with a floor of 65536. A count
    // of 200000 is read as 65536, 65536 and 68928 bytes.
    while (got < count) {
      std::size_t piece = std::min(count - got, std::max<std::size_t>(got, 65536));
      if (resource_buffer.size() < got + piece) resource_buffer.resize(got + piece);
      std::size_t read = res_fread(resource_buffer.data() + got, 1, piece, source->resource);
      got += read;
      // A short piece means the resource ended before count bytes; what did arrive is given up.
      if (read < piece) return nullptr;
    }
    return resource_buffer.data();
  }
  // The count is compared with the bytes left, not added to current first, so a huge count from a
  // damaged file cannot overflow the pointer.
  std::size_t left = source->size - std::size_t(source->current - source->base);
  if (count > left) return nullptr;
  const std::uint8_t* bytes = source->current;
  source->current += count;
  return bytes;
}

void srcseek(imgsrc* source, std::size_t offset) {
  if (source->resource != nullptr) {
    res_fseek(source->resource, static_cast<long>(offset), SEEK_SET);
    return;
  }
  // An offset past the end stops at the end, so current never leaves the mapping and the next read
  // of one or more bytes returns null.
  source->current = source->base + std::min(offset, source->size);
}

// munmap needs the address and length that were mapped, which is why reading moves current and
// leaves base and size alone.
void srcclose(imgsrc* source) {
  if (source->resource != nullptr)
    res_fclose(source->resource);
  else
    munmap(const_cast<std::uint8_t*>(source->base), source->size);
  delete source;
}

// Headers -----------------------------------------------------------------------

struct image_header {
  unsigned magic = 0, type = 0, dim = 0, xsize = 0, ysize = 0, zsize = 0;
};

// The six 16-bit fields at the start of the file; all zero when it is short.
image_header read_header(imgsrc* source) {
  // The fields start at zero, so a file too short for a header fails the callers' magic number
  // test without a check of its own.
  image_header header;
  const std::uint8_t* p = srcread(source, 12);
  if (p == nullptr) return header;
  // The high byte comes first: bytes 1 and 44 give 1 x 256 + 44 = 300.
  auto word = [&](int i) { return unsigned(p[2 * i] << 8 | p[2 * i + 1]); };
  header = {word(0), word(1), word(2), word(3), word(4), word(5)};
  return header;
}

// Never returns without an open source, so callers need no null check; they end with srcclose. The
// caller string serves only the message.
image_header open_header(const char* caller, const char* name, imgsrc** source) {
  *source = srcopen(name, "r");
  if (*source == nullptr) {
    std::fprintf(stderr, "%s: can't open image file %s\n", caller, name);
    std::exit(1);
  }
  return read_header(*source);
}

std::uint32_t get32(const std::uint8_t* p) {
  // Each byte is widened to 32 unsigned bits before the shift, as a first byte of 0x80 or more
  // would otherwise run into the sign bit of an int.
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void put16(std::uint8_t* p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}

void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Channels ----------------------------------------------------------------------

[[noreturn]] void damaged(const char* name) {
  std::fprintf(stderr, "longimagedata: image file %s is damaged\n", name);
  std::exit(1);
}

// Channel 0 is always read first and starts the words afresh; the others are
// added to them.
void put_channel(const std::uint8_t* bytes, std::uint32_t* words, int n, int z) {
  // The words come from mymalloc with undefined contents, so channel 0 must assign where the
  // others may OR. Samples 0x12, 0x34 and 0x56 build up 0x12, 0x3412 and 0x563412.
  if (z == 0) {
    for (int x = 0; x < n; ++x) words[x] = bytes[x];
    return;
  }
  const int shift = 8 * z;
  for (int x = 0; x < n; ++x) words[x] |= std::uint32_t(bytes[x]) << shift;
}

// Expands one run-length row into channel z of a row of words; the part of a
// short row that its runs do not reach reads as 0.
void expand_row(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& bytes,
                std::uint32_t* words, int z, const char* name) {
  // The scratch vector carries the row width: its size is the number of pixels the expansion may
  // fill.
  const int xsize = static_cast<int>(bytes.size());
  std::fill(bytes.begin(), bytes.end(), 0);
  // The expander takes an int, so a size beyond its range is cut to the largest one instead of
  // turning negative.
  int count = static_cast<int>(std::min<std::size_t>(size, 0x7FFFFFFF));
  if (img_rle_expand(data, 1, count, bytes.data(), 1, xsize) < 0) damaged(name);
  put_channel(bytes.data(), words, xsize, z);
}

void read_run_length(imgsrc* source, const image_header& h, std::uint32_t* pixels,
                     const char* name) {
  // The tables have an entry for each row of every channel, including those beyond the fourth that
  // are not read. The product is taken in size_t because the byte counts below can pass 32 bits.
  const std::size_t rows = std::size_t(h.ysize) * h.zsize;
  srcseek(source, data_start);
  const std::uint8_t* table = srcread(source, rows * 4);
  if (table == nullptr) damaged(name);
  std::vector<std::uint32_t> starts(rows), sizes(rows);
  // The starts must be copied out before the sizes are read, since for a resource the second read
  // overwrites the buffer that table points into.
  for (std::size_t i = 0; i < rows; ++i) starts[i] = get32(table + 4 * i);
  table = srcread(source, rows * 4);
  if (table == nullptr) damaged(name);
  for (std::size_t i = 0; i < rows; ++i) sizes[i] = get32(table + 4 * i);

  // Allows 5 percent growth and 10 bytes over the plain row, the same room longstoimage gives its
  // encoder: 115 bytes for 100 pixels. It is tested only when reading channel by channel.
  const unsigned limit = static_cast<unsigned>(1.05 * h.xsize + 10);
  // Finds out whether the file stores all channels of a row together, which shows as starts that
  // never fall when visited row by row. With two rows and two channels, starts of 544, 554, 564
  // and 574 are visited as 544, 564, 554; the fall shows that whole channels follow each other.
  bool y_major = true;
  std::int32_t last = 0;
  for (unsigned y = 0; y < h.ysize && y_major; ++y)
    for (unsigned z = 0; z < h.zsize; ++z) {
      auto start = static_cast<std::int32_t>(starts[y + z * h.ysize]);
      if (start < last) {
        y_major = false;
        break;
      }
      last = start;
    }

  // Tracks where the last read ended, so that rows lying back to back are read without a seek.
  std::size_t position = data_start + 8 * rows;
  srcseek(source, position);
  std::vector<std::uint8_t> bytes(h.xsize);
  // A pixel word has room for four channels, so further ones are left unread.
  const unsigned channels = std::min(h.zsize, 4u);
  auto read_row = [&](unsigned y, unsigned z) {
    std::size_t i = y + z * h.ysize;
    if (starts[i] != position) srcseek(source, starts[i]);
    const std::uint8_t* data = srcread(source, sizes[i]);
    if (data == nullptr) damaged(name);
    position = std::size_t(starts[i]) + sizes[i];
    expand_row(data, sizes[i], bytes, pixels + std::size_t(y) * h.xsize, int(z), name);
  };
  if (y_major) {
    for (unsigned y = 0; y < h.ysize; ++y)
      for (unsigned z = 0; z < channels; ++z) read_row(y, z);
    return;
  }
  // Follows the file's own order here. Either loop order reaches channel 0 of a row before its
  // other channels, as put_channel requires.
  for (unsigned z = 0; z < channels; ++z)
    for (unsigned y = 0; y < h.ysize; ++y) {
      if (sizes[y + z * h.ysize] > limit) {
        std::fprintf(stderr, "longimagedata: rlebuf is too small - bad poop\n");
        std::exit(1);
      }
      read_row(y, z);
    }
}

void read_verbatim(imgsrc* source, const image_header& h, std::uint32_t* pixels, const char* name) {
  const unsigned channels = std::min(h.zsize, 4u);
  for (unsigned z = 0; z < channels; ++z)
    for (unsigned y = 0; y < h.ysize; ++y) {
      // Channels lie one after another, each as ysize rows of xsize bytes. In a 100 x 50 image,
      // row 2 of channel 1 starts at 512 + (50 + 2) x 100 = 5712.
      srcseek(source, data_start + (std::size_t(z) * h.ysize + y) * h.xsize);
      const std::uint8_t* data = srcread(source, h.xsize);
      if (data == nullptr) damaged(name);
      put_channel(data, pixels + std::size_t(y) * h.xsize, int(h.xsize), int(z));
    }
}

// Fills in what the file's channels leave open: opaque alpha, and grey from
// the red channel of one- and two-channel files.
void complete_words(std::uint32_t* pixels, std::size_t n, unsigned zsize) {
  if (zsize >= 4) return;
  if (zsize == 3) {
    for (std::size_t i = 0; i < n; ++i) pixels[i] |= 0xFF000000u;
    return;
  }
  // Multiplying by 0x010101 copies the low byte into three: 0x40 becomes 0x404040. The mask drops
  // the second channel of a two-channel file, so its values do not reach the result.
  for (std::size_t i = 0; i < n; ++i) pixels[i] = 0xFF000000u | (pixels[i] & 0xFF) * 0x010101u;
}

}  // namespace

// Tests nothing but the magic number, so it also reports the size of files that longimagedata
// refuses, such as those with two bytes per sample.
void sizeofimage(const char* name, int* xsize, int* ysize) {
  imgsrc* source;
  image_header h = open_header("sizeofimage", name, &source);
  if (h.magic != sgi_magic) {
    std::fprintf(stderr, "sizeofimage: bad magic number in image file %s\n", name);
    std::exit(1);
  }
  *xsize = int(h.xsize);
  *ysize = int(h.ysize);
  srcclose(source);
}

// The channel count is given as the header has it, so it can exceed the four that longimagedata
// reads.
void sizeofimage3(const char* name, int* xsize, int* ysize, int* zsize) {
  imgsrc* source;
  image_header h = open_header("sizeofimage3", name, &source);
  if (h.magic != sgi_magic) {
    std::fprintf(stderr, "sizeofimage3: bad magic number in image file\n");
    std::exit(1);
  }
  *xsize = int(h.xsize);
  *ysize = int(h.ysize);
  *zsize = int(h.zsize);
  srcclose(source);
}

std::uint32_t* longimagedata(const char* name) {
  imgsrc* source;
  image_header h = open_header("longimagedata", name, &source);
  if (h.magic != sgi_magic) {
    std::fprintf(stderr, "longimagedata: bad magic number in image file %s\n", name);
    std::exit(1);
  }
  // The low byte of type holds the bytes per sample and the high byte, tested below, the storage
  // method.
  if ((h.type & 0xFF) != 1) {
    std::fprintf(stderr, "longimagedata: image must have 1 byte per pix chan\n");
    std::exit(1);
  }
  // With no channels nothing would ever assign the words, and complete_words would work on
  // undefined contents.
  if (h.zsize == 0) damaged(name);

  const std::size_t n = std::size_t(h.xsize) * h.ysize;
  // Room for the tag is part of the block: a 100 x 50 image takes 20000 + 20 bytes. The tag can be
  // written first because the readers stay within the n pixel words.
  auto* pixels = static_cast<std::uint32_t*>(mymalloc(n * 4 + long_image_tag_words * 4));
  addlongimgtag(pixels, int(h.xsize), int(h.ysize));
  if ((h.type & 0xFF00) == sgi_run_length)
    read_run_length(source, h, pixels, name);
  else
    read_verbatim(source, h, pixels, name);
  complete_words(pixels, n, h.zsize);
  srcclose(source);
  return pixels;
}

int longstoimage(const std::uint32_t* pixels, int xsize, int ysize, int zsize, const char* name) {
  // Width and height must fit the header's 16-bit fields; 0 is accepted for either.
  if (xsize < 0 || xsize > 0xFFFF || ysize < 0 || ysize > 0xFFFF || zsize < 1 || zsize > 4) {
    std::fprintf(stderr, "longstoimage: can't write an image of %d x %d x %d\n", xsize, ysize,
                 zsize);
    return 0;
  }
  std::FILE* file = std::fopen(name, "w");
  if (file == nullptr) {
    std::fprintf(stderr, "longstoimage: can't open output file\n");
    return 0;
  }
  std::uint8_t header[header_size] = {};
  put16(header + 0, sgi_magic);
  put16(header + 2, sgi_run_length | 1);
  put16(header + 4, zsize < 2 ? 2 : 3);
  put16(header + 6, unsigned(xsize));
  put16(header + 8, unsigned(ysize));
  put16(header + 10, unsigned(zsize));
  // The smallest and largest sample values are written as the full byte range, without looking at
  // the pixels.
  put32(header + 12, 0);
  put32(header + 16, 255);
  put32(header + 20, 0);
  std::memcpy(header + 24, "no name", 8);
  bool good = std::fwrite(header, header_size, 1, file) == 1;

  const std::size_t rows = std::size_t(ysize) * zsize;
  std::vector<std::uint8_t> starts(rows * 4), sizes(rows * 4);
  std::vector<std::uint8_t> channel(std::size_t(xsize) + 1);
  std::vector<std::uint8_t> encoded(static_cast<std::size_t>(1.05 * xsize + 10));
  // Encoded rows begin behind both tables. Four rows of three channels make 12 entries in each, so
  // the first row lands at 512 + 96 = 608.
  std::uint64_t offset = data_start + 8 * rows;
  good = good && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;

  // The channels of a row are written together, so the starts rise row by row and read_run_length
  // takes its y_major path on these files.
  for (int y = 0; y < ysize && good; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * xsize;
    for (int z = 0; z < zsize && good; ++z) {
      if (zsize == 1)
        for (int x = 0; x < xsize; ++x) channel[x] = static_cast<std::uint8_t>(cpackluminance(row[x]));
      else
        for (int x = 0; x < xsize; ++x) channel[x] = static_cast<std::uint8_t>(row[x] >> (8 * z));
      int length = img_rle_compact(channel.data(), 1, encoded.data(), 1, xsize);
      // Row offsets are 32-bit in the file.
      good = offset + std::uint64_t(length) <= 0xFFFFFFFFu &&
             std::fwrite(encoded.data(), 1, std::size_t(length), file) == std::size_t(length);
      // The tables are ordered by channel although the data is ordered by row: with ysize 50, row
      // 2 of channel 1 is entry 52.
      std::size_t i = std::size_t(y) + std::size_t(z) * ysize;
      put32(&starts[4 * i], static_cast<std::uint32_t>(offset));
      put32(&sizes[4 * i], static_cast<std::uint32_t>(length));
      offset += std::uint64_t(length);
    }
  }
  // The tables go in last, since the lengths are known only once every row has been encoded.
  good = good && std::fseek(file, data_start, SEEK_SET) == 0 &&
         std::fwrite(starts.data(), 1, starts.size(), file) == starts.size() &&
         std::fwrite(sizes.data(), 1, sizes.size(), file) == sizes.size();
  // fclose stands first so that it runs even after a failure, and its result counts because
  // buffered bytes may be written only now. A file that failed stays on disk incomplete.
  good = std::fclose(file) == 0 && good;
  if (!good) {
    std::fprintf(stderr, "longstoimage: not enough space for image!!\n");
    return 0;
  }
  return 1;
}

// The array must have room for five words past its pixels, and the sizes must be those it was laid
// out with, as they decide where the tag goes.
void addlongimgtag(std::uint32_t* pixels, int xsize, int ysize) {
  std::uint32_t* tag = pixels + std::size_t(xsize) * ysize;
  tag[0] = long_image_tag[0];
  tag[1] = long_image_tag[1];
  tag[2] = long_image_tag[2];
  tag[3] = static_cast<std::uint32_t>(xsize);
  tag[4] = static_cast<std::uint32_t>(ysize);
}

}  // namespace orvex
