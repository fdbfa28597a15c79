// TavSelectProducer: the standard way of working a scene or a stage.  In a
// scene, button 1 picks and selects (shift adds or takes away), drags the
// selection in the plane facing the camera, or, from empty space, draws a
// rectangle that selects what it holds; control with button 1 scales the
// selection about its centre, button 2 turns it about the view's up
// direction, and button 3 turns the view (the track ball).  On a stage,
// button 1 selects and drags the moveable actors, or draws the rectangle;
// from a handle of a selected, resizeable actor it resizes that actor, the
// opposite corner staying (the reshape producer); on a selected line's
// points and segments it leaves the line to reshape itself.
//
// Each way of working is a sub-producer with two flags: opaque (1: the
// actors follow the pointer; 0: they jump on release) and wireframe (1:
// the theater draws boxes while the interaction lasts), and the marks the
// view shows on the selected actors while it works.
#ifndef TAV_SELECTPRODUCER_H
#define TAV_SELECTPRODUCER_H

#include <tav/select.h>
#include <tav/stage.h>

#include <vector>

class TavSubProducer
{
public:
    explicit TavSubProducer(const char* name) : name_(name) {}
    const char* className() const { return name_; }
    int opaque = 0;
    int wireframe = 0;
    TavSelectionMarks marks;

private:
    const char* name_;
};

class Tav2dActor;

// The way of tying 2D actors to their window.  While it is on, a press
// of the select producer just inside a side of an actor ties that side to
// the window's same side, at the distance between them now, so that the
// side keeps it when the window is resized; a press on a side already
// tied frees it.  Off, which it is at first, such a press selects and
// drags as any other.
class TavAttachmentProducer : public TavSubProducer
{
public:
    TavAttachmentProducer() : TavSubProducer("TavAttachmentProducer") {}
    void on(int on) { on_ = on ? 1 : 0; }
    int isOn() const { return on_; }
    // Ties or frees the actor's side nearest the point, on the stage's
    // window; 0 when off or when the point is near none of its sides.
    int attach(const TavStage* stage, Tav2dActor* actor, const Tav2dPoint& at) const;

private:
    int on_ = 0;
};

class TavSelectProducer : public TavProducer, public TavStageProducer
{
public:
    // next, when not null, gets the events this producer does not use.
    TavSelectProducer(TavScene* scene, TavProducer* next);
    TavSelectProducer(TavStage* stage, TavProducer* next);

    TavSubProducer* getMoveProducer() { return &move_; }
    TavSubProducer* getReshapeProducer() { return &reshape_; }
    TavSubProducer* getPolylineProducer() { return &polyline_; }
    TavSubProducer* getRectangleProducer() { return &rectangle_; }
    TavSubProducer* getTrackBallProducer() { return &trackBall_; }
    TavSubProducer* getRotationProducer() { return &rotation_; }
    TavAttachmentProducer* getAttachmentProducer() { return &attachment_; }
    // Hands the marks of the selected actors down to every sub-producer.
    void setSelectionMarks(int edge, int size);
    // Those of the way of working under way, of the move producer between
    // two.
    TavSelectionMarks selectionMarks() const override { return current().marks; }
    // The view's turning, for its spinning and its up direction.
    TavTrackBallProducer* trackBall() { return &turner_; }
    const char* className() const override { return "TavSelectProducer"; }

    int input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
    int idle(TavTheater* theater) override { return turner_.idle(theater); }
    int drawsBoxes() const override;
    int input2d(TavStage* stage, const TavEvent& event) override;
    void forget(TavActor* actor) override;

private:
    enum Mode { Idle, Moving, Scaling, Turning, Framing, Viewing, Reshaping, Resizing };
    void select3d(TavTheater* theater, TavActor* actor, int add);
    void dragTo(TavTheater* theater, TavScene* scene, const TavEvent& event, int last);
    void frame3d(TavTheater* theater, TavScene* scene, const Tav2dPoint& to);
    void frame2d(TavStage* stage, const Tav2dPoint& to, int add);
    // Takes a press on a handle of a selected, resizeable actor.
    bool grabHandle(const TavStage* stage, const Tav2dPoint& at);
    void resizeTo(const TavStage* stage, const Tav2dPoint& to);
    const TavSubProducer& current() const;

    TavSubProducer move_{"TavMoveProducer"};
    TavSubProducer reshape_{"TavReshapeProducer"};
    TavSubProducer polyline_{"TavPolylineProducer"};
    TavSubProducer rectangle_{"TavRectangleProducer"};
    TavSubProducer trackBall_{"TavTrackBallProducer"};
    TavSubProducer rotation_{"TavRotationProducer"};
    TavAttachmentProducer attachment_;
    TavTrackBallProducer turner_;
    TavProducer* next_;
    Mode mode_ = Idle;
    Tav2dPoint start_, last_;
    Tav3dPoint grip_;
    std::vector<TavActor*> dragged_;
    // The actor a handle resizes, its corner that stays, and the pointer's
    // offset from the corner it drags, in the stage's coordinates.
    Tav2dActor* resized_ = nullptr;
    Tav2dPoint anchor_, hold_;
};

#endif
