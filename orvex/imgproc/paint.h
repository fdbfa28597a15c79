// Painting on a canvas: a current colour, opacity and brush width, a round
// soft brush, and blend modes that apply runs of coverage to rows and
// columns of pixels.
//
// The state is library-wide, one set per process.  Coverage is a byte, 0 (no
// effect) to 255 (almost full): arithmetic is in 256ths, so full coverage
// stops one unit short of the colour, and every blend rounds with the
// stroke's bias, which differs from stroke to stroke so that repeated
// strokes do not drift the same way.  Alpha (bits 24-31) is never blended.
//
// Clone mode paints pixels of a source canvas at an offset: draw a stroke in
// the read mode to queue the source runs under it, then readpix_init and
// draw the same stroke again in a painting mode with clone mode on.
#pragma once

#include <orvex/imgproc/canvas.h>

#include <cstdint>

namespace orvex {

// Blend modes.  5 and numbers above 6 only set getblend's answer.
enum {
  blend_average = 0,  // measures the colour under the brush; the canvas is unchanged
  blend_paint = 1,    // moves pixels toward the colour
  blend_tint = 2,     // gives pixels the colour's hue at their own luminance
  blend_lighten = 3,  // paints only pixels darker than the colour
  blend_darken = 4,   // paints only pixels at least as light as the colour
  blend_read = 6,     // queues the clone source's runs; the canvas is unchanged
};

// Blend functions of the current mode, all taking (canvas, coverage, x, y,
// n, clip): the constant-row one applies one opacity to the n pixels from
// (x, y) rightwards; the row one n coverage bytes rightwards, the column one
// downwards.  With clip non-zero the run is clipped to the canvas first;
// with 0 the caller guarantees it lies inside.  They neither save undo tiles
// nor mark the canvas dirty: their callers do.  Null until setblend.
using constblendfunc = void (*)(canvas* cv, std::int16_t a, int x, int y, int n, int clip);
using blendfunc = void (*)(canvas* cv, const std::uint8_t* a, int x, int y, int n, int clip);
extern constblendfunc constblendrow;
extern blendfunc blendrow;
extern blendfunc blendcol;

// State ---------------------------------------------------------------------------

void setcurcolor(std::uint32_t color);  // a pixel word
std::uint32_t getcurcolor();
void setcurwidth(double width);        // brush diameter in pixels
void setalpha(double opacity);         // initially 1
void setalphascale(double factor);     // multiplies the opacity; initially 1
// The opacity in use: opacity x factor, in single precision.
float curopacity();
// Non-zero pushes pixels away from the colour (paint and tint, clone too),
// with results clamped to 0..255.
void setnegalpha(int flag);
void setclonemode(int flag);
// Source canvas of clone mode and its offset from the painted pixels.
void clonesource(canvas* source, double dx, double dy);
void setblend(int mode);
int getblend();

// Strokes -------------------------------------------------------------------------

// Starts a stroke: the next rounding bias, and the whole-pixel clone offset,
// the fraction left over carried to the next stroke.
void beginstroke();
void endstroke();

// One dab of the round brush of the current width and opacity centred on
// (x, y), with undo and dirty marking.  A dab one pixel wide paints nothing.
void drawbrush(canvas* cv, double x, double y);

// Averaging -----------------------------------------------------------------------

void avg_clear();
// The average colour measured since avg_clear, or 0x808080 when nothing was
// measured.  The sums are replaced by the averages, so a second call without
// avg_clear divides again.
std::uint32_t avg_get();

// Clone queue ---------------------------------------------------------------------

// Empties the queue for a read stroke, or rewinds it for the painting one.
// It holds 40,000 words; a run that does not fit is queued as not cloned.
void readpix_init();

// Random tables -------------------------------------------------------------------

// The next value in [-0.5, 0.5) of a fixed table of 2,040.
float qrand();
// The next point of a table of 2,040 points spread evenly over the disc of
// radius 1/sqrt(2); shares qrand's position.
void getcircpos(float* x, float* y);
int getqrandstate();
void setqrandstate(int position);  // taken modulo the table size

// Whole canvases ------------------------------------------------------------------

// Every pixel set to the colour with alpha 255.
void clearcanvas(canvas* cv);
// The border rows and columns set to the colour with alpha 255.
void framecanvas(canvas* cv);
// The pixel at the fractions pos of the width and height, clamped to the
// canvas; jitter moves the point by qrand first.
std::uint32_t samplecanvas(canvas* cv, const float pos[2], int jitter);

}  // namespace orvex
