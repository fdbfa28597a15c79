// Most operations build a 256-entry table in floating point once and then
// run it over the pixels, so the per-pixel cost is three lookups.
#include <orvex/imgproc/canvas_ops.h>
#include <orvex/imgproc/rows.h>
#include <orvex/imgproc/tone.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvex {
namespace {

// Shared by tab3op, saturateop, cscaleop and addnoiseop, and through tabop by the other table
// operations. copyred and the convolution don't look at it.
int bwonlyflag = 0;

// Noise tables, made on first use and rebuilt when the amount changes.
constexpr int noise_tables = 100;
// One random number for each entry of each table, so a new amount reshapes the same noise without
// fresh draws.
constexpr int noise_pool_size = noise_tables * 256;
std::vector<long> noisepool;
std::vector<std::uint8_t> noisetabs;
// Negative, so it can't equal a permitted amount and the first use builds the tables.
float noiselast = -1.0f;

using table = std::uint8_t[256];

float single(double value) { return static_cast<float>(value); }

// A table entry computed in double precision: rounded to single, floored and
// narrowed, as every table of this file is.
std::uint8_t entry(double value) { return static_cast<std::uint8_t>(std::floor(single(value))); }

std::uint32_t red_of(std::uint32_t p) { return p & 0xFF; }
std::uint32_t green_of(std::uint32_t p) { return p >> 8 & 0xFF; }
std::uint32_t blue_of(std::uint32_t p) { return p >> 16 & 0xFF; }
// Replaces the low three bytes and keeps the top one. The levels must already be within 0..255, or
// they would run into the next channel.
std::uint32_t with_rgb(std::uint32_t p, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (p & 0xFF000000u) | r | g << 8 | b << 16;
}

// The clamp comes before narrowing so that bright levels saturate and don't wrap: with factor 2,
// level 200 gives 255; with 0.5 it gives 100.
void scale_table(float factor, table& t) {
  for (int i = 0; i < 256; ++i) t[i] = entry(clamp01(factor * (i / 255.0)) * 255.0 + 0.49);
}

void build_noise_tables(float amount) {
  const long* r = noisepool.data();
  for (int k = 0; k < noise_tables; ++k) {
    std::uint8_t* t = &noisetabs[std::size_t(k) * 256];
    for (int i = 0; i < 256; ++i, ++r) {
      // The range shrinks towards both ends, so i + m and i - m stay within 0..255. With amount
      // 0.5, level 100 moves by at most 50 and level 200 by at most 27. Adding 1 to the range
      // below keeps the remainder defined when it is 0.
      int range = i < 128 ? static_cast<int>(i * amount) : static_cast<int>((255 - i) * amount);
      int m = static_cast<int>(*r % (range + 1));
      t[i] = static_cast<std::uint8_t>((*r & 0x80000) ? i + m : i - m);
    }
  }
  noiselast = amount;
}

}  // namespace

void canvasop(canvas* cv, pixelop op, double p1, double p2, double p3) {
  // Must come before op, which overwrites the pixels in place; it does nothing for a canvas
  // without an undo store.
  saverect(cv, cv->rect);
  op(cv->pixels, cv->xsize * cv->ysize, single(p1), single(p2), single(p3));
  touchcanvas(cv);
  flushcanvas(cv);
}

void bwonly(int flag) { bwonlyflag = flag; }

void tabop(std::uint32_t* pixels, int n, const std::uint8_t* t) { tab3op(pixels, n, t, t, t); }

void tab3op(std::uint32_t* pixels, int n, const std::uint8_t* red, const std::uint8_t* green,
            const std::uint8_t* blue) {
  // Only the low byte changes here; the green and blue tables are ignored and those bytes keep
  // their old values.
  if (bwonlyflag) {
    for (int i = 0; i < n; ++i) pixels[i] = (pixels[i] & 0xFFFFFF00u) | red[red_of(pixels[i])];
    return;
  }
  for (int i = 0; i < n; ++i) {
    std::uint32_t p = pixels[i];
    pixels[i] = with_rgb(p, red[red_of(p)], green[green_of(p)], blue[blue_of(p)]);
  }
}

