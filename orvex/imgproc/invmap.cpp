#include <orvex/imgproc/invmap.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/rows.h>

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

void fill_grey_table(invmap* map) {
  for (int v = 0; v < 256; ++v) {
    int best = 256, found = 0;
    for (int i = 0; i < map->ncolors; ++i)
      if (std::abs(v - map->red[i]) < best) {
        best = std::abs(v - map->red[i]);
        found = i;
      }
    map->table[v] = static_cast<std::uint8_t>(found);
  }
}

// The palette sorted by red, searched outward from the red of each cube
// point: an entry whose red alone is farther than the best distance so far
// cannot win, so the walk stops there in both directions.  Ties go to the
// lower palette index, as a plain search in index order would give them.
struct red_sorted_palette {
  std::vector<int> red, index, partial;  // partial: green and blue distance
};

int nearest_by_red(const red_sorted_palette& p, int start, int r) {
  const int n = int(p.red.size());
  int best = 1 << 30, found = 0;
  auto consider = [&](int k) {
    int dr = p.red[k] - r;
    int d = p.partial[k] + dr * dr;
    if (d < best || (d == best && p.index[k] < found)) {
      best = d;
      found = p.index[k];
    }
  };
  for (int k = start; k < n && (p.red[k] - r) * (p.red[k] - r) <= best; ++k) consider(k);
  for (int k = start - 1; k >= 0 && (r - p.red[k]) * (r - p.red[k]) <= best; --k) consider(k);
  return found;
}

void fill_cube_table(invmap* map) {
  const int n = map->ncolors, levels = map->levels;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return map->red[a] < map->red[b]; });
  red_sorted_palette p{std::vector<int>(n), order, std::vector<int>(n)};
  for (int k = 0; k < n; ++k) p.red[k] = map->red[order[k]];

  auto level_value = [&](int c) { return static_cast<int>(c * 255.0 / (levels - 1)); };
  std::uint8_t* out = map->table;
  for (int bi = 0; bi < levels; ++bi) {
    const int b = level_value(bi);
    for (int gi = 0; gi < levels; ++gi) {
      const int g = level_value(gi);
      for (int k = 0; k < n; ++k) {
        int dg = g - map->green[order[k]], db = b - map->blue[order[k]];
        p.partial[k] = dg * dg + db * db;
      }
      int start = 0;
      for (int ri = 0; ri < levels; ++ri) {
        const int r = level_value(ri);
        while (start < n && p.red[start] < r) ++start;
        *out++ = static_cast<std::uint8_t>(nearest_by_red(p, start, r));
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

// One channel's error diffusion along a row: the carry goes to the next
// pixel, the row of errors to the row below.  Kept in locals so that the
// three channels of the colour loop stay in registers.
class channel_error {
 public:
  channel_error(std::int16_t* row, int threshold) : row_(row), threshold_(threshold) {}

  void start_row() {
    carry_ = 0;
    row_[0] = 0;
    above_ = 0;
  }

  // The pixel's level with the errors that reach it, within 0..255.
  int level(int value) const { return std::clamp(value + carry_ + above_, 0, 255); }

  void diffuse(int x, int level, int chosen) {
    int e = level - chosen;
    if (-threshold_ < e && e < threshold_) e = 0;
    const int s = 3 * e / 8;
    carry_ = s;
    row_[x] = static_cast<std::int16_t>(row_[x] + s);
    above_ = row_[x + 1];
    row_[x + 1] = static_cast<std::int16_t>(e - 2 * s);
  }

 private:
  std::int16_t* row_;
  int threshold_;
  int carry_ = 0;
  int above_ = 0;
};

void dither_grey(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
                 int height) {
  prepare_error_rows(width, 1);
  channel_error grey(diterr[0].data(), ditthreshold);
  const std::uint8_t *table = map->table, *level_of = map->red;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * width;
    std::uint8_t* out = indices + std::size_t(y) * width;
    grey.start_row();
    for (int x = 0; x < width; ++x) {
      const int v = grey.level(int(cpackluminance(row[x])));
      const std::uint8_t index = table[v];
      out[x] = index;
      grey.diffuse(x, v, level_of[index]);
    }
  }
}

void dither_colour(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
                   int height) {
  prepare_error_rows(width, 3);
  channel_error red(diterr[0].data(), ditthreshold), green(diterr[1].data(), ditthreshold),
      blue(diterr[2].data(), ditthreshold);
  // Locals, because the byte stores of the indices could otherwise alias the
  // map's pointers and force them to be reloaded for every pixel.
  const int levels = map->levels;
  const std::uint8_t *table = map->table, *red_of = map->red, *green_of = map->green,
                     *blue_of = map->blue;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + std::size_t(y) * width;
    std::uint8_t* out = indices + std::size_t(y) * width;
    red.start_row();
    green.start_row();
    blue.start_row();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const int r = red.level(int(p & 0xFF)), g = green.level(int(p >> 8 & 0xFF)),
                b = blue.level(int(p >> 16 & 0xFF));
      const std::uint8_t index =
          table[(((b * levels) >> 8) * levels + ((g * levels) >> 8)) * levels +
                ((r * levels) >> 8)];
      out[x] = index;
      red.diffuse(x, r, red_of[index]);
      green.diffuse(x, g, green_of[index]);
      blue.diffuse(x, b, blue_of[index]);
    }
  }
}

void convert_directly(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices,
                      int width, int height) {
  const std::size_t n = std::size_t(width) * std::size_t(height);
  const std::uint8_t* t = map->table;
  if (map->grey) {
    for (std::size_t i = 0; i < n; ++i) indices[i] = t[cpackluminance(pixels[i])];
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
