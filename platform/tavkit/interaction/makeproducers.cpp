// The producers that make actors.  The base class collects the gesture:
// clicks of button 1 ended by a double click or by button 3, or one drag
// of button 1 from press to release.  Button 3 alone would not do: a
// theater may give every press of it to an accelerator first (the
// editor's track ball).  The event of a double click reaches a producer
// as a plain press, so the producer counts the quick presses itself.
// A scene's points are taken on the plane facing the camera through the
// point it looks at, as the pointer gives them, so that the actor made
// lies where it was drawn; the subclasses only turn the points into an
// actor.  The line a drag shows is drawn by the stage or scene over
// everything else, when its window draws: each step of the drag asks for a
// drawing of what the line covered and covers now.
#include "scene3d/render.h"
#include "scene3d/selectionmarks.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/linkimage.h>
#include <tav/makeproducers.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/spline.h>
#include <tav/theater.h>

#include <zamkit/render/event.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Points of the curve per span between two control points, for the
// polyline that stands for a spline on a stage.
const unsigned samplesPerSpan = 8;

} // namespace

TavMakeProducer::TavMakeProducer(TavScene* scene, TavProducer* next, Gesture gesture)
    : next_(next), gesture_(gesture)
{
    scene_ = scene;
}

TavMakeProducer::TavMakeProducer(TavStage*, TavProducer* next, Gesture gesture)
    : next_(next), gesture_(gesture)
{
}

TavActor* TavMakeProducer::make3d(TavDirector*, const std::vector<Tav3dPoint>&, TavActor*,
                                  TavActor*)
{
    return nullptr;
}

void TavMakeProducer::place3d(TavTheater* theater, TavActor* actor)
{
    points_.clear();
    worldPoints_.clear();
    pressed_ = nullptr;
    if (!actor)
        return;
    theater->beginDrawing();
    theater->deSelect();
    theater->append(actor, 0);
    actor->setSelected(1);
    theater->flushDrawing(1);
}

void TavMakeProducer::place2d(TavStage* stage, TavActor* actor)
{
    points_.clear();
    pressed_ = nullptr;
    if (!actor)
        return;
    stage->beginDrawing();
    stage->deSelect();
    auto* shape = static_cast<Tav2dActor*>(actor);
    shape->setFlag(TavMoveable, 1);
    stage->append(actor, 0);
    shape->setFlag(TavSelected, 1);
    stage->flushDrawing(1);
}

// A press of button 1 that follows the one before within the double-click
// period and delta is the second of a double click, which ends the line at
// the point its first press gave, or one more of a multiple click, which
// gives nothing.  Quick clicks far apart are points of their own.
TavMakeProducer::Press TavMakeProducer::pressOf(const TavEvent& event)
{
    if (event.button != 1) {
        clicks_ = 0;
        return event.button == 3 ? EndsLine : GoesOn;
    }
    const Tav2dPoint at = event.point();
    const int delta = ZamGetDoubleClickDelta();
    const bool repeats = clicks_ && event.time - clickTime_ < ZamGetDoubleClickPeriod() &&
                         std::abs(at.x - clickAt_.x) <= delta &&
                         std::abs(at.y - clickAt_.y) <= delta;
    clicks_ = repeats ? clicks_ + 1 : 1;
    clickAt_ = at;
    clickTime_ = event.time;
    return clicks_ == 1 ? GoesOn : clicks_ == 2 ? EndsLine : Repeats;
}

void TavMakeProducer::forget(TavActor* actor)
{
    if (pressed_ == actor)
        pressed_ = nullptr;
}

Tav2dRect TavMakeProducer::lineBox() const
{
    return Tav2dRect(std::min(lineFrom_.x, lineTo_.x) - 1, std::min(lineFrom_.y, lineTo_.y) - 1,
                     std::abs(lineTo_.x - lineFrom_.x) + 3, std::abs(lineTo_.y - lineFrom_.y) + 3);
}

void TavMakeProducer::drawOver(TavCanvas* canvas) const
{
    if (stretched_ && !lineScene_)
        canvas->line(nullptr, lineFrom_, lineTo_);
}

void TavMakeProducer::drawOver(const TavScene* scene) const
{
    if (stretched_ && scene == lineScene_)
        tavkit::drawPixelLine(*scene, lineFrom_, lineTo_);
}

