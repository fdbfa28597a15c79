// The VRML cone draws its parts as ranges of the toolkit cone's faces: the
// side with the actor's make-up, the base with its own when it has one.
// Picking tries the parts shown and keeps the nearest hit, so a click
// where a hidden base would be goes through it.
//
// Record after the Tav3dCone one:   Tav3dVrmlCone baseMakeUp conical
// where the base make-up is written as the actor's when the base has none,
// so a cone read back always has a make-up of its own for its base.
#include <vrml/vrmlcone.h>
#include <vrml/vrmlparts.h>

#include <tav/director.h>
#include <tav/stream.h>

TavClassInfo* tavinitTav3dVrmlCone::info = nullptr;

tavinitTav3dVrmlCone::tavinitTav3dVrmlCone()
{
    static int count = 0;
    if (count++ == 0)
        info = TavInsertNewType("Tav3dVrmlCone",
                                new TavClassInfo("Tav3dVrmlCone", "Tav3dCone", &Tav3dVrmlCone::read));
}

Tav3dVrmlCone::Tav3dVrmlCone(TavDirector* director, const Tav3dPoint& baseCentre,
                             const Tav3dPoint& apex, unsigned long hasBase, float radius,
                             unsigned sides, TavMakeUp* makeUp)
    : Tav3dCone(director, baseCentre, apex, hasBase, radius, sides, makeUp)
{
}

Tav3dVrmlCone::Tav3dVrmlCone(const Tav3dVrmlCone& other)
    : Tav3dCone(other), conical(other.conical)
{
    vrmlparts::replace(baseMakeUp, other.baseMakeUp);
}

Tav3dVrmlCone::Tav3dVrmlCone(TavIStream& in) : Tav3dCone(in)
{
    TavMakeUp* base = nullptr;
    unsigned long side = 1;
    if (!in.ok() || !in.expect("Tav3dVrmlCone") || !in.getMakeUp(base) || !in.get(side))
        return;
    vrmlparts::replace(baseMakeUp, base);
    conical = side != 0;
}

Tav3dVrmlCone::~Tav3dVrmlCone()
{
    vrmlparts::replace(baseMakeUp, nullptr);
}

TavClassInfo* Tav3dVrmlCone::classInfo() const
{
    return tavinitTav3dVrmlCone::info;
}

void Tav3dVrmlCone::write(TavOStream& out) const
{
    Tav3dCone::write(out);
    out.word("Tav3dVrmlCone").putMakeUp(vrmlparts::lookOf(baseMakeUp, makeUp())).put(conical);
    out.newline();
}

std::vector<const TavMakeUp*> Tav3dVrmlCone::partMakeUps() const
{
    return {baseMakeUp};
}

TavColor* Tav3dVrmlCone::getBaseColor() const
{
    return vrmlparts::colorOf(vrmlparts::lookOf(baseMakeUp, makeUp()));
}

template <class Look> void Tav3dVrmlCone::setBaseLook(Look* look)
{
    if (!look || !director())
        return;
    beginDrawing(1);
    vrmlparts::replace(baseMakeUp, director()->makeUp(makeUp(), look));
    changed();
    flushDrawing(1);
}

void Tav3dVrmlCone::setBaseColor(TavColor* color)
{
    setBaseLook(color);
}

void Tav3dVrmlCone::setBaseColor(TavMaterial* material)
{
    setBaseLook(material);
}

void Tav3dVrmlCone::showConical(unsigned long on)
{
    if ((conical != 0) == (on != 0))
        return;
    conical = on != 0;
    takeAPicture();
}

void Tav3dVrmlCone::drawImmediate(const TavScene* scene) const
{
    if (!sideFaces())
        return;
    if (conical)
        drawFaces(scene, makeUp(), 0, sideFaces());
    if (hasBase())
        drawFaces(scene, vrmlparts::lookOf(baseMakeUp, makeUp()), sideFaces(), baseFaces());
}

int Tav3dVrmlCone::intersect(const Tav3dPoint& from, const Tav3dPoint& to, float,
                             TavHit& hit) const
{
    if (!sideFaces())
        return 0;
    TavHit side, base;
    int onSide = conical && intersectFaces(from, to, 0, sideFaces(), side);
    int onBase = hasBase() && intersectFaces(from, to, sideFaces(), baseFaces(), base);
    if (!onSide && !onBase)
        return 0;
    hit = onSide && (!onBase || side.distance <= base.distance) ? side : base;
    return 1;
}
