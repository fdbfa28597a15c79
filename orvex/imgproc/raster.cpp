// Every shape is sampled at pixel centres: coordinates are shifted by half a
// pixel, and a row (or column) belongs to a shape when its centre line lies
// in it.  Triangles are split at the middle vertex into two trapezoids;
// thick lines are trapezoids lying on their side, sampled column by column
// (or row by row when steep) so that a line of width 1 has no gaps.
//
// The installed pair of functions is kept as two pointers, one of them an
// adapter onto the caller's function, so the drawing code can report
// whichever suits it without asking which the caller gave.
#include <orvex/imgproc/raster.h>

#include <orvex/imgproc/vect.h>

#include <cctype>
#include <cmath>
#include <utility>

namespace orvex {
namespace {

constexpr float tiny = 0.000001f;

trappixelfunc userpixel = nullptr;
trapspanfunc userspan = nullptr;

void nopixel(int, int) {}
void nospan(int, int, int) {}

void span_by_pixels(int first, int last, int y) {
  for (int x = first; x <= last; ++x) userpixel(x, y);
}

void pixel_as_span(int x, int y) { userspan(x, x, y); }

trappixelfunc trappixel = nopixel;
trapspanfunc trapspan = nospan;

// The first sample line at or below (right of) start: start's cell centre, or
// the next one when the centre lies before start.
float first_sample(float start) {
  float centre = std::floor(start) + 0.5f;
  return centre < start ? centre + 1.0f : centre;
}

// The band between two parallel lines through (a0, b0 -/+ h) and (a1, b1 -/+ h),
// sampled at every a-centre in [a0, a1); report(a index, low b, high b).
template <class Report>
void sample_band(float a0, float b0, float a1, float b1, float h, Report report) {
  if (a1 - a0 < tiny) return;
  for (float a = first_sample(a0); a < a1; a += 1.0f) {
    float t = (a - a0) / (a1 - a0);
    float b = (1.0f - t) * b0 + t * b1;
    int low = static_cast<int>(std::floor(b - h));
    int high = static_cast<int>(std::floor(b + h));
    if (high >= low) report(static_cast<int>(std::floor(a)), low, high);
  }
}

}  // namespace

void trappixel_callback(trappixelfunc pixel) {
  userpixel = pixel;
  trappixel = pixel != nullptr ? pixel : nopixel;
  trapspan = pixel != nullptr ? span_by_pixels : nospan;
}

void trapspan_callback(trapspanfunc span) {
  userspan = span;
  trapspan = span != nullptr ? span : nospan;
  trappixel = span != nullptr ? pixel_as_span : nopixel;
}

void filltri(double x0, double y0, double x1, double y1, double x2, double y2, double width) {
  float w = static_cast<float>(width);
  if (w > tiny) {
    subpixline(x0, y0, x1, y1, w);
    subpixline(x1, y1, x2, y2, w);
    subpixline(x2, y2, x0, y0, w);
  }
  float xs[3] = {float(x0), float(x1), float(x2)};
  float ys[3] = {float(y0), float(y1), float(y2)};
  auto order = [&](int i, int j) {
    if (ys[j] < ys[i]) {
      std::swap(xs[i], xs[j]);
      std::swap(ys[i], ys[j]);
    }
  };
  order(0, 1);
  order(1, 2);
  order(0, 1);
  float t = ys[2] - ys[0] < tiny ? 0.0f : (ys[1] - ys[0]) / (ys[2] - ys[0]);
  float xm = flerp(xs[0], xs[2], t);
  if (xm < xs[1]) {
    filltrap(xs[0], ys[0], 0, xm, ys[1], xs[1] - xm, 0);
    filltrap(xm, ys[1], xs[1] - xm, xs[2], ys[2], 0, 0);
  } else {
    filltrap(xs[0], ys[0], 0, xs[1], ys[1], xm - xs[1], 0);
    filltrap(xs[1], ys[1], xm - xs[1], xs[2], ys[2], 0, 0);
  }
}

void filltrap(double xtop_in, double ytop_in, double wtop_in, double xbottom_in,
              double ybottom_in, double wbottom_in, double width) {
  float xtop = float(xtop_in), ytop = float(ytop_in), wtop = float(wtop_in);
  float xbottom = float(xbottom_in), ybottom = float(ybottom_in), wbottom = float(wbottom_in);
  float w = static_cast<float>(width);
  if (w > tiny) {
    subpixline(xtop, ytop, xtop + wtop, ytop, w);
    subpixline(xtop + wtop, ytop, xbottom + wbottom, ybottom, w);
    subpixline(xbottom + wbottom, ybottom, xbottom, ybottom, w);
    subpixline(xbottom, ybottom, xtop, ytop, w);
  }
  xtop += 0.5f;
  ytop += 0.5f;
  xbottom += 0.5f;
  ybottom += 0.5f;
  if (ybottom - ytop < tiny) return;
  // A column is inside when its centre lies right of the left edge and at or
  // left of the right edge, so the edges are moved by half a pixel each way.
  float rtop = xtop + wtop - 0.5f, rbottom = xbottom + wbottom - 0.5f;
  xtop += 0.5f;
  xbottom += 0.5f;
  for (float y = first_sample(ytop); y < ybottom; y += 1.0f) {
    float t = (y - ytop) / (ybottom - ytop);
    int l = static_cast<int>(std::floor((1.0f - t) * xtop + t * xbottom));
    int r = static_cast<int>(std::floor((1.0f - t) * rtop + t * rbottom));
    if (r >= l) trapspan(l, r, static_cast<int>(std::floor(y)));
  }
}

void subpixline(double x0_in, double y0_in, double x1_in, double y1_in, double width) {
  float x0 = float(x0_in) + 0.5f, y0 = float(y0_in) + 0.5f;
  float x1 = float(x1_in) + 0.5f, y1 = float(y1_in) + 0.5f;
  float h = (static_cast<float>(width) - 1.0f) / 2.0f;
  if (std::fabs(x1 - x0) < std::fabs(y1 - y0)) {
    if (y1 < y0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    sample_band(y0, x0, y1, x1, h, [](int y, int low, int high) { trapspan(low, high, y); });
  } else {
    if (x1 < x0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    sample_band(x0, y0, x1, y1, h, [](int x, int low, int high) {
      for (int y = low; y <= high; ++y) trappixel(x, y);
    });
  }
}

void subpixpoint(double x, double y) {
  int ix = static_cast<int>(std::floor(static_cast<float>(x)));
  int iy = static_cast<int>(std::floor(static_cast<float>(y)));
  trapspan(ix, ix + 1, iy);
  trapspan(ix, ix + 1, iy + 1);
}

void strtolower(char* text) {
  for (; *text != '\0'; ++text)
    *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

}  // namespace orvex
