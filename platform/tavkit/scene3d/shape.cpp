// Tav3dShape: drawing, picking and the .tav record of a series, and the
// sphere and cube series.
//
// Drawing takes the fast path of vertex arrays whenever one index serves
// points, colours and normals and the shading is smooth: a grid becomes one
// triangle strip per row of cells (the strips' index list is built once per
// grid size), a list of triangles or quadrilaterals one glDrawElements.
// Flat shading, separate index lists or a table of part materials go face
// by face with the face normals of complete().  Subclasses draw and pick
// their parts as ranges of faces.
//
// The series record, after the Tav3dActor one:
//   Tav3dShape 1 "Class" type a b flags indexed
//   points N x y z ...  colors N r g b ...  normals N x y z ...
//   textures N u v ...  index N i ...  colorIndex N ...  normalIndex N ...
//   textureIndex N ...
// or "Tav3dShape 0" for a shape without series.  Every index is checked
// against its data before the shape is accepted.  The series' class name
// is new in the second version of the format: older files hold plain
// series.  A series read back, or copied, is of its class when the
// toolkit can rebuild that class from the data alone (a cube, a sphere,
// a polygon); any other class (a surface of revolution, a program's own)
// comes back as a series that keeps the class's name, so that picks
// report it and the file saves to the same bytes.
#include "scene3d/render.h"

#include <tav/director.h>
#include <tav/revolution.h>
#include <tav/scene.h>
#include <tav/shape.h>
#include <tav/stream.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The most vertices or indices a file may announce: beyond any shape the
// toolkit draws, and small enough that a hostile count cannot exhaust
// memory before the data runs out.
constexpr unsigned long largestCount = 1ul << 24;

// Stands in for a series class that cannot be rebuilt from its data, keeping its name. The pointer
// className() returns lives only as long as the series.
class NamedSeries : public TavSeries
{
public:
    NamedSeries(const std::string& name, unsigned type, unsigned a, unsigned b, unsigned flags)
        : TavSeries(type, a, b, flags), name_(name)
    {
    }
    const char* className() const override { return name_.c_str(); }

private:
    std::string name_;
};

Tav3dBox boundsOf(const Tav3dPoint* points, unsigned count)
{
    Tav3dBox box;
    for (unsigned i = 0; points && i < count; i++)
        box.add(points[i]);
    return box;
}

// An empty series of the class, for the points it will be given; the
// layout must be the one the class makes.
TavSeries* seriesOfClass(const std::string& name, unsigned type, unsigned a, unsigned b,
                         unsigned flags, const Tav3dPoint* points, unsigned count)
{
    // The constructors below store only what they are given, so the box of the points has to yield
    // the corner and sizes of a cube, or the centre and radius of a sphere.
    Tav3dBox box = boundsOf(points, count);
    if (name == "TavCube" && type == 4 && a == 4 && b == 0 && flags == 1)
        return new TavCube(Tav3dPoint(box.x, box.y, box.z),
                           Tav3dVector(box.width, box.height, box.depth));
    if (name == "TavSphere" && type == 4 && a == 3 && b == 0 && flags == 1) {
        // make() lays out rings + 1 rows of 2 rings + 1 points, from pole
        // to pole along y.
        unsigned rings = 4;
        // Finds the resolution from the number of points: 45 points stop at once at 4 rings (5 *
        // 9), and 66 stop at 5 (6 * 11). The search starts at the smallest resolution the
        // TavSphere constructor allows.
        while ((rings + 1) * (2 * rings + 1) < count)
            rings++;
        // The radius comes from the height because the poles lie exactly one radius above and
        // below the centre. The width reaches the full diameter only when a row of points falls on
        // the equator, which an odd number of rings does not give.
        return new TavSphere(box.height / 2,
                             Tav3dPoint(box.x + box.width / 2, box.y + box.height / 2,
                                        box.z + box.depth / 2),
                             rings);
    }
    // A polygon's face size follows its points.
    if (name == "TavPolygon" && type == 4 && b == 1 && flags == 0)
        return new TavPolygon;
    if (name.empty() || name == "TavSeries")
        return new TavSeries(type, a, b, flags);
    return new NamedSeries(name, type, a, b, flags);
}

// An adopt of 0 makes the new share copy the array, so original and copy never share data. Being
// counted, the new share is deleted when the series that holds it lets go.
template <class T> TavShare* cloneShare(const TavShare* share, T* (TavShare::*data)() const)
{
    return share ? new TavShare(share->count(), (share->*data)(), 0, 1) : nullptr;
}

// Copies the data but not what is derived from it: the box and face normals are worked out again,
// and only when the original was complete. That has to come last, since setting shares or an index
// clears the completed state.
TavSeries* cloneSeries(const TavSeries* s)
{
    if (!s)
        return nullptr;
    auto* copy = seriesOfClass(s->className(), s->type(), s->countA(), s->countB(), s->flags(),
                               s->points(), s->pointsCardinal());
    TavShare* shares[] = {cloneShare(s->sharedPoints(), &TavShare::points),
                          cloneShare(s->sharedColors(), &TavShare::colors),
                          cloneShare(s->sharedNormals(), &TavShare::normals),
                          cloneShare(s->sharedTextures(), &TavShare::textures)};
    if (s->isIndexed()) {
        copy->setIndexed(shares[0], shares[1], shares[2], shares[3], nullptr);
        // An attribute that follows the points' list hands over that same pointer here, which
        // setIndex() recognises, so the copy keeps no second list either.
        copy->setIndex(1, s->cardinal(), s->pointsIndex(), s->colorsIndex(), s->normalsIndex(),
                       s->texturesIndex(), nullptr);
    } else
        copy->setNonIndexed(shares[0], shares[1], shares[2], shares[3], nullptr);
    if (s->isComplete()) {
        copy->complete();
        copy->completeNormals();
    }
    return copy;
}

