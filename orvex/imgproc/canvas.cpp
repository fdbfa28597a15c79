/*
 * Creates, copies, tiles and frees canvases, and tracks which area a display must redraw. New
 * canvases are built through newcanvas, which marks them wholly dirty; the scaling and tiling
 * helpers then leave the pixel work to copycanvas. Changes gather in one dirty rectangle until
 * flushcanvas hands the canvas to its callback and clears the flag.
 */
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orvex {

// Negative halves move away from zero: -2.5 becomes -2.001, and floor gives -3.
int round(double value) {
  float sum = static_cast<float>(static_cast<double>(static_cast<float>(value)) + 0.499);
  return static_cast<int>(std::floor(sum));
}

// Leaves pixels and the dirty state alone, and drops an existing undo pointer without freeing it.
void initcanvas(canvas* cv, int xsize, int ysize) {
  cv->xsize = xsize;
  cv->ysize = ysize;
  cv->rect = orvex::rect{0, xsize - 1, 0, ysize - 1};
  cv->flushfunc = nullptr;
  cv->changes = 0;
  cv->undo = nullptr;
}

canvas* newcanvas(int xsize, int ysize) {
  if (xsize < 0 || ysize < 0) {
    std::fprintf(stderr, "newcanvas: bad size %d %d\n", xsize, ysize);
    std::exit(1);
  }
  canvas* cv = new (mymalloc(sizeof(canvas))) canvas;
  initcanvas(cv, xsize, ysize);
  // The tag sits in the same block as the pixels, so its words are added to the allocation.
  std::size_t words = std::size_t(xsize) * std::size_t(ysize) + long_image_tag_words;
  cv->pixels = static_cast<std::uint32_t*>(mymalloc(words * 4));
  addlongimgtag(cv->pixels, xsize, ysize);
  touchcanvas(cv);
  return cv;
}

void freecanvas(canvas* cv) {
  if (cv == nullptr) return;
  myfree(cv->pixels);
  // Must come before the record is freed, since freeundo works through cv.
  if (cv->undo != nullptr) freeundo(cv);
  myfree(cv);
}

canvas* clonecanvas(canvas* cv) {
  canvas* copy = newcanvas(cv->xsize, cv->ysize);
  canvascopy(cv, copy);
  // Overwrites the fully dirty state that newcanvas has just set.
  copy->dirtyrect = cv->dirtyrect;
  copy->dirty = cv->dirty;
  copy->changes = cv->changes;
  return copy;
}

void canvascopy(canvas* source, canvas* destination) {
  std::size_t n = std::size_t(source->xsize) * std::size_t(source->ysize);
  // Only pixel counts are compared, so a 4 x 2 source fits a 2 x 4 destination but its rows break
  // differently.
  if (std::size_t(destination->xsize) * std::size_t(destination->ysize) < n) {
    std::fprintf(stderr, "canvascopy: destination canvas is too small\n");
    return;
  }
  std::memcpy(destination->pixels, source->pixels, n * 4);
}

void canvasflushfunc(canvas* cv, void (*flush)(canvas*)) { cv->flushfunc = flush; }

void flushcanvas(canvas* cv) {
  if (!cv->dirty) return;
  if (cv->flushfunc != nullptr) cv->flushfunc(cv);
  cv->dirty = 0;
}

void touchcanvas(canvas* cv) {
  cv->dirtyrect = cv->rect;
  cv->dirty = 1;
}

void markdirty(canvas* cv, const orvex::rect* area, int count) {
  if (area != nullptr) {
    // A flush leaves the old dirtyrect in place, so a clean canvas must replace it rather than
    // join it.
    if (cv->dirty)
      rctunion(cv->dirtyrect, *area, cv->dirtyrect);
    else
      cv->dirtyrect = *area;
    cv->dirty = 1;
  }
  cv->changes += count;
}

void copyto(canvas* source, canvas* destination) {
  copycanvas(source, source->rect, destination, destination->rect, 3);
  flushcanvas(destination);
}

canvas* subcanvas(canvas* cv, int x1, int x2, int y1, int y2) {
  if (x2 < x1 || y2 < y1) {
    std::fprintf(stderr, "subcanvas: bad args\n");
    std::exit(1);
  }
  canvas* part = newcanvas(x2 - x1 + 1, y2 - y1 + 1);
  copycanvas(cv, orvex::rect{x1, x2, y1, y2}, part, part->rect, 1);
  return part;
}

canvas* makestamp(canvas* cv, int max_width, int max_height, int filter) {
  int width = max_width, height = max_height;
  float box = static_cast<float>(max_width) / static_cast<float>(max_height);
  float picture = static_cast<float>(cv->xsize) / static_cast<float>(cv->ysize);
  // A 200 x 50 picture in a 100 x 100 box has 1 < 4, so width stays 100 and height becomes 25.
  if (box < picture)
    height = round(double(max_width) * cv->ysize / cv->xsize);
  else
    width = round(double(max_height) * cv->xsize / cv->ysize);
  // Very thin pictures can round to 0, hence the minimum of 1.
  canvas* stamp = newcanvas(std::max(width, 1), std::max(height, 1));
  copycanvas(cv, cv->rect, stamp, stamp->rect, filter);
  return stamp;
}

void canvastile(canvas* source, canvas* destination) {
  // Rounds up: width 100 with 30-pixel tiles gives 99 / 30 + 1 = 4, the last one overhanging and
  // clipped by copycanvas.
  int nx = (destination->xsize - 1) / source->xsize + 1;
  int ny = (destination->ysize - 1) / source->ysize + 1;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      orvex::rect tile = source->rect;
      rctoffset(tile, i * source->xsize, j * source->ysize);
      copycanvas(source, source->rect, destination, tile, 1);
    }
    flushcanvas(destination);
  }
}

}  // namespace orvex
