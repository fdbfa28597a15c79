// Computed vertex normals with a crease angle, shared by series and face
// sets.
#ifndef TAVKIT_NORMALS_H
#define TAVKIT_NORMALS_H

#include <tav/types.h>

#include <cstddef>

namespace tavkit {

// Faces given by their corners' point numbers, all below the point count:
// face f has the corners corners[begin(f)] .. corners[end(f) - 1], and the
// unit normal faceNormals[f] (zero for a degenerate face).  Faces of one
// size need no start table.
struct CornerList
{
    const unsigned* corners;
    std::size_t faces;
    unsigned size;                  // corners per face, when start is null
    const unsigned* start = nullptr; // faces + 1 offsets, when sizes differ
    const Tav3dVector* faceNormals;

    std::size_t begin(std::size_t f) const { return start ? start[f] : f * size; }
    std::size_t end(std::size_t f) const { return start ? start[f + 1] : (f + 1) * size; }
};

// Whether, around every point, the faces turn from each other by at most
// creaseDegrees; if so normals[p] (pointCount of them) is the normalised
// sum of the normals of the faces around p.  False when there are no
// faces.
bool smoothNormals(unsigned pointCount, const CornerList& faces, double creaseDegrees,
                   Tav3dVector* normals);
// One normal per corner into normals (as many as the faces' corners): the
// normalised sum of the normals of the faces around the corner's point
// within creaseDegrees of its own face, or its face's normal when that sum
// vanishes.
void creaseNormals(unsigned pointCount, const CornerList& faces, double creaseDegrees,
                   Tav3dVector* normals);

} // namespace tavkit

#endif
