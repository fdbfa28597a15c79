// The pick is the theater's, with the matrices of the last drawing, so the
// read-out names the point that is under the pointer on the screen; the
// scene keeps the point the pick found.
#include "feedbackaccelerator.h"

#include "varnokterrain.h"

#include <tav/scene.h>
#include <tav/theater.h>

#include <climits>
#include <cmath>
#include <cstdio>

int FeedbackAccelerator::altitudeOf(float y)
{
    // Truncating the magnitude is truncating toward zero, then making it
    // positive; a value beyond an int's reach is held at the largest.
    float value = std::fabs(y * 500.0f);
    return value < 2147483520.0f ? int(value) : INT_MAX;
}

void FeedbackAccelerator::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    TavActor* actor = theater->contains(event.point(), scene, 0, nullptr, 0);
    char text[16] = "";
    if (actor && actor == display_->currentTerrain())
        std::snprintf(text, sizeof text, "%d", altitudeOf(scene->pickedPoint().y));
    display_->showAltitude(text);
}
