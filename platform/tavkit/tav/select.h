// Interaction: TavMoveRole drags its actor with a button in the plane that
// faces the camera, and TavTrackBallProducer turns a scene's view with
// button 3, optionally going on spinning.
#ifndef TAV_SELECT_H
#define TAV_SELECT_H

#include <tav/actor.h>
#include <tav/dragger.h>

class TavDirector;

class TavMoveRole : public TavRole
{
public:
    TavMoveRole() {}

    // Takes the press of its button on the actor, follows the drag and, on
    // release, calls validate3d with the picked point and the point under
    // the pointer in the plane through it that faces the camera.
    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;
    // On a stage: the actor follows the drag, and stays where it was
    // dropped when validate2d accepts the move (kind 4, the release).
    int input2d(TavActor* actor, const TavEvent& event, TavStage* stage) override;
    const char* className() const override { return "TavMoveRole"; }
    // 1 keeps the 2D move from -> to; 0 puts the actor back.
    virtual int validate2d(TavActor*, TavStage*, const Tav2dPoint&, const Tav2dPoint&)
    {
        return 1;
    }
    // Moves the actor by to - from.
    virtual int validate3d(TavActor* actor, TavTheater* theater, TavScene* scene,
                           const Tav3dPoint& from, const Tav3dPoint& to);
    virtual void ghost2d(TavActor*, TavStage*) {}
    virtual void ghost3d(TavActor*, TavTheater*, TavScene*) {}

private:
    int dragging_ = 0;
    Tav3dPoint from_;
    Tav2dPoint from2d_, last2d_;
};

// A role that drags the handles of its actors.
class Tav3dDraggerRole : public TavRole
{
public:
    // The press of the role's button on a handle starts its drag, which
    // keeps the input until the release; then activate3d.
    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;
    const char* className() const override { return "Tav3dDraggerRole"; }
    int dragsHandles() const override { return 1; }
    // Called while the pointer moves with the handle's point reached.
    virtual void ghost3d(TavActor*, TavTheater*, TavScene*, const Tav3dPoint&) const {}
    // The drag of the handle of that index ended at the world point.
    virtual void activate3d(const Tav3dPoint&, const long&, TavActor*) const {}

private:
    Tav3dDragger drag_;
    int dragging_ = 0;
};

// The role "Button": a press of its button on the actor and the release
// over the same actor fire the actor's callback (or the theater's one of
// the actor's callback name) and give it the theater's focus.
class TavButtonRole : public TavRole
{
public:
    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;
    const char* className() const override { return "Button"; }

private:
    TavActor* pressed_ = nullptr;
};

class TavTrackBallProducer : public TavProducer
{
public:
    // next, when not null, gets the events this producer does not use.
    TavTrackBallProducer(TavScene* scene, TavProducer* next);
    const char* className() const override { return "TavTrackBallProducer"; }

    int input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
    int idle(TavTheater* theater) override;
    int drawsBoxes() const override { return turning_ && opaque == 1; }

    // Spinning goes on turning the view by the last drag's step (a small
    // turn about the up direction before any drag) each time the director
    // does its deferred work.
    void spin(int on, TavDirector* director);
    int isSpinning() const { return spinning_; }

    // 1 keeps the view's up direction while turning (a turntable); 0 turns
    // freely.
    int keepUp = 0;
    // 0 draws in full while turning; 1 draws boxes.
    int opaque = 0;

private:
    void turn(TavTheater* theater, float dx, float dy);
    TavProducer* next_;
    int turning_ = 0;
    int spinning_ = 0;
    float lastX_ = 0, lastY_ = 0;
    float stepX_ = 4, stepY_ = 0;
};

#endif
