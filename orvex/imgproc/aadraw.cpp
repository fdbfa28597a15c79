// Lines are drawn column by column (or row by row when steep) with three
// coverage bytes from a table of 100 sub-pixel offsets, each the area of a
// triangle filter over one pixel, so a line's cross-section stays the same
// whatever its slope.
//
// Anti-aliased polygons are scan-converted at four times the resolution: the
// scan converter's spans arrive in quarter pixels, one sub-scanline after the
// other, and are counted into a row of bytes (up to 16 sub-pixels each) that
// is blended as one coverage row whenever the sub-scanlines move on to the
// next pixel row.  Only the touched part of that row is blended and cleared.
#include <orvex/imgproc/aadraw.h>

#include <orvex/imgproc/chunk.h>
#include <orvex/imgproc/paint.h>
#include <orvex/imgproc/paint_state.h>
#include <orvex/imgproc/polyscan.h>
#include <orvex/imgproc/zoom.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvex {
namespace {

std::uint8_t (*aatab)[3] = nullptr;

canvas* scancanvas = nullptr;
const stencil* scanstencil = nullptr;
float scantm[2][4];
int scanaa = 0;
int scanclip = 0;
float scanxmin, scanxmax, scanymin, scanymax;
int scanalpha = 0;

std::uint8_t* aarow = nullptr;
std::size_t aarowcap = 0;
int aarowx = 0, aarowlen = 0, aarowy = 0;
int aasubline = -100000;
int aaminx = INT_MAX, aamaxx = -INT_MAX;

constexpr float no_vertex = std::numeric_limits<float>::max();

int needsclip(const canvas* cv, float x, float y) {
  return x < 2.0f || y < 2.0f || x > cv->xsize - 3 || y > cv->ysize - 3;
}

std::uint8_t coverage_byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

void makeaatab() {
  setfiltertype(3);
  float k = 255.0f / filterinteg(-0.5f, 0.5f, 1.0f);
  aatab = new std::uint8_t[100][3];
  for (int i = 0; i < 100; ++i) {
    float f = static_cast<float>(i) / 99.0f;
    aatab[i][2] = coverage_byte(round(filterinteg(f - 2.0f, f - 1.0f, 1.0f) * k));
    aatab[i][1] = coverage_byte(round(filterinteg(f - 1.0f, f, 1.0f) * k));
    aatab[i][0] = coverage_byte(round(filterinteg(f, f + 1.0f, 1.0f) * k));
  }
}

void grow_aarow(int bytes) {
  if (std::size_t(bytes) > aarowcap) {
    aarow = static_cast<std::uint8_t*>(bufalloc(aarow, std::size_t(bytes)));
    aarowcap = std::size_t(bytes);
  }
}

void flush_aarow() {
  if (aaminx == INT_MAX) return;
  int n = aamaxx - aaminx + 1;
  std::uint8_t* bytes = aarow + aaminx;
  for (int i = 0; i < n; ++i) bytes[i] = coverage_byte(std::min<int>(bytes[i], 16) * scanalpha / 16);
  blendrow(scancanvas, bytes, aarowx + aaminx, aarowy, n, scanclip);
}

void clear_touched() {
  if (aaminx != INT_MAX) std::memset(aarow + aaminx, 0, std::size_t(aamaxx - aaminx + 1));
  aaminx = INT_MAX;
  aamaxx = -INT_MAX;
}

// Moves on to sub-scanline y, blending the pixel row finished on the way:
// row r collects the sub-scanlines 4r - 3 to 4r.
void advance_subline(int y) {
  while (aasubline < y) {
    if (aaminx == INT_MAX) {
      // Nothing to blend: only the row of the last multiple of 4 passed matters.
      int last = y - 1;
      int m = last - ((last % 4) + 4) % 4;
      if (m >= aasubline) aarowy = m / 4;
      break;
    }
    if (aasubline % 4 == 0) {
      aarowy = aasubline / 4;
      flush_aarow();
      clear_touched();
      ++aarowy;
    }
    ++aasubline;
  }
  aasubline = y;
}

void aa_span(int y, int x1, int x2) {
  if (y < 0) return;
  advance_subline(y);
  int pl = x1 / 4 - aarowx, pr = x2 / 4 - aarowx;
  // Spans never leave the vertices' bounds, but an outline may: keep within the row.
  if (pr < 0 || pl >= aarowlen) return;
  int from = std::max(pl, 0), to = std::min(pr, aarowlen - 1);
  aaminx = std::min(aaminx, from);
  aamaxx = std::max(aamaxx, to);
  auto add = [&](int i, int count) {
    if (i >= from && i <= to) aarow[i] = static_cast<std::uint8_t>(std::min(aarow[i] + count, 255));
  };
  if (pl == pr) {
    add(pl, x2 - x1 + 1);
    return;
  }
  add(pl, 4 - x1 % 4);
  add(pr, x2 % 4 + 1);
  for (int i = from; i <= to; ++i)
    if (i != pl && i != pr) aarow[i] = static_cast<std::uint8_t>(std::min(aarow[i] + 4, 255));
}

void stencil_span(int y, int x1, int x2) {
  int n = x2 - x1 + 1;
  if (n <= 0) return;
  grow_aarow(n);
  const stencil& st = *scanstencil;
  float u = scantm[0][0] * x1 + scantm[0][1] * y + scantm[0][2];
  float v = scantm[1][0] * x1 + scantm[1][1] * y + scantm[1][2];
  const std::uint8_t* base = st.rows != nullptr ? st.rows[0] : nullptr;
  for (int i = 0; i < n; ++i) {
    int value = 0;
    if (base != nullptr && u >= 0 && v >= 0 && u < st.xsize && v < st.ysize)
      value = base[std::size_t(int(v)) * st.rowbytes + std::size_t(int(u))];
    aarow[i] = static_cast<std::uint8_t>((value * scanalpha) >> 8);
    u += scantm[0][0];
    v += scantm[1][0];
  }
  blendrow(scancanvas, aarow, x1, y, n, scanclip);
}

void canspan(int y, int x1, int x2) {
  if (scanstencil != nullptr)
    stencil_span(y, x1, x2);
  else if (scanaa)
    aa_span(y, x1, x2);
  else
    constblendrow(scancanvas, static_cast<std::int16_t>(scanalpha), x1, y, x2 - x1 + 1, scanclip);
}

}  // namespace

