// A small rasteriser for shapes with floating-point coordinates: triangles,
// trapezoids with horizontal top and bottom, lines of a given width and
// 2 x 2 points.
//
// It draws nothing itself: it reports what to fill to the pixel or span
// function last installed, so the same code can paint a canvas, build a mask
// or trace an outline.  Installing one of the two installs its partner too:
// with a pixel function spans arrive pixel by pixel, x ascending; with a span
// function single pixels arrive as one-pixel spans.  Before any installation
// nothing is reported.  Coordinates are taken in single precision.
#pragma once

namespace orvex {

using trappixelfunc = void (*)(int x, int y);
using trapspanfunc = void (*)(int first_x, int last_x, int y);  // both ends included

void trappixel_callback(trappixelfunc pixel);
void trapspan_callback(trapspanfunc span);

// Shapes -------------------------------------------------------------------------
//
// A width above 0.000001 first draws the outline as lines of that width.

void filltri(double x0, double y0, double x1, double y1, double x2, double y2, double width);

// The trapezoid with top edge (xtop, ytop) to (xtop + wtop, ytop) and bottom
// edge (xbottom, ybottom) to (xbottom + wbottom, ybottom).  Rows from ytop
// up to, not including, ybottom are filled, each from just past its left
// edge through its right edge.
void filltrap(double xtop, double ytop, double wtop, double xbottom, double ybottom,
              double wbottom, double width);

// One pixel per column (or per row when steep) at width 1, three at width 3.
void subpixline(double x0, double y0, double x1, double y1, double width);

// The 2 x 2 block whose top-left pixel holds (x, y).
void subpixpoint(double x, double y);

// Strings ------------------------------------------------------------------------

// Lower-cases a NUL-terminated string in place, byte by byte.
void strtolower(char* text);

}  // namespace orvex
