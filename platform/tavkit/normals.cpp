// Crease-angle normals.  The faces around each point are gathered once in
// a compressed table (offsets and face numbers), so a surface of a million
// faces costs a few passes over its corners.  A series whose corners of
// each point all come out alike keeps one normal per point on its points'
// own index, which the fast drawing path takes; otherwise it gets one
// normal per corner.
#include "normals.h"

#include <tav/series.h>

#include <cmath>
#include <numeric>

namespace tavkit {

std::vector<Tav3dVector> creaseNormals(unsigned pointCount, const std::vector<unsigned>& start,
                                       const std::vector<unsigned>& corners,
                                       const Tav3dVector* faceNormals, double creaseDegrees)
{
    std::size_t faces = start.empty() ? 0 : start.size() - 1;
    std::vector<unsigned> offset(std::size_t(pointCount) + 1, 0);
    for (unsigned p : corners)
        offset[p + 1]++;
    std::partial_sum(offset.begin(), offset.end(), offset.begin());
    std::vector<unsigned> around(corners.size()), fill(offset.begin(), offset.end() - 1);
    for (std::size_t f = 0; f < faces; f++)
        for (unsigned c = start[f]; c < start[f + 1]; c++)
            around[fill[corners[c]]++] = unsigned(f);
    double limit = std::cos(creaseDegrees * M_PI / 180.0) - 1e-6;
    std::vector<Tav3dVector> normals(corners.size());
    for (std::size_t f = 0; f < faces; f++) {
        const Tav3dVector& own = faceNormals[f];
        for (unsigned c = start[f]; c < start[f + 1]; c++) {
            unsigned p = corners[c];
            double x = 0, y = 0, z = 0;
            for (unsigned i = offset[p]; i < offset[p + 1]; i++) {
                const Tav3dVector& n = faceNormals[around[i]];
                if (double(n.x) * own.x + double(n.y) * own.y + double(n.z) * own.z >= limit)
                    x += n.x, y += n.y, z += n.z;
            }
            double length = std::sqrt(x * x + y * y + z * z);
            normals[c] = length > 0 ? Tav3dVector(float(x / length), float(y / length),
                                                  float(z / length))
                                    : own;
        }
    }
    return normals;
}

} // namespace tavkit

int TavSeries::computeNormals(double creaseDegrees)
{
    if (type_ != 4 || (!complete_ && !complete()))
        return 0;
    unsigned faces = faceCardinal(), k = a_, points = pointsCardinal();
    std::vector<unsigned> start(std::size_t(faces) + 1), corners(std::size_t(faces) * k);
    for (unsigned f = 0; f <= faces; f++)
        start[f] = f * k;
    for (unsigned f = 0; f < faces; f++)
        for (unsigned j = 0; j < k; j++)
            corners[std::size_t(f) * k + j] = corner(f, j);
    std::vector<Tav3dVector> perCorner =
        tavkit::creaseNormals(points, start, corners, faceNormals(), creaseDegrees);
    // One normal per point when every point's corners agree.
    std::vector<Tav3dVector> perPoint(points);
    std::vector<char> seen(points, 0);
    bool agree = true;
    for (std::size_t c = 0; c < corners.size() && agree; c++) {
        unsigned p = corners[c];
        const Tav3dVector& n = perCorner[c];
        if (!seen[p])
            perPoint[p] = n, seen[p] = 1;
        else
            agree = perPoint[p].x == n.x && perPoint[p].y == n.y && perPoint[p].z == n.z;
    }
    std::vector<Tav3dVector>& chosen = agree ? perPoint : perCorner;
    auto* array = new Tav3dVector[chosen.empty() ? 1 : chosen.size()];
    std::copy(chosen.begin(), chosen.end(), array);
    auto* share = new TavShare(unsigned(chosen.size()), array, 1, 1);
    std::vector<unsigned> cornerNumbers;
    if (!agree) {
        cornerNumbers.resize(corners.size());
        std::iota(cornerNumbers.begin(), cornerNumbers.end(), 0u);
    }
    // The lists of colours and textures stay as they were.
    std::vector<unsigned> colorList(lists_[1]), textureList(lists_[3]);
    unsigned* own = corners.data();
    setIndexed(points_, colors_, share, textures_, edges_);
    setIndex(1, unsigned(corners.size()), own, colorList.empty() ? own : colorList.data(),
             agree ? own : cornerNumbers.data(), textureList.empty() ? own : textureList.data(),
             nullptr);
    return complete() && completeNormals();
}