// Makes each triangle of the index list turn its front away from the
// centre, for convex shapes built without care for the winding.
void orientOutward(std::vector<unsigned>& index, const std::vector<Tav3dPoint>& p,
                   const Tav3dPoint& centre)
{
    for (std::size_t f = 0; f + 2 < index.size(); f += 3) {
        const Tav3dPoint &a = p[index[f]], &b = p[index[f + 1]], &c = p[index[f + 2]];
        // The cross product of two edges gives the triangle's front, and the offset of its middle
        // from the centre gives the outward direction. About the origin, (0, 0, 1), (0, 1, 1), (1,
        // 0, 1) has the product (0, 0, -1) and the offset (1/3, 1/3, 1); their dot product is -1,
        // so the last two corners are swapped. A triangle without area gives 0 and stays as it is.
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        double ox = (a.x + b.x + c.x) / 3 - centre.x, oy = (a.y + b.y + c.y) / 3 - centre.y,
               oz = (a.z + b.z + c.z) / 3 - centre.z;
        if (nx * ox + ny * oy + nz * oz < 0)
            std::swap(index[f + 1], index[f + 2]);
    }
}

// Copies the vector into an array from new[], which is what an adopting share must be given. An
// empty vector makes a share with a count of 0, not a null one.
template <class T>
TavShare* shareOf(std::vector<T>& data)
{
    T* array = new T[data.empty() ? 1 : data.size()];
    std::copy(data.begin(), data.end(), array);
    return new TavShare(unsigned(data.size()), array, 1, 1);
}

// Reads "word N" and N values of the element type, as a share; null for 0.
template <class T>
bool readShare(TavIStream& in, const char* word, unsigned width, TavShare*& share)
{
    share = nullptr;
    unsigned long n = 0;
    // The limit is applied to the count before the vector is sized by it.
    if (!in.expect(word) || !in.getCount(n, largestCount))
        return false;
    if (n == 0)
        return true;
    std::vector<T> data(n);
    for (T& v : data) {
        // Treats each element as a run of width floats, so T must be laid out as exactly that:
        // three for points, colours and normals, two for texture coordinates.
        float* f = reinterpret_cast<float*>(&v);
        for (unsigned i = 0; i < width; i++)
            in.get(f[i]);
        // Checked after every element, so that a file that ends early stops the loop there instead
        // of running on to the announced count.
        if (!in.ok())
            return false;
    }
    share = shareOf(data);
    return true;
}

// A count of 0 succeeds with an empty list, which the caller takes to mean that the attribute
// follows the points' index. After a failure the list may be partly filled and must not be used.
bool readIndex(TavIStream& in, const char* word, std::vector<unsigned>& list)
{
    unsigned long n = 0;
    list.clear();
    if (!in.expect(word) || !in.getCount(n, largestCount))
        return false;
    list.resize(n);
    for (unsigned& v : list)
        if (!in.get(v))
            return false;
    return true;
}

// The count is in elements, not numbers: four points of width 3 write the count 4 and then 12
// values. The data may be null when the count is 0.
void writeFloats(TavOStream& out, const char* word, unsigned count, const float* data,
                 unsigned width)
{
    out.word(word).put(count);
    for (unsigned i = 0; i < count * width; i++)
        out.put(double(data[i]));
    out.newline();
}

// A null list is written as a count of 0, which readIndex() turns back into an empty list.
void writeIndex(TavOStream& out, const char* word, unsigned count, const unsigned* list)
{
    out.word(word).put(list ? count : 0u);
    for (unsigned i = 0; list && i < count; i++)
        out.put(list[i]);
    out.newline();
}

// Whether the ray from -> to (beyond from) meets the box, grown a little so
// that faces lying in one of its planes are kept: the slab test, which
// spares the face loop for the pointer off a large shape.
bool rayMeetsBox(const Tav3dPoint& from, const Tav3dPoint& to, const Tav3dBox& box)
{
    if (box.empty)
        return false;
    // Both limits are in units of the distance from -> to. Starting near at 0 drops boxes wholly
    // behind from, while the large far keeps those that lie beyond to.
    double near = 0, far = 1e30;
    const float origin[3] = {from.x, from.y, from.z};
    const double direction[3] = {double(to.x) - from.x, double(to.y) - from.y,
                                 double(to.z) - from.z};
    const float low[3] = {box.x, box.y, box.z};
    const float size[3] = {box.width, box.height, box.depth};
    for (int axis = 0; axis < 3; axis++) {
        // The margin grows with the side: 0.0001 for a flat box, 0.001 for a side of 9.
        double margin = 1e-4 * (1 + size[axis]);
        double a = low[axis] - margin, b = low[axis] + size[axis] + margin;
        // A ray parallel to this pair of planes would divide by zero. It either runs between them
        // all the way, and the axis sets no limit, or it misses the box.
        if (direction[axis] == 0) {
            if (origin[axis] < a || origin[axis] > b)
                return false;
            continue;
        }
        double t0 = (a - origin[axis]) / direction[axis], t1 = (b - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        // Each axis narrows the stretch of the ray that lies between its planes. Once the latest
        // entry is past the earliest exit, no point of the ray is inside all three pairs.
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return false;
    }
    return true;
}

} // namespace

// The shape takes the series over: the destructor and setSeries() delete it, so it must come from
// new and belong to no other shape.
Tav3dShape::Tav3dShape(TavDirector* director, TavMakeUp* makeUp, TavSeries* series)
    : Tav3dActor(director, makeUp), series_(series)
{
}

