// Face sets: computed normals, drawing face by face, picking, and the
// record of a Tav3dActorFaceSet after its Tav3dActor one:
//   Tav3dActorFaceSet F
//   face K N x y z ...  (the K corners' points; N, 0 or K, normals follow)
// Each face is written with its own corners, so a file never depends on
// how the faces shared their arrays.
#include "scene3d/normals.h"
#include "scene3d/render.h"

#include <tav/faceset.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/stream.h>

#include <GL/gl.h>

#include <algorithm>
#include <map>

namespace {

// Enough for any surface the toolkit draws; small enough that a hostile
// count runs out of data before it runs out of memory.
constexpr unsigned long largestFaceCount = 1ul << 22;
// Bounds the vectors of points and normals, which the reader sizes from the counts before any of
// their data is read.
constexpr unsigned long largestCornerCount = 1ul << 16;

// The array has at least one element even for an empty vector; the count passed on is still 0.
template <class T> TavShare* shareOf(const std::vector<T>& data)
{
    T* array = new T[data.empty() ? 1 : data.size()];
    std::copy(data.begin(), data.end(), array);
    return new TavShare(unsigned(data.size()), array, 1, 1);
}

// A face of its own points and normals (none when normals is empty).
TavFace* faceOf(const std::vector<Tav3dPoint>& points, const std::vector<Tav3dVector>& normals)
{
    auto* face = new TavFace(unsigned(points.size()));
    std::vector<unsigned> corners(points.size());
    // The points belong to this face alone, so corner j is simply point j.
    for (unsigned j = 0; j < corners.size(); j++)
        corners[j] = j;
    face->setIndexed(shareOf(points), nullptr, normals.empty() ? nullptr : shareOf(normals),
                     nullptr, nullptr);
    face->setIndex(1, unsigned(corners.size()), corners.data(), nullptr, nullptr, nullptr, nullptr);
    face->complete();
    face->completeNormals();
    return face;
}

} // namespace

// The set owns its faces, so a face must not be added to two sets.
TavFaceSet::~TavFaceSet()
{
    for (TavFace* f : faces_)
        delete f;
}

// Takes over the face; a null one is ignored.
void TavFaceSet::add(TavFace* face)
{
    if (face)
        faces_.push_back(face);
}

void TavFaceSet::computeTextureCoordinates(const Tav3dBox* bounds)
{
    Tav3dBox box = bounds ? *bounds : bbox();
    // Faces on the same point share get the same texture share, made when the first of them is
    // met, so the coordinates line up with the points and a common array is draped once.
    std::map<TavShare*, TavShare*> draped;
    for (TavFace* f : faces_) {
        TavShare*& textures = draped[f->sharedPoints()];
        if (!textures)
            textures = TavDrapedTextures(f->points(), f->pointsCardinal(), box);
        f->setTextures(textures);
    }
}

// Measures just the corners the faces use, not every point of a shared array. Faces that cannot be
// completed are left out.
Tav3dBox TavFaceSet::bbox() const
{
    Tav3dBox box;
    for (TavFace* f : faces_) {
        if (!f->isComplete() && !f->complete())
            continue;
        const Tav3dPoint* p = f->points();
        for (unsigned j = 0; j < f->vertexPerFace(); j++)
            box.add(p[f->corner(0, j)]);
    }
    return box;
}

void TavFaceSet::computeNormals(double creaseDegrees)
{
    // Faces on one point share are smoothed together.
    std::map<TavShare*, std::vector<TavFace*>> groups;
    // A face that cannot be completed, or that holds other than one polygon, keeps the normals it
    // has.
    for (TavFace* f : faces_)
        if ((f->isComplete() || f->complete()) && f->faceCardinal() == 1)
            groups[f->sharedPoints()].push_back(f);
    for (auto& [share, faces] : groups) {
        // The group's corners are laid end to end, with start marking where each face begins and
        // one extra entry for the end. A triangle followed by a quadrilateral gives start 0, 3, 7
        // and seven corners.
        std::vector<unsigned> start{0}, corners;
        std::vector<Tav3dVector> faceNormals;
        for (TavFace* f : faces) {
            for (unsigned j = 0; j < f->vertexPerFace(); j++)
                corners.push_back(f->corner(0, j));
            start.push_back(unsigned(corners.size()));
            faceNormals.push_back(f->faceNormals()[0]);
        }
        tavkit::CornerList list{corners.data(), faces.size(), 0, start.data(), faceNormals.data()};
        // One normal for each corner rather than each point, so that two faces meeting at a sharp
        // edge can keep different normals at the same point.
        std::vector<Tav3dVector> normals(corners.size());
        tavkit::creaseNormals(share->count(), list, creaseDegrees, normals.data());
        for (std::size_t i = 0; i < faces.size(); i++) {
            TavFace* f = faces[i];
            unsigned k = f->vertexPerFace();
            // Face i owns the range from start[i] to start[i + 1] in both arrays. Its point
            // numbers come from the copy gathered above, not from the face, which is being given
            // new arrays.
            std::vector<Tav3dVector> own(normals.begin() + start[i], normals.begin() + start[i + 1]);
            std::vector<unsigned> points(corners.begin() + start[i], corners.begin() + start[i + 1]),
                numbers(k);
            // The normals are now the face's own, so they are numbered 0 to k - 1, while the
            // points keep their numbers in the common share.
            for (unsigned j = 0; j < k; j++)
                numbers[j] = j;
            f->setIndexed(share, nullptr, shareOf(own), nullptr, nullptr);
            f->setIndex(1, k, points.data(), nullptr, numbers.data(), nullptr, nullptr);
            f->complete();
            f->completeNormals();
        }
    }
}

