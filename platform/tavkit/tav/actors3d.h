// The small 3D actors that are not shapes of a series: lines, polylines,
// point sets, stroke-text labels and cylinders.
#ifndef TAV_ACTORS3D_H
#define TAV_ACTORS3D_H

#include <tav/actor.h>
#include <tav/shape.h>

#include <string>
#include <vector>

class TavFont;

// A polyline of points (two for a line), drawn in the make-up's foreground
// and line width, unlit.
class Tav3dPolyline : public Tav3dActor
{
public:
    // The points are always copied; the flag is kept for callers that once
    // chose between copying and sharing them.
    Tav3dPolyline(TavDirector* director, unsigned count, const Tav3dPoint* points, int copy,
                  TavMakeUp* makeUp);
    explicit Tav3dPolyline(TavIStream& in);

    TavActor* copy() const override { return new Tav3dPolyline(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dPolyline(in); }

    unsigned count() const { return static_cast<unsigned>(points_.size()); }
    const Tav3dPoint& point(unsigned i) const { return points_[i]; }
    // Ignored past the last point.
    void setPoint(unsigned i, const Tav3dPoint& p);

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }

protected:
    std::vector<Tav3dPoint> points_;
};

class Tav3dLine : public Tav3dPolyline
{
public:
    Tav3dLine(TavDirector* director, const Tav3dPoint& from, const Tav3dPoint& to,
              TavMakeUp* makeUp);
    explicit Tav3dLine(TavIStream& in) : Tav3dPolyline(in) {}
    TavActor* copy() const override { return new Tav3dLine(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dLine(in); }

    // Moves both ends.
    void setLine(const Tav3dPoint& from, const Tav3dPoint& to);
};

// A set of points, drawn as dots of the make-up's point size; a pick
// meets a point within the tolerance and names its index.
class Tav3dPointSet : public Tav3dPolyline
{
public:
    Tav3dPointSet(TavDirector* director, unsigned count, const Tav3dPoint* points,
                  TavMakeUp* makeUp)
        : Tav3dPolyline(director, count, points, 1, makeUp) {}
    explicit Tav3dPointSet(TavIStream& in) : Tav3dPolyline(in) {}
    TavActor* copy() const override { return new Tav3dPointSet(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dPointSet(in); }

    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
};

// Text in the make-up's stroke font (the director's "HelvRegu.bez" when the
// make-up names none), in the x-y plane from the point, capitals 0.1 high.
class Tav3dLabel : public Tav3dActor
{
public:
    Tav3dLabel(TavDirector* director, const Tav3dPoint& point, const char* text,
               TavMakeUp* makeUp);
    explicit Tav3dLabel(TavIStream& in);

    TavActor* copy() const override { return new Tav3dLabel(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dLabel(in); }

    const char* getText() const { return text_.c_str(); }
    void setText(const char* text);

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }

protected:
    // 1 when the strokes take the scene's lights, as faces facing +z.
    virtual int litStrokes() const { return 0; }

private:
    const TavFont* font() const;
    Tav3dPoint point_;
    std::string text_;
};

// 3D text: a label whose strokes are lit like a face turned to +z, so that
// it takes a material and the scene's lights.
class Tav3dTextField : public Tav3dLabel
{
public:
    Tav3dTextField(TavDirector* director, const Tav3dPoint& point, const char* text,
                   TavMakeUp* makeUp)
        : Tav3dLabel(director, point, text, makeUp)
    {
        lightOn(1);
    }
    explicit Tav3dTextField(TavIStream& in) : Tav3dLabel(in) {}
    TavActor* copy() const override { return new Tav3dTextField(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dTextField(in); }

protected:
    int litStrokes() const override { return 1; }
};

// A cylinder between two points, of sides faces around; capped at both
// ends when closed is non-zero.  Its faces: 2 * sides triangles for the
// side, then, when closed, sides for the cap at from and sides for the cap
// at to.
class Tav3dCylinder : public Tav3dShape
{
public:
    Tav3dCylinder(TavDirector* director, const Tav3dPoint& from, const Tav3dPoint& to,
                  unsigned long closed, float radius, unsigned sides, TavMakeUp* makeUp);
    explicit Tav3dCylinder(TavIStream& in) : Tav3dShape(in) {}
    TavActor* copy() const override { return new Tav3dCylinder(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dCylinder(in); }

    // Whether the ends are capped, as the faces show it.
    virtual unsigned long hasTopAndBottom() const;
    // Caps both ends or opens them, rebuilding the faces from the side's.
    void showTopAndBottom(unsigned long on);

private:
    void build(const Tav3dPoint& from, const Tav3dPoint& to, unsigned long closed, float radius,
               unsigned sides);
    // The sides around and whether the ends are capped, from the faces; 0
    // sides for faces not laid out as a cylinder's.
    unsigned sides(unsigned long& closed) const;
};

#endif