// The copy gets a series of its own, but the materials table is copied as pointers, so both shapes
// refer to the same materials.
Tav3dShape::Tav3dShape(const Tav3dShape& other)
    : Tav3dActor(other), series_(cloneSeries(other.series_)), materials_(other.materials_)
{
}

// The fields are read in the order write() puts them, so the two must change together. The series
// is attached only in the last line, after every check has passed.
Tav3dShape::Tav3dShape(TavIStream& in) : Tav3dActor(in)
{
    int present = 0;
    if (!in.expect("Tav3dShape") || !in.get(present) || !present)
        return;
    std::string className = "TavSeries";
    if (in.version >= 2)
        in.getString(className);
    unsigned type = 0, a = 0, b = 0, flags = 0;
    int indexed = 0;
    in.get(type), in.get(a), in.get(b), in.get(flags), in.get(indexed);
    if (!in.ok())
        return;
    if (type > 4 || (type == 0 && (unsigned long)(a + 1) * (b + 1) > largestCount)) {
        in.fail("bad series type %u or size %u by %u", type, a, b);
        return;
    }
    TavShare* shares[4] = {};
    // The chain stops at the first share that fails, and those after it stay null.
    bool ok = readShare<Tav3dPoint>(in, "points", 3, shares[0]) &&
              readShare<TavRGB>(in, "colors", 3, shares[1]) &&
              readShare<Tav3dVector>(in, "normals", 3, shares[2]) &&
              readShare<TavTextureUV>(in, "textures", 2, shares[3]);
    std::vector<unsigned> lists[4];
    const char* words[] = {"index", "colorIndex", "normalIndex", "textureIndex"};
    for (int i = 0; ok && i < 4; i++)
        ok = readIndex(in, words[i], lists[i]);
    // setIndex() copies the same number of entries from every list, so a shorter one would be read
    // past its end. An empty list is allowed and follows the points' index.
    for (int i = 1; ok && i < 4; i++)
        if (!lists[i].empty() && lists[i].size() != lists[0].size()) {
            in.fail("index lists of different lengths");
            ok = false;
        }
    // Built even when the read has already failed, so that the shares read so far have an owner
    // that releases them when it is deleted below.
    TavSeries* series = seriesOfClass(className, type, a, b, flags,
                                      shares[0] ? shares[0]->points() : nullptr,
                                      shares[0] ? shares[0]->count() : 0);
    if (indexed) {
        series->setIndexed(shares[0], shares[1], shares[2], shares[3], nullptr);
        auto listOr = [&](int i) { return lists[i].empty() ? nullptr : lists[i].data(); };
        // Lists of different lengths have failed the read: none is handed on.
        if (ok && !lists[0].empty())
            series->setIndex(1, unsigned(lists[0].size()), lists[0].data(), listOr(1), listOr(2),
                             listOr(3), nullptr);
    } else
        series->setNonIndexed(shares[0], shares[1], shares[2], shares[3], nullptr);
    // complete() tests attributes only through an index list. Without one, colours are read by
    // point number, so too few of them have to be caught here: eight points with five colours are
    // refused.
    if (ok && (!series->complete() || !series->completeNormals() ||
               (series->colorsCardinal() > 0 && !indexed &&
                series->colorsCardinal() < series->pointsCardinal()))) {
        in.fail("an index points past the series' data");
        ok = false;
    }
    if (!ok) {
        // Shares not yet held by the series go with it or alone.
        delete series;
        return;
    }
    series_ = series;
}

Tav3dShape::~Tav3dShape()
{
    // Hits carry a pointer to the series in their geometry, so the director has to drop picks that
    // refer to it before the series is deleted.
    if (director())
        director()->forgetPicked(nullptr, series_);
    delete series_;
}

namespace {

// The series was handed over to the shape, so one that is refused has to be deleted here. The set
// then starts without a series.
TavSeries* onlyStrips(TavSeries* series)
{
    if (Tav3dTriangleStripSet::holdsStrips(series))
        return series;
    delete series;
    return nullptr;
}

} // namespace

Tav3dTriangleStripSet::Tav3dTriangleStripSet(TavDirector* director, TavMakeUp* makeUp,
                                             TavSeries* strips)
    : Tav3dShape(director, makeUp, onlyStrips(strips))
{
}

// The type can be tested only after the base class has read the series; a wrong one fails the
// stream, and the series stays with the shape, which deletes it.
Tav3dTriangleStripSet::Tav3dTriangleStripSet(TavIStream& in) : Tav3dShape(in)
{
    if (in.ok() && series() && !holdsStrips(series()))
        in.fail("a triangle strip set holds a series of type %u", series()->type());
}

TavClassInfo* Tav3dTriangleStripSet::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dTriangleStripSet");
    return info;
}

int Tav3dTriangleStripSet::holdsStrips(const TavSeries* series)
{
    return series && (series->type() == 1 || series->type() == 2);
}

// Type 1 is always a single strip; type 2 keeps the number of strips in its first count.
unsigned Tav3dTriangleStripSet::strips() const
{
    const TavSeries* s = series();
    return !s ? 0 : s->type() == 1 ? 1 : s->countA();
}

TavClassInfo* Tav3dShape::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dShape");
    return info;
}

