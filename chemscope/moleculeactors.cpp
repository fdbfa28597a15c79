// The actors that show a molecule.  A bond between atoms of two elements is
// cut at its midpoint so that each half takes its own atom's colour and
// layer; hiding a layer then hides exactly the half bonds of that element.
// Atom actors carry their AtoM in the user property "Atom", which the
// pointer read-out looks up.
#include "molecule.h"

#include <tav/all3d.h>

#include <algorithm>

namespace {

// Spheres and cylinders at low (0) and high (1) quality.
const unsigned sphereResolution[2] = {12, 30};
const unsigned cylinderSides[2] = {9, 20};

Tav3dPoint position(const AtoM* atom)
{
    return Tav3dPoint(atom->x(), atom->y(), atom->z());
}

// Per axis, the smaller coordinate plus half the difference.
Tav3dPoint midpoint(const AtoM* a, const AtoM* b)
{
    auto middle = [](float u, float v) {
        return std::min(u, v) + (std::max(u, v) - std::min(u, v)) / 2;
    };
    return Tav3dPoint(middle(a->x(), b->x()), middle(a->y(), b->y()), middle(a->z(), b->z()));
}

TavKey atomKey()
{
    static TavKey key = TavGetKey("Atom", 1);
    return key;
}

} // namespace

void Molecule::updateLines(TavTheater* theater) const
{
    theater->beginDrawing();
    auto line = [&](const Tav3dPoint& from, const Tav3dPoint& to, const AtoM* colour) {
        auto* actor = new Tav3dLine(director_, from, to, nullptr);
        actor->setForeground(director_->color(colour->red(), colour->green(), colour->blue()));
        theater->append(actor, colour->layer());
    };
    for (const Bond* bond : bonds_) {
        const AtoM* a = bond->first();
        const AtoM* b = bond->second();
        if (a->isLike(b))
            line(position(a), position(b), b);
        else {
            Tav3dPoint m = midpoint(a, b);
            line(position(a), m, a);
            line(m, position(b), b);
        }
    }
    theater->flushDrawing(1);
}

void Molecule::updateAtoms(TavTheater* theater, unsigned long spheres, float size) const
{
    TavKey key = atomKey();
    theater->beginDrawing();
    for (AtoM* atom : atoms_) {
        if (atom->bondCount() == 0)
            continue;
        Tav3dShape* actor;
        if (spheres) {
            float s = size == 1.0f ? atom->radiusFactor() : size;
            auto* sphere = new TavSphere(1, Tav3dPoint(0, 0, 0), sphereResolution[quality_]);
            sphere->make();
            actor = new Tav3dShape(director_, atom->getMakeUp(), sphere);
            actor->scale(s, s, s, 1);
            actor->translate(atom->x(), atom->y(), atom->z(), 1);
        } else {
            auto* cube = new TavCube(Tav3dPoint(0, 0, 0), Tav3dVector(1, 1, 1));
            cube->make();
            actor = new Tav3dShape(director_, atom->getMakeUp(), cube);
            float w = cube->bbox().width;
            actor->scale(0.5f, 0.5f, 0.5f, 0);
            actor->translate(atom->x() - w / 4, atom->y() - w / 4, atom->z() - w / 4, 1);
        }
        actor->setUserProperty(key, atom);
        theater->append(actor, atom->layer());
    }
    theater->flushDrawing(1);
}

void Molecule::updateBonds(TavTheater* theater, float radius, unsigned long closed) const
{
    unsigned sides = cylinderSides[quality_];
    theater->beginDrawing();
    auto cylinder = [&](const Tav3dPoint& from, const Tav3dPoint& to, const AtoM* look, int layer) {
        auto* actor =
            new Tav3dCylinder(director_, from, to, closed, radius, sides, look->getMakeUp());
        actor->setCull(0);
        theater->append(actor, layer);
    };
    for (const Bond* bond : bonds_) {
        const AtoM* a = bond->first();
        const AtoM* b = bond->second();
        if (a->isLike(b))
            cylinder(position(a), position(b), a, b->layer());
        else {
            Tav3dPoint m = midpoint(a, b);
            cylinder(position(a), m, a, a->layer());
            cylinder(m, position(b), b, b->layer());
        }
    }
    theater->flushDrawing(1);
}
