// The image-processing library's in-memory picture.
//
// A canvas holds xsize x ysize 32-bit pixel words (red bits 0-7, green 8-15,
// blue 16-23, alpha 24-31), row 0 first, without padding; a canvas loaded
// from an SGI image file keeps the file's order, so its row 0 is the bottom
// of the picture.  It also keeps a dirty rectangle (what a display must
// redraw), an optional flush function that redraws it, and an optional undo
// store of 8 x 8 pixel tiles.
//
// Canvas rectangles are inclusive: the whole canvas is (0, xsize - 1,
// 0, ysize - 1).  Operations that change pixels save the area to the undo
// store first and mark it dirty afterwards; flushing is the caller's unless
// an operation says it flushes.  Failures end the process with status 1 and a
// message, as elsewhere in the library.
#pragma once

#include <orvex/imgproc/rect.h>

#include <cstdint>

namespace orvex {

// Saved tiles, row-major (index ty x nx + tx); null where nothing is saved.
// Tile pixel (tx x 8 + i, ty x 8 + j) is word j x 8 + i of its tile.
struct undotiles {
  std::int32_t nx = 0;  // (xsize - 1) / 8 + 1
  std::int32_t ny = 0;  // (ysize - 1) / 8 + 1
  std::uint32_t** tiles = nullptr;
};

struct canvas {
  std::uint32_t* pixels = nullptr;  // owned
  std::int32_t xsize = 0;
  std::int32_t ysize = 0;
  void (*flushfunc)(canvas*) = nullptr;
  orvex::rect rect;       // the whole canvas
  orvex::rect dirtyrect;  // what changed since the last flush
  std::int32_t dirty = 0;
  std::int32_t changes = 0;  // running count of markdirty calls
  undotiles* undo = nullptr;
};

// floor(value + 0.499) in single precision: 2.5 gives 2, 2.6 gives 3.
int round(double value);

// Making and freeing ----------------------------------------------------------

// Sets the sizes and rect, and clears flushfunc, changes and undo.
void initcanvas(canvas* cv, int xsize, int ysize);

// A new canvas of undefined pixels; the block carries the pixel-array tag
// (long_image.h).
canvas* newcanvas(int xsize, int ysize);

// The SGI image file as a canvas (its errors end the process).
canvas* imagetocanvas(const char* name);

// A full-size canvas filled quickly from a preview of about 100 pixels.
canvas* crudeimagetocanvas(const char* name);

// Writes the canvas as a three-channel SGI image (alpha dropped); 1 or 0.
int canvastoimage(canvas* cv, const char* name);

// Frees the pixels, the undo store and the record; null is ignored.
void freecanvas(canvas* cv);

// A copy with the same pixels, dirty state and change count, without undo
// store or flush function.
canvas* clonecanvas(canvas* cv);

// Copies the source's pixels into the destination, which must hold at least
// as many; no dirty marking.
void canvascopy(canvas* source, canvas* destination);

// Redisplay -------------------------------------------------------------------

void canvasflushfunc(canvas* cv, void (*flush)(canvas*));

// When dirty: calls the flush function, if any, and becomes clean.
void flushcanvas(canvas* cv);

// Marks the whole canvas dirty.
void touchcanvas(canvas* cv);

// Adds the rectangle, if any, to the dirty area, and count to changes.
void markdirty(canvas* cv, const orvex::rect* area, int count);

// Copying and resampling ------------------------------------------------------

// Copies the source rectangle into the destination rectangle.  Same sizes: a
// straight copy, alpha included, clipped against the destination.  Other
// sizes: resampled with the zoom filter number (zoom.h), alpha 0, and flushed
// every ten rows so that a display can follow.  A source rectangle outside
// its canvas, or a resampled destination outside its own, is refused.
void copycanvas(canvas* source, const orvex::rect& source_rect, canvas* destination,
                const orvex::rect& destination_rect, int filter);

// The whole source resampled onto the whole destination (triangle filter),
// then flushed.
void copyto(canvas* source, canvas* destination);

// A new canvas holding the inclusive rectangle x1..x2, y1..y2.
canvas* subcanvas(canvas* cv, int x1, int x2, int y1, int y2);

// A new canvas that fits a box of the given size keeping the aspect ratio.
canvas* makestamp(canvas* cv, int max_width, int max_height, int filter);

// Fills the destination with copies of the source, flushing after each row of
// tiles.
void canvastile(canvas* source, canvas* destination);

// Printing ------------------------------------------------------------------------

// Hands the canvas to the outside program "printimage" as an SGI image in a
// private temporary file of $TMPDIR (default /tmp), removed afterwards.
void printcanvas(canvas* cv);

// Progress hook of printcanvas; does nothing.
void mypercentdone(double percent);

// Undo ----------------------------------------------------------------------------

// Gives the canvas an empty undo store.
void addundo(canvas* cv);

// Saves, once per undo step, every tile the rectangle touches.  Rectangles
// one pixel wide or high save nothing.
void saverect(canvas* cv, const orvex::rect& area);

// Swaps the saved tiles with the canvas (a second call redoes), then flushes.
void undopaint(canvas* cv);

// Starts a new undo step: forgets the saved tiles.
void clearundo(canvas* cv);

// Removes the undo store.
void freeundo(canvas* cv);

}  // namespace orvex
