// The drag-and-drop roles.  Each step of a drag turns the event's point,
// which is in the window the drag began in, into a point of the screen:
// the button press grabs the pointer for that window, so motion and
// release keep coming to it wherever the pointer goes.  The target of a
// drop is found by asking the server which windows lie under the point,
// from the root down, and taking the deepest that is one of the
// director's stages or scenes; so stacking order and windows of other
// programs in front are the server's, not guessed from rectangles.
#include "core/viewwindow.h"

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/dragdroprole.h>
#include <tav/stage.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <zamkit/base/display.h>

#include <cstdlib>

namespace tavkit {

namespace {

// Deeper than any window tree a screen holds; it bounds the walk down.
const int maxDepth = 64;

bool toScreen(Display* x, Window window, const TavEvent& event, Tav2dPoint& point)
{
    int ox = 0, oy = 0;
    Window child;
    if (!XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &ox, &oy, &child))
        return false;
    point = Tav2dPoint(ox, oy) + event.point();
    return true;
}

} // namespace

DragTracker::Step DragTracker::step(TavActor* actor, const TavEvent& event,
                                    unsigned short button, Window window,
                                    TavDirector* director, Tav2dPoint& point)
{
    Step step = NotMine;
    switch (event.type) {
    case TavEvButtonDown:
        // A press starts a new drag even when the release of an earlier
        // one never came (its window went away meanwhile).
        if (event.button == button && director && director->xDisplay()) {
            actor_ = actor;
            director_ = director;
            step = Started;
        }
        break;
    case TavEvButtonDragged:
    case TavEvPointerMoved:
        if (actor_ && actor_ == actor)
            step = Moved;
        break;
    case TavEvButtonUp:
        if (actor_ && actor_ == actor && event.button == button) {
            actor_ = nullptr;
            step = Released;
        }
        break;
    default:
        break;
    }
    if (step != NotMine && !toScreen(director_->xDisplay(), window, event, point)) {
        // The window is on another screen than the pointer.
        actor_ = nullptr;
        return step == Started ? NotMine : Cancelled;
    }
    switch (step) {
    case Started:
        pressed_ = point;
        dragging_ = false;
        break;
    case Moved:
        if (!dragging_) {
            Tav2dPoint away = point - pressed_;
            dragging_ = std::abs(away.x) >= threshold || std::abs(away.y) >= threshold;
        }
        return dragging_ ? Moved : Held;
    case Released:
        return dragging_ ? Released : Cancelled;
    default:
        break;
    }
    return step;
}

void DragTracker::windowsAt(const Tav2dPoint& point, Window* path, int& count) const
{
    count = 0;
    Display* x = director_ ? director_->xDisplay() : nullptr;
    if (!x)
        return;
    Window root = DefaultRootWindow(x), in = root;
    while (count < maxDepth) {
        int lx, ly;
        Window child = None;
        if (!XTranslateCoordinates(x, root, in, point.x, point.y, &lx, &ly, &child) ||
            child == None)
            break;
        path[count++] = in = child;
    }
}

TavStage* DragTracker::stageAt(const Tav2dPoint& point) const
{
    Window path[maxDepth];
    int count;
    windowsAt(point, path, count);
    for (int i = count - 1; i >= 0; i--)
        if (auto* window = dynamic_cast<ViewWindow*>(director_->display()->getView(path[i])))
            if (auto* stage = dynamic_cast<TavStage*>(window->contents()))
                return stage;
    return nullptr;
}

TavScene* DragTracker::sceneAt(const Tav2dPoint& point) const
{
    Window path[maxDepth];
    int count;
    windowsAt(point, path, count);
    for (int i = count - 1; i >= 0; i--)
        if (TavTopScene* scene = director_->sceneOfWindow(path[i]))
            if (scene->theater())
                return scene;
    return nullptr;
}

template <class Role>
int DragDropRole<Role>::follow(TavActor* actor, const TavEvent& event, Window window,
                               TavDirector* director, TavStage* grabbing)
{
    Tav2dPoint point;
    auto* role = static_cast<Role*>(this);
    switch (drag_.step(actor, event, button, window, director, point)) {
    case DragTracker::Started:
        if (grabbing)
            grabbing->grab(actor);
        return 1;
    case DragTracker::Held:
        return 1;
    case DragTracker::Moved:
        role->checkPosition(point);
        return 1;
    case DragTracker::Released:
        if (grabbing)
            grabbing->ungrab();
        if (role->checkPosition(point))
            role->drop(actor, point);
        return 1;
    case DragTracker::Cancelled:
        if (grabbing)
            grabbing->ungrab();
        return 1;
    default:
        return 0;
    }
}

template <class Role>
int DragDropRole<Role>::input2d(TavActor* actor, const TavEvent& event, TavStage* stage)
{
    if (!stage)
        return 0;
    auto* a2d = dynamic_cast<Tav2dActor*>(actor);
    if (event.type == TavEvButtonDown && a2d && !a2d->hasFlag(TavSensitive))
        return 0;
    return follow(actor, event, stage->xWindow(), stage->director(), stage);
}

template <class Role>
int DragDropRole<Role>::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                                TavScene* scene)
{
    // The theater keeps the input for the actor until the release.
    auto* top = dynamic_cast<TavTopScene*>(scene);
    if (!top || !theater)
        return 0;
    return follow(actor, event, top->window(), theater->director(), nullptr);
}

template class DragDropRole<Tav2dDragDropRole>;
template class DragDropRole<Tav3dDragDropRole>;

} // namespace tavkit

void Tav2dDragDropRole::drop(TavActor* actor, Tav2dPoint point)
{
    if (TavStage* stage = drag_.stageAt(point)) {
        TavTrace("%s dropped on \"%s\" at %g %g", className(), stage->getTitle(), double(point.x),
                 double(point.y));
        doIt(stage, actor, point);
    }
}

void Tav3dDragDropRole::drop(TavActor* actor, Tav2dPoint point)
{
    if (TavScene* scene = drag_.sceneAt(point)) {
        TavTrace("%s dropped in a scene at %g %g", className(), double(point.x),
                 double(point.y));
        doIt(scene->theater(), scene, actor, point);
    }
}
