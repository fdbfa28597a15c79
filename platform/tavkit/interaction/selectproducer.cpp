// The select producer.  One interaction runs at a time, from a press to its
// release; a sub-producer whose opaque flag is set applies each step of
// the drag as it comes, otherwise the whole change is applied on release.
#include "scene3d/render.h"

#include <tav/actor2d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/theater.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

Tav3dPoint centreOf(const TavActor* actor)
{
    Tav3dBox b = actor->bbox3d(1);
    return Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2);
}

// Copies the selection into a list of its own, up to the first null, so a drag keeps its actors
// apart from the theater's list.
std::vector<TavActor*> selectionOf(const TavTheater* theater)
{
    std::vector<TavActor*> all;
    for (unsigned i = 0; TavActor* a = theater->selection(i); i++)
        all.push_back(a);
    return all;
}

bool within(const Tav2dPoint& a, const Tav2dPoint& b, float x, float y)
{
    // The two points may be any opposite corners, so a frame can be dragged in any direction; its
    // edges count as inside.
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
           y <= std::max(a.y, b.y);
}

// A point of the stage's window in the stage's coordinates, which a
// zoomed window maps to its pixels.
Tav2dPoint inStage(const TavStage* stage, const Tav2dPoint& p)
{
    const Tav2dMatrix* view = stage->getTransformer();
    return view ? view->inverse().apply(p) : p;
}

// Corner i of the box, numbered as the stage numbers its handles.
Tav2dPoint cornerOf(const Tav2dRect& r, int i)
{
    // Bit 0 picks the far x and bit 1 the far y, so opposite corners add up to 3: corner 1 faces
    // corner 2, and 0 faces 3.
    return Tav2dPoint(i & 1 ? r.x + r.width : r.x, i & 2 ? r.y + r.height : r.y);
}

} // namespace

// The inner track ball gets no successor, so what it declines ends there and only this producer
// passes events on to next_.
TavSelectProducer::TavSelectProducer(TavScene* scene, TavProducer* next)
    : turner_(scene, nullptr), next_(next)
{
    scene_ = scene;
}

TavSelectProducer::TavSelectProducer(TavStage*, TavProducer* next)
    : turner_(nullptr, nullptr), next_(next)
{
}

void TavSelectProducer::setSelectionMarks(int edge, int size)
{
    const TavSelectionMarks marks(edge, size);
    for (TavSubProducer* sub : std::initializer_list<TavSubProducer*>{
             &move_, &reshape_, &polyline_, &rectangle_, &trackBall_, &rotation_, &attachment_})
        sub->marks = marks;
}

// Gives the sub-producer whose flags govern the running mode; Scaling in a scene and Resizing on a
// stage share one. Modes without a case, Idle among them, fall back to move_.
const TavSubProducer& TavSelectProducer::current() const
{
    switch (mode_) {
    case Scaling:
    case Resizing: return reshape_;
    case Turning: return rotation_;
    case Framing: return rectangle_;
    case Viewing: return trackBall_;
    default: return move_;
    }
}

int TavSelectProducer::drawsBoxes() const
{
    // The theater asks this producer, not the track ball it turns the view
    // with.
    if (mode_ == Viewing)
        return turner_.drawsBoxes();
    return mode_ != Idle && mode_ != Framing && current().wireframe;
}

// With add the actor's selection is toggled. Without it, an actor already selected leaves the
// selection alone, so a press on one of several selected actors can drag them all.
void TavSelectProducer::select3d(TavTheater* theater, TavActor* actor, int add)
{
    if (add) {
        actor->setSelected(!actor->isSelected());
        return;
    }
    if (!actor->isSelected()) {
        theater->deSelect();
        actor->setSelected(1);
    }
}

