// The painting state, strokes, the soft round brush, averaging, the random
// tables and the whole-canvas fills.  The blend modes themselves are in
// blend.cpp.
//
// The brush mask is remade only when the width or opacity changes; its bytes
// are rounded stochastically (a random offset before truncation) so that a
// faint brush still leaves an even, unbanded trace over many dabs.
#include <orvex/imgproc/paint.h>
#include <orvex/imgproc/paint_state.h>

#include <orvex/imgproc/canvas_ops.h>
#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/tone.h>

#include <algorithm>
#include <cmath>

namespace orvex {

paintstate painting;

namespace {

struct brush {
  int xsize, ysize;  // at least 1
  int xorg, yorg;    // the mask pixel that lies on the painted point
  // Holds xsize x ysize coverage bytes, row after row, in a block of its own that setbrush frees
  // along with the brush.
  std::uint8_t* mask;
};

brush* curbrush = nullptr;
// The settings curbrush was made with; setbrush compares against them to decide whether the mask
// can stay.
float brushwidth = 0, brushalpha = 0;

constexpr int table_size = 2040;
struct point {
  float x, y;
};
point* circtab = nullptr;
float* qrandtab = nullptr;
// One position serves both tables, so a call to qrand also moves the point that getcircpos gives
// next, and the reverse.
int qrandpos = 0;

void make_random_tables() {
  circtab = static_cast<point*>(mymalloc(table_size * sizeof(point)));
  qrandtab = static_cast<float*>(mymalloc(table_size * sizeof(float)));
  // The index moves on only when a point is kept; one farther than 0.5 from the centre, such as
  // (0.4, 0.4) at 0.57, is drawn again.
  for (int i = 0; i < table_size;) {
    float dx = frand() - 0.5f, dy = frand() - 0.5f;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d > 0.5f) continue;
    float s = std::sqrt(2.0f * d);
    circtab[i++] = point{s * dx, s * dy};
  }
  for (int i = 0; i < table_size; ++i) qrandtab[i] = frand() - 0.5f;
}

// Builds both tables on first use, then steps before the caller reads. The first value given out
// is therefore entry 1, and entry 2039 is followed by entry 0.
void advance_qrand() {
  if (qrandtab == nullptr) make_random_tables();
  qrandpos = qrandpos >= table_size - 1 ? 0 : qrandpos + 1;
}

void setbrush(float width, float opacity) {
  if (curbrush != nullptr && width == brushwidth && opacity == brushalpha) return;
  if (curbrush != nullptr) {
    myfree(curbrush->mask);
    myfree(curbrush);
  }
  auto* b = static_cast<brush*>(mymalloc(sizeof(brush)));
  b->xsize = b->ysize = std::max(1, round(width));
  b->xorg = b->xsize / 2;
  b->yorg = b->ysize / 2;
  b->mask = static_cast<std::uint8_t*>(mymalloc(std::size_t(b->xsize) * b->ysize));
  // The centre lies between pixels for an even size: 1.5 for 4 pixels, 2 for 5. This keeps the
  // mask symmetric.
  const float cx = (b->xsize - 1) * 0.5f, cy = (b->ysize - 1) * 0.5f;
  const float scale = static_cast<float>(opacity * 255.0);
  for (int j = 0; j < b->ysize; ++j)
    for (int i = 0; i < b->xsize; ++i) {
      float dx = (i - cx) / b->xsize, dy = (j - cy) / b->ysize;
      float r = std::sqrt(dx * dx + dy * dy);
      // Falls along a cosine from 1 in the centre to 0 at half the brush size. The factor 1.3
      // below then flattens the middle, as everything above about 0.77 is cut to 1.
      float p = 2 * r < 1 ? static_cast<float>(std::cos(2 * r * M_PI) * 0.5 + 0.5) : 0.0f;
      p = clamp01(1.3 * p);
      // The random offset runs from 0 to just under 0.99, so a coverage of 0 stays 0, while 100.4
      // becomes 101 about two times in five and 100 otherwise.
      double coverage = std::floor((qrand() + 0.5) * 0.99 + p * scale);
      b->mask[j * b->xsize + i] = static_cast<std::uint8_t>(std::clamp(coverage, 0.0, 255.0));
    }
  curbrush = b;
  brushwidth = width;
  brushalpha = opacity;
}

// The 8 low bits of n in reverse order.
int bit_reverse8(int n) {
  int r = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (n & (1 << bit)) r |= 0x80 >> bit;
  return r;
}

}  // namespace

// State ---------------------------------------------------------------------------

void setcurcolor(std::uint32_t color) {
  // Setting the same colour again keeps the tint table, which would otherwise have to be rebuilt.
  if (color == painting.curcolor) return;
  painting.curcolor = color;
  painting.curlum = pixel_luminance(color);
  painting.tintvalid = false;
}

std::uint32_t getcurcolor() { return painting.curcolor; }
void setcurwidth(double width) { painting.curwidth = static_cast<float>(width); }
void setalpha(double opacity) { painting.can_curalpha = static_cast<float>(opacity); }
void setalphascale(double factor) { painting.can_curalphascale = static_cast<float>(factor); }
float curopacity() { return painting.can_curalpha * painting.can_curalphascale; }
void setnegalpha(int flag) { painting.negalpha = flag; }
void setclonemode(int flag) { painting.clonemode = flag; }

// Keeps only the pointer, so the source canvas must live as long as it is cloned from. beginstroke
// turns the offset into whole pixels.
void clonesource(canvas* source, double dx, double dy) {
  painting.clonesrc = source;
  painting.clonedx = static_cast<float>(dx);
  painting.clonedy = static_cast<float>(dy);
}

