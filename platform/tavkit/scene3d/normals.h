// Computed vertex normals with a crease angle, shared by series and face
// sets.
#ifndef TAVKIT_NORMALS_H
#define TAVKIT_NORMALS_H

#include <tav/types.h>

#include <cmath>
#include <cstddef>

namespace tavkit {

// The unit normal of a face of k corners, corner(j) giving the point number
// of corner j; zero for a degenerate face.
template <class Corner> Tav3dVector faceNormal(const Tav3dPoint* p, unsigned k, Corner corner)
{
    double nx = 0, ny = 0, nz = 0;
    for (unsigned j = 0; j < k; j++) {
        const Tav3dPoint& a = p[corner(j)];
        const Tav3dPoint& b = p[corner((j + 1) % k)];
        nx += double(a.y - b.y) * (a.z + b.z);
        ny += double(a.z - b.z) * (a.x + b.x);
        nz += double(a.x - b.x) * (a.y + b.y);
    }
    double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length > 0)
        return Tav3dVector(float(nx / length), float(ny / length), float(nz / length));
    return Tav3dVector();
}

// Faces given by their corners' point numbers, all below the point count:
// face f has the corners corners[begin(f)] .. corners[end(f) - 1], and the
// unit normal faceNormals[f] (zero for a degenerate face).  Faces of one
// size need no start table.  Without the table of face normals, smoothing
// works each out from the points when it needs it.
struct CornerList
{
    const unsigned* corners;
    std::size_t faces;
    unsigned size;                  // corners per face, when start is null
    const unsigned* start = nullptr; // faces + 1 offsets, when sizes differ
    const Tav3dVector* faceNormals;
    const Tav3dPoint* points = nullptr;

    Tav3dVector faceNormal(std::size_t f) const
    {
        if (faceNormals)
            return faceNormals[f];
        std::size_t first = begin(f);
        return tavkit::faceNormal(points, unsigned(end(f) - first),
                                  [&](unsigned j) { return corners[first + j]; });
    }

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