// Applies the step of the drag from last_ to the pointer.
void TavSelectProducer::dragTo(TavTheater* theater, TavScene* scene, const TavEvent& event,
                               int)
{
    Tav2dPoint to = event.point();
    theater->beginDrawing();
    switch (mode_) {
    case Moving: {
        Tav3dPoint a, b;
        // Both pointer positions are cut with the same plane through grip_, so the difference is a
        // world-space step that keeps the gripped point under the pointer. If either cut fails,
        // nothing moves in this step.
        if (tavkit::pointInViewPlane(scene, last_, grip_, a) &&
            tavkit::pointInViewPlane(scene, to, grip_, b)) {
            for (TavActor* actor : dragged_)
                actor->translate(b.x - a.x, b.y - a.y, b.z - a.z, 1);
            // The grip travels with the actors, so the next step is measured in the plane where
            // they now are.
            grip_ = Tav3dPoint(grip_.x + b.x - a.x, grip_.y + b.y - a.y, grip_.z + b.z - a.z);
        }
        break;
    }
    case Scaling: {
        // The exponential makes steps multiply to the same total however the drag is split: 100
        // pixels up gives about 2.72, and two steps of 50 give 1.65 * 1.65, the same.
        float factor = float(std::exp((last_.y - to.y) / 100.0));
        for (TavActor* actor : dragged_) {
            Tav3dPoint c = centreOf(actor);
            // Each actor is brought to the origin by its own centre, scaled and put back, so it
            // grows in place instead of drifting.
            actor->translate(-c.x, -c.y, -c.z, 1);
            actor->scale(factor, factor, factor, 1);
            actor->translate(c.x, c.y, c.z, 1);
        }
        break;
    }
    case Turning: {
        const Tav3dVector& up = scene->currentCamera()->up();
        // Half a degree a pixel: 90 pixels to the right turn each actor 45 degrees about its own
        // centre.
        double degrees = (to.x - last_.x) * 0.5;
        for (TavActor* actor : dragged_) {
            Tav3dPoint c = centreOf(actor);
            actor->rotate(c, Tav3dPoint(c.x + up.x, c.y + up.y, c.z + up.z), degrees, 1);
        }
        break;
    }
    default:
        break;
    }
    // Without opaque this is reached only on release, so last_ still holds the press and the step
    // above is the whole drag.
    last_ = to;
    theater->flushDrawing(1);
}

// Selects the actors whose box centre, projected to pixels, lies in the frame; the rest of the box
// may stick out. It only adds: the press has already cleared the old selection unless shift was
// held.
void TavSelectProducer::frame3d(TavTheater* theater, TavScene* scene, const Tav2dPoint& to)
{
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    for (unsigned i = 0; i < count; i++) {
        TavActor* actor = all[i];
        if (!actor->isVisible() || !actor->isSelectable() || actor->bbox3d(1).empty)
            continue;
        Tav3dPoint p = scene->currentMatrix()->apply(centreOf(actor));
        if (within(start_, to, p.x, p.y))
            actor->setSelected(1);
    }
    delete[] all;
}

// The press picks the mode, the drag applies steps if the mode's sub-producer is opaque, and the
// release finishes and returns to Idle. Events that no mode takes go on to next_.
int TavSelectProducer::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    switch (event.type) {
    case TavEvButtonDown:
        // A second button pressed during an interaction is swallowed, so it cannot replace the
        // mode or the start point.
        if (mode_ != Idle)
            return 1;
        start_ = last_ = event.point();
        if (event.button == 3) {
            mode_ = Viewing;
            turner_.opaque = trackBall_.wireframe;
            turner_.input3d(theater, scene, event);
            return 1;
        }
        if (event.button == 2) {
            dragged_ = selectionOf(theater);
            mode_ = dragged_.empty() ? Idle : Turning;
            return mode_ != Idle;
        }
        if (event.button != 1)
            break;
        if (TavActor* hit = theater->contains(event.point(), scene, 0, nullptr, 0)) {
            int add = (event.modifiers & TavModShift) != 0;
            select3d(theater, hit, add);
            // Fixes the depth of the plane in which dragTo will move the actors.
            grip_ = scene->pickedPoint();
            dragged_ = selectionOf(theater);
            // A shift press may just have deselected the actor, and then there is nothing to drag.
            mode_ = !hit->isSelected() ? Idle
                    : (event.modifiers & TavModControl) ? Scaling
                                                        : Moving;
        } else {
            if (!(event.modifiers & TavModShift))
                theater->deSelect();
            mode_ = Framing;
        }
        return 1;
    case TavEvButtonDragged:
        if (mode_ == Viewing)
            return turner_.input3d(theater, scene, event), 1;
        if (mode_ == Idle)
            break;
        if (current().opaque)
            dragTo(theater, scene, event, 0);
        return 1;
    case TavEvButtonUp:
        if (mode_ == Idle)
            break;
        if (mode_ == Viewing)
            turner_.input3d(theater, scene, event);
        else if (mode_ == Framing)
            frame3d(theater, scene, event.point());
        else
            dragTo(theater, scene, event, 1);
        mode_ = Idle;
        dragged_.clear();
        theater->changed();
        return 1;
    default:
        break;
    }
    return next_ ? next_->input3d(theater, scene, event) : 0;
}

