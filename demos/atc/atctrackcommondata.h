// AtcTrackCommonData: the tables that every track of one simulation
// shares: two circles of integer points (where a track's leader line
// starts and ends for each orientation), a thousand random characters
// that the tracks' labels scroll through, and the route, the point
// (600, 400) turned twice round the origin in 200 steps.
#ifndef DEMOS_ATC_ATCTRACKCOMMONDATA_H
#define DEMOS_ATC_ATCTRACKCOMMONDATA_H

#include <tav/types.h>

class AtcTrackCommonData
{
public:
    enum { circlePoints = 360, characterCount = 1000, routeSteps = 200 };

    // Fills the circles, then the characters from rand(), then the route.
    AtcTrackCommonData();

    // Entry i: the point of radius 8 (inner) or 35 (outer) at i degrees,
    // y downwards; i wraps at 360.
    const Tav2dPoint& innerCircle(unsigned degrees) const { return inner_[degrees % 360]; }
    const Tav2dPoint& outerCircle(unsigned degrees) const { return outer_[degrees % 360]; }
    // characterCount letters and digits, not ended by a zero.
    const char* characters() const { return characters_; }
    // Entry i wraps at routeSteps.
    Tav2dPoint route(unsigned step) const
    {
        return Tav2dPoint(routeX_[step % routeSteps], routeY_[step % routeSteps]);
    }

private:
    Tav2dPoint inner_[circlePoints];
    Tav2dPoint outer_[circlePoints];
    char characters_[characterCount];
    int routeX_[routeSteps];
    int routeY_[routeSteps];
};

// The call signs the simulator gives its tracks: track j takes entry
// j mod atcCallSignCount.
constexpr unsigned atcCallSignCount = 70;
extern const char* const AtcCallSigns[atcCallSignCount];

#endif
