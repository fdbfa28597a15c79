// AtcTimer: one animation step per expiry.
#include "demos/atc/atctimer.h"

#include "demos/atc/atcsimulator.h"

#include <tav/stage.h>
#include <tav/theater.h>

// Keeps the period in milliseconds, so 2 seconds and 500 milliseconds give 2500, and arms the base
// timer anew after each step.
void AtcTimer::run(int seconds, int milliseconds)
{
    period_ = seconds * 1000 + milliseconds;
    TavTimer::run(seconds, milliseconds);
}

void AtcTimer::activate()
{
    AtcSimulator& s = *simulator_;
    // Returning here skips the arming at the end, which is what stops the clock.
    if (s.settings().trackCount == 0)
        return;
    TavStage* map = s.map();
    TavTheater* theater = s.theater();
    theater->beginDrawing();
    map->beginDrawing();
    int layer = s.layer();
    map->apply(&atcStepTrack, &layer);
    theater->apply(&atcStepPlane, &layer);
    map->abortDrawing();
    map->drawAll(nullptr, 1);
    theater->abortDrawing();
    theater->drawAll(nullptr, nullptr, 1);
    TavTimer::run(0, period_);
}
