// FeedbackAccelerator: the altitude read-out.  On every pointer motion in
// the 3D view it picks the actor under the pointer and, over the relief,
// shows the altitude of the point found there, 500 per unit of scene
// altitude; over anything else it shows nothing.  Where the text goes is
// the panel's: it implements AltitudeDisplay.
#ifndef TERRAIN_FEEDBACKACCELERATOR_H
#define TERRAIN_FEEDBACKACCELERATOR_H

#include <tav/actor.h>

class VarnokTerrain;

class AltitudeDisplay
{
public:
    virtual ~AltitudeDisplay() {}
    // The relief shown now, or null.
    virtual VarnokTerrain* currentTerrain() const = 0;
    // Shows the read-out ("" clears it) and redraws it.
    virtual void showAltitude(const char* text) = 0;
};

class FeedbackAccelerator : public TavAccelerator
{
public:
    // Pointer motion, any key, any modifiers.
    explicit FeedbackAccelerator(AltitudeDisplay* display)
        : TavAccelerator(TavEvPointerMoved, 0, 0), display_(display) {}

    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

    // The read-out of a scene altitude: 500 per unit, truncated, positive.
    static int altitudeOf(float y);

private:
    AltitudeDisplay* display_;
};

#endif
