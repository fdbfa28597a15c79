// The 2D part of the move role: the actor follows the pointer while its
// button is down, and the release asks validate2d whether the move holds.
#include <tav/actor2d.h>
#include <tav/select.h>
#include <tav/stage.h>

int TavMoveRole::input2d(TavActor* actor, const TavEvent& event, TavStage* stage)
{
    auto* a2d = dynamic_cast<Tav2dActor*>(actor);
    if (!a2d || !stage)
        return 0;
    switch (event.type) {
    case TavEvButtonDown:
        if (event.button != button || !a2d->hasFlag(TavSensitive))
            return 0;
        dragging_ = 1;
        from2d_ = last2d_ = event.point();
        stage->grab(actor);
        return 1;
    case TavEvButtonDragged:
    case TavEvPointerMoved:
        if (!dragging_)
            return 0;
        a2d->apply2d(int(event.x - last2d_.x), int(event.y - last2d_.y));
        last2d_ = event.point();
        ghost2d(actor, stage);
        return 1;
    case TavEvButtonUp:
        if (!dragging_)
            return 0;
        dragging_ = 0;
        stage->ungrab();
        a2d->apply2d(int(event.x - last2d_.x), int(event.y - last2d_.y));
        last2d_ = event.point();
        if (!validate2d(actor, stage, from2d_, last2d_))
            a2d->apply2d(int(from2d_.x - last2d_.x), int(from2d_.y - last2d_.y));
        stage->contentsChanged();
        return 1;
    default:
        return 0;
    }
}