// On stages.

int TavAttachmentProducer::attach(const TavStage* stage, Tav2dActor* actor,
                                  const Tav2dPoint& at) const
{
    // How far inside its side a press still takes the side.
    const int reach = 3;
    // Toggles the attachment of the side nearest the press, and returns 1 only if a side was close
    // enough.
    if (!on_)
        return 0;
    const Tav2dRect r = actor->bbox2d();
    const Tav2dRect window = stage->bbox();
    struct Side
    {
        int position;
        int inside;
        int distance;
    };
    // Each entry holds the side's position bit, how far inside it the press lies (negative
    // outside), and its gap to the window's edge. With x 10, width 50 and a window 100 wide, a
    // press at x 58 is 2 inside the right side, whose gap is 40.
    const Side sides[] = {{1, at.x - r.x, r.x},
                          {2, r.x + r.width - at.x, window.width - (r.x + r.width)},
                          {4, at.y - r.y, r.y},
                          {8, r.y + r.height - at.y, window.height - (r.y + r.height)}};
    const Side* nearest = nullptr;
    // The comparison is strict, so at equal distance, as near a corner, the side listed first is
    // taken.
    for (const Side& side : sides)
        if (std::abs(side.inside) <= reach &&
            (!nearest || std::abs(side.inside) < std::abs(nearest->inside)))
            nearest = &side;
    if (!nearest)
        return 0;
    actor->setAttachment(nearest->position, actor->getAttachment(nearest->position) ? 0 : 1,
                         nearest->distance);
    return 1;
}

// Unlike frame3d, this needs both opposite corners of the box in the frame, so an actor only
// partly covered is not selected.
void TavSelectProducer::frame2d(TavStage* stage, const Tav2dPoint& to, int)
{
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (auto* a = dynamic_cast<Tav2dActor*>(all[i]); a && a->hasFlag(TavSelectable)) {
            Tav2dRect r = a->bbox2d();
            if (within(start_, to, float(r.x), float(r.y)) &&
                within(start_, to, float(r.x + r.width), float(r.y + r.height)))
                a->setFlag(TavSelected, 1);
        }
    delete[] all;
}

bool TavSelectProducer::grabHandle(const TavStage* stage, const Tav2dPoint& at)
{
    int corner = 0;
    Tav2dActor* actor = stage->handleAt(at, corner);
    if (!actor || !actor->isResizeable())
        return false;
    const Tav2dRect box = actor->bbox2d();
    // The corner facing the grabbed one stays fixed for the whole resize.
    anchor_ = cornerOf(box, 3 - corner);
    // The pointer's offset from the exact corner is kept and taken off again in resizeTo, so the
    // corner does not jump to the pointer on the first step.
    hold_ = inStage(stage, at) - cornerOf(box, corner);
    resized_ = actor;
    return true;
}

void TavSelectProducer::resizeTo(const TavStage* stage, const Tav2dPoint& to)
{
    const Tav2dPoint corner = inStage(stage, to) - hold_;
    // Taking the minimum and the absolute difference lets the corner be dragged past the anchor,
    // which flips the box to the other side; the size never falls below 1.
    const Tav2dRect wanted(std::min(anchor_.x, corner.x), std::min(anchor_.y, corner.y),
                           std::max(1, std::abs(corner.x - anchor_.x)),
                           std::max(1, std::abs(corner.y - anchor_.y)));
    const Tav2dRect box = resized_->bbox2d();
    if (wanted.x == box.x && wanted.y == box.y && wanted.width == box.width &&
        wanted.height == box.height)
        return;
    // Scaled as the editor's width and height fields scale, so that a
    // line's points follow; a side of no length only moves.
    const float sx = box.width > 0 ? float(wanted.width) / float(box.width) : 1;
    const float sy = box.height > 0 ? float(wanted.height) / float(box.height) : 1;
    // The offset carries the box's old origin to the wanted one after scaling. With x 10, width 20
    // and wanted x 10, width 40, sx is 2 and the offset 10 - 2 * 10 = -10, so 10 stays at 10 and
    // 30 goes to 50.
    resized_->apply2d(Tav2dMatrix(sx, 0, 0, sy, float(wanted.x) - sx * float(box.x),
                                  float(wanted.y) - sy * float(box.y)));
}

