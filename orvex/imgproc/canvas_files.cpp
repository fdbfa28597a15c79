// Canvases from and to SGI image files, and printing through an outside
// program.
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/fastzoom.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/process.h>
#include <orvex/imgproc/sgi_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Target area of the preview in pixels, not its side length.
constexpr double preview_pixels = 100.0;

// Grow-only buffers of the preview reader, kept between calls.
std::vector<std::uint16_t> channel_rows[4];
std::vector<std::uint32_t> preview;
std::vector<int> column_map;

// Constructs the record in mymalloc memory; the callers attach the pixels afterwards.
canvas* new_record(int xsize, int ysize) {
  canvas* cv = new (mymalloc(sizeof(canvas))) canvas;
  initcanvas(cv, xsize, ysize);
  return cv;
}

// The source row or column of preview position i of n over a source of size.
int preview_source(int i, int size, int n) { return std::min((i * size + n / 2) / n, size - 1); }

// A channel row that can't be read is set to zero, so stale data from an earlier row or picture
// never shows.
void read_preview_row(sgi_image* image, int y, int channels) {
  for (int z = 0; z < channels; ++z) {
    std::vector<std::uint16_t>& row = channel_rows[z];
    if (getrow(image, row.data(), unsigned(y), unsigned(z)) < 0)
      std::fill(row.begin(), row.end(), 0);
  }
}

}  // namespace

canvas* imagetocanvas(const char* name) {
  int xsize = 0, ysize = 0;
  sizeofimage(name, &xsize, &ysize);
  canvas* cv = new_record(xsize, ysize);
  cv->pixels = longimagedata(name);
  touchcanvas(cv);
  return cv;
}

// Reads only about a hundred sample points, builds a tiny preview from them and lets fastzoom
// enlarge it to full size. A file that can't be opened ends the program.
canvas* crudeimagetocanvas(const char* name) {
  sgi_image* image = iopen(name, "r");
  if (image == nullptr) {
    std::fprintf(stderr, "can't open input file %s\n", name);
    std::exit(1);
  }
  const int x = image->xsize, y = image->ysize, z = image->zsize;
  canvas* cv = new_record(x, y);
  cv->pixels = static_cast<std::uint32_t*>(mymalloc(std::size_t(x) * std::size_t(y) * 4));
  // An empty picture leaves here, because the scale below divides by its area.
  if (x == 0 || y == 0) {
    iclose(image);
    touchcanvas(cv);
    return cv;
  }
  // One factor for both sides keeps the proportions. A 640 x 480 picture gives s of about 0.018
  // and a 12 x 9 preview. The lower limit of 1 serves thin strips: 10000 x 1 would otherwise get a
  // height of 0.
  double s = std::sqrt(static_cast<float>(preview_pixels / (double(x) * y)));
  const int cx = std::max(static_cast<int>(s * x + 0.5), 1);
  const int cy = std::max(static_cast<int>(s * y + 0.5), 1);
  std::printf("csize %d %d\n", cx, cy);

  // Files with one or two channels are read as grey from the first alone; any beyond the fourth
  // are ignored.
  const int channels = z > 3 ? 4 : z > 2 ? 3 : 1;
  for (int c = 0; c < channels; ++c)
    if (channel_rows[c].size() < std::size_t(x)) channel_rows[c].resize(std::size_t(x));
  preview.resize(std::size_t(cx) * cy);
  column_map.resize(std::size_t(cx));
  // With x = 640 and cx = 12, position 11 maps to column 587. When the preview is wider than the
  // picture, rounding can reach x itself, which is why preview_source limits the result to size -
  // 1.
  for (int i = 0; i < cx; ++i) column_map[i] = preview_source(i, x, cx);

  for (int j = 0; j < cy; ++j) {
    read_preview_row(image, preview_source(j, y, cy), channels);
    std::uint32_t* out = preview.data() + std::size_t(j) * cx;
    // The pointers of channels that were not read may be null or refer to old rows; the branches
    // below touch only those that were filled.
    const std::uint16_t *r = channel_rows[0].data(), *g = channel_rows[1].data(),
                        *b = channel_rows[2].data(), *a = channel_rows[3].data();
    for (int i = 0; i < cx; ++i) {
      int col = column_map[i];
      std::uint32_t red = r[col] & 0xFF;
      if (channels == 1)
        out[i] = 0xFF000000u | red * 0x010101u;
      else if (channels == 3)
        out[i] = red | (g[col] & 0xFFu) << 8 | (b[col] & 0xFFu) << 16 | 0xFF000000u;
      else
        out[i] = red | (g[col] & 0xFFu) << 8 | (b[col] & 0xFFu) << 16 | (a[col] & 0xFFu) << 24;
    }
  }
  iclose(image);
  fastzoom(preview.data(), cv->pixels, cx, cy, x, y);
  touchcanvas(cv);
  return cv;
}

int canvastoimage(canvas* cv, const char* name) {
  return longstoimage(cv->pixels, cv->xsize, cv->ysize, 3, name);
}

void printcanvas(canvas* cv) {
  mypercentdone(50.0);
  const char* folder = std::getenv("TMPDIR");
  // mkstemp overwrites the six X characters in place, so the name must be a writable string. An
  // empty TMPDIR counts as unset.
  std::string name =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/pr.XXXXXX";
  int file = mkstemp(name.data());
  if (file < 0) {
    std::fprintf(stderr, "printcanvas: can't make a temporary file %s\n", name.c_str());
    return;
  }
  // Only the unique name is needed from here on, as the image is written by name.
  close(file);
  // A zero result from canvastoimage skips the printing; the temporary file is removed either way.
  if (canvastoimage(cv, name.c_str())) run_program({"printimage", name});
  unlink(name.c_str());
  mypercentdone(100.0);
}

void mypercentdone(double) {}

}  // namespace orvex
