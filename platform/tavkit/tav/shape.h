// Tav3dShape: an actor that draws a series, lit or not, flat or smooth,
// with per-vertex colours acting as the lit diffuse colour, its faces
// filled, as edges or as corners (the face styles).  A shape with the user property
// "_TavShowFaceNormal_" also draws each face's normal from its centre.  TavSphere and
// TavCube are series that build themselves with make().
#ifndef TAV_SHAPE_H
#define TAV_SHAPE_H

#include <tav/actor.h>
#include <tav/series.h>

class Tav3dShape : public Tav3dActor
{
public:
    // The shape owns the series.
    Tav3dShape(TavDirector* director, TavMakeUp* makeUp, TavSeries* series = nullptr);
    Tav3dShape(const Tav3dShape& other);
    explicit Tav3dShape(TavIStream& in);
    ~Tav3dShape() override;

    TavActor* copy() const override { return new Tav3dShape(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dShape(in); }

    TavSeries* series() const { return series_; }
    // Takes the new series and deletes the previous one.
    void setSeries(TavSeries* series);

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }
    // Records that the colours or points changed, and redraws.
    void takeAPicture() override;

    // Materials of the shape's parts: the faces, in order, split evenly
    // among the table's entries (a TavCube's six sides, in the order of
    // make()).  They take the place of the make-up's material; an empty
    // table leaves the make-up's for every face.
    void materials(const std::vector<TavMaterial*>& table);
    const std::vector<TavMaterial*>& materials() const { return materials_; }

protected:
    // Draws the faces first .. first + count - 1 face by face with the
    // make-up (null: none, as for an actor without one).
    void drawFaces(const TavScene* scene, const TavMakeUp* makeUp, unsigned first,
                   unsigned count) const;
    // The nearest hit of the ray on those faces; 0 when it misses them.
    int intersectFaces(const Tav3dPoint& from, const Tav3dPoint& to, unsigned first,
                       unsigned count, TavHit& hit) const;

private:
    int finishHit(const Tav3dPoint& from, const Tav3dPoint& to, TavHit& hit) const;
    int intersectStyled(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                        TavHit& hit) const;
    void drawFaceNormals(const TavScene* scene) const;
    void drawPolygons(bool lit, unsigned first, unsigned end) const;

    TavSeries* series_ = nullptr;
    // Triangle strips of a grid, built again when the series changes: an
    // indexed grid's strips name its points through the index list.
    static constexpr unsigned long noStrips = ~0ul;
    mutable std::vector<unsigned> strips_;
    mutable unsigned long stripsVersion_ = noStrips;
    std::vector<TavMaterial*> materials_;
};

// A shape of triangle strips only: one strip (a series of type 1) or rows
// of strips (type 2).  A series of another kind is refused, deleted at
// construction and failing a read, and the set then holds none.
class Tav3dTriangleStripSet : public Tav3dShape
{
public:
    Tav3dTriangleStripSet(TavDirector* director, TavMakeUp* makeUp, TavSeries* strips);
    explicit Tav3dTriangleStripSet(TavIStream& in);
    TavActor* copy() const override { return new Tav3dTriangleStripSet(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dTriangleStripSet(in); }

    // How many strips the series holds; 0 without one.
    unsigned strips() const;
    static int holdsStrips(const TavSeries* series);
};

// A sphere of triangles: resolution rings of 2 * resolution vertices.
class TavSphere : public TavSeries
{
public:
    // The resolution is at least 4.
    TavSphere(float radius, const Tav3dPoint& centre, unsigned resolution);
    void make();
    const char* className() const override { return "TavSphere"; }

private:
    float radius_;
    Tav3dPoint centre_;
    unsigned resolution_;
};

// A box of six sides from the corner along the three sizes, two triangles
// each, in the order -x, +x, -y, +y, -z, +z.
class TavCube : public TavSeries
{
public:
    TavCube(const Tav3dPoint& corner, const Tav3dVector& sizes);
    void make();
    const char* className() const override { return "TavCube"; }

private:
    Tav3dPoint corner_;
    Tav3dVector sizes_;
};

#endif
