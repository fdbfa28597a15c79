// The gadgets through which the layer draws the 2D actors that no gadget of
// the GUI toolkit shows as the actor lays itself out: they hand their
// drawing to the actor.  A copy (an actor shown as a menu item) draws the
// actor at the copy's place.
//
// ActorGadget also hands the actor the events aimed at it.  ButtonGadget
// leaves them to the GUI toolkit's button, which keeps its pressed look,
// its keys, the mnemonic of its text and its callback; only the drawing is
// the actor's, so that a text of several lines and a bitmap beside a text
// show as a label shows them.
#ifndef TAVKIT_STAGE2D_ACTORGADGET_H
#define TAVKIT_STAGE2D_ACTORGADGET_H

#include <tav/actor2d.h>

#include <zamkit/gadgets/button.h>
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

class ButtonGadget : public ZamButton
{
public:
    // The label is the text in the GUI toolkit's form, for its mnemonic.
    ButtonGadget(ZamDisplay* display, Tav2dActor* actor, const char* label, const ZamRect& r)
        : ZamButton(display, label, r), actor_(actor)
    {
    }
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override { return new ButtonGadget(*this); }

private:
    Tav2dActor* actor_;
};

} // namespace tavkit

#endif
