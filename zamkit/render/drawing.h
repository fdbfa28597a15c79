// Process-wide parts of the drawing layer: the trace of drawing requests
// and the clipping of segments to rectangles.
//
// With the trace on, the rectangle, arc, polyline, polygon, copy and clear
// primitives of ZamDisplay write one line a request on standard output
// before they draw, whether to X or to a dump device: the operation's
// label, the X drawable of the port, then each argument after one blank
// (rectangles and points in their data-file text forms), for example
//   drawRectangle 4194305 10 10 20 5
//   drawArc 4194305 0 0 30 20 45.5 -90
//   fillPolyLine(points) 4194305 3
//   copyArea from 4194305 to 4194312 0 0 10 10 5 5
// where copyArea and copyTransparentArea name the destination after
// "from" and the source after "to".
#ifndef ZAMKIT_RENDER_DRAWING_H
#define ZAMKIT_RENDER_DRAWING_H

#include <zamkit/base/point.h>
#include <zamkit/render/rect.h>

// Non-zero turns the trace on; off at start.
void ZamSetX11Debug(int on);
int ZamGetX11Debug();

// Clips the segment p1 p2 to the rectangle, whose far edges lie at x +
// width and y + height; a point on the line of an edge counts as outside.
// 1 with the clipped ends in q1, q2 when some of the segment is inside; 0
// otherwise, q1 and q2 then holding partial results.
int ZamClipLine(const ZamPoint& p1, const ZamPoint& p2, const ZamRect& rect, ZamPoint& q1,
                ZamPoint& q2);

#endif
