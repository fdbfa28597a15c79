// Only the role's own button drags; the track ball keeps button 3.  The
// light follows when the drag is validated, so the relief is lit anew
// once, at the drop, and not at every step of the drag.
#include "movelightrole.h"

#include <tav/light.h>
#include <tav/theater.h>

int MoveLightRole::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                           TavScene* scene)
{
    if (event.button != button)
        return 0;
    return TavMoveRole::input3d(actor, event, theater, scene);
}

int MoveLightRole::validate3d(TavActor* actor, TavTheater* theater, TavScene* scene,
                              const Tav3dPoint& from, const Tav3dPoint& to)
{
    int moved = TavMoveRole::validate3d(actor, theater, scene, from, to);
    light_->setPosition(to);
    if (theater)
        theater->changed();
    return moved;
}
