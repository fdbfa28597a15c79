// Separable resampling.
//
// A kernel is integrated once into a table of 250 running sums; a tap weight
// is the kernel's area over one source sample's footprint, scaled to about
// 2048 times the size ratio and rounded to an integer.  Every list of taps of
// a job lives in one weight array built by newzoom, so producing rows
// allocates nothing.
#include <orvex/imgproc/zoom.h>

#include <orvex/imgproc/rows.h>
#include <orvex/imgproc/vect.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace orvex {

// Nonzero makes makefilt print the weights of each tap list on the error stream.
int izoomdebug = 0;

namespace {

constexpr int table_size = 250;

struct filterkernel {
  float (*function)(float) = nullptr;
  float support = 0;
  float lower = 0, upper = 0;
  std::vector<float> integ;  // normalised running integral; last entry 1
};

// Tap list of one output sample or row: source samples first .. first + n - 1.
struct zoomtaps {
  int n = 0;
  int totw = 0;
  // Added to a weighted sum before dividing by totw, so that a non-negative result is rounded to
  // nearest.
  int halftotw = 0;
  int first = 0;
  int weights = 0;  // index of the first weight in the job's weight array
};

struct TapSet {
  std::vector<zoomtaps> taps;
  // Tap lists refer to this by index, since the array can move in memory while lists are still
  // being added.
  std::vector<std::int16_t> weights;
  int largest = 0;
};

// Process-wide state. Entries are filled on first use by setfiltertype, and curfilter points at
// one of them. newzoom sets curfilter and filterblur before building its tap lists; a finished job
// keeps its own weights, so later changes to these two do not affect it. The row hook, by
// contrast, is looked up as rows are produced.
filterkernel kernels[9];
const filterkernel* curfilter = nullptr;
float filterblur = 1.0f;
zoom_row_hook zoomrowhook = nullptr;

// Mitchell-Netravali coefficients for B = C = 1/3.
struct Mitchell {
  float p0, p2, p3, q0, q1, q2, q3;
  Mitchell(double b, double c)
      : p0(static_cast<float>((6 - 2 * b) / 6)),
        p2(static_cast<float>((-18 + 12 * b + 6 * c) / 6)),
        p3(static_cast<float>((12 - 9 * b - 6 * c) / 6)),
        q0(static_cast<float>((8 * b + 24 * c) / 6)),
        q1(static_cast<float>((-12 * b - 48 * c) / 6)),
        q2(static_cast<float>((6 * b + 30 * c) / 6)),
        q3(static_cast<float>((-b - 6 * c) / 6)) {}
};

const Mitchell& mitchell() {
  static const Mitchell coefficients(1.0 / 3.0, 1.0 / 3.0);
  return coefficients;
}

float lanczos(float x, int a) {
  // The limit at 0, where the formula below would be 0 / 0.
  if (x == 0.0f) return 1.0f;
  double ax = std::fabs(static_cast<double>(x));
  if (ax >= a) return 0.0f;
  double t = M_PI * ax;
  return static_cast<float>(std::sin(t) * std::sin(t / a) / (t * t / a));
}

void makeintegtable(filterkernel& kernel) {
  float s = kernel.support;
  kernel.integ.resize(table_size);
  double sum = 0;
  for (int i = 0; i < table_size; ++i) {
    // Samples run from -s to s with both ends included, 2s / 249 apart. Dividing by the final sum
    // afterwards makes the whole kernel's area 1.
    float x = static_cast<float>(-s + (2 * s * static_cast<float>(i)) / 249.0);
    sum += kernel.function(x);
    kernel.integ[i] = static_cast<float>(sum);
  }
  for (float& entry : kernel.integ) entry = static_cast<float>(entry / sum);
}

// The position of output i of n over a source of m for point sampling.
int point_sample(int m, int i, int n) {
  // Takes the source under the centre of the output: 4 samples to 2 picks 1 and 3.
  float where = static_cast<float>((i + 0.5) / n);
  return static_cast<int>(static_cast<float>(m) * where);
}

void add_taps(TapSet& set, int first, const std::vector<int>& weights) {
  zoomtaps t;
  t.n = static_cast<int>(weights.size());
  t.first = first;
  t.weights = static_cast<int>(set.weights.size());
  for (int w : weights) {
    set.weights.push_back(static_cast<std::int16_t>(w));
    t.totw += w;
  }
  t.halftotw = t.totw / 2;
  set.largest = std::max(set.largest, t.n);
  set.taps.push_back(t);
}

// Tap lists for resampling a samples to b.  A list that comes out empty or
// whose weights add up to 0 (a very small blur) takes the nearest sample.
TapSet makefilt(int a, int b) {
  TapSet set;
  set.taps.reserve(b);
  if (izoomdebug) std::fprintf(stderr, "makefilt\n");
  const float support = curfilter->support;
  const bool minify = b < a;
  // The size ratio offsets the shrinking area of a footprint, so at blur 1 a weight is about 2048
  // times the kernel's height whatever the sizes. From 8 samples to 4 the scale is 4096, and the
  // box kernel gives two taps of about 2048 each.
  const float scale = static_cast<float>((minify ? double(a) / b : double(b) / a) * 4096 / 2);
  // Measured as a fraction of the whole row or column. The kernel is as wide as its support in
  // output samples when shrinking and in source samples otherwise.
  const float radius = support * filterblur / static_cast<float>(minify ? b : a);
  std::vector<int> weights;
  for (int i = 0; i < b; ++i) {
    int first, last;
    // Left edge, right edge and centre of output i, as fractions of the whole length.
    double l = double(i) / b, h = (i + 1.0) / b, c = (i + 0.5) / b;
    if (minify) {
      // The small offsets leave out samples that only touch the kernel's edge. From 8 to 4 with
      // the box, output 0 covers 0.0 to 2.0 and takes samples 0 and 1, not 2.
      first = static_cast<int>(std::floor((c - radius) * a + 0.0001));
      last = static_cast<int>(std::floor((c + radius) * a - 0.0001));
    } else {
      // Here a source sample counts when its centre lies within the output's footprint widened by
      // the radius, hence the half-sample shift.
      first = static_cast<int>(std::floor((l - radius) * a + 0.5001));
      last = static_cast<int>(std::floor((h + radius) * a - 0.5001));
    }
    // Taps beyond the source are dropped. Dividing by the sum of the remaining weights keeps the
    // brightness at the borders.
    first = std::max(first, 0);
    last = std::min(last, a - 1);
    weights.clear();
    int total = 0;
    for (int j = first; j <= last; ++j) {
      float area;
      if (minify) {
        area = filterinteg(static_cast<float>(b * (double(j) / a - c)),
                           static_cast<float>(b * (double(j + 1) / a - c)), filterblur);
      } else {
        // When enlarging, the kernel sits on the source sample and is integrated over the output's
        // footprint; when shrinking, it sits on the output's centre and is integrated over the
        // source sample's footprint.
        double center = (j + 0.5) / a;
        area = filterinteg(static_cast<float>(a * (l - center)), static_cast<float>(a * (h - center)),
                           filterblur);
      }
      weights.push_back(static_cast<int>(std::floor(scale * area + 0.5)));
      total += weights.back();
    }
    // A total of 0 would later be a divisor in applyxfilt or divintrow.
    if (weights.empty() || total == 0) {
      first = std::clamp(static_cast<int>(c * a), 0, a - 1);
      weights.assign(1, 1);
    }
    add_taps(set, first, weights);
    if (izoomdebug) {
      std::fprintf(stderr, "| ");
      for (int w : weights) std::fprintf(stderr, "%d ", w);
    }
  }
  if (izoomdebug) std::fprintf(stderr, "|\n");
  return set;
}

}  // namespace

