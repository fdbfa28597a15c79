// Drag and drop between the windows of a director.  The role's button
// pressed on an actor that has one of these roles, on a stage or in a
// scene, starts a drag once the pointer has gone a few pixels from the
// press with the button held, so that a click drops nothing; the pointer
// is then followed over the screen, and the release over one of the
// director's stages (Tav2dDragDropRole) or over a scene of one of its
// theaters (Tav3dDragDropRole) calls doIt with the target, the dragged
// actor and the pointer's place on the screen.  Released anywhere else,
// the drag ends without a drop.  The actor itself stays where it is: what
// a drop does is the subclass's doIt (typically a copy of the actor added
// to the target).  A role keeps only the drag in progress, so one role
// object can serve every actor of a window.
#ifndef TAV_DRAGDROPROLE_H
#define TAV_DRAGDROPROLE_H

#include <tav/actor.h>

#include <X11/Xlib.h>

class TavDirector;

namespace tavkit {

// The drag in progress of a drag-and-drop role: the actor dragged and the
// director whose windows are the targets.
class DragTracker
{
public:
    // Held: the button is down but the pointer has not gone far enough
    // from the press for a drag.  Cancelled: the drag ended without a
    // drop, released before it began or where its point cannot be told.
    enum Step { NotMine, Started, Held, Moved, Released, Cancelled };
    // How many pixels, across or down, the pointer goes from the press
    // with the button held before the press becomes a drag.
    static const int threshold = 4;

    // Where the event takes the drag of the actor: a press of the button
    // starts it, motion moves it, the release of the button ends it.
    // point is the event's place on the screen, unless NotMine or
    // Cancelled.
    Step step(TavActor* actor, const TavEvent& event, unsigned short button, Window window,
              TavDirector* director, Tav2dPoint& point);

    // The deepest of the director's stages, or of its theaters' scenes,
    // whose window shows at the point of the screen; null when none does.
    // So a scene inside a stage's window is part of the stage for stageAt.
    TavStage* stageAt(const Tav2dPoint& point) const;
    TavScene* sceneAt(const Tav2dPoint& point) const;

private:
    // The windows under the point, from the root down to the deepest.
    void windowsAt(const Tav2dPoint& point, Window* path, int& count) const;

    TavActor* actor_ = nullptr;
    TavDirector* director_ = nullptr;
    Tav2dPoint pressed_;
    bool dragging_ = false;
};

// The behaviour the two roles share: the drag from either kind of window,
// each place shown to the subclass's checkPosition, and the release handed
// to its drop, which finds the target and calls doIt.
template <class Role>
class DragDropRole : public TavRole
{
public:
    int input2d(TavActor* actor, const TavEvent& event, TavStage* stage) override;
    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;

protected:
    DragTracker drag_;

private:
    // Follows the event; 1 when it was the drag's.
    int follow(TavActor* actor, const TavEvent& event, Window window, TavDirector* director,
               TavStage* grabbing);
};

} // namespace tavkit

// Drops on the director's stages.
class Tav2dDragDropRole : public tavkit::DragDropRole<Tav2dDragDropRole>
{
public:
    Tav2dDragDropRole() {}

    const char* className() const override { return "DragDrop2d"; }
    // The actor was dropped on the stage at the point of the screen; the
    // stage's own point is the point less the stage's TavView::globalBBox
    // origin.  Does nothing here.
    virtual void doIt(TavStage*, TavActor*, const Tav2dPoint&) {}
    // Sees the pointer's place on the screen at each step of the drag and
    // may change it; 0 refuses a drop there.
    virtual int checkPosition(Tav2dPoint&) { return 1; }

private:
    friend class tavkit::DragDropRole<Tav2dDragDropRole>;
    void drop(TavActor* actor, Tav2dPoint point);
};

// Drops in the scenes of the director's theaters.
class Tav3dDragDropRole : public tavkit::DragDropRole<Tav3dDragDropRole>
{
public:
    Tav3dDragDropRole() {}

    const char* className() const override { return "DragDrop3d"; }
    // The actor was dropped in the scene of the theater at the point of
    // the screen.  Does nothing here.
    virtual void doIt(TavTheater*, const TavScene*, TavActor*, const Tav2dPoint&) {}
    virtual int checkPosition(Tav2dPoint&) { return 1; }

private:
    friend class tavkit::DragDropRole<Tav3dDragDropRole>;
    void drop(TavActor* actor, Tav2dPoint point);
};

// Both are made once, with the roles' code.
extern template class tavkit::DragDropRole<Tav2dDragDropRole>;
extern template class tavkit::DragDropRole<Tav3dDragDropRole>;

#endif
