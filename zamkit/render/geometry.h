// Plane geometry shared by shapes, gadgets and relief drawing: hit tests of
// points against segments, polylines and polygons, the crossing test behind
// the polygon test, the intersection of two lines, arrow heads, the
// transformer that maps one rectangle onto another, and the next name for
// a copied object.  Results are rounded half away from zero.
#ifndef ZAMKIT_RENDER_GEOMETRY_H
#define ZAMKIT_RENDER_GEOMETRY_H

#include <zamkit/base/point.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/transformer.h>

// Process-wide settings.

// How far from a segment a point may lie and still be on it: its squared
// distance to the line is at most the delta (8 at start, about 2.8
// pixels), and it lies in the segment's box widened by the delta.
void ZamSetDeltaLine(float delta);
float ZamGetDeltaLine();
// The length of an arrow head along its segment and its half-width (8 and
// 4 at start).
void ZamSetArrowDelta(unsigned int length, unsigned int halfWidth);

// Hit tests.

bool ZamPointInLine(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b);
// On one of the n - 1 segments; nothing with fewer than two points.
bool ZamPointInPolyline(const ZamPoint& p, unsigned long n, const ZamPoint* points);
// Inside the closed polygon (even-odd rule) or exactly on its border.
bool ZamPointInPolygon(const ZamPoint& p, unsigned long n, const ZamPoint* points);
// 1 when the edge a b crosses the half-line from p towards increasing x,
// counting the edge's end with the smaller y and not the other.
int ZamIntersectHorizontal(const ZamPoint& p, const ZamPoint& a, const ZamPoint& b);

// Constructions.

// Intersects the line through p1 and p2 with the one through p3 and p4:
// 0 for parallel lines, else 1 with the crossing point (perhaps beyond both
// segments) stored in result unless result is null.
int ZamLinesIntersect(const ZamPoint& p1, const ZamPoint& p2, const ZamPoint& p3,
                      const ZamPoint& p4, ZamPoint* result);
// An arrow head aimed along the segment from `from` to `to`, its tip placed
// `position` of the way along: points[0] is the tip, points[1] and
// points[2] the back corners.
void ZamComputeArrow(const ZamPoint& from, const ZamPoint& to, float position, ZamPoint* points);
// The scaling and translation that maps `from` onto `to`; t is left
// unchanged when `from` is empty.
void ZamComputeTransformer(const ZamRect& from, const ZamRect& to, ZamTransformer& t);
// The name with its trailing number increased by one ("button12" gives
// "button13", "label" gives "label1", "x007" gives "x8"), in the shared
// character scratch buffer; null for a null or empty name.
char* ZamCreateNewName(const char* name);

#endif
