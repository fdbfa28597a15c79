// Median-cut colour quantisation.
//
// qquant cuts the colour cube again and again: a box of pixels is halved at the
// mean of whichever channel varies most, and the next box to cut is the one
// whose variance summed over the channels is largest (or, on request, the
// fullest one).  The boxes left at the end give the colours, each the truncated
// mean of its pixels.  Alpha is ignored.  The box and cell stores are
// library-wide and grow to the largest call: not reentrant.
#pragma once

#include <orvex/imgproc/cmap.h>

#include <cstdint>

namespace orvex {

// One pixel of a box's list.
struct qcell {
  qcell* next = nullptr;
  const std::uint32_t* pixel = nullptr;
};

// Chooses at most ncolors (1 to 256) colours for the n pixel words and
// returns them as a three-channel map; element p of indices receives the
// colour index of pixel p plus offset.  Splits by pixel count instead of
// variance when by_count is non-zero.  A colour count outside 1..256 ends the
// process with status 1.
cmap* qquant(const std::uint32_t* pixels, std::int16_t* indices, int n, int offset, int ncolors,
             int by_count);

// Moves each cell of the list to *first when its channel (axis 1 red,
// 2 green, 3 blue) is below threshold, else to *second, each at the head of
// its list; any other axis gives two empty lists.
void splitlist(qcell* list, qcell** first, qcell** second, int threshold, int axis);

}  // namespace orvex
