// AtcSelectRaptor: button 1 on the map.  A click on a track shows or hides
// the track's box and, with it, the track's aircraft in the 3D view; a
// click anywhere else changes nothing.
#ifndef DEMOS_ATC_ATCSELECTRAPTOR_H
#define DEMOS_ATC_ATCSELECTRAPTOR_H

#include <tav/actor.h>

class AtcSimulator;

class AtcSelectRaptor : public TavAccelerator
{
public:
    explicit AtcSelectRaptor(AtcSimulator* simulator)
        : TavAccelerator(TavEvButtonDown, 1, 0), simulator_(simulator)
    {
    }
    void input2d(TavStage* stage, const TavEvent& event) override;

private:
    AtcSimulator* simulator_;
};

#endif