int TavMakeProducer::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    Tav2dPoint at = event.point();
    Tav3dPoint world;
    auto worldAt = [&] {
        return tavkit::pointInViewPlane(scene, at, scene->currentCamera()->at(), world);
    };
    switch (event.type) {
    case TavEvButtonDown:
        if (gesture_ == Clicks) {
            const Press press = pressOf(event);
            if (press == EndsLine)
                place3d(theater, make3d(theater->director(), worldPoints_, nullptr, nullptr));
            if (press != GoesOn)
                return 1;
        }
        if (event.button != 1 || !worldAt())
            break;
        if (gesture_ != Clicks) {
            worldPoints_.assign(1, world);
            pressed_ = theater->contains(at, scene, 0, nullptr, 0);
            lineFrom_ = at;
        } else
            worldPoints_.push_back(world);
        return 1;
    case TavEvButtonDragged:
        if (gesture_ == Clicks || worldPoints_.empty())
            return 0;
        if (gesture_ == Line) {
            lineTo_ = at;
            lineScene_ = scene;
            stretched_ = true;
            theater->drawAll(scene, nullptr, 1);
        }
        return 1;
    case TavEvButtonUp:
        if (gesture_ == Clicks || event.button != 1 || worldPoints_.empty())
            break;
        {
            TavActor* from = pressed_;
            TavActor* to = theater->contains(at, scene, 0, nullptr, 0);
            if (!worldAt())
                world = worldPoints_.front();
            worldPoints_.push_back(world);
            TavActor* made = make3d(theater->director(), worldPoints_, from, to);
            // What is made is drawn without the line; nothing made leaves
            // it to wipe.
            const bool wipe = stretched_ && !made;
            stretched_ = false;
            if (wipe)
                theater->drawAll(scene, nullptr, 1);
            place3d(theater, made);
        }
        return 1;
    default:
        break;
    }
    return next_ ? next_->input3d(theater, scene, event) : 0;
}

int TavMakeProducer::input2d(TavStage* stage, const TavEvent& event)
{
    switch (event.type) {
    case TavEvButtonDown:
        if (gesture_ == Clicks) {
            const Press press = pressOf(event);
            if (press == EndsLine)
                place2d(stage, make2d(stage, points_, nullptr, nullptr));
            if (press != GoesOn)
                return 1;
        }
        if (event.button != 1)
            return 0;
        if (gesture_ != Clicks) {
            points_.assign(1, event.point());
            pressed_ = stage->contains(event.point(), nullptr);
            lineFrom_ = event.point();
        } else
            points_.push_back(event.point());
        return 1;
    case TavEvButtonDragged:
        if (gesture_ == Clicks || points_.empty())
            return 0;
        if (gesture_ == Line) {
            const Tav2dRect before = stretched_ ? lineBox() : Tav2dRect();
            lineTo_ = event.point();
            lineScene_ = nullptr;
            stretched_ = true;
            stage->changed(before.width ? before.united(lineBox()) : lineBox());
        }
        return 1;
    case TavEvButtonUp:
        if (gesture_ == Clicks || event.button != 1 || points_.empty())
            return 0;
        {
            TavActor* from = pressed_;
            points_.push_back(event.point());
            if (stretched_) {
                stretched_ = false;
                stage->changed(lineBox());
            }
            place2d(stage, make2d(stage, points_, from, stage->contains(event.point(), nullptr)));
        }
        return 1;
    default:
        return 0;
    }
}

// Polylines.

TavActor* TavMakePolylineProducer::make2d(TavStage* stage, const std::vector<Tav2dPoint>& points,
                                          TavActor*, TavActor*)
{
    if (points.size() < 2)
        return nullptr;
    return new Tav2dPolyline(stage->director(), unsigned(points.size()), points.data());
}

TavActor* TavMakePolylineProducer::make3d(TavDirector* director,
                                          const std::vector<Tav3dPoint>& points, TavActor*,
                                          TavActor*)
{
    if (points.size() < 2)
        return nullptr;
    return new Tav3dPolyline(director, unsigned(points.size()), points.data(), 1, nullptr);
}

// Rectangles: the corners in turn and the first again, which closes it.