// Strokes and the brush --------------------------------------------------------------

void beginstroke() {
  // Reversing the bits sets successive biases far apart: strokes 0, 1, 2 and 3 get 0, 128, 64 and
  // 192. Only the low 8 bits count, so the series repeats after 256 strokes.
  painting.strokebias = bit_reverse8(painting.strokecount);
  ++painting.strokecount;
  // With an offset of 2.4 the strokes use 2, 3, 2, 3 and 2 pixels, carrying 0.4, -0.2, 0.2, -0.4
  // and 0, so five strokes add up to the exact 12.
  float sx = painting.clonedx + painting.clonefx;
  float sy = painting.clonedy + painting.clonefy;
  painting.cloneix = round(sx);
  painting.cloneiy = round(sy);
  painting.clonefx = sx - static_cast<float>(painting.cloneix);
  painting.clonefy = sy - static_cast<float>(painting.cloneiy);
}

void endstroke() {}

void drawbrush(canvas* cv, double x, double y) {
  setbrush(painting.curwidth, curopacity());
  default_blend();
  const brush& b = *curbrush;
  // Places the dab's middle as near x as whole pixels allow. Width 4 at x = 10 covers pixels 8 to
  // 11, and width 5 at x = 10.5 covers 8 to 12.
  int ix = b.xsize % 2 == 0 ? round(x) : round(x - 0.5);
  int iy = b.ysize % 2 == 0 ? round(y) : round(y - 0.5);
  orvex::rect dab{ix - b.xorg, ix - b.xorg + b.xsize - 1, iy - b.yorg, iy - b.yorg + b.ysize - 1};
  orvex::rect area;
  if (!rctinter(dab, cv->rect, area)) return;
  // Must come before the blending, while the pixels still have the values that undo needs.
  saverect(cv, area);
  // The area is already clipped, hence the final 0. The mask pointer skips what was cut off: a dab
  // starting at x = -2 begins with mask column 2.
  for (int y = area.y1; y <= area.y2; ++y)
    blendrow(cv, b.mask + (y - dab.y1) * b.xsize + (area.x1 - dab.x1), area.x1, y,
             area.x2 - area.x1 + 1, 0);
  markdirty(cv, &area, 1);
}

// Averaging ------------------------------------------------------------------------

void avg_clear() { painting.avgr = painting.avgg = painting.avgb = painting.avgw = 0; }

std::uint32_t avg_get() {
  if (painting.avgw == 0) return 0x808080;
  // In 64 bits: the sums of a large area times 255 overflow 32.
  auto average = [](std::uint32_t sum) {
    return static_cast<std::uint32_t>(std::uint64_t(sum) * 255 / painting.avgw);
  };
  painting.avgr = average(painting.avgr);
  painting.avgg = average(painting.avgg);
  painting.avgb = average(painting.avgb);
  // Packs red, green and blue into a pixel word whose alpha bits are 0.
  return painting.avgr + painting.avgg * 256 + painting.avgb * 65536;
}

// Random tables ----------------------------------------------------------------------

float qrand() {
  advance_qrand();
  return qrandtab[qrandpos];
}

void getcircpos(float* x, float* y) {
  advance_qrand();
  *x = circtab[qrandpos].x;
  *y = circtab[qrandpos].y;
}

int getqrandstate() { return qrandpos; }

void setqrandstate(int position) {
  // The second modulo brings negative positions into range: -1 becomes 2039. Restoring a value
  // from getqrandstate makes qrand repeat what followed it.
  qrandpos = ((position % table_size) + table_size) % table_size;
}

// Whole canvases ------------------------------------------------------------------

void clearcanvas(canvas* cv) {
  saverect(cv, cv->rect);
  std::fill(cv->pixels, cv->pixels + std::size_t(cv->xsize) * cv->ysize,
            painting.curcolor | 0xFF000000u);
  touchcanvas(cv);
}

void framecanvas(canvas* cv) {
  saverect(cv, cv->rect);
  const std::uint32_t colour = painting.curcolor | 0xFF000000u;
  std::uint32_t* top = cv->pixels;
  // Needs a canvas of at least one row, as the last row's index is ysize - 1.
  std::uint32_t* bottom = cv->pixels + std::size_t(cv->ysize - 1) * cv->xsize;
  std::fill(top, top + cv->xsize, colour);
  std::fill(bottom, bottom + cv->xsize, colour);
  for (int y = 0; y < cv->ysize; ++y) {
    cv->pixels[std::size_t(y) * cv->xsize] = colour;
    cv->pixels[std::size_t(y) * cv->xsize + cv->xsize - 1] = colour;
  }
  touchcanvas(cv);
}

std::uint32_t samplecanvas(canvas* cv, const float pos[2], int jitter) {
  // Taking 0.01 off keeps a fraction of 1 inside the last pixel: on 100 columns it gives 99.99,
  // hence column 99. The clamp below handles fractions outside 0 to 1 and the jitter of up to half
  // a pixel.
  float fx = static_cast<float>((cv->xsize - 0.01) * pos[0]);
  float fy = static_cast<float>((cv->ysize - 0.01) * pos[1]);
  if (jitter) {
    fx += qrand();
    fy += qrand();
  }
  int x = std::clamp(static_cast<int>(fx), 0, cv->xsize - 1);
  int y = std::clamp(static_cast<int>(fy), 0, cv->ysize - 1);
  return cv->pixels[std::size_t(y) * cv->xsize + x];
}

}  // namespace orvex
