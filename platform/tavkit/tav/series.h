// Geometry of shapes.  A TavShare holds one array of vertex data (points,
// colours, normals, texture coordinates or indices) and is reference
// counted, so that a new series can be built on the arrays of an old one
// before the old one is deleted.  A TavSeries is a surface: type 0 is a
// grid of R by C cells over (R + 1) by (C + 1) vertices, row after row,
// which an index list names through its first (R + 1) by (C + 1) entries
// (so that several grids may share one array of points); type 1 is one
// strip of triangles (n vertices give n - 2 triangles, each new vertex
// making one with the two before it); type 2 is S such strips of equal
// length one after the other, each a row of vertex pairs; type 3 is a fan
// of triangles (n vertices give n - 2 triangles, each new vertex making one
// with the vertex before it and the first); type 4 is a list of faces of k
// vertices each.  Each type may be indexed or not.
//
// complete() computes one right-handed normal per face (a grid cell (r, c)
// is taken as (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)) and the
// bounds; completeNormals() then turns each face normal to the side of the
// vertex normals, so that flat and smooth shading light the same side.
#ifndef TAV_SERIES_H
#define TAV_SERIES_H

#include <tav/types.h>

#include <vector>

class TavShare;

// The interface through which drawing and picking read vertex data.  Every
// accessor answers 0 here; a vertex type that describes real data
// overrides them.
class _TavVertexType_
{
public:
    virtual ~_TavVertexType_() {}
    virtual void setIndex(TavShare*) {}
    virtual int isIndexed() const { return 0; }
    virtual unsigned dataNumber() const { return 0; }
    virtual unsigned pointsCardinal() const { return 0; }
    virtual unsigned colorsCardinal() const { return 0; }
    virtual unsigned normalsCardinal() const { return 0; }
    virtual unsigned edgesCardinal() const { return 0; }
    virtual unsigned texturesCardinal() const { return 0; }
    virtual unsigned cardinal() const { return 0; }
    virtual Tav3dPoint* points() const { return nullptr; }
    virtual float* points4d() const { return nullptr; }
    virtual TavRGB* colors() const { return nullptr; }
    virtual Tav3dVector* normals() const { return nullptr; }
    virtual unsigned char* edges() const { return nullptr; }
    virtual TavTextureUV* textures() const { return nullptr; }
    virtual unsigned* index() const { return nullptr; }
    virtual unsigned* pointsIndex() const { return nullptr; }
    virtual unsigned* colorsIndex() const { return nullptr; }
    virtual unsigned* normalsIndex() const { return nullptr; }
    virtual unsigned* edgesIndex() const { return nullptr; }
    virtual unsigned* texturesIndex() const { return nullptr; }
    virtual int isRationalPoint() const { return 0; }
    virtual TavShare* sharedPoints() const { return nullptr; }
    virtual TavShare* sharedPoints4d() const { return nullptr; }
    virtual TavShare* sharedColors() const { return nullptr; }
    virtual TavShare* sharedNormals() const { return nullptr; }
    virtual TavShare* sharedEdges() const { return nullptr; }
    virtual TavShare* sharedTextures() const { return nullptr; }
    virtual TavShare* sharedIndex() const { return nullptr; }
};

class TavShare
{
public:
    enum Kind { Points, Colors, Normals, Textures, Indices };

    // adopt 1: the share takes the array, allocated with new[], and frees
    // it; adopt 0: the share copies the array and the caller keeps it.
    // counted 1 makes the share live as long as a series refers to it;
    // counted 0 leaves it to its creator.
    TavShare(unsigned count, Tav3dPoint* points, int adopt, int counted);
    TavShare(unsigned count, TavRGB* colors, int adopt, int counted);
    TavShare(unsigned count, Tav3dVector* normals, int adopt, int counted);
    TavShare(unsigned count, TavTextureUV* textures, int adopt, int counted);
    TavShare(unsigned count, unsigned* indices, int adopt, int counted);
    ~TavShare();
    TavShare(const TavShare&) = delete;
    TavShare& operator=(const TavShare&) = delete;

