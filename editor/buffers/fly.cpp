// The mobile reads four values of its path at t: the point, then three
// vectors of the path's frame, up, back (minus the way of travel) and
// side.  Only the point is placed by the path's matrix; the vectors are
// used as the path gives them.  The mobile's lines are not actors of the
// theater: the mobile draws them itself, so that picking passes over
// them.
//
// The timer adds its step in single precision: a lap from 0 back to 0
// takes 101 ticks, the last but one at 0.9999993.
#include "editor/buffers/fly.h"

#include "editor/buffers/buffer.h"

#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/spline.h>

#include <cmath>

namespace {

Tav3dPoint along(const Tav3dPoint& from, const Tav3dPoint& v)
{
    return Tav3dPoint(float(from.x + 0.2 * v.x), float(from.y + 0.2 * v.y),
                      float(from.z + 0.2 * v.z));
}

// One of the mobile's lines: drawn at once, unlit, dashed and 2 wide.
Tav3dLine* frameLine(TavDirector* director, const Tav3dPoint& to, const char* color)
{
    auto* line = new Tav3dLine(director, Tav3dPoint(), to, nullptr);
    line->immediate(1);
    line->lightOn(0);
    line->setForeground(director->color(color, 0));
    line->setLineStyle(director->lineStyle("dash"));
    line->setLineWidth(2);
    return line;
}

} // namespace

EdtMobile::EdtMobile(Tav3dSplinePath* path, TavCamera* camera)
    : Tav3dActor(path->director(), nullptr), path_(path),
      sightLine_(frameLine(path->director(), Tav3dPoint(1, 0, 0), "blue")),
      sideLine_(frameLine(path->director(), Tav3dPoint(0, 1, 0), "yellow")),
      upLine_(frameLine(path->director(), Tav3dPoint(0, 0, 1), "red")), camera_(camera)
{
    immediate(1);
    lightOn(0);
    setSelectable(0);
    setPersistent(0);
    moveTo(0);
}

EdtMobile::~EdtMobile()
{
    delete sightLine_;
    delete sideLine_;
    delete upLine_;
}

void EdtMobile::moveTo(float t)
{
    beginDrawing(1);
    parameter_ = t;
    position_ = path_->pointAt(t);
    if (const Tav3dMatrix* world = path_->to3dWorld())
        position_ = world->apply(position_);
    up_ = path_->upAt(t);
    upLine_->setLine(position_, along(position_, up_));
    Tav3dPoint back = path_->backAt(t);
    sight_ = Tav3dPoint(-back.x, -back.y, -back.z);
    sightLine_->setLine(position_, along(position_, sight_));
    side_ = path_->sideAt(t);
    sideLine_->setLine(position_, along(position_, side_));
    updateCamera();
    changed();
    flushDrawing(1);
}

void EdtMobile::setPath(Tav3dSplinePath* path)
{
    beginDrawing(1);
    path_ = path;
    parameter_ = 0;
    flushDrawing(1);
}

// A sight vector of (almost) no length gives no direction to look along:
// the camera then stays where it was.
void EdtMobile::updateCamera()
{
    if (!observer || !camera_)
        return;
    if (std::fabs(double(sight_.x)) < 1e-6 && std::fabs(double(sight_.y)) < 1e-6 &&
        std::fabs(double(sight_.z)) < 1e-6)
        return;
    Tav3dPoint target(position_.x + sight_.x, position_.y + sight_.y, position_.z + sight_.z);
    camera_->setView(position_, target, Tav3dVector(up_));
}

void EdtMobile::draw3d(const TavScene* scene) const
{
    for (const Tav3dLine* line : {sightLine_, sideLine_, upLine_})
        line->draw3d(scene);
}

Tav3dBox EdtMobile::bbox3d(int placed) const
{
    Tav3dBox box;
    box.add(position_);
    for (const Tav3dPoint* v : {&up_, &sight_, &side_})
        box.add(along(position_, *v));
    return placed ? matrix_.apply(box) : box;
}

EdtFlyTimer::EdtFlyTimer(EdtMobile* mobile)
    : TavTimer(mobile->director(), 1, 0), mobile(mobile)
{
}

void EdtFlyTimer::activate()
{
    parameter = parameter + step;
    if (parameter >= 1.0f)
        parameter = 0;
    if (mobile)
        mobile->moveTo(parameter);
    run(0, int(delay()));
}

// Either leaves no path to fly: the fly stops before the actor goes.  A
// mobile that goes is forgotten, so that the next fly makes another.
void EdtFlyHook::actorRemoved(const TavActor* actor)
{
    if (buffer_->mobile && actor == buffer_->mobile) {
        buffer_->mobile = nullptr;
        buffer_->setFlyOff();
    } else if (buffer_->mobile && actor == buffer_->mobile->getPath())
        buffer_->setFlyOff();
}
