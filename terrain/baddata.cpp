// Bad-data removal: every grid cell becomes the triangles over its good
// corners, the samples still used are renumbered in the order triangles
// first use them, and the relief becomes an indexed list of triangles.
//
// A sample is bad when it lies at the relief's bad level (within 1e-6):
// that is where loading put the samples marked bad.  A cell with one bad
// corner keeps the one triangle of its three good corners; a cell with two
// or more loses both.
#include "varnokterrain.h"

#include "colormap.h"

#include <tav/series.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct IndexBuffer
{
    unsigned* data = nullptr;
    unsigned capacity = 0;
};

IndexBuffer& indexBuffer()
{
    static auto* buffer = new IndexBuffer;
    return *buffer;
}

constexpr unsigned unassigned = ~0u;

} // namespace

unsigned* AllocIndexes(unsigned int n)
{
    IndexBuffer& b = indexBuffer();
    if (!b.data) {
        b.capacity = n ? n : 1;
        b.data = new unsigned[b.capacity];
    } else if (n > b.capacity) {
        unsigned long long capacity = b.capacity;
        while (capacity < n)
            capacity *= 2;
        auto* grown = new unsigned[capacity];
        std::copy(b.data, b.data + b.capacity, grown);
        delete[] b.data;
        b.data = grown;
        b.capacity = unsigned(std::min<unsigned long long>(capacity, ~0u));
    }
    return b.data;
}

void VarnokTerrain::removeBadData()
{
    TavSeries* old = series();
    if (!old || old->type() != 0 || !old->isComplete() || !colorMap())
        return;
    beginDrawing(1);
    const unsigned rows = old->rows(), columns = old->columns(), width = columns + 1;
    const Tav3dPoint* points = old->points();
    std::vector<unsigned> renumber(std::size_t(rows + 1) * width, unassigned);
    std::vector<Tav3dPoint> kept;
    unsigned count = 0;
    unsigned* index = AllocIndexes(0);
    auto good = [&](unsigned v) {
        return std::fabs(double(points[v].y - badLevel_)) >= 1e-6;
    };
    // The new number of a sample, given on first use.
    auto use = [&](unsigned v) {
        if (renumber[v] == unassigned) {
            renumber[v] = unsigned(kept.size());
            kept.push_back(points[v]);
        }
        return renumber[v];
    };
    auto emit = [&](unsigned a, unsigned b, unsigned c) {
        index = AllocIndexes(count + 3);
        index[count++] = a;
        index[count++] = b;
        index[count++] = c;
    };
    for (unsigned r = 0; r < rows; r++)
        for (unsigned c = 0; c < columns; c++) {
            const unsigned A = r * width + c, B = A + 1, C = A + width, D = C + 1;
            const unsigned mask = (good(A) ? 1 : 0) | (good(B) ? 2 : 0) | (good(C) ? 4 : 0) |
                                  (good(D) ? 8 : 0);
            switch (mask) {
            case 15: {
                unsigned d = use(D), b = use(B), a = use(A), cc = use(C);
                emit(a, cc, d);
                emit(d, b, a);
                break;
            }
            case 14: {
                unsigned cc = use(C), d = use(D), b = use(B);
                emit(cc, d, b);
                break;
            }
            case 11: {
                unsigned d = use(D), b = use(B), a = use(A);
                emit(d, b, a);
                break;
            }
            case 7: {
                unsigned b = use(B), a = use(A), cc = use(C);
                emit(b, a, cc);
                break;
            }
            case 13: {
                unsigned a = use(A), cc = use(C), d = use(D);
                emit(a, cc, d);
                break;
            }
            default:
                break;
            }
        }

    const unsigned n = unsigned(kept.size());
    std::vector<unsigned> list(index, index + count);
    auto* newPoints = new Tav3dPoint[n ? n : 1];
    auto* colors = new TavRGB[n ? n : 1];
    for (unsigned i = 0; i < n; i++) {
        newPoints[i] = kept[i];
        colors[i] = colorMap()->entry(double(kept[i].y) * 255.0 * 2.0);
    }
    auto* series = new TavSeries(4, 3);
    series->setIndexed(new TavShare(n, newPoints, 1, 1), new TavShare(n, colors, 1, 1), nullptr,
                       nullptr, nullptr);
    series->setIndex(1, count, list.data(), list.data(), nullptr, nullptr, nullptr);
    series->complete();
    setSeries(series);
    pointCount_ = n;
    computePointsNormalsIndexed();
    this->series()->completeNormals();
    if (mode() == Slope)
        slopeMode();
    else if (mode() == Texture)
        textureMode();
    takeAPicture();
    flushDrawing(1);
}

void VarnokTerrain::computePointsNormalsIndexed()
{
    TavSeries* old = series();
    if (!old || !old->isComplete())
        return;
    const unsigned faces = old->faceCardinal(), vertices = old->vertexCardinal(),
                   k = old->vertexPerFace();
    const unsigned* index = old->index();
    const Tav3dVector* faceNormals = old->faceNormals();
    auto* normals = new Tav3dVector[vertices ? vertices : 1];
    for (unsigned f = 0; f < faces; f++)
        for (unsigned j = 0; j < k; j++) {
            Tav3dVector& v = normals[index[f * k + j]];
            const Tav3dVector& n = faceNormals[f];
            v = Tav3dVector(v.x + n.x, v.y + n.y, v.z + n.z);
        }
    // The triangles turn their right-handed side down, so the sums are
    // reversed to point up, as the grid's normals do.
    for (unsigned i = 0; i < vertices; i++) {
        Tav3dVector& v = normals[i];
        float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length != 0)
            v = Tav3dVector(-v.x / length, -v.y / length, -v.z / length);
    }
    std::vector<unsigned> list(index, index + std::size_t(faces) * k);
    auto* series = new TavSeries(4, k);
    series->setIndexed(old->sharedPoints(), old->sharedColors(),
                       new TavShare(vertices, normals, 1, 1), nullptr, nullptr);
    series->setIndex(1, faces * k, list.data(), list.data(), list.data(), nullptr, nullptr);
    setSeries(series);
}
