// Inverse colour maps and conversion of pixel words to palette indices.
//
// An invmap turns a palette of byte channels into a table from a coarse RGB
// cube of levels^3 points (or, for a palette of greys only, from the 256 grey
// levels) to the nearest palette index, so that converting a picture costs
// one lookup per pixel.  ditarray converts whole arrays of pixel words with
// it, directly or with error diffusion.
//
// The dither threshold and the dither's error rows are library-wide: not
// reentrant.
#pragma once

#include <cstdint>

namespace orvex {

struct invmap {
  std::uint8_t* table = nullptr;
  int levels = 0;  // per channel; 256 for a grey palette
  int grey = 0;    // 1 when every entry has red = green = blue
  std::uint8_t* red = nullptr;
  std::uint8_t* green = nullptr;
  std::uint8_t* blue = nullptr;
  int ncolors = 0;
};

// Builds the table: entry (bi x L + gi) x L + ri is the index nearest (by
// squared distance, the lowest index on a tie) to the cube point whose
// channel c is trunc(ci x 255 / (L - 1)); a grey palette gets 256 entries by
// grey level whatever levels were asked.  An empty palette gives 255
// everywhere.  Levels below 2 are taken as 2.
invmap* makeinvmap(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                   int ncolors, int levels);
void freeinvmap(invmap* map);

// Errors of magnitude below the threshold are not diffused (0 at start).
void ditthresh(int threshold);

// Writes one palette index per pixel, row after row.  A pixel's cube position
// is (c x L) >> 8 per channel; a grey palette looks up the luminance
// (79 R + 156 G + 21 B) >> 8.  With dither on, each row is walked left to
// right and each channel's error goes three eighths to the right, three
// eighths below and the rest below to the right.
void ditarray(const invmap* map, const std::uint32_t* pixels, std::uint8_t* indices, int width,
              int height, int dither);

}  // namespace orvex
