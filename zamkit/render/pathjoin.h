// Internal to the drawing code: the join of several paths into one polygon,
// shared by the X fill of ZamDisplay::fillPaths and the default fillPaths
// of a dump device.
//
// The polygon starts at the first point of the first path that has points
// (the origin).  Each path appends those of its points that differ from the
// last point written, then its first point when it does not end there, and
// each path after the first then returns to the origin, so that the paths
// after the first become holes or islands of one polygon.  The final return
// to the origin is left to the polygon's implicit closing: the caller fills
// the origin and the first m - 1 points appended, m being the answer.
#ifndef ZAMKIT_RENDER_PATHJOIN_H
#define ZAMKIT_RENDER_PATHJOIN_H

#include <zamkit/base/point.h>

// Room the join needs, in points: 0 when the paths hold no point at all.
inline unsigned long ZamJoinedPathsCapacity(unsigned long count, const ZamPointArray* paths)
{
    unsigned long sum = 0;
    for (unsigned long k = 0; k < count; k++)
        sum += paths[k].count;
    return sum ? sum + 2 * count : 0;
}

// Writes the origin and the appended points into out, which holds
// ZamJoinedPathsCapacity points; answers how many were appended after the
// origin.  put(out, point) writes a point as the target keeps it, and
// same(written, point) tells whether a written point stands for the point.
template <typename Out, typename Put, typename Same>
unsigned long ZamJoinPaths(unsigned long count, const ZamPointArray* paths, Out* out, Put put,
                           Same same)
{
    unsigned long first = 0;
    while (first < count && paths[first].count == 0)
        first++;
    if (first == count)
        return 0;
    const ZamPoint origin = paths[first].points[0];
    put(out[0], origin);
    unsigned long written = 0;
    auto append = [&](const ZamPoint& point) {
        if (!same(out[written], point))
            put(out[++written], point);
    };
    for (unsigned long k = first; k < count; k++) {
        const ZamPointArray& path = paths[k];
        if (path.count == 0)
            continue;
        for (unsigned long i = 0; i < path.count; i++)
            append(path.points[i]);
        if (path.points[path.count - 1] != path.points[0])
            append(path.points[0]);
        if (k > first)
            append(origin);
    }
    return written;
}

#endif
