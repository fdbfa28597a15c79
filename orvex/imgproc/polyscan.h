// Scan conversion of polygons with floating-point vertices.
//
// A scan collects one or more polygons (facets) and, at its end, fills their
// union by the even-odd rule scanline by scanline, handing every span to the
// installed span function.  With an outline width above 0 each edge is also
// drawn as a line of that width (raster.h) through the same span function.
// The state is library-wide: one scan at a time.
//
// For each pair of edge crossings xl, xr on scanline y, the polygon covers
// the pixels trunc(xl + 1) up to, not including, trunc(xr + 1).
//
// Calling order: scanbeginscan, the vertices of a polygon, scanendfacet
// before the next polygon (scanbeginfacet alone leaves the previous one
// open), scanendscan.
#pragma once

namespace orvex {

using scanspanfunc = void (*)(int y, int first_x, int last_x);  // both ends included

// Installs the span function; null restores printspan.
void scanoutspan(scanspanfunc span);
void scanoutlinewidth(double width);

void scanbeginscan();
void scanbeginfacet();
void scanvertex(double x, double y);
// Closes the current polygon (when it has vertices) with an edge back to its
// first vertex.
void scanendfacet();
// Closes the current polygon and fills the scan.
void scanendscan();

// The default span function: prints
// "fillspan y: %d x range: %d to %d inclusive" on the standard output.
void printspan(int y, int first_x, int last_x);

}  // namespace orvex