void gammaop(std::uint32_t* pixels, int n, double exponent, double, double) {
  table t;
  float e = single(exponent);
  for (int i = 0; i < 256; ++i) t[i] = entry(std::pow(i / 255.0, double(e)) * 255.0 + 0.49);
  tabop(pixels, n, t);
}

void imgexpop(std::uint32_t* pixels, int n, double low, double high, double) {
  float lo = single(low);
  float d = single(high) - lo;
  // Avoids a division by zero when high does not exceed low; the stretch then becomes nearly a
  // threshold at low. For 0.2 to 0.8, level 51 goes to 0, 102 to 85 and 204 to 255.
  if (d < 0.0001f) d = 0.0001f;
  table t;
  for (int i = 0; i < 256; ++i) t[i] = entry(clamp01((i / 255.0 - lo) / d) * 255.0 + 0.49);
  tabop(pixels, n, t);
}

void saturateop(std::uint32_t* pixels, int n, double saturation, double, double) {
  float s = bwonlyflag ? 0.0f : single(saturation);
  // The weights k and 256 - k are in 256ths. A saturation of 1 gives k = 255, so a little grey
  // remains: level 200 with grey 100 becomes 51100 >> 8 = 199.
  const int k = static_cast<int>(s * 255.0);
  if (k == 0) {
    for (int i = 0; i < n; ++i) {
      std::uint32_t grey = cpackluminance(pixels[i]);
      pixels[i] = with_rgb(pixels[i], grey, grey, grey);
    }
    return;
  }
  // Between 0 and 1 the mix is a weighted mean and can't leave 0..255, so the limit is needed only
  // outside. At saturation 2, level 200 with grey 100 gives 299, cut to 255.
  const bool may_leave_range = s < 0 || s > 1;
  auto mix = [&](std::uint32_t c, int grey) {
    int v = (k * int(c) + (256 - k) * grey) >> 8;
    return std::uint32_t(may_leave_range ? std::clamp(v, 0, 255) : v);
  };
  for (int i = 0; i < n; ++i) {
    std::uint32_t p = pixels[i];
    int grey = int(cpackluminance(p));
    pixels[i] = with_rgb(p, mix(red_of(p), grey), mix(green_of(p), grey), mix(blue_of(p), grey));
  }
}

void cscaleop(std::uint32_t* pixels, int n, double red, double green, double blue) {
  if (bwonlyflag) {
    table t;
    // The three weights add up to 1, so equal factors scale a grey picture by just that factor.
    scale_table(single(0.3086 * single(red) + 0.6094 * single(green) + 0.082 * single(blue)), t);
    tabop(pixels, n, t);
    return;
  }
  table r, g, b;
  scale_table(single(red), r);
  scale_table(single(green), g);
  scale_table(single(blue), b);
  tab3op(pixels, n, r, g, b);
}

void invertop(std::uint32_t* pixels, int n, double, double, double) {
  table t;
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(255 - i);
  tabop(pixels, n, t);
}

void copyred(std::uint32_t* pixels, int n, double, double, double) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t r = red_of(pixels[i]);
    pixels[i] = with_rgb(pixels[i], r, r, r);
  }
}

void quantop(std::uint32_t* pixels, int n, double levels, double, double) {
  int l = std::clamp(static_cast<int>(single(levels) + 0.5), 2, 256);
  table t;
  // With l = 4, level 100 falls in step 1 and becomes 85, and level 200 in step 3 becomes 255. The
  // lower limit of 2 on l keeps the divisor above zero; l = 256 leaves levels unchanged.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(((i * l) >> 8) * 255 / (l - 1));
  tabop(pixels, n, t);
}

void addnoiseop(std::uint32_t* pixels, int n, double amount, double, double) {
  float a = single(amount);
  if (a <= 0) return;
  if (a > 1) a = 1;
  if (noisepool.empty()) {
    noisepool.resize(noise_pool_size);
    for (long& r : noisepool) r = random();
    noisetabs.resize(std::size_t(noise_tables) * 256);
  }
  if (a != noiselast) build_noise_tables(a);
  const std::uint8_t* tabs = noisetabs.data();
  for (int i = 0; i < n; ++i) {
    // Green and blue use the two tables after the red one, so the start stops at 96 and the
    // highest table reached is 98 of 0..99. A new start for each pixel keeps the noise from
    // repeating visibly with the level.
    const std::uint8_t* t = tabs + (random() % 97) * 256;
    std::uint32_t p = pixels[i];
    if (bwonlyflag)
      pixels[i] = (p & 0xFFFFFF00u) | t[red_of(p)];
    else
      pixels[i] = with_rgb(p, t[red_of(p)], t[256 + green_of(p)], t[512 + blue_of(p)]);
  }
}