// Takes over the set, which the destructor deletes; a null set is replaced by an empty one, so the
// other methods use set_ without a test.
Tav3dActorFaceSet::Tav3dActorFaceSet(TavDirector* director, TavMakeUp* makeUp, TavFaceSet* set)
    : Tav3dActor(director, makeUp), set_(set ? set : new TavFaceSet)
{
}

Tav3dActorFaceSet::Tav3dActorFaceSet(const Tav3dActorFaceSet& other)
    : Tav3dActor(other), set_(new TavFaceSet)
{
    // Each face is made anew, because each set deletes its own, but it is given the same shares of
    // points, colours, normals and textures as the original. Only the numbering is passed over
    // again.
    for (unsigned i = 0; i < other.set_->count(); i++) {
        const TavFace* f = other.set_->face(i);
        auto* face = new TavFace(f->vertexPerFace());
        face->setIndexed(f->sharedPoints(), f->sharedColors(), f->sharedNormals(),
                         f->sharedTextures(), nullptr);
        face->setIndex(1, f->cardinal(), f->pointsIndex(), f->colorsIndex(), f->normalsIndex(),
                       f->texturesIndex(), nullptr);
        face->complete();
        face->completeNormals();
        set_->add(face);
    }
}

// Reads face by face and stops at the first failure; faces added before it stay in the set.
Tav3dActorFaceSet::Tav3dActorFaceSet(TavIStream& in) : Tav3dActor(in), set_(new TavFaceSet)
{
    unsigned long faces = 0;
    if (!in.ok() || !in.expect("Tav3dActorFaceSet") || !in.getCount(faces, largestFaceCount))
        return;
    for (unsigned long i = 0; i < faces; i++) {
        unsigned long k = 0, n = 0;
        if (!in.expect("face") || !in.getCount(k, largestCornerCount))
            return;
        std::vector<Tav3dPoint> points(k);
        for (Tav3dPoint& p : points)
            in.get(p);
        if (!in.getCount(n, largestCornerCount))
            return;
        // Four corners may come with 0 or 4 normals, but not 3; fewer than three corners make no
        // polygon.
        if (k < 3 || (n != 0 && n != k)) {
            in.fail("a face of %lu corners with %lu normals", k, n);
            return;
        }
        std::vector<Tav3dVector> normals(n);
        for (Tav3dVector& v : normals)
            in.get(v);
        // The loops above do not test each value, so this check keeps a face cut short by a failed
        // read out of the set.
        if (!in.ok())
            return;
        set_->add(faceOf(points, normals));
    }
}

Tav3dActorFaceSet::~Tav3dActorFaceSet()
{
    delete set_;
}

TavClassInfo* Tav3dActorFaceSet::classInfo() const
{
    // Looked up once, at the first call, and kept for the later ones.
    static TavClassInfo* info = TavFindType("Tav3dActorFaceSet");
    return info;
}

void Tav3dActorFaceSet::write(TavOStream& out) const
{
    // The parent's part comes first, in the order the reading constructor takes them.
    Tav3dActor::write(out);
    out.word("Tav3dActorFaceSet").put(set_->count()).newline();
    for (unsigned i = 0; i < set_->count(); i++) {
        TavFace* f = set_->face(i);
        unsigned k = f->vertexPerFace();
        bool drawn = f->isComplete() || f->complete();
        const unsigned* normalIndex = f->normalsIndex();
        bool normals = drawn && f->normals() && normalIndex;
        out.word("face").put(drawn ? k : 0u);
        // Points are looked up through the face's numbering, so a point shared by several faces is
        // written again for each.
        for (unsigned j = 0; drawn && j < k; j++)
            out.put(f->points()[f->corner(0, j)]);
        out.put(normals ? k : 0u);
        for (unsigned j = 0; normals && j < k; j++)
            out.put(f->normals()[normalIndex[j]]);
        out.newline();
    }
}

