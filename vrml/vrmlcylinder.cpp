// The VRML cylinder draws its parts as ranges of the toolkit cylinder's
// faces (side, then the cap at its first point, the bottom, then the cap at
// its second, the top), each cap with its own make-up when it has one.
// Picking tries the parts shown and keeps the nearest hit.
//
// Record after the Tav3dCylinder one:
//   Tav3dVrmlCylinder topMakeUp bottomMakeUp top bottom cylindrical
// where a cap without a make-up is written with the actor's.
#include <vrml/vrmlcylinder.h>
#include <vrml/vrmlparts.h>

#include <tav/director.h>
#include <tav/stream.h>

// Builds, copies, saves, draws and picks a closed cylinder whose side, top and bottom can be
// hidden one by one and whose caps can have their own look. The setters change the show flags or
// the cap make-ups and ask for a redraw; drawing, picking and writing read that state. sideCount
// turns the face count into n, from which drawImmediate and intersect derive the same face ranges,
// so both must change together. Cap make-ups are stored through vrmlparts::replace, which keeps
// their references balanced.
TavClassInfo* tavinitTav3dVrmlCylinder::info = nullptr;

tavinitTav3dVrmlCylinder::tavinitTav3dVrmlCylinder()
{
    // The header defines a static object of this class in each source file that includes it, so
    // this constructor runs once for each of them; the count lets the first run alone register the
    // type.
    static int count = 0;
    if (count++ == 0)
        info = TavInsertNewType("Tav3dVrmlCylinder",
                                new TavClassInfo("Tav3dVrmlCylinder", "Tav3dCylinder",
                                                 &Tav3dVrmlCylinder::read));
}

Tav3dVrmlCylinder::Tav3dVrmlCylinder(TavDirector* director, const Tav3dPoint& bottomCentre,
                                     const Tav3dPoint& topCentre, float radius, unsigned sides,
                                     TavMakeUp* makeUp)
    : Tav3dCylinder(director, bottomCentre, topCentre, 1, radius, sides, makeUp)
{
}

Tav3dVrmlCylinder::Tav3dVrmlCylinder(const Tav3dVrmlCylinder& other)
    : Tav3dCylinder(other), top(other.top), bottom(other.bottom), cylindrical(other.cylindrical)
{
    // The slots start as null, so this takes the copy's own reference and drops none.
    vrmlparts::replace(topMakeUp, other.topMakeUp);
    vrmlparts::replace(bottomMakeUp, other.bottomMakeUp);
}

Tav3dVrmlCylinder::Tav3dVrmlCylinder(TavIStream& in) : Tav3dCylinder(in)
{
    // Everything is read into locals first: a record that breaks off leaves the cylinder with its
    // defaults, three parts shown and no cap make-ups.
    TavMakeUp *topLook = nullptr, *bottomLook = nullptr;
    unsigned long flags[3] = {1, 1, 1};
    if (!in.ok() || !in.expect("Tav3dVrmlCylinder") || !in.getMakeUp(topLook) ||
        !in.getMakeUp(bottomLook) || !in.get(flags[0]) || !in.get(flags[1]) || !in.get(flags[2]))
        return;
    // One side of the cylinder takes four triangles, so 60 faces pass as 15 sides while 62 are
    // refused, since they give no cap ranges.
    if (series() && (series()->vertexPerFace() != 3 || series()->faceCardinal() % 4 != 0)) {
        in.fail("a cylinder of %u faces has no caps", series()->faceCardinal());
        return;
    }
    vrmlparts::replace(topMakeUp, topLook);
    vrmlparts::replace(bottomMakeUp, bottomLook);
    top = flags[0] != 0, bottom = flags[1] != 0, cylindrical = flags[2] != 0;
}

Tav3dVrmlCylinder::~Tav3dVrmlCylinder()
{
    vrmlparts::replace(topMakeUp, nullptr);
    vrmlparts::replace(bottomMakeUp, nullptr);
}

TavClassInfo* Tav3dVrmlCylinder::classInfo() const
{
    return tavinitTav3dVrmlCylinder::info;
}

