// Face sets: polygons of any number of corners each, on shared point and
// normal arrays.  A TavFace is one polygon (a series of one face); a
// TavFaceSet owns its faces in order; a Tav3dActorFaceSet draws one set.
// Sets are for surfaces whose faces differ in size; faces of one size are
// better drawn as one series by a Tav3dShape.
#ifndef TAV_FACESET_H
#define TAV_FACESET_H

#include <tav/actor.h>
#include <tav/series.h>

#include <vector>

class TavFace : public TavSeries
{
public:
    // A polygon of that many corners (at least 3), given its shares with
    // setIndexed and its corner numbers with setIndex.
    explicit TavFace(unsigned corners) : TavSeries(4, corners, 1, 0) {}
};

class TavFaceSet
{
public:
    TavFaceSet() = default;
    // Deletes the faces.
    ~TavFaceSet();
    TavFaceSet(const TavFaceSet&) = delete;
    TavFaceSet& operator=(const TavFaceSet&) = delete;

    // The set takes the face.
    void add(TavFace* face);
    unsigned count() const { return static_cast<unsigned>(faces_.size()); }
    TavFace* face(unsigned i) const { return faces_[i]; }

    // Gives every corner the mean normal of the faces around its point
    // that turn from its own face by at most creaseDegrees, so that edges
    // sharper than that stay sharp.  Faces on one point share are smoothed
    // together.
    void computeNormals(double creaseDegrees);
    // The bounds of every face's points.
    Tav3dBox bbox() const;
    // Gives every face texture coordinates draped from above over the
    // bounds (the set's own when null); faces on one point share share
    // them.
    void computeTextureCoordinates(const Tav3dBox* bounds);

private:
    std::vector<TavFace*> faces_;
};

class Tav3dActorFaceSet : public Tav3dActor
{
public:
    // The actor owns the set.
    Tav3dActorFaceSet(TavDirector* director, TavMakeUp* makeUp, TavFaceSet* set);
    // A copy has faces of its own on the same shares.
    Tav3dActorFaceSet(const Tav3dActorFaceSet& other);
    explicit Tav3dActorFaceSet(TavIStream& in);
    ~Tav3dActorFaceSet() override;

    TavActor* copy() const override { return new Tav3dActorFaceSet(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dActorFaceSet(in); }

    TavFaceSet* faceSet() const { return set_; }

    Tav3dBox bbox3d(int placed) const override;
    // hit.face is the number of the face hit.
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }

private:
    TavFaceSet* set_;
};

#endif
