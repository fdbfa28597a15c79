// Walls around a scene: the inside of a box, seen from wherever the eye
// is.  Tav3dWalls is one actor made of a shape, the box's six faces with
// one material each, and six wall parts, each a grid of lines on one face
// in its own make-up.  Only the faces whose inside is turned to the eye
// are drawn, so the walls stay behind what they surround and the eye may
// look in from outside or stand inside.  Its own box runs from -1 to 1 on
// each axis; its matrix places it.
#ifndef TAV_WALLS_H
#define TAV_WALLS_H

#include <tav/shape.h>

#include <memory>

// One wall: a grid of divisions by divisions cells on one face of the box
// from -1 to 1, in the order -x, +x, -y, +y, -z, +z.
class Tav3dWall : public Tav3dActor
{
public:
    Tav3dWall(TavDirector* director, unsigned face, unsigned divisions, TavMakeUp* makeUp);
    explicit Tav3dWall(TavIStream& in);
    TavActor* copy() const override { return new Tav3dWall(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dWall(in); }

    unsigned face() const { return face_; }
    unsigned divisions() const { return divisions_; }
    Tav3dBox bbox3d(int placed) const override;
    void draw3d(const TavScene* scene) const override;

private:
    unsigned face_;
    unsigned divisions_;
};

class Tav3dWalls : public Tav3dActor
{
public:
    static constexpr unsigned partCount = 6;

    // Each wall divided divisions times along each side (at least 1).
    Tav3dWalls(TavDirector* director, unsigned divisions, TavMakeUp* makeUp);
    explicit Tav3dWalls(TavIStream& in);
    Tav3dWalls(const Tav3dWalls& other);
    ~Tav3dWalls() override;
    TavActor* copy() const override { return new Tav3dWalls(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dWalls(in); }

    // The faces, whose materials colour the walls (see materials()), and
    // the grids on them.
    Tav3dShape* shape() const { return shape_.get(); }
    Tav3dWall* part(unsigned i) const { return i < partCount ? parts_[i].get() : nullptr; }
    unsigned divisions() const { return divisions_; }

    Tav3dBox bbox3d(int placed) const override;
    void draw3d(const TavScene* scene) const override;

private:
    void build();
    unsigned divisions_;
    std::unique_ptr<Tav3dShape> shape_;
    std::unique_ptr<Tav3dWall> parts_[partCount];
};

#endif