void duotoneop(std::uint32_t* pixels, int n, double red, double green, double blue) {
  float r = single(red), g = single(green), b = single(blue);
  // Dividing by lum brings the tone's weighted brightness to 0.5, so that only its hue steers the
  // curves. Tone (1, 0.5, 0.25) gives lum of about 1.27 and targets near 0.79, 0.39 and 0.20.
  float lum = single((0.3086 * r + 0.6094 * g + 0.082 * b) / 0.5);
  table rt, gt, bt;
  dtmkcurve(r / lum, rt);
  dtmkcurve(g / lum, gt);
  dtmkcurve(b / lum, bt);
  for (int i = 0; i < 256; ++i) {
    // Weights in 256ths give the brightness s of the tinted level; scaling by i / s brings it back
    // to i. For i = 100 and entries 150, 90 and 40, s is 104 and they become 144, 87 and 38, whose
    // weighted sum is 100 again. A zero s is skipped, as it would be the divisor.
    int s = (79 * rt[i] + 156 * gt[i] + 21 * bt[i]) >> 8;
    if (s <= 0) continue;
    for (std::uint8_t* c : {&rt[i], &gt[i], &bt[i]})
      *c = static_cast<std::uint8_t>(std::min((*c * i + s / 2) / s, 255));
  }
  tab3op(pixels, n, rt, gt, bt);
}

void dtmkcurve(double target, std::uint8_t* t) {
  float v = single(target);
  // A black tone gives 0 / 0; it and anything below the range take the floor.
  if (!(v >= 0.05f)) v = 0.05f;
  if (v > 0.95f) v = 0.95f;
  // Steps k away from 1 until the curve at input 0.5 has just passed v, so the middle lands close
  // to the target, not exactly on it. Raising k serves to lower the middle, reducing k to lift it.
  float k = 1.0f;
  if (v < hypfunc(k, 2.0, 0.5))
    while (!(hypfunc(k, 2.0, 0.5) < v)) k += 0.005f;
  else
    while (!(v < hypfunc(k, 2.0, 0.5))) k -= 0.005f;
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<std::uint8_t>(static_cast<int>(hypfunc(k, 2.0, i / 255.0) * 255.0 + 0.499));
}

float clamp01(double value) {
  float v = single(value);
  if (v < 0) return 0;
  if (v > 1) return 1;
  return v;
}

void convpixel(std::uint32_t* destination, const std::uint32_t* source, int xsize, int ysize, int x,
               int y, const std::int16_t* weights) {
  int sums[3] = {0, 0, 0};
  int k = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    int sy = std::clamp(y + dy, 0, ysize - 1);
    for (int dx = -1; dx <= 1; ++dx, ++k) {
      int sx = std::clamp(x + dx, 0, xsize - 1);
      std::uint32_t p = source[std::size_t(sy) * xsize + sx];
      sums[0] += weights[k] * int(red_of(p));
      sums[1] += weights[k] * int(green_of(p));
      sums[2] += weights[k] * int(blue_of(p));
    }
  }
  auto level = [](int sum) { return std::uint32_t(std::clamp(sum / 1024, 0, 255)); };
  std::uint32_t& out = destination[std::size_t(y) * xsize + x];
  // The top byte comes from the destination's old pixel, not from the source.
  out = with_rgb(out, level(sums[0]), level(sums[1]), level(sums[2]));
}