void Tav3dShape::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    const TavSeries* s = series_;
    if (!s) {
        out.word("Tav3dShape").put(0).newline();
        return;
    }
    out.word("Tav3dShape").put(1).putString(s->className()).put(s->type());
    out.put(s->countA()).put(s->countB());
    out.put(s->flags()).put(s->isIndexed()).newline();
    writeFloats(out, "points", s->pointsCardinal(), &s->points()->x, 3);
    writeFloats(out, "colors", s->colorsCardinal(), s->colors() ? &s->colors()->red : nullptr, 3);
    writeFloats(out, "normals", s->normalsCardinal(), s->normals() ? &s->normals()->x : nullptr, 3);
    writeFloats(out, "textures", s->texturesCardinal(), s->textures() ? &s->textures()->u : nullptr, 2);
    unsigned n = s->cardinal();
    const unsigned* points = s->pointsIndex();
    // A list that is really the points' own is written as a count of 0. Read back, it follows the
    // points again, and saving once more gives the same record.
    auto own = [&](const unsigned* list) { return list == points ? nullptr : list; };
    writeIndex(out, "index", n, points);
    writeIndex(out, "colorIndex", n, own(s->colorsIndex()));
    writeIndex(out, "normalIndex", n, own(s->normalsIndex()));
    writeIndex(out, "textureIndex", n, own(s->texturesIndex()));
}

void Tav3dShape::setSeries(TavSeries* series)
{
    // Setting the series already held must stop here, since going on would delete it and then keep
    // the dead pointer.
    if (series == series_)
        return;
    if (director())
        director()->forgetPicked(nullptr, series_);
    delete series_;
    series_ = series;
    // The strips are matched to a series by version number alone, and the new series may have the
    // same number as the old one. Without this reset a grid could be drawn with the strips of the
    // previous series.
    stripsVersion_ = noStrips;
    changed();
}

void Tav3dShape::takeAPicture()
{
    if (series_)
        series_->touch();
    changed();
}

// Completes the series if need be, so the box is right before the first drawing. A shape without a
// series, or whose series fails its checks, answers with an empty box. With placed set, the box is
// carried through the shape's matrix; otherwise it is in the shape's own coordinates.
Tav3dBox Tav3dShape::bbox3d(int placed) const
{
    if (!series_)
        return Tav3dBox();
    if (!series_->isComplete())
        series_->complete();
    return placed ? matrix_.apply(series_->bbox()) : series_->bbox();
}

// What can be hit follows the front style: whole faces when filled, otherwise edges or corners
// within the tolerance. Unlike bbox3d() this does not complete the series, so a shape not yet
// drawn or measured may not be hit. intersectFaces() takes the world ray and converts it itself;
// intersectStyled() expects it converted.
int Tav3dShape::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo, float tolerance,
                          TavHit& hit) const
{
    if (!series_ || !series_->isComplete() || frontStyle() == TavStyleEmpty)
        return 0;
    if (frontStyle() == TavStyleFilled)
        return intersectFaces(worldFrom, worldTo, 0, series_->faceCardinal(), hit);
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    return intersectStyled(from, to, tolerance, hit) ? finishHit(worldFrom, worldTo, hit) : 0;
}

// Tests only faces first to first + count - 1, cut off at the last face, and reports the nearest.
// Both ends of the ray are moved into the shape's coordinates, so the parameter t found there also
// holds for the world ray that finishHit() uses.
int Tav3dShape::intersectFaces(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo,
                               unsigned first, unsigned count, TavHit& hit) const
{
    if (!series_ || !series_->isComplete())
        return 0;
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    if (!rayMeetsBox(from, to, series_->bbox()))
        return 0;
    const Tav3dPoint* p = series_->points();
    unsigned end = std::min(series_->faceCardinal(), first + count), k = series_->vertexPerFace();
    double best = -1;
    unsigned long bestFace = 0;
    for (unsigned f = first; f < end; f++) {
        const Tav3dPoint& a = p[series_->corner(f, 0)];
        // Splits the face into triangles around its corner 0: a quadrilateral tests corners 0, 1,
        // 2 and then 0, 2, 3. This covers a convex face exactly.
        for (unsigned j = 1; j + 1 < k; j++) {
            double t = tavkit::rayTriangle(from, to, a, p[series_->corner(f, j)],
                                           p[series_->corner(f, j + 1)]);
            // A negative t counts as a miss. When two faces are met at the same t, the one with
            // the lower number is kept.
            if (t >= 0 && (best < 0 || t < best))
                best = t, bestFace = f;
        }
    }
    if (best < 0)
        return 0;
    hit.distance = float(best);
    hit.face = bestFace;
    hit.kind = TavPickFace;
    hit.pointIndex = -1;
    return finishHit(worldFrom, worldTo, hit);
}

// Keeps the pointers and not the materials, which the destructor does not delete, so they must
// outlive their use by the shape. A table that is not empty also takes drawing off the vertex
// arrays.
void Tav3dShape::materials(const std::vector<TavMaterial*>& table)
{
    materials_ = table;
    changed();
}

// The distance is the parameter along from -> to, not a length. From z = 10 to z = 0, a distance
// of 0.25 puts the point at z = 7.5. It returns 1 so that callers can pass the result straight on.
int Tav3dShape::finishHit(const Tav3dPoint& from, const Tav3dPoint& to, TavHit& hit) const
{
    double t = hit.distance;
    hit.geometry = series_;
    hit.point = Tav3dPoint(float(from.x + (to.x - from.x) * t), float(from.y + (to.y - from.y) * t),
                           float(from.z + (to.z - from.z) * t));
    return 1;
}