void drawapoint(canvas* cv, double x_in, double y_in) {
  default_blend();
  float x = static_cast<float>(x_in), y = static_cast<float>(y_in);
  int ix = static_cast<std::int16_t>(std::floor(x));
  int iy = static_cast<std::int16_t>(std::floor(y));
  int clip = ix < 0 || iy < 0 || ix >= cv->xsize - 2 || iy >= cv->ysize - 2;
  int a = static_cast<std::int16_t>(
      static_cast<int>(painting.can_curalpha * 255.0 * painting.can_curalphascale));
  orvex::rect area{ix, ix + 1, iy, iy + 1};
  saverect(cv, area);
  float fx = x - ix, fy = y - iy;
  std::uint8_t top[2] = {coverage_byte(int(a * (1 - fx) * (1 - fy))), coverage_byte(int(a * fx * (1 - fy)))};
  std::uint8_t bottom[2] = {coverage_byte(int(a * (1 - fx) * fy)), coverage_byte(int(a * fx * fy))};
  blendrow(cv, top, ix, iy, 2, clip);
  blendrow(cv, bottom, ix, iy + 1, 2, clip);
  markdirty(cv, &area, 1);
}

void drawaaline(canvas* cv, double x1_in, double y1_in, double x2_in, double y2_in) {
  default_blend();
  float x1 = float(x1_in), y1 = float(y1_in), x2 = float(x2_in), y2 = float(y2_in);
  int clip = needsclip(cv, x1, y1) || needsclip(cv, x2, y2);
  if (aatab == nullptr) makeaatab();
  int a = static_cast<std::int16_t>(
      static_cast<int>(painting.can_curalpha * 256.0 * painting.can_curalphascale));
  if (std::fabs(x2 - x1) < 0.01f && std::fabs(y2 - y1) < 0.01f) return;
  orvex::rect area{int(std::min(x1, x2) - 1.0f), int(std::max(x1, x2) + 1.0f),
                   int(std::min(y1, y2) - 1.0f), int(std::max(y1, y2) + 1.0f)};
  saverect(cv, area);
  const bool flat = std::fabs(y2 - y1) < std::fabs(x2 - x1);
  // Along the main axis u, the line crosses v; three bytes across it.
  float ua = flat ? x1 : y1, va = flat ? y1 : x1, ub = flat ? x2 : y2, vb = flat ? y2 : x2;
  if (ub < ua) {
    std::swap(ua, ub);
    std::swap(va, vb);
  }
  float m = (vb - va) / (ub - ua);
  int us = int(std::floor(ua + 0.5f)), ue = int(std::floor(ub + 0.5f));
  float v = va + (us - ua) * m;
  std::uint8_t cover[3];
  for (int u = us; u <= ue; ++u, v += m) {
    int vi = int(std::floor(v));
    const std::uint8_t* e = aatab[std::clamp(int((v - vi) * 99.0f), 0, 99)];
    for (int i = 0; i < 3; ++i) cover[i] = coverage_byte((e[i] * a) >> 8);
    if (flat)
      blendcol(cv, cover, u, vi, 3, clip);
    else
      blendrow(cv, cover, vi, u, 3, clip);
  }
  markdirty(cv, &area, 1);
}

