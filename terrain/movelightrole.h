// MoveLightRole: drags the lamp, the small sphere that stands for the
// scene's point light, with button 1; when the drag ends the light moves
// to the point where the lamp was dropped.
#ifndef TERRAIN_MOVELIGHTROLE_H
#define TERRAIN_MOVELIGHTROLE_H

#include <tav/select.h>

class TavPointLight;

class MoveLightRole : public TavMoveRole
{
public:
    explicit MoveLightRole(TavPointLight* light) : light_(light) {}

    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;
    int validate3d(TavActor* actor, TavTheater* theater, TavScene* scene, const Tav3dPoint& from,
                   const Tav3dPoint& to) override;

private:
    TavPointLight* light_;
};

#endif
