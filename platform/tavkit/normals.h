// Computed vertex normals with a crease angle, shared by series and face
// sets.
#ifndef TAVKIT_NORMALS_H
#define TAVKIT_NORMALS_H

#include <tav/types.h>

#include <vector>

namespace tavkit {

// Faces are given by their corners' point numbers: face f has the corners
// corners[start[f]] .. corners[start[f + 1] - 1], all below pointCount,
// and the unit normal faceNormals[f] (zero for a degenerate face).  The
// answer has one normal per corner: the normalised sum of the normals of
// the faces around the corner's point within creaseDegrees of its own
// face, or its face's normal when that sum vanishes.
std::vector<Tav3dVector> creaseNormals(unsigned pointCount, const std::vector<unsigned>& start,
                                       const std::vector<unsigned>& corners,
                                       const Tav3dVector* faceNormals, double creaseDegrees);

} // namespace tavkit

#endif
