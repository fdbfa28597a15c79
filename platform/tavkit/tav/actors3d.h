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

    unsigned count() const { return static_cast<unsigned>(shown().size()); }
    const Tav3dPoint& point(unsigned i) const { return shown()[i]; }
    // Ignored past the last point.
    void setPoint(unsigned i, const Tav3dPoint& p);

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }

protected:
    // The points as the polyline is drawn, picked, boxed and saved: the
    // stored ones, unless a subclass places them otherwise.
    virtual const std::vector<Tav3dPoint>& shown() const { return points_; }
    std::vector<Tav3dPoint> points_;
};

// A line from one point to another, or between two actors of its theater:
// a line that joins actors runs between the middles of their boxes
// wherever they go, and stays where it last ran while one is missing.
class Tav3dLine : public Tav3dPolyline
{
public:
    Tav3dLine(TavDirector* director, const Tav3dPoint& from, const Tav3dPoint& to,
              TavMakeUp* makeUp);
    Tav3dLine(TavDirector* director, const TavActor* from, const TavActor* to, TavMakeUp* makeUp);
    explicit Tav3dLine(TavIStream& in);
    TavActor* copy() const override { return new Tav3dLine(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dLine(in); }

    // Moves both ends; the line then joins no actor.
    void setLine(const Tav3dPoint& from, const Tav3dPoint& to);
    void joinCopies(const std::map<unsigned long, unsigned long>& copies) override;
    void joinFileActors(const std::vector<TavActor*>& actors) override;
    // A line joins the actors whose serials it keeps; a plain line's ends
    // keep none and are never lost.
    int followsOthers() const override { return ends_[0] || ends_[1]; }
    int joins(const TavActor* actor) const override;
    int lostAnEnd() const override;

protected:
    const std::vector<Tav3dPoint>& shown() const override;

private:
    // The actor joined at the end, null for none or one not in the
    // theater.
    const TavActor* end(int i) const;
    // The serials of the actors joined, 0 for a line that joins none; read
    // from a file, their numbers there until the file is read whole.
    unsigned long ends_[2] = {0, 0};
    long numbers_[2] = {-1, -1};
    // Where the line last ran between its ends.
    mutable std::vector<Tav3dPoint> ran_;
    // Set while the line looks for its ends, so that lines joining each
    // other stop.
    mutable bool following_ = false;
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
// make-up names none), from the point along the base direction, its
// characters standing along the up direction; by default in the x-y plane,
// capitals 0.1 high.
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

    // Layout.  Each setter draws the label again and ignores a value out
    // of its range: a height, expansion or null vector of 0 or less, an
    // alignment or path not listed.
    // The height of capitals, in the label's own units.
    void setHeight(float height);
    float getHeight() const { return height_; }
    // The width of every character, as a factor of the font's.
    void setExpansionFactor(float factor);
    float getExpansionFactor() const { return expansion_; }
    // The room left between two characters, as a share of the height.
    void setSpacingFactor(float factor);
    float getSpacingFactor() const { return spacing_; }
    // The directions the text runs along and its characters stand along.
    void setBaseVector(const Tav3dVector& base);
    const Tav3dVector& getBaseVector() const { return base_; }
    void setUpVector(const Tav3dVector& up);
    const Tav3dVector& getUpVector() const { return up_; }
    // How many characters show, from the first; all when negative.
    void visibleChar(short count);
    short getVisibleChar() const { return visible_; }
    // Which line of the text lies on the point: 0 default (the base line),
    // 1 top, 2 cap, 3 half, 4 base, 5 bottom.
    void setVerticalAlignment(int alignment);
    int getVerticalAlignment() const { return vertical_; }
    // Which side of the text lies on the point: 0 default (left), 1 left,
    // 2 center, 3 right.
    void setHorizontalAlignment(int alignment);
    int getHorizontalAlignment() const { return horizontal_; }
    // The way the characters follow each other: 0 left to right, 1 right
    // to left, 2 bottom to top, 3 top to bottom.
    void setLabelPath(int path);
    int getLabelPath() const { return path_; }

    Tav3dBox bbox3d(int placed) const override;
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;
    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }

protected:
    // 1 when the strokes take the scene's lights, as faces facing +z.
    virtual int litStrokes() const { return 0; }

private:
    struct Layout;
    const TavFont* font() const;
    Layout layout() const;
    // The point of the text's own plane (along base, along up) in the
    // label's units.
    Tav3dPoint place(float along, float up) const;
    int hasDefaultLayout() const;
    Tav3dPoint point_;
    std::string text_;
    float height_ = 0.1f, expansion_ = 1, spacing_ = 0;
    Tav3dVector base_{1, 0, 0}, up_{0, 1, 0};
    short visible_ = -1;
    int vertical_ = 0, horizontal_ = 0, path_ = 0;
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
    explicit Tav3dTextField(TavIStream& in);
    TavActor* copy() const override { return new Tav3dTextField(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dTextField(in); }

    // Whether users may change the text; kept and saved for the programs
    // that let them type into it.
    void setReadOnly(int on) { readOnly_ = on != 0; }
    int isReadOnly() const { return readOnly_; }

protected:
    int litStrokes() const override { return 1; }

private:
    int readOnly_ = 0;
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
