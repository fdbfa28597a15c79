// copycanvas: a straight row copy when the sizes agree, otherwise one zoom
// job per colour channel reading the source rectangle a row at a time.
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/zoom.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orvex {
namespace {

// Number of rows the zoom advances between redisplays. Neighbouring bands share their boundary
// row: from row 0 the first flush covers rows 0 to 10, the next 10 to 20.
constexpr int rows_per_flush = 10;

bool lies_inside(const orvex::rect& r, const canvas* cv) {
  return r.x1 >= 0 && r.y1 >= 0 && r.x2 < cv->xsize && r.y2 < cv->ysize;
}

void refuse() { std::fprintf(stderr, "copycanvas: rectangle outside the canvas\n"); }

// Expects equal sizes and a source rectangle inside its canvas; the destination may hang over any
// edge and is trimmed here. For d.x1 = -3, d.x2 = 6 and a destination 5 wide, width is 10, skip 3
// and n becomes 7, then 5, so columns 0 to 4 are filled from s.x1 + 3 on.
void straight_copy(const canvas* source, const orvex::rect& s, canvas* destination,
                   const orvex::rect& d) {
  int width = d.x2 - d.x1 + 1;
  int skip = d.x1 < 0 ? -d.x1 : 0;
  int n = width - skip;
  if (d.x2 >= destination->xsize) n -= d.x2 - (destination->xsize - 1);
  if (n <= 0) return;
  for (int sy = s.y1; sy <= s.y2; ++sy) {
    int dy = d.y1 + (sy - s.y1);
    if (dy < 0 || dy >= destination->ysize) continue;
    const std::uint32_t* from = source->pixels + std::size_t(sy) * source->xsize + s.x1 + skip;
    std::uint32_t* to = destination->pixels + std::size_t(dy) * destination->xsize + d.x1 + skip;
    std::memmove(to, from, std::size_t(n) * 4);
  }
}

void mark_band(canvas* cv, const orvex::rect& d, int y1, int y2) {
  orvex::rect band{d.x1, d.x2, y1, y2};
  markdirty(cv, &band, 1);
  flushcanvas(cv);
}

void resample(const canvas* source, const orvex::rect& s, canvas* destination, const orvex::rect& d,
              int filter) {
  const int sw = s.x2 - s.x1 + 1, sh = s.y2 - s.y1 + 1;
  const int dw = d.x2 - d.x1 + 1, dh = d.y2 - d.y1 + 1;
  zoom* jobs[3] = {};
  for (int c = 0; c < 3; ++c) {
    const int shift = 8 * c;
    // The callback gets y relative to the source rectangle and unpacks one channel of that row. It
    // captures by value, so each job keeps its own shift after the loop moves on.
    jobs[c] = newzoom(
        [=](std::int16_t* row, int y) {
          const std::uint32_t* p = source->pixels + std::size_t(s.y1 + y) * source->xsize + s.x1;
          for (int x = 0; x < sw; ++x) row[x] = static_cast<std::int16_t>(p[x] >> shift & 0xFF);
        },
        sw, sh, dw, dh, filter, 1.0f);
  }
  if (jobs[0] != nullptr && jobs[1] != nullptr && jobs[2] != nullptr) {
    std::vector<std::int16_t> rows(std::size_t(dw) * 3);
    std::int16_t *red = rows.data(), *green = red + dw, *blue = green + dw;
    // Values outside 0..255 have to be limited before packing, or their extra bits would spill
    // into the neighbouring channels.
    auto level = [](std::int16_t v) { return std::uint32_t(std::clamp<int>(v, 0, 255)); };
    int last = d.y1;
    for (int dy = d.y1; dy <= d.y2; ++dy) {
      getzoomrow(jobs[0], red, dy - d.y1);
      getzoomrow(jobs[1], green, dy - d.y1);
      getzoomrow(jobs[2], blue, dy - d.y1);
      std::uint32_t* out = destination->pixels + std::size_t(dy) * destination->xsize + d.x1;
      for (int x = 0; x < dw; ++x)
        out[x] = level(red[x]) | level(green[x]) << 8 | level(blue[x]) << 16;
      if (dy - last == rows_per_flush) {
        mark_band(destination, d, last, dy);
        last = dy;
      }
    }
    // Shows the rows since the last flush, which is the whole rectangle when it is too short to
    // reach a flush in the loop.
    mark_band(destination, d, last, d.y2);
  }
  // Runs even when a job could not be made, so the ones that were are still released.
  for (zoom* job : jobs)
    if (job != nullptr) freezoom(job);
}

}  // namespace

void copycanvas(canvas* source, const orvex::rect& source_rect, canvas* destination,
                const orvex::rect& destination_rect, int filter) {
  const orvex::rect& s = source_rect;
  const orvex::rect& d = destination_rect;
  const int sw = s.x2 - s.x1 + 1, sh = s.y2 - s.y1 + 1;
  const int dw = d.x2 - d.x1 + 1, dh = d.y2 - d.y1 + 1;
  if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || !lies_inside(s, source)) return refuse();
  const bool same_size = sw == dw && sh == dh;
  // Only the zoom path needs the destination wholly inside, because it writes every row and column
  // without trimming.
  if (!same_size && !lies_inside(d, destination)) return refuse();

  // Has to precede both copies, since it stores the pixels about to be overwritten.
  saverect(destination, d);
  if (same_size) {
    straight_copy(source, s, destination, d);
    markdirty(destination, &d, 1);
    return;
  }
  resample(source, s, destination, d, filter);
}

}  // namespace orvex