// Drops an actor from the running interaction so no later step uses its pointer. A resize has no
// other actor and ends; a move goes on with those left.
void TavSelectProducer::forget(TavActor* actor)
{
    dragged_.erase(std::remove(dragged_.begin(), dragged_.end(), actor), dragged_.end());
    if (actor == resized_) {
        resized_ = nullptr;
        mode_ = Idle;
    }
}

int TavSelectProducer::input2d(TavStage* stage, const TavEvent& event)
{
    // Drags pass whatever button they carry; presses and releases count only for button 1.
    if (event.button != 1 && event.type != TavEvButtonDragged)
        return 0;
    switch (event.type) {
    case TavEvButtonDown: {
        start_ = last_ = event.point();
        // The handles lie over everything else.
        if (grabHandle(stage, event.point())) {
            mode_ = Resizing;
            return 1;
        }
        int add = (event.modifiers & TavModShift) != 0;
        auto* hit = dynamic_cast<Tav2dActor*>(stage->contains(event.point(), nullptr));
        if (hit && !hit->hasFlag(TavSelectable))
            hit = nullptr;
        // A selected line's points and segments are its own to drag.
        if (auto* line = dynamic_cast<Tav2dPolyline*>(hit);
            line && line->hasFlag(TavSelected) && line->grips(event.point())) {
            // Returning 0 here and for the following drags and release leaves those events to the
            // line, while the mode keeps this producer from moving or framing meanwhile.
            mode_ = Reshaping;
            return 0;
        }
        // A side taken by the attachments selects its actor but never
        // drags it.
        const int attached = hit && attachment_.attach(stage, hit, event.point());
        unsigned count = 0;
        TavActor** all = stage->objects(count);
        // A plain press on a selected actor keeps the others selected, so the group moves
        // together; any other plain press clears the selection first.
        if (!add && !(hit && hit->hasFlag(TavSelected)))
            for (unsigned i = 0; i < count; i++)
                if (auto* a = dynamic_cast<Tav2dActor*>(all[i]); a && a->hasFlag(TavSelected))
                    a->setFlag(TavSelected, 0);
        if (hit)
            hit->setFlag(TavSelected, add ? !hit->hasFlag(TavSelected) : 1);
        // Only selected actors that are also moveable are dragged; the others stay selected where
        // they are.
        dragged_.clear();
        for (unsigned i = 0; i < count; i++)
            if (auto* a = dynamic_cast<Tav2dActor*>(all[i]);
                a && a->hasFlag(TavSelected) && a->hasFlag(TavMoveable))
                dragged_.push_back(a);
        delete[] all;
        // An empty spot starts a frame. A hit starts a move only if it is still selected,
        // something can move and no side was taken.
        mode_ = hit ? (hit->hasFlag(TavSelected) && !dragged_.empty() && !attached ? Moving : Idle)
                    : Framing;
        if (attached) {
            dragged_.clear();
            stage->contentsChanged();
        }
        return 1;
    }
    case TavEvButtonDragged:
    case TavEvButtonUp: {
        // With nothing running a release is still consumed, but a drag is not.
        if (mode_ == Idle)
            return event.type == TavEvButtonUp;
        if (mode_ == Reshaping) {
            if (event.type == TavEvButtonUp)
                mode_ = Idle;
            return 0;
        }
        Tav2dPoint to = event.point();
        bool release = event.type == TavEvButtonUp;
        if (mode_ == Moving && (release || move_.opaque)) {
            stage->beginDrawing();
            // Moves by the step since last_, which without opaque is still the press, so the
            // release applies the whole distance at once.
            for (TavActor* a : dragged_)
                static_cast<Tav2dActor*>(a)->apply2d(to.x - last_.x, to.y - last_.y);
            stage->flushDrawing(1);
            last_ = to;
        }
        if (mode_ == Resizing && (release || reshape_.opaque))
            resizeTo(stage, to);
        if (!release)
            return 1;
        // Framing changes only the selection; a move or resize reports changed contents, once, on
        // release.
        if (mode_ == Framing)
            frame2d(stage, to, 0);
        else
            stage->contentsChanged();
        mode_ = Idle;
        dragged_.clear();
        resized_ = nullptr;
        return 1;
    }
    default:
        return 0;
    }
}
