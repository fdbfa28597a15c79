// Boxes and cells live in stores that persist between calls, so quantising
// frame after frame allocates nothing once the largest frame has been seen.
// Histogram sums are 64-bit: a box of more than about 33,000 pixels spread
// over the whole range already overflows 32 bits of squared deviations.
#include <orvex/imgproc/quantize.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvex {
namespace {

constexpr int max_colours = 256;
// Each split makes two boxes and keeps the old one: 1 + 2 x 255 at most.
constexpr int max_boxes = 2 * max_colours;

// A box that has been split stays on boxlist with cells null, which marks it as no longer a
// colour. The bounds are inclusive and fit its pixels tightly.
struct qbox {
  qbox* next = nullptr;
  int lower[3] = {}, upper[3] = {}, mean[3] = {};
  std::int64_t variance[3] = {};
  std::int64_t total_variance = 0;
  int count = 0;
  int axis = 0;  // 1 red, 2 green, 3 blue, 0 cannot be split
  qcell* cells = nullptr;
};

std::vector<qcell> cell_store;
qbox box_store[max_boxes];
int boxes_used = 0;
qbox* boxlist = nullptr;
int nboxes = 0;
std::int16_t colour_means[3][max_colours];

int channel(std::uint32_t p, int c) { return int(p >> (8 * c) & 0xFF); }

struct channel_stats {
  int mean = 0;
  std::int64_t variance = 0;
  bool splittable = false;
};

// Needs a count above 0 that equals the histogram's total from lower to upper. The mean is
// truncated and the squared deviations are scaled down by 256: one pixel at 10 and one at 13 give
// mean 11, squares 1 + 4 = 5 and variance 0.
channel_stats histstats(const std::int32_t* histogram, int lower, int upper, int count) {
  std::int64_t sum = 0;
  for (int i = lower; i <= upper; ++i) sum += std::int64_t(i) * histogram[i];
  channel_stats stats;
  stats.mean = int(sum / count);
  std::int64_t squares = 0;
  for (int i = lower; i <= upper; ++i) {
    std::int64_t d = i - stats.mean;
    squares += histogram[i] * d * d;
  }
  stats.variance = squares >> 8;
  // A cut sends values below the mean to one side. If the truncated mean equals the lowest value,
  // as for 10, 10, 11, that side would be empty; otherwise both sides get pixels.
  stats.splittable = stats.mean != lower;
  return stats;
}

// The pixels must lie within lower..upper, because just that part of the histograms is cleared;
// the box then stores the tighter bounds found. An empty list adds no box.
void makebox(const int* lower, const int* upper, qcell* cells) {
  std::int32_t histogram[3][256];
  for (int c = 0; c < 3; ++c) std::fill(histogram[c] + lower[c], histogram[c] + upper[c] + 1, 0);
  int low[3] = {12000, 12000, 12000}, high[3] = {-12000, -12000, -12000};
  int count = 0;
  for (qcell* cell = cells; cell != nullptr; cell = cell->next) {
    const std::uint32_t p = *cell->pixel;
    ++count;
    for (int c = 0; c < 3; ++c) {
      int v = channel(p, c);
      low[c] = std::min(low[c], v);
      high[c] = std::max(high[c], v);
      ++histogram[c][v];
    }
  }
  if (count == 0) return;

  qbox* box = &box_store[boxes_used++];
  *box = qbox{};
  box->cells = cells;
  box->count = count;
  bool splittable[3];
  for (int c = 0; c < 3; ++c) {
    box->lower[c] = low[c];
    box->upper[c] = high[c];
    channel_stats stats = histstats(histogram[c], low[c], high[c], count);
    box->mean[c] = stats.mean;
    box->variance[c] = stats.variance;
    splittable[c] = stats.splittable;
  }
  const std::int64_t* v = box->variance;
  // Ties go to the earlier channel. Blue is taken without comparing variances once the first two
  // tests fail; if it cannot be split either, the axis stays 0 and pick_box passes the box over.
  if (splittable[0] && v[0] >= v[1] && v[0] >= v[2])
    box->axis = 1;
  else if (splittable[1] && v[1] >= v[0] && v[1] >= v[2])
    box->axis = 2;
  else if (splittable[2])
    box->axis = 3;
  box->total_variance = v[0] + v[1] + v[2];
  box->next = boxlist;
  boxlist = box;
  ++nboxes;
}

void splitbox(qbox* box) {
  const int c = box->axis - 1;
  const int m = box->mean[c];
  qcell *low_cells, *high_cells;
  splitlist(box->cells, &low_cells, &high_cells, m, box->axis);
  int upper[3] = {box->upper[0], box->upper[1], box->upper[2]};
  // The halves meet at m without overlap, matching splitlist, which sends values below m to the
  // first list.
  upper[c] = m - 1;
  makebox(box->lower, upper, low_cells);
  int lower[3] = {box->lower[0], box->lower[1], box->lower[2]};
  lower[c] = m;
  makebox(lower, box->upper, high_cells);
  // makebox counted both halves, so taking off the parent leaves one box more.
  --nboxes;
  box->cells = nullptr;
  box->count = 0;
  box->total_variance = 0;
}

// Returns null when no splittable box has a key above 0, which ends the cutting early. On a tie
// the box nearest the head of the list, the newer one, wins.
qbox* pick_box(int by_count) {
  qbox* best = nullptr;
  std::int64_t best_key = 0;
  for (qbox* box = boxlist; box != nullptr; box = box->next) {
    if (box->axis == 0) continue;
    std::int64_t key = by_count ? box->count : box->total_variance;
    if (key > best_key) {
      best_key = key;
      best = box;
    }
  }
  return best;
}

}  // namespace

