// Producers that make actors with the pointer, on a stage or in a scene.
// Each works with button 1 and puts what it made on the stage (layer 0) or
// into the scene's theater, selected alone (appending tells the hooks):
// - TavMakePolylineProducer and TavMakeSplinePathProducer: each press adds
//   a point and a double click ends the line, its place the last point,
//   given once; a press of button 3 ends it too where nothing else takes
//   that button (a line needs two points, else it is dropped); the spline
//   path runs smoothly through its points (on a stage, a polyline that
//   follows the curve);
// - TavMakePolylineRectangleProducer: a drag from corner to corner makes
//   a closed rectangular polyline;
// - TavMakeLinkProducer: a drag from one actor to another joins them (a
//   link image between two stage actors, a line between the centres of
//   two scene actors, each following its ends wherever they go), a line
//   from the press to the pointer showing meanwhile;
// - TavMenuProducer (stages only): a drag makes a menu bar of the dragged
//   rectangle, with one title and its one-item menu.
// In a scene, points lie on the plane that faces the camera through the
// point the camera looks at.  Any other event goes to the next producer.
#ifndef TAV_MAKEPRODUCERS_H
#define TAV_MAKEPRODUCERS_H

#include <tav/actor.h>
#include <tav/stage.h>

#include <vector>

class TavMakeProducer : public TavProducer, public TavStageProducer
{
public:
    int input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
    int input2d(TavStage* stage, const TavEvent& event) override;
    // A link dragged from an actor that leaves meanwhile joins nothing.
    void forget(TavActor* actor) override;
    // The points given so far to the shape under way.
    unsigned pending() const { return unsigned(points_.size()); }
    // The line of a Line gesture, in the window's pixels, while it is
    // drawn.
    void drawOver(TavCanvas* canvas) const override;
    void drawOver(const TavScene* scene) const override;

protected:
    // Line is a drag that shows a line from the press to the pointer.
    enum Gesture { Clicks, Drag, Line };
    TavMakeProducer(TavScene* scene, TavProducer* next, Gesture gesture);
    TavMakeProducer(TavStage* stage, TavProducer* next, Gesture gesture);

    // The actor of the gesture's points (window pixels for a stage, world
    // points for a scene), or null for none.  The drag gives its start
    // and end, and the actors under them.
    virtual TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points,
                             TavActor* from, TavActor* to) = 0;
    virtual TavActor* make3d(TavDirector* director, const std::vector<Tav3dPoint>& points,
                             TavActor* from, TavActor* to);

private:
    void place3d(TavTheater* theater, TavActor* actor);
    void place2d(TavStage* stage, TavActor* actor);
    // What a press does to a gesture of clicks: it goes on as any press
    // (a point for button 1), ends the line, or repeats a double click.
    enum Press { GoesOn, EndsLine, Repeats };
    Press pressOf(const TavEvent& event);
    // The window's pixels that the line of a Line gesture covers.
    Tav2dRect lineBox() const;

    TavProducer* next_;
    Gesture gesture_;
    std::vector<Tav2dPoint> points_;
    std::vector<Tav3dPoint> worldPoints_;
    TavActor* pressed_ = nullptr;
    // The last press of button 1, and how many quick ones at its place
    // led up to it (0 when another button came since).
    Tav2dPoint clickAt_;
    unsigned long clickTime_ = 0;
    unsigned clicks_ = 0;
    // The line of a Line gesture, shown in the scene given (none on a
    // stage) while stretched.
    Tav2dPoint lineFrom_, lineTo_;
    bool stretched_ = false;
    const TavScene* lineScene_ = nullptr;
};

class TavMakePolylineProducer : public TavMakeProducer
{
public:
    TavMakePolylineProducer(TavScene* scene, TavProducer* next)
        : TavMakeProducer(scene, next, Clicks) {}
    TavMakePolylineProducer(TavStage* stage, TavProducer* next)
        : TavMakeProducer(stage, next, Clicks) {}
    const char* className() const override { return "TavMakePolylineProducer"; }

protected:
    TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points, TavActor*,
                     TavActor*) override;
    TavActor* make3d(TavDirector* director, const std::vector<Tav3dPoint>& points, TavActor*,
                     TavActor*) override;
};

class TavMakePolylineRectangleProducer : public TavMakeProducer
{
public:
    TavMakePolylineRectangleProducer(TavScene* scene, TavProducer* next)
        : TavMakeProducer(scene, next, Drag) {}
    TavMakePolylineRectangleProducer(TavStage* stage, TavProducer* next)
        : TavMakeProducer(stage, next, Drag) {}
    const char* className() const override { return "TavMakePolylineRectangleProducer"; }

protected:
    TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points, TavActor*,
                     TavActor*) override;
    TavActor* make3d(TavDirector* director, const std::vector<Tav3dPoint>& points, TavActor*,
                     TavActor*) override;
};

class TavMakeSplinePathProducer : public TavMakeProducer
{
public:
    TavMakeSplinePathProducer(TavScene* scene, TavProducer* next)
        : TavMakeProducer(scene, next, Clicks) {}
    TavMakeSplinePathProducer(TavStage* stage, TavProducer* next)
        : TavMakeProducer(stage, next, Clicks) {}
    const char* className() const override { return "TavMakeSplinePathProducer"; }

protected:
    TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points, TavActor*,
                     TavActor*) override;
    TavActor* make3d(TavDirector* director, const std::vector<Tav3dPoint>& points, TavActor*,
                     TavActor*) override;
};

class TavMakeLinkProducer : public TavMakeProducer
{
public:
    TavMakeLinkProducer(TavScene* scene, TavProducer* next) : TavMakeProducer(scene, next, Line) {}
    TavMakeLinkProducer(TavStage* stage, TavProducer* next) : TavMakeProducer(stage, next, Line) {}
    const char* className() const override { return "TavMakeLinkProducer"; }

protected:
    TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points, TavActor* from,
                     TavActor* to) override;
    TavActor* make3d(TavDirector* director, const std::vector<Tav3dPoint>& points,
                     TavActor* from, TavActor* to) override;
};

class TavMenuProducer : public TavMakeProducer
{
public:
    explicit TavMenuProducer(TavStage* stage, TavProducer* next = nullptr)
        : TavMakeProducer(stage, next, Drag) {}
    const char* className() const override { return "TavMenuProducer"; }

protected:
    TavActor* make2d(TavStage* stage, const std::vector<Tav2dPoint>& points, TavActor*,
                     TavActor*) override;
};

#endif
