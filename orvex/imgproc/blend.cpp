// The blend modes.  Every mode has one routine over a clipped run of pixels
// (a first pixel, a stride of 1 for rows or the width for columns, and either
// one constant opacity or a coverage byte per pixel); three thin wrappers
// turn the constant-row, row and column calling forms into such a run, so a
// mode is written once.  Choices that hold for a whole run (pushing away
// from the colour, clone mode) are made once per run, outside the pixel loop.
//
// The clone queue lives here too, since only the read and clone blends use it.
#include <orvex/imgproc/paint.h>
#include <orvex/imgproc/paint_state.h>

#include <orvex/imgproc/memory.h>

#include <algorithm>

namespace orvex {

constblendfunc constblendrow = nullptr;
blendfunc blendrow = nullptr;
blendfunc blendcol = nullptr;

namespace {

struct run {
  std::uint32_t* first;
  int stride;                // 1 along a row, xsize down a column
  int n;
  const std::uint8_t* cov;   // null: every pixel takes `constant`
  int constant;
  int x, y;                  // canvas position of the first pixel
  bool column;
};

// Clips the run [start, start + n) of line `line` to a canvas of `length`
// pixels per line and `lines` lines; false when nothing is left.
bool clip_run(int length, int lines, int line, int& start, int& n, const std::uint8_t*& cov) {
  if (line < 0 || line >= lines || start >= length || start + n <= 0) return false;
  if (start + n > length) n = length - start;
  if (start < 0) {
    if (cov != nullptr) cov -= start;
    n += start;
    start = 0;
  }
  return n > 0;
}

bool make_run(canvas* cv, const std::uint8_t* cov, int constant, int x, int y, int n, int clip,
              bool column, run& r) {
  if (clip) {
    bool inside = column ? clip_run(cv->ysize, cv->xsize, x, y, n, cov)
                         : clip_run(cv->xsize, cv->ysize, y, x, n, cov);
    if (!inside) return false;
  }
  if (n <= 0) return false;
  r = run{cv->pixels + std::size_t(y) * cv->xsize + x, column ? cv->xsize : 1, n, cov, constant,
          x, y, column};
  return true;
}

template <void (*Apply)(const run&)>
void const_form(canvas* cv, std::int16_t a, int x, int y, int n, int clip) {
  run r;
  if (make_run(cv, nullptr, a, x, y, n, clip, false, r)) Apply(r);
}

template <void (*Apply)(const run&)>
void row_form(canvas* cv, const std::uint8_t* a, int x, int y, int n, int clip) {
  run r;
  if (make_run(cv, a, 0, x, y, n, clip, false, r)) Apply(r);
}

template <void (*Apply)(const run&)>
void column_form(canvas* cv, const std::uint8_t* a, int x, int y, int n, int clip) {
  run r;
  if (make_run(cv, a, 0, x, y, n, clip, true, r)) Apply(r);
}

// Calls f(pixel, coverage, index) for every pixel of the run that has
// coverage; pixels with a coverage byte of 0 are left alone.
template <class F>
void each_pixel(const run& r, F f) {
  std::uint32_t* p = r.first;
  for (int i = 0; i < r.n; ++i, p += r.stride) {
    int a = r.cov != nullptr ? r.cov[i] : r.constant;
    if (r.cov != nullptr && a == 0) continue;
    f(*p, a, i);
  }
}

int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

// c + (((k - c) a + bias) >> 8): the stored low 8 bits, or clamped to 0..255
// when pushing away from the colour.
template <bool Clamp>
std::uint32_t toward(int c, int k, int a, int bias) {
  int v = c + (((k - c) * a + bias) >> 8);
  if (Clamp) v = std::clamp(v, 0, 255);
  return static_cast<std::uint32_t>(v) & 0xFF;
}

template <bool Clamp>
std::uint32_t blend_pixel(std::uint32_t p, std::uint32_t target, int a, int bias) {
  return (p & 0xFF000000u) | toward<Clamp>(channel(p, 0), channel(target, 0), a, bias) |
         toward<Clamp>(channel(p, 8), channel(target, 8), a, bias) << 8 |
         toward<Clamp>(channel(p, 16), channel(target, 16), a, bias) << 16;
}

// Clone: each pixel moves toward its queued source pixel.
template <bool Neg>
void clone_run(const run& r, const std::uint32_t* source, int count) {
  const int bias = painting.strokebias;
  run part = r;
  part.n = std::min(r.n, count);
  each_pixel(part, [&](std::uint32_t& p, int a, int i) {
    p = blend_pixel<Neg>(p, source[i], Neg ? -a : a, bias);
  });
}

void clone_apply(const run& r) {
  int count = 0;
  const std::uint32_t* source = readpix_next(&count);
  if (source == nullptr) return;
  if (painting.negalpha)
    clone_run<true>(r, source, count);
  else
    clone_run<false>(r, source, count);
}

// Paint, lighten and darken: pixels that pass the test move toward the colour.
template <bool Neg, class Test>
void toward_colour(const run& r, Test test) {
  const std::uint32_t k = painting.curcolor;
  const int bias = painting.strokebias;
  each_pixel(r, [&](std::uint32_t& p, int a, int) {
    if (test(p)) p = blend_pixel<Neg>(p, k, Neg ? -a : a, bias);
  });
}

void paint_apply(const run& r) {
  auto any = [](std::uint32_t) { return true; };
  if (painting.clonemode)
    clone_apply(r);
  else if (painting.negalpha)
    toward_colour<true>(r, any);
  else
    toward_colour<false>(r, any);
}

void lighten_apply(const run& r) {
  const int lum = painting.curlum;
  if (painting.clonemode)
    clone_apply(r);
  else
    toward_colour<false>(r, [lum](std::uint32_t p) { return pixel_luminance(p) < lum; });
}

void darken_apply(const run& r) {
  const int lum = painting.curlum;
  if (painting.clonemode)
    clone_apply(r);
  else
    toward_colour<false>(r, [lum](std::uint32_t p) { return pixel_luminance(p) >= lum; });
}

// The ramp from black up to the colour at its own luminance and on to white.
void make_tint_ramp() {
  const int L = painting.curlum;
  const int k[3] = {channel(painting.curcolor, 0), channel(painting.curcolor, 8),
                    channel(painting.curcolor, 16)};
  for (int i = 0; i < 256; ++i) {
    std::uint32_t word = 0;
    for (int c = 0; c < 3; ++c) {
      int v;
      if (i < L) {
        v = (i * k[c] + L / 2) / L;
      } else {
        int t = i == L ? 0 : static_cast<int>((i - L) * 256 / (255.0 - L) + 0.49);
        v = k[c] + (((255 - k[c]) * t + 127) >> 8);
      }
      word |= static_cast<std::uint32_t>(v & 0xFF) << (8 * c);
    }
    painting.tinttab[i] = word;
  }
  painting.tintvalid = true;
}

// Red and blue move toward the ramp's entry for the pixel's luminance; green
// is then solved for so that the luminance stays.
template <bool Neg>
void tint_run(const run& r) {
  const int bias = painting.strokebias;
  each_pixel(r, [&](std::uint32_t& p, int a, int) {
    int L = pixel_luminance(p);
    std::uint32_t t = painting.tinttab[L];
    int alpha = Neg ? -a : a;
    int red = static_cast<int>(toward<Neg>(channel(p, 0), channel(t, 0), alpha, bias));
    int blue = static_cast<int>(toward<Neg>(channel(p, 16), channel(t, 16), alpha, bias));
    int green = std::clamp((256 * L - 79 * red - 21 * blue + 78) / 156, 0, 255);
    p = (p & 0xFF000000u) | static_cast<std::uint32_t>(red) |
        static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue) << 16;
  });
}

void tint_apply(const run& r) {
  if (painting.clonemode) {
    clone_apply(r);
    return;
  }
  if (!painting.tintvalid) make_tint_ramp();
  if (painting.negalpha)
    tint_run<true>(r);
  else
    tint_run<false>(r);
}

void average_apply(const run& r) {
  const std::uint32_t bias = static_cast<std::uint32_t>(painting.strokebias);
  if (r.cov == nullptr) {
    std::uint32_t sr = 0, sg = 0, sb = 0;
    const std::uint32_t* p = r.first;
    for (int i = 0; i < r.n; ++i, p += r.stride) {
      sr += *p & 0xFF;
      sg += *p >> 8 & 0xFF;
      sb += *p >> 16 & 0xFF;
    }
    const std::uint32_t a = static_cast<std::uint32_t>(r.constant);
    painting.avgr += (a * sr + bias) >> 8;
    painting.avgg += (a * sg + bias) >> 8;
    painting.avgb += (a * sb + bias) >> 8;
    painting.avgw += (a * 255u * static_cast<std::uint32_t>(r.n) + bias) >> 8;
    return;
  }
  each_pixel(r, [&](std::uint32_t& p, int a, int) {
    const std::uint32_t w = static_cast<std::uint32_t>(a);
    painting.avgw += w;
    painting.avgr += (w * (p & 0xFF) + bias) >> 8;
    painting.avgg += (w * (p >> 8 & 0xFF) + bias) >> 8;
    painting.avgb += (w * (p >> 16 & 0xFF) + bias) >> 8;
  });
}

void read_apply(const run& r) {
  readpix_push(r.x + painting.cloneix, r.y + painting.cloneiy, r.n, r.column);
}

template <void (*Apply)(const run&)>
void install() {
  constblendrow = const_form<Apply>;
  blendrow = row_form<Apply>;
  blendcol = column_form<Apply>;
}

std::uint32_t* readpixbuf = nullptr;
int readpixpos = 0;
int readpixend = 0;  // end of the records of the last read stroke

}  // namespace

