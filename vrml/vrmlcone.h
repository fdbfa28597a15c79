// Tav3dVrmlCone: a VRML cone, which may show its side or its base alone and
// may colour its base apart from its side (the parts of a Cone node and
// its PER_PART material binding).  It draws and picks only the parts
// shown, and keeps its parts in the toolkit's scene files.
#ifndef VRML_VRMLCONE_H
#define VRML_VRMLCONE_H

#include <tav/cone.h>

class TavColor;
class TavMaterial;

class Tav3dVrmlCone : public Tav3dCone
{
public:
    // A new cone shows its side and draws its base with its own make-up.
    Tav3dVrmlCone(TavDirector* director, const Tav3dPoint& baseCentre, const Tav3dPoint& apex,
                  unsigned long hasBase, float radius, unsigned sides, TavMakeUp* makeUp);
    // Shares the base make-up.
    Tav3dVrmlCone(const Tav3dVrmlCone& other);
    explicit Tav3dVrmlCone(TavIStream& in);
    ~Tav3dVrmlCone() override;

    TavActor* copy() const override { return new Tav3dVrmlCone(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dVrmlCone(in); }
    std::vector<const TavMakeUp*> partMakeUps() const override;

    // The base's look: its own make-up, or the actor's when it has none.
    TavMakeUp* getBaseMakeUp() const { return baseMakeUp; }
    TavColor* getBaseColor() const;
    // Gives the base a make-up like the actor's in that colour or
    // material; null changes nothing.
    void setBaseColor(TavColor* color);
    void setBaseColor(TavMaterial* material);
    void showConical(unsigned long on);
    unsigned long isConical() const { return conical; }

    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }
    // Only the parts shown are hit.
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;

private:
    template <class Look> void setBaseLook(Look* look);

    TavMakeUp* baseMakeUp = nullptr;
    unsigned long conical = 1;
};

class tavinitTav3dVrmlCone
{
public:
    tavinitTav3dVrmlCone();
    static TavClassInfo* info;
};
static tavinitTav3dVrmlCone tavinitTav3dVrmlConeObject;

#endif
