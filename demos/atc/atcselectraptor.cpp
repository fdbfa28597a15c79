// AtcSelectRaptor: a click on a track toggles its box and its aircraft.
#include "demos/atc/atcselectraptor.h"

#include "demos/atc/atc3dplane.h"
#include "demos/atc/atcsimulator.h"
#include "demos/atc/atctrack.h"

#include <tav/stage.h>

void AtcSelectRaptor::input2d(TavStage* stage, const TavEvent& event)
{
    TavActor* hit = stage->contains(event.point(), nullptr);
    if (!hit || !hit->classInfo() || !hit->classInfo()->isA("AtcTrack"))
        return;
    auto* track = static_cast<AtcTrack*>(hit);
    track->drawBoundingBox(!track->boundingBoxDrawn());
    // A track of another simulation has no aircraft here.
    long i = simulator_->indexOf(track);
    if (i >= 0)
        simulator_->plane(unsigned(i))->setVisible(track->boundingBoxDrawn());
}
