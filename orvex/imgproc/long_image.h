// Whole SGI image files as arrays of 32-bit pixel words, for the canvas.
//
// A pixel word holds channel z of the file in bits 8z to 8z + 7: red 0-7,
// green 8-15, blue 16-23, alpha 24-31.  An array holds xsize x ysize words,
// row after row, array row k being file row k (row 0 is the bottom of the
// picture), and is followed by five tag words (long_image_tag), so it takes
// xsize x ysize x 4 + 20 bytes.
//
// Only files of one byte per sample are read.  A name beginning with '#' is
// read from a resource appended to the executable (resource.h); any other
// file is mapped into memory.  Files that cannot be read end the process with
// status 1 and a message on the error stream.
#pragma once

#include <cstdint>

namespace orvex {

constexpr int long_image_tag_words = 5;
constexpr std::uint32_t long_image_tag[3] = {0x12345678, 0x59493333, 0x69434222};

// Sizes from the header of an SGI image file.
void sizeofimage(const char* name, int* xsize, int* ysize);
void sizeofimage3(const char* name, int* xsize, int* ysize, int* zsize);

// The image as a new tagged array from mymalloc, owned by the caller.  One-
// and two-channel files read as opaque grey (red copied into green and blue),
// three-channel files as opaque colour, four channels as they stand; channels
// beyond the fourth are skipped.
std::uint32_t* longimagedata(const char* name);

// Writes xsize x ysize words as a run-length SGI file of zsize channels (1 to
// 4; one channel holds the luminance).  Returns 1, or 0 with a message when
// the file cannot be opened or written.
int longstoimage(const std::uint32_t* pixels, int xsize, int ysize, int zsize, const char* name);

// Writes the tag words after the xsize x ysize words of the array.
void addlongimgtag(std::uint32_t* pixels, int xsize, int ysize);

}  // namespace orvex
