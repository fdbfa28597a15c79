// Tav3dCone: a cone from the centre of its base to its apex, its side made
// of one triangle per side around, and its base, when it has one, of one
// triangle per side from the base's centre.  Its faces come in that order:
// the side's first, then the base's, so that subclasses can draw and pick
// the two parts apart.
#ifndef TAV_CONE_H
#define TAV_CONE_H

#include <tav/shape.h>

class Tav3dCone : public Tav3dShape
{
public:
    // hasBase non-zero closes the cone with its base.  At least three
    // sides; a cone of no height or no radius has no faces.
    Tav3dCone(TavDirector* director, const Tav3dPoint& baseCentre, const Tav3dPoint& apex,
              unsigned long hasBase, float radius, unsigned sides, TavMakeUp* makeUp);
    explicit Tav3dCone(TavIStream& in);

    TavActor* copy() const override { return new Tav3dCone(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dCone(in); }

    unsigned long hasBase() const { return base_; }
    // Closes the cone with its base or opens it, rebuilding its faces from
    // the side's.
    void showBase(unsigned long on);
    unsigned sides() const { return sides_; }
    // The faces of each part: 0 when the cone has none.
    unsigned sideFaces() const { return series() ? sides_ : 0; }
    unsigned baseFaces() const { return series() && base_ ? sides_ : 0; }

private:
    // The faces of the side and, with base_, of the base.
    void build(const Tav3dPoint& baseCentre, const Tav3dPoint& apex, float radius);

    unsigned long base_ = 0;
    unsigned sides_ = 0;
};

#endif
