// Palettes: lists of colours as parallel arrays of 16-bit channel values
// (0..255 in practice), as the quantiser returns them, kept in files as
// one-row SGI images (one channel per row of the map).
#pragma once

#include <cstdint>

namespace orvex {

struct cmap {
  int ncolors = 0;
  int nchannels = 3;  // 4 with alpha; a map read from a file has the file's count
  std::int16_t* red = nullptr;
  std::int16_t* green = nullptr;
  std::int16_t* blue = nullptr;
  std::int16_t* alpha = nullptr;  // null for three channels
};

// Making -------------------------------------------------------------------------

// A map holding copies of the arrays; four channels when alpha is given.
cmap* newcmap(const std::int16_t* red, const std::int16_t* green, const std::int16_t* blue,
              const std::int16_t* alpha, int ncolors);
void freecmap(cmap* map);

// Files ------------------------------------------------------------------------------

// Writes the map as a run-length SGI image of ncolors x 1 with one channel a
// row: red, green, blue and, with four channels, alpha.
void writecmap(const char* name, const cmap* map);

// Reads a map file.  Its channels are taken modulo its channel count, so a
// one-channel file gives three equal grey channels.  An unreadable file ends
// the process with status 1.
cmap* readcmap(const char* name);

// Colours -----------------------------------------------------------------------------

// 100 x the sum of the channel differences.
int colordist(int r1, int g1, int b1, int r2, int g2, int b2);

// The index of the entry nearest to colour (channels 0..1) by colordist, the
// lowest index on a tie, and the colour replaced by that entry's; -1 and the
// colour kept for a map without colours.
int cmapcolor(const cmap* map, float* colour);

// Writes entry index as fractions of 255 to out[0..2] and, with four channels,
// alpha to out[3]; nothing for an index outside the map.
void cmapsample(const cmap* map, int index, float* out);

// Prints the map on the standard output.
void printcmap(const cmap* map);

}  // namespace orvex
