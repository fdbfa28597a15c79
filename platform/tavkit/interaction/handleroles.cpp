// The roles that drag handles and that make an actor a button.  A role
// keeps one drag (or press) at a time, as the pointer allows.
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/theater.h>

// Turns pointer events into a handle drag or a button press. The dragger role copies the dragger
// its actor offers on the press, sends each new position through it to ghost3d, and hands the last
// one to activate3d on release. The button role only notes the pressed actor, and acts when the
// release falls on that same actor. Both keep their state between events, so a release without an
// accepted press returns 0.
int Tav3dDraggerRole::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                              TavScene* scene)
{
    switch (event.type) {
    case TavEvButtonDown: {
        if (event.button != button || dragging_)
            return 0;
        Tav3dDragger* dragger =
            actor->userDragger3d(event.point(), scene->currentMatrix(), scene->viewMatrix());
        if (!dragger)
            return 0;
        drag_ = *dragger;
        dragging_ = 1;
        return 1;
    }
    case TavEvPointerMoved:
    case TavEvButtonDragged:
        if (!dragging_)
            return 0;
        ghost3d(actor, theater, scene, drag_.dragTo(event.point()));
        return 1;
    case TavEvButtonUp:
        if (!dragging_ || event.button != button)
            return 0;
        // Cleared before activate3d runs, so a call back into this role finds no drag in progress.
        dragging_ = 0;
        activate3d(drag_.dragTo(event.point()), drag_.index(), actor);
        return 1;
    default:
        return 0;
    }
}

int TavButtonRole::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                           TavScene* scene)
{
    switch (event.type) {
    case TavEvButtonDown:
        if (event.button != button)
            return 0;
        pressed_ = actor;
        return 1;
    case TavEvButtonUp: {
        if (!pressed_ || event.button != button)
            return 0;
        // A release elsewhere is still consumed, but neither focus nor callback follows.
        bool over = theater->contains(event.point(), scene, 0, nullptr, 0) == pressed_;
        pressed_ = nullptr;
        if (!over)
            return 1;
        theater->setFocus(actor);
        TavCallback* callback = actor->getCallback();
        // The actor's own callback wins; the theater is asked by name only without one.
        if (!callback && *actor->getCallbackName())
            callback = theater->callback(actor->getCallbackName());
        TavTrace("callback \"%s\"", actor->getName());
        if (callback)
            callback->activate(actor);
        return 1;
    }
    default:
        return pressed_ != nullptr;
    }
}

namespace {

// The toolkit's own registered role.
const bool buttonRoleRegistered = (TavRegisterRoleInstance(new TavButtonRole), true);

} // namespace
