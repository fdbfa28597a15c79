// Crease-angle normals.  The faces around each point are gathered in a
// compressed table (offsets and face numbers) a block of points at a time:
// each block costs one more pass over the corners, but the table of a
// surface of a million faces stays a megabyte or two instead of holding a
// face number for every corner beside the surface itself.  A surface whose
// faces around every point lie within the crease of each other gets one
// normal per point on its points' own index, which the fast drawing path
// takes and which costs a sixth of the memory of one normal per corner;
// any other gets one normal per corner.
#include "scene3d/normals.h"

#include <tav/series.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tavkit {

namespace {

// Points gathered in one table at most.
constexpr unsigned blockPoints = 1u << 16;

// The faces around each point p of first <= p < end, in the order of the
// faces: faces[offset[p - first]] .. faces[offset[p - first + 1] - 1].
struct PointFaces
{
    PointFaces(unsigned first, unsigned end, const CornerList& list)
        : first(first), offset(std::size_t(end - first) + 1, 0)
    {
        for (std::size_t f = 0; f < list.faces; f++)
            for (std::size_t c = list.begin(f); c < list.end(f); c++)
                if (holds(list.corners[c]))
                    offset[list.corners[c] - first + 1]++;
        std::partial_sum(offset.begin(), offset.end(), offset.begin());
        faces.resize(offset.back());
        std::vector<unsigned> fill(offset.begin(), offset.end() - 1);
        for (std::size_t f = 0; f < list.faces; f++)
            for (std::size_t c = list.begin(f); c < list.end(f); c++)
                if (holds(list.corners[c]))
                    faces[fill[list.corners[c] - first]++] = unsigned(f);
    }

    bool holds(unsigned p) const { return p >= first && p - first < offset.size() - 1; }
    unsigned begin(unsigned p) const { return offset[p - first]; }
    unsigned end(unsigned p) const { return offset[p - first + 1]; }

    unsigned first;
    std::vector<unsigned> offset, faces;
};

// Calls gathered(table, first, end) for each block of points in turn;
// stops at the first block for which it answers false.
template <class Gathered>
bool byBlocks(unsigned pointCount, const CornerList& list, Gathered gathered)
{
    for (unsigned first = 0; first < pointCount;) {
        unsigned end = pointCount - first > blockPoints ? first + blockPoints : pointCount;
        if (!gathered(PointFaces(first, end, list), first, end))
            return false;
        first = end;
    }
    return true;
}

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

bool smoothNormals(unsigned pointCount, const CornerList& list, double creaseDegrees,
                   Tav3dVector* normals)
{
    if (list.faces == 0)
        return false;
    double limit = cosineOf(creaseDegrees);
    return byBlocks(pointCount, list, [&](const PointFaces& around, unsigned first, unsigned end) {
        std::vector<Tav3dVector> near;
        for (unsigned p = first; p < end; p++) {
            double x = 0, y = 0, z = 0;
            near.clear();
            for (unsigned i = around.begin(p); i < around.end(p); i++) {
                const Tav3dVector n = list.faceNormal(around.faces[i]);
                for (const Tav3dVector& m : near)
                    if (dot(n, m) < limit)
                        return false;
                near.push_back(n);
                x += n.x, y += n.y, z += n.z;
            }
            normals[p] = unit(x, y, z, Tav3dVector(0, 0, 1));
        }
        return true;
    });
}

void creaseNormals(unsigned pointCount, const CornerList& list, double creaseDegrees,
                   Tav3dVector* normals)
{
    double limit = cosineOf(creaseDegrees);
    byBlocks(pointCount, list, [&](const PointFaces& around, unsigned, unsigned) {
        for (std::size_t f = 0; f < list.faces; f++) {
            const Tav3dVector& own = list.faceNormals[f];
            for (std::size_t c = list.begin(f); c < list.end(f); c++) {
                unsigned p = list.corners[c];
                if (!around.holds(p))
                    continue;
                double x = 0, y = 0, z = 0;
                for (unsigned i = around.begin(p); i < around.end(p); i++) {
                    const Tav3dVector& n = list.faceNormals[around.faces[i]];
                    if (dot(n, own) >= limit)
                        x += n.x, y += n.y, z += n.z;
                }
                normals[c] = unit(x, y, z, own);
            }
        }
        return true;
    });
}

} // namespace tavkit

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
    // Face normals already worked out (and perhaps turned) are used as they
    // are; otherwise smoothing works them out face by face, and the table is
    // made only for a surface with creases.
    const bool tabled = !faceNormalsDue_ || facesFollowNormals_;
    tavkit::CornerList faceList{corners, faces, k, nullptr, tabled ? faceNormals() : nullptr,
                                points_->points()};
    // The normals are written straight into their share's array: no
    // second copy of them is held beside the surface.
    auto* smooth = new Tav3dVector[faces && points ? points : 1];
    if (faces == 0 || tavkit::smoothNormals(points, faceList, creaseDegrees, smooth)) {
        // The normals follow the points' own index.
        TavShare* share = new TavShare(faces ? points : 0, smooth, 1, 1);
        setShares(points_, colors_, share, textures_, edges_);
        lists_[2].clear();
        return complete() && completeNormals();
    }
    delete[] smooth;
    faceList.faceNormals = faceNormals();
    const std::size_t cornerCount = std::size_t(faces) * k;
    auto* perCorner = new Tav3dVector[cornerCount];
    tavkit::creaseNormals(points, faceList, creaseDegrees, perCorner);
    TavShare* share = new TavShare(unsigned(cornerCount), perCorner, 1, 1);
    std::vector<unsigned> own(corners, corners + std::size_t(faces) * k);
    std::vector<unsigned> numbers(own.size()), colorList(lists_[1]), textureList(lists_[3]);
    std::iota(numbers.begin(), numbers.end(), 0u);
    setIndexed(points_, colors_, share, textures_, edges_);
    setIndex(1, unsigned(own.size()), own.data(), colorList.empty() ? own.data() : colorList.data(),
             numbers.data(), textureList.empty() ? own.data() : textureList.data(), nullptr);
    return complete() && completeNormals();
}
