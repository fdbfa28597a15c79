/*
 * Builds, stores and searches palettes. Maps are allocated in newcmap, which readcmap also goes
 * through, so freecmap can release what either returns. nchannels tells whether alpha exists: its
 * values are read or freed only when the count is 4 or more. A lookup by colour scores the entries
 * in cmapcolor with colordist, then hands the winner to cmapsample, which overwrites the caller's
 * colour.
 */
#include <orvex/imgproc/cmap.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/sgi_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace orvex {
namespace {

std::int16_t* copy_channel(const std::int16_t* values, int n) {
  auto* copy = static_cast<std::int16_t*>(mymalloc(std::size_t(n) * 2));
  if (n > 0) std::memcpy(copy, values, std::size_t(n) * 2);
  return copy;
}

}  // namespace

cmap* newcmap(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
              const std::int16_t* alpha, int ncolors) {
  // Placement new runs the member initialisers on the raw block, so alpha is null for a
  // three-channel map.
  cmap* map = new (mymalloc(sizeof(cmap))) cmap;
  map->ncolors = ncolors;
  map->nchannels = alpha != nullptr ? 4 : 3;
  map->red = copy_channel(red, ncolors);
  map->green = copy_channel(green, ncolors);
  map->blue = copy_channel(blue, ncolors);
  if (alpha != nullptr) map->alpha = copy_channel(alpha, ncolors);
  return map;
}

void freecmap(cmap* map) {
  if (map == nullptr) return;
  myfree(map->red);
  myfree(map->green);
  myfree(map->blue);
  if (map->nchannels >= 4) myfree(map->alpha);
  myfree(map);
}

void writecmap(const char* name, const cmap* map) {
  sgi_image* image =
      iopen(name, "w", sgi_run_length | 1, 3, unsigned(map->ncolors), 1, unsigned(map->nchannels));
  if (image == nullptr) return;
  const std::int16_t* channels[4] = {map->red, map->green, map->blue, map->alpha};
  // A map read from a file of fewer than three channels names only those; its
  // other arrays are copies of them.
  const int rows = map->nchannels < 4 ? map->nchannels : 4;
  for (int z = 0; z < rows; ++z)
    putrow(image, reinterpret_cast<const std::uint16_t*>(channels[z]), 0, unsigned(z));
  iclose(image);
}

cmap* readcmap(const char* name) {
  sgi_image* image = iopen(name, "r");
  if (image == nullptr) {
    std::fprintf(stderr, "readcmap: can't open input file %s\n", name);
    std::exit(1);
  }
  const int n = image->xsize, z = image->zsize;
  if (z == 0 || image->ysize == 0) {
    std::fprintf(stderr, "readcmap: %s is not a colour map\n", name);
    std::exit(1);
  }
  std::vector<std::uint16_t> rows(std::size_t(n) * 4);
  // At least three rows are filled, since newcmap copies red, green and blue. With z = 2 they come
  // from channels 0, 1 and 0, so blue repeats red; channels past the fourth are ignored.
  const int channels = z >= 4 ? 4 : 3;
  for (int c = 0; c < channels; ++c) {
    std::uint16_t* row = rows.data() + std::size_t(c) * n;
    if (getrow(image, row, 0, unsigned(c % z)) < 0) std::fill(row, row + n, 0);
  }
  iclose(image);
  auto* values = reinterpret_cast<const std::int16_t*>(rows.data());
  cmap* map =
      newcmap(values, values + n, values + 2 * n, channels == 4 ? values + 3 * n : nullptr, n);
  // newcmap has set 3 or 4. The file's own count replaces it, so that writecmap does not store the
  // repeated channels of a one- or two-channel file.
  map->nchannels = z;
  return map;
}

int colordist(int r1, int g1, int b1, int r2, int g2, int b2) {
  return 100 * (std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2));
}

int cmapcolor(const cmap* map, float* colour) {
  // Truncated, not rounded: 0.5 x 255 = 127.5 gives 127.
  int r = static_cast<int>(colour[0] * 255.0), g = static_cast<int>(colour[1] * 255.0),
      b = static_cast<int>(colour[2] * 255.0);
  // For channel values 0..255 the largest distance is 100 x 765 = 76500, so the first entry beats
  // this starting value.
  int best = 1000000, found = -1;
  for (int i = 0; i < map->ncolors; ++i) {
    int d = colordist(r, g, b, map->red[i], map->green[i], map->blue[i]);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  // With four or more channels this also writes colour[3], so colour must then have room for four
  // floats.
  if (found >= 0) cmapsample(map, found, colour);
  return found;
}

void cmapsample(const cmap* map, int index, float* out) {
  if (index < 0 || index >= map->ncolors) return;
  out[0] = static_cast<float>(map->red[index] / 255.0);
  out[1] = static_cast<float>(map->green[index] / 255.0);
  out[2] = static_cast<float>(map->blue[index] / 255.0);
  if (map->nchannels >= 4) out[3] = static_cast<float>(map->alpha[index] / 255.0);
}

void printcmap(const cmap* map) {
  std::printf("cmap colors %d\n", map->ncolors);
  for (int i = 0; i < map->ncolors; ++i)
    if (map->nchannels == 4)
      std::printf("pos %d: %3d %3d %3d %3d\n", i, map->red[i], map->green[i], map->blue[i],
                  map->alpha[i]);
    else
      std::printf("pos %d: %3d %3d %3d\n", i, map->red[i], map->green[i], map->blue[i]);
}

}  // namespace orvex