void Tav3dVrmlCylinder::write(TavOStream& out) const
{
    Tav3dCylinder::write(out);
    out.word("Tav3dVrmlCylinder");
    // The stream constructor reads these in the same order. A cap saved with the actor's make-up
    // comes back holding it as its own.
    out.putMakeUp(vrmlparts::lookOf(topMakeUp, makeUp()));
    out.putMakeUp(vrmlparts::lookOf(bottomMakeUp, makeUp()));
    out.put(top).put(bottom).put(cylindrical).newline();
}

std::vector<const TavMakeUp*> Tav3dVrmlCylinder::partMakeUps() const
{
    return {topMakeUp, bottomMakeUp};
}

TavColor* Tav3dVrmlCylinder::getTopColor() const
{
    return vrmlparts::colorOf(vrmlparts::lookOf(topMakeUp, makeUp()));
}

TavColor* Tav3dVrmlCylinder::getBottomColor() const
{
    return vrmlparts::colorOf(vrmlparts::lookOf(bottomMakeUp, makeUp()));
}

template <class Look> void Tav3dVrmlCylinder::setCapLook(TavMakeUp*& slot, Look* look)
{
    // The new look starts from the actor's make-up, not from the cap's former one, so earlier cap
    // settings do not carry over.
    if (!look || !director())
        return;
    beginDrawing(1);
    vrmlparts::replace(slot, director()->makeUp(makeUp(), look));
    changed();
    flushDrawing(1);
}

void Tav3dVrmlCylinder::setTopColor(TavColor* color)
{
    setCapLook(topMakeUp, color);
}

void Tav3dVrmlCylinder::setTopColor(TavMaterial* material)
{
    setCapLook(topMakeUp, material);
}

void Tav3dVrmlCylinder::setBottomColor(TavColor* color)
{
    setCapLook(bottomMakeUp, color);
}

void Tav3dVrmlCylinder::setBottomColor(TavMaterial* material)
{
    setCapLook(bottomMakeUp, material);
}

void Tav3dVrmlCylinder::show(unsigned long& flag, unsigned long on)
{
    // Truth values are compared, so passing 2 for a part already shown with 1 redraws nothing.
    if ((flag != 0) == (on != 0))
        return;
    flag = on != 0;
    takeAPicture();
}

void Tav3dVrmlCylinder::showTop(unsigned long on)
{
    show(top, on);
}

void Tav3dVrmlCylinder::showBottom(unsigned long on)
{
    show(bottom, on);
}

void Tav3dVrmlCylinder::showCylindrical(unsigned long on)
{
    show(cylindrical, on);
}

void Tav3dVrmlCylinder::showTopBottom(unsigned long on)
{
    if ((top != 0) == (on != 0) && (bottom != 0) == (on != 0))
        return;
    beginDrawing(1);
    show(top, on);
    show(bottom, on);
    flushDrawing(1);
}

unsigned Tav3dVrmlCylinder::sideCount() const
{
    return series() ? series()->faceCardinal() / 4 : 0;
}

void Tav3dVrmlCylinder::drawImmediate(const TavScene* scene) const
{
    unsigned n = sideCount();
    if (!n)
        return;
    if (cylindrical)
        drawFaces(scene, makeUp(), 0, 2 * n);
    // With 15 sides the side is faces 0 to 29, the bottom 30 to 44 and the top 45 to 59.
    if (top)
        drawFaces(scene, vrmlparts::lookOf(topMakeUp, makeUp()), 3 * n, n);
    if (bottom)
        drawFaces(scene, vrmlparts::lookOf(bottomMakeUp, makeUp()), 2 * n, n);
}

int Tav3dVrmlCylinder::intersect(const Tav3dPoint& from, const Tav3dPoint& to, float,
                                 TavHit& hit) const
{
    unsigned n = sideCount();
    if (!n)
        return 0;
    struct Part
    {
        unsigned long shown;
        unsigned first, count;
    } parts[] = {{cylindrical, 0, 2 * n}, {top, 3 * n, n}, {bottom, 2 * n, n}};
    // hit is written on success alone, and the strict comparison keeps the earlier part of the
    // list when two are equally far.
    int found = 0;
    for (const Part& p : parts) {
        TavHit h;
        if (p.shown && intersectFaces(from, to, p.first, p.count, h) &&
            (!found || h.distance < hit.distance))
            hit = h, found = 1;
    }
    return found;
}
