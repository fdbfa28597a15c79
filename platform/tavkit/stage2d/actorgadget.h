// The gadget through which the layer draws the 2D actors that no gadget of
// the GUI toolkit shows: it hands its drawing and the events aimed at it
// to the actor.  A copy (an actor shown as a menu item) draws the actor at
// the copy's place.
#ifndef TAVKIT_STAGE2D_ACTORGADGET_H
#define TAVKIT_STAGE2D_ACTORGADGET_H

#include <tav/actor2d.h>

#include <zamkit/graphics/gadget.h>

namespace tavkit {

class ActorGadget : public ZamGadget
{
public:
    ActorGadget(ZamDisplay* display, Tav2dActor* actor, const Tav2dRect& r)
        : ZamGadget(display, ZamRect(r.x, r.y, unsigned(r.width), unsigned(r.height)), 0,
                    nullptr),
          actor_(actor)
    {
    }
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handleEvent(ZamEvent& event) override { return actor_->handle2d(event); }
    ZamGraphic* copy() const override { return new ActorGadget(*this); }

private:
    Tav2dActor* actor_;
};

} // namespace tavkit

#endif