// Edges (style 2) or corners (style 1) met within the tolerance, the
// tolerance being in world units: the local ray keeps the parameter t, and
// distances are measured in local units, which the shape's scale changes
// little for the shapes that are picked this way.
int Tav3dShape::intersectStyled(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                                TavHit& hit) const
{
    const Tav3dPoint* p = series_->points();
    unsigned faces = series_->faceCardinal(), k = series_->vertexPerFace();
    double best = -1;
    if (frontStyle() == TavStyleLines) {
        for (unsigned f = 0; f < faces; f++)
            for (unsigned j = 0; j < k; j++) {
                double t;
                Tav3dPoint closest;
                double d = tavkit::raySegment(from, to, p[series_->corner(f, j)],
                                              p[series_->corner(f, (j + 1) % k)], t, closest);
                // An edge shared by two faces is met twice at practically the same t. The small
                // step demanded of a nearer hit keeps rounding from moving it to the later face.
                if (d <= tolerance && (best < 0 || t < best - 1e-9)) {
                    best = t;
                    hit.face = f;
                }
            }
        hit.kind = TavPickLine;
        hit.pointIndex = -1;
    } else {
        double dx = double(to.x) - from.x, dy = double(to.y) - from.y, dz = double(to.z) - from.z;
        double length2 = dx * dx + dy * dy + dz * dz;
        // The length is a divisor below, and a ray whose ends coincide has no direction to pick
        // along.
        if (length2 <= 0)
            return 0;
        for (unsigned i = 0, n = series_->facePointCardinal(); i < n; i++) {
            unsigned v = series_->facePoint(i);
            // Projects the corner onto the ray; t is where the ray passes closest to it. Corners
            // behind from are skipped, while those beyond to still count.
            double t = ((p[v].x - from.x) * dx + (p[v].y - from.y) * dy + (p[v].z - from.z) * dz) /
                       length2;
            if (t < 0)
                continue;
            double ex = from.x + dx * t - p[v].x, ey = from.y + dy * t - p[v].y,
                   ez = from.z + dz * t - p[v].z;
            if (std::sqrt(ex * ex + ey * ey + ez * ez) <= tolerance && (best < 0 || t < best)) {
                best = t;
                // Stores the number of the point in the series' data, not its rank among the face
                // points, which differ in a grid with an index list.
                hit.pointIndex = long(v);
            }
        }
        hit.kind = TavPickPoint;
        hit.face = 0;
    }
    if (best < 0)
        return 0;
    hit.distance = float(best);
    return 1;
}

void Tav3dShape::drawImmediate(const TavScene* scene) const
{
    TavSeries* s = series_;
    // Completes the series at its first drawing; one that fails its checks draws nothing, and no
    // OpenGL state has been touched yet.
    if (!s || (!s->isComplete() && !s->complete()))
        return;
    const Tav3dPoint* points = s->points();
    const TavRGB* colors = s->colors();
    const Tav3dVector* normals = s->normals();
    bool lit = tavkit::applyLook(*this, *scene, colors != nullptr);
    bool textured = isTextured() && scene->isTextureAllowed() && makeUp() &&
                    tavkit::applyTexture(makeUp()->texture, s->bbox(), s->textures());
    glPushMatrix();
    tavkit::multiply(&matrix_);
    tavkit::applyFaceStyles(*this);
    // OpenGL transforms normals by the matrix too, so a shape that is scaled would be lit wrongly
    // unless they are brought back to unit length.
    if (lit)
        glEnable(GL_NORMALIZE);
    unsigned faces = s->faceCardinal(), k = s->vertexPerFace();
    bool arrays = s->type() == 0 || s->type() == 4;
    const unsigned* index = s->pointsIndex();
    // Comparing pointers is enough, because an attribute without its own list answers with the
    // points' list. Vertex arrays take a single index for all attributes, so truly separate lists
    // cannot use them.
    bool oneIndex = !s->isIndexed() ||
                    (s->colorsIndex() == index && s->normalsIndex() == index);
    // With arrays enabled OpenGL fetches a colour and a normal for every vertex it is told to
    // draw, without checking lengths. Arrays shorter than the points go face by face, where each
    // index is tested first. So does a lit shape without vertex normals, which needs one normal
    // for a whole face.
    bool colorsFit = !colors || s->colorsCardinal() >= s->pointsCardinal();
    bool normalsFit = !normals || s->normalsCardinal() >= s->pointsCardinal();
    // Texture coordinates of the vertices are given face by face.
    if (arrays && isSmooth() && oneIndex && colorsFit && normalsFit && (normals || !lit) &&
        materials_.empty() && !(textured && s->textures())) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, points);
        if (colors) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(3, GL_FLOAT, 0, colors);
        }
        if (lit) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, normals);
        }
        if (s->type() == 0) {
            unsigned rows = s->rows(), columns = s->columns(), width = columns + 1;
            if (stripsVersion_ != s->version()) {
                // Row r's strip runs (r + 1, c), (r, c) for each column, so
                // that every triangle keeps the cells' winding.
                strips_.resize(std::size_t(rows) * 2 * width);
                // One row of two cells has points 0 to 2 in its upper row and 3 to 5 in the lower,
                // and gives 3, 0, 4, 1, 5, 2. facePoint() has already applied the grid's index
                // list, so the strips name points directly.
                unsigned* out = strips_.data();
                for (unsigned r = 0; r < rows; r++)
                    for (unsigned c = 0; c < width; c++) {
                        *out++ = s->facePoint((r + 1) * width + c);
                        *out++ = s->facePoint(r * width + c);
                    }
                stripsVersion_ = s->version();
            }
            for (unsigned r = 0; r < rows; r++)
                glDrawElements(GL_TRIANGLE_STRIP, GLsizei(2 * width), GL_UNSIGNED_INT,
                               strips_.data() + std::size_t(r) * 2 * width);
        } else if (k == 3 || k == 4) {
            // Triangles and quadrilaterals go out in one call because their mode fixes the number
            // of corners. Larger faces need a call each, since GL_POLYGON draws a single polygon.
            GLenum mode = k == 3 ? GL_TRIANGLES : GL_QUADS;
            if (index)
                glDrawElements(mode, GLsizei(faces * k), GL_UNSIGNED_INT, index);
            else
                glDrawArrays(mode, 0, GLsizei(faces * k));
        } else
            for (unsigned f = 0; f < faces; f++) {
                if (index)
                    glDrawElements(GL_POLYGON, GLsizei(k), GL_UNSIGNED_INT, index + f * k);
                else
                    glDrawArrays(GL_POLYGON, GLint(f * k), GLsizei(k));
            }
        // Disabling an array that was never enabled has no effect, so there is no need to remember
        // which of them were in use.
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
    } else
        drawPolygons(lit, 0, faces);
    glDisable(GL_NORMALIZE);
    tavkit::endFaceStyles();
    // Drawn before the matrix is popped, because the normals and face centres are in the shape's
    // own coordinates.
    if (hasUserProperty(TavGetKey("_TavShowFaceNormal_", 1)))
        drawFaceNormals(scene);
    glPopMatrix();
    if (textured)
        tavkit::endTexture();
}

