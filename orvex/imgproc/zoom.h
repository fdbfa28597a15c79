// Resampling of one image channel to another size with a choice of filters.
//
// A job reads its source a row at a time through a row reader, resamples
// each source row horizontally once, keeps only the few rows the vertical
// filter needs and hands out the destination rows in order, so an image of
// any height needs little memory.  Weights are fixed-point integers taken from
// the kernel's integral, so the work per sample is integer multiply-adds.
//
// Filter numbers: 1 point sampling, 2 box, 3 triangle, 4 quadratic,
// 5 Mitchell, 6 Gaussian, 7 Lanczos-2, 8 Lanczos-3.  The blur widens (above
// 1) or narrows the kernel.  Mitchell and Lanczos results are clamped to
// 0..255, the others are not.
#pragma once

#include <cstdint>
#include <functional>

namespace orvex {

struct zoom;

// Row reader and writer: fill or take the samples of row y.
using zoom_row_reader = std::function<void(std::int16_t* row, int y)>;
using zoom_row_writer = std::function<void(std::int16_t* row, int y)>;
// Called on every source row just after its horizontal resampling.
using zoom_row_hook = void (*)(std::int16_t* row, int n);

// Whole images --------------------------------------------------------------

// Resamples anx x any to bnx x bny, handing destination rows 0 .. bny - 1 to
// the writer.  Returns 0, or -1 with a message on the error stream for an
// empty size, a filter number outside 1..8 or a blur not above 0.
int filterzoom(const zoom_row_reader& reader, const zoom_row_writer& writer, int anx, int any,
               int bnx, int bny, int filter, float blur);

// Copies nx x ny row by row from the reader to the writer.
void copyimage(const zoom_row_reader& reader, const zoom_row_writer& writer, int nx, int ny);

// Jobs --------------------------------------------------------------------------

// A new job, or null (with a message) for the cases filterzoom refuses.
zoom* newzoom(zoom_row_reader reader, int anx, int any, int bnx, int bny, int filter, float blur);

// Writes the job's next destination row (bnx samples).  Rows come in order;
// asking for row 0 starts the job over from the top of the source.
void getzoomrow(zoom* job, std::int16_t* row, int y);

void freezoom(zoom* job);

// Sets the hook for every job; null turns it off.
void zoomxfilt(zoom_row_hook hook);

// Kernels -----------------------------------------------------------------------

// Makes a filter number current; other numbers change nothing.
void setfiltertype(int filter);

// The area of the current kernel between lo / blur and hi / blur, from its
// normalised integral (0 without a kernel, as under point sampling).
float filterinteg(float lo, float hi, float blur);

float filt_box(float x);
float filt_triangle(float x);
float filt_quadratic(float x);
float filt_mitchell(float x);  // B = C = 1/3
float filt_gaussian(float x);
float filt_lanczos2(float x);
float filt_lanczos3(float x);

// Non-zero prints the weights of every tap list built, on the error stream.
extern int izoomdebug;

}  // namespace orvex
