// Integer rectangles.  x1..x2 and y1..y2 are half-open where containment
// and emptiness are tested.
#pragma once

#include <cstdint>

namespace orvex {

struct rect {
  std::int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Making and copying
rect* rctnew();  // all zero, from mymalloc
void rctfree(rect* r);
rect* rctclone(const rect& r);
void rctcopy(const rect& source, rect& destination);
void rctset(rect& r, int x1, int y1, int x2, int y2);  // then rctnormal
void rctsize(rect& r, int x, int y, int w, int h);     // then rctnormal

// Changing
void rctnormal(rect& r);  // orders x1 <= x2 and y1 <= y2
void rctoffset(rect& r, int dx, int dy);
void rctshrink(rect& r, int dx, int dy);  // then rctnormal
void rctscale(rect& r, double factor);    // truncates, no normalising

// Combining: an intersection that is empty is all zero and answers 0.
int rctinter(const rect& a, const rect& b, rect& result);
void rctunion(const rect& a, const rect& b, rect& result);

// Questions
int rctarea(const rect& r);
int rctinrct(const rect& a, const rect& b);  // a lies inside b
int rctinside(const rect& r, int x, int y);
int rctfinside(const rect& r, double x, double y);
int rctequal(const rect& a, const rect& b);
int rctempty(const rect& r);
void rctcenter(const rect& r, int* x, int* y);

// Prints "xy min %d %d xy max: %d %d" on the error stream.
void rctprint(const rect& r);

}  // namespace orvex