// Draws a range of faces under a look of its own, for shapes whose parts differ. It goes face by
// face whatever the shading, and the range is cut off at the last face. A null look leaves the
// faces without texture.
void Tav3dShape::drawFaces(const TavScene* scene, const TavMakeUp* look, unsigned first,
                           unsigned count) const
{
    TavSeries* s = series_;
    if (!s || (!s->isComplete() && !s->complete()))
        return;
    bool lit = tavkit::applyLook(*this, look, *scene, s->colors() != nullptr, true);
    bool textured = isTextured() && scene->isTextureAllowed() && look &&
                    tavkit::applyTexture(look->texture, s->bbox(), s->textures());
    glPushMatrix();
    tavkit::multiply(&matrix_);
    tavkit::applyFaceStyles(*this);
    if (lit)
        glEnable(GL_NORMALIZE);
    drawPolygons(lit, first, std::min(s->faceCardinal(), first + count));
    glDisable(GL_NORMALIZE);
    tavkit::endFaceStyles();
    glPopMatrix();
    if (textured)
        tavkit::endTexture();
}

// Face by face, with the part materials when the shape has them.
void Tav3dShape::drawPolygons(bool lit, unsigned first, unsigned end) const
{
    const TavSeries* s = series_;
    const Tav3dPoint* points = s->points();
    const TavRGB* colors = s->colors();
    const Tav3dVector* normals = s->normals();
    const Tav3dVector* faceNormals = s->faceNormals();
    unsigned faces = s->faceCardinal(), k = s->vertexPerFace();
    const TavTextureUV* textures = s->textures();
    const unsigned* colorIndex = s->colorsIndex();
    const unsigned* normalIndex = s->normalsIndex();
    const unsigned* textureIndex = s->texturesIndex();
    unsigned colorLimit = s->colorsCardinal(), normalLimit = s->normalsCardinal();
    unsigned textureLimit = s->texturesCardinal();
    bool vertexNormals = isSmooth() && normals;
    const TavMaterial* current = nullptr;
    for (unsigned f = first; f < end; f++) {
        if (!materials_.empty()) {
            // Spreads the table evenly over all the faces: with two materials and six faces, faces
            // 0 to 2 take the first and 3 to 5 the second. The share is taken of the whole series
            // and not of the range drawn, so a face has the same material in either case.
            const TavMaterial* m = materials_[std::size_t(f) * materials_.size() / faces];
            // A material is applied only where it changes from the face before. A null entry
            // applies nothing, so its faces keep what was set last.
            if (m && m != current)
                tavkit::applyMaterial(*m, lit);
            current = m;
        }
        glBegin(GL_POLYGON);
        if (lit && !vertexNormals)
            glNormal3fv(&faceNormals[f].x);
        for (unsigned j = 0; j < k; j++) {
            // The place is where the corner stands in the index lists, and v is the point found
            // there. If place 7 names point 2, the colour is number colorIndex[7] when there is a
            // colour list, and number 2 when there is none.
            unsigned place = s->cornerPlace(f, j), v = s->corner(f, j);
            unsigned ci = colorIndex ? colorIndex[place] : v;
            unsigned ni = normalIndex ? normalIndex[place] : v;
            unsigned ti = textureIndex ? textureIndex[place] : v;
            // Attributes out of range are skipped, and the vertex then takes whichever value is
            // current in OpenGL. The vertex call has to come last, since it picks up the current
            // colour, texture coordinate and normal.
            if (colors && ci < colorLimit)
                glColor3fv(&colors[ci].red);
            if (textures && ti < textureLimit)
                glTexCoord2fv(&textures[ti].u);
            if (lit && vertexNormals && ni < normalLimit)
                glNormal3fv(&normals[ni].x);
            glVertex3fv(&points[v].x);
        }
        glEnd();
    }
}

// Each face's normal, unlit in the scene's foreground (else white), from
// the face's centre, a tenth of the shape's largest side long.
void Tav3dShape::drawFaceNormals(const TavScene* scene) const
{
    const Tav3dVector* normals = series_->faceNormals();
    const Tav3dPoint* p = series_->points();
    if (!normals)
        return;
    const Tav3dBox& box = series_->bbox();
    float length = 0.1f * std::max(box.width, std::max(box.height, box.depth));
    unsigned k = series_->vertexPerFace();
    // The lines carry no normals of their own, so with lighting on they would be shaded by
    // whichever normal was set last.
    glDisable(GL_LIGHTING);
    TavRGB color = scene->getForeground() ? scene->getForeground()->rgb() : TavRGB(1, 1, 1);
    glColor3f(color.red, color.green, color.blue);
    glBegin(GL_LINES);
    for (unsigned f = 0, faces = series_->faceCardinal(); f < faces; f++) {
        Tav3dPoint c;
        for (unsigned j = 0; j < k; j++) {
            const Tav3dPoint& v = p[series_->corner(f, j)];
            c.x += v.x / float(k), c.y += v.y / float(k), c.z += v.z / float(k);
        }
        glVertex3f(c.x, c.y, c.z);
        glVertex3f(c.x + normals[f].x * length, c.y + normals[f].y * length,
                   c.z + normals[f].z * length);
    }
    glEnd();
}

