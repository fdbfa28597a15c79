// The gizmo's strokes are invariant polylines whose second point is moved
// before every drawing.  Each axis is turned into eye coordinates by the
// rotation of the scene's view matrix; eye coordinates and the invariant
// frame both have x to the right, y up and z towards the viewer, so the
// turned axis, normalised and scaled to 0.1, is the stroke.  An axis that
// points straight at the viewer leaves a stroke of no length.
#include "axishook.h"

#include <tav/all3d.h>

#include <cmath>

AxisHook::AxisHook(TavTheater* theater)
{
    TavDirector* director = theater->director();
    static const char* const texts[3] = {"Y", "Z", "X"};
    const Tav3dPoint pair[2] = {corner(), corner()};
    for (int i = 0; i < 3; i++) {
        strokes_[i] = new Tav3dPolyline(director, 2, pair, 1, nullptr);
        strokes_[i]->setForeground(director->color("white", 0));
        strokes_[i]->setInvariant(1);
        theater->append(strokes_[i], 0);
        labels_[i] = new Tav3dLabel(director, Tav3dPoint(0, 0, 0), texts[i], nullptr);
        labels_[i]->setForeground(director->color("white", 0));
        labels_[i]->setInvariant(1);
        theater->append(labels_[i], 0);
    }
}

void AxisHook::beforeDraw(const TavScene* scene, const Tav2dRegion*)
{
    const Tav3dMatrix* view = scene->viewMatrix();
    const Tav3dPoint c = corner();
    for (int i = 0; i < 3; i++) {
        Tav3dVector unit;
        (&unit.x)[i] = 1;
        Tav3dVector d = view->apply(unit);
        float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length != 0)
            d = Tav3dVector(d.x / length, d.y / length, d.z / length);
        Tav3dPoint end(c.x + 0.1f * d.x, c.y + 0.1f * d.y, 0.1f * d.z);
        labels_[i]->translate(0, 0, 0, 0);
        labels_[i]->scale(0.3f, 0.3f, 0.3f, 1);
        labels_[i]->translate(end.x, end.y, end.z, 1);
        strokes_[i]->setPoint(1, end);
    }
}
