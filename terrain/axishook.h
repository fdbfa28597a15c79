// AxisHook: a small three-axis gizmo in the lower right of the view that
// turns with the camera.  Before each drawing it points three short
// strokes from the fixed corner (0.7, -0.6) of the invariant frame along
// the projections of the scene's x, y and z axes, labelled "Y", "Z" and
// "X" as the terrain viewer has always named them.
#ifndef TERRAIN_AXISHOOK_H
#define TERRAIN_AXISHOOK_H

#include <tav/actor.h>
#include <tav/tavinit.h>

class Tav3dLabel;
class Tav3dPolyline;

class AxisHook : public TavTheaterHook
{
public:
    // Appends the strokes and labels to the theater, which owns them.
    explicit AxisHook(TavTheater* theater);

    void beforeDraw(const TavScene* scene, const Tav2dRegion* region) override;

    // Where the strokes start, in the invariant frame.
    static Tav3dPoint corner() { return Tav3dPoint(0.7f, -0.6f, 0); }

private:
    Tav3dPolyline* strokes_[3];
    Tav3dLabel* labels_[3];
};

#endif
