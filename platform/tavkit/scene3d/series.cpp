// Shares and series.  complete() checks every index against its data
// before anything is drawn or picked, so a series built from a bad file or
// a program's slip draws nothing instead of reading past an array.  Face
// normals use Newell's method, which gives the right-handed normal of a
// polygon of any size and does not depend on which corner comes first.
#include <tav/series.h>

#include "scene3d/normals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// An adopted array must come from new[] of the same T, because free_ releases it with delete[];
// the lambda is what remembers T. Otherwise the values are copied and the caller keeps its array.
// A count of 0 still allocates one element.
template <class T> void TavShare::take(T* data, int adopt)
{
    if (adopt) {
        data_ = data;
    } else {
        T* copy = new T[count_ ? count_ : 1];
        if (data)
            std::copy(data, data + count_, copy);
        data_ = copy;
    }
    free_ = [](void* p) { delete[] static_cast<T*>(p); };
}

TavShare::TavShare(unsigned count, Tav3dPoint* points, int adopt, int counted)
    : kind_(Points), count_(count), counted_(counted)
{
    take(points, adopt);
}

TavShare::TavShare(unsigned count, TavRGB* colors, int adopt, int counted)
    : kind_(Colors), count_(count), counted_(counted)
{
    take(colors, adopt);
}

TavShare::TavShare(unsigned count, Tav3dVector* normals, int adopt, int counted)
    : kind_(Normals), count_(count), counted_(counted)
{
    take(normals, adopt);
}

TavShare::TavShare(unsigned count, TavTextureUV* textures, int adopt, int counted)
    : kind_(Textures), count_(count), counted_(counted)
{
    take(textures, adopt);
}

TavShare::TavShare(unsigned count, unsigned* indices, int adopt, int counted)
    : kind_(Indices), count_(count), counted_(counted)
{
    take(indices, adopt);
}

TavShare::~TavShare()
{
    if (free_)
        free_(data_);
}

// Only a counted share deletes itself at its last release; any other stays until its owner deletes
// it.
void TavShare::unref()
{
    if (--refs_ <= 0 && counted_)
        delete this;
}

// Type 0 is a grid of a by b cells, 1 one strip, 2 a strips of equal length, 3 a fan, and the rest
// separate faces of a corners. The lower limits on a matter because faceCardinal() divides by it.
TavSeries::TavSeries(unsigned type, unsigned a, unsigned b, unsigned flags)
    : type_(type <= 3 ? type : 4), a_(a), b_(b), flags_(flags)
{
    if (type_ == 4 && a_ < 3)
        a_ = 3;
    if (type_ == 2 && a_ < 1)
        a_ = 1;
}

TavSeries::~TavSeries()
{
    setShares(nullptr, nullptr, nullptr, nullptr, nullptr);
    if (faceNormals_)
        faceNormals_->unref();
}

void TavSeries::setShares(TavShare* points, TavShare* colors, TavShare* normals,
                          TavShare* textures, TavShare* edges)
{
    TavShare* fresh[] = {points, colors, normals, textures, edges};
    TavShare** slots[] = {&points_, &colors_, &normals_, &textures_, &edges_};
    // The new shares are held before the old ones are released, so a share passed in again never
    // drops to zero references and is not deleted between the two steps.
    for (TavShare* s : fresh)
        if (s)
            s->ref();
    for (TavShare** slot : slots)
        if (*slot)
            (*slot)->unref();
    for (int i = 0; i < 5; i++)
        *slots[i] = fresh[i];
    complete_ = 0;
    touch();
    sharesChanged();
}

void TavSeries::setNonIndexed(TavShare* points, TavShare* colors, TavShare* normals,
                              TavShare* textures, TavShare* edges)
{
    indexed_ = 0;
    for (auto& list : lists_)
        list.clear();
    indexCount_ = 0;
    setShares(points, colors, normals, textures, edges);
}

void TavSeries::setIndexed(TavShare* points, TavShare* colors, TavShare* normals,
                           TavShare* textures, TavShare* edges)
{
    setShares(points, colors, normals, textures, edges);
    indexed_ = 1;
}

void TavSeries::setIndex(int, unsigned count, unsigned* points, unsigned* colors,
                         unsigned* normals, unsigned* textures, unsigned* edges)
{
    unsigned* given[] = {points, colors, normals, textures, edges};
    // The one count serves all five lists, so each list given must hold at least that many
    // entries. They are copied, and without a points list the count becomes 0.
    indexCount_ = points ? count : 0;
    for (int i = 0; i < 5; i++) {
        lists_[i].clear();
        // A list equal to the points' is not kept twice.
        if (i > 0 && given[i] == points)
            continue;
        if (given[i])
            lists_[i].assign(given[i], given[i] + indexCount_);
    }
    indexed_ = 1;
    complete_ = 0;
    touch();
    sharesChanged();
}