// The box is in the set's own coordinates unless placed is nonzero, when it is carried through the
// actor's matrix.
Tav3dBox Tav3dActorFaceSet::bbox3d(int placed) const
{
    Tav3dBox box = set_->bbox();
    return placed ? matrix_.apply(box) : box;
}

// Finds the nearest face along the line by bringing both ends into the set's coordinates and
// testing each polygon as triangles.
int Tav3dActorFaceSet::intersect(const Tav3dPoint& worldFrom, const Tav3dPoint& worldTo, float,
                                 TavHit& hit) const
{
    Tav3dPoint from = worldFrom, to = worldTo;
    if (!tavkit::toLocal(&matrix_, from, to))
        return 0;
    // Negative stands for no hit so far, as it does in what rayTriangle returns.
    double best = -1;
    for (unsigned i = 0; i < set_->count(); i++) {
        TavFace* f = set_->face(i);
        if (!f->isComplete() && !f->complete())
            continue;
        const Tav3dPoint* p = f->points();
        // The polygon is cut into a fan around corner 0: five corners give (0, 1, 2), (0, 2, 3)
        // and (0, 3, 4). This suits convex faces, which GL_POLYGON needs as well.
        for (unsigned j = 1; j + 1 < f->vertexPerFace(); j++) {
            double t = tavkit::rayTriangle(from, to, p[f->corner(0, 0)], p[f->corner(0, j)],
                                           p[f->corner(0, j + 1)]);
            // On a tie the earlier face is kept, since a later one must be strictly nearer.
            if (t >= 0 && (best < 0 || t < best))
                best = t, hit.face = i;
        }
    }
    if (best < 0)
        return 0;
    // The distance is a fraction of the way from worldFrom to worldTo, not a length. The fraction
    // found in local coordinates is used on the world line: at 0.25, a line from z 0 to z 10 is
    // hit at z 2.5.
    hit.distance = float(best);
    hit.point = Tav3dPoint(float(worldFrom.x + (worldTo.x - worldFrom.x) * best),
                           float(worldFrom.y + (worldTo.y - worldFrom.y) * best),
                           float(worldFrom.z + (worldTo.z - worldFrom.z) * best));
    return 1;
}

void Tav3dActorFaceSet::drawImmediate(const TavScene* scene) const
{
    bool lit = tavkit::applyLook(*this, *scene, false);
    // The faces' own texture coordinates serve when every face has them;
    // otherwise the texture drapes over the set.
    bool own = set_->count() > 0;
    // A single face without coordinates is enough to drape the whole set, so that the two ways are
    // never mixed in one drawing.
    for (unsigned i = 0; own && i < set_->count(); i++)
        own = set_->face(i)->textures() != nullptr;
    bool textured = isTextured() && scene->isTextureAllowed() && makeUp() &&
                    tavkit::applyTexture(makeUp()->texture, set_->bbox(), own);
    glPushMatrix();
    tavkit::multiply(&matrix_);
    // The actor's matrix may scale, which would change the length of the normals and so the
    // brightness; GL brings them back to unit length.
    if (lit)
        glEnable(GL_NORMALIZE);
    for (unsigned i = 0; i < set_->count(); i++) {
        TavFace* f = set_->face(i);
        if (!f->isComplete() && !f->complete())
            continue;
        const TavTextureUV* uv = textured && own ? f->textures() : nullptr;
        const unsigned* uvIndex = f->texturesIndex();
        unsigned uvLimit = f->texturesCardinal();
        const Tav3dPoint* p = f->points();
        const Tav3dVector* normals = isSmooth() ? f->normals() : nullptr;
        const unsigned* normalIndex = f->normalsIndex();
        unsigned limit = f->normalsCardinal();
        glBegin(GL_POLYGON);
        // The face's normal serves all the corners when drawing flat, and is the starting value
        // when smooth.
        if (lit)
            glNormal3fv(&f->faceNormals()[0].x);
        for (unsigned j = 0; j < f->vertexPerFace(); j++) {
            // Without an index of their own, normals are numbered like the points. A number past
            // the end is skipped, and the corner then takes whichever normal was set last.
            unsigned n = normalIndex ? normalIndex[j] : f->corner(0, j);
            if (lit && normals && n < limit)
                glNormal3fv(&normals[n].x);
            // Texture coordinates follow the same rule: their own index if there is one, else the
            // point's number, and none sent when it is out of range.
            unsigned t = uvIndex ? uvIndex[j] : f->corner(0, j);
            if (uv && t < uvLimit)
                glTexCoord2fv(&uv[t].u);
            glVertex3fv(&p[f->corner(0, j)].x);
        }
        glEnd();
    }
    glDisable(GL_NORMALIZE);
    glPopMatrix();
    // Called only when applyTexture succeeded, to match it.
    if (textured)
        tavkit::endTexture();
}
