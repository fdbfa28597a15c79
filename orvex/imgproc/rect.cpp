/*
 * Does integer arithmetic on plain rectangles, with no state kept between calls. Setting and
 * shrinking put the corners back in order, while offsetting and scaling do not; the intersection
 * and the containment tests count on ordered corners.
 */
#include <orvex/imgproc/rect.h>

#include <orvex/imgproc/memory.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <utility>

namespace orvex {

// Constructing in place runs the zero initialisers on the raw memory; release goes through
// rctfree, not delete.
rect* rctnew() { return new (mymalloc(sizeof(rect))) rect; }

void rctfree(rect* r) { myfree(r); }

rect* rctclone(const rect& r) { return new (mymalloc(sizeof(rect))) rect(r); }

void rctcopy(const rect& source, rect& destination) { destination = source; }

void rctset(rect& r, int x1, int y1, int x2, int y2) {
  // The struct holds both x values before the y values, unlike the parameters.
  r = rect{x1, x2, y1, y2};
  rctnormal(r);
}

void rctsize(rect& r, int x, int y, int w, int h) { rctset(r, x, y, x + w, y + h); }

void rctnormal(rect& r) {
  if (r.x2 < r.x1) std::swap(r.x1, r.x2);
  if (r.y2 < r.y1) std::swap(r.y1, r.y2);
}

void rctoffset(rect& r, int dx, int dy) {
  r.x1 += dx;
  r.x2 += dx;
  r.y1 += dy;
  r.y2 += dy;
}

// Shrinking past the middle swaps the edges instead of giving an empty rectangle: 0..4 shrunk by 3
// becomes 3..1, then 1..3.
void rctshrink(rect& r, int dx, int dy) {
  r.x1 += dx;
  r.y1 += dy;
  r.x2 -= dx;
  r.y2 -= dy;
  rctnormal(r);
}

void rctscale(rect& r, double factor) {
  float f = static_cast<float>(factor);
  for (std::int32_t* v : {&r.x1, &r.x2, &r.y1, &r.y2})
    *v = static_cast<std::int32_t>(static_cast<float>(*v) * f);
}

int rctinter(const rect& a, const rect& b, rect& result) {
  // Built in a local, so result may be one of the inputs. Rectangles that merely touch count as
  // not meeting.
  rect r{std::max(a.x1, b.x1), std::min(a.x2, b.x2), std::max(a.y1, b.y1), std::min(a.y2, b.y2)};
  if (r.x1 < r.x2 && r.y1 < r.y2) {
    result = r;
    return 1;
  }
  result = rect{};
  return 0;
}

// An all-zero rectangle is not treated as empty here: it stretches the union to the origin.
void rctunion(const rect& a, const rect& b, rect& result) {
  result = rect{std::min(a.x1, b.x1), std::max(a.x2, b.x2), std::min(a.y1, b.y1),
                std::max(a.y2, b.y2)};
}

int rctarea(const rect& r) { return (r.x2 - r.x1) * (r.y2 - r.y1); }

// Compares areas, so an a of zero area lies inside any b.
int rctinrct(const rect& a, const rect& b) {
  rect common;
  rctinter(a, b, common);
  return rctarea(a) == rctarea(common);
}

int rctinside(const rect& r, int x, int y) { return r.x1 <= x && x < r.x2 && r.y1 <= y && y < r.y2; }

int rctfinside(const rect& r, double x, double y) {
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return static_cast<float>(r.x1) <= fx && fx < static_cast<float>(r.x2) &&
         static_cast<float>(r.y1) <= fy && fy < static_cast<float>(r.y2);
}

int rctequal(const rect& a, const rect& b) {
  return a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.y2 == b.y2;
}

int rctempty(const rect& r) { return r.x1 == r.x2 || r.y1 == r.y2; }

void rctcenter(const rect& r, int* x, int* y) {
  *x = (r.x1 + r.x2) / 2;
  *y = (r.y1 + r.y2) / 2;
}

void rctprint(const rect& r) {
  std::fprintf(stderr, "xy min %d %d xy max: %d %d\n", r.x1, r.y1, r.x2, r.y2);
}

}  // namespace orvex
