// The balloon of a 2D actor as the GUI toolkit's tip: the stage's window
// shows it when the pointer rests on the actor's gadget.  Each time the
// pointer comes to rest, the tip asks the actor (beforeMappingBalloon) and
// then shows what the actor's balloon holds then: its lines of text and
// its bitmap, the text on the side of the bitmap the actor gives.
#ifndef TAVKIT_STAGE2D_BALLOONTIP_H
#define TAVKIT_STAGE2D_BALLOONTIP_H

#include <zamkit/gadgets/tooltip.h>

class Tav2dActor;

namespace tavkit {

class BalloonTip : public ZamToolTip
{
public:
    explicit BalloonTip(Tav2dActor* actor) : ZamToolTip(nullptr, nullptr, 2, 2), actor_(actor) {}
    ZamNamedProperty* copy() const override { return new BalloonTip(*this); }

    void init(const ZamView*, const ZamGraphic*, const ZamPoint& p) override { ask(p); }
    void reInit(const ZamView*, const ZamGraphic*, const ZamPoint& p) override { ask(p); }
    void show(ZamView*, ZamRect&) override;
    // Empty when the actor has nothing to show, so no tip shows.
    void boundingBox(ZamRect& rect, ZamDisplay* display) const override;
    void draw(ZamPort* port, const ZamRect& rect, const ZamRegion* clip) const override;

private:
    void ask(const ZamPoint& p);
    // Where the text and the bitmap lie in a tip at the origin.
    void layOut(ZamDisplay* display, ZamRect& all, ZamRect& text, ZamRect& picture) const;

    Tav2dActor* actor_;
    int allowed_ = 1;
};

} // namespace tavkit

#endif
