// IndexedFaceSet nodes become one actor each.  When every face has as many
// corners as the first, the faces make one series drawn by a Tav3dShape
// (the fast path, and the one that matters for large surfaces); otherwise
// each face is a TavFace of a face set drawn by a Tav3dActorFaceSet.  All
// faces refer to one copy of the coordinates.
//
// Normals come from the Normal node in force when the binding asks for
// normals per vertex and the index lists allow it; otherwise the toolkit
// computes them with a crease angle of 60 degrees.
//
// The file's indices are checked before anything reaches the toolkit: a
// face with a coordinate index past the points or below -1 is left out
// (reported once per set), as is a face of fewer than three corners, and
// a normal index past the normals drops the file's normals for the set.
#include <vrml/qvstate.h>
#include <vrml/vrmltheater.h>

#include <algorithm>

namespace {

constexpr double creaseDegrees = 60.0;

// One face: where its corners start in coordIndex and how many it has.
struct Face
{
    unsigned start, size;
};

// Calls face(start, size) for each face that coordIndex closes with -1, in
// order, leaving out those with a bad index or fewer than three corners;
// none when the list starts with -1.  Whether a face was left out for a bad
// index goes to outOfRange.
template <class Visit>
void forEachFace(const QvMFLong& coordIndex, int32_t points, bool& outOfRange, Visit face)
{
    outOfRange = false;
    const int32_t* index = coordIndex.values;
    int n = coordIndex.num;
    if (n <= 0 || index[0] == -1)
        return;
    int start = 0;
    bool good = true;
    for (int i = 0; i < n; i++) {
        if (index[i] == -1) {
            if (!good)
                outOfRange = true;
            else if (i - start >= 3)
                face(unsigned(start), unsigned(i - start));
            start = i + 1;
            good = true;
        } else if (index[i] < -1 || index[i] >= points)
            good = false;
    }
}

// Whether every normal index of the faces names one of the normals.
bool normalsInRange(const QvMFLong& coordIndex, int32_t points, const QvMFLong& normalIndex,
                    int32_t normals)
{
    bool inRange = true, outOfRange;
    forEachFace(coordIndex, points, outOfRange, [&](unsigned start, unsigned size) {
        for (unsigned j = 0; j < size; j++) {
            int32_t v = normalIndex.values[start + j];
            if (v < 0 || v >= normals)
                inRange = false;
        }
    });
    return inRange;
}

template <class T> TavShare* copyOf(const float* values, int count)
{
    auto* array = new T[count > 0 ? count : 1];
    for (int i = 0; i < count; i++)
        array[i] = T(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
    return new TavShare(unsigned(std::max(count, 0)), array, 1, 1);
}

// A share no series took is the caller's to free.
void release(TavShare* share)
{
    if (share) {
        share->ref();
        share->unref();
    }
}

} // namespace

void TavVrmlTheater::traverse(QvIndexedFaceSet* node, QvState* state)
{
    QvCoordinate3* coordinates = current3dCoordinate(state);
    if (!coordinates) {
        TavError("Traverse (QvIndexedFaceSet) : Can't find 3d coordinates definition.\n");
        return;
    }
    int binding = currentNormalBinding(state);
    if (binding == QV_OVERALL) {
        TavError("Traverse (QvIndexedFaceSet) : QvNormalBinding::OVERALL has no meaning (DEFAULT "
                 "assumed).\n");
        binding = QV_DEFAULT;
    }
    bool wantNormals = binding != QV_PER_PART && binding != QV_PER_PART_INDEXED &&
                       binding != QV_PER_FACE && binding != QV_PER_FACE_INDEXED;
    QvNormal* normalNode = wantNormals ? currentNormal(state) : nullptr;
    int32_t pointCount = coordinates->point.num, normalCount = normalNode ? normalNode->vector.num : 0;

    // The faces are counted first and, when they all have as many corners,
    // listed straight from the file's index: no table of faces beside it.
    bool outOfRange = false;
    std::size_t faceCount = 0;
    unsigned firstSize = 0;
    bool uniform = true;
    forEachFace(node->coordIndex, pointCount, outOfRange, [&](unsigned, unsigned size) {
        if (faceCount++ == 0)
            firstSize = size;
        uniform = uniform && size == firstSize;
    });
    if (outOfRange)
        TavError("Traverse (QvIndexedFaceSet) : faces with indices outside the %d coordinates "
                 "left out.\n",
                 pointCount);
    if (faceCount == 0)
        return;
    const int32_t* coordIndex = node->coordIndex.values;
    const QvMFLong& normalIndex = node->normalIndex;
    bool indexedNormals = normalNode && normalIndex.num == node->coordIndex.num &&
                          normalsInRange(node->coordIndex, pointCount, normalIndex, normalCount);
    // The uniform case also takes normals by point number when there are
    // as many normals as points.
    bool normalsByPoint = uniform && normalNode && !indexedNormals &&
                          normalIndex.num != node->coordIndex.num && normalCount == pointCount;
    bool useNormals = indexedNormals || normalsByPoint;
    // Nothing but this walk reaches a face set that one group holds, when
    // the tree is dropped after it.
    bool giveUpLists = dropping_ && node->getRefCount() == 1;

    Tav3dActor* actor;
    TavShare* points;
    TavShare* normals;
    if (uniform) {
        unsigned k = firstSize;
        auto* series = new TavSeries(4, k);
        {
            // The lists are copied by the series; the file's own are let
            // go first when nothing else needs them, so that the largest
            // surface is held once when its normals are computed.
            std::size_t corners = faceCount * k;
            std::vector<unsigned> pointList(corners), normalList(indexedNormals ? corners : 0);
            std::size_t c = 0;
            forEachFace(node->coordIndex, pointCount, outOfRange, [&](unsigned start, unsigned) {
                for (unsigned j = 0; j < k; j++, c++) {
                    pointList[c] = unsigned(coordIndex[start + j]);
                    if (indexedNormals)
                        normalList[c] = unsigned(normalIndex.values[start + j]);
                }
            });
            if (giveUpLists) {
                node->coordIndex.setValues({});
                node->normalIndex.setValues({});
            }
            points = copyOf<Tav3dPoint>(coordinates->point.values, pointCount);
            normals = useNormals ? copyOf<Tav3dVector>(normalNode->vector.values, normalCount)
                                 : nullptr;
            series->setIndexed(points, nullptr, normals, nullptr, nullptr);
            series->setIndex(1, unsigned(corners), pointList.data(), nullptr,
                             indexedNormals ? normalList.data() : nullptr, nullptr, nullptr);
        }
        if (useNormals) {
            series->complete();
            series->completeNormals();
        } else
            series->computeNormals(creaseDegrees);
        actor = new Tav3dShape(director(), nullptr, series);
    } else {
        std::vector<Face> faces;
        faces.reserve(faceCount);
        forEachFace(node->coordIndex, pointCount, outOfRange,
                    [&](unsigned start, unsigned size) { faces.push_back({start, size}); });
        points = copyOf<Tav3dPoint>(coordinates->point.values, pointCount);
        normals = useNormals ? copyOf<Tav3dVector>(normalNode->vector.values, normalCount) : nullptr;
        auto* set = new TavFaceSet;
        std::vector<unsigned> pointList, normalList;
        for (const Face& f : faces) {
            pointList.assign(coordIndex + f.start, coordIndex + f.start + f.size);
            if (indexedNormals)
                normalList.assign(normalIndex.values + f.start,
                                  normalIndex.values + f.start + f.size);
            auto* face = new TavFace(f.size);
            face->setIndexed(points, nullptr, indexedNormals ? normals : nullptr, nullptr, nullptr);
            face->setIndex(1, f.size, pointList.data(), nullptr,
                           indexedNormals ? normalList.data() : nullptr, nullptr, nullptr);
            face->complete();
            face->completeNormals();
            set->add(face);
        }
        if (!indexedNormals)
            set->computeNormals(creaseDegrees);
        actor = new Tav3dActorFaceSet(director(), nullptr, set);
    }
    release(points);
    release(normals);
    finish(actor, state, cull(state), distinguish(state));
    append(actor, 0);
}