void cantm(const stencil* st, const float row0[4], const float row1[4]) {
  scanstencil = st;
  if (st != nullptr) {
    std::copy(row0, row0 + 4, scantm[0]);
    std::copy(row1, row1 + 4, scantm[1]);
  }
}

void canbeginscan(canvas* cv, int antialias) {
  default_blend();
  scanaa = scanstencil == nullptr ? antialias : 0;
  scancanvas = cv;
  scanclip = 0;
  scanxmin = scanymin = no_vertex;
  scanxmax = scanymax = -no_vertex;
  aasubline = -100000;
  scanoutspan(canspan);
  scanbeginscan();
}

void canvertex(double x_in, double y_in) {
  float x = static_cast<float>(x_in), y = static_cast<float>(y_in);
  if (needsclip(scancanvas, x, y)) scanclip = 1;
  if (scanaa)
    scanvertex(4.0f * x, 4.0f * y);
  else
    scanvertex(x, y);
  scanxmin = std::min(scanxmin, x);
  scanxmax = std::max(scanxmax, x);
  scanymin = std::min(scanymin, y);
  scanymax = std::max(scanymax, y);
}

void cannextfacet() {
  scanendfacet();
  scanbeginfacet();
}

void canendscan() {
  if (scanxmin == no_vertex) return;
  int w = static_cast<int>(scanxmax - scanxmin + 4.0f);
  grow_aarow(w);
  aarowx = static_cast<int>(scanxmin - 2.0f);
  aarowlen = w;
  scanalpha = static_cast<int>(
      std::floor(painting.can_curalpha * 255.0 * painting.can_curalphascale + 0.49));
  orvex::rect area{int(scanxmin - 1.0f), int(scanxmax + 1.0f), int(scanymin - 1.0f),
                   int(scanymax + 1.0f)};
  saverect(scancanvas, area);
  if (scanaa) {
    std::memset(aarow, 0, std::size_t(aarowlen));
    aaminx = INT_MAX;
    aamaxx = -INT_MAX;
    scanendscan();
    flush_aarow();
    clear_touched();
  } else {
    scanendscan();
  }
  markdirty(scancanvas, &area, 1);
}

}  // namespace orvex