void setblend(int mode) {
  painting.blendmode = mode;
  switch (mode) {
    case blend_average: install<average_apply>(); break;
    case blend_paint: install<paint_apply>(); break;
    case blend_tint: install<tint_apply>(); break;
    case blend_lighten: install<lighten_apply>(); break;
    case blend_darken: install<darken_apply>(); break;
    case blend_read: install<read_apply>(); break;
    default: break;
  }
}

int getblend() { return painting.blendmode; }

void default_blend() {
  if (blendrow == nullptr) setblend(blend_paint);
}

void readpix_init() {
  if (readpixbuf == nullptr)
    readpixbuf = static_cast<std::uint32_t*>(mymalloc(readpix_words * sizeof(std::uint32_t)));
  readpixpos = 0;
}

void readpix_push(int sx, int sy, int n, bool column) {
  if (readpixbuf == nullptr) readpix_init();
  if (readpixpos >= readpix_words) return;
  const canvas* src = painting.clonesrc;
  bool inside = src != nullptr && n > 0 &&
                (column ? sx >= 0 && sx < src->xsize && sy >= 0 && sy + n < src->ysize
                        : sx >= 0 && sx + n < src->xsize && sy >= 0 && sy < src->ysize);
  // A stroke longer than the queue loses its last runs, never the memory
  // after the queue.
  if (!inside || n + 1 > readpix_words - readpixpos) {
    readpixbuf[readpixpos++] = 0xFFFFFFFFu;
    readpixend = readpixpos;
    return;
  }
  std::uint32_t* record = readpixbuf + readpixpos;
  record[0] = static_cast<std::uint32_t>(n);
  const std::uint32_t* from = src->pixels + std::size_t(sy) * src->xsize + sx;
  const int stride = column ? src->xsize : 1;
  for (int i = 0; i < n; ++i) record[1 + i] = from[std::size_t(i) * stride];
  readpixpos += n + 1;
  readpixend = readpixpos;
}

const std::uint32_t* readpix_next(int* n) {
  if (readpixbuf == nullptr || readpixpos >= readpixend) return nullptr;
  std::uint32_t head = readpixbuf[readpixpos];
  if (head == 0xFFFFFFFFu || head > std::uint32_t(readpixend - readpixpos - 1)) {
    ++readpixpos;
    return nullptr;
  }
  *n = static_cast<int>(head);
  const std::uint32_t* pixels = readpixbuf + readpixpos + 1;
  readpixpos += *n + 1;
  return pixels;
}

}  // namespace orvex
