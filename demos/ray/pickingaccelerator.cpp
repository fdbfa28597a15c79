// The pick is made by the toolkit before the theater's accelerators run,
// so this accelerator only reads and shows it.
#include "demos/ray/pickingaccelerator.h"

#include <tav/actor2d.h>

// The report's pointers are copied, so the gadgets must live as long as the accelerator. Its
// fields may be null, but marker, ray and stage are used unchecked.
PickingAccelerator::PickingAccelerator(Tav3dShape* marker, Tav3dLine* ray, TavStage* stage,
                                       const PickingReport& report)
    : TavAccelerator(TavEvButtonDown, 1, 0), marker_(marker), ray_(ray), stage_(stage),
      report_(report)
{
}

PickingAccelerator::~PickingAccelerator() = default;

void PickingAccelerator::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    const TavPick& pick = scene->director()->lastPick();
    if (pick.kind != TavPickNone) {
        // One batch, so that marker and ray change in the same redraw.
        theater->beginDrawing();
        marker_->translate(pick.hit.x, pick.hit.y, pick.hit.z, 0);
        Tav3dPoint origin;
        Tav3dVector direction;
        // If no ray can be made for the pointer's place, the old ray stays while the marker has
        // already moved.
        if (scene->currentCamera()->spawnRay(event.x, event.y, origin, direction, 0)) {
            ray_->setPoint(0, origin);
            // With a direction of length 1, origin (0, 0, 10) and direction (0, 0, -1) give an end
            // at (0, 0, -40).
            ray_->setPoint(1, Tav3dPoint(origin.x + rayLength * direction.x,
                                         origin.y + rayLength * direction.y,
                                         origin.z + rayLength * direction.z));
        }
        theater->flushDrawing(1);
    }
    // Also reached on a miss, which is how the fields get cleared.
    report(pick);
}

void PickingAccelerator::report(const TavPick& pick)
{
    // Indexed by the pick's kind, so the order must follow the toolkit's values from TavPickNone
    // to TavPickBox.
    static const char* const kinds[] = {"Object picked: <None> ", "Object picked: <Point> ",
                                        "Object picked: <Line> ", "Object picked: <Face> ",
                                        "Object picked: <BBox> "};
    stage_->beginDrawing();
    // A kind outside the table leaves the old heading standing instead of reading past the end.
    if (report_.cluster && pick.kind >= TavPickNone && pick.kind <= TavPickBox)
        report_.cluster->setText(kinds[pick.kind]);
    auto text = [](TavTextField* field, const char* value) {
        if (field)
            field->setText(value);
    };
    auto number = [](TavTextField* field, long value) {
        if (field)
            field->setValue(int(value));
    };
    if (pick.kind == TavPickNone) {
        text(report_.actor, "");
        text(report_.geometry, "");
        for (TavTextField* field : report_.hit)
            text(field, "");
        // Zero could be a real index, so -1 stands for none.
        number(report_.face, -1);
        number(report_.point, -1);
    } else {
        TavClassInfo* info = pick.actor ? pick.actor->classInfo() : nullptr;
        text(report_.actor, info ? info->getName() : "");
        text(report_.geometry, pick.geometry ? pick.geometry->className() : "");
        number(report_.face, pick.face);
        number(report_.point, pick.point);
        // Shown with three decimals: 1.5 appears as 1.500.
        const float coordinates[] = {pick.hit.x, pick.hit.y, pick.hit.z};
        for (int i = 0; i < 3; i++)
            if (report_.hit[i])
                report_.hit[i]->setValue(coordinates[i], "%4.3f");
    }
    stage_->flushDrawing(1);
}
