#include <orvex/imgproc/invmap.h>

#include <orvex/imgproc/memory.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace orvex {
namespace {

constexpr std::uint8_t no_colour = 255;

int ditthreshold = 0;
// One row of errors per channel, grown to the widest picture and kept.
std::vector<std::int16_t> diterr[3];

std::uint8_t* copy_bytes(const std::uint8_t* values, int n) {
  auto* copy = static_cast<std::uint8_t*>(mymalloc(std::size_t(n)));
  if (n > 0) std::memcpy(copy, values, std::size_t(n));
  return copy;
}

// The first index holding the smallest distance.  The distances and their
// minimum are computed in one loop free of branches, so that it vectorises;
// the index is found afterwards.
int first_with(const int* distance, int n, int best) {
  return int(std::find(distance, distance + n, best) - distance);
}

void fill_grey_table(invmap* map) {
  std::vector<int> distance(std::size_t(map->ncolors));
  for (int v = 0; v < 256; ++v) {
    int best = 256;
    for (int i = 0; i < map->ncolors; ++i) {
      distance[i] = std::abs(v - map->red[i]);
      best = std::min(best, distance[i]);
    }
    map->table[v] = static_cast<std::uint8_t>(first_with(distance.data(), map->ncolors, best));
  }
}

// For each blue and green level the partial distances of those two channels
// are summed once, so that the walk along red adds one square per entry.
void fill_cube_table(invmap* map) {
  const int n = map->ncolors, levels = map->levels;
  std::vector<int> red(n), green(n), blue(n), partial(n), distance(n);
  for (int i = 0; i < n; ++i) {
    red[i] = map->red[i];
    green[i] = map->green[i];
    blue[i] = map->blue[i];
  }
  auto level_value = [&](int c) { return static_cast<int>(c * 255.0 / (levels - 1)); };
  std::uint8_t* out = map->table;
  for (int bi = 0; bi < levels; ++bi) {
    const int b = level_value(bi);
    for (int gi = 0; gi < levels; ++gi) {
      const int g = level_value(gi);
      for (int i = 0; i < n; ++i) partial[i] = (g - green[i]) * (g - green[i]) + (b - blue[i]) * (b - blue[i]);
      for (int ri = 0; ri < levels; ++ri) {
        const int r = level_value(ri);
        int best = 3 * 255 * 255 + 1;
        for (int i = 0; i < n; ++i) {
          distance[i] = partial[i] + (r - red[i]) * (r - red[i]);
          best = std::min(best, distance[i]);
        }
        *out++ = static_cast<std::uint8_t>(first_with(distance.data(), n, best));
      }
    }
  }
}

void prepare_error_rows(int width, int channels) {
  for (int c = 0; c < channels; ++c) {
    std::vector<std::int16_t>& row = diterr[c];
    if (row.size() < std::size_t(width) + 1) row.resize(std::size_t(width) + 1);
    std::fill(row.begin(), row.end(), 0);
  }
}

int clamp_level(int v) { return std::clamp(v, 0, 255); }

int drop_small(int e) { return -ditthreshold < e && e < ditthreshold ? 0 : e; }

int luminance(std::uint32_t p) { return int((79 * (p & 0xFF) + 156 * (p >> 8 & 0xFF) + 21 * (p >> 16 & 0xFF)) >> 8); }

void dither_grey(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width, int height) {
  prepare_error_rows(width, 1);
  std::int16_t* err = diterr[0].data();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * width;
    std::uint8_t* out = indices + std::size_t(y) * width;
    int carry = 0;
    err[0] = 0;
    int above = 0;
    for (int x = 0; x < width; ++x) {
      int v = clamp_level(luminance(row[x]) + carry + above);
      std::uint8_t index = map->table[v];
      out[x] = index;
      int e = drop_small(v - map->red[index]);
      int s = 3 * e / 8;
      carry = s;
      err[x] = static_cast<std::int16_t>(err[x] + s);
      above = err[x + 1];
      err[x + 1] = static_cast<std::int16_t>(e - 2 * s);
    }
  }
}

void dither_colour(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
                   int height) {
  prepare_error_rows(width, 3);
  std::int16_t* err[3] = {diterr[0].data(), diterr[1].data(), diterr[2].data()};
  const std::uint8_t* palette[3] = {map->red, map->green, map->blue};
  const int levels = map->levels;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * width;
    std::uint8_t* out = indices + std::size_t(y) * width;
    int carry[3] = {0, 0, 0}, above[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) err[c][0] = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      int v[3];
      for (int c = 0; c < 3; ++c) v[c] = clamp_level(int(p >> (8 * c) & 0xFF) + carry[c] + above[c]);
      const int ri = (v[0] * levels) >> 8, gi = (v[1] * levels) >> 8, bi = (v[2] * levels) >> 8;
      const std::uint8_t index = map->table[(bi * levels + gi) * levels + ri];
      out[x] = index;
      for (int c = 0; c < 3; ++c) {
        int e = drop_small(v[c] - palette[c][index]);
        int s = 3 * e / 8;
        carry[c] = s;
        err[c][x] = static_cast<std::int16_t>(err[c][x] + s);
        above[c] = err[c][x + 1];
        err[c][x + 1] = static_cast<std::int16_t>(e - 2 * s);
      }
    }
  }
}

void convert_directly(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
                      int height) {
  const std::size_t n = std::size_t(width) * std::size_t(height);
  const std::uint8_t* t = map->table;
  if (map->grey) {
    for (std::size_t i = 0; i < n; ++i) indices[i] = t[luminance(pixels[i])];
    return;
  }
  const int levels = map->levels;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t p = pixels[i];
    const int ri = int((p & 0xFF) * levels) >> 8, gi = int((p >> 8 & 0xFF) * levels) >> 8,
              bi = int((p >> 16 & 0xFF) * levels) >> 8;
    indices[i] = t[(bi * levels + gi) * levels + ri];
  }
}

}  // namespace

invmap* makeinvmap(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                   int ncolors, int levels) {
  invmap* map = new (mymalloc(sizeof(invmap))) invmap;
  map->ncolors = std::max(ncolors, 0);
  map->red = copy_bytes(red, map->ncolors);
  map->green = copy_bytes(green, map->ncolors);
  map->blue = copy_bytes(blue, map->ncolors);
  map->grey = 1;
  for (int i = 0; i < map->ncolors; ++i)
    if (red[i] != green[i] || green[i] != blue[i]) map->grey = 0;
  map->levels = map->grey ? 256 : std::max(levels, 2);
  std::size_t entries = map->grey ? 256 : std::size_t(map->levels) * map->levels * map->levels;
  map->table = static_cast<std::uint8_t*>(mymalloc(entries));
  if (map->ncolors == 0)
    std::fill(map->table, map->table + entries, no_colour);
  else if (map->grey)
    fill_grey_table(map);
  else
    fill_cube_table(map);
  return map;
}

void freeinvmap(invmap* map) {
  if (map == nullptr) return;
  myfree(map->table);
  myfree(map->red);
  myfree(map->green);
  myfree(map->blue);
  myfree(map);
}

void ditthresh(int threshold) { ditthreshold = threshold; }

void ditarray(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
              int height, int dither) {
  if (width <= 0 || height <= 0) return;
  // Without colours there is nothing to diffuse against.
  if (!dither || map->ncolors == 0)
    convert_directly(map, pixels, indices, width, height);
  else if (map->grey)
    dither_grey(map, pixels, indices, width, height);
  else
    dither_colour(map, pixels, indices, width, height);
}

}  // namespace orvex
