// The painting state shared by the painting and blending code, private to
// the image library.
#pragma once

#include <orvex/imgproc/canvas.h>

#include <cstdint>

namespace orvex {

struct paintstate {
  std::uint32_t curcolor = 0;
  int curlum = 0;  // (79 red + 156 green + 21 blue + 127) >> 8 of curcolor
  float can_curalpha = 1.0f;
  float can_curalphascale = 1.0f;
  float curwidth = 0.0f;
  int blendmode = 0;
  int negalpha = 0;
  int clonemode = 0;
  int strokecount = 0;
  int strokebias = 0;  // 0..255
  bool tintvalid = false;  // tinttab matches curcolor
  std::uint32_t tinttab[256] = {};
  std::uint32_t avgr = 0, avgg = 0, avgb = 0, avgw = 0;
  canvas* clonesrc = nullptr;
  float clonedx = 0, clonedy = 0;
  int cloneix = 0, cloneiy = 0;
  float clonefx = 0, clonefy = 0;
};

extern paintstate painting;

// (79 R + 156 G + 21 B + 127) >> 8 of a pixel word.
inline int pixel_luminance(std::uint32_t p) {
  return static_cast<int>((79 * (p & 0xFF) + 156 * (p >> 8 & 0xFF) + 21 * (p >> 16 & 0xFF) + 127) >>
                          8);
}

// The clone queue: one record per read run, n followed by n source pixel
// words, or the single word -1 for a run that is not cloned.
constexpr int readpix_words = 40000;
// Queues a record for n pixels read from the source at (sx, sy) rightwards,
// or downwards when column is set.
void readpix_push(int sx, int sy, int n, bool column);
// The next record's pixels and their count, or null for -1 or an empty queue.
const std::uint32_t* readpix_next(int* n);

// Selects the paint mode when no blend mode has been chosen yet.
void default_blend();

}  // namespace orvex