// Type 4 with three corners and flags 1 is the layout seriesOfClass() looks for when it rebuilds a
// sphere, so the two must stay in step. So must the least resolution of 4.
TavSphere::TavSphere(float radius, const Tav3dPoint& centre, unsigned resolution)
    : TavSeries(4, 3, 0, 1), radius_(radius), centre_(centre),
      resolution_(std::max(4u, resolution))
{
}

// Lays out rings + 1 rows of points from pole to pole. Each row ends with a second copy of its
// first position, so resolution 4 gives 5 rows of 9, or 45 points. The unit normal is computed
// first, and the point is the centre plus the radius times it.
void TavSphere::make()
{
    unsigned rings = resolution_, around = 2 * resolution_;
    std::vector<Tav3dPoint> points;
    std::vector<Tav3dVector> normals;
    for (unsigned i = 0; i <= rings; i++) {
        double theta = M_PI * i / rings;
        for (unsigned j = 0; j <= around; j++) {
            double phi = 2 * M_PI * j / around;
            Tav3dVector n(float(std::sin(theta) * std::cos(phi)), float(std::cos(theta)),
                          float(std::sin(theta) * std::sin(phi)));
            normals.push_back(n);
            points.emplace_back(centre_.x + radius_ * n.x, centre_.y + radius_ * n.y,
                                centre_.z + radius_ * n.z);
        }
    }
    std::vector<unsigned> index;
    unsigned width = around + 1;
    for (unsigned i = 0; i < rings; i++)
        for (unsigned j = 0; j < around; j++) {
            // Each cell has corners a, b above and c, d below. In the first row a and b are both
            // at the pole, and in the last row c and d are, so the triangle that would have no
            // area is left out. Resolution 4 gives 8 * (1 + 2 + 2 + 1) = 48 triangles.
            unsigned a = i * width + j, b = a + 1, c = a + width, d = c + 1;
            if (i > 0)
                index.insert(index.end(), {a, c, b});
            if (i + 1 < rings)
                index.insert(index.end(), {b, c, d});
        }
    orientOutward(index, points, centre_);
    // The order matters: setIndexed() and setIndex() both clear the completed state, and the face
    // normals can follow the vertex normals only after both are in place.
    setIndexed(shareOf(points), nullptr, shareOf(normals), nullptr, nullptr);
    setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
    complete();
    completeNormals();
}

// The four-cornered layout with flags 1 is what seriesOfClass() tests for a cube, so a change here
// must be made there too.
TavCube::TavCube(const Tav3dPoint& corner, const Tav3dVector& sizes)
    : TavSeries(4, 4, 0, 1), corner_(corner), sizes_(sizes)
{
}

void TavCube::make()
{
    std::vector<Tav3dPoint> points;
    std::vector<Tav3dVector> normals;
    std::vector<unsigned> index;
    // Six quadrilaterals, so that a wireframe shows no diagonals; each has
    // its own four corners, so that it shades flat.
    for (int axis = 0; axis < 3; axis++)
        for (int side = 0; side < 2; side++) {
            unsigned first = unsigned(points.size());
            // Writing through the address of x relies on x, y and z lying one after another in the
            // vector.
            Tav3dVector n;
            (&n.x)[axis] = side ? 1.0f : -1.0f;
            for (int corner = 0; corner < 4; corner++) {
                // The four corners take the fractions (0, 0), (1, 0), (1, 1) and (0, 1) along the
                // two other axes. For axis 0 on the high side, corner 1 is at fractions (1, 1, 0)
                // of the sizes. The six faces make 24 points in all.
                float f[3];
                f[axis] = float(side);
                f[(axis + 1) % 3] = float(corner == 1 || corner == 2);
                f[(axis + 2) % 3] = float(corner >= 2);
                points.emplace_back(corner_.x + f[0] * sizes_.x, corner_.y + f[1] * sizes_.y,
                                    corner_.z + f[2] * sizes_.z);
                normals.push_back(n);
            }
            // The corners run one way round: for the (axis + 1, axis + 2)
            // order, the right-handed normal is +axis, so the low side
            // turns them the other way.
            if (side)
                index.insert(index.end(), {first, first + 1, first + 2, first + 3});
            else
                index.insert(index.end(), {first, first + 3, first + 2, first + 1});
        }
    setIndexed(shareOf(points), nullptr, shareOf(normals), nullptr, nullptr);
    setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
    complete();
    completeNormals();
}

#include <tav/actors3d.h>

Tav3dCylinder::Tav3dCylinder(TavDirector* director, const Tav3dPoint& from, const Tav3dPoint& to,
                             unsigned long closed, float radius, unsigned sides,
                             TavMakeUp* makeUp)
    : Tav3dShape(director, makeUp)
{
    build(from, to, closed, radius, std::max(3u, sides));
    setSmooth(1);
}