    Kind kind() const { return kind_; }
    unsigned count() const { return count_; }
    void ref() { ++refs_; }
    // Deletes a counted share with its last reference.
    void unref();

    // Null when the share holds another kind.
    Tav3dPoint* points() const { return kind_ == Points ? static_cast<Tav3dPoint*>(data_) : nullptr; }
    TavRGB* colors() const { return kind_ == Colors ? static_cast<TavRGB*>(data_) : nullptr; }
    Tav3dVector* normals() const { return kind_ == Normals ? static_cast<Tav3dVector*>(data_) : nullptr; }
    TavTextureUV* textures() const { return kind_ == Textures ? static_cast<TavTextureUV*>(data_) : nullptr; }
    unsigned* indices() const { return kind_ == Indices ? static_cast<unsigned*>(data_) : nullptr; }
    // The colours, to be changed in place; the owner's next picture shows
    // them.
    TavRGB* colorsToBeChanged() { return colors(); }

private:
    template <class T> void take(T* data, int adopt);
    Kind kind_;
    unsigned count_;
    void* data_ = nullptr;
    void (*free_)(void*) = nullptr;
    int refs_ = 0;
    int counted_;
};

// Texture coordinates for the points, draped from above over the bounds
// the way an untextured series is drawn with a texture: u runs along x, v
// along z.  A counted share, one per point.
TavShare* TavDrapedTextures(const Tav3dPoint* points, unsigned count, const Tav3dBox& bounds);

class TavSeries : public _TavVertexType_
{
public:
    // Type 0: a grid of a rows by b columns of cells.  Types 1 and 3: one
    // strip or fan (a and b unused).  Type 2: a strips (at least 1).
    // Type 4: faces of a vertices each (at least 3); b, the face count, is
    // taken from the data when 0.  Another type is taken as 4.  flags are
    // kept for the file.
    TavSeries(unsigned type, unsigned a, unsigned b = 0, unsigned flags = 0);
    ~TavSeries() override;
    TavSeries(const TavSeries&) = delete;
    TavSeries& operator=(const TavSeries&) = delete;

    // The name of the geometry's class, as a pick reports it.
    virtual const char* className() const { return "TavSeries"; }
    unsigned type() const { return type_; }
    unsigned rows() const { return type_ == 0 ? a_ : 0; }
    unsigned columns() const { return type_ == 0 ? b_ : 0; }
    unsigned vertexPerFace() const { return type_ == 0 ? 4 : type_ == 4 ? a_ : 3; }
    // The two counts given at construction, as the file keeps them.
    unsigned countA() const { return a_; }
    unsigned countB() const { return b_; }
    unsigned flags() const { return flags_; }
    unsigned faceCardinal() const;
    unsigned vertexCardinal() const { return pointsCardinal(); }

    // The shares, any of them null; the series takes a reference on each.
    void setNonIndexed(TavShare* points, TavShare* colors, TavShare* normals,
                       TavShare* textures, TavShare* edges);
    void setIndexed(TavShare* points, TavShare* colors, TavShare* normals, TavShare* textures,
                    TavShare* edges);
    // The index lists, copied, count entries each; a null list other than
    // the points' takes the points' list.  The first argument is kept for
    // callers that once chose between copying and adopting.
    using _TavVertexType_::setIndex;
    void setIndex(int copy, unsigned count, unsigned* points, unsigned* colors,
                  unsigned* normals, unsigned* textures, unsigned* edges);