struct zoom {
  zoom_row_reader getfunc;
  std::vector<std::int16_t> inrow, outrow;
  int anx = 0, any = 0, bnx = 0, bny = 0;
  std::vector<int> xmap;  // point sampling between different widths
  int filter = 1;
  // Source row now held for point sampling, or -1 for none; it saves reading a row again when
  // enlarging.
  int curay = -1;
  int counter = 0;  // the next output row
  TapSet xfilt, yfilt;
  std::vector<std::int16_t> tbuf;
  int nrows = 0;
  bool clamp = false;
  int ay = 0;  // the next source row to read
  std::vector<std::vector<std::int16_t>> rows;  // storage of the cached rows
  // Pointers into the buffers of rows, which must therefore not be resized once the job is built.
  std::vector<std::int16_t*> filtrows;         // cached rows, oldest first
  std::vector<std::int32_t> accum;
};

namespace {

void applyxfilt(std::int16_t* out, const std::int16_t* in, const TapSet& set) {
  const zoomtaps* taps = set.taps.data();
  const std::int16_t* weights = set.weights.data();
  const int count = static_cast<int>(set.taps.size());
  for (int i = 0; i < count; ++i) {
    const zoomtaps& t = taps[i];
    const std::int16_t* sample = in + t.first;
    if (t.n == 1) {
      out[i] = *sample;
      continue;
    }
    const std::int16_t* w = weights + t.weights;
    // Samples 10 and 11 with weights of 2048 each sum to 43008; adding half of 4096 gives 45056,
    // and the division yields 11 rather than 10.
    std::int32_t sum = t.halftotw;
    for (int j = 0; j < t.n; ++j) sum += w[j] * sample[j];
    out[i] = static_cast<std::int16_t>(sum / t.totw);
  }
}

void addweightrow(std::int32_t* accum, const std::int16_t* row, int weight, int n) {
  for (int i = 0; i < n; ++i) accum[i] += weight * row[i];
}

void divintrow(const std::int32_t* accum, std::int16_t* out, int totw, int n) {
  for (int i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(accum[i] / totw);
}

// Reads the next source row and resamples it into the newest cache row.
std::int16_t* read_and_filter(zoom& z) {
  z.getfunc(z.inrow.data(), z.ay++);
  // Only pointers move: the oldest row's buffer comes to the back and is overwritten.
  std::rotate(z.filtrows.begin(), z.filtrows.begin() + 1, z.filtrows.end());
  std::int16_t* fresh = z.filtrows.back();
  applyxfilt(fresh, z.inrow.data(), z.xfilt);
  // The hook gets the row after horizontal and before vertical resampling, so it runs once per
  // source row read, not per output row.
  if (zoomrowhook != nullptr) zoomrowhook(fresh, z.bnx);
  return fresh;
}

void point_sampled_row(zoom& z, std::int16_t* row) {
  int source = point_sample(z.any, z.counter, z.bny);
  std::int16_t* current = z.anx == z.bnx ? z.inrow.data() : z.outrow.data();
  if (source != z.curay) {
    z.getfunc(z.inrow.data(), source);
    z.curay = source;
    if (z.anx != z.bnx)
      for (int i = 0; i < z.bnx; ++i) z.outrow[i] = z.inrow[z.xmap[i]];
    if (zoomrowhook != nullptr) zoomrowhook(current, z.bnx);
  }
  copyrow(current, row, z.bnx);
}

const std::int16_t* filtered_row(zoom& z) {
  if (z.any == 1 && z.bny == 1) return read_and_filter(z);
  const zoomtaps& t = z.yfilt.taps[z.counter];
  // Source rows are read strictly in order, each at most once in a pass, even those that no tap
  // list uses. Afterwards the newest cached row is row last, provided output rows are requested in
  // order.
  int last = t.first + t.n - 1;
  while (z.ay <= last) read_and_filter(z);
  if (t.n == 1) return z.filtrows.back();
  std::fill(z.accum.begin(), z.accum.end(), t.halftotw);
  const std::int16_t* weights = z.yfilt.weights.data() + t.weights;
  // The taps are the newest t.n cached rows: with nrows 4 and three taps, entries 1, 2 and 3.
  for (int j = 0; j < t.n; ++j)
    addweightrow(z.accum.data(), z.filtrows[z.nrows - t.n + j], weights[j], z.bnx);
  divintrow(z.accum.data(), z.outrow.data(), t.totw, z.bnx);
  return z.outrow.data();
}

bool valid_job(int anx, int any, int bnx, int bny, int filter, float blur) {
  if (anx <= 0 || any <= 0 || bnx <= 0 || bny <= 0) {
    std::fprintf(stderr, "zoom: can't resize %d x %d to %d x %d\n", anx, any, bnx, bny);
    return false;
  }
  if (filter < 1 || filter > 8) {
    std::fprintf(stderr, "zoom: unknown filter type %d\n", filter);
    return false;
  }
  // Written as a negation so that NaN is refused too. Point sampling does not use blur.
  if (filter != 1 && !(blur > 0)) {
    std::fprintf(stderr, "zoom: blur must be greater than 0, not %g\n", blur);
    return false;
  }
  return true;
}

}  // namespace

// Kernels ---------------------------------------------------------------------------

float filt_box(float x) { return x >= -0.5f && x < 0.5f ? 1.0f : 0.0f; }

float filt_triangle(float x) {
  if (x < -1.0f) return 0.0f;
  if (x < 0.0f) return 1.0f + x;
  if (x < 1.0f) return 1.0f - x;
  return 0.0f;
}

// The pieces meet at 0.5 on either side of the centre with the value 0.5, and fall to 0 at 1.5.
float filt_quadratic(float x) {
  if (x < -1.5f) return 0.0f;
  if (x < -0.5f) return static_cast<float>(0.5 * (x + 1.5) * (x + 1.5));
  if (x < 0.5f) return static_cast<float>(0.75 - x * x);
  if (x < 1.5f) return static_cast<float>(0.5 * (x - 1.5) * (x - 1.5));
  return 0.0f;
}

// The branches for negative x mirror the positive ones. The two cubics meet at distance 1 with the
// value 1/18, and the outer one dips below 0.
float filt_mitchell(float x) {
  const Mitchell& m = mitchell();
  if (x < -2.0f) return 0.0f;
  if (x < -1.0f) return m.q0 - x * (m.q1 - x * (m.q2 - x * m.q3));
  if (x < 0.0f) return m.p0 + x * x * (m.p2 - x * m.p3);
  if (x < 1.0f) return m.p0 + x * x * (m.p2 + x * m.p3);
  if (x < 2.0f) return m.q0 + x * (m.q1 + x * (m.q2 + x * m.q3));
  return 0.0f;
}

float filt_gaussian(float x) {
  // At the support limit x = 1.5, u is 2.25 and its square 5.0625, so the subtraction brings the
  // kernel to exactly 0 there instead of cutting it off.
  double u = 1.5 * x;
  return static_cast<float>(1.0 / std::exp(u * u) - 1.0 / std::exp(5.0625));
}

float filt_lanczos2(float x) { return lanczos(x, 2); }

float filt_lanczos3(float x) { return lanczos(x, 3); }

void setfiltertype(int filter) {
  static const struct {
    float (*function)(float);
    float support;
  } table[9] = {{nullptr, 0},           {nullptr, 0},          {filt_box, 0.5f},
                {filt_triangle, 1.0f},  {filt_quadratic, 1.5f}, {filt_mitchell, 2.0f},
                {filt_gaussian, 1.5f},  {filt_lanczos2, 2.0f}, {filt_lanczos3, 3.0f}};
  // An unknown type leaves the current kernel in place, while type 1, point sampling, clears it.
  if (filter < 1 || filter > 8) return;
  if (filter == 1) {
    curfilter = nullptr;
    return;
  }
  filterkernel& kernel = kernels[filter];
  if (kernel.integ.empty()) {
    kernel.function = table[filter].function;
    kernel.support = table[filter].support;
    kernel.lower = -kernel.support;
    kernel.upper = kernel.support;
    makeintegtable(kernel);
  }
  curfilter = &kernel;
}

// Area of the current kernel between lo and hi, as the difference of two running integrals.
// Dividing by blur widens the kernel when blur is above 1 and narrows it below.
float filterinteg(float lo, float hi, float blur) {
  if (curfilter == nullptr) return 0.0f;
  const float s = curfilter->support;
  const float scale = static_cast<float>(249.0 / (2 * s));
  const float* integ = curfilter->integ.data();
  auto cumulative = [&](float v) {
    float t = (v + s) * scale;
    float whole = std::floor(t);
    if (whole < 0) return 0.0f;
    // This also keeps integ[i + 1] within the 250 entries.
    if (whole >= 249) return 1.0f;
    int i = static_cast<int>(whole);
    return flerp(integ[i], integ[i + 1], t - whole);
  };
  return cumulative(hi / blur) - cumulative(lo / blur);
}

// Jobs -----------------------------------------------------------------------------------

zoom* newzoom(zoom_row_reader reader, int anx, int any, int bnx, int bny, int filter, float blur) {
  if (!valid_job(anx, any, bnx, bny, filter, blur)) return nullptr;
  setfiltertype(filter);
  auto* z = new zoom;
  z->getfunc = std::move(reader);
  z->inrow.assign(anx, 0);
  z->outrow.assign(bnx, 0);
  z->anx = anx;
  z->any = any;
  z->bnx = bnx;
  z->bny = bny;
  z->filter = filter;
  if (filter == 1) {
    if (anx != bnx) {
      z->xmap.resize(bnx);
      for (int i = 0; i < bnx; ++i) z->xmap[i] = point_sample(anx, i, bnx);
    }
    return z;
  }
  // The kernel and the blur must both be set before makefilt, which reads them from the shared
  // state.
  filterblur = blur;
  // These kernels have negative lobes, so their weighted sums can overshoot the range of the
  // input.
  z->clamp = filter == 5 || filter == 7 || filter == 8;
  z->tbuf.assign(bnx, 0);
  z->xfilt = makefilt(anx, bnx);
  z->yfilt = makefilt(any, bny);
  // The longest vertical tap list decides how many resampled rows must stay cached.
  z->nrows = z->yfilt.largest;
  z->rows.assign(z->nrows, std::vector<std::int16_t>(bnx, 0));
  for (auto& row : z->rows) z->filtrows.push_back(row.data());
  z->accum.assign(bnx, 0);
  return z;
}

void getzoomrow(zoom* z, std::int16_t* row, int y) {
  // Only y = 0 matters: it restarts the job from the first source row. Other values are ignored
  // and counter picks the row, so callers must ask for rows 0 to bny - 1 in order.
  if (y == 0) {
    z->curay = -1;
    z->counter = 0;
    z->ay = 0;
  }
  if (z->filter == 1) {
    point_sampled_row(*z, row);
  } else {
    const std::int16_t* out = filtered_row(*z);
    if (z->clamp) {
      // Clamping goes to a separate buffer because out may be a cached row that later output rows
      // still need unclamped.
      clamprow(out, z->tbuf.data(), z->bnx);
      out = z->tbuf.data();
    }
    copyrow(out, row, z->bnx);
  }
  ++z->counter;
}

void freezoom(zoom* z) { delete z; }

// One hook serves all jobs, including those already built; null turns it off.
void zoomxfilt(zoom_row_hook hook) { zoomrowhook = hook; }

// Whole images ---------------------------------------------------------------------------

int filterzoom(const zoom_row_reader& reader, const zoom_row_writer& writer, int anx, int any,
               int bnx, int bny, int filter, float blur) {
  zoom* z = newzoom(reader, anx, any, bnx, bny, filter, blur);
  // valid_job has already printed the reason.
  if (z == nullptr) return -1;
  std::vector<std::int16_t> row(bnx);
  for (int y = 0; y < bny; ++y) {
    getzoomrow(z, row.data(), y);
    writer(row.data(), y);
  }
  freezoom(z);
  return 0;
}

void copyimage(const zoom_row_reader& reader, const zoom_row_writer& writer, int nx, int ny) {
  // A negative width would otherwise turn into a huge unsigned size.
  std::vector<std::int16_t> row(std::max(nx, 0));
  for (int y = 0; y < ny; ++y) {
    reader(row.data(), y);
    writer(row.data(), y);
  }
}

}  // namespace orvex
