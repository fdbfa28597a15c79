// Anti-aliased drawing on a canvas with the current painting state
// (paint.h): points spread over 2 x 2 pixels, lines with a tent-shaped
// cross-section three pixels wide, and filled polygons, either hard-edged,
// anti-aliased over 4 x 4 sub-pixels, or shaded through a stencil mapped
// onto the canvas.
//
// Everything goes through the current blend functions, so every blend mode,
// negative alpha and clone mode apply; with no mode chosen yet the paint mode
// is selected.  Each drawing saves the undo tiles of its bounding rectangle
// first and marks it dirty afterwards.  Blends clip to the canvas only when
// the shape comes near its border.
#pragma once

#include <orvex/imgproc/canvas.h>

#include <cstdint>

namespace orvex {

// A byte image read as coverage, 0 to 255.  Row v starts at
// rows[0] + v x rowbytes; points outside xsize x ysize read as 0.
struct stencil {
  std::int32_t rowbytes = 0;
  std::int32_t xsize = 0;
  std::int32_t ysize = 0;
  std::uint8_t** rows = nullptr;
};

void drawapoint(canvas* cv, double x, double y);
// Draws nothing when both ends lie within 0.01 of each other on both axes.
void drawaaline(canvas* cv, double x1, double y1, double x2, double y2);

// Polygons ------------------------------------------------------------------------

// Sets the stencil of the next scans (null: none) and the affine map that
// takes a canvas point (x, y) into the stencil: row0 gives the stencil's x
// as row0[0] x + row0[1] y + row0[2], row1 its y likewise.  The fourth
// entries are not used.
void cantm(const stencil* st, const float row0[4], const float row1[4]);

// Starts a scan; anti-aliasing applies only when no stencil is set.
void canbeginscan(canvas* cv, int antialias);
void canvertex(double x, double y);
// Ends the current polygon and starts another in the same scan; where
// polygons overlap the even-odd rule leaves a hole.
void cannextfacet();
// Fills the scan.  A scan without vertices changes nothing.
void canendscan();

}  // namespace orvex