    // 1 when the series can be drawn; 0 (nothing drawn) when an index
    // points past its data or a grid lacks vertices.
    int complete();
    int completeNormals();
    // Replaces the normals of a list of faces by computed ones: each corner
    // takes the mean normal of the faces around its point that turn from
    // its own face by at most creaseDegrees.  0 when the series cannot be
    // completed.
    int computeNormals(double creaseDegrees);
    int isComplete() const { return complete_; }
    // One normal per face, after complete(); turned to the vertex normals'
    // side after completeNormals().  Worked out when first asked for, so a
    // surface drawn smooth never holds them.
    TavShare* sharedFaceNormals() const;
    Tav3dVector* faceNormals() const;
    // The bounds of the points that facePoint names.
    const Tav3dBox& bbox() const { return box_; }
    // How many points the faces stand on, and the i-th of them: a grid's
    // points row after row, through its index list when it has one, so
    // that grids sharing one array each keep to their own; every point in
    // turn for the other types.  Within range after complete().
    unsigned facePointCardinal() const;
    unsigned facePoint(unsigned i) const;
    // Gives every point texture coordinates draped from above over the
    // bounds (the series' own when null), as TavDrapedTextures makes them.
    void computeTextureCoordinates(const Tav3dBox* bounds);
    // Takes a reference on the texture coordinates, one per point: an
    // indexed series numbers them with the points' index.
    void setTextures(TavShare* textures);
    // Index of the vertex that is corner j of face f.
    unsigned corner(unsigned face, unsigned j) const;
    // Where corner j of face f stands in the index lists (the vertex's own
    // index for a series without them).
    unsigned cornerPlace(unsigned face, unsigned j) const;
    // Grows each time the data changes, so drawing can rebuild its cache.
    unsigned long version() const { return version_; }
    void touch() { ++version_; }

    int isIndexed() const override { return indexed_; }
    unsigned dataNumber() const override { return faceCardinal(); }
    unsigned pointsCardinal() const override;
    unsigned colorsCardinal() const override;
    unsigned normalsCardinal() const override;
    unsigned texturesCardinal() const override;
    unsigned cardinal() const override { return indexCount_; }
    Tav3dPoint* points() const override;
    TavRGB* colors() const override;
    Tav3dVector* normals() const override;
    TavTextureUV* textures() const override;
    unsigned* index() const override { return list(0); }
    unsigned* pointsIndex() const override { return list(0); }
    unsigned* colorsIndex() const override { return list(1); }
    unsigned* normalsIndex() const override { return list(2); }
    unsigned* texturesIndex() const override { return list(3); }
    TavShare* sharedPoints() const override { return points_; }
    TavShare* sharedColors() const override { return colors_; }
    TavShare* sharedNormals() const override { return normals_; }
    TavShare* sharedTextures() const override { return textures_; }

protected:
    // Called after the shares or the index change, for series whose
    // layout follows their data.
    virtual void sharesChanged() {}
    // A list of faces' vertex count (at least 3).
    void setFaceSize(unsigned a) { a_ = a < 3 ? 3 : a; }

private:
    void setShares(TavShare* points, TavShare* colors, TavShare* normals, TavShare* textures,
                   TavShare* edges);
    bool indicesInRange() const;
    // The point at a place of the index lists: through the points' list
    // when there is one.
    unsigned pointAt(unsigned place) const;
    void computeFaceNormals() const;
    void orientFaceNormals() const;

    unsigned type_, a_, b_, flags_;
    int indexed_ = 0;
    int complete_ = 0;
    TavShare* points_ = nullptr;
    TavShare* colors_ = nullptr;
    TavShare* normals_ = nullptr;
    TavShare* textures_ = nullptr;
    TavShare* edges_ = nullptr;
    mutable TavShare* faceNormals_ = nullptr;
    // Whether the face normals are still to be worked out, and whether the
    // vertex normals then turn them.
    mutable bool faceNormalsDue_ = false;
    bool facesFollowNormals_ = false;
    unsigned* list(int which) const;
    unsigned indexCount_ = 0;
    // Points, colours, normals, textures, edges.
    mutable std::vector<unsigned> lists_[5];
    Tav3dBox box_;
    unsigned long version_ = 0;
};

#endif