// An attribute without a list of its own gets the points' list, the very same pointer. Callers
// compare pointers to learn whether one index serves all.
unsigned* TavSeries::list(int which) const
{
    if (!indexed_ || lists_[0].empty())
        return nullptr;
    return lists_[which].empty() ? lists_[0].data() : lists_[which].data();
}

unsigned TavSeries::pointsCardinal() const
{
    return points_ ? points_->count() : 0;
}

unsigned TavSeries::colorsCardinal() const
{
    return colors_ ? colors_->count() : 0;
}

unsigned TavSeries::normalsCardinal() const
{
    return normals_ ? normals_->count() : 0;
}

unsigned TavSeries::texturesCardinal() const
{
    return textures_ ? textures_->count() : 0;
}

Tav3dPoint* TavSeries::points() const
{
    return points_ ? points_->points() : nullptr;
}

TavRGB* TavSeries::colors() const
{
    return colors_ ? colors_->colors() : nullptr;
}

Tav3dVector* TavSeries::normals() const
{
    return normals_ ? normals_->normals() : nullptr;
}

TavTextureUV* TavSeries::textures() const
{
    return textures_ ? textures_->textures() : nullptr;
}

TavShare* TavDrapedTextures(const Tav3dPoint* points, unsigned count, const Tav3dBox& bounds)
{
    // A box that is flat in x or z divides by 1 instead of 0. With bounds from x = 2 and a width
    // of 4, a point at x = 3 gets u = 0.25.
    float width = bounds.width > 0 ? bounds.width : 1, depth = bounds.depth > 0 ? bounds.depth : 1;
    auto* uv = new TavTextureUV[count ? count : 1];
    for (unsigned i = 0; i < count; i++)
        uv[i] = TavTextureUV((points[i].x - bounds.x) / width, (points[i].z - bounds.z) / depth);
    return new TavShare(count, uv, 1, 1);
}

void TavSeries::computeTextureCoordinates(const Tav3dBox* bounds)
{
    Tav3dBox own;
    const Tav3dPoint* p = points();
    unsigned count = pointsCardinal();
    for (unsigned i = 0; !bounds && i < count; i++)
        own.add(p[i]);
    setTextures(TavDrapedTextures(p, count, bounds ? *bounds : own));
}

void TavSeries::setTextures(TavShare* textures)
{
    if (textures)
        textures->ref();
    if (textures_)
        textures_->unref();
    textures_ = textures;
    // With its list gone, the new share is read through the points' index. complete_ stays as it
    // was, and drawPolygons() checks each texture index against the share's count.
    lists_[3].clear();
    touch();
    sharesChanged();
}

TavShare* TavSeries::sharedFaceNormals() const
{
    if (faceNormalsDue_)
        computeFaceNormals();
    return faceNormals_;
}

Tav3dVector* TavSeries::faceNormals() const
{
    TavShare* share = sharedFaceNormals();
    return share ? share->normals() : nullptr;
}

// Ten corners in two strips give a length of 5 and 2 * (5 - 2) = 6 triangles. Ten corners of type
// 4 with a = 4 give 2 faces and leave two corners over; a b other than 0 caps that number.
unsigned TavSeries::faceCardinal() const
{
    if (type_ == 0)
        return a_ * b_;
    unsigned corners = indexed_ ? indexCount_ : pointsCardinal();
    if (type_ == 1 || type_ == 2) {
        unsigned strips = type_ == 1 ? 1 : a_, length = corners / strips;
        return length > 2 ? strips * (length - 2) : 0;
    }
    if (type_ == 3)
        return corners > 2 ? corners - 2 : 0;
    unsigned faces = corners / a_;
    return b_ ? std::min(b_, faces) : faces;
}

unsigned TavSeries::corner(unsigned face, unsigned j) const
{
    return pointAt(cornerPlace(face, j));
}

unsigned TavSeries::pointAt(unsigned place) const
{
    const unsigned* index = list(0);
    return index ? index[place] : place;
}

// For a grid these are the points its cells use; for the other types they are all the points, even
// those no face names.
unsigned TavSeries::facePointCardinal() const
{
    if (type_ != 0)
        return pointsCardinal();
    unsigned long grid = (a_ + 1ul) * (b_ + 1ul);
    return unsigned(std::min<unsigned long>(grid, list(0) ? indexCount_ : pointsCardinal()));
}

unsigned TavSeries::facePoint(unsigned i) const
{
    return type_ == 0 ? pointAt(i) : i;
}