void splitlist(qcell* list, qcell** first, qcell** second, int threshold, int axis) {
  *first = *second = nullptr;
  if (axis < 1 || axis > 3) return;
  const int shift = 8 * (axis - 1);
  while (list != nullptr) {
    qcell* next = list->next;
    qcell** side = int(*list->pixel >> shift & 0xFF) < threshold ? first : second;
    list->next = *side;
    *side = list;
    list = next;
  }
}

cmap* qquant(const std::uint32_t* pixels, std::int16_t* indices, int n, int offset, int ncolors,
             int by_count) {
  if (ncolors <= 0) {
    std::fprintf(stderr, "quant: num colors is less than 1\n");
    std::exit(1);
  }
  if (ncolors > max_colours) {
    std::fprintf(stderr, "quant: num colors exceeds %d\n", max_colours);
    std::exit(1);
  }
  // Growing can move the cells, so it has to come before the loop links them by address.
  if (cell_store.size() < std::size_t(std::max(n, 0))) cell_store.resize(std::size_t(n));
  qcell* cells = nullptr;
  for (int i = 0; i < n; ++i) {
    qcell& cell = cell_store[std::size_t(i)];
    cell.pixel = pixels + i;
    cell.next = cells;
    cells = &cell;
  }

  boxlist = nullptr;
  boxes_used = 0;
  const int whole_lower[3] = {0, 0, 0}, whole_upper[3] = {255, 255, 255};
  makebox(whole_lower, whole_upper, cells);
  // Set after makebox, which has just added to the count left by the previous call.
  nboxes = 1;
  while (nboxes < ncolors && boxes_used + 2 <= max_boxes) {
    qbox* box = pick_box(by_count);
    if (box == nullptr) break;
    splitbox(box);
  }

  // Numbers the surviving boxes in list order, passing over those already split, so the indices
  // have no gaps.
  int made = 0;
  for (qbox* box = boxlist; box != nullptr; box = box->next) {
    if (box->cells == nullptr) continue;
    for (qcell* cell = box->cells; cell != nullptr; cell = cell->next)
      indices[cell->pixel - pixels] = static_cast<std::int16_t>(offset + made);
    for (int c = 0; c < 3; ++c) colour_means[c][made] = static_cast<std::int16_t>(box->mean[c]);
    ++made;
  }
  boxlist = nullptr;
  return newcmap(colour_means[0], colour_means[1], colour_means[2], nullptr, made);
}

}  // namespace orvex
