// EdtPyramidRole, the role "Pyramid" of every camera-volume actor, turns a
// finished drag of a handle into a new camera through the actor's
// inspector.
#ifndef EDT_PYRAMIDROLE_H
#define EDT_PYRAMIDROLE_H

#include <tav/select.h>

class EdtPyramidRole : public Tav3dDraggerRole
{
public:
    const char* className() const override { return "Pyramid"; }
    int allowPointerMoved() const override { return 1; }
    // The handle of that index was dragged to the world point: nothing for
    // index -1, an actor of another class, or a drag the inspector cannot
    // show.
    void activate3d(const Tav3dPoint& point, const long& index, TavActor* actor) const override;
};

TAV_REGISTRATION_OBJECT(EdtPyramidRole)

#endif
