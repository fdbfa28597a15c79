// Reading and writing SGI image files one row of one channel at a time.
//
// Each of a file's zsize channels is an xsize by ysize grid of one- or
// two-byte samples, kept plain or run-length encoded; callers always see a
// row as unsigned 16-bit samples.  Row 0 is the bottom row of the picture.
// Files are written big-endian; byte-swapped files are read as well.
//
// Errors go to one process-wide handler.  Without a handler installed (the
// tool never installs one) a message is printed on the error stream and the
// process ends with status 1; with one, the failing call returns its failure
// value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// Storage types: the high byte says verbatim or run-length, the low byte the
// bytes per sample.
constexpr unsigned sgi_verbatim = 0x0000;
constexpr unsigned sgi_run_length = 0x0100;
constexpr unsigned sgi_magic = 474;
constexpr int sgi_name_size = 80;

// The handle of an open image file: the stored header, then the state of the
// open file.
struct sgi_image {
  // Header, as stored in the first 108 bytes of the file.
  std::uint16_t magic = 0;
  std::uint16_t type = 0;  // storage type
  std::uint16_t dim = 0;   // 1 one row, 2 one channel, 3 several channels
  std::uint16_t xsize = 0;
  std::uint16_t ysize = 0;
  std::uint16_t zsize = 0;
  std::int32_t min_value = 0;      // smallest sample written
  std::int32_t max_value = 0;      // largest sample written
  std::uint32_t wasted_bytes = 0;  // run-length rows superseded by a rewrite
  char name[sgi_name_size] = {};   // NUL-padded, not always terminated
  std::int32_t colormap = 0;

  // Open-file state.
  int file = -1;
  std::uint16_t flags = 0;  // sgi_reading or sgi_writing
  bool swapped = false;     // the file is little-endian
  int x = 0, y = 0, z = 0;  // current row
  std::uint32_t offset = 0;       // where the file is believed to be
  std::uint32_t end_of_data = 0;  // where the next run-length row goes
  std::vector<std::uint16_t> work;  // one encoded or narrowed row
  std::vector<std::uint32_t> row_starts, row_sizes;  // run-length tables

  // A regular file open for reading is read whole when it is opened, and
  // its rows come from this copy: one read a file instead of a read and a
  // seek a row.
  bool buffered = false;
  std::vector<std::uint8_t> contents;
  std::size_t cursor = 0;  // where the next read starts in contents
};

constexpr std::uint16_t sgi_reading = 0x01;
constexpr std::uint16_t sgi_writing = 0x02;
constexpr std::uint16_t sgi_flush_failed = 0x20;

// Opening and closing ---------------------------------------------------------

// Mode "r" opens a file for reading (the other arguments are ignored) and
// returns null, without a message, when it cannot be opened.  Mode "w" creates
// or truncates it and writes a new header; the dimension stored follows from
// the sizes (3 when zsize is not 1, else 2 when ysize is not 1, else 1).
// Read-write modes ("r+", "w+") are refused.
sgi_image* iopen(const char* name, const char* mode, unsigned type = 0, unsigned dim = 0,
                 unsigned xsize = 0, unsigned ysize = 0, unsigned zsize = 0);

// The same over an open file descriptor, which `iclose` closes.
sgi_image* fiopen(int file, const char* mode, unsigned type = 0, unsigned dim = 0,
                  unsigned xsize = 0, unsigned ysize = 0, unsigned zsize = 0);

// Completes a written file (final header and run-length tables), closes it
// and frees the handle.  Returns 0, or -1.
int iclose(sgi_image* image);

// Nothing is held back between rows, so this only answers 0.
int iflush(sgi_image* image);

// Rows -----------------------------------------------------------------------

// Reads row y of channel z (xsize samples).  Returns xsize, or -1 for a handle
// not open for reading and for a run-length row that was never written.
int getrow(sgi_image* image, std::uint16_t* row, unsigned y, unsigned z);

// Stores xsize samples as row y of channel z.  Returns xsize, or -1 when the
// handle was not opened for writing.  Rewriting a run-length row appends the
// new copy and counts the old one as wasted.
int putrow(sgi_image* image, const std::uint16_t* row, unsigned y, unsigned z);

// Header ---------------------------------------------------------------------

// Stores a name of at most 80 characters (exactly 80 are stored without a
// terminator, as the format allows).  A longer name is refused through the
// error handler and the name is left as it was.  Returns 0 or -1.
int isetname(sgi_image* image, const char* name);

// The stored name, which ends at its first NUL or after 80 characters.
std::string iname(const sgi_image& image);

void isetcolormap(sgi_image* image, int kind);

// Errors ---------------------------------------------------------------------

using sgi_error_handler = int (*)(const char* message);

// Installs the error handler; null restores "print and exit".
void i_seterror(sgi_error_handler handler);

// Reports an error: formats it (at most 2048 bytes) and hands it to the
// handler, returning the handler's result; without a handler prints it on the
// error stream and ends the process with status 1.
int i_errhdlr(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Run-length codec -----------------------------------------------------------
// Element sizes are 1 or 2 bytes, in any combination; samples are truncated to
// the output size.

// Encodes count elements; returns the number of output elements written, the
// terminating 0 included, or 0 for an unsupported pair of sizes.  The output
// needs room for count + count / 126 + 5 elements.
int img_rle_compact(const void* input, int input_size, void* output, int output_size, int count);

// Decodes one row from at most input_count elements into at most output_count
// elements.  Returns the number of elements written, or -1 when the row runs
// past its input or would overrun the output.
int img_rle_expand(const void* input, int input_size, int input_count, void* output,
                   int output_size, int output_count);

}  // namespace orvex
