// The class records of the 3D actors, with their readers, so that the
// records of a .tav scene find the classes they name.
#include "core/classtable.h"

#include <tav/actors3d.h>
#include <tav/cone.h>
#include <tav/faceset.h>
#include <tav/spline.h>
#include <tav/walls.h>

namespace {

const tavkit::ClassTable classes3d{
    {"TavActor", "", &TavActor::read},
    {"Tav3dActor", "TavActor", &Tav3dActor::read},
    {"Tav3dShape", "Tav3dActor", &Tav3dShape::read},
    {"Tav3dPolyline", "Tav3dActor", &Tav3dPolyline::read},
    {"Tav3dLine", "Tav3dPolyline", &Tav3dLine::read},
    {"Tav3dLabel", "Tav3dActor", &Tav3dLabel::read},
    {"Tav3dCylinder", "Tav3dShape", &Tav3dCylinder::read},
    {"Tav3dCone", "Tav3dShape", &Tav3dCone::read},
    {"Tav3dTriangleStripSet", "Tav3dShape", &Tav3dTriangleStripSet::read},
    {"Tav3dActorFaceSet", "Tav3dActor", &Tav3dActorFaceSet::read},
    {"Tav3dPointSet", "Tav3dPolyline", &Tav3dPointSet::read},
    {"Tav3dSplinePath", "Tav3dPolyline", &Tav3dSplinePath::read},
    {"Tav3dTextField", "Tav3dLabel", &Tav3dTextField::read},
    {"Tav3dWall", "Tav3dActor", &Tav3dWall::read},
    {"Tav3dWalls", "Tav3dActor", &Tav3dWalls::read},
};

} // namespace