// Gives a place in the index lists, not a point, so that every attribute list can be read at the
// same place. The face must be below faceCardinal(), or the divisors here may be 0. In a grid with
// b = 3, face 4 is row 1, column 1, with corners at places 5, 6, 10 and 9.
unsigned TavSeries::cornerPlace(unsigned face, unsigned j) const
{
    if (type_ == 0) {
        unsigned r = face / b_, c = face % b_, w = b_ + 1;
        static const unsigned dr[4] = {0, 0, 1, 1}, dc[4] = {0, 1, 1, 0};
        return (r + dr[j]) * w + c + dc[j];
    }
    unsigned k;
    if (type_ == 1 || type_ == 2) {
        // Every other triangle of a strip swaps its first two corners, so
        // that all keep the strip's winding.
        unsigned corners = indexed_ ? indexCount_ : pointsCardinal();
        unsigned strips = type_ == 1 ? 1 : a_, length = corners / strips;
        unsigned strip = face / (length - 2), i = face % (length - 2);
        // Face 1 of a strip reads places 2, 1, 3 instead of 1, 2, 3.
        unsigned order = i % 2 && j < 2 ? 1 - j : j;
        k = strip * length + i + order;
    } else if (type_ == 3)
        k = j == 0 ? 0 : face + j;
    else
        k = face * a_ + j;
    return k;
}

bool TavSeries::indicesInRange() const
{
    unsigned limits[] = {pointsCardinal(), colorsCardinal(), normalsCardinal(),
                         texturesCardinal(), 0};
    unsigned long grid = (a_ + 1ul) * (b_ + 1ul);
    if (type_ == 0 && !list(0))
        return grid <= pointsCardinal();
    if (!indexed_)
        return true;
    // A grid with an index list names all its points through it.
    if (type_ == 0 && grid > indexCount_)
        return false;
    if (lists_[0].empty() && indexCount_ > 0)
        return false;
    // An attribute without its own list is checked through the points' list, since that is how it
    // will be read: six normals under an index that names point 6 fail. The edges' list is not
    // checked.
    for (int i = 0; i < 4; i++) {
        const std::vector<unsigned>& list = lists_[i].empty() ? lists_[0] : lists_[i];
        bool present[] = {true, colors_ != nullptr, normals_ != nullptr, textures_ != nullptr};
        if (!present[i])
            continue;
        for (unsigned v : list)
            if (v >= limits[i])
                return false;
    }
    return true;
}

// Everything derived is cleared first, so a failure leaves an empty box and no face normals. Face
// normals are only marked as due here; sharedFaceNormals() computes them at the first request.
int TavSeries::complete()
{
    complete_ = 0;
    if (faceNormals_) {
        faceNormals_->unref();
        faceNormals_ = nullptr;
    }
    faceNormalsDue_ = facesFollowNormals_ = false;
    box_ = Tav3dBox();
    if (!points_ || !indicesInRange())
        return 0;
    const Tav3dPoint* p = points();
    for (unsigned i = 0, n = facePointCardinal(); i < n; i++)
        box_.add(p[facePoint(i)]);
    faceNormalsDue_ = true;
    complete_ = 1;
    touch();
    return 1;
}

void TavSeries::computeFaceNormals() const
{
    faceNormalsDue_ = false;
    const Tav3dPoint* p = points();
    unsigned faces = faceCardinal(), k = vertexPerFace();
    auto* normals = new Tav3dVector[faces ? faces : 1];
    for (unsigned f = 0; f < faces; f++)
        normals[f] = tavkit::faceNormal(p, k, [&](unsigned j) { return corner(f, j); });
    faceNormals_ = new TavShare(faces, normals, 1, 1);
    faceNormals_->ref();
    if (facesFollowNormals_)
        orientFaceNormals();
}

// Adds up the vertex normals at a face's corners and reverses the face normal when it points
// against that sum. Three vertex normals of (0, 0, -1) turn a face normal of (0, 0, 1) round.
// Corners whose normal index is out of range are left out, and a sum of zero changes nothing.
void TavSeries::orientFaceNormals() const
{
    const Tav3dVector* vn = normals();
    Tav3dVector* fn = faceNormals_->normals();
    unsigned faces = faceCardinal(), k = vertexPerFace(), limit = normalsCardinal();
    const unsigned* normalIndex = list(2);
    for (unsigned f = 0; f < faces; f++) {
        double sx = 0, sy = 0, sz = 0;
        for (unsigned j = 0; j < k; j++) {
            unsigned v = normalIndex ? normalIndex[cornerPlace(f, j)] : corner(f, j);
            if (v >= limit)
                continue;
            sx += vn[v].x, sy += vn[v].y, sz += vn[v].z;
        }
        if (sx * fn[f].x + sy * fn[f].y + sz * fn[f].z < 0)
            fn[f] = Tav3dVector(-fn[f].x, -fn[f].y, -fn[f].z);
    }
}

// The flag makes a later computeFaceNormals() orient its result; face normals that already exist
// are oriented at once. A series without vertex normals succeeds unchanged.
int TavSeries::completeNormals()
{
    if (!complete_ && !complete())
        return 0;
    if (!normals())
        return 1;
    facesFollowNormals_ = true;
    if (faceNormals_ && !faceNormalsDue_)
        orientFaceNormals();
    touch();
    return 1;
}
