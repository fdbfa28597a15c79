// PickingAccelerator: on each press of button 1 in the scene, reads the
// pick the director made of that press and reports it: the red marker
// moves to the point hit, the white line follows the ray that found it,
// and the panel's fields name the kind of pick, the actor, the geometry,
// the face and point indices and the point's coordinates.  A miss clears
// the report and leaves marker and ray where they were.
#ifndef DEMOS_RAY_PICKINGACCELERATOR_H
#define DEMOS_RAY_PICKINGACCELERATOR_H

#include <tav/all3d.h>

class TavReliefLabel;
class TavTextField;

// The panel's gadgets that show a pick; any of them may be missing.
struct PickingReport
{
    TavReliefLabel* cluster = nullptr;
    TavTextField* actor = nullptr;
    TavTextField* geometry = nullptr;
    TavTextField* face = nullptr;
    TavTextField* point = nullptr;
    TavTextField* hit[3] = {};
};

class PickingAccelerator : public TavAccelerator
{
public:
    // Neither the marker, the ray nor the stage is owned.
    PickingAccelerator(Tav3dShape* marker, Tav3dLine* ray, TavStage* stage,
                       const PickingReport& report);
    ~PickingAccelerator() override;

    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

    // The ray's length, whatever the distance of the hit.
    static constexpr float rayLength = 50;

private:
    void report(const TavPick& pick);

    Tav3dShape* marker_;
    Tav3dLine* ray_;
    TavStage* stage_;
    PickingReport report_;
};

#endif
