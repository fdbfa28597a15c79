// Highlighting under the pointer: an actor allowed to highlight glows while
// the pointer rests on it.  A TavHighlightHelp installed on a theater as an
// accelerator follows the pointer over the theater's scenes; it lends the
// actor under it a make-up like its own whose material glows, and gives the
// actor its own make-up back when the pointer leaves it.
#ifndef TAV_HIGHLIGHT_H
#define TAV_HIGHLIGHT_H

#include <tav/actor.h>

class TavHighlightHelp : public TavAccelerator
{
public:
    TavHighlightHelp();
    // Gives the highlighted actor its make-up back.
    ~TavHighlightHelp() override;
    TavHighlightHelp(const TavHighlightHelp&) = delete;
    TavHighlightHelp& operator=(const TavHighlightHelp&) = delete;

    // Whether the actor may be highlighted; off by default.  The same as
    // the actor's allowHighlight and isHighlightAllowed.
    static void allow(TavActor* actor, int on);
    static int isAllowed(const TavActor* actor);

    // Pointer moves and leaving the scene's window.
    int match(const TavEvent& event) const override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

    // The actor glowing now, or null.
    TavActor* highlighted() const { return actor_; }
    // Ends the glow; to be called before the highlighted actor goes.
    void clear();

private:
    void highlight(TavActor* actor);

    TavActor* actor_ = nullptr;
    TavMakeUp* own_ = nullptr;
};

#endif