// The border goes through convpixel, which clamps neighbours; the inside uses direct row pointers
// without those checks. Both canvases need separate pixels, because neighbours are read after
// earlier results have been written.
void convolve3(canvas* source, canvas* destination, const int* kernel) {
  if (source->xsize != destination->xsize || source->ysize != destination->ysize) {
    std::fprintf(stderr, "convove3: source and dest canvases must be same size\n");
    return;
  }
  int sum = 0, negatives = 0, largest = -100000, smallest = 100000;
  for (int i = 0; i < 9; ++i) {
    sum += kernel[i];
    if (kernel[i] < 0) ++negatives;
    largest = std::max(largest, kernel[i]);
    smallest = std::min(smallest, kernel[i]);
  }
  if (sum == 0) sum = 1;
  std::int16_t w[9];
  // Weights are in 1024ths: the kernel 1 2 1, 2 4 2, 1 2 1 has sum 16 and gives 64, 128 and 256.
  // Each must fit 16 bits, so with a sum of 1 an entry may be at most 31.
  for (int i = 0; i < 9; ++i) w[i] = static_cast<std::int16_t>(kernel[i] * 1024 / sum);

  const int xs = source->xsize, ys = source->ysize;
  const std::uint32_t* src = source->pixels;
  std::uint32_t* dst = destination->pixels;
  // First and last rows with their corners; the column loop below therefore starts at row 1. The
  // size tests avoid computing a single row or column twice.
  for (int x = 0; x < xs; ++x) {
    convpixel(dst, src, xs, ys, x, 0, w);
    if (ys > 1) convpixel(dst, src, xs, ys, x, ys - 1, w);
  }
  for (int y = 1; y < ys - 1; ++y) {
    convpixel(dst, src, xs, ys, 0, y, w);
    if (xs >= 2) convpixel(dst, src, xs, ys, xs - 1, y, w);
  }

  // Nine equal weights would round down to 113 each, 1017 in total, and turn a flat 255 into 253.
  // Dividing the plain sum by 9 avoids that loss.
  const bool mean = largest == smallest;
  for (int y = 1; y < ys - 1; ++y) {
    const std::uint32_t* rows[3] = {src + std::size_t(y - 1) * xs, src + std::size_t(y) * xs,
                                    src + std::size_t(y + 1) * xs};
    std::uint32_t* out = dst + std::size_t(y) * xs;
    for (int x = 1; x < xs - 1; ++x) {
      std::uint32_t c[3];
      for (int ch = 0; ch < 3; ++ch) {
        const int shift = 8 * ch;
        int total = 0;
        for (int r = 0; r < 3; ++r)
          for (int dx = -1; dx <= 1; ++dx) {
            int v = int(rows[r][x + dx] >> shift & 0xFF);
            total += mean ? v : w[r * 3 + dx + 1] * v;
          }
        // Without negative entries the weights add up to at most 1024, so the result can't exceed
        // 255 and needs no limit.
        if (mean)
          c[ch] = std::uint32_t(total / 9);
        else if (negatives > 0)
          c[ch] = std::uint32_t(std::clamp(total / 1024, 0, 255));
        else
          c[ch] = std::uint32_t(total / 1024) & 0xFF;
      }
      out[x] = with_rgb(out[x], c[0], c[1], c[2]);
    }
  }
}

void randcopy(canvas* source, canvas* destination) {
  canvas* stamp = makestamp(source, 100, 100, 1);
  int room_x = destination->xsize - stamp->xsize, room_y = destination->ysize - stamp->ysize;
  // Both must be positive, as they are divisors of the random offsets below; offsets under the
  // room also keep the stamp inside the destination.
  if (room_x <= 0 || room_y <= 0) {
    std::fprintf(stderr, "randcopy: destination must be larger than the stamp\n");
    freecanvas(stamp);
    return;
  }
  for (int i = 0; i < 50; ++i) {
    orvex::rect place = stamp->rect;
    int dx = static_cast<int>(random() % room_x);
    int dy = static_cast<int>(random() % room_y);
    rctoffset(place, dx, dy);
    // Each round tints a fresh copy, because cscaleop works in place and the tints would otherwise
    // multiply.
    canvas* tinted = clonecanvas(stamp);
    float red = frand() * 0.5f + 0.5f;
    float green = frand() * 0.5f + 0.5f;
    float blue = frand() * 0.5f;
    canvasop(tinted, cscaleop, red, green, blue);
    copycanvas(tinted, tinted->rect, destination, place, 1);
    freecanvas(tinted);
    // The copy is between equal sizes, for which copycanvas only marks the area dirty, so the
    // flush is done here.
    flushcanvas(destination);
  }
  freecanvas(stamp);
}

}  // namespace orvex
