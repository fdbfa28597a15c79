// The move role and the track-ball producer.  The role drags in the plane
// through the picked point that faces the camera: the pointer's ray is cut
// with that plane on release.  The track ball turns the camera about the
// point looked at: horizontal motion about the up direction, vertical
// motion about the camera's side direction, half a turn across the window.
#include "scene3d/render.h"

#include <tav/actor.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/theater.h>

#include <cmath>
#include <vector>

bool tavkit::pointInViewPlane(const TavScene* scene, const Tav2dPoint& pixel,
                              const Tav3dPoint& through, Tav3dPoint& result)
{
    Tav3dMatrix inverse;
    if (!scene->currentMatrix()->invert(inverse))
        return false;
    Tav3dPoint a = inverse.apply(Tav3dPoint(pixel.x, pixel.y, 0));
    Tav3dPoint b = inverse.apply(Tav3dPoint(pixel.x, pixel.y, 1));
    const TavCamera* camera = scene->currentCamera();
    double nx = camera->at().x - camera->eye().x, ny = camera->at().y - camera->eye().y,
           nz = camera->at().z - camera->eye().z;
    double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    double along = nx * dx + ny * dy + nz * dz;
    if (std::fabs(along) < 1e-12)
        return false;
    double t = (nx * (through.x - a.x) + ny * (through.y - a.y) + nz * (through.z - a.z)) / along;
    result = Tav3dPoint(float(a.x + dx * t), float(a.y + dy * t), float(a.z + dz * t));
    return true;
}

int TavMoveRole::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                         TavScene* scene)
{
    switch (event.type) {
    case TavEvButtonDown:
        if (event.button != button || scene->pickedActor() != actor)
            return 0;
        from_ = scene->pickedPoint();
        dragging_ = 1;
        return 1;
    case TavEvButtonDragged:
        if (dragging_)
            ghost3d(actor, theater, scene);
        return dragging_;
    case TavEvButtonUp: {
        if (!dragging_ || event.button != button)
            return 0;
        dragging_ = 0;
        Tav3dPoint to;
        if (tavkit::pointInViewPlane(scene, event.point(), from_, to))
            validate3d(actor, theater, scene, from_, to);
        return 1;
    }
    default:
        return 0;
    }
}

int TavMoveRole::validate3d(TavActor* actor, TavTheater*, TavScene*, const Tav3dPoint& from,
                            const Tav3dPoint& to)
{
    actor->translate(to.x - from.x, to.y - from.y, to.z - from.z, 1);
    return 1;
}

TavTrackBallProducer::TavTrackBallProducer(TavScene* scene, TavProducer* next)
    : next_(next)
{
    scene_ = scene;
}

// The actors whose track-ball selection is on turn about the middle of
// their box, the opposite way the view would, so that they turn under the
// pointer as the scene would; without such actors the view turns.
void TavTrackBallProducer::turn(TavTheater* theater, float dx, float dy)
{
    TavCamera* camera = scene_->currentCamera();
    float size = float(scene_->width() > scene_->height() ? scene_->width() : scene_->height());
    double degreesX = -180.0 * dx / size, degreesY = -180.0 * dy / size;
    Tav3dMatrix view = camera->viewMatrix();
    // The camera's side direction in world coordinates: the view's first row.
    Tav3dVector side(view.m[0][0], view.m[0][1], view.m[0][2]);
    Tav3dVector up = keepUp ? camera->up() : Tav3dVector(view.m[1][0], view.m[1][1], view.m[1][2]);
    std::vector<TavActor*> turned;
    Tav3dBox box;
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (all[i]->trackBallSelection()) {
            turned.push_back(all[i]);
            Tav3dBox b = all[i]->bbox3d(1);
            if (!b.empty) {
                box.add(Tav3dPoint(b.x, b.y, b.z));
                box.add(Tav3dPoint(b.x + b.width, b.y + b.height, b.z + b.depth));
            }
        }
    delete[] all;
    if (turned.empty()) {
        if (degreesX != 0)
            camera->orbit(up, degreesX);
        if (degreesY != 0)
            camera->orbit(side, degreesY);
    } else {
        Tav3dPoint c(box.x + box.width / 2, box.y + box.height / 2, box.z + box.depth / 2);
        auto axisEnd = [&c](const Tav3dVector& v) {
            return Tav3dPoint(c.x + v.x, c.y + v.y, c.z + v.z);
        };
        theater->beginDrawing();
        for (TavActor* a : turned) {
            if (degreesX != 0)
                a->rotate(c, axisEnd(up), -degreesX, 1);
            if (degreesY != 0)
                a->rotate(c, axisEnd(side), -degreesY, 1);
        }
        theater->flushDrawing(1);
    }
    theater->changed();
}

int TavTrackBallProducer::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    if (scene != scene_)
        return next_ ? next_->input3d(theater, scene, event) : 0;
    switch (event.type) {
    case TavEvButtonDown:
        if (event.button != 3)
            break;
        turning_ = 1;
        lastX_ = event.x, lastY_ = event.y;
        stepX_ = stepY_ = 0;
        return 1;
    case TavEvButtonDragged:
        if (!turning_)
            break;
        stepX_ = event.x - lastX_, stepY_ = event.y - lastY_;
        lastX_ = event.x, lastY_ = event.y;
        turn(theater, stepX_, stepY_);
        return 1;
    case TavEvButtonUp:
        if (!turning_ || event.button != 3)
            break;
        turning_ = 0;
        if (stepX_ == 0 && stepY_ == 0)
            stepX_ = 4;
        // The last picture was boxes when opaque is 1: draw it in full.
        theater->changed();
        return 1;
    default:
        break;
    }
    return next_ ? next_->input3d(theater, scene, event) : 0;
}

void TavTrackBallProducer::spin(int on, TavDirector*)
{
    spinning_ = on != 0;
}

int TavTrackBallProducer::idle(TavTheater* theater)
{
    if (!spinning_ || turning_)
        return spinning_;
    turn(theater, stepX_, stepY_);
    return 1;
}
