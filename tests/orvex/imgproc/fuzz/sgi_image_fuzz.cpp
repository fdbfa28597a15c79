// Feeds arbitrary bytes to the SGI image reader: every row of every channel
// is read until the first failure.  The error handler returns instead of
// ending the process, so a bad file must fail cleanly, never overrun.
#include <orvex/imgproc/sgi_image.h>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
int ignore_error(const char*) { return -1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::i_seterror(ignore_error);
  int file = memfd_create("sgi", 0);
  if (file < 0) return 0;
  if (write(file, data, size) != static_cast<ssize_t>(size) || lseek(file, 0, SEEK_SET) != 0) {
    close(file);
    return 0;
  }
  orvex::sgi_image* image = orvex::fiopen(file, "r");
  if (image == nullptr) {
    close(file);
    return 0;
  }
  // Every distinct row once (a one-row or one-channel image ignores the row
  // or channel number), up to a bound that keeps each input quick.
  std::vector<std::uint16_t> row(image->xsize + 1u);
  unsigned channels = image->dim < 3 ? 1u : image->zsize;
  unsigned rows = image->dim < 2 ? 1u : image->ysize;
  int budget = 4096;
  bool ok = true;
  for (unsigned z = 0; ok && z < channels; ++z)
    for (unsigned y = 0; ok && y < rows && budget-- > 0; ++y)
      ok = orvex::getrow(image, row.data(), y, z) == image->xsize;
  orvex::iclose(image);
  return 0;
}
