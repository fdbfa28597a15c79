// Tav3dVrmlCylinder: a VRML cylinder, which may show any of its side, top
// and bottom and may colour its caps apart from its side (the parts of a
// Cylinder node and its PER_PART material binding).  It is always built
// closed along the y axis, from its bottom to its top; it draws and picks
// only the parts shown and keeps them in the toolkit's scene files.
#ifndef VRML_VRMLCYLINDER_H
#define VRML_VRMLCYLINDER_H

#include <tav/all3d.h>

class Tav3dVrmlCylinder : public Tav3dCylinder
{
public:
    // From the centre of the bottom to the centre of the top, all parts
    // shown, every part in the actor's make-up.
    Tav3dVrmlCylinder(TavDirector* director, const Tav3dPoint& bottomCentre,
                      const Tav3dPoint& topCentre, float radius, unsigned sides,
                      TavMakeUp* makeUp);
    // Shares the cap make-ups.
    Tav3dVrmlCylinder(const Tav3dVrmlCylinder& other);
    explicit Tav3dVrmlCylinder(TavIStream& in);
    ~Tav3dVrmlCylinder() override;

    TavActor* copy() const override { return new Tav3dVrmlCylinder(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav3dVrmlCylinder(in); }
    std::vector<const TavMakeUp*> partMakeUps() const override;

    TavMakeUp* getTopMakeUp() const { return topMakeUp; }
    TavMakeUp* getBottomMakeUp() const { return bottomMakeUp; }
    // The colour of the cap's make-up, or of the actor's when it has none.
    TavColor* getTopColor() const;
    TavColor* getBottomColor() const;
    // Gives the cap a make-up like the actor's in that colour or material;
    // null changes nothing.
    void setTopColor(TavColor* color);
    void setTopColor(TavMaterial* material);
    void setBottomColor(TavColor* color);
    void setBottomColor(TavMaterial* material);

    void showTop(unsigned long on);
    void showBottom(unsigned long on);
    void showCylindrical(unsigned long on);
    unsigned long isTopShown() const { return top; }
    unsigned long isBottomShown() const { return bottom; }
    unsigned long isCylindrical() const { return cylindrical; }
    // 1 when both caps are shown.
    unsigned long showTopBottom() const { return top && bottom; }
    void showTopBottom(unsigned long on);

    void drawImmediate(const TavScene* scene) const override;
    void draw3d(const TavScene* scene) const override { drawImmediate(scene); }
    int intersect(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                  TavHit& hit) const override;

private:
    template <class Look> void setCapLook(TavMakeUp*& slot, Look* look);
    void show(unsigned long& flag, unsigned long on);
    // The faces of each part: the side's 2 * n, then n for the bottom and
    // n for the top.
    unsigned sideCount() const;

    TavMakeUp* topMakeUp = nullptr;
    TavMakeUp* bottomMakeUp = nullptr;
    unsigned long top = 1;
    unsigned long bottom = 1;
    unsigned long cylindrical = 1;
};

class tavinitTav3dVrmlCylinder
{
public:
    tavinitTav3dVrmlCylinder();
    static TavClassInfo* info;
};
static tavinitTav3dVrmlCylinder tavinitTav3dVrmlCylinderObject;

#endif