// Builds a whole new series and gives it to the shape, which deletes the old one; pointers into
// the old data are dead afterwards. If the two ends coincide there is no axis, and the shape keeps
// the series it had.
void Tav3dCylinder::build(const Tav3dPoint& from, const Tav3dPoint& to, unsigned long closed,
                          float radius, unsigned sides)
{
    Tav3dVector axis(to.x - from.x, to.y - from.y, to.z - from.z);
    double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y +
                              double(axis.z) * axis.z);
    if (length == 0)
        return;
    // Two unit vectors across the axis.
    double ax = axis.x / length, ay = axis.y / length, az = axis.z / length;
    // The helper direction is x, or y when the axis lies close to x, so that the cross product
    // never comes near zero. An axis of (0, 1, 0) gives u = (0, 0, -1) and v = (-1, 0, 0). The
    // second vector needs no scaling, being the product of two unit vectors at right angles.
    double hx = std::fabs(ax) < 0.9 ? 1 : 0, hy = hx ? 0 : 1, hz = 0;
    double ux = ay * hz - az * hy, uy = az * hx - ax * hz, uz = ax * hy - ay * hx;
    double ul = std::sqrt(ux * ux + uy * uy + uz * uz);
    ux /= ul, uy /= ul, uz /= ul;
    double vx = ay * uz - az * uy, vy = az * ux - ax * uz, vz = ax * uy - ay * ux;
    std::vector<Tav3dPoint> points;
    std::vector<Tav3dVector> normals;
    std::vector<unsigned> index;
    // Points come in pairs, the even one at from and the odd one at to, and the first pair is
    // repeated at the end to close the seam. The caps below, sides() and showTopAndBottom() all
    // rely on this order.
    for (unsigned i = 0; i <= sides; i++) {
        double a = 2 * M_PI * i / sides, c = std::cos(a), s = std::sin(a);
        Tav3dVector n(float(c * ux + s * vx), float(c * uy + s * vy), float(c * uz + s * vz));
        for (const Tav3dPoint* end : {&from, &to}) {
            points.emplace_back(end->x + radius * n.x, end->y + radius * n.y, end->z + radius * n.z);
            normals.push_back(n);
        }
        if (i < sides) {
            unsigned b = 2 * i;
            index.insert(index.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    if (closed)
        for (int end = 0; end < 2; end++) {
            const Tav3dPoint& centre = end ? to : from;
            float sign = end ? 1.0f : -1.0f;
            Tav3dVector n(float(sign * ax), float(sign * ay), float(sign * az));
            // Each cap repeats the rim points with its own normal, so that the edge stays sharp
            // under smooth shading. It adds a centre, sides + 1 rim points and sides triangles.
            unsigned first = unsigned(points.size());
            points.push_back(centre);
            normals.push_back(n);
            for (unsigned i = 0; i <= sides; i++) {
                points.push_back(points[2 * i + end]);
                normals.push_back(n);
                if (i < sides)
                    index.insert(index.end(), {first, first + 1 + i, first + 2 + i});
            }
        }
    Tav3dPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2);
    // The winding above is not worked out for each end, so it is set right here. The middle of the
    // axis lies inside the cylinder, which is convex, as this step requires.
    orientOutward(index, points, middle);
    auto* series = new TavSeries(4, 3, 0, 1);
    series->setIndexed(shareOf(points), nullptr, shareOf(normals), nullptr, nullptr);
    series->setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr, nullptr);
    series->complete();
    series->completeNormals();
    setSeries(series);
}

// Recognises the layout of build() by its counts. With 12 sides the open cylinder has 24 triangles
// and 26 points, the closed one 48 and 54, so points exceed faces by 2 or by 6. Any other series
// gives 0 sides and counts as open.
unsigned Tav3dCylinder::sides(unsigned long& closed) const
{
    TavSeries* s = series();
    closed = 0;
    if (!s || !s->isIndexed() || s->vertexPerFace() != 3)
        return 0;
    unsigned faces = s->faceCardinal(), points = s->pointsCardinal();
    if (faces % 4 == 0 && points == faces + 6) {
        closed = 1;
        return faces / 4;
    }
    return faces % 2 == 0 && points == faces + 2 ? faces / 2 : 0;
}

unsigned long Tav3dCylinder::hasTopAndBottom() const
{
    unsigned long closed;
    sides(closed);
    return closed;
}

void Tav3dCylinder::showTopAndBottom(unsigned long on)
{
    unsigned long closed;
    unsigned around = sides(closed);
    // Nothing happens when the series is not one build() could have made, or when the ends are
    // already as asked; any value other than 0 counts as on.
    if (!around || closed == (on != 0))
        return;
    // The side's vertices pair the two ends, the first of each pair at
    // from: their means are the ends' centres.
    const Tav3dPoint* p = series()->points();
    double ends[2][3] = {{0, 0, 0}, {0, 0, 0}};
    // The repeated pair at the seam is left out, as counting it twice would pull the means off the
    // axis.
    for (unsigned i = 0; i < around; i++)
        for (int end = 0; end < 2; end++) {
            ends[end][0] += p[2 * i + end].x;
            ends[end][1] += p[2 * i + end].y;
            ends[end][2] += p[2 * i + end].z;
        }
    Tav3dPoint from(float(ends[0][0] / around), float(ends[0][1] / around), float(ends[0][2] / around));
    Tav3dPoint to(float(ends[1][0] / around), float(ends[1][1] / around), float(ends[1][2] / around));
    double dx = p[0].x - from.x, dy = p[0].y - from.y, dz = p[0].z - from.z;
    // The radius is the distance of the first point from its end's centre. All that build() needs
    // has been copied out by now, which matters because it deletes the series that p points into.
    build(from, to, on != 0, float(std::sqrt(dx * dx + dy * dy + dz * dz)), around);
    takeAPicture();
}

TavClassInfo* Tav3dCylinder::classInfo() const
{
    static TavClassInfo* info = TavFindType("Tav3dCylinder");
    return info;
}
