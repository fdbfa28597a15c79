// Crease-angle normals.  The faces around each point are gathered once in
// a compressed table (offsets and face numbers), so a surface of a million
// faces costs a few passes over its corners.  A surface whose faces around
// every point lie within the crease of each other gets one normal per point
// on its points' own index, which the fast drawing path takes and which
// costs a sixth of the memory of one normal per corner; any other gets one
// normal per corner.
#include "scene3d/normals.h"

#include <tav/series.h>

#include <cmath>
#include <numeric>

namespace tavkit {

namespace {

// The faces around each point: faces[offset[p]] .. faces[offset[p + 1] - 1].
struct PointFaces
{
    PointFaces(unsigned pointCount, const CornerList& list) : offset(std::size_t(pointCount) + 1, 0)
    {
        for (std::size_t f = 0; f < list.faces; f++)
            for (std::size_t c = list.begin(f); c < list.end(f); c++)
                offset[list.corners[c] + 1]++;
        std::partial_sum(offset.begin(), offset.end(), offset.begin());
        faces.resize(offset.back());
        std::vector<unsigned> fill(offset.begin(), offset.end() - 1);
        for (std::size_t f = 0; f < list.faces; f++)
            for (std::size_t c = list.begin(f); c < list.end(f); c++)
                faces[fill[list.corners[c]]++] = unsigned(f);
    }

    std::vector<unsigned> offset, faces;
};

double cosineOf(double degrees)
{
    return std::cos(degrees * M_PI / 180.0) - 1e-6;
}

double dot(const Tav3dVector& a, const Tav3dVector& b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

Tav3dVector unit(double x, double y, double z, const Tav3dVector& otherwise)
{
    double length = std::sqrt(x * x + y * y + z * z);
    return length > 0 ? Tav3dVector(float(x / length), float(y / length), float(z / length))
                      : otherwise;
}

} // namespace

std::vector<Tav3dVector> smoothNormals(unsigned pointCount, const CornerList& list,
                                       double creaseDegrees)
{
    if (list.faces == 0)
        return {};
    PointFaces around(pointCount, list);
    double limit = cosineOf(creaseDegrees);
    std::vector<Tav3dVector> normals(pointCount);
    for (unsigned p = 0; p < pointCount; p++) {
        double x = 0, y = 0, z = 0;
        for (unsigned i = around.offset[p]; i < around.offset[p + 1]; i++) {
            const Tav3dVector& n = list.faceNormals[around.faces[i]];
            for (unsigned j = around.offset[p]; j < i; j++)
                if (dot(n, list.faceNormals[around.faces[j]]) < limit)
                    return {};
            x += n.x, y += n.y, z += n.z;
        }
        normals[p] = unit(x, y, z, Tav3dVector(0, 0, 1));
    }
    return normals;
}

std::vector<Tav3dVector> creaseNormals(unsigned pointCount, const CornerList& list,
                                       double creaseDegrees)
{
    PointFaces around(pointCount, list);
    double limit = cosineOf(creaseDegrees);
    std::vector<Tav3dVector> normals(list.faces ? list.end(list.faces - 1) : 0);
    for (std::size_t f = 0; f < list.faces; f++) {
        const Tav3dVector& own = list.faceNormals[f];
        for (std::size_t c = list.begin(f); c < list.end(f); c++) {
            unsigned p = list.corners[c];
            double x = 0, y = 0, z = 0;
            for (unsigned i = around.offset[p]; i < around.offset[p + 1]; i++) {
                const Tav3dVector& n = list.faceNormals[around.faces[i]];
                if (dot(n, own) >= limit)
                    x += n.x, y += n.y, z += n.z;
            }
            normals[c] = unit(x, y, z, own);
        }
    }
    return normals;
}

} // namespace tavkit

namespace {

template <class T> TavShare* shareOf(const std::vector<T>& data)
{
    auto* array = new T[data.empty() ? 1 : data.size()];
    std::copy(data.begin(), data.end(), array);
    return new TavShare(unsigned(data.size()), array, 1, 1);
}

} // namespace

int TavSeries::computeNormals(double creaseDegrees)
{
    if (type_ != 4 || (!complete_ && !complete()))
        return 0;
    unsigned faces = faceCardinal(), k = a_, points = pointsCardinal();
    // The corners' point numbers: the points' list, or the points in order.
    std::vector<unsigned> inOrder;
    const unsigned* corners = list(0);
    if (!corners) {
        inOrder.resize(std::size_t(faces) * k);
        std::iota(inOrder.begin(), inOrder.end(), 0u);
        corners = inOrder.data();
    }
    tavkit::CornerList faceList{corners, faces, k, nullptr, faceNormals()};
    std::vector<Tav3dVector> smooth = tavkit::smoothNormals(points, faceList, creaseDegrees);
    if (!smooth.empty() || faces == 0) {
        // The normals follow the points' own index.
        TavShare* share = shareOf(smooth);
        setShares(points_, colors_, share, textures_, edges_);
        lists_[2].clear();
        return complete() && completeNormals();
    }
    std::vector<Tav3dVector> perCorner = tavkit::creaseNormals(points, faceList, creaseDegrees);
    TavShare* share = shareOf(perCorner);
    perCorner = {};
    std::vector<unsigned> own(corners, corners + std::size_t(faces) * k);
    std::vector<unsigned> numbers(own.size()), colorList(lists_[1]), textureList(lists_[3]);
    std::iota(numbers.begin(), numbers.end(), 0u);
    setIndexed(points_, colors_, share, textures_, edges_);
    setIndex(1, unsigned(own.size()), own.data(), colorList.empty() ? own.data() : colorList.data(),
             numbers.data(), textureList.empty() ? own.data() : textureList.data(), nullptr);
    return complete() && completeNormals();
}
