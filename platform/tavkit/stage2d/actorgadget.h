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
//
// ToggleGadget is the GUI toolkit's toggle over all of its actor's box:
// that toggle keeps a height of its own (the larger of its mark and its
// label's line) wherever it is put, where an actor is as high as its box,
// which the user may resize.  The toggle's look centres the mark and the
// label in the box, and clips them to it.
#ifndef TAVKIT_STAGE2D_ACTORGADGET_H
#define TAVKIT_STAGE2D_ACTORGADGET_H

#include <tav/actor2d.h>

#include <algorithm>

#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/toggle.h>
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

class ToggleGadget : public ZamToggle
{
public:
    ToggleGadget(ZamDisplay* display, const char* label, const ZamRect& r)
        : ZamToggle(display, label, r)
    {
        place(r);
    }
    ToggleGadget(ZamDisplay* display, ZamBitmap* bitmap, const ZamRect& r)
        : ZamToggle(display, bitmap, r)
    {
        place(r);
    }
    // Takes the box, which a label, a bitmap or a check size given since
    // may have given a height of their own.
    void place(const ZamRect& r)
    {
        _drawrect = r;
        _drawrect.width = std::max(_drawrect.width, 1u);
        _drawrect.height = std::max(_drawrect.height, 1u);
    }
    void setFont(ZamFont* font) override
    {
        const ZamRect box = _drawrect;
        ZamToggle::setFont(font);
        place(box);
    }
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override
    {
        ZamGadget::boundingBox(bbox, t);
    }
    void applyTransform(const ZamTransformer* t) override { ZamGadget::applyTransform(t); }
    ZamGraphic* copy() const override { return new ToggleGadget(*this); }
};

} // namespace tavkit

#endif