TavActor* TavMakePolylineRectangleProducer::make2d(TavStage* stage,
                                                   const std::vector<Tav2dPoint>& points,
                                                   TavActor*, TavActor*)
{
    const Tav2dPoint& a = points.front();
    const Tav2dPoint& b = points.back();
    if (a.x == b.x || a.y == b.y)
        return nullptr;
    const Tav2dPoint corners[] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
    return new Tav2dPolyline(stage->director(), 5, corners);
}

TavActor* TavMakePolylineRectangleProducer::make3d(TavDirector* director,
                                                   const std::vector<Tav3dPoint>& points,
                                                   TavActor*, TavActor*)
{
    // The other two corners lie along the camera's up direction from the
    // dragged ones, which is where the pointer's vertical went.
    const Tav3dPoint& a = points.front();
    const Tav3dPoint& b = points.back();
    Tav3dVector up = scene_ ? scene_->currentCamera()->up() : Tav3dVector(0, 1, 0);
    Tav3dVector d(b.x - a.x, b.y - a.y, b.z - a.z);
    float rise = d.x * up.x + d.y * up.y + d.z * up.z;
    Tav3dPoint c(a.x + up.x * rise, a.y + up.y * rise, a.z + up.z * rise);
    Tav3dPoint e(b.x - up.x * rise, b.y - up.y * rise, b.z - up.z * rise);
    float across = (e.x - a.x) * (e.x - a.x) + (e.y - a.y) * (e.y - a.y) + (e.z - a.z) * (e.z - a.z);
    if (rise * rise < 1e-10f || across < 1e-10f)
        return nullptr;
    const Tav3dPoint corners[] = {a, e, b, c, a};
    return new Tav3dPolyline(director, 5, corners, 1, nullptr);
}

// Spline paths.

TavActor* TavMakeSplinePathProducer::make2d(TavStage* stage,
                                            const std::vector<Tav2dPoint>& points, TavActor*,
                                            TavActor*)
{
    if (points.size() < 2)
        return nullptr;
    std::vector<Tav3dPoint> controls;
    for (const Tav2dPoint& p : points)
        controls.emplace_back(p.x, p.y, 0);
    Tav3dSplinePath path(stage->director(), unsigned(controls.size()), controls.data(), 0,
                         nullptr);
    unsigned count = unsigned(points.size() - 1) * samplesPerSpan + 1;
    std::vector<Tav2dPoint> curve;
    for (unsigned i = 0; i < count; i++) {
        Tav3dPoint p = path.pointAt(float(i) / float(count - 1));
        curve.push_back(Tav2dPoint::nearest(p.x, p.y));
    }
    return new Tav2dPolyline(stage->director(), count, curve.data());
}

TavActor* TavMakeSplinePathProducer::make3d(TavDirector* director,
                                            const std::vector<Tav3dPoint>& points, TavActor*,
                                            TavActor*)
{
    if (points.size() < 2)
        return nullptr;
    return new Tav3dSplinePath(director, unsigned(points.size()), points.data(), 0, nullptr);
}

// Links: between two different actors, which they keep whatever their
// names.

TavActor* TavMakeLinkProducer::make2d(TavStage* stage, const std::vector<Tav2dPoint>&,
                                      TavActor* from, TavActor* to)
{
    if (!from || !to || from == to)
        return nullptr;
    return new TavLinkImage(stage->director(), from, to, 1);
}

TavActor* TavMakeLinkProducer::make3d(TavDirector* director, const std::vector<Tav3dPoint>&,
                                      TavActor* from, TavActor* to)
{
    if (!from || !to || from == to)
        return nullptr;
    return new Tav3dLine(director, from, to, nullptr);
}

// Menus.

TavActor* TavMenuProducer::make2d(TavStage* stage, const std::vector<Tav2dPoint>& points,
                                  TavActor*, TavActor*)
{
    const Tav2dPoint& a = points.front();
    const Tav2dPoint& b = points.back();
    Tav2dRect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                   std::abs(b.y - a.y));
    if (rect.width < 2 || rect.height < 2)
        return nullptr;
    const char* const titles[] = {"Menu"};
    const char* const items[] = {"Item"};
    TavPopupMenu* const menus[] = {new TavPopupMenu(stage->director(), 1, items, 2, nullptr)};
    return new TavMenuBar(stage->director(), rect, 1, titles, menus);
}
